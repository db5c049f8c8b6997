#pragma once
// The score follower behind the acoustic page turn and the bar highlight.
// Mono blocks of microphone signal go in; note starts are found and followed
// three ways at once: the page-end aligner listens to the last systems of
// the page on screen and asks for the turn, the cued follower (after a
// count-in) gives the bar being played, and the section follower keeps the
// last confidently matched bar of the pages on screen as a fallback. The
// tracker has no threads and no locks: its owner serialises every call.

#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "tolvarine/core/listening/aligner.hpp"
#include "tolvarine/core/listening/cued.hpp"
#include "tolvarine/core/listening/onsets.hpp"

namespace tolvarine::core::listening {

struct TrackerSettings {
  float lead_beats = 1.0f;       // not finite: 1; else 0..4
  float min_confidence = 0.82f;  // not finite: 0.82; else 0.5..0.99
  std::uint8_t low_midi = 40;    // used only when below high_midi, else 40..88
  std::uint8_t high_midi = 88;
  friend bool operator==(const TrackerSettings&, const TrackerSettings&) = default;
};

TrackerSettings sanitize_tracker_settings(TrackerSettings settings);

struct TrackerPositionOutput {
  std::uint64_t page = 0;
  std::uint64_t key_index = 0;
  float confidence = 0;
  bool last_bar = false;
  friend bool operator==(const TrackerPositionOutput&, const TrackerPositionOutput&) = default;
};

struct TrackerTurn {
  std::uint64_t target = 0;
  double time = 0;
  friend bool operator==(const TrackerTurn&, const TrackerTurn&) = default;
};

using TrackerOutput = std::variant<TrackerPositionOutput, TrackerTurn>;

// Where the tracker says the player is.
struct FollowedBar {
  std::uint64_t key_index = 0;
  double time = 0;
};
using TrackerPosition = std::variant<std::monostate, FollowedBar, CursorPosition>;

struct CursorSpan {
  std::uint64_t key_index = 0;
  float start_fraction = 0, end_fraction = 0;
  float start_offset = 0, end_offset = 0;  // beats from the cursor
};

class AudioTracker {
 public:
  // Locks in a row, in order, on from where the follower's place last
  // jumped before it turns a page from it; before it is sure enough of it to
  // hold off the page-end aligner; and before it turns with a path of low
  // confidence (a voice's notes, matched now and then a semitone off).
  static constexpr std::uint32_t kHeld = 2, kHeldLong = 6;

  AudioTracker(std::uint32_t sample_rate, TrackerSettings settings);

  std::vector<TrackerOutput> process(std::span<const float> block);
  // Appends into `out`, keeping its allocation.
  void process(std::span<const float> block, std::vector<TrackerOutput>& out);

  void set_anchors(std::vector<Section> sections, std::uint64_t page);
  void set_follow_sections(std::optional<std::vector<Section>> sections);
  // The notes of the whole piece (from its first bar). While no cued
  // following runs, the tracker follows the player through them itself,
  // without a count-in: the page turns when it is sure the player has
  // reached the page's last note or gone past it, and goes back to an
  // earlier page (a repeat) when it is sure the player is on it or about to
  // go back to it.
  void set_piece(std::optional<CuedNotes> notes);
  // Starts cued following `offset` seconds from now; returns that start time.
  double start_cued_following(CuedNotes notes, double offset, double seconds_per_beat);
  // Ends cued following; following without a count-in starts afresh.
  void reset_state();

  TrackerPosition follow_position() const;
  bool still_on_page() const;
  // Following after a count-in has begun: the clock has reached the start
  // set when following was cued (the count-in's end) and the playing is
  // still on the page.
  bool following_started() const;
  std::vector<CursorSpan> cursor_spans(double look_behind, double look_ahead) const;

  double now() const { return detector_.now(); }
  const TrackerSettings& settings() const { return settings_; }
  std::size_t chunk_length() const { return chunk_length_; }
  const OnsetDetector& detector() const { return detector_; }
  const std::optional<CuedFollower>& cued() const { return cued_; }
  const std::optional<CuedFollower>& unprompted() const { return unprompted_; }
  std::size_t section_index() const { return section_index_; }
  bool has_aligner() const { return aligner_.has_value(); }

