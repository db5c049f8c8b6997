#include "tolvarine/core/listening/tracker.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tolvarine::core::listening {
namespace {

// Note starts kept for looking back over what came between two locks.
constexpr std::size_t kHeardKept = 16;
// How many notes either side of a held turn back's note the follower may
// move while the turn waits for that note.
constexpr std::size_t kHeldBackReach = 4;
// How long before a note is heard at its pitch its attack may have been
// heard at another (a reed's A4 heard first as D2, 0.14 s before).
constexpr double kAttackHeardBefore = 0.2;
// The share of the written time between two notes the player takes at the
// least (a note held short, rubato, a tempo still being learnt): a lock
// sooner is the same note heard again, not the player reached.
constexpr double kInTimeShare = 0.4;
// How long after a note starts it is heard at its pitch, at the most.
constexpr double kPitchHeardAfter = 0.16;
// How much later than written at the tempo a note may come (rubato).
constexpr double kLateShare = 0.2;
// How long after the repeat's last note starts a turn back held on it for
// the next note to tell comes at the latest (a turn is on time within a
// second).
constexpr double kToldWithin = 0.85;
// How far off the nearest semitone a single note may be heard before it is
// as likely the semitone on its other side (semitones).
constexpr float kBetweenSemitones = 0.33f;

// The semitone a single note heard at `heard` is as near as the semitone
// nearest it: the one on its other side, where it is more than a third of
// a semitone off the nearest (a reed's attack sagging flat, a C4 heard at
// 59.5); none otherwise.
std::optional<int> semitone_between(float heard) {
  const long nearest = std::lround(heard);
  const float off = heard - static_cast<float>(nearest);
  if (!(std::fabs(off) > kBetweenSemitones)) return std::nullopt;
  return static_cast<int>(off < 0 ? nearest - 1 : nearest + 1);
}

// A note's pitch and the partials over it its start may be heard at: its
// octave, twelfth and two octaves (semitones).
constexpr float kPartialsOver[] = {0, 12, 19, 24};

// The first notes of the bar `at` is in and of the bar before it (none in
// the first bar).
std::optional<std::pair<std::size_t, std::size_t>> bar_starts(const std::vector<ScoreEvent>& events, std::size_t at) {
  std::size_t first = at;
  while (first > 0 && events[first - 1].key_index == events[at].key_index) --first;
  if (first == 0) return std::nullopt;
  std::size_t first_before = first - 1;
  while (first_before > 0 && events[first_before - 1].key_index == events[first - 1].key_index) --first_before;
  return std::pair{first, first_before};
}

// A note a bar played again sounds next after the last note before a
// repeat, and the beats after that last note's start it is due and that
// last note is due again.
struct BarAgainNote {
  std::size_t index = 0;
  double due = 0, again = 0;
};

// The notes a bar played again sounds after event `at`, the last before a
// repeat, where they differ from the note after it and from its own: the
// first of its bar (that bar played again), and the second of the bar
// before, where that bar begins at its pitch and it is alone in its bar
// (that bar played again, its first note taken for the last).
std::vector<BarAgainNote> bar_again_next(const std::vector<ScoreEvent>& events, std::size_t at) {
  std::vector<BarAgainNote> next;
  if (at + 1 >= events.size()) return next;
  const auto& after = events[at + 1].pitches;
  std::size_t first = at;
  while (first > 0 && events[first - 1].key_index == events[at].key_index) --first;
  if (first < at && events[first].pitches != after && events[first].pitches != events[at].pitches)
    next.push_back({first, events[at + 1].start_beat - events[at].start_beat,
                    events[at + 1].start_beat - events[first].start_beat});
  const auto starts = bar_starts(events, at);
  if (starts && starts->first == at && events[at + 1].key_index != events[at].key_index) {
    const std::size_t before = starts->second;
    if (before + 1 < at && events[before].pitches == events[at].pitches && events[before + 1].pitches != after &&
        events[before + 1].pitches != events[at].pitches)
      next.push_back({before + 1, events[before + 1].start_beat - events[before].start_beat,
                      events[at].start_beat - events[before].start_beat});
  }
  return next;
}

// Whether a note heard is at `pitches` or, a single note, an octave off.
bool heard_as(const OnsetEvent& heard, const std::vector<std::uint8_t>& pitches) {
  if (match_cost(heard, pitches) == 0.0f) return true;
  if (pitches.size() != 1) return false;
  for (const int apart : {-12, 12}) {
    const std::array<std::uint8_t, 1> octave{static_cast<std::uint8_t>(std::clamp(pitches[0] + apart, 0, 127))};
    if (match_cost(heard, octave) == 0.0f) return true;
  }
  return false;
}

}  // namespace

TrackerSettings sanitize_tracker_settings(TrackerSettings s) {
  s.lead_beats = std::isfinite(s.lead_beats) ? std::clamp(s.lead_beats, 0.0f, 4.0f) : 1.0f;
  s.min_confidence = std::isfinite(s.min_confidence) ? std::clamp(s.min_confidence, 0.5f, 0.99f) : 0.82f;
  if (s.low_midi >= s.high_midi) {
    s.low_midi = 40;
    s.high_midi = 88;
  }
  return s;
}

AudioTracker::AudioTracker(std::uint32_t sample_rate, TrackerSettings settings)
    : settings_(sanitize_tracker_settings(settings)),
      detector_(sample_rate, settings_.low_midi, settings_.high_midi),
      chunk_length_(std::max<std::uint32_t>(sample_rate / 100, 1)) {}

std::vector<TrackerOutput> AudioTracker::process(std::span<const float> block) {
  std::vector<TrackerOutput> out;
  process(block, out);
  return out;
}

void AudioTracker::process(std::span<const float> block, std::vector<TrackerOutput>& out) {
  for (std::size_t at = 0; at < block.size(); at += chunk_length_) {
    const auto chunk = block.subspan(at, std::min(chunk_length_, block.size() - at));
    events_.clear();
    detector_.detect(chunk, events_);
    CuedFollower* f = follower();
    if (f != nullptr) take_reattacks(*f);
    if (follow_)
      for (const OnsetEvent& e : events_) follow_->step(e);
    for (const OnsetEvent& e : events_) {
      heard_.push_back(e);
      if (heard_.size() > kHeardKept) heard_.pop_front();
    }
    const double now = detector_.now();
    if (f != nullptr) {
      for (const double t : detector_.unpitched_onset_times()) f->note_unpitched_onset(t);
      for (const OnsetEvent& e : events_) f->step(e);
      const auto& levels = detector_.short_levels();
      f->note_sound(levels.empty() ? 0.0f : levels.back(), now);
      f->cursor_update(now);
    }
    // The follower's new lock in this chunk, the one before it and the one
    // before that.
    std::optional<std::size_t> earlier, before, lock;
    if (f != nullptr && f->locked() && see_lock(*f)) {
      lock = f->lock_index();
      if (seen_count_ >= 2) before = seen_[1].index;
      if (seen_count_ >= 3) earlier = seen_[2].index;
      if (before) note_rushed(*f);
    }
    // The aligner that turned the page in this chunk: the note that turned
    // it is still this chunk's position.
    std::optional<Aligner> turned;
    if (aligner_ && lock && left_section(*f, earlier, before, *lock)) {
      ++section_index_;
      rebuild_aligner();
    }
    if (aligner_) {
      for (const OnsetEvent& e : events_) aligner_->align(e, f != nullptr ? f->transpose() : 0);
      const AlignVerdict v = aligner_->check(now);
      if (v.kind == AlignVerdict::Kind::Advance) {
        ++section_index_;
        rebuild_aligner();
      } else if (v.kind == AlignVerdict::Kind::Turn && f != nullptr && vetoes_turn(*f)) {
        // The follower is sure the player is still well before the page's
        // closing systems: the aligner listens again.
        rebuild_aligner();
      } else if (v.kind == AlignVerdict::Kind::Turn) {
        ++page_end_counts_[page_];
        turned = std::exchange(aligner_, std::nullopt);
        out.emplace_back(TrackerTurn{v.target, now});
      }
    }
    // The page also turns when the follower, following the whole piece, is
    // sure the player has reached the page's last note or gone past it,
    // though its closing systems were not matched; and it goes back to an
    // earlier page when the follower is sure the player is there or about
    // to go back there.
    if (aligner_ && lock) note_closing_run_entry(*f, before, *lock);
    if (aligner_ &&
        ((f != nullptr && closing_run_ended(*f, now)) || (f != nullptr && early_end_heard(*f)) ||
         (f != nullptr && settled_on_page_end(*f, now)) || (lock && past_page_end(*f, earlier, before, *lock)) ||
         (lock && last_note_over_lock(*f, earlier, before, *lock)))) {
      ++page_end_counts_[page_];
      const std::uint64_t target = aligner_->section().target;
      turned = std::exchange(aligner_, std::nullopt);
      out.emplace_back(TrackerTurn{target, now});
    } else if (f != nullptr && held_back_ && held_back_heard(*f)) {
      asked_back_ = held_back_->target;
      out.emplace_back(TrackerTurn{held_back_->target, now});
      held_back_.reset();
    } else if (lock) {
      if (const auto back = page_back(*f, before, *lock)) {
        asked_back_ = *back;
        out.emplace_back(TrackerTurn{*back, now});
      }
    }
    if (events_.empty()) continue;
    TrackerPositionOutput pos{page_, 0, 0.0f, false};
    if (const Aligner* a = aligner_ ? &*aligner_ : turned ? &*turned : nullptr) {
      if (const auto best = a->best_position()) {
        const ScoreEvent& e = a->section().events[best->index];
        const double w = a->section().warmup_beats;
        const double s = best->tempo_known ? best->seconds_per_beat : 0.3;
        if (w <= 0 || now - a->start_time() >= s * (0.75 * (w + e.start_beat) + settings_.lead_beats))
          pos = {page_, e.key_index, best->confidence, e.last_bar};
      }
    }
    if (!last_output_ || *last_output_ != pos) {
      last_output_ = pos;
      out.emplace_back(pos);
    }
  }
}

