#pragma once
// An audition: a passage of the read score prepared for playing back what
// the reader made of it. The notes with their names and times in seconds,
// the sounding notes for the player, the score dial's keyframes (one per
// chord), the bars the reader could not verify, and the texts shown for it.
//
// A passage is built once per selection (build_passage.hpp) and then only
// copied: a change of note names, tempo or speed gives a re-derived copy.
// Positions are normalised page coordinates; musical times are fractions of
// a whole note, seconds = fraction x 240 / tempo.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tolvarine/core/markup/score_dial.hpp"
#include "tolvarine/score_reader/reading/model.hpp"
#include "tolvarine/score_reader/region/score_note.hpp"

namespace tolvarine::core::audition {

// One read note of the passage.
struct PassageNote {
  std::string name;  // C#4 or Do#4; empty until named
  float onset_secs = 0, dur_secs = 0;
  float x = 0, y = 0;
  std::uint32_t staff = 0;
  std::uint32_t onset_num = 0, onset_den = 1;
  std::uint32_t dur_num = 0, dur_den = 1;
  // The top of the highest and the bottom of the lowest staff of the note's
  // system; both 0 when its staff is not on the page.
  float band_top = 0, band_bottom = 0;
  std::uint8_t midi = 0;  // as read, before any instrument's octave
  std::uint8_t voice = 0;
  friend bool operator==(const PassageNote&, const PassageNote&) = default;
};

// One played note of a doubtful bar as the user is shown it.
struct DetectedNote {
  std::string name;
  std::string onset_text;  // reduced, always with the slash: 0/1, 3/4
  std::string dur_text;
  float x = 0, y = 0;
  std::uint8_t midi = 0;
  std::uint8_t voice = 0;
  friend bool operator==(const DetectedNote&, const DetectedNote&) = default;
};

inline constexpr const char* kPlayedAsRest = "measured_rest";
inline constexpr const char* kPlayedAsPartial = "partial_notes";

// A bar under the selection that the reader cannot verify. (`staff`, `bar`)
// is its key within the page; `bar` counts the measures of its staff from 1.
struct DoubtfulBar {
  std::string culprit;  // "stray_accidental", ...
  std::vector<DetectedNote> detected;
  std::string detected_text;
  std::vector<score_reader::PagePoint> left_out;
  std::optional<std::string> played_as;  // absent when the whole reading failed
  std::optional<float> culprit_x;
  std::uint32_t staff = 0;
  std::uint32_t bar = 0;
  float x0 = 0, x1 = 0;
  float staff_top = 0, staff_bottom = 0;
  bool patched = false;  // a score patch of the page targets it
  friend bool operator==(const DoubtfulBar&, const DoubtfulBar&) = default;
};

// How the passage treats its doubtful bars.
enum class DoubtfulMode : std::uint8_t {
  None = 0,    // read without any doubtful bar
  Play = 1,    // they play what could be read, washed in coral
  Silent = 2,  // they keep time without sounding
};

enum class NoteFormat : std::uint8_t { Letters = 0, FixedDo = 1 };

struct AuditionPassage {
  std::string summary;
  std::vector<PassageNote> notes;  // in the order of the region reading
  std::vector<DialKeyframe> keyframes;
  std::vector<score_reader::ScoreNote> score_notes;  // by onset, then pitch
  std::vector<DoubtfulBar> doubtful_bars;
  std::optional<std::string> culprit;  // why the passage could not be read
  std::uint64_t page_index = 0;
  float left = 0, top = 0, right = 0, bottom = 0;
  float speed = 1.0f;
  std::uint32_t length_num = 0, length_den = 1;
  float duration_secs = 0;
  std::uint32_t bar_count = 0;
  std::uint16_t bpm = 100;
  std::uint16_t tempo = 100;
  bool readable = false;
  NoteFormat note_format = NoteFormat::Letters;
  bool has_doubtful = false;
  bool used_confirmed = false;
  std::uint8_t instrument = 0;
  DoubtfulMode doubtful_mode = DoubtfulMode::None;
  friend bool operator==(const AuditionPassage&, const AuditionPassage&) = default;
};

// The name of a pitch with its octave (MIDI 60 is C4 or Do4; sharps only).
std::string note_name(std::uint8_t midi, NoteFormat format);
// The name of a pitch class (0 = C) without an octave.
std::string_view pitch_class_name(std::uint8_t pitch_class, NoteFormat format);

// Names every note, and fills the detected notes of the played doubtful bars.
void name_passage_notes(AuditionPassage& passage);
// Seconds, the length in seconds, the keyframes and the summary.
void time_passage(AuditionPassage& passage);

AuditionPassage set_passage_note_format(const AuditionPassage& passage, NoteFormat format);
AuditionPassage set_passage_bpm(const AuditionPassage& passage, std::uint16_t bpm);
AuditionPassage set_passage_speed(const AuditionPassage& passage, float speed);

// The note nearest the point within `radius`, the earlier of equally near
// ones; none for an unreadable passage or a point that is not finite.
const PassageNote* passage_note_at(const AuditionPassage& passage, float x, float y, float radius);

std::string detected_notes_text(std::span<const DetectedNote> notes);
// "2 unverified (tuplet, stray accidental)" over the unpatched bars.
std::string unverified_summary(std::span<const DoubtfulBar> bars);
// "3/4" as 3 and 4, reduced; a text without a slash is 0/1.
std::pair<std::uint32_t, std::uint32_t> parse_fraction_text(std::string_view text);

}  // namespace tolvarine::core::audition
