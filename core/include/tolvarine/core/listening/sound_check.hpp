#pragma once
// The sound check of the acoustic page turn: the notes and chords the page
// turner understands as they are played, counts of attacks with and without
// a usable pitch, a decaying level meter, and the verdict shown beside them.

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/core/audition/passage.hpp"
#include "tolvarine/core/listening/onsets.hpp"

namespace tolvarine::core::listening {

struct SoundCheckSnapshot {
  bool has_last = false;
  double since_last = 0;  // seconds of microphone time since the newest heard note
  std::vector<OnsetEvent> heard;
  std::uint64_t understood = 0;
  std::uint64_t unrecognised = 0;
  float level = 0;
};

class SoundCheck {
 public:
  // A new detector for the rate and range; the counts and notes stay.
  void configure(std::uint32_t sample_rate, std::uint8_t low_midi, std::uint8_t high_midi);
  bool configured() const { return detector_.has_value(); }
  void step(std::span<const float> block);
  SoundCheckSnapshot snapshot() const;

 private:
  enum class Kind : std::uint8_t { Understood, Unrecognised };
  std::optional<OnsetDetector> detector_;
  std::deque<OnsetEvent> heard_;
  bool has_last_ = false;
  double last_time_ = 0;
  Kind last_kind_ = Kind::Unrecognised;
  std::uint64_t understood_ = 0, unrecognised_ = 0;
  float level_ = 0;
  std::vector<OnsetEvent> events_;
};

struct HeardNames {
  std::vector<std::string> notes;
  std::optional<std::string> chord;
};

// Names of a heard note or chord; without `sounding` they are written an
// octave up (a guitar's notation).
HeardNames heard_note_names(const OnsetEvent& event, bool sounding, audition::NoteFormat format);
// The chord of at least three pitch classes, with its bass after a slash
// when the bass is not the root; none for anything else.
std::optional<std::string> chord_name_of_notes(std::span<const std::uint8_t> notes, audition::NoteFormat format);

enum class VerdictTone : std::uint8_t { Neutral, Good, Warning };
struct SoundVerdict {
  std::string text;
  VerdictTone tone = VerdictTone::Neutral;
  friend bool operator==(const SoundVerdict&, const SoundVerdict&) = default;
};
SoundVerdict sound_check_verdict(const SoundCheckSnapshot& summary);

// The labels of the result area: the large title of an item (its chord
// name, or its notes joined by spaces), its notes under a chord name, and
// its short label (chord name, or notes joined by "+").
std::string sound_item_title(const HeardNames& names);
std::string sound_item_notes(const HeardNames& names);
std::string sound_item_label(const HeardNames& names);

}  // namespace tolvarine::core::listening