bool AudioTracker::see_lock(const CuedFollower& f) {
  // (The note locked on found again later by the relocation search, struck
  // again since, a bar played again up to it, is the lock there from then
  // on: the notes heard before it are that bar, not others heard where the
  // next note was due.)
  const bool found_again = f.relocations() != relocations_seen_;
  relocations_seen_ = f.relocations();
  if (seen_count_ > 0 && seen_[0].index == f.lock_index()) {
    if (found_again && f.lock_time() > seen_[0].time) {
      seen_[0].time = f.lock_time();
      seen_[0].beat = f.lock_beat();
    }
    return false;
  }
  // A lock no later than one seen after it shows the follower took that one
  // back (a note heard again, taken afresh from where it stood before): it
  // is no lock the follower came from, nor did the follower run on from or
  // come in time to any place there; and a lock taken back to is not come
  // to again.
  while (seen_count_ > 0 && seen_[0].time >= f.lock_time()) {
    if (seen_[0].index == f.lock_index() && seen_[0].time == f.lock_time()) return false;
    rushed_from_ = seen_[0].rushed_from;
    taken_back_ = seen_[0];
    std::move(seen_.begin() + 1, seen_.begin() + seen_count_, seen_.begin());
    --seen_count_;
  }
  const double struck = struck_at(f);
  std::move_backward(seen_.begin(), seen_.begin() + std::min(seen_count_, seen_.size() - 1),
                     seen_.begin() + std::min(seen_count_ + 1, seen_.size()));
  seen_[0] = {f.lock_index(), f.lock_time(), f.lock_beat(), struck, rushed_from_};
  seen_count_ = std::min(seen_count_ + 1, seen_.size());
  return true;
}

double AudioTracker::struck_at(const CuedFollower& f) const {
  const auto& pitches = f.notes().events[f.lock_index()].pitches;
  const int heard_at = pitches.size() == 1 ? pitches[0] + f.transpose() : 0;
  if (heard_at <= 0 || heard_at + 19 > 255) return f.lock_time();
  const double after = seen_count_ > 0 ? seen_[0].time : -INFINITY;
  for (const OnsetEvent& e : heard_)
    if (e.time > after && e.time < f.lock_time() && e.notes.count >= 2 &&
        sounded_in(e, static_cast<std::uint8_t>(heard_at + 12)) &&
        sounded_in(e, static_cast<std::uint8_t>(heard_at + 19)))
      return e.time;
  // Or heard half a semitone off, flat or sharp, as its attack settled (a
  // reed's C4 heard at 59.5 as it starts, at its pitch only half a second
  // later): it was struck there.
  for (const OnsetEvent& e : heard_)
    if (e.time > after && e.time < f.lock_time() && e.notes.count < 2 && e.confidence > 0 &&
        semitone_between(e.pitch) == heard_at)
      return e.time;
  return f.lock_time();
}

CuedFollower* AudioTracker::follower() {
  if (cued_) return &*cued_;
  if (unprompted_) return &*unprompted_;
  return nullptr;
}

namespace {

// The last indices among `events` of the runs equal to `run` (the same
// bars and pitches), in order.
std::vector<std::size_t> run_ends(std::span<const ScoreEvent> events, std::span<const ScoreEvent> run) {
  std::vector<std::size_t> ends;
  if (run.empty() || events.size() < run.size()) return ends;
  for (std::size_t i = 0; i + run.size() <= events.size(); ++i) {
    bool same = true;
    for (std::size_t k = 0; k < run.size() && same; ++k)
      same = events[i + k].key_index == run[k].key_index && events[i + k].pitches == run[k].pitches;
    if (same) ends.push_back(i + run.size() - 1);
  }
  return ends;
}

// Whether the pitches of event `at` are those of one of the two events
// before it.
bool pitch_came_before(std::span<const ScoreEvent> events, std::size_t at) {
  for (std::size_t k = 1; k <= 2 && k <= at; ++k)
    if (events[at - k].pitches == events[at].pitches) return true;
  return false;
}

// Whether the follower came to the lock `before` from the one before it,
// `earlier`, note by note (two notes unheard at most: a quick run's notes
// struck while the one before rings on, as a plucked string's does, may
// each go unheard, two in a row).
bool came_note_by_note(std::optional<std::size_t> earlier, std::size_t before) {
  return earlier && *earlier < before && before - *earlier <= 3;
}

// How far before and after the next note is due, in parts of the time from
// the note locked on to it at the follower's tempo, a re-attack at the
// pitch sounding may be that note.
constexpr double kReattackEarly = 0.25, kReattackLate = 0.35;

}  // namespace

bool AudioTracker::expects_reattack(const CuedFollower& f, const Reattack& r) const {
  // Only where the follower stands on a single note, the re-attack comes
  // after the last note start heard and is at that note's pitch, and the
  // score's next note is the same pitch again: a note held before another
  // pitch takes none, however its level wavers.
  if (!f.locked() || r.time < f.last_onset_time() + 0.1) return false;
  const auto& events = f.notes().events;
  const std::size_t at = f.lock_index();
  if (at + 1 >= events.size() || events[at].pitches.size() != 1 || events[at + 1].pitches != events[at].pitches)
    return false;
  OnsetEvent heard;
  heard.time = r.time;
  heard.pitch = r.pitch - static_cast<float>(f.transpose());
  if (match_cost(heard, events[at].pitches) != 0.0f) return false;
  // And about when that note is due at the follower's tempo: a sound whose
  // level beats as it is held (an accordion's reeds) dips and climbs again
  // anywhere in the note.
  const double gap = (events[at + 1].start_beat - events[at].start_beat) * f.seconds_per_beat();
  const double off = r.time - (lock_struck(f) + gap);
  return off >= -kReattackEarly * gap && off <= kReattackLate * gap;
}

double AudioTracker::lock_struck(const CuedFollower& f) const {
  // A note heard again (a low string's stroke heard a second time a fifth
  // of a second on) may have the lock on it taken back and taken again at
  // the later hearing: the note was struck at the first lock, and the next
  // is due from there. Only a lock in time from the lock before is that
  // note, not the one before it heard again.
  const double time = f.lock_time();
  if (!taken_back_ || taken_back_->index != f.lock_index() || seen_count_ < 2 || seen_[0].index != f.lock_index() ||
      seen_[0].time != time || taken_back_->time >= time)
    return time;
  const SeenLock& before = seen_[1];
  const double earliest = before.time + kInTimeShare * (f.lock_beat() - before.beat) * f.seconds_per_beat();
  return taken_back_->time >= earliest ? taken_back_->time : time;
}

