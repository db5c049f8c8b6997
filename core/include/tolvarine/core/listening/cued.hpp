#pragma once
// Following a performance started on cue (after a count-in) from a bar to
// the end of the piece. Every heard note moves a cost search over the score
// events in a window around the expected position; a confident match locks
// the follower to an event, which adapts the tempo, notices a player an
// octave off and survives pauses and restarts. Between notes a smoothed
// cursor advances at the tempo, never past the next note not yet heard.

#include <bitset>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "tolvarine/core/listening/anchors.hpp"
#include "tolvarine/core/listening/notes.hpp"

namespace tolvarine::core::listening {

struct CuedCell {
  std::vector<std::pair<double, double>> matches;  // (seconds, beat), at most 8
  double time = 0;                                 // the last note this path took
  double beat = 0;                                 // the start of the event it stands on
  float cost = 0;
  float confidence = 0;
  // The last note this path took was heard within a semitone of its
  // event's pitch, not at it.
  bool off_pitch = false;
};

struct CursorPosition {
  std::uint64_t key_index = 0;  // the bar's key
  float fraction = 0;           // of the bar
  double reference_time = 0;
};

// What the cost search knows after each note heard: its paths, the lock,
// the tempo, the octave, the last notes heard. Kept as one so that a note
// whose attack is heard again at the pitch it settles on can be heard once,
// at that pitch, from where the search stood before its first hearing.
struct CuedSearch {
  bool jump_expected_ = false;
  double jump_beat_ = 0;
  std::size_t jump_index_ = 0;
  int jump_countdown_ = 6;
  bool catching_up_ = false;
  bool locked_ = false;
  double lock_time_ = 0, lock_beat_ = 0;
  std::size_t lock_index_ = 0;
  float lock_confidence_ = 0;
  std::vector<std::optional<CuedCell>> cells_;
  std::size_t lo_ = 0, hi_ = 0;
  std::optional<CuedCell> start_cell_;
  double seconds_per_beat_ = 0.5;
  std::deque<std::pair<double, double>> tempo_points_;  // (time, beat)
  // The tempo points before a gap in the starts heard taken for a pause
  // while the sound held on, the lock they end on and the tempo then.
  std::deque<std::pair<double, double>> gap_points_;
  std::size_t gap_from_index_ = 0;
  double gap_seconds_per_beat_ = 0.5;
  // The sound's level smoothed, and its peak since the start heard at
  // `peak_from_`.
  float level_ = 0, peak_level_ = 0;
  double peak_from_ = -1;
  std::int16_t transpose_ = 0;
  std::deque<std::int16_t> octave_shifts_;
  // Whether the octave the player is heard in is known: learnt by the
  // octave check, or the one the player was first found in.
  bool octave_known_ = false;
  double last_onset_time_ = 0;
  std::uint32_t onsets_since_lock_ = 0;
  double last_advance_time_ = 0;
  std::uint32_t holds_ = 0;
  // The last notes heard (after the octave shift) and how many in a row
  // locked nowhere, for the relocation search.
  std::deque<OnsetEvent> recent_;
  // The note heard just before the first of them, once one has left them
  // (whether that first note was struck there or is a note held on).
  std::optional<OnsetEvent> left_recent_;
  // The last of those as heard, before the octave shift.
  std::optional<OnsetEvent> last_kept_;
  // The note heard just before the last `count` of those (none: nothing
  // heard before them is known).
  const OnsetEvent* note_before_last(std::size_t count) const {
    if (count < recent_.size()) return &recent_[recent_.size() - count - 1];
    return left_recent_ ? &*left_recent_ : nullptr;
  }
  std::uint32_t unlocked_ = 0;
  // How many had locked nowhere in a row just before the last lock.
  std::uint32_t unlocked_before_lock_ = 0;
  // Notes in a row that did not step on from the place held: each locked
  // nowhere or locked elsewhere, starting a place afresh; and whether the
  // first of them came where a place was held.
  std::uint32_t unsteady_ = 0;
  bool unsteady_from_held_ = false;
  // Whether the last note locked on the next event from the place held, at
  // its pitch and in time.
  bool stepped_on_ = false;
  std::size_t relocations_ = 0;
  // Locks in a row, each in order on from the one before by at most four
  // notes, since the relocation search last moved the follower or a lock
  // jumped: whether the place found holds.
  std::uint32_t held_locks_ = 0;
  // The last lock was heard only near its event's notes (an octave off).
  bool lock_near_ = false;
  // The last lock, note after note, on a place held for a while: the event
  // and the time the note was heard (a player who went back just after it
  // is fitted by the notes up to it there and those since elsewhere).
  std::optional<std::pair<std::size_t, double>> long_held_;
  // Without a count-in: the tempi learnt from the player so far.
  std::uint32_t tempo_fits_ = 0;
  // And the tempo the player's place was last found at while those were
  // still being learnt (0: not yet found).
  double found_seconds_per_beat_ = 0;
  // The tempi learnt when the place was last found, its beat and when its
  // note was struck.
  std::uint32_t fits_when_found_ = 0;
  double found_beat_ = 0;
  double found_time_ = 0;
  // Whether the relocation search last moved the follower while the
  // player's tempo was still unknown (without a count-in), the place not
  // yet confirmed by locks note by note; and those locks in a row since.
  bool guessed_place_ = false;
  std::uint32_t steps_in_order_ = 0;
  // Locks in a row since that each stepped on note by note or moved on
  // two beats at most: quick notes locked on in order, some of them
  // unheard between.
  std::uint32_t steps_within_two_beats_ = 0;
  // The place the relocation search found best at the last note heard,
  // and at how many notes in a row its best places stepped on one event
  // after another to it; the same of the next best place. (`gap`: the
  // seconds since the note before it on the way, 0 where it began there.)
  struct TrackStep {
    std::size_t index = 0;
    double time = 0, beat = 0, gap = 0;
  };
  TrackStep track_{}, rival_{};
  std::uint32_t track_length_ = 0, rival_length_ = 0;
};

class CuedFollower : private CuedSearch {
 public:
  CuedFollower(CuedNotes notes, double start_time, double seconds_per_beat);
  // Following without a count-in (the page turn alone): nothing is known of
  // when or where the player starts, nor of the tempo. The first place is
  // where the last notes heard fit clearly best, looked for around
  // `from_beat` (the page shown); the tempo is learnt from the notes locked
  // on after it.
  struct Unprompted {};
  CuedFollower(CuedNotes notes, double start_time, double from_beat, Unprompted);