 private:
  void rebuild_aligner();
  void restart_unprompted();
  bool cursor_gives_position() const;
  // The follower in use: the cued one, else the one without a count-in.
  CuedFollower* follower();
  double page_start_beat() const;
  // The index among the follower's events of the page-end section's last.
  std::optional<std::size_t> section_end(const CuedFollower& f);
  // Whether the follower, come note by note onto the note before the
  // page's last, locked there on a chord holding that last note over the
  // lock's note, the lock's note having been heard already at the start
  // taken for the note before it or at a start of its own since (at a
  // partial): the follower is a note behind, and the chord is the page's
  // last note struck as the note before it rings.
  bool last_note_over_lock(const CuedFollower& f, std::optional<std::size_t> earlier, std::optional<std::size_t> before,
                           std::size_t lock);
  bool past_page_end(const CuedFollower& f, std::optional<std::size_t> earlier, std::optional<std::size_t> before,
                     std::size_t lock);
  bool vetoes_turn(const CuedFollower& f);
  // Whether the follower is sure the player has gone past the last note of
  // a pass through the page's closing systems that comes back to the page
  // (a repeat's first ending), which the aligner did not hear to its end:
  // the aligner then listens for the next pass.
  bool left_section(const CuedFollower& f, std::optional<std::size_t> earlier, std::optional<std::size_t> before,
                    std::size_t lock);
  // Where the page closes on one pitch twice or more: after each new
  // lock, notes the note of that run the follower came into it on from
  // before it, and when (forgotten once it leaves the run); and whether,
  // from there, the run's last note has been heard.
  void note_closing_run_entry(const CuedFollower& f, std::optional<std::size_t> before, std::size_t lock);
  bool closing_run_ended(const CuedFollower& f, double now);
  // Whether, the follower still on the page's last note it came to too
  // soon (`early_end_`), that note has since been heard struck, as late
  // after the note before it as it may come.
  bool early_end_heard(const CuedFollower& f);
  // Whether, the follower still on the page's last note it came to on a
  // hearing of the note before it still settling (`settling_end_`), the
  // time for that note's pitch to come through has passed without it.
  bool settled_on_page_end(const CuedFollower& f, double now);
  // Notes the follower's lock, if it is a new one (not one it was at before
  // and took a later lock back to): whether it is.
  bool see_lock(const CuedFollower& f);
  // When the note of the follower's new lock was struck: where a single
  // note's attack was heard first, since the lock seen before, as a chord
  // holding the note's second and third partials (a horn's F4 swelling in,
  // heard as F5 and C6 over the A-flat4 still ringing), at that chord; else
  // when the follower locked on it.
  double struck_at(const CuedFollower& f) const;
  // Forgets the follower's view of the page end, for a new follower.
  void forget_page_end_view();
  std::optional<std::uint64_t> page_back(const CuedFollower& f, std::optional<std::size_t> before, std::size_t lock);
  // Whether a note start was heard after the follower's lock before its
  // last one (at index `before`), when the last one's note was due or
  // later, at a pitch none of the notes from that lock to the last has:
  // the player played something else there.
  bool heard_other_before_lock(const CuedFollower& f, std::size_t before) const;
  // Whether a note start at the pitches of the follower's note `at`, in
  // its octave or another, was heard after the lock before its last one
  // and up to that lock.
  bool heard_since_lock_before(const CuedFollower& f, std::size_t at) const;
  // Holds the turn back to `target` on the repeat's last note, the note
  // before `reached` (the first of the earlier page's visit the follower is
  // on), where the follower jumped there from a lock on the page shown that
  // passed over that note, and the note was not heard since.
  void hold_back_from_jump(const CuedFollower& f, std::size_t reached, std::uint64_t target);
  // Whether the follower's locks in the bar of its last one, come to from
  // the bar before and passing over a note unheard, are the bar before
  // played again: that bar begins at the same pitch, and the notes locked
  // on are its notes one after another from its first.
  bool bar_before_played_again(const CuedFollower& f) const;
  // Whether the follower's last lock, the first note of a bar after a lock
  // on the last note of the bar before (at index `before`), may be that bar
  // begun again: it begins at the pitch it ends on, its second note is the
  // lock's pitch, and the lock came nearer the time of that second note
  // than of the lock's own.
  bool bar_begun_again_unheard(const CuedFollower& f, std::size_t before) const;
  // Whether the lock's note was heard only an octave off its written
  // pitch where the lock before was heard at its own.
  bool heard_only_octave_off(const CuedFollower& f) const;
  // The start the follower's last lock was heard at, shifted to where the
  // player sounds the notes.
  std::optional<OnsetEvent> lock_heard(const CuedFollower& f) const;
  // Whether the follower's lock was heard not at its event's own notes but
  // at those of one of the three events up to `before`.
  bool lock_heard_as_note_before(const CuedFollower& f, std::size_t before) const;
  // Whether the follower's lock on the page's last event (`end`) was heard
  // as a chord holding more of the chord before that event, two of its
  // notes at least, than of the event's own: that chord struck or ringing
  // on, not the last event.
  bool heard_as_chord_before(const CuedFollower& f, std::size_t end) const;
  // Whether the follower's lock before its last, on a single note after a
  // lower one, was heard as a chord that is that lower note ringing
  // through its partials, the lock's pitch one of them.
  bool lock_before_heard_as_partials(const CuedFollower& f) const;
  // Whether the follower's lock was heard as the attack, still settling,
  // of the single note just before the lock's, at another pitch.
  bool heard_settling_on_note_passed_over(const CuedFollower& f) const;
  // How many beats a turn back held on an octave-off lock lasts.
  double octave_hold_beats(const CuedFollower& f) const;
  // When, the follower just locked on the repeat's last note, the next note
  // heard will have told whether the player is on it or playing a bar
  // again (the closing bar, or the bar before where it begins at the last
  // note's pitch), which sounds another note next; nothing, where no such
  // bar would, or its next note would be heard too late for a turn on time.
  std::optional<double> bar_again_told_by(const CuedFollower& f) const;
  // Whether, the follower still near the note a turn back was held on, the
  // player has since been heard on another pitch and then on that note's;
  // or, for a hold until the next note tells, whether that note is not the
  // one a bar played again sounds next, or none came in time.
  bool held_back_heard(const CuedFollower& f);
  // Whether the follower came to its lock from a lock at `time` and `beat`
  // (the lock before it, say) in no less than two fifths of the time their
  // written beats take at its tempo.
  bool came_in_time(const CuedFollower& f, double time, double beat) const;
  // Whether the follower came in time to its lock on the page's last note
  // (`end`) or past it from the lock before (seen_[1], from its attack where
  // lock_before_attacked hears one), or, on that note, along its last two
  // steps where the lock before stood for the note after it or was heard
  // late.
  bool came_to_page_end_in_time(const CuedFollower& f, std::size_t lock, std::size_t end) const;
  // When the note of the lock before the follower's last was struck: when
  // that lock was taken, or a start heard within a fifth of a second before
  // it (after the lock before that one) at a pitch no note of the piece
  // has, its attack heard first at another pitch.
  double lock_before_attacked(const CuedFollower& f) const;
  // Whether the follower has locked enough times in a row on from where its
  // place last jumped, with a confident path or one that has held long.
  static bool path_holds(const CuedFollower& f) {
    return f.held_locks() >= kHeld && (f.lock_confidence() >= 0.5f || f.held_locks() >= kHeldLong);
  }
  // After each new lock: whether it came from the lock before it too soon
  // (the follower ran on ahead of the player), or came in time from the
  // lock it last ran on from (the player has reached it).
  void note_rushed(const CuedFollower& f);
  // Whether the player could have got to `beat` since the follower last
  // ran on ahead of them: always, unless it did and has not come in time
  // from the place it ran on from since; else once as long has passed
  // since that place as the written beats from it take at the tempo.
  bool reached_since_rush(const CuedFollower& f, double beat) const;
  // A re-attack the detector heard at the pitch sounding, which it does
  // not give as a note start, is one where the follower expects that pitch
  // again next, about when it is due from when the lock's note was struck.
  bool expects_reattack(const CuedFollower& f, const Reattack& r) const;
  // When the note locked on was struck: when it was first locked on since
  // the lock before, in time from it, where that lock was taken back and
  // taken again later; else when the lock was taken.
  double lock_struck(const CuedFollower& f) const;
  // Adds to the chunk's note starts, in time order, the re-attacks the
  // follower expects.
  void take_reattacks(const CuedFollower& f);