void AudioTracker::take_reattacks(const CuedFollower& f) {
  for (const Reattack& r : detector_.reattacks()) {
    if (!expects_reattack(f, r)) continue;
    // (Its pitch is the note sounding's, as YIN heard it at its start.)
    OnsetEvent e;
    e.time = r.time;
    e.pitch = r.pitch;
    e.confidence = 0.9f;
    events_.insert(std::upper_bound(events_.begin(), events_.end(), e.time,
                                    [](double t, const OnsetEvent& x) { return t < x.time; }),
                   e);
  }
}

std::optional<std::size_t> AudioTracker::section_end(const CuedFollower& f) {
  if (!aligner_) return std::nullopt;
  if (!cued_section_end_) {
    // The same closing systems may be played more than once (a repeat):
    // the run that stands for this section is the one of its pass, told
    // only when the follower's notes hold every pass, or there is one. A
    // pass may hold this section's notes within more of its own (a first
    // ending after them, the second pass leaving the page before it; a
    // repeat back to a bar within the closing systems, and a pass through
    // all of them).
    const auto& section = aligner_->section();
    const std::vector<std::size_t> ends = run_ends(f.notes().events, section.events);
    std::size_t passes = 0, pass = 0;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
      const std::size_t held = run_ends(sections_[i].events, section.events).size();
      if (i < section_index_) pass += held;
      passes += held;
    }
    if (ends.size() == 1) cued_section_end_ = ends.front();
    else if (ends.size() == passes && pass < ends.size()) cued_section_end_ = ends[pass];
    else cued_section_end_ = std::optional<std::size_t>{};
  }
  return *cued_section_end_;
}

bool AudioTracker::past_page_end(const CuedFollower& f, std::optional<std::size_t> earlier,
                                 std::optional<std::size_t> before, std::size_t lock) {
  if (aligner_->section().kind != Section::PageTurn) return false;
  // A place found before the tempo was learnt, not yet confirmed by notes
  // locked note by note, may be a figure the piece comes back to near the
  // page's end while the player is still at its first playing.
  if (f.place_unconfirmed()) return false;
  const std::optional<std::size_t> end = section_end(f);
  if (!end || !before) return false;
  // Nor while a turn back held on the page's last note waits for the note
  // after it to tell whether a bar is played again, or for that bar.
  if (held_back_ && held_back_->index == *end &&
      (std::isfinite(held_back_->told_by) || f.lock_time() < held_back_->earliest))
    return false;
  // The follower must have come to the lock before note by note (a note
  // unheard at most), not running on through the piece a few notes at a
  // time: that is a search that matches here and there, not the player
  // followed. (A lock on the page's last note heard only near it, the
  // follower gone back to the note before since, is no step on the way.)
  if (seen_count_ >= 4 && seen_[2].index == *end && seen_[2].time == near_end_time_) earlier = seen_[3].index;
  if (!came_note_by_note(earlier, *before)) return false;
  // The page's last note found by the search (the follower come there from
  // elsewhere, not note by note), and the player followed on from it note
  // by note past it, with a confident path and in time from it: the player
  // played it and went on.
  if (seen_count_ >= 4 && *earlier == *end && *before == *end + 1 && *before < lock && lock <= *before + 2 &&
      !came_note_by_note(seen_[3].index, *earlier) && path_holds(f) && came_in_time(f, seen_[1].time, seen_[1].beat) &&
      f.lock_time() - seen_[2].time >= 0.75 * (f.lock_beat() - seen_[2].beat) * f.seconds_per_beat())
    return true;
  // Two locks in a row moving forward, the first within four notes before
  // the page's last one or on it, the second on it or past it, on from a
  // place that held, with a confident path or one that has held long. A
  // follower that was past the page's end already at the lock before and
  // did not turn then was not sure of the player there: it gathers its
  // certainty where the player may not yet be, and turns nothing.
  if (!(*before < lock && *before <= *end && *before + 4 >= *end && lock >= *end && path_holds(f))) return false;
  if (!came_to_page_end_in_time(f, lock, *end)) {
    // Come to the page's last note from the note just before it too soon:
    // its pitch was heard in that note's attack (a pluck heard first a step
    // off). The page turns once the note is heard struck in time
    // (`early_end_heard`); a closing run's notes are told apart by when
    // each was heard.
    if (lock == *end && *before + 1 == lock && aligner_->closing_run_first() >= aligner_->section().events.size())
      early_end_ = EarlyEnd{lock, lock_before_attacked(f), seen_[1].beat};
    return false;
  }
  // A lock on the page's last event heard as the chord before it, struck
  // or ringing on, sooner after the lock before than three quarters of the
  // written time, is not the player there (a guitar's D chord, its strings
  // beating, heard again with an A partial as the A chord after it; an
  // accordion's chord heard with its top note's octave as the melody note
  // after it): the page turns once that event is heard struck, as late
  // after the chord as it may come (`early_end_heard`). (A chord held on
  // into the next, come to in time, may hold the notes before it as it
  // comes in: that is the player there.)
  if (lock == *end && heard_as_chord_before(f, *end) &&
      f.lock_time() - seen_[1].time < 0.75 * (f.lock_beat() - seen_[1].beat) * f.seconds_per_beat()) {
    if (aligner_->closing_run_first() >= aligner_->section().events.size())
      early_end_ = EarlyEnd{lock, f.lock_time(), f.notes().events[*end - 1].start_beat};
    return false;
  }
  // So is a lock on it from the note before, that note heard only as the
  // lower note before it ringing through its partials (a baritone
  // saxophone's E-flat2, its octave and twelfth heard as the B-flat3 it
  // leaps to, the B-flat3 struck a quarter of a second later), where it
  // came sooner after that hearing than a lock after that lower note may:
  // the page turns once the last note is heard struck, as late after that
  // hearing as it may come.
  if (lock == *end && *before + 1 == lock && lock_before_heard_as_partials(f) &&
      !came_in_time(f, seen_[1].time, f.notes().events[*before - 1].start_beat)) {
    if (aligner_->closing_run_first() >= aligner_->section().events.size())
      early_end_ = EarlyEnd{lock, seen_[1].time, f.notes().events[*before - 1].start_beat};
    return false;
  }
  // A lock on the page's last note that passed over notes unheard comes
  // only once the last of them was due at three quarters of the written
  // time: heard sooner, it is the attack of a note before them heard at
  // another pitch (a C5 struck as the F5 before it rings, heard near the
  // closing F4, two quick notes before it), the player not yet there.
  if (lock == *end && *before + 1 < *end &&
      f.lock_time() - seen_[1].time <
          0.75 * (f.notes().events[*end - 1].start_beat - seen_[1].beat) * f.seconds_per_beat())
    return false;
  // Nor does such a lock on a closing chord heard not at its own notes but
  // at those of one of the last few notes before the notes passed over:
  // that note heard again, ringing on or struck again (a harp's B-flat4
  // struck two notes before, heard an octave over its closing chord's
  // B-flat3 as the F4 between is struck). The page turns once the chord is
  // heard.
  if (lock == *end && *before + 1 < *end && f.notes().events[*end].pitches.size() >= 2 &&
      lock_heard_as_note_before(f, *before)) {
    near_end_time_ = f.lock_time();
    return false;
  }
  // A follower that ran on ahead of the player and has not come in time
  // from the place it ran on from since may be on a figure the player has
  // still to reach (plucked notes heard two and three times over, each
  // hearing followed as a note): the page turns from there once it is sure
  // of that place (a skip found again), or once the player could be there.
  if (!f.holds_place() && !reached_since_rush(f, f.notes().events[*end].start_beat)) return false;
  // A last note whose pitch came a note or two before it may be that note
  // heard: the page turns on it only from the note just before it. Where
  // the page closes on one pitch twice or more, those notes are told apart
  // by when each was heard (`closing_run_ended`); on a run of three or more
  // whose notes between went unheard, the lock on its last note turns the
  // page once it comes as late after the run's entry as that note may.
  // A lock past the page's last note, that note unheard since the lock
  // before (a plucked or piped note lost under the one before it), stands
  // for it passed only where the follower holds its place, and is not at
  // the pitch of the lock before's note: that note heard again, a held
  // note's bow or tremolo strokes, is no note after the page's last. (A
  // follower unsure of its place after a skip, taking a bass's partials
  // for its notes, may run some beats ahead of the player.)
  if (lock > *end) {
    if (*before == *end || heard_since_lock_before(f, *end)) return true;
    const auto& events = f.notes().events;
    return f.holds_place() && events[lock].pitches != events[*before].pitches;
  }
  if (aligner_->closing_run_first() < aligner_->section().events.size()) {
    if (!closing_run_entry_) return false;
    const auto& [entry, time] = *closing_run_entry_;
    return aligner_->closing_run_last_at(entry, time, f.seconds_per_beat(), f.lock_time());
  }
  const bool turns = *before + 1 >= *end || !pitch_came_before(f.notes().events, *end);
  // A lock on it that passed over the note just before it, heard as that
  // note's attack still settling, waits for the pitch to come through
  // (`settled_on_page_end`): heard then at that note's pitch, it was that
  // note (a voice swooping into C#4, heard as C4 and D4 together, taken for
  // the closing D4, and heard at C#4 a moment later), not the last.
  if (turns && *before + 2 == lock && heard_settling_on_note_passed_over(f)) {
    settling_end_ = SettlingEnd{lock, f.lock_time()};
    return false;
  }
  return turns;
}