  void step(const OnsetEvent& event);
  // Takes a pause before an attack at `t` into account; true when it did.
  bool resume_check(double t);
  void cursor_update(double now);
  std::optional<CursorPosition> cursor_position(double x) const;
  double extrapolated_beat(double x) const;

  // The tracker's bookkeeping between notes.
  void note_unpitched_onset(double t);
  void note_sound(float level, double now);

  double start_time() const { return start_time_; }
  double nominal_seconds_per_beat() const { return nominal_; }
  double seconds_per_beat() const { return seconds_per_beat_; }
  double last_onset_time() const { return last_onset_time_; }
  bool locked() const { return locked_; }
  double lock_beat() const { return lock_beat_; }
  double lock_time() const { return lock_time_; }
  std::size_t lock_index() const { return lock_index_; }
  // The confidence of the path at its last lock.
  float lock_confidence() const { return lock_confidence_; }
  std::int16_t transpose() const { return transpose_; }
  // The shifts the last locks' notes were heard at (the latest last).
  const std::deque<std::int16_t>& octave_shifts() const { return octave_shifts_; }
  // Whether a written pitch is one some event of the piece has (within
  // half a semitone).
  bool in_piece(float pitch) const;
  bool cursor_valid() const { return cursor_valid_; }
  double cursor_beat() const { return cursor_beat_; }
  bool catching_up() const { return catching_up_; }
  bool jump_expected() const { return jump_expected_; }
  const CuedNotes& notes() const { return notes_; }
  bool locked_on_last() const { return locked_ && lock_index_ + 1 >= notes_.events.size(); }
  // Times the player was found again elsewhere by the relocation search.
  std::size_t relocations() const { return relocations_; }
  // Locks in a row, in order, since the place last jumped.
  std::uint32_t held_locks() const { return held_locks_; }
  // Enough locks in a row in order, the last on a confident path: the
  // follower holds its place.
  bool holds_place() const;
  // The place was found by the relocation search before the player's tempo
  // was learnt, and the notes heard since have not yet locked note by note
  // (each on the next event or the one after it) enough times in a row to
  // confirm it: where the timing of the notes it was found by was judged
  // at a tempo guessed, a figure the piece comes back to later fits them
  // as well.
  bool place_unconfirmed() const { return guessed_place_; }
  bool unprompted() const { return unprompted_; }
  // Without a count-in and before the player is found: where to look (the
  // page shown changed).
  void look_from(double beat);

