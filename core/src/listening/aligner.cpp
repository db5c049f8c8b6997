#include "tolvarine/core/listening/aligner.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <span>

namespace tolvarine::core::listening {
namespace {

struct Match {
  double time = 0;
  double beat = 0;
  bool flagged = false;
};

// How soon after a hearing that fits no note a hearing of the path's
// next note stands for that note's attack heard before its pitch settled
// (seconds): a vibraphone's bar struck high is heard for a moment at a
// tone far under its own, and the notes matched in a row up to it go on
// unbroken, the path as sure of itself as before the hearing.
constexpr double kAttackSettles = 0.15;

void extend_into(const AlignCell& from, float step, const Match* match, double time, AlignCell& out) {
  out.matches = from.matches;
  out.cost = from.cost + step;
  if (match == nullptr) {
    out.streak = 0;
    out.flagged_streak = 0;
    out.missed_at = from.streak > 0 ? time : -INFINITY;
    out.streak_missed = from.streak;
    out.flagged_missed = from.flagged_streak;
    out.confidence_missed = from.confidence;
    out.confidence = 0.7f * from.confidence;
    return;
  }
  const bool settled = from.streak == 0 && time - from.missed_at <= kAttackSettles;
  const std::uint32_t streak = settled ? from.streak_missed : from.streak;
  const std::uint32_t flagged = settled ? from.flagged_missed : from.flagged_streak;
  const float confidence = settled ? from.confidence_missed : from.confidence;
  out.matches.emplace_back(match->time, match->beat);
  if (out.matches.size() > 8) out.matches.erase(out.matches.begin());
  out.streak = streak + 1;
  out.flagged_streak = match->flagged ? flagged + 1 : 0;
  out.missed_at = -INFINITY;
  out.confidence = 0.7f * confidence + 0.3f;
}

// A cell that took a hearing as the notes before still sounding keeps the
// run of matches and the confidence of the cell it came from.
void keep_run(const AlignCell& from, AlignCell& out) {
  out.streak = from.streak;
  out.flagged_streak = from.flagged_streak;
  out.confidence = from.confidence;
}

AlignCell extend(const AlignCell& from, float step, const Match* match, double time) {
  AlignCell out;
  extend_into(from, step, match, time, out);
  return out;
}

// The first of the run of events at the last one's pitches the section
// closes on, when that run is two long or more; else the events' count.
std::size_t first_of_closing_run(const Section& section) {
  const auto& events = section.events;
  if (section.kind != Section::PageTurn || events.empty()) return events.size();
  std::size_t first = events.size() - 1;
  while (first > 0 && events[first - 1].pitches == events.back().pitches) --first;
  return events.size() - first >= 2 ? first : events.size();
}

// How soon after the note before it, in parts of their written time at the
// tempo, a note of a run at one pitch may be heard: a bowed or blown note
// held at one pitch wavers and may be heard to start again in its middle,
// and a note bowed again may be heard twice as it starts.
constexpr double kRunNoteSoonest = 0.75;
// And the last of a page closing on one pitch twice: its first note, held
// long (a fiddle's bow, a harpsichord's ringing string), is heard to start
// again late in it, up to within a tenth of a second of the next.
constexpr double kPairLastSoonest = 0.9;
// How soon after the start a note of the run was entered on its pitch must
// be heard (beats at the tempo) for the last note to be due after it; at a
// brisk tempo, a voice's slow attack still has its half second (its pitch
// heard only once the attack has settled).
constexpr double kEntryHeardWithin = 0.5;
constexpr double kEntryHeardSeconds = 0.5;

// How much slower than a path's tempo a player may hold the notes of a
// few bars.
constexpr double kHeldSlower = 1.2;
// How much of the written time of the two notes after it, at the path's
// tempo, must lie between a match and the second of them for the first,
// come close to that second, to stand for a note heard late and not for
// the path run on.
constexpr double kHeardLateSpan = 0.75;

// Keeps the candidate in `slot` when it is cheaper than what is there.
void offer(std::optional<AlignCell>& slot, AlignCell&& candidate) {
  if (!slot || candidate.cost < slot->cost) slot = std::move(candidate);
}

// The path's match `back` from its last (1: the last), where it took the
// note starting at `beat`; none where it took another or has fewer.
const std::pair<double, double>* match_on(const AlignCell& cell, std::size_t back, double beat) {
  if (cell.matches.size() < back) return nullptr;
  const auto& m = cell.matches[cell.matches.size() - back];
  return std::fabs(m.second - beat) < 1e-9 ? &m : nullptr;
}

// The tempo between two matches (seconds a beat), where they lie half a
// beat apart or more and it is a tempo a player holds.
std::optional<double> tempo_between(const std::pair<double, double>& from, const std::pair<double, double>& to) {
  if (to.second - from.second < 0.5) return std::nullopt;
  const double s = (to.first - from.first) / (to.second - from.second);
  if (s <= 0.05 || s >= 4) return std::nullopt;
  return s;
}

// The tempo of a path's matches on notes before the one at `last`, where
// its last match is on the note at `from` or later.
std::optional<double> tempo_before(const AlignCell& cell, double from, double last) {
  if (cell.matches.empty() || cell.matches.back().second < from - 1e-9) return std::nullopt;
  auto end = cell.matches.end();
  while (end != cell.matches.begin() && std::prev(end)->second >= last - 1e-9) --end;
  if (end == cell.matches.begin()) return std::nullopt;
  return tempo_between(cell.matches.front(), *std::prev(end));
}

// How soon after a chord that holds the page's last note, in parts of its
// written time at the tempo, that note may be heard: the chord's strings,
// ringing on, beat and are heard to start again within it.
constexpr double kRingingChordSoonest = 0.75;

// Whether `chord` sounds every pitch of `note`, a note of its own.
bool holds_pitches(const ScoreEvent& chord, const ScoreEvent& note) {
  return chord.pitches.size() >= 2 && note.pitches != chord.pitches &&
         std::all_of(note.pitches.begin(), note.pitches.end(), [&](std::uint8_t p) {
           return std::find(chord.pitches.begin(), chord.pitches.end(), p) != chord.pitches.end();
         });
}

// Whether a note at `pitch` heard among `before` may still ring at `time`.
bool rings_at(std::span<const OnsetEvent> before, double time, int pitch) {
  return pitch >= 0 && pitch <= 127 && std::any_of(before.begin(), before.end(), [&](const OnsetEvent& h) {
           return time - h.time < kRingingSeconds && sounded_in(h, static_cast<std::uint8_t>(pitch));
         });
}

// Whether a set of notes holds a pitch.
bool in(std::span<const std::uint8_t> set, int p) { return std::find(set.begin(), set.end(), p) != set.end(); }

// Whether a chord heard is a written chord of three notes or more with one
// voice heard an octave off: all but one of its notes at their written
// pitches, the last an octave from where it is written (a bowed or a
// reed's voice sounding its octave partial over its fundamental as the
// chord is struck), and any other note heard one still ringing on, at its
// pitch or an octave from it, from the notes heard `before` it.
bool one_voice_an_octave_off(const OnsetEvent& heard, std::span<const std::uint8_t> written,
                             std::span<const OnsetEvent> before) {
  const auto notes = heard.notes.view();
  if (written.size() < 3 || notes.size() < written.size()) return false;
  const auto unheard = std::find_if(written.begin(), written.end(), [&](std::uint8_t p) { return !in(notes, p); });
  if (unheard == written.end() ||
      std::any_of(std::next(unheard), written.end(), [&](std::uint8_t p) { return !in(notes, p); }))
    return false;
  const int off = *unheard;
  const int octave = in(notes, off + 12) ? off + 12 : in(notes, off - 12) ? off - 12 : -1;
  if (octave < 0) return false;
  const auto rings_on = [&](int n) {
    return rings_at(before, heard.time, n - 12) || rings_at(before, heard.time, n) ||
           rings_at(before, heard.time, n + 12);
  };
  return std::all_of(notes.begin(), notes.end(),
                     [&](std::uint8_t n) { return in(written, n) || n == octave || rings_on(n); });
}

// The note (MIDI) under which a chord struck low may be heard through its
// upper partials: C3.
constexpr int kLowChordUnder = 48;

// Whether a chord heard is a written chord of three notes or more struck
// low, its lowest note under C3, its low notes heard through their upper
// partials (a guitar's bass strings, their fundamentals weak): every
// written note heard at its pitch or one or two octaves over it, and every
// note heard a written note or its octave, twelfth or double octave.
bool heard_through_upper_partials(const OnsetEvent& heard, std::span<const std::uint8_t> written) {
  const auto notes = heard.notes.view();
  if (written.size() < 3 || notes.size() < 2 || written.front() >= kLowChordUnder) return false;
  return std::all_of(written.begin(), written.end(),
                     [&](int w) { return in(notes, w) || in(notes, w + 12) || in(notes, w + 24); }) &&
         std::all_of(notes.begin(), notes.end(), [&](int n) {
           return in(written, n) || in(written, n - 12) || in(written, n - 19) || in(written, n - 24);
         });
}

// How well a start heard fits a note or chord written, after the notes
// heard `before` it.
float heard_cost(const OnsetEvent& heard, std::span<const std::uint8_t> written, std::span<const OnsetEvent> before) {
  return one_voice_an_octave_off(heard, written, before) || heard_through_upper_partials(heard, written)
             ? 0.0f
             : match_cost(heard, written);
}

// How far off its written pitch a single note's attack may be heard before
// its pitch settles (semitones): a choir's voices swell in sharp.
constexpr float kAttackOffPitch = 1.5f;
// The starts kept to tell when a note the path took was struck: more than
// the path's matches kept.
constexpr std::size_t kAttacksKept = 24;
}  // namespace

Aligner::Aligner(const Section& section, double lead_beats, double start_time, float min_confidence)
    : section_(section),
      row_(section.events.size()),
      next_(section.events.size()),
      lead_beats_(lead_beats),
      start_time_(start_time),
      min_confidence_(min_confidence),
      run_first_(first_of_closing_run(section)) {}

void Aligner::align(const OnsetEvent& event, int transpose) {
  if (finished_) return;
  const auto& events = section_.events;
  heard_.push_back(event);
  if (heard_.size() > kAttacksKept) heard_.erase(heard_.begin());
  // A note of the closing run is heard at its written pitch or where the
  // player sounds it: a double bass's D2s closing a page written on D3,
  // the first heard at D3 as its octave comes through first.
  if (run_first_ < events.size()) {
    const auto& last = events.back().pitches;
    if (match_cost(event, last) == 0.0f || (transpose != 0 && match_cost(shifted(event, transpose), last) == 0.0f)) {
      run_heard_.push_back(event.time);
      if (run_heard_.size() > 32) run_heard_.erase(run_heard_.begin());
    }
  }
  // (A single note at a pitch that sounded in a note or chord heard within
  // the time it rings on is that note heard again as it fades, a harp's
  // strings ringing on after the chord that struck them: where it fits no
  // note a path stands on, the path stays there with the notes it matched
  // in a row unbroken, as if nothing had been heard. So is a chord that
  // sounds again every note of a chord heard within that time, whatever
  // else is heard under it.)
  const long own = std::lround(event.pitch);
  const auto rings_on = [&](const OnsetEvent& h) {
    if (event.time - h.time >= kRingingSeconds) return false;
    if (event.notes.count < 2)
      return event.confidence > 0 && own >= 0 && own <= 255 && sounded_in(h, static_cast<std::uint8_t>(own));
    const auto notes = h.notes.view();
    return notes.size() >= 2 &&
           std::all_of(notes.begin(), notes.end(), [&](std::uint8_t n) { return sounded_in(event, n); });
  };
  const bool ringing = std::any_of(heard_.begin(), std::prev(heard_.end()), rings_on);
  const std::span<const OnsetEvent> earlier(heard_.data(), heard_.size() - 1);
  const bool chord_ringing = ringing && event.notes.count >= 2;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const float e = i + 1 < events.size() && (struck_as_next_chord(event, events[i], events[i + 1]) ||
                                              struck_over_ringing(event, events[i], events[i + 1]))
                        ? 1.0f
                        : heard_cost(event, events[i].pitches, earlier);
    const Match m{event.time, events[i].start_beat, events[i].last_bar};
    const Match* match = e == 0.0f ? &m : nullptr;
    std::optional<AlignCell>& cell = next_[i];
    cell = extend(start_cell_, i > 0 ? e + 2.0f : e, match, event.time);
    for (std::size_t j = 0; j < 4 && j < i; ++j) {
      const std::size_t k = i - 1 - j;
      if (!row_[k]) continue;
      AlignCell on = extend(*row_[k], e + 0.6f * static_cast<float>(j), match, event.time);
      // A chord ringing on may hide the next note, played under it (a
      // harp's melody note under the chord still sounding): the path that
      // takes that note there keeps its matches in a row.
      if (match == nullptr && j == 0 && chord_ringing) keep_run(*row_[k], on);
      offer(cell, std::move(on));
    }
    if (row_[i]) {
      if (match != nullptr) {
        AlignCell stay = *row_[i];
        stay.cost += 0.25f;
        offer(cell, std::move(stay));
      } else {
        AlignCell stay = extend(*row_[i], 0.7f, nullptr, event.time);
        if (chord_ringing) keep_run(*row_[i], stay);
        else if (ringing) keep_run(*row_[i], stay);
        offer(cell, std::move(stay));
      }
    }
  }
  start_cell_ = extend(start_cell_, 0.5f, nullptr, event.time);
  float lowest = start_cell_.cost;
  for (const auto& c : next_)
    if (c) lowest = std::min(lowest, c->cost);
  start_cell_.cost -= lowest;
  start_cell_.confidence = 0;
  for (auto& c : next_)
    if (c) c->cost -= lowest;
  row_.swap(next_);
}