bool AudioTracker::settled_on_page_end(const CuedFollower& f, double now) {
  if (!settling_end_) return false;
  const SettlingEnd s = *settling_end_;
  if (aligner_->section().kind != Section::PageTurn || !f.locked() || f.lock_index() != s.index ||
      section_end(f) != s.index || f.place_unconfirmed() || !path_holds(f)) {
    settling_end_.reset();
    return false;
  }
  const auto& passed = f.notes().events[s.index - 1].pitches;
  if (std::any_of(heard_.begin(), heard_.end(), [&](const OnsetEvent& e) {
        return e.time > s.time && e.time <= s.time + kSlowAttackPartials && e.notes.count < 2 &&
               match_cost(shifted(e, f.transpose()), passed) == 0.0f;
      })) {
    settling_end_.reset();
    return false;
  }
  return now >= s.time + kSlowAttackPartials;
}

bool AudioTracker::last_note_over_lock(const CuedFollower& f, std::optional<std::size_t> earlier,
                                       std::optional<std::size_t> before, std::size_t lock) {
  if (aligner_->section().kind != Section::PageTurn || f.place_unconfirmed() || !before || *before + 1 != lock ||
      !came_note_by_note(earlier, *before) || !path_holds(f) || seen_count_ < 2)
    return false;
  const std::optional<std::size_t> end = section_end(f);
  if (!end || lock + 1 != *end) return false;
  const auto& events = f.notes().events;
  const auto& held = events[lock].pitches;
  const auto& last = events[*end].pitches;
  if (held.size() != 1 || last.size() != 1 || held == last) return false;
  const OnsetEvent* now = nullptr;
  const OnsetEvent* then = nullptr;
  for (const OnsetEvent& e : heard_) {
    if (e.time == f.lock_time()) now = &e;
    if (e.time == seen_[1].time) then = &e;
  }
  if (now == nullptr || then == nullptr || now->notes.count < 2) return false;
  const int shift = f.transpose();
  const auto sounding = [&](const OnsetEvent& e, std::uint8_t written) {
    const int p = written + shift;
    return p >= 0 && p <= 127 && sounded_in(e, static_cast<std::uint8_t>(p));
  };
  // The lock's note struck at the start taken for the note before it, or
  // on its own between the two, at its pitch or a partial over it (a
  // reed's G4 heard at its twelfth as it starts, no lock on it).
  const auto struck_between = [&] {
    const float at = static_cast<float>(held[0] + shift);
    return std::any_of(heard_.begin(), heard_.end(), [&](const OnsetEvent& e) {
      if (e.time <= then->time || e.time >= now->time || e.notes.count >= 2 || e.confidence <= 0) return false;
      const float apart = e.pitch - at;
      return std::any_of(std::begin(kPartialsOver), std::end(kPartialsOver),
                         [&](float p) { return std::fabs(apart - p) < 0.5f; });
    });
  };
  return sounding(*now, last[0]) && sounding(*now, held[0]) && !sounding(*then, last[0]) &&
         (sounding(*then, held[0]) || struck_between());
}

bool AudioTracker::left_section(const CuedFollower& f, std::optional<std::size_t> earlier,
                                std::optional<std::size_t> before, std::size_t lock) {
  if (aligner_->section().kind != Section::SamePages || section_index_ + 1 >= sections_.size() || f.place_unconfirmed())
    return false;
  const std::optional<std::size_t> end = section_end(f);
  // Past the section's last note, come to note by note and moving forward,
  // on from a place that held, in time (as a turn from the page's last
  // note asks).
  if (!end || !before || !came_note_by_note(earlier, *before) || !(*before < lock) || lock <= *end || !path_holds(f) ||
      !came_in_time(f, seen_[1].time, seen_[1].beat))
    return false;
  // Nor before the player could have played from the start of the page's
  // visit to the lock, at three quarters of the written time (as the
  // aligner waits out its warm-up): a pass played again note for note may
  // be taken for the next one while the player is still at the first.
  const Section& s = aligner_->section();
  const double visit_start = f.notes().events[*end].start_beat - s.events.back().start_beat - s.warmup_beats;
  if (f.lock_time() - aligner_->start_time() < 0.75 * (f.lock_beat() - visit_start) * f.seconds_per_beat())
    return false;
  return f.holds_place() || reached_since_rush(f, f.notes().events[*end].start_beat);
}

void AudioTracker::note_closing_run_entry(const CuedFollower& f, std::optional<std::size_t> before, std::size_t lock) {
  const std::optional<std::size_t> end = section_end(f);
  const std::size_t length = aligner_->section().events.size(), first = aligner_->closing_run_first();
  if (!end || first >= length || *end + 1 < length || lock + length < *end + 1 + first || lock > *end + 1) {
    closing_run_entry_.reset();
    return;
  }
  // A lock on the note just after the page's last keeps the entry: a
  // pluck of the run heard again, an octave up or sharp, is taken for
  // that note, and the run's last note is due when the entry tells.
  if (lock > *end) return;
  const std::size_t run_start = *end + 1 + first - length;
  // (A lock from before the run straight on its last note is the run's
  // first heard: the follower cannot tell notes at one pitch apart, and a
  // plucked note's first hearing may be taken for the last.)
  if (!closing_run_entry_ && before && *before < run_start)
    closing_run_entry_.emplace(lock == *end ? first : first + lock - run_start, f.lock_time());
}

bool AudioTracker::closing_run_ended(const CuedFollower& f, double now) {
  // The follower came into the run note by note and holds its place there
  // (as `past_page_end` asks of a turn from its locks).
  if (!closing_run_entry_ || aligner_->section().kind != Section::PageTurn || f.place_unconfirmed() || !path_holds(f))
    return false;
  const auto& [entry, time] = *closing_run_entry_;
  return aligner_->closing_run_heard(entry, time, f.seconds_per_beat(), now).has_value();
}

bool AudioTracker::early_end_heard(const CuedFollower& f) {
  if (!early_end_) return false;
  const EarlyEnd e = *early_end_;
  if (aligner_->section().kind != Section::PageTurn || !f.locked() || f.lock_index() != e.index ||
      section_end(f) != e.index || f.place_unconfirmed() || !path_holds(f)) {
    early_end_.reset();
    return false;
  }
  // As `came_in_time` asks of a lock.
  const auto& note = f.notes().events[e.index];
  const double due = e.time + kInTimeShare * (note.start_beat - e.beat) * f.seconds_per_beat();
  return std::any_of(events_.begin(), events_.end(),
                     [&](const OnsetEvent& h) {
                       return h.time >= due && match_cost(shifted(h, f.transpose()), note.pitches) == 0.0f;
                     }) &&
         (f.holds_place() || reached_since_rush(f, note.start_beat));
}