  TrackerSettings settings_;
  OnsetDetector detector_;
  std::optional<FollowState> follow_;
  std::optional<CuedFollower> cued_;
  std::optional<CuedNotes> piece_;
  std::optional<CuedFollower> unprompted_;
  // The earlier page last asked for, asked once while the same page shows.
  std::optional<std::uint64_t> asked_back_;
  // When the page shown was last changed to another (the detector's clock).
  double page_shown_at_ = 0;
  std::optional<Aligner> aligner_;
  std::vector<Section> sections_;
  std::uint64_t page_ = 0;
  std::size_t section_index_ = 0;
  std::map<std::uint64_t, std::uint64_t> page_end_counts_;
  std::optional<TrackerPositionOutput> last_output_;
  // The follower's view of the page end: the last locks seen (those it took
  // back dropped), and the index among its events of the page-end
  // section's last event (found again when the section or the follower
  // change).
  struct SeenLock {
    std::size_t index = 0;
    double time = 0, beat = 0;  // when the follower took it, and its beat
    double struck = 0;          // when its note was struck (see `struck_at`)
    // The place the follower had run on from as it came there.
    std::optional<std::pair<double, double>> rushed_from;
  };
  std::array<SeenLock, 4> seen_{};  // the latest first
  std::size_t seen_count_ = 0;
  // The latest lock the follower took back (see `see_lock`).
  std::optional<SeenLock> taken_back_;
  // The follower's relocations when its lock was last seen.
  std::size_t relocations_seen_ = 0;
  // The time and beat of the lock the follower last ran on from sooner than
  // the written beats allow, until a lock comes in time from it: the
  // player has not been followed there.
  std::optional<std::pair<double, double>> rushed_from_;
  std::optional<std::optional<std::size_t>> cued_section_end_;
  // The page-end section's index of the note of its closing run the
  // follower came into that run on, and when it locked there.
  std::optional<std::pair<std::size_t, double>> closing_run_entry_;
  // A lock on the page's last note come to from the note just before it
  // sooner than the player could have played that note: the last note's
  // index, and when (from its attack) and at which beat the lock before
  // was taken.
  struct EarlyEnd {
    std::size_t index = 0;
    double time = 0, beat = 0;
  };
  std::optional<EarlyEnd> early_end_;
  // A lock on the page's last note heard as the note before it, passed
  // over, still settling: the last note's index, and when it was heard.
  struct SettlingEnd {
    std::size_t index = 0;
    double time = 0;
  };
  std::optional<SettlingEnd> settling_end_;
  // When the follower locked on the page's last note over a note unheard,
  // heard only near it (see `past_page_end`).
  double near_end_time_ = -INFINITY;
  std::size_t chunk_length_;
  std::vector<OnsetEvent> events_;
  // A turn back held on the repeat's last note, another note having been
  // heard where it was due or the note passed over unheard: that note,
  // when and at which beat the follower locked on it (passed over, on the
  // lock before it), the page, and whether another pitch was heard since.
  struct HeldBack {
    std::size_t index = 0;
    double time = 0, beat = 0;
    std::uint64_t target = 0;
    bool moved_on = false;
    // Beats from `time` the hold lasts at the tempo, wherever the follower
    // locks meanwhile (0: while it locks within a few notes of `index`).
    double beats_held = 0;
    // Where the hold waits for the next note to tell whether a bar is
    // played again (`bar_again_told_by`): when the turn comes, no note
    // heard by then.
    double told_by = INFINITY;
    // When the player, playing a bar again, could be on the note again at
    // the earliest: the note heard since turns the page only from then on.
    double earliest = -INFINITY;
    // Held where the note was heard only an octave off (`heard_only_octave_off`).
    bool octave_off = false;
  };
  std::optional<HeldBack> held_back_;
  // The last note starts heard, oldest first.
  std::deque<OnsetEvent> heard_;
};

}  // namespace tolvarine::core::listening