 private:
  // One note heard into the search; `first` the time its attack was first
  // heard, when this is that attack heard again.
  void search(const OnsetEvent& heard, std::optional<double> first);
  // Whether a chord heard at `y` is the event locked on ringing on, not a
  // note struck.
  bool chord_ringing_on(const OnsetEvent& event, double y) const;
  void shift_times(double by);
  // Moves the follower to where the last notes heard fit clearly best, when
  // that is by `better` better than around the place expected (by
  // `better_ahead` at least where it lies ahead of the last lock; with
  // `only_lock_near`, around the place expected is at the last lock alone).
  // `held_until`: the last note heard is still sounding then, nothing
  // struck since.
  bool relocate(double y, float better, float better_ahead = 0, bool only_lock_near = false,
                std::optional<double> held_until = std::nullopt);
  // The last note heard, still held with nothing struck since, judged
  // again as time passes (see `cursor_update`).
  void judge_held(double now);
  // Where the last notes `heard` (the last at `y`) put the player, when
  // that is clearly one place and by `better` better than around the place
  // expected (by `better_ahead` at least ahead of the last lock): the event,
  // and the tempo and octave they fit it at.
  struct Place {
    std::size_t index;
    double seconds_per_beat;
    int octave;
  };
  std::optional<Place> find_place(std::span<const OnsetEvent> heard, double y, float better, float better_ahead,
                                  bool only_lock_near, double held_until);
  // The search the last note heard made that found no place, to make again
  // while that note is held: its time, what it asked, and when next.
  struct HeldSearch {
    double time;
    float better, better_ahead;
    bool only_lock_near;
    double next;
  };
  std::optional<HeldSearch> held_search_;

  CuedNotes notes_;
  // The pitches (MIDI) any event of the piece has.
  std::bitset<256> piece_pitches_;
  bool strikes_again_ = false;  // two events in a row share a pitch
  bool silent_ = false;
  double silent_start_ = 0;
  bool gap_recorded_ = false;
  double gap_start_ = 0, gap_end_ = 0;
  bool cursor_valid_ = false;
  double cursor_time_ = 0, cursor_beat_ = 0;
  double start_time_ = 0, nominal_ = 0.5;
  bool unprompted_ = false;
  // The search as it stood before the last note first heard.
  std::optional<CuedSearch> before_last_;
  std::vector<std::optional<CuedCell>> fresh_;
  std::vector<float> relocate_costs_;  // the relocation search's, by event
  // Without a count-in, until the player is first found: when the notes
  // heard without a pause since the page shown last changed began.
  std::optional<double> playing_since_;
  double longest_bar_ = 0;  // beats
};

}  // namespace tolvarine::core::listening