bool AudioTracker::vetoes_turn(const CuedFollower& f) {
  const std::optional<std::size_t> end = section_end(f);
  if (!end || !f.holds_place()) return false;
  const auto& events = f.notes().events;
  const std::size_t length = aligner_->section().events.size();
  if (length == 0 || *end + 1 < length) return false;
  if (detector_.now() - f.last_onset_time() >= 2) return false;
  // Sure of a place more than a bar of four before the section begins,
  // with a note heard there lately.
  const std::size_t first = *end + 1 - length;
  if (events[first].start_beat - f.lock_beat() > 4) return true;
  // Or within the section, more than a bar of four before the note the
  // aligner turns from, even were the player already on the note after
  // the one locked on and the next one unheard: the closing systems' last
  // notes come earlier in them as a figure the player is still at (a bar
  // whose notes the page's last bar takes up again), and the aligner,
  // matching them at a tempo too quick, would turn bars early.
  const auto at = aligner_->best_position();
  if (!at) return false;
  const std::size_t ahead = std::min(f.lock_index() + 2, events.size() - 1);
  return events[first + at->index].start_beat - events[ahead].start_beat > 4;
}

std::optional<std::uint64_t> AudioTracker::page_back(const CuedFollower& f, std::optional<std::size_t> before,
                                                     std::size_t lock) {
  if (sections_.empty() || !before || !(*before < lock) || lock - *before > 4 || !path_holds(f)) return std::nullopt;
  const CuedNotes& notes = f.notes();
  const std::uint64_t here = event_page(notes, lock);
  std::optional<std::uint64_t> target;
  if (here < page_) {
    // On an earlier page after the page shown was played (in play order):
    // a repeat back the page did not follow at once.
    // Not from the first lock since the page shown came, within the last
    // few notes of a visit to that page that leads into the page shown:
    // the page was turned to a little before its last note was heard, and
    // the player is about to come to it.
    bool shown_before = false;
    for (std::size_t i = 0; i < lock && !shown_before; ++i) shown_before = event_page(notes, i) == page_;
    std::size_t leaves = lock + 1;
    while (leaves < notes.events.size() && event_page(notes, leaves) == here) ++leaves;
    const bool coming = seen_[1].time < page_shown_at_ && leaves < notes.events.size() &&
                        event_page(notes, leaves) == page_ && leaves - lock <= kHeldBackReach;
    // Nor while a bar is played again before the repeat's last note, the
    // follower taking its notes for the earlier page's.
    const bool again = held_back_ && held_back_->target == here &&
                       (std::isfinite(held_back_->told_by) || f.lock_time() < held_back_->earliest);
    if (shown_before && !coming && !again) target = here;
  } else if (here == page_ && lock + 1 < notes.events.size()) {
    // On the last note before a repeat goes back to an earlier page: that
    // page shows as the note is heard, as a turn to the next page would.
    // Not where a note at another pitch was heard when this one was due:
    // the player is playing a bar again (B-flat C D twice before the
    // closing C), and the follower took the C of its second playing for
    // the repeat's last note. The page then shows once that pitch is heard
    // again after another. So too where the notes locked on in the closing
    // bar, one of its notes passed over unheard, are the bar before played
    // again note by note (F A C, the bar before going F A C A and the
    // closing bar F G A C). So too where the note was heard only an octave
    // off while the note before was heard at its own pitch: the first note
    // of the bar before played again, an octave over the closing note
    // (D5 A4 F#4 E4 C#4 twice before the closing D4). So too where the bar
    // before begins and ends at one pitch and goes on at the closing note's,
    // and the note came late enough after the one before for that bar begun
    // again, its first note struck again unheard as a new start (B4 C5 D5
    // G4 B4 twice before the closing C5).
    const std::uint64_t next = event_page(notes, lock + 1);
    if (next < page_ && (*before + 1 >= lock || !pitch_came_before(notes.events, lock))) {
      if (heard_only_octave_off(f)) {
        held_back_ = HeldBack{lock, f.lock_time(), f.lock_beat(), next, false, octave_hold_beats(f)};
        held_back_->octave_off = true;
      } else if (!heard_other_before_lock(f, *before) && !bar_before_played_again(f) &&
                 !bar_begun_again_unheard(f, *before)) {
        if (const auto told = bar_again_told_by(f))
          held_back_ = HeldBack{lock, f.lock_time(), f.lock_beat(), next, false, 0, *told};
        else target = next;
      } else held_back_ = HeldBack{lock, f.lock_time(), f.lock_beat(), next, false};
    }
  }
  if (!target || target == asked_back_) return std::nullopt;
  std::size_t reached = lock;
  if (here < page_)
    while (reached > 0 && event_page(notes, reached - 1) == here) --reached;
  // A lock on the earlier page that passed over the repeat's last note,
  // unheard since the lock before, may be the bar before that note played
  // again, taken for the bar the repeat goes back to: the turn back is held
  // on that note from the lock before, as where another pitch was heard
  // when it was due.
  if (here < page_ && *before + 1 < reached && event_page(notes, reached - 1) == page_ &&
      !(held_back_ && held_back_->target == *target) && !heard_since_lock_before(f, reached - 1))
    held_back_ = HeldBack{reached - 1, seen_[1].time, seen_[1].beat, *target, false};
  // So too where the follower came onto the earlier page by a jump from the
  // page shown that passed over the repeat's last note, and has stepped on
  // there since: the bar before that note played again, heard as the bar
  // the repeat goes back to (D4 C4 B-flat3 A3 C4 twice before the closing
  // F3, the second C4 heard with the D4 ringing and taken for the D4 after
  // the jump back, the notes after it for those after that D4).
  if (here < page_ && *before >= reached && !(held_back_ && held_back_->target == *target))
    hold_back_from_jump(f, reached, *target);
  // Where a turn back was held on the repeat's last note, the earlier page
  // shows from a lock there only once the player could have played from
  // that note to it at three quarters of the written time, and with no
  // note at another pitch heard since the lock before, after the next note
  // was due: that is the rest of a bar played again, the repeat's last
  // note still to come.
  if (here < page_ && held_back_ && held_back_->target == *target &&
      (f.lock_time() - held_back_->time < 0.75 * (f.lock_beat() - held_back_->beat) * f.seconds_per_beat() ||
       heard_other_before_lock(f, *before)))
    return std::nullopt;
  // A follower that ran on ahead of the player (a bar played again heard
  // as the figure the repeat's next pass starts with, over the repeat's
  // last note) is not where the player is, however well the notes since
  // fit there: the earlier page shows only once the player could have got
  // to where the turn is for (the note before the jump back, or the
  // earlier page's first note after it).
  if (!reached_since_rush(f, notes.events[reached].start_beat)) return std::nullopt;
  return target;
}