std::optional<AlignPosition> Aligner::best_position() const {
  const AlignCell* best = nullptr;
  std::size_t index = 0;
  for (std::size_t i = 0; i < row_.size(); ++i)
    if (row_[i] && (best == nullptr || row_[i]->cost <= best->cost)) {
      best = &*row_[i];
      index = i;
    }
  if (best == nullptr || best->cost > start_cell_.cost) return std::nullopt;
  AlignPosition p;
  p.index = index;
  p.confidence = best->confidence;
  p.streak = best->streak;
  p.flagged_streak = best->flagged_streak;
  if (!best->matches.empty()) {
    const auto& [t0, b0] = best->matches.front();
    const auto& [t1, b1] = best->matches.back();
    if (b1 - b0 >= 0.5) p.seconds_per_beat = (t1 - t0) / (b1 - b0);
    p.tempo_known = tempo_between(best->matches.front(), best->matches.back()).has_value();
  }
  return p;
}

bool Aligner::struck_as_next_chord(const OnsetEvent& event, const ScoreEvent& note, const ScoreEvent& next) const {
  if (event.notes.count < 2 || note.pitches.size() != 1 || next.pitches.size() < 2 ||
      match_cost(event, next.pitches) != 0.0f)
    return false;
  std::size_t fresh = 0;
  for (const std::uint8_t n : event.notes.view()) {
    if (n == note.pitches[0]) continue;
    if (std::find(next.pitches.begin(), next.pitches.end(), n) == next.pitches.end()) return false;
    if (rings_at(std::span(heard_.data(), heard_.size() - 1), event.time, n)) return false;
    ++fresh;
  }
  return fresh >= 2;
}

