#pragma once
// Following a performance through the events of one section with a small
// dynamic-programming search. Each heard note moves the path: it stays on
// its event, advances by one or skips up to three, or enters the section
// from its start. The page-end aligner asks for the turn `lead_beats` before
// the end of its section once the closing system has been heard with enough
// confidence; the section follower walks a list of sections and keeps the
// last confidently matched bar.

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "tolvarine/core/listening/anchors.hpp"
#include "tolvarine/core/listening/notes.hpp"

namespace tolvarine::core::listening {

struct AlignCell {
  std::vector<std::pair<double, double>> matches;  // (seconds, beat), oldest first, at most 8
  float cost = 0;
  std::uint32_t streak = 0;
  std::uint32_t flagged_streak = 0;
  float confidence = 0;
  // When a hearing that fit no note broke the matches in a row, and the
  // streaks and the confidence it broke (none since: -infinity).
  double missed_at = -INFINITY;
  std::uint32_t streak_missed = 0;
  std::uint32_t flagged_missed = 0;
  float confidence_missed = 0;
};

struct AlignPosition {
  bool tempo_known = false;
  double seconds_per_beat = 0;
  std::size_t index = 0;
  float confidence = 0;
  std::uint32_t streak = 0;
  std::uint32_t flagged_streak = 0;
};

struct AlignVerdict {
  enum class Kind : std::uint8_t { None, Advance, Turn };
  Kind kind = Kind::None;
  std::uint64_t target = 0;
};

class Aligner {
 public:
  Aligner(const Section& section, double lead_beats, double start_time, float min_confidence);

  // `transpose`: semitones the player sounds from the written notes, as
  // the follower found them.
  void align(const OnsetEvent& event, int transpose = 0);
  std::optional<AlignPosition> best_position() const;
  AlignVerdict check(double now);

  const Section& section() const { return section_; }
  double start_time() const { return start_time_; }
  bool finished() const { return finished_; }
  const std::vector<std::optional<AlignCell>>& row() const { return row_; }
  const AlignCell& start_cell() const { return start_cell_; }
  // Where the page closes on one pitch played twice or more (a note
  // held at one pitch may be heard to start again in its middle, and a
  // note played again may be heard twice as it starts), which of those
  // notes the player is at is told by when each was heard, not by the
  // path: the first of them among the events (the events' count where the
  // page closes otherwise) and, from the note of the run at `entry` locked
  // on at `entry_time` (counted from its pitch heard then or within half a
  // beat after; nothing where it was not), when its last note was heard,
  // or `now` once a last note unheard after the one before it was due half
  // a beat ago (of two notes, at the slower of `seconds_per_beat` and the
  // path's tempo; of more, of it and the tempo the path came to the run at).
  std::size_t closing_run_first() const { return run_first_; }
  std::optional<double> closing_run_heard(std::size_t entry, double entry_time, double seconds_per_beat,
                                          double now) const;
  // Whether the follower's lock at `time` on the last note of a run of
  // three or more entered at `entry` at `entry_time` is that note, where
  // the notes before it went unheard as starts (a reed sounding on between
  // notes struck again at one pitch).
  bool closing_run_last_at(std::size_t entry, double entry_time, double seconds_per_beat, double time) const;

 private:
  // The note of the closing run the hearings at its pitch reach from
  // `entry` heard at `entry_time`, each next note taken at the first
  // hearing `soonest_per_beat` seconds a written beat after the one
  // before, and when it was taken; the run's last note no sooner than
  // `last_from`.
  std::pair<std::size_t, double> run_walk(std::size_t entry, double entry_time, double soonest_per_beat,
                                          double last_from = -INFINITY) const;
  // When the single note the path took at `beat`, heard at `time`, was
  // struck, the path's next note at `next_beat` being at another pitch:
  // at its first hearing since the path's match before, `before` (that
  // hearing too, where it was a chord), heard a little off its pitch
  // (within a semitone and a half, not at the pitch of the note before)
  // as its attack swells in, or in a chord with the notes before it still
  // ringing. (Of two notes at one pitch, the hearings of either may be
  // the other's, a long note swelling.)
  double struck_at(double time, double beat, double next_beat, const std::pair<double, double>* before) const;
  // Whether the single note at `at`, over the single note before it, was
  // matched at `time` on a chord that is that lower note ringing through
  // its partials, the note's pitch one of them.
  bool heard_as_partials_of_note_before(std::size_t at, double time) const;
  // Whether the chord heard at `time`, matched on the section's last event
  // (at `beat`), a chord, sounds a pitch heard in none of the starts heard
  // from `since` until it: that chord struck, not one heard ringing on.
  bool struck_fresh_as_last_chord(double time, double beat, double since) const;
  // Whether a chord heard is the chord `next` struck rather than the single
  // note before it, `note`, that it holds: besides that note it holds two
  // or more of the chord's notes and nothing else, none of them still
  // ringing from a start heard before (a note whose start went unheard
  // under the strum that followed it).
  bool struck_as_next_chord(const OnsetEvent& event, const ScoreEvent& note, const ScoreEvent& next) const;
  // Whether a chord heard is the note or chord `next` struck while the
  // single note before it, `note`, rings on: that note was heard in the
  // start heard just before, and the chord fits `next` with a note of
  // `next` that start did not hold.
  bool struck_over_ringing(const OnsetEvent& event, const ScoreEvent& note, const ScoreEvent& next) const;

  Section section_;
  std::vector<std::optional<AlignCell>> row_, next_;
  AlignCell start_cell_;
  double lead_beats_;
  double start_time_;
  float min_confidence_;
  bool finished_ = false;
  // The first event of the run of the page's last pitch it closes on
  // (events.size() when that run is shorter than two), and when notes at
  // that pitch were heard (as written or where the player sounds it),
  // oldest first.
  std::size_t run_first_;
  std::vector<double> run_heard_;
  // The last few starts heard, oldest first.
  std::vector<OnsetEvent> heard_;
};

// The section follower's fallback position.
struct FollowPosition {
  std::uint64_t key_index = 0;
  double time = 0;
};

class FollowState {
 public:
  explicit FollowState(std::vector<Section> sections);
  void step(const OnsetEvent& event);

  const std::optional<FollowPosition>& last_position() const { return last_position_; }
  bool locked() const { return locked_; }
  double lock_beat() const { return lock_beat_; }
  std::size_t section_index() const { return section_index_; }

 private:
  bool locked_ = false;
  double lock_time_ = 0, lock_beat_ = 0, seconds_per_beat_ = 0;
  std::optional<Aligner> aligner_;
  std::vector<Section> sections_;
  std::size_t section_index_ = 0;
  std::optional<FollowPosition> last_position_;
};

}  // namespace tolvarine::core::listening