bool AudioTracker::heard_other_before_lock(const CuedFollower& f, std::size_t before) const {
  const auto& events = f.notes().events;
  const std::size_t lock = f.lock_index();
  if (seen_count_ < 2 || before >= lock) return false;
  // The pitch classes of the notes from the lock before to this one, and
  // the highest of them.
  std::array<bool, 12> classes{};
  int top = 0;
  for (std::size_t i = before; i <= lock; ++i)
    for (const std::uint8_t p : events[i].pitches) {
      classes[p % 12] = true;
      top = std::max<int>(top, p);
    }
  const int shift = f.transpose();
  // A pitch more than an octave over those notes is a partial over them,
  // over them in the highest octave up to the one written that the last
  // locks' notes were heard in: a player heard now an octave under, now at
  // the written pitch (a reed's G4 heard now and then as G3, the octave
  // followed moved down) plays them as written, and an A4 struck after an
  // F4 is no partial over that F4 taken for F3.
  int sounds = shift;
  for (const int heard_at : f.octave_shifts())
    if (heard_at <= 0) sounds = std::max(sounds, heard_at);
  const auto known = [&](int midi) { return midi - sounds > top + 12 || classes[((midi - shift) % 12 + 12) % 12]; };
  // From when the note after the lock before was due, at half its written
  // time at the tempo: the lock's own (a note's attack heard first at
  // another pitch is the lock's, taken when it was first heard), or the
  // first of the notes the follower passed over to it, where a note at
  // another pitch is the player elsewhere (a bar played again, its first
  // note heard where the note after the lock before was due).
  const double due = seen_[1].time + 0.5 * (events[before + 1].start_beat - seen_[1].beat) * f.seconds_per_beat();
  // A chord heard just before the lock's single note came through at its
  // pitch, holding that note's octave, is that note swelling in, heard
  // first through its partials and the fifth over it (a horn's E-flat4
  // heard as B-flat4 and E-flat5 over the D4 still ringing).
  const auto& pitches = events[lock].pitches;
  const int lock_heard = pitches.size() == 1 ? pitches[0] + shift : -1;
  const auto swelling_in = [&](const OnsetEvent& e) {
    return lock_heard > 0 && lock_heard + 12 <= 127 && f.lock_time() - e.time < kSlowAttackPartials &&
           sounded_in(e, static_cast<std::uint8_t>(lock_heard + 12));
  };
  // A plucked or struck note rings on under the next, and is heard again
  // as that one fades: a chord heard at the pitch of the note of the lock
  // before or of the note before that, a start at it heard by that lock and
  // within the time a note rings on, is those notes still ringing (the
  // chord's other notes their partials and the room), not one played.
  const auto rung_on = [&](const OnsetEvent& e) {
    for (std::size_t i = before == 0 ? 0 : before - 1; i <= before; ++i) {
      if (events[i].pitches.size() != 1) continue;
      const int rung = events[i].pitches[0] + shift;
      if (rung < 0 || rung > 127 || std::fabs(e.pitch - static_cast<float>(rung)) >= 0.5f) continue;
      if (std::any_of(heard_.begin(), heard_.end(), [&](const OnsetEvent& b) {
            return b.time <= seen_[1].time && e.time - b.time < kRingingSeconds &&
                   sounded_in(b, static_cast<std::uint8_t>(rung));
          }))
        return true;
    }
    return false;
  };
  // A single note heard half a semitone off is as much the semitone on
  // its other side as the nearest: it is at another pitch only where
  // neither is the notes'.
  const auto known_single = [&](float pitch) {
    const auto other = semitone_between(pitch);
    return known(static_cast<int>(std::lround(pitch))) || (other && known(*other));
  };
  for (const OnsetEvent& e : heard_) {
    // The lock's own start heard as a chord at a pitch of its own, none
    // the notes' and not one still ringing: the player struck that note,
    // the lock's sounding in the chord only as the room rings.
    if (e.time == f.lock_time() && e.notes.count >= 2 && e.confidence > 0 &&
        !known(static_cast<int>(std::lround(e.pitch))) && !rung_on(e))
      return true;
    if (e.time < due || e.time >= f.lock_time()) continue;
    // A chord heard holds the notes still ringing, partials high above
    // them and the stops an organ sounds over each (see
    // `fifth_over_other`); a note at another pitch among them is one
    // played, but for the fifth over the lock's note as that note swells in.
    if (e.notes.count >= 2) {
      if (rung_on(e)) continue;
      const bool swelling = swelling_in(e);
      if (!std::all_of(e.notes.view().begin(), e.notes.view().end(), [&](std::uint8_t n) {
            return known(n) || fifth_over_other(e.notes, n) || (swelling && (n - lock_heard) % 12 == 7);
          }))
        return true;
    } else if (!known_single(e.pitch)) {
      return true;
    }
  }
  return false;
}

bool AudioTracker::bar_before_played_again(const CuedFollower& f) const {
  const auto& events = f.notes().events;
  const std::size_t lock = f.lock_index();
  // The first notes of the lock's bar and of the bar before it.
  const auto starts = bar_starts(events, lock);
  if (!starts) return false;
  const auto [first, first_before] = *starts;
  if (events[first_before].pitches != events[first].pitches) return false;
  // The lock on the bar's first note, come to from a lock in the bar before.
  std::size_t k = 0;
  while (k < seen_count_ && seen_[k].index > first) ++k;
  if (k + 1 >= seen_count_ || seen_[k].index != first || seen_[k + 1].index >= first ||
      seen_[k + 1].index < first_before)
    return false;
  bool passed_over = false;
  for (std::size_t j = 0; j <= k; ++j) {
    const std::size_t at = seen_[k - j].index;
    if (j > 0 && at > seen_[k - j + 1].index + 1) passed_over = true;
    if (first_before + j >= first || events[first_before + j].pitches != events[at].pitches) return false;
  }
  return passed_over;
}

bool AudioTracker::bar_begun_again_unheard(const CuedFollower& f, std::size_t before) const {
  const auto& events = f.notes().events;
  const std::size_t lock = f.lock_index();
  const auto starts = bar_starts(events, lock);
  if (seen_count_ < 2 || !starts || starts->first != lock || before + 1 != lock) return false;
  const std::size_t first = starts->second;
  if (first + 1 >= before || events[first].pitches != events[before].pitches ||
      events[first + 1].pitches != events[lock].pitches)
    return false;
  // Past halfway from when the note was due to when the bar's second note,
  // played again, would be.
  const double written = events[lock].start_beat - events[before].start_beat;
  const double again = written + events[first + 1].start_beat - events[first].start_beat;
  return f.lock_time() - seen_[1].time >= 0.5 * (written + again) * f.seconds_per_beat();
}

bool AudioTracker::heard_only_octave_off(const CuedFollower& f) const {
  if (seen_count_ < 2) return false;
  const auto& events = f.notes().events;
  const auto& pitches = events[f.lock_index()].pitches;
  if (pitches.size() != 1) return false;
  const auto at = [&](double time) -> const OnsetEvent* {
    for (auto it = heard_.rbegin(); it != heard_.rend(); ++it)
      if (it->time == time) return &*it;
    return nullptr;
  };
  const OnsetEvent* heard = at(f.lock_time());
  const OnsetEvent* heard_before = at(seen_[1].time);
  if (heard == nullptr || heard_before == nullptr) return false;
  // (Not a chord holding the note's third partial, a twelfth over it: the
  // note's own attack heard through its partials, its pitch heard later.)
  const auto notes = heard->notes.view();
  if (std::find(notes.begin(), notes.end(), pitches[0] + f.transpose() + 19) != notes.end()) return false;
  const OnsetEvent e = shifted(*heard, f.transpose());
  if (match_cost(shifted(*heard_before, f.transpose()), events[seen_[1].index].pitches) != 0.0f ||
      match_cost(e, pitches) == 0.0f)
    return false;
  for (const int apart : {-12, 12}) {
    const std::array<std::uint8_t, 1> octave{static_cast<std::uint8_t>(std::clamp(pitches[0] + apart, 0, 127))};
    if (match_cost(e, octave) == 0.0f) return true;
  }
  return false;
}

std::optional<OnsetEvent> AudioTracker::lock_heard(const CuedFollower& f) const {
  const auto heard = std::find_if(heard_.rbegin(), heard_.rend(),
                                  [&](const OnsetEvent& e) { return e.time == f.lock_time(); });
  if (heard == heard_.rend()) return std::nullopt;
  return shifted(*heard, f.transpose());
}

bool AudioTracker::lock_heard_as_note_before(const CuedFollower& f, std::size_t before) const {
  const auto heard = lock_heard(f);
  if (!heard) return false;
  const OnsetEvent& e = *heard;
  const auto& events = f.notes().events;
  if (match_cost(e, events[f.lock_index()].pitches) == 0.0f) return false;
  for (std::size_t i = before >= 2 ? before - 2 : 0; i <= before; ++i)
    if (match_cost(e, events[i].pitches) == 0.0f) return true;
  return false;
}