bool Aligner::struck_over_ringing(const OnsetEvent& event, const ScoreEvent& note, const ScoreEvent& next) const {
  if (event.notes.count < 2 || note.pitches.size() != 1 || next.pitches == note.pitches || heard_.size() < 2)
    return false;
  const OnsetEvent& before = heard_[heard_.size() - 2];
  const std::span<const OnsetEvent> earlier(heard_.data(), heard_.size() - 1);
  if (!sounded_in(before, note.pitches[0]) || heard_cost(event, next.pitches, earlier) != 0.0f) return false;
  const auto notes = event.notes.view();
  return std::any_of(notes.begin(), notes.end(), [&](std::uint8_t n) {
    return n != note.pitches[0] && !sounded_in(before, n) && in(next.pitches, n);
  });
}

AlignVerdict Aligner::check(double now) {
  if (finished_) return {};
  const auto pos = best_position();
  if (!pos || min_confidence_ > pos->confidence) return {};
  const ScoreEvent& event = section_.events[pos->index];
  const double s = pos->tempo_known ? pos->seconds_per_beat : 0.3;
  if (section_.warmup_beats > 0 &&
      now - start_time_ < (0.75 * (section_.warmup_beats + event.start_beat) + lead_beats_) * s)
    return {};
  if (section_.kind != Section::PageTurn) {
    if (pos->flagged_streak > 0 && pos->index + 1 == section_.events.size()) {
      finished_ = true;
      return {AlignVerdict::Kind::Advance, 0};
    }
    return {};
  }
  if (!event.last_bar || !pos->tempo_known) return {};
  const auto flagged = static_cast<std::uint32_t>(
      std::count_if(section_.events.begin(), section_.events.end(), [](const ScoreEvent& e) { return e.last_bar; }));
  const std::uint32_t need = flagged == 0 ? 1 : std::min<std::uint32_t>(flagged, 3);
  if (pos->flagged_streak < need) return {};
  const AlignCell& cell = *row_[pos->index];
  if (cell.matches.empty()) return {};
  const double o = cell.matches.back().first;
  const double spb = pos->seconds_per_beat;
  const auto& events = section_.events;
  const std::size_t last = events.size() - 1;
  const double turn_beat = section_.end_beat - lead_beats_;
  const bool waits_for_last = turn_beat >= std::min(events[last].start_beat, section_.end_beat - 1) - 1e-9;
  // A page closing on one pitch played twice or more: the notes of the
  // run are told apart by when they were heard.
  if (waits_for_last && pos->index >= run_first_) {
    // From the path's first match in the run (its first note, as a rule:
    // the pitch changes there).
    const auto entry = std::find_if(cell.matches.begin(), cell.matches.end(),
                                    [&](const auto& m) { return m.second >= events[run_first_].start_beat - 1e-9; });
    if (entry == cell.matches.end()) return {};
    std::size_t at = run_first_;
    while (at < last && events[at].start_beat < entry->second - 1e-9) ++at;
    if (!closing_run_heard(at, entry->first, spb, now)) return {};
    finished_ = true;
    return {AlignVerdict::Kind::Turn, section_.target};
  }
  // A page closing on a note the chord before it holds (E3 after E3 and
  // B3 struck together): that chord, ringing on, may be heard to start
  // again at its own pitches (a guitar's strings beating as they decay),
  // and the path takes that hearing for the last note. The last note is
  // heard no sooner than three quarters of the chord's written time after
  // it, at the tempo the path came to the chord at: a match sooner stands
  // for it only from a hearing at its pitches since then, or, none heard,
  // once the last note is due, half a beat after the chord's written time.
  double last_heard = o;
  if (waits_for_last && pos->index == last && last > 0 && cell.matches.size() >= 2 &&
      holds_pitches(events[last - 1], events[last]) &&
      std::fabs(cell.matches[cell.matches.size() - 2].second - events[last - 1].start_beat) < 1e-9) {
    const double chord = cell.matches[cell.matches.size() - 2].first;
    double per_beat = spb;
    if (const auto came = tempo_before(cell, events[last].start_beat, events[last].start_beat))
      per_beat = std::max(per_beat, *came);
    const double written = (events[last].start_beat - events[last - 1].start_beat) * per_beat;
    const double soonest = chord + kRingingChordSoonest * written;
    if (o < soonest) {
      const auto heard = std::find_if(heard_.begin(), heard_.end(), [&](const OnsetEvent& h) {
        return h.time > o && h.time >= soonest && match_cost(h, events[last].pitches) == 0.0f;
      });
      const double due = chord + written + 0.5 * per_beat;
      if (heard != heard_.end()) last_heard = heard->time;
      else if (now >= due && now <= due + per_beat) last_heard = due;
      else return {};
    }
  }
  // A match on the page's last note that passed over the single note
  // before it, heard as that note's attack still settling, waits for the
  // pitch to come through: heard then at that note's pitch, it was that
  // note (a voice swooping into C#4, heard a little sharp, taken for the
  // closing D4, and heard at C#4 a fifth of a second later), not the last.
  if (waits_for_last && pos->index == last && last > 0 && cell.matches.size() >= 2 &&
      cell.matches[cell.matches.size() - 2].second < events[last - 1].start_beat - 1e-9 &&
      events[last - 1].pitches.size() == 1 && std::any_of(heard_.begin(), heard_.end(), [&](const OnsetEvent& h) {
        return h.time == o && settling_at(h, events[last - 1].pitches[0]);
      })) {
    if (now < o + kSlowAttackPartials) return {};
    if (std::any_of(heard_.begin(), heard_.end(), [&](const OnsetEvent& h) {
          return h.time > o && h.time <= o + kSlowAttackPartials && h.notes.count < 2 &&
                 match_cost(h, events[last - 1].pitches) == 0.0f;
        }))
      return {};
  }
  // The path's last two matches (the last as heard) must come about as
  // far apart as their written beats: an attack heard at a wrong pitch
  // and then at its own runs the path two notes on in a tenth of a second,
  // and the page would turn on a note that is still to come. A page's
  // closing chord heard struck (a pitch of it not heard since the match
  // before the two) is no attack settling: it may come close after the
  // note before it where that note was heard late and the match before
  // them came in time to the chord (a melody note under a chord still
  // ringing, its start heard late).
  // So must every two in a row within the page's last bar: a bar played
  // again some of whose notes the last bar takes up (D C B-flat A against
  // D held, E-flat D C B-flat A) runs the path over the notes between in a
  // beat and a half where the last bar takes four and a half. Each note
  // is timed from when it was struck: a pad's voices swelling in, heard at
  // their pitch only as the next note comes, were heard earlier a little
  // off it or in a chord with the notes still ringing. Two in a row
  // before the last may come closer where the first was heard late and
  // the match before them came in time to the second: a note slurred from
  // one heard as a chord is told only once its pitch has held a while, a
  // tenth of a second and more into it, and the path, a note at a time,
  // has not run on.
  const auto last_bar = std::find_if(events.begin(), events.end(), [](const ScoreEvent& e) { return e.last_bar; });
  const double last_bar_beat = last_bar == events.end() ? section_.end_beat : last_bar->start_beat;
  for (std::size_t i = cell.matches.size(); i >= 2; --i) {
    const auto& [t0, b0] = cell.matches[i - 2];
    const double t1 = i == cell.matches.size() ? last_heard : cell.matches[i - 1].first;
    const double b1 = cell.matches[i - 1].second;
    if (i < cell.matches.size() && b0 < last_bar_beat - 1e-9) break;
    const auto* before = i >= 3 ? &cell.matches[i - 3] : nullptr;
    const double struck = struck_at(t0, b0, b1, before);
    if (t1 - struck >= 0.5 * (b1 - b0) * spb) continue;
    if (before != nullptr && t1 - before->first >= kHeardLateSpan * (b1 - before->second) * spb &&
        (i < cell.matches.size() || struck_fresh_as_last_chord(t1, b1, before->first)))
      continue;
    return {};
  }
  // When the turn would fall within the page's last note or within its
  // last beat, it waits for that note to be heard and comes at once: never
  // before it, and not a long held note later. (A last beat of short notes
  // is still read by the player: at a lead of a beat, the default, a page
  // closing on an eighth after a quarter would turn between the two.) A
  // last note that goes unheard after the one before it turns half a beat
  // after it was due, the beats the note before is held past its first
  // as much as a fifth slower than the path's tempo: a player keeps the
  // pulse over a beat but may linger on a long note into the page's end,
  // and the last note, still to come, would be taken for unheard. Only a lead
  // of more than a beat, a player's choice to see the next page sooner,
  // turns before the last note.
  if (waits_for_last) {
    if (pos->index + 1 < last) return {};
    if (pos->index != last) {
      const double held = events[last].start_beat - event.start_beat;
      double due = o + spb * (held + (kHeldSlower - 1) * std::max(0.0, held - 1) + 0.5);
      // A note at the pitch of the one before it is heard only where the
      // held pitch dips and climbs again, and a held note's level may do so
      // before the player plays the next (synth strings' swell wavers a
      // second before the bow changes): the last note is due after the
      // note before that one, as matched, too, the notes from there held
      // as much as a fifth slower than the path's tempo.
      const std::size_t at = pos->index;
      if (at > 0 && events[at - 1].pitches == event.pitches)
        if (const auto* before = match_on(cell, 2, events[at - 1].start_beat))
          due = std::max(due, before->first + spb * (kHeldSlower * (events[last].start_beat - before->second) + 0.5));
      // A note matched on a chord that is the lower note before it ringing
      // through its partials (a low reed's E-flat2, its octave and twelfth
      // heard as the B-flat3 it leaps to) was not heard struck: the last
      // note is due after that lower note, as matched, the notes from there
      // held as much as a fifth slower than the path's tempo.
      if (at > 0 && heard_as_partials_of_note_before(at, o))
        if (const auto* before = match_on(cell, 2, events[at - 1].start_beat))
          due = std::max(due, before->first + spb * (kHeldSlower * (events[last].start_beat - before->second) + 0.5));
      if (now < due || now > due + spb) return {};
    }
  } else {
    if (now > o + (event.duration_beats + 0.5) * spb) return {};
    if (now < o + spb * (turn_beat - event.start_beat)) return {};
  }
  finished_ = true;
  return {AlignVerdict::Kind::Turn, section_.target};
}

bool Aligner::struck_fresh_as_last_chord(double time, double beat, double since) const {
  const ScoreEvent& last = section_.events.back();
  if (last.pitches.size() < 2 || std::fabs(beat - last.start_beat) > 1e-9) return false;
  const auto heard = std::find_if(heard_.begin(), heard_.end(), [&](const OnsetEvent& h) { return h.time == time; });
  if (heard == heard_.end() || heard->notes.count < 2) return false;
  const auto notes = heard->notes.view();
  return std::any_of(notes.begin(), notes.end(), [&](std::uint8_t n) {
    return std::none_of(heard_.begin(), heard,
                        [&](const OnsetEvent& h) { return h.time >= since && sounded_in(h, n); });
  });
}

bool Aligner::heard_as_partials_of_note_before(std::size_t at, double time) const {
  const auto& events = section_.events;
  if (at == 0 || events[at].pitches.size() != 1 || events[at - 1].pitches.size() != 1 ||
      events[at - 1].pitches[0] >= events[at].pitches[0])
    return false;
  return std::any_of(heard_.begin(), heard_.end(), [&](const OnsetEvent& h) {
    return h.time == time && sounded_in(h, events[at].pitches[0]) && partials_of(h, events[at - 1].pitches[0]);
  });
}

double Aligner::struck_at(double time, double beat, double next_beat, const std::pair<double, double>* before) const {
  const auto& events = section_.events;
  const auto at = [&](double b, bool single) {
    const auto it = std::lower_bound(events.begin(), events.end(), b - 1e-9,
                                     [](const ScoreEvent& e, double x) { return e.start_beat < x; });
    return it != events.end() && std::fabs(it->start_beat - b) < 1e-9 && (!single || it->pitches.size() == 1) ? &*it
                                                                                                              : nullptr;
  };
  // A chord, ringing on, is heard again at its pitches: it was struck at
  // its first hearing since the match before it.
  if (const ScoreEvent* chord = at(beat, false); chord != nullptr && chord->pitches.size() >= 2 && before != nullptr) {
    const ScoreEvent* next = at(next_beat, false);
    if (next == nullptr || next->pitches == chord->pitches) return time;
    for (std::size_t h = 0; h < heard_.size(); ++h)
      if (heard_[h].time > before->first && heard_[h].time < time &&
          heard_cost(heard_[h], chord->pitches, std::span(heard_.data(), h)) == 0.0f)
        return heard_[h].time;
    return time;
  }
  const ScoreEvent* event = at(beat, true);
  const ScoreEvent* next = at(next_beat, true);
  if (event == nullptr || next == nullptr || next->pitches == event->pitches) return time;
  const ScoreEvent* previous = before != nullptr ? at(before->second, true) : nullptr;
  const std::uint8_t pitch = event->pitches[0];
  const double after = before != nullptr ? before->first : -INFINITY;
  double struck = time;
  for (auto h = heard_.rbegin(); h != heard_.rend(); ++h) {
    if (h->time >= time) continue;
    const auto held = h->notes.view();
    if (h->time < after || (h->time == after && held.empty())) break;
    const bool at_pitch = held.empty() ? std::fabs(h->pitch - static_cast<float>(pitch)) <= kAttackOffPitch &&
                                             (previous == nullptr || match_cost(*h, previous->pitches) != 0.0f)
                                       : std::find(held.begin(), held.end(), pitch) != held.end();
    if (at_pitch) struck = h->time;
  }
  return struck;
}