bool AudioTracker::heard_as_chord_before(const CuedFollower& f, std::size_t end) const {
  const auto& events = f.notes().events;
  if (end == 0 || events[end - 1].pitches.size() < 2) return false;
  const auto heard = lock_heard(f);
  if (!heard || heard->notes.count < 2) return false;
  const OnsetEvent& e = *heard;
  const auto held = [&](const std::vector<std::uint8_t>& pitches) {
    return std::count_if(e.notes.view().begin(), e.notes.view().end(),
                         [&](std::uint8_t n) { return std::find(pitches.begin(), pitches.end(), n) != pitches.end(); });
  };
  // A chord's notes ringing on are heard at their octaves too (a reed's
  // A3, C#4 and E4 heard again as C#4, A4 and E5): those count for the
  // chord, but for a note at the page's last pitch.
  const auto& chord = events[end - 1].pitches;
  const auto& last = events[end].pitches;
  const auto of_chord = std::count_if(e.notes.view().begin(), e.notes.view().end(), [&](std::uint8_t n) {
    if (std::find(chord.begin(), chord.end(), n) != chord.end()) return true;
    if (std::find(last.begin(), last.end(), n) != last.end()) return false;
    return std::any_of(chord.begin(), chord.end(),
                       [&](std::uint8_t c) { return n == c + 12 || n == c + 24 || n + 12 == c || n + 24 == c; });
  });
  return of_chord >= 2 && of_chord > held(last);
}

bool AudioTracker::lock_before_heard_as_partials(const CuedFollower& f) const {
  if (seen_count_ < 2 || seen_[1].index == 0) return false;
  const auto& events = f.notes().events;
  const auto& note = events[seen_[1].index].pitches;
  const auto& lower = events[seen_[1].index - 1].pitches;
  if (note.size() != 1 || lower.size() != 1 || lower[0] >= note[0]) return false;
  const int shift = f.transpose();
  const int heard_at = note[0] + shift;
  if (heard_at < 0 || heard_at > 127) return false;
  return std::any_of(heard_.begin(), heard_.end(), [&](const OnsetEvent& e) {
    return e.time == seen_[1].time && sounded_in(e, static_cast<std::uint8_t>(heard_at)) &&
           partials_of(e, lower[0] + shift);
  });
}

bool AudioTracker::heard_settling_on_note_passed_over(const CuedFollower& f) const {
  const std::size_t lock = f.lock_index();
  if (lock == 0) return false;
  const auto& passed = f.notes().events[lock - 1].pitches;
  if (passed.size() != 1 || f.notes().events[lock].pitches == passed) return false;
  return std::any_of(heard_.begin(), heard_.end(), [&](const OnsetEvent& e) {
    return e.time == f.lock_time() && settling_at(e, passed[0] + f.transpose());
  });
}

double AudioTracker::octave_hold_beats(const CuedFollower& f) const {
  // Twice the written time from the first note of the bar before the
  // lock's to the lock: the player may be playing that bar again, the
  // follower meanwhile taking its notes for others an octave off.
  const auto& events = f.notes().events;
  const auto starts = bar_starts(events, f.lock_index());
  return starts ? 2 * (events[f.lock_index()].start_beat - events[starts->second].start_beat) : 0;
}

bool AudioTracker::heard_since_lock_before(const CuedFollower& f, std::size_t at) const {
  if (seen_count_ < 2) return false;
  const auto& pitches = f.notes().events[at].pitches;
  return std::any_of(heard_.begin(), heard_.end(), [&](const OnsetEvent& e) {
    return e.time > seen_[1].time && e.time <= f.lock_time() && match_cost(shifted(e, f.transpose()), pitches) < 1.0f;
  });
}

void AudioTracker::hold_back_from_jump(const CuedFollower& f, std::size_t reached, std::uint64_t target) {
  const CuedNotes& notes = f.notes();
  // The last lock before the follower came onto the earlier page, every
  // lock since on it.
  if (reached == 0) return;
  const std::uint64_t here = event_page(notes, reached);
  std::size_t k = 1;
  while (k < seen_count_ && seen_[k].index >= reached && event_page(notes, seen_[k].index) == here) ++k;
  if (k >= seen_count_) return;
  const SeenLock& from = seen_[k];
  const std::size_t last = reached - 1;
  if (from.index + 1 >= reached || event_page(notes, from.index) != page_ || event_page(notes, last) != page_) return;
  const auto& pitches = notes.events[last].pitches;
  bool other = false;
  for (const OnsetEvent& e : heard_) {
    if (e.time <= from.time || e.time > f.lock_time()) continue;
    if (match_cost(shifted(e, f.transpose()), pitches) < 1.0f) return;
    other = true;
  }
  // For twice the written time from the first note of the bar before the
  // last note's bar to that note, wherever the follower locks meanwhile:
  // the player may be playing that bar again.
  const auto starts = bar_starts(notes.events, last);
  if (!starts) return;
  const double beats = 2 * (notes.events[last].start_beat - notes.events[starts->second].start_beat);
  held_back_ = HeldBack{last, from.time, from.beat, target, other, beats};
}

std::optional<double> AudioTracker::bar_again_told_by(const CuedFollower& f) const {
  const auto next = bar_again_next(f.notes().events, f.lock_index());
  if (next.empty()) return std::nullopt;
  // Heard by then, come as late as rubato takes it; a note heard too late
  // for the turn, even at the written time, tells nothing.
  double told = 0;
  for (const BarAgainNote& n : next) {
    const double due = n.due * f.seconds_per_beat();
    if (due + kPitchHeardAfter > kToldWithin) return std::nullopt;
    told = std::max(told, (1 + kLateShare) * due + kPitchHeardAfter);
  }
  return f.lock_time() + std::min(told, kToldWithin);
}

bool AudioTracker::held_back_heard(const CuedFollower& f) {
  HeldBack& h = *held_back_;
  if (asked_back_ == h.target) {
    held_back_.reset();
    return false;
  }
  const auto& pitches = f.notes().events[h.index].pitches;
  if (std::isfinite(h.told_by)) {
    // The next note of a bar played again (among the notes still ringing;
    // an octave off, where that is not the note after the repeat's last)
    // is the player there: the turn then waits for the last note heard
    // again after the bar, once the player could have played it at three
    // quarters of the written time, and for twice that bar's time at most.
    // The note's own pitch heard again tells nothing; any other note, or
    // none in time, is the player on from it, wherever the follower locks
    // meanwhile.
    const auto& events = f.notes().events;
    for (const OnsetEvent& e : events_) {
      if (e.time <= h.time) continue;
      const OnsetEvent heard = shifted(e, f.transpose());
      const auto& after = events[h.index + 1].pitches;
      const bool on = heard_as(heard, after);
      if (on && match_cost(heard, after) == 0.0f) return true;
      for (const BarAgainNote& n : bar_again_next(events, h.index))
        if (match_cost(heard, events[n.index].pitches) == 0.0f || (!on && heard_as(heard, events[n.index].pitches))) {
          h.told_by = INFINITY;
          h.moved_on = true;
          h.beats_held = 2 * n.again;
          h.earliest = h.time + 0.75 * n.again * f.seconds_per_beat();
          return false;
        }
      if (on || !heard_as(heard, pitches)) return true;
    }
    return detector_.now() >= h.told_by;
  }
  // (Within a few notes of it: the follower may have taken the notes
  // after it for the earlier page's, an octave off.)
  const std::size_t lock = f.lock_index();
  if (h.beats_held > 0 ? f.lock_time() - h.time > h.beats_held * f.seconds_per_beat()
                       : lock + kHeldBackReach < h.index || lock > h.index + kHeldBackReach) {
    held_back_.reset();
    return false;
  }
  for (const OnsetEvent& e : events_) {
    if (e.time <= h.time) continue;
    const OnsetEvent heard = shifted(e, f.transpose());
    const bool same = match_cost(heard, pitches) == 0.0f;
    // (After a bar played again, the note struck at that pitch, not a chord
    // where it only rings on.)
    const bool struck = !std::isfinite(h.earliest) || pitches.size() != 1 ||
                        std::fabs(heard.pitch - static_cast<float>(pitches[0])) < 0.5f;
    if (same && struck && h.moved_on && e.time >= h.earliest) return true;
    // The note heard an octave off and then at its own pitch, nothing at
    // another heard between, as soon after as an attack is heard before
    // its pitch: that was the note's attack (a plucked string's octave
    // partial sounding before its fundamental), and the player is on it.
    if (same && h.octave_off && !h.moved_on && e.time - h.time <= kAttackHeardBefore && pitches.size() == 1 &&
        std::fabs(heard.pitch - static_cast<float>(pitches[0])) < 0.5f)
      return true;
    if (!same) h.moved_on = true;
  }
  return false;
}