std::optional<double> Aligner::closing_run_heard(std::size_t entry, double entry_time, double seconds_per_beat,
                                                 double now) const {
  // Each next note of the run is the first note at its pitch heard at
  // least `kRunNoteSoonest` of the written time after the one before it
  // was taken.
  const auto& events = section_.events;
  if (run_first_ >= events.size() || entry < run_first_ || entry >= events.size()) return std::nullopt;
  const bool pair = events.size() - run_first_ == 2;
  const double soonest = pair ? kPairLastSoonest : kRunNoteSoonest;
  // Of two notes at one pitch the last is timed at the slower of the tempo
  // asked with and this path's: a follower that took the wavering of
  // sixteenths for notes may hold a tempo twice the player's.
  const auto pos = best_position();
  const std::size_t best = pos ? pos->index : 0;
  const AlignCell* path = pos ? &*row_[best] : nullptr;
  const double asked = seconds_per_beat;
  if (pair && pos && pos->tempo_known) seconds_per_beat = std::max(seconds_per_beat, pos->seconds_per_beat);
  // A note heard at the pair's pitch is taken for the last at the tempo
  // the path came to the pair at, without its match on the last note: a
  // bowed note held wavers late in it and is heard to start again, and a
  // path that took that hearing for the last note runs quicker for it,
  // quick enough to let it through. Nor at the tempo of a path that has
  // not come to the pair: one that took the pair's chord for the same
  // chord a bar before lags the player, its tempo as much slower, and
  // would let the last chord struck go by.
  // So are the notes of a run of three or more, its first the note before
  // the second, and its last, unheard, is due at the slower of that tempo
  // and the one asked with: a reed's note held at one pitch dips late in
  // it and is heard to start again, the path that took that hearing for
  // the next note and the next note's start for the last runs quicker for
  // them, and the player, slowing into the page's last note and tonguing
  // it again under the room's ring, is not heard there at all.
  double heard_per_beat = asked;
  if (path != nullptr)
    if (const auto came = tempo_before(*path, events[run_first_].start_beat, events[run_first_ + 1].start_beat))
      heard_per_beat = std::max(heard_per_beat, *came);
  // The run is told from its note the follower entered on as heard at its
  // pitch: a follower may lock on that note from a start at another pitch
  // (a chord of a voice's partials) a note or more before the player gets
  // there, and would take the note when it comes for the next one and turn
  // the page that much early. (Its pitch may be heard a little after the
  // start the follower locked on.)
  // Nor is it entered before the note ahead of it was last heard alone at
  // its pitch: a chord heard while that note still sounds may hold the
  // run's pitch (a plucked A3 heard for a moment with D3 and its partials),
  // and that note heard again after it shows the player still on it.
  const double within = std::max(kEntryHeardWithin * seconds_per_beat, kEntryHeardSeconds);
  const auto first_heard = [&](double from) {
    return std::find_if(run_heard_.begin(), run_heard_.end(),
                        [&](double t) { return t >= from && t <= from + within; });
  };
  auto heard = first_heard(entry_time);
  while (heard != run_heard_.end() && run_first_ > 0) {
    const double at_run = *heard;
    const auto again = std::find_if(heard_.rbegin(), heard_.rend(), [&](const OnsetEvent& h) {
      return h.time > at_run && h.time <= at_run + within && h.notes.count < 2 &&
             match_cost(h, events[run_first_ - 1].pitches) == 0.0f;
    });
    if (again == heard_.rend()) break;
    heard = first_heard(again->time);
  }
  if (heard == run_heard_.end()) return std::nullopt;
  entry_time = *heard;
  // The last note comes no sooner than the run's written time after the
  // note it was entered on, at the tempo asked with: a player slowing
  // into the page's end, never hurrying, and a struck bar or a bowed note
  // held at that pitch beats and wavers as it rings and is heard to start
  // again before the last note is played.
  const double last_from = entry_time + asked * (events.back().start_beat - events[entry].start_beat);
  const auto [at, taken] = run_walk(entry, entry_time, soonest * heard_per_beat, last_from);
  if (at + 1 == events.size()) return taken;
  if (at + 2 < events.size()) return std::nullopt;
  // (Due after the note before it as taken, and after the run's note it
  // was entered on: a note of the run heard early may have been taken.)
  // The last of two goes unheard no sooner than the path's last two notes
  // came, where they are the pair's first and the note before it and came
  // further apart than a player holds notes slower than the path's tempo:
  // a path that took notes on both sides of a skip holds a tempo as much
  // quicker than the player's as the bars skipped, while its last notes
  // came at the player's.
  double due_per_beat = pair ? seconds_per_beat : std::max(seconds_per_beat, heard_per_beat);
  if (pair && path != nullptr && best > 0) {
    const auto* before = match_on(*path, 2, events[best - 1].start_beat);
    const auto* last = match_on(*path, 1, events[best].start_beat);
    if (before && last && last->second > before->second)
      if (const double spaced = (last->first - before->first) / (last->second - before->second);
          spaced > kHeldSlower * seconds_per_beat)
        due_per_beat = spaced;
  }
  const double due = std::max(taken + due_per_beat * (events.back().start_beat - events[at].start_beat),
                              entry_time + due_per_beat * (events.back().start_beat - events[entry].start_beat)) +
                     0.5 * due_per_beat;
  if (now >= due && now <= due + due_per_beat) return now;
  return std::nullopt;
}

std::pair<std::size_t, double> Aligner::run_walk(std::size_t entry, double entry_time, double soonest_per_beat,
                                                 double last_from) const {
  const auto& events = section_.events;
  std::size_t at = entry;
  double taken = entry_time;
  for (const double t : run_heard_) {
    if (at + 1 >= events.size()) break;
    if (at + 2 == events.size() && t < last_from) continue;
    if (t >= taken + (events[at + 1].start_beat - events[at].start_beat) * soonest_per_beat) {
      ++at;
      taken = t;
    }
  }
  return {at, taken};
}

bool Aligner::closing_run_last_at(std::size_t entry, double entry_time, double seconds_per_beat, double time) const {
  // Only where the notes heard leave two or more of the run untaken (one
  // untaken is the last, turned on when it is due), and no sooner after
  // the entry than the notes between at their soonest.
  const auto& events = section_.events;
  if (run_first_ + 3 > events.size() || entry < run_first_ || entry + 1 >= events.size()) return false;
  if (run_walk(entry, entry_time, kRunNoteSoonest * seconds_per_beat).first + 2 >= events.size()) return false;
  return time >=
         entry_time + kRunNoteSoonest * (events.back().start_beat - events[entry].start_beat) * seconds_per_beat;
}

FollowState::FollowState(std::vector<Section> sections) : sections_(std::move(sections)) {
  if (!sections_.empty()) aligner_.emplace(sections_[0], 0.0, -INFINITY, 0.5f);
}