bool AudioTracker::reached_since_rush(const CuedFollower& f, double beat) const {
  // The player, at the tempo, has had the time to get from the follower's
  // last place in time to `beat`.
  if (!rushed_from_) return true;
  const auto& [from_time, from_beat] = *rushed_from_;
  return f.lock_time() - from_time >= (beat - from_beat) * f.seconds_per_beat();
}

void AudioTracker::note_rushed(const CuedFollower& f) {
  if (rushed_from_ && came_in_time(f, rushed_from_->first, rushed_from_->second)) rushed_from_.reset();
  else if (!rushed_from_ && !came_in_time(f, seen_[1].struck, seen_[1].beat))
    rushed_from_.emplace(seen_[1].time, seen_[1].beat);
}

bool AudioTracker::came_in_time(const CuedFollower& f, double time, double beat) const {
  // Two hearings of one note (a sung attack heard as the two notes either
  // side of it and then with the next, a chord of a harp's strings still
  // ringing that holds the page's last pitch) run the follower on by a
  // note or two in a tenth of a second: that is not the player reached.
  // (A note held short, rubato and a tempo still being learnt keep well
  // over two fifths of the written time.)
  return f.lock_time() - time >= kInTimeShare * (f.lock_beat() - beat) * f.seconds_per_beat();
}

bool AudioTracker::came_to_page_end_in_time(const CuedFollower& f, std::size_t lock, std::size_t end) const {
  if (came_in_time(f, lock_before_attacked(f), seen_[1].beat)) return true;
  // (A lock past that note may be a hearing run on from the lock before
  // while the player has still to strike the page's last note.)
  if (lock != end) return false;
  const auto& events = f.notes().events;
  // The one note stepped over between the lock before and this one heard
  // in the lock before's hearing, at its written pitches or where the
  // player is heard: that hearing was that note, struck under a chord
  // still ringing that the follower took it for (a low string's chord
  // heard through its partials an octave up), and the step from it is one
  // note.
  if (lock == seen_[1].index + 2) {
    const auto& between = events[seen_[1].index + 1];
    for (const OnsetEvent& e : heard_)
      if (e.time == seen_[1].time &&
          (match_cost(e, between.pitches) == 0.0f || match_cost(shifted(e, f.transpose()), between.pitches) == 0.0f))
        return came_in_time(f, seen_[1].time, between.start_beat);
  }
  // The lock before heard late, overdue from the one before it and only
  // just before this one: the path from the lock before that, in three
  // quarters of its written time or more, came in time.
  if (seen_count_ < 3) return false;
  const SeenLock &before = seen_[1], &earlier = seen_[2];
  const double spb = f.seconds_per_beat();
  return before.time - earlier.time > (before.beat - earlier.beat) * spb &&
         f.lock_time() - earlier.time >= 0.75 * (f.lock_beat() - earlier.beat) * spb;
}

double AudioTracker::lock_before_attacked(const CuedFollower& f) const {
  const double time = seen_[1].time;
  const double after = seen_count_ >= 3 ? seen_[2].time : -INFINITY;
  for (const OnsetEvent& e : heard_) {
    if (e.time <= after || e.time < time - kAttackHeardBefore || e.time >= time || e.notes.count >= 2) continue;
    if (!f.in_piece(e.pitch - static_cast<float>(f.transpose()))) return e.time;
  }
  return time;
}

void AudioTracker::forget_page_end_view() {
  rushed_from_.reset();
  held_back_.reset();
  seen_count_ = 0;
  taken_back_.reset();
  relocations_seen_ = 0;
  cued_section_end_.reset();
  closing_run_entry_.reset();
  early_end_.reset();
  settling_end_.reset();
}

void AudioTracker::restart_unprompted() {
  unprompted_.reset();
  forget_page_end_view();
  if (!piece_ || cued_) return;
  unprompted_.emplace(*piece_, detector_.now(), page_start_beat(), CuedFollower::Unprompted{});
}

double AudioTracker::page_start_beat() const {
  if (!piece_) return 0;
  for (std::size_t i = 0; i < piece_->events.size(); ++i)
    if (event_page(*piece_, i) == page_) return piece_->events[i].start_beat;
  return 0;
}

void AudioTracker::rebuild_aligner() {
  cued_section_end_.reset();
  closing_run_entry_.reset();
  early_end_.reset();
  settling_end_.reset();
  if (section_index_ < sections_.size())
    aligner_.emplace(sections_[section_index_], settings_.lead_beats, detector_.now(), settings_.min_confidence);
  else aligner_.reset();
}

void AudioTracker::set_anchors(std::vector<Section> sections, std::uint64_t page) {
  const auto found = page_end_counts_.find(page);
  const std::uint64_t turned = found == page_end_counts_.end() ? 0 : found->second;
  std::size_t start = 0;
  if (turned > 0) {
    std::uint64_t seen = 0;
    start = sections.size();
    for (std::size_t i = 0; i < sections.size(); ++i)
      if (sections[i].kind == Section::PageTurn && ++seen == turned) {
        start = i + 1;
        break;
      }
  }
  sections_ = std::move(sections);
  if (page != page_) {
    asked_back_.reset();
    held_back_.reset();
    page_shown_at_ = detector_.now();
  }
  page_ = page;
  section_index_ = start;
  rebuild_aligner();
  // Before the player is found, the page shown is where to look for them.
  if (unprompted_) unprompted_->look_from(page_start_beat());
}

void AudioTracker::set_piece(std::optional<CuedNotes> notes) {
  piece_ = std::move(notes);
  restart_unprompted();
}

void AudioTracker::reset_state() {
  cued_.reset();
  restart_unprompted();
}

void AudioTracker::set_follow_sections(std::optional<std::vector<Section>> sections) {
  if (sections) follow_.emplace(std::move(*sections));
  else follow_.reset();
}

double AudioTracker::start_cued_following(CuedNotes notes, double offset, double seconds_per_beat) {
  const double start = detector_.now() + offset;
  cued_.emplace(std::move(notes), start, seconds_per_beat);
  unprompted_.reset();
  forget_page_end_view();
  return start;
}

bool AudioTracker::cursor_gives_position() const {
  if (!cued_) return false;
  const double now = detector_.now();
  if (now - cued_->last_onset_time() < 4) return true;
  if ((cued_->notes().events.empty() && !cued_->locked()) || cued_->locked_on_last()) return false;
  return cued_->extrapolated_beat(now) < cued_->notes().end_beat - 0.01;
}

TrackerPosition AudioTracker::follow_position() const {
  const double now = detector_.now();
  if (cursor_gives_position())
    if (auto p = cued_->cursor_position(now)) return *p;
  if (follow_ && follow_->last_position() && now - follow_->last_position()->time < 4) {
    const FollowPosition& p = *follow_->last_position();
    return FollowedBar{p.key_index, p.time};
  }
  return std::monostate{};
}

bool AudioTracker::still_on_page() const { return cursor_gives_position(); }

bool AudioTracker::following_started() const {
  return cued_ && detector_.now() >= cued_->start_time() && still_on_page();
}

std::vector<CursorSpan> AudioTracker::cursor_spans(double a, double b) const {
  std::vector<CursorSpan> out;
  if (!cursor_gives_position()) return out;
  const double now = detector_.now();
  const CuedFollower& c = *cued_;
  double d = 0;
  if (now >= c.start_time()) d = c.cursor_valid() ? c.cursor_beat() : c.extrapolated_beat(now);
  const auto& marks = c.notes().marks;
  const double end_beat = c.notes().end_beat;
  const double lo = std::max(d - a, 0.0), hi = std::min(d + b, end_beat);
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const double g = marks[i].beat;
    const double f = i + 1 < marks.size() ? marks[i + 1].beat : end_beat;
    const double m = std::max(g, lo), o = std::min(f, hi);
    if (!(m < o) || !(f > g)) continue;
    const auto piece = [&](double s, double e) {
      out.push_back({marks[i].key_index, static_cast<float>((s - g) / (f - g)), static_cast<float>((e - g) / (f - g)),
                     static_cast<float>(s - d), static_cast<float>(e - d)});
    };
    if (m < d && d < o) {
      piece(m, d);
      piece(d, o);
    } else {
      piece(m, o);
    }
  }
  return out;
}

}  // namespace tolvarine::core::listening