void FollowState::step(const OnsetEvent& event) {
  if (!aligner_) return;
  aligner_->align(event);
  const auto pos = aligner_->best_position();
  bool accepted = false;
  if (pos && pos->confidence >= 0.5f) {
    const ScoreEvent& e = aligner_->section().events[pos->index];
    const double b = e.start_beat;
    const double s = pos->tempo_known ? pos->seconds_per_beat : (locked_ ? seconds_per_beat_ : 0.6);
    if (!locked_) accepted = true;
    else if (b >= lock_beat_ - 2) accepted = b <= lock_beat_ + (event.time - lock_time_) / s + 4 || pos->streak >= 6;
    else accepted = pos->streak >= 6;
    if (accepted) {
      locked_ = true;
      lock_time_ = event.time;
      lock_beat_ = b;
      seconds_per_beat_ = s;
      last_position_ = FollowPosition{e.key_index, event.time};
    }
  }
  if (!accepted) last_position_.reset();
  if (aligner_->section().kind != Section::PageTurn &&
      aligner_->check(event.time).kind == AlignVerdict::Kind::Advance) {
    ++section_index_;
    locked_ = false;
    if (section_index_ < sections_.size()) aligner_.emplace(sections_[section_index_], 0.0, event.time, 0.5f);
    else aligner_.reset();
  }
}

}  // namespace tolvarine::core::listening
