#include "tolvarine/core/listening/cued.hpp"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <limits>

namespace tolvarine::core::listening {
namespace {

// The relocation search: at every note, the last `kRelocateNotes` heard
// are looked for among the events within `kRelocateBeats` of where the
// player is expected, each ending on one event, along runs of at most
// `kRelocateSpan` events (the last notes with a bar of quarter notes left
// out between them).
constexpr std::size_t kRelocateNotes = 5;
constexpr std::size_t kRelocateSpan = 12;
constexpr double kRelocateBeats = 48;
// The most the last notes may cost where they are placed: one note astray.
constexpr float kRelocateFit = 1.05f;
// How much better than anywhere else that place must be: one note more of
// the last ones heard fitting there.
constexpr float kRelocateMargin = 0.39f;
// A place the last notes fit exactly, each at its pitch and about its time
// (at most a tenth of a note astray), needs less over the next best and
// over the place expected: a place they fit as well but for a note a
// little off or a rhythm not theirs (the same pitches bars away in other
// note values, or a note or two on from where the follower ran on to) is
// no equal of it.
constexpr float kExactFit = 0.1f;
constexpr float kRelocateMarginExact = 0.25f;
// How much better than around the place expected: the player is found
// elsewhere only where more of the last notes fit than where the follower
// stands.
constexpr float kRelocateBetter = 0.6f;
// How much farther from the place expected than the best a place may lie
// and still be its rival: four bars of four, and in slow music no more
// than ten seconds of playing (two bars of 2/1 at 50 a minute are twenty:
// a player who skipped a bar or played it again is not that far off).
constexpr double kRivalFarther = 16;
constexpr double kRivalFartherSeconds = 10;
// What each note of a chord heard costs on an event that lacks it, though
// the chord matches that event: more than the few events a path may step
// over for nothing.
constexpr float kUnheldNote = 0.04f;
// What a note heard at the third partial of a low one costs on it: a near
// match, as a note heard an octave off is.
constexpr float kThirdPartial = 0.35f;
// The note (MIDI) under which a note may be heard so: C3.
constexpr int kLowestThirdPartial = 48;
// What a single note costs on a chord heard that holds it only as the
// note heard just before, still ringing in the room, with the note of an
// event just after it struck: the player has gone on to that one. More
// than stepping over an event unheard costs.
constexpr float kRingingNote = 0.1f;
// Notes in a row that lock nowhere before the search needs no more than
// the best place to lie away from the one expected.
constexpr std::uint32_t kRelocateAfter = 3;
// A place held (three locks in a row in order, with a confident path) is
// left, from a lock where the last notes fit or at the first note that
// locks nowhere, only where clearly more of the last notes fit than there:
// two notes more, not one (a note start heard where none was played, or
// one missed, makes the same notes elsewhere, a figure the piece comes
// back to, fit one note better). A second note in a row that locks nowhere
// is a player gone elsewhere.
constexpr std::uint32_t kHeldLocks = 3;
constexpr float kHeldConfidence = 0.6f;
constexpr float kRelocateFromHeld = 1.0f;
// Notes in a row that lock nowhere from a place held after which the last
// four notes are looked for too, where they span a while: the player has
// gone elsewhere, and in slow music the last five still hold three notes
// from before a bar gone back to.
constexpr std::uint32_t kGoneFromHeld = 2;
// A player followed note by note for a while (eight locks in a row in
// order on a held place) whose last notes then fit best bars behind has
// seldom gone back there: a figure like the one played (the same run a
// tone lower, a theme's first statement) fits them as well, and a note
// heard twice, the second time off its pitch, makes them fit badly where
// the player is. Farther behind than a bar played again takes the player
// (four bars of four, or four bars where they are shorter: a tune in 5/8
// comes back to a figure a few bars on), such a place must fit better than
// the place expected by more than a held place asks: by that and by what
// any place found elsewhere asks on top. (A place held for only a few
// locks may be a wrong one the player is found again from.)
constexpr std::uint32_t kLongHeldLocks = 8;
constexpr double kFarBehindHeld = 16;
constexpr std::ptrdiff_t kFarBehindBars = 4;
constexpr float kRelocateFarBehind = kRelocateFromHeld + kRelocateBetter;
constexpr double kFarAheadHeld = 8;
// Locks in a row in order on a held place that make the player's going on
// from it, at the next note or the one after it, outweigh the same figure
// ahead fitting the last notes better: twice a place held for a while (a
// follower that went on note by note through a skipped bar whose notes
// were the next bar's holds its place for some locks past the skip).
constexpr std::uint32_t kSteadyHeldLocks = 2 * kLongHeldLocks;
// A note that locks where the last notes fit badly (two sixteenths unheard
// before it, a start heard where none was struck) sends the search after
// a place that fits them better; one more than four bars of four from the
// lock must fit them better than around it by what any place found
// elsewhere asks: the same figure bars away fits a little better, and the
// player who skipped or played again a bar is near.
constexpr double kFarFromLock = 16;
// A jump back fitted inside the last notes: at least three notes since it,
// and the jump costs a quarter of a note astray. With two since, the place
// behind is taken only where the notes on either side of the jump fit
// exactly, and is otherwise a rival to a place ahead of the place held
// that fits them worse: until a third note came, the two since, fitting a
// like figure a few beats on with half a note or more astray, had the
// search move the follower on to it, seconds after the jump in slow music.
constexpr std::size_t kWentBackNotes = 3;
constexpr std::size_t kWentBackFewNotes = 2;
constexpr float kWentBack = 0.25f;
// Notes in a row at which the search found its best places one event
// after another that make the last of them the player's place though
// another fits nearly as well.
constexpr std::uint32_t kTrackNotes = 3;
// Where the place found stepped on to the last of them from the note
// before after a long note (a second and a half or more), fewer do.
constexpr double kSlowTrackSeconds = 1.5;
constexpr std::uint32_t kSlowTrackNotes = 2;
// How long the last notes but one of `kRelocateNotes` must span for a
// follower that has lost the player to look for them by those alone.
constexpr double kFewerNotesSeconds = 3;
// How much sooner and later than written at the tempo a lock after a gap
// in the starts heard may come and be the player gone on in time through
// it: rubato, and a chord sung on heard late as it swells.
constexpr double kInTimeEarly = 0.75, kPlayedOnLate = 1.5;

// The level (RMS) at which sound is heard, and the share of its peak
// since the last start heard a sound held on keeps: a held chord's level
// wavers, a string plucked rings away under it.
constexpr float kSoundingLevel = 0.004f;
constexpr float kHeldOnShare = 1.0f / 3;

// Without a count-in: the tempo guessed until the player's is learnt, and
// the tempi it may be learnt as (seconds a beat).
constexpr double kUnpromptedBeat = 0.6;
constexpr double kSlowestBeat = 2.0, kFastestBeat = 0.2;
constexpr std::uint32_t kFirstTempoFits = 3;
// The beats of locks in order over which the tempo the first fits learnt
// is learnt again.
constexpr double kRelearnBeats = 8;
// Locks in a row, note by note, that confirm a place the relocation search
// found before the tempo was learnt.
constexpr std::uint32_t kConfirmLocks = 2;
// The tempi the first place is looked for at (seconds a beat): 200 to 45
// beats a minute, each about half as fast again as the one before.
constexpr std::array<double, 5> kUnpromptedTempi = {0.3, 0.45, 0.65, 0.95, 1.35};
// What finding the first place an octave from the written notes costs: as
// much as a note heard from before it.
constexpr float kOtherOctave = 0.4f;
// A player heard playing on from the page shown, with no pause of more
// than `kPlayingPause` seconds between notes, has gone into it at least as
// far as the slowest tempo the first place is looked for at takes them in
// that time, less the piece's longest bar and at least `kPassedSlack`
// beats (a bar played again, notes unheard at the start). A place on the
// page nearer its start than that costs `kPassedLongAgo` more: the last
// notes fit it as they fit a figure the piece comes back to, a hymn's
// chords coming back in its phrases bars apart.
constexpr double kPlayingPause = 4;
constexpr double kPassedSlack = 4;
constexpr float kPassedLongAgo = 0.5f;
// The shifts a note locked on may be heard at from its written pitch, the
// octave the player sounds in learnt from four of the last six locks.
constexpr std::array<int, 5> kLockShifts = {0, 12, -12, 24, -24};

// A start an octave, a twelfth or two octaves from another: that note's
// partial, or a period under it, heard as a start of its own as a long
// note rings on in the room.
bool partial_interval(float apart) {
  return std::fabs(apart - 12) < 0.5f || std::fabs(apart - 19) < 0.5f || std::fabs(apart - 24) < 0.5f;
}

// A chord heard whose notes are all partials over `pitch` (its octave,
// twelfth, two octaves), and not one note with its own partials over it:
// the note at `pitch` ringing on, its fundamental faded under its partials
// (a horn's E-flat held heard at its end as the E-flat and B-flat over it).
bool partials_of(const OnsetEvent& chord, float pitch) {
  const auto notes = chord.notes.view();
  if (notes.size() < 2) return false;
  const auto over = [&](float base, std::uint8_t q) { return partial_interval(static_cast<float>(q) - base); };
  if (!std::all_of(notes.begin(), notes.end(), [&](std::uint8_t q) { return over(pitch, q); })) return false;
  return !std::all_of(notes.begin() + 1, notes.end(), [&](std::uint8_t q) { return over(notes[0], q); });
}

// How soon after a note a start at its partial is taken for that note
// ringing on (seconds).
constexpr double kPartialWithin = 1.0;

// What the time between two notes heard costs against the beats between
// the events they stand for at the tempo: nothing within half as fast or
// half as slow again (rubato, a tempo not yet learnt), more the further
// off, at most the cost of one note astray. The times are taken as a
// third of a second longer, so that an attack heard a little late (a
// bow's) weighs little on a short note, and a long note held twice as long
// as written costs about a sixth of a note astray: where only a few long
// notes have been heard, how long they were held tells the place that fits
// them from one whose notes are half as long.
float timing_cost(double seconds, double beats, double seconds_per_beat) {
  if (!(beats > 0)) return 0.0f;
  const double off = std::fabs(std::log2((seconds + 0.3) / (beats * seconds_per_beat + 0.3)));
  return static_cast<float>(std::min(0.7 * std::max(off - 0.6, 0.0), 0.8));
}

// What a note still held `seconds` after it was struck, nothing struck
// since, costs on an event of `beats`: nothing while the event may still
// be sounding, as much as a note held too long costs once the next event
// is overdue.
float held_cost(double seconds, double beats, double seconds_per_beat) {
  return seconds > beats * seconds_per_beat ? timing_cost(seconds, beats, seconds_per_beat) : 0.0f;
}

// How long after it was struck, how often, and until when a note held
// with nothing struck since is judged again (seconds): from when it is a
// long note, not one whose next is a little late.
constexpr double kHeldJudgeAfter = 1.0;
constexpr double kHeldJudgeEvery = 0.25;
constexpr double kHeldJudgeFor = 8;

// What the heard notes cost ending on event `last`: an edit distance in
// which a heard note matches an event (0, a near match 0.35, a miss 1.2),
// is a note start the score does not have (1; 0.2 for the same pitch
// struck again or a start at a partial of the note before or after it, or
// under a chord of octaves heard just before, or over the lowest note of
// a chord heard just before, or a chord of the pitch classes of the chord
// written where it is heard, or a chord of the note before and partials of
// the next heard less than 0.3 s before it, 0.6 for any other start heard
// that soon before the next: an attack heard twice), or an event is left
// out (0.5); the run may begin on any of the events before, the first
// notes heard may come from before it (0.4 each: the player was
// elsewhere), and the last note heard must match `last`. Two notes matched
// one after the other also cost the time between them against the beats
// between their events.
constexpr float kBeforeRun = 0.4f;
// Two events or more left out at once after a note matched cost as one
// jump: a player who skipped a bar. The time to the next note is then
// weighed against how long the note before it is held.
constexpr float kRunJump = 0.6f;
// What a note held on costs each time it is heard again (see `held_on`):
// half what the same pitch struck again costs.
constexpr float kSustainedAgain = 0.1f;
// Three notes matched in a row, heard evenly and slowly (each time between
// two of them 0.75 s or more, the second within a quarter of the first),
// cost the more the further apart in length the beats between them are
// written beyond twice: chords struck evenly a second and a half apart fit
// no place that has them three beats and one apart, whose times the
// tolerance of each alone lets pass. (Quick notes, whose attacks heard a
// little early or late make them uneven, and notes heard unevenly tell
// less: a note unheard, one heard late as its attack swells, a run that
// takes notes from both sides of a bar played again.)
constexpr double kEvenSeconds = 0.75;
constexpr double kEvenlyHeard = 0.32;  // log2 of 1.25
constexpr double kUnevenBeats = 1.0;   // log2 of 2
constexpr double kUneven = 0.5;
constexpr float kUnevenMost = 0.4f;
struct RunCell {
  float cost = INFINITY;
  double time = 0, beat = 0;  // the last note matched on the way, when `matched`
  bool matched = false;
  // The last note heard taken as a start the score does not have only as a
  // partial of the note heard after it.
  bool partial_of_next = false;
  // The seconds and beats from the note matched before the last one to
  // the last (none known: 0), and whether `beat` was moved on by a jump
  // (the time after it is then weighed against the note held before it).
  double gap = 0, gap_beats = 0;
  bool jumped = false;
};
// Whether the single note `h` was heard at the pitch of `other`: as close
// as a match needs, or the same semitone, as a bowed note heard sharp at
// its attack and flat later is.
bool heard_at_pitch_of(const OnsetEvent& h, const OnsetEvent& other) {
  return h.notes.count < 2 &&
         (std::fabs(other.pitch - h.pitch) < 0.5f || std::lround(other.pitch) == std::lround(h.pitch));
}

// Whether the first of the notes `heard` was struck where it was heard,
// not a note held on from the one heard before it at its pitch, `before`
// (none: nothing heard before it is known).
bool struck_first(std::span<const OnsetEvent> heard, const OnsetEvent* before) {
  return heard.empty() || before == nullptr || !heard_at_pitch_of(heard.front(), *before);
}

// A single note heard again at the pitch of the note heard just before it
// (at `before`), that note struck at `struck` on an event written `beats`
// long: the note held on, heard anew as it swells or its sound wavers, as
// a pad's does, while the event is written to sound; not an attack heard
// twice, less than 0.2 s apart.
bool held_on(double time, double before, double struck, double beats, double seconds_per_beat) {
  return time - before >= 0.2 && time - struck < beats * seconds_per_beat;
}

// How soon after a note heard at its pitch (seconds) it may be heard again
// just once and still be that note held, and how near that pitch
// (semitones): a sung note's pitch settling out of its scoop, or its
// swell, comes within half a second of its attack, at the pitch it was
// heard at; a release heard ringing comes at the note's end, and a start
// heard a third of a semitone off the note before it, in the same
// semitone, may be the next note a semitone from it (a vibraphone's Bb4
// heard sharp after its B4).
constexpr double kSettlesWithin = 0.5;
constexpr float kSettledApart = 0.25f;

// Whether `again`, heard at the pitch of the single note `first` heard just
// before it, is that note settling (see `kSettlesWithin`), not a start of
// its own. (Not after a chord: its pitch was not yet heard.)
bool settles_again(const OnsetEvent& first, const OnsetEvent& again) {
  return first.notes.count < 2 && first.confidence > 0 && again.time - first.time < kSettlesWithin &&
         std::fabs(again.pitch - first.pitch) < kSettledApart;
}

// When the last of the notes `heard` are one note held on through an event
// of `beats` (see `held_on`), heard again twice or more, or once as it
// settles, the first of them, where it was struck (not known where they run
// back to the first of the notes and that one was not struck where heard).
// Heard again once later, just before the next note, it may be that note's
// release ringing.
std::optional<std::size_t> held_from(std::span<const OnsetEvent> heard, bool first_struck, double beats,
                                     double seconds_per_beat) {
  const std::size_t m = heard.size();
  if (m < 2 || !heard_at_pitch_of(heard[m - 1], heard[m - 2])) return std::nullopt;
  std::size_t a = m - 2;
  while (a > 0 && heard_at_pitch_of(heard[a], heard[a - 1])) --a;
  if (a == 0 && !first_struck) return std::nullopt;
  if (a + 2 >= m && !settles_again(heard[a], heard[m - 1])) return std::nullopt;
  for (std::size_t i = a + 1; i < m; ++i)
    if (!held_on(heard[i].time, heard[i - 1].time, heard[a].time, beats, seconds_per_beat)) return std::nullopt;
  return a;
}

// (With `last_near`, a chord heard last may also match the chord or note
// of `last` nearly, at a near match's cost.)
float run_cost(std::span<const OnsetEvent> heard, std::span<const ScoreEvent> events, std::size_t last,
               double seconds_per_beat, int followed = 0, bool first_struck = true, bool last_near = false) {
  const std::size_t m = heard.size();
  if (m == 0 || m > kRelocateNotes) return INFINITY;
  // (A single note heard at the written pitch of `last` matches it too
  // where the octave followed, `followed` semitones from the written notes,
  // lies over them: an instrument whose low notes are heard through their
  // octave is heard at its high ones' own pitch.)
  const OnsetEvent& latest = heard[m - 1];
  const bool at_written = followed > 0 && latest.notes.count < 2 &&
                          match_cost(shifted(latest, -followed), events[last].pitches) == 0.0f;
  const float last_match = at_written ? 0.0f : match_cost(latest, events[last].pitches);
  if (last_match != 0.0f && !(last_near && latest.notes.count >= 2 && last_match < 1.0f)) return INFINITY;
  const std::size_t first = last + 1 >= kRelocateSpan ? last + 1 - kRelocateSpan : 0;
  const std::size_t w = last - first;  // events before `last` the others may use
  const auto timed = [&](const RunCell& from, double time, double beat) {
    if (!from.matched) return 0.0f;
    const double gap = time - from.time, beats = beat - from.beat;
    float c = timing_cost(gap, beats, seconds_per_beat);
    if (from.gap >= kEvenSeconds && from.gap_beats > 0 && gap >= kEvenSeconds && beats > 0 &&
        std::fabs(std::log2(gap / from.gap)) <= kEvenlyHeard) {
      const double apart = std::fabs(std::log2(beats / from.gap_beats)) - kUnevenBeats;
      c += std::min(static_cast<float>(kUneven * std::max(apart, 0.0)), kUnevenMost);
    }
    return c;
  };
  // Whether the note heard at `time` was struck then (see `struck_first`).
  const auto struck_at = [&](double time) {
    for (std::size_t a = 0; a < m; ++a)
      if (heard[a].time == time) return a == 0 ? first_struck : !heard_at_pitch_of(heard[a], heard[a - 1]);
    return false;
  };
  // d[i][k]: the first i heard notes against the first k events of the run;
  // j[i][k] the same with one jump taken on the way.
  using Table = std::array<std::array<RunCell, kRelocateSpan + 1>, kRelocateNotes>;
  Table d{}, j{};
  for (std::size_t k = 0; k <= w; ++k) d[0][k].cost = 0;
  for (std::size_t i = 1; i < m; ++i) {
    const OnsetEvent& h = heard[i - 1];
    // (The same pitch: as close as a match needs, or the same semitone,
    // as a bowed note heard sharp at its attack and flat later is.)
    // (Or a chord of that pitch and its octaves whose pitch heard is an
    // octave up: the note heard again with a partial louder than itself.)
    const auto its_octaves = [&](const OnsetEvent& before) {
      if (h.notes.count < 2 || h.confidence <= 0 || before.notes.count >= 2 || before.confidence <= 0) return false;
      const auto notes = h.notes.view();
      const long pitch = std::lround(before.pitch);
      return std::lround(h.pitch) > pitch && std::find(notes.begin(), notes.end(), pitch) != notes.end() &&
             std::all_of(notes.begin(), notes.end(), [&](std::uint8_t n) { return (n - pitch) % 12 == 0; });
    };
    // (Or a single note heard while the chord just before it still rings,
    // that chord holding the note and a partial of it: a voice's note heard
    // first as a chord of it, the note before still sounding and their
    // partials, then alone at its pitch as it swells. The chord of a
    // plucked line's strings ringing on holds no partial of its notes.)
    const auto out_of_chord = [&](const OnsetEvent& before) {
      if (h.notes.count >= 2 || before.notes.count < 2 || h.time - before.time >= kRingingSeconds) return false;
      const auto notes = before.notes.view();
      const long note = std::lround(h.pitch);
      return std::find(notes.begin(), notes.end(), note) != notes.end() &&
             std::any_of(notes.begin(), notes.end(),
                         [&](std::uint8_t n) { return partial_interval(static_cast<float>(n - note)); });
    };
    // (Or a chord heard with a pitch, its lowest note, while the note or
    // chord heard just before it at that note still rings: one note heard
    // again with its partials over it, a voice's or an organ's note heard
    // twice as it swells.)
    const auto with_partials = [&](const OnsetEvent& before) {
      if (h.notes.count < 2 || h.confidence <= 0 || h.time - before.time >= kRingingSeconds) return false;
      const std::uint8_t lowest = h.notes.view()[0];
      const long under = before.notes.count < 2 ? std::lround(before.pitch) : before.notes.view()[0];
      return lowest == under && std::lround(h.pitch) == lowest;
    };
    const auto same_pitch = [&](const OnsetEvent& other) { return heard_at_pitch_of(h, other); };
    // (Or a single note heard just after a chord of its partials alone,
    // itself heard after a chord holding the note: the note swelling in
    // heard three times, with the note before still ringing, through its
    // partials, then at its pitch. A cello's A3 after its B3, heard as A3
    // and B3, as A4 and E5, then as A3.)
    const auto through_partials_from_chord = [&] {
      if (i < 3 || h.notes.count >= 2 || h.confidence <= 0 || h.time - heard[i - 2].time >= kSlowAttackPartials ||
          !partials_of(heard[i - 2], h.pitch))
        return false;
      const OnsetEvent& chord = heard[i - 3];
      const auto notes = chord.notes.view();
      return chord.notes.count >= 2 && h.time - chord.time < kRingingSeconds &&
             std::find(notes.begin(), notes.end(), std::lround(h.pitch)) != notes.end();
    };
    const bool again = i >= 2 && (same_pitch(heard[i - 2]) || its_octaves(heard[i - 2]) || out_of_chord(heard[i - 2]) ||
                                  with_partials(heard[i - 2]) || through_partials_from_chord());
    // (Or, where the run stands on a note at its pitch, the single note
    // heard two before it, the note between at the pitch heard before that
    // one and this note less than 0.2 s after it: two notes heard in turn
    // twice, the one just ended ringing on in the room as the level of the
    // one held wavers.)
    const auto pitched = [](const OnsetEvent& e) { return e.notes.count < 2 && e.confidence > 0; };
    const bool rings_again = i >= 4 && pitched(h) && pitched(heard[i - 2]) && pitched(heard[i - 3]) &&
                             pitched(heard[i - 4]) && same_pitch(heard[i - 3]) &&
                             std::lround(heard[i - 2].pitch) == std::lround(heard[i - 4].pitch) &&
                             h.time - heard[i - 2].time < 0.2;
    // (A start at a partial of the note before it or after it.)
    const auto partial_apart = [&](const OnsetEvent& other) {
      return h.notes.count < 2 && other.notes.count < 2 && partial_interval(std::fabs(h.pitch - other.pitch));
    };
    // (Or a start an octave, a twelfth or two octaves under a note of a
    // chord of octaves heard one or two notes before it: a struck bell is
    // heard first as its upper partials, its octave and double octave, and
    // its own pitch comes through only later, often once the next note has
    // been struck.)
    const auto under_chord = [&](const OnsetEvent& chord) {
      if (h.notes.count >= 2 || chord.notes.count < 2) return false;
      const auto notes = chord.notes.view();
      if (std::any_of(notes.begin(), notes.end(), [&](std::uint8_t n) { return n % 12 != notes[0] % 12; }))
        return false;
      return std::any_of(notes.begin(), notes.end(),
                         [&](std::uint8_t n) { return partial_interval(static_cast<float>(n) - h.pitch); });
    };
    // (Or a start an octave, a twelfth or two octaves over the lowest note
    // of a chord heard just before it: a low note heard with a stray note
    // over it, whose partial is then heard as a start of its own as the
    // note rings on.)
    const auto over_chord = [&](const OnsetEvent& chord) {
      return h.notes.count < 2 && chord.notes.count >= 2 &&
             partial_interval(h.pitch - static_cast<float>(chord.notes.view()[0]));
    };
    // (A chord heard whose every note is an octave, a twelfth or two
    // octaves over the single note written: that note heard through its
    // partials alone, its own pitch too low to come through, as much that
    // note as its pitch heard would be.)
    const auto through_partials = [&](std::span<const std::uint8_t> written) {
      if (h.notes.count < 2 || written.size() != 1) return false;
      const auto notes = h.notes.view();
      return std::all_of(notes.begin(), notes.end(), [&](std::uint8_t n) {
        return partial_interval(static_cast<float>(n) - static_cast<float>(written[0]));
      });
    };
    // (Or a chord all of whose notes are of the pitch classes of the chord
    // of three or more written where the run stands, or a fifth over one
    // of them: that chord held, swelling again as an organ's or a string
    // section's held chord does, and heard through other partials as it
    // swells, an organ's quint stop or its low stop's third partials
    // among them.)
    std::bitset<12> heard_classes;
    for (const std::uint8_t n : h.notes.view()) heard_classes.set(n % 12);
    const auto held_chord = [&](std::span<const std::uint8_t> written) {
      if (h.notes.count < 2 || written.size() < 3) return false;
      return (heard_classes & ~classes_and_fifths(written)).none();
    };
    const bool partial_of_before = i >= 2 && partial_apart(heard[i - 2]);
    // (Or a chord heard just before the next note of the note heard before
    // it, still ringing (a chord's lowest), and partials of that next note:
    // the next note's attack heard first through its partials over the note
    // it follows, a reed's F#4 struck as its B4 rings, heard as B4 and C#6,
    // then as F#4; a note swelling in, as synth strings' does, comes
    // through at its own pitch only a quarter second after its partials.)
    const bool doubled = heard[i].time - h.time < 0.2;
    const auto attack_of_next = [&](const OnsetEvent& next) {
      if (i < 2 || !(next.time - h.time < kSlowAttackPartials) || h.notes.count < 2 || next.notes.count >= 2 ||
          next.confidence <= 0)
        return false;
      const OnsetEvent& before = heard[i - 2];
      const long ringing = before.notes.count < 2 ? std::lround(before.pitch) : before.notes.view()[0];
      const auto notes = h.notes.view();
      const auto of_next = [&](std::uint8_t n) { return partial_interval(static_cast<float>(n) - next.pitch); };
      return std::any_of(notes.begin(), notes.end(), of_next) &&
             std::all_of(notes.begin(), notes.end(), [&](std::uint8_t n) { return of_next(n) || n == ringing; });
    };
    const bool partial_of_next = partial_apart(heard[i]) || attack_of_next(heard[i]);
    const bool partial_in_chord = (i >= 2 && (under_chord(heard[i - 2]) || over_chord(heard[i - 2]))) ||
                                  (i >= 3 && under_chord(heard[i - 3]));
    // (A start taken as a partial of the next note alone leaves that note
    // to have sounded: the next is then no start the score lacks as a
    // partial of this one in turn, two starts explaining each other while
    // neither was played. Not for the first note of the run, whose note
    // before it is not among those looked at, nor where this start came
    // less than 0.2 s after the note before it: that note's attack heard
    // again, it sounded there.)
    const bool alone_partial_of_next = i >= 2 && h.time - heard[i - 2].time >= 0.2;
    d[i][0] = {d[i - 1][0].cost + kBeforeRun};
    for (std::size_t k = 1; k <= w; ++k) {
      const ScoreEvent& e = events[first + k - 1];
      const float c = through_partials(e.pitches) ? 0.0f : match_cost(h, e.pitches);
      const auto cell = [&](const Table& t, bool jumps) {
        const RunCell& diagonal = t[i - 1][k - 1];
        RunCell best = jumps ? RunCell{} : RunCell{kBeforeRun * static_cast<float>(i)};
        const auto offer = [&](const RunCell& cand) {
          if (cand.cost < best.cost) best = cand;
        };
        if (c < 1.0f) {
          const float match = c == 0.0f ? 0.0f : 0.35f;
          const bool known_gap = diagonal.matched && !diagonal.jumped;
          offer({diagonal.cost + match + timed(diagonal, h.time, e.start_beat), h.time, e.start_beat, true, false,
                 known_gap ? h.time - diagonal.time : 0.0, known_gap ? e.start_beat - diagonal.beat : 0.0});
          // The run may also begin here, the notes before all from before
          // it: a cheaper way to this cell than the diagonal's once the
          // diagonal's last match is too early or too late for this one.
          if (!jumps) offer({kBeforeRun * static_cast<float>(i - 1) + match, h.time, e.start_beat, true});
        } else offer({diagonal.cost + 1.2f, diagonal.time, diagonal.beat, diagonal.matched});
        RunCell extra = t[i - 1][k];
        const bool cheap = again || (rings_again && c == 0.0f) || partial_in_chord || held_chord(e.pitches) ||
                           (partial_of_before && !extra.partial_of_next);
        // (The note heard again at the pitch of the event the note before
        // it matched, that note struck there and held on, costs little: a
        // slow air's held notes would otherwise fill the notes looked for
        // with hearings of one note, and the place a figure ends on, its
        // note before heard as held, fit those no better than a place that
        // has none of it. Not from a note that was itself such a hearing:
        // how long the note was held is not known from it.)
        const bool sustained = i >= 2 && same_pitch(heard[i - 2]) && extra.matched && extra.beat == e.start_beat &&
                               c == 0.0f && struck_at(extra.time) &&
                               held_on(h.time, heard[i - 2].time, extra.time, e.duration_beats, seconds_per_beat);
        extra.cost += sustained ? kSustainedAgain : cheap || partial_of_next ? 0.2f : doubled ? 0.6f : 1.0f;
        extra.partial_of_next = partial_of_next && !cheap && alone_partial_of_next;
        offer(extra);
        RunCell skipped = t[i][k - 1];
        skipped.cost += 0.5f;
        offer(skipped);
        if (jumps)
          for (std::size_t from = 1; from + 2 <= k; ++from) {
            if (!d[i][from].matched) continue;
            RunCell jumped = d[i][from];
            jumped.cost += kRunJump;
            jumped.beat += events[first + k].start_beat - events[first + from].start_beat;
            jumped.gap = jumped.gap_beats = 0;
            jumped.jumped = true;
            // Of paths as cheap, the one that jumps last keeps the notes
            // before the jump in order (the time after the jump is weighed
            // against the note then held).
            if (jumped.cost <= best.cost) best = jumped;
          }
        return best;
      };
      d[i][k] = cell(d, false);
      j[i][k] = cell(j, true);
    }
  }
  // (The notes before the last may all come from before the run: a cell
  // keeps only its cheapest way there, which the time to the last note may
  // make dearer than that.)
  float cost = kBeforeRun * static_cast<float>(m - 1);
  for (const RunCell& end : {d[m - 1][w], j[m - 1][w]})
    cost = std::min(cost, end.cost + timed(end, heard[m - 1].time, events[last].start_beat));
  cost += last_match;
  // (Or the last notes heard are the note struck at `last` held on.)
  if (const auto a = held_from(heard, first_struck, events[last].duration_beats, seconds_per_beat))
    cost = std::min(cost,
                    run_cost(heard.first(*a + 1), events, last, seconds_per_beat, followed, first_struck, last_near) +
                        kSustainedAgain * static_cast<float>(m - 1 - *a));
  return cost;
}

// Whether a chord heard at `time` holds the single note of event `i` still
// ringing from the note or chord heard before it, `before`, and the note of
// one of the next two events, which did not sound there: the player has
// gone on to that event. (A plucked line's strings ring on under each
// pluck: the chord may hold three or four of its notes.) Not through a
// note `carried` on from the starts before it: that one was not struck.
bool ringing_into_next(const OnsetEvent& event, double time, const std::optional<OnsetEvent>& before,
                       const std::bitset<256>& carried, std::span<const ScoreEvent> events, std::size_t i) {
  if (!before || event.notes.count < 2 || events[i].pitches.size() != 1 || time - before->time >= kRingingSeconds)
    return false;
  const std::uint8_t held = events[i].pitches[0];
  if (!sounded_in(*before, held)) return false;
  // (A chord of three or more is strings ringing on only where it carries
  // on two or more of the notes heard before it: a voice's chord of its
  // partials carries on its note alone.)
  const auto notes = event.notes.view();
  if (notes.size() > 2 &&
      std::count_if(notes.begin(), notes.end(), [&](std::uint8_t n) { return sounded_in(*before, n); }) < 2)
    return false;
  for (const std::uint8_t other : notes) {
    if (other == held || sounded_in(*before, other) || carried.test(other)) continue;
    for (std::size_t k = i + 1; k < events.size() && k <= i + 2; ++k)
      if (events[k].pitches.size() == 1 && events[k].pitches[0] == other) return true;
  }
  return false;
}

// The notes a chord heard at `time` carries on from the starts heard
// before it, `before` (oldest first), where it is the note heard last
// swelling in: a start at that note's pitch again, less than a fifth of a
// second on, its other notes sounding in starts heard within the time a
// note rings on (a pad's slow attack rises over notes that still ring, and
// is heard a second time as it swells). None of them is a note struck
// now: a single note's event matched through one of them, not at the
// chord's own pitch, costs as a note ringing into the next does.
std::bitset<256> swelling_carries(const OnsetEvent& event, double time, const std::deque<OnsetEvent>& before) {
  std::bitset<256> carried;
  if (before.empty() || event.notes.count < 2 || event.confidence <= 0 || time - before.back().time >= 0.2)
    return carried;
  const long own = std::lround(event.pitch);
  if (own < 0 || own > 255 || std::fabs(event.pitch - static_cast<float>(own)) >= 0.5f ||
      !sounded_in(before.back(), static_cast<std::uint8_t>(own)))
    return carried;
  for (const std::uint8_t note : event.notes.view()) {
    if (note == own) continue;
    for (const OnsetEvent& b : before)
      if (time - b.time < kRingingSeconds && sounded_in(b, note)) carried.set(note);
  }
  return carried;
}

// Whether a single note heard is the single note `pitches`, sounding
// `transpose` semitones from it and under C3, heard at its third partial,
// an octave and a fifth above it (a double bass's D2 heard as A3).
bool heard_at_third_partial(const OnsetEvent& event, std::span<const std::uint8_t> pitches, int transpose) {
  return event.notes.count < 2 && event.confidence > 0 && pitches.size() == 1 &&
         static_cast<int>(pitches[0]) + transpose < kLowestThirdPartial &&
         std::fabs(event.pitch - static_cast<float>(pitches[0] + 19)) < 0.5f;
}

// The share of how long a note was held before it was heard again, ringing
// as it is let go, within which the next note may follow that hearing (at
// least a fifth of a second): a player lifts a long note sooner before the
// next than a short one.
constexpr double kReleaseShare = 0.05;

// How near a semitone (semitones) and how long before the next start
// (seconds) a start heard is a note settled at its pitch, not the attack
// of the next sliding into it.
constexpr float kSettledPitch = 0.15f;
constexpr double kSettledSeconds = 0.25;
// How far from any semitone (semitones) a start is heard well off pitch,
// and how soon after one heard squarely on a semitone (seconds) it may
// still be that attack heard again: a plucked string heard on its pitch as
// it is struck and sharp a sixth of a second later.
constexpr float kOffSemitone = 0.25f;
constexpr double kSlideSeconds = 0.2;

// An attack heard again, the second hearing the note itself at the pitch
// it settles on: the start of a note heard up to three tenths of a second
// before at the pitch it slides from (most of a semitone away: a sung
// note's attack settles that late), or up to a fifth of a second before
// as the two notes either side of it (a sung note wavering between them)
// or, a note sounding under C3, as a chord over it with its octave among
// them (its partials, heard before its fundamental is: a slap bass's B1
// heard first as B2, F#3 and more), or at the pitch of the note held
// before it, still ringing, or at any pitch (a thud) less than a tenth of
// a second before, or as a chord holding the note heard just before it,
// still ringing, less than a tenth of a second before (a synth brass's G4
// after its E-flat4, heard first as E-flat4, F4 and B4). Which of them:
// the attack heard at another pitch, or the note held before it ringing
// on. (The notes heard are shifted to the
// written ones: the player sounds `transpose` semitones from them.)
enum class HeardAgain { No, Attack, HeldNoteRinging };
HeardAgain heard_again(const OnsetEvent& event, std::span<const OnsetEvent> recent, int transpose) {
  const auto single = [](const OnsetEvent& e) { return e.notes.count < 2; };
  if (recent.empty() || !(event.time - recent.back().time < 0.3) || !single(event)) return HeardAgain::No;
  const OnsetEvent& last = recent.back();
  const double after = event.time - last.time;
  if (!single(last)) {
    const auto notes = last.notes.view();
    const bool between_two = notes.size() == 2 && notes[1] - notes[0] == 2 &&
                             std::fabs(event.pitch - static_cast<float>(notes[0] + 1)) < 0.5f;
    const long note = std::lround(event.pitch);
    const bool fundamental = static_cast<int>(note) + transpose < kLowestThirdPartial &&
                             event.pitch < static_cast<float>(notes[0]) - 0.5f &&
                             std::find(notes.begin(), notes.end(), note + 12) != notes.end();
    const OnsetEvent* before = recent.size() >= 2 ? &recent[recent.size() - 2] : nullptr;
    const bool over_ringing = before != nullptr && single(*before) && after < 0.1 &&
                              std::find(notes.begin(), notes.end(), std::lround(before->pitch)) != notes.end();
    return (after < 0.2 && (between_two || fundamental)) || over_ringing ? HeardAgain::Attack : HeardAgain::No;
  }
  // (Not from a start heard squarely on a semitone a quarter of a second
  // or more before: that is a note of its own, and the next one heard a
  // little off its pitch, a trumpet's step up a semitone heard flat.)
  // (Nor from one heard squarely on a semitone to one heard well off any
  // more than a fifth of a second later: an attack settles onto its pitch,
  // not off it. A reed's F4 heard on its pitch and its E4 a quarter second
  // later heard sharp are two notes.)
  const auto off_semitone = [](const OnsetEvent& e) { return std::fabs(e.pitch - std::round(e.pitch)); };
  const bool settled = off_semitone(last) < kSettledPitch &&
                       (after >= kSettledSeconds || (after >= kSlideSeconds && off_semitone(event) >= kOffSemitone));
  const bool sliding = std::lround(event.pitch) != std::lround(last.pitch) &&
                       std::fabs(event.pitch - last.pitch) < 0.75f && !settled;
  const OnsetEvent* held = recent.size() >= 2 ? &recent[recent.size() - 2] : nullptr;
  const bool ringing = held != nullptr && single(*held) && std::fabs(held->pitch - last.pitch) < 0.5f &&
                       last.time - held->time > 0.4 && std::fabs(event.pitch - last.pitch) >= 0.5f;
  // (Nor, however soon, from a start heard squarely on a semitone to one
  // heard squarely on another a step or a third from it: that is the next
  // note of a quick run, not the attack settling, which comes to a pitch
  // near the one first heard or heard through a partial of it.)
  const double step = std::fabs(std::round(event.pitch) - std::round(last.pitch));
  const bool next_in_run = off_semitone(last) < kSettledPitch && off_semitone(event) < kSettledPitch &&
                           last.confidence > 0 && event.confidence > 0 && step >= 2 && step <= 4;
  if (sliding || (after < 0.1 && !next_in_run)) return HeardAgain::Attack;
  // (A slow chorale's B-flat3 held five seconds is heard again as it is let
  // go a fifth of a second before the B-flat4 after it.)
  const double release_within = held == nullptr ? 0.2 : std::max(0.2, kReleaseShare * (last.time - held->time));
  return after < release_within && ringing ? HeardAgain::HeldNoteRinging : HeardAgain::No;
}

// How many bars start after beat `from` up to beat `to`.
std::ptrdiff_t bars_between(std::span<const BarMark> marks, double from, double to) {
  const auto starts_after = [&](double beat) {
    return std::upper_bound(marks.begin(), marks.end(), beat + 1e-9,
                            [](double b, const BarMark& m) { return b < m.beat; });
  };
  return std::distance(starts_after(from), starts_after(to));
}

}  // namespace

CuedFollower::CuedFollower(CuedNotes notes, double start_time, double seconds_per_beat)
    : notes_(std::move(notes)), start_time_(start_time), nominal_(seconds_per_beat), fresh_(notes_.events.size()) {
  cells_.resize(notes_.events.size());
  for (const ScoreEvent& e : notes_.events)
    for (const std::uint8_t p : e.pitches) piece_pitches_.set(p);
  for (std::size_t m = 0; m < notes_.marks.size(); ++m)
    longest_bar_ = std::max(longest_bar_, (m + 1 < notes_.marks.size() ? notes_.marks[m + 1].beat : notes_.end_beat) -
                                              notes_.marks[m].beat);
  for (std::size_t i = 0; i + 1 < notes_.events.size(); ++i) {
    const auto& a = notes_.events[i].pitches;
    const auto& b = notes_.events[i + 1].pitches;
    strikes_again_ = strikes_again_ || std::any_of(a.begin(), a.end(), [&](std::uint8_t p) {
                       return std::find(b.begin(), b.end(), p) != b.end();
                     });
  }
  start_cell_ = CuedCell{};
  seconds_per_beat_ = seconds_per_beat;
  last_onset_time_ = start_time;
  last_advance_time_ = start_time;
  lock_time_ = start_time;
}

bool CuedFollower::in_piece(float pitch) const {
  // The one pitch within half a semitone, where there is one, is the nearest.
  const long p = std::lround(pitch);
  return p >= 0 && p < static_cast<long>(piece_pitches_.size()) && std::fabs(static_cast<float>(p) - pitch) < 0.5f &&
         piece_pitches_.test(static_cast<std::size_t>(p));
}

CuedFollower::CuedFollower(CuedNotes notes, double start_time, double from_beat, Unprompted)
    : CuedFollower(std::move(notes), start_time, kUnpromptedBeat) {
  unprompted_ = true;
  start_cell_.reset();
  lock_beat_ = from_beat;
}

void CuedFollower::look_from(double beat) {
  if (!unprompted_ || locked_) return;
  lock_beat_ = beat;
  recent_.clear();
  left_recent_.reset();
  last_kept_.reset();
  before_last_.reset();
  playing_since_.reset();
}

double CuedFollower::extrapolated_beat(double x) const {
  const auto& ev = notes_.events;
  const std::size_t idx = locked_ ? lock_index_ + std::min<std::uint32_t>(onsets_since_lock_, 8) + 1 : 0;
  const double cap = (idx < ev.size() ? ev[idx].start_beat : notes_.end_beat) - 0.001;
  return std::max(lock_beat_, std::min(std::max(x - lock_time_, 0.0) / seconds_per_beat_ + lock_beat_, cap));
}

void CuedFollower::shift_times(double by) {
  lock_time_ += by;
  for (std::size_t i = lo_; i < hi_; ++i)
    if (cells_[i]) cells_[i]->time += by;
}

bool CuedFollower::resume_check(double t) {
  // A pause is silence beyond what the score holds: two beats more than the
  // note last heard lasts (three beats after a quarter note), less that
  // note's own length. A whole note is no pause.
  const double gap = t - last_onset_time_;
  if (!locked_) return false;
  const auto& events = notes_.events;
  const std::size_t at = std::min<std::size_t>(lock_index_ + onsets_since_lock_, events.size() - 1);
  double held = std::max(events[at].duration_beats, 1.0);
  // The note last heard may be any of the next few it matches: a player
  // who skipped a bar onto a long note is holding it, not pausing. (That
  // note as heard in the octave followed now: the octave learnt on it
  // leaves no notes kept for the relocation search.)
  if (last_kept_) {
    const OnsetEvent last = shifted(*last_kept_, transpose_);
    for (std::size_t i = lock_index_ + 1; i < std::min(at + 7, events.size()); ++i)
      if (match_cost(last, events[i].pitches) == 0.0f) held = std::max(held, events[i].duration_beats);
  }
  if (!(gap > (held + 2) * seconds_per_beat_)) return false;
  shift_times(std::max(gap - held * seconds_per_beat_, 0.0));
  // (Kept aside where the sound held on all through the gap, at its level,
  // not ringing away: the player may have played on, the starts unheard, a
  // choir's chords sung on without an attack heard. See `kPlayedOnLate`.)
  gap_points_.clear();
  if (!silent_ && !(gap_recorded_ && gap_end_ > last_onset_time_) && level_ >= kHeldOnShare * peak_level_ &&
      !tempo_points_.empty()) {
    gap_points_ = tempo_points_;
    gap_from_index_ = lock_index_;
    gap_seconds_per_beat_ = seconds_per_beat_;
  }
  tempo_points_.clear();
  const bool long_gap = gap_recorded_ && gap_end_ >= last_onset_time_ &&
                        gap_end_ - gap_start_ >= 1.5 * seconds_per_beat_;
  const bool long_silence = silent_ && t - silent_start_ >= 1.5 * seconds_per_beat_;
  const auto& ev = notes_.events;
  if ((long_gap || long_silence) && lock_index_ + 1 < ev.size() && ev[lock_index_ + 1].start_beat <= lock_beat_ + 1.5) {
    jump_expected_ = true;
    jump_beat_ = lock_beat_;
    jump_index_ = lock_index_;
    jump_countdown_ = 6;
  }
  return true;
}

void CuedFollower::note_unpitched_onset(double t) {
  if (t < start_time_ - 0.25 * nominal_) return;
  resume_check(t);
  held_search_.reset();
  last_onset_time_ = std::max(last_onset_time_, t);
  last_advance_time_ = std::max(last_advance_time_, t);
  ++onsets_since_lock_;
}

void CuedFollower::note_sound(float level, double now) {
  // (The level smoothed over a few frames, and its peak since the last
  // start heard.)
  level_ += 0.2f * (level - level_);
  if (peak_from_ != last_onset_time_) {
    peak_from_ = last_onset_time_;
    peak_level_ = level_;
  }
  peak_level_ = std::max(peak_level_, level_);
  if (level >= kSoundingLevel) {
    if (silent_) {
      gap_recorded_ = true;
      gap_start_ = silent_start_;
      gap_end_ = now;
      silent_ = false;
    }
  } else if (!silent_) {
    silent_ = true;
    silent_start_ = now;
  }
}

void CuedFollower::step(const OnsetEvent& heard) {
  if (heard.time < start_time_ - 0.25 * nominal_) return;
  // An attack heard again is one note, heard at the pitch it settles on
  // and when it was first heard: the search goes back to where it stood
  // before that first hearing and takes the note afresh.
  const OnsetEvent event = transpose_ != 0 ? shifted(heard, transpose_) : heard;
  const std::vector<OnsetEvent> recent(recent_.begin(), recent_.end());
  const HeardAgain again = before_last_ ? heard_again(event, recent, transpose_) : HeardAgain::No;
  // (Not where the start taken for the note held ringing on found the
  // player at that note, where the search had followed another: a player
  // who skipped onto a long note, heard at its pitch again as it ends just
  // before the next note, is found there at that hearing, and the note
  // held is the one played, not one ringing on from where the follower
  // stood.)
  const bool found_held_note = again == HeardAgain::HeldNoteRinging && locked_ && lock_time_ == recent_.back().time &&
                               match_cost(recent_.back(), notes_.events[lock_index_].pitches) == 0.0f &&
                               !(before_last_->locked_ &&
                                 match_cost(recent_.back(), notes_.events[before_last_->lock_index_].pitches) == 0.0f);
  // (Not where the first hearing had the relocation search find the player
  // elsewhere and this one is at the pitch of the event just before the
  // place found: that is the note before still ringing as the one found
  // swells in, not its attack settling, and it is no start of its own. A
  // pad's E4 heard again as the F#4 before it would send the search back
  // to where it stood, bars on from the player, and take the F#4 there.)
  if (again == HeardAgain::Attack && relocations_ > before_last_->relocations_ && locked_ && lock_index_ > 0 &&
      match_cost(event, notes_.events[lock_index_ - 1].pitches) == 0.0f)
    return;
  if (again != HeardAgain::No && !found_held_note) {
    const double first = recent_.back().time;
    static_cast<CuedSearch&>(*this) = *before_last_;
    search(heard, first);
    return;
  }
  if (found_held_note) {
    // The note held was struck when first heard: the place found keeps that
    // time (taken from its hearing as it ends, the next note would seem
    // early by all the note was held, and not be taken where it is).
    const double struck = recent_[recent_.size() - 2].time, heard_at = recent_.back().time;
    for (std::size_t i = lo_; i < hi_; ++i)
      if (cells_[i] && cells_[i]->time == heard_at) {
        cells_[i]->time = struck;
        if (!cells_[i]->matches.empty() && cells_[i]->matches.back().first == heard_at)
          cells_[i]->matches.back().first = struck;
      }
    lock_time_ = struck;
    if (!tempo_points_.empty() && tempo_points_.back().first == heard_at) tempo_points_.back().first = struck;
  }
  before_last_ = static_cast<const CuedSearch&>(*this);
  search(heard, std::nullopt);
}

// A chord heard within the written length of the chord locked on, where
// the follower holds its place, every note of it heard in that chord's
// attack, is that chord heard again as it rings or is let go, where the
// next event has a note the attack did not hold (at its pitch or an octave
// over): no note struck. (A nylon string's D minor chord held two beats,
// heard at its attack as D3, F3, A3 and C4 and at its ring as D3, F3 and
// C4, would be the F3 of the melody after the low B-flat to come.)
bool CuedFollower::chord_ringing_on(const OnsetEvent& event, double y) const {
  const auto& ev = notes_.events;
  if (!holds_place() || lock_index_ + 1 >= ev.size() || ev[lock_index_].pitches.size() < 2 || event.notes.count < 2 ||
      y - lock_time_ >= std::min(kRingingSeconds, ev[lock_index_].duration_beats * seconds_per_beat_))
    return false;
  const auto attack = std::find_if(recent_.begin(), recent_.end(),
                                   [&](const OnsetEvent& e) { return e.time == lock_time_; });
  if (attack == recent_.end() || attack->notes.count < 2) return false;
  const auto heard = event.notes.view();
  const auto& next = ev[lock_index_ + 1].pitches;
  const auto in_attack = [&](std::uint8_t q) { return sounded_in(*attack, q); };
  return std::all_of(heard.begin(), heard.end(), in_attack) &&
         std::any_of(next.begin(), next.end(),
                     [&](std::uint8_t q) { return !in_attack(q) && !in_attack(static_cast<std::uint8_t>(q + 12)); });
}

bool CuedFollower::holds_place() const {
  return locked_ && held_locks_ >= kHeldLocks && lock_confidence_ >= kHeldConfidence;
}

void CuedFollower::search(const OnsetEvent& heard, std::optional<double> first) {
  held_search_.reset();
  const double y = first.value_or(heard.time);
  const OnsetEvent event = transpose_ != 0 ? shifted(heard, transpose_) : heard;
  const auto& ev = notes_.events;
  const std::size_t n = ev.size();

  const double prev = last_onset_time_;
  if (unprompted_ && !locked_ && (!playing_since_ || y - prev > kPlayingPause)) playing_since_ = y;
  const bool paused = resume_check(y);
  const std::optional<OnsetEvent> heard_before = recent_.empty() ? std::nullopt
                                                                 : std::optional<OnsetEvent>(recent_.back());
  // (A start at a partial over the note heard just before, as that note
  // rings on, at a pitch the piece never has, is that note to the search,
  // not one more of the notes kept for it: a voice's B3 heard as B3, B4,
  // F#5 and B4 again would fill them and leave no room for the notes the
  // player went on to. A leap the piece has to such a pitch is a note. A
  // chord of that note's partials alone, heard as it fades, is that note
  // too: a horn's held E-flat heard at its end as the E-flat and B-flat
  // over it, kept, has the search find the player at the piece's next
  // E-flat, notes ahead.)
  const bool ringing_partial = heard_before && heard_before->notes.count < 2 && event.notes.count < 2 &&
                               y - heard_before->time < kPartialWithin &&
                               partial_interval(event.pitch - heard_before->pitch) && !in_piece(event.pitch);
  const bool ringing_partials = heard_before && heard_before->notes.count < 2 &&
                                partials_of(event, heard_before->pitch) && y - heard_before->time < kPartialWithin;
  const std::bitset<256> carried = swelling_carries(event, y, recent_);
  // (A chord heard at the pitch of the single note locked on while it is
  // written to sound, its period that note's and the note among its own,
  // near a single note only through a note a fifth over another of its
  // own, is the note locked on held with its quint stop: an organ's
  // B-flat4 held, heard again with its F5, is no near match for the F4 to
  // come.)
  const auto near_only_through_stop = [&](std::span<const std::uint8_t> written) {
    if (!locked_ || lock_index_ >= n || written.size() != 1) return false;
    const auto heard_notes = event.notes.view();
    const auto& held = ev[lock_index_].pitches;
    return held.size() == 1 && event.notes.count >= 2 && event.confidence > 0 &&
           std::fabs(event.pitch - static_cast<float>(held[0])) < 0.5f &&
           std::find(heard_notes.begin(), heard_notes.end(), held[0]) != heard_notes.end() &&
           y - lock_time_ < ev[lock_index_].duration_beats * seconds_per_beat_ &&
           std::none_of(heard_notes.begin(), heard_notes.end(),
                        [&](std::uint8_t q) { return q % 12 == written[0] % 12 && !fifth_over_other(event.notes, q); });
  };
  // (A single note heard at the pitch of a start heard within the time a
  // note rings on is that note still ringing, heard again as the next note
  // comes in: an event an octave from it is no near match for it. A pad's
  // E4 heard again after the G4 that followed it is not the E5 to come.)
  const long own = std::lround(event.pitch);
  const bool still_ringing = event.notes.count < 2 && event.confidence > 0 && own >= 0 && own <= 255 &&
                             std::any_of(recent_.begin(), recent_.end(), [&](const OnsetEvent& b) {
                               return y - b.time < kRingingSeconds && sounded_in(b, static_cast<std::uint8_t>(own));
                             });
  if (chord_ringing_on(event, y)) {
    last_onset_time_ = std::max(last_onset_time_, heard.time);
    return;
  }
  if (!ringing_partial && !ringing_partials) {
    // (In a piece that never strikes a note again at once, a single note
    // heard at the pitch of the three notes kept last is that note held on,
    // heard anew as its bow or its level wavers: of its hearings the
    // search keeps the first, where it was struck, and the last two, so
    // that a long note heard again and again leaves the notes before it
    // in view, and a bar played again that begins on a long note is told
    // from the same note elsewhere by how long it is held. Not at the
    // pitch of the note locked on: that note held is the place, its
    // hearings judged against its own length.)
    const std::size_t r = recent_.size();
    if (!strikes_again_ && r >= 3 && heard_at_pitch_of(event, recent_[r - 1]) &&
        heard_at_pitch_of(event, recent_[r - 2]) && heard_at_pitch_of(event, recent_[r - 3]) &&
        !(locked_ && match_cost(event, ev[lock_index_].pitches) == 0.0f))
      recent_.erase(recent_.end() - 2);
    recent_.push_back(event);
    recent_.back().time = y;
    last_kept_ = heard;
    last_kept_->time = y;
    if (recent_.size() > kRelocateNotes) {
      left_recent_ = recent_.front();
      recent_.pop_front();
    }
  }
  last_onset_time_ = std::max(last_onset_time_, heard.time);

  bool jump_match = false;
  if (jump_expected_)
    for (std::size_t i = 0; i <= jump_index_ && i < n; ++i)
      if (ev[i].start_beat >= jump_beat_ - 8 && match_cost(event, ev[i].pitches) < 1) {
        jump_match = true;
        break;
      }

  bool hold = false;
  if (locked_) {
    const std::size_t from = lock_index_ > 0 ? lock_index_ - 1 : 0;
    const std::size_t to = std::min<std::size_t>(lock_index_ + std::min<std::uint32_t>(onsets_since_lock_, 8) + 6, n);
    bool fits = false;
    for (std::size_t i = from; i < to && !fits; ++i) fits = match_cost(event, ev[i].pitches) < 1;
    hold = !fits && !jump_match;
    if (hold && !paused && holds_ > 0) shift_times(std::max(y - prev, 0.0));
  }

  const double z = std::min(std::max(y - lock_time_, 0.0) / seconds_per_beat_, 64.0);
  const double expected = lock_beat_ + z;
  const double tolerance = 0.2 * z + 1;
  double lo_beat = lock_beat_ - 2 - 0.25 * z;
  if (jump_expected_) lo_beat = std::min(lo_beat, jump_beat_ - 8);
  const double hi_beat = lock_beat_ + 1.5 * z + 4;
  std::size_t lo = 0;
  while (lo < n && ev[lo].start_beat < lo_beat) ++lo;
  std::size_t hi = 0;
  while (hi < n && ev[hi].start_beat <= hi_beat) ++hi;
  hi = std::max(lo, hi);

  for (std::size_t i = lo; i < hi; ++i) {
    // A chord heard that matches a note or chord short of some of its notes
    // (the melody note struck out of a chord also matches that chord) fits
    // it a little worse than the event that holds them all.
    float c = match_cost(event, ev[i].pitches);
    if (c == 1.0f && heard_at_third_partial(event, ev[i].pitches, transpose_)) c = kThirdPartial;
    if (c == 0.35f && near_only_through_stop(ev[i].pitches)) c = 1.0f;
    float unheld = 0;
    if (c == 0.0f && event.notes.count >= 2)
      for (const std::uint8_t note : event.notes.view())
        if (std::find(ev[i].pitches.begin(), ev[i].pitches.end(), note) == ev[i].pitches.end()) unheld += kUnheldNote;
    if (c == 0.0f && ((ev[i].pitches.size() == 1 && carried.test(ev[i].pitches[0])) ||
                      ringing_into_next(event, y, heard_before, carried, ev, i)))
      unheld += kRingingNote;
    if (c == 0.35f && still_ringing && !heard_at_third_partial(event, ev[i].pitches, transpose_))
      unheld += kRingingNote;
    const double s = ev[i].start_beat;
    const bool matched = c <= 0.35f;
    const float weight = c == 0.0f ? 0.3f : 0.13f;
    const bool off_pitch = !matched && event.notes.count < 2 &&
                           std::any_of(ev[i].pitches.begin(), ev[i].pitches.end(), [&](std::uint8_t q) {
                             return std::fabs(event.pitch - static_cast<float>(q)) < 1.0f;
                           });
    const float p = jump_expected_ && jump_beat_ >= s
                        ? 0.0f
                        : 0.25f * static_cast<float>(std::max(std::fabs(s - expected) - tolerance, 0.0));
    const auto extended = [&](const CuedCell& from, float x) {
      CuedCell out;
      out.matches = from.matches;
      out.cost = from.cost + x;
      if (matched) {
        out.confidence = from.confidence * (1 - weight) + weight;
        out.matches.emplace_back(y, s);
        if (out.matches.size() > 8) out.matches.erase(out.matches.begin());
      } else {
        out.confidence = from.confidence * 0.7f;
      }
      out.time = y;
      out.beat = s;
      out.off_pitch = off_pitch;
      return out;
    };
    std::optional<CuedCell>& slot = fresh_[i];
    slot.reset();
    const auto offer = [&](CuedCell&& cand) {
      if (!slot || cand.cost < slot->cost) slot = std::move(cand);
    };
    if (start_cell_) {
      const double a = std::max(y - start_time_, 0.0) / seconds_per_beat_;
      const double x = 0.03 * static_cast<double>(i) + 0.6 * std::max(std::fabs(s - a) - (0.1 * a + 0.5), 0.0);
      offer(extended(*start_cell_, static_cast<float>(x) + c + unheld + p));
    }
    const std::size_t k0 = std::max(i >= 48 ? i - 48 : 0, lo_);
    const std::size_t k1 = std::min(hi_, i);
    for (std::size_t k = k0; k < k1; ++k) {
      if (!cells_[k]) continue;
      const double e = std::max(y - cells_[k]->time, 0.0) / seconds_per_beat_;
      const double x = 0.6 * std::max(std::fabs(s - cells_[k]->beat - e) - (0.1 * e + 0.5), 0.0) +
                       0.03 * static_cast<double>(i - 1 - k);
      offer(extended(*cells_[k], static_cast<float>(x) + c + unheld + p));
    }
    if (jump_expected_ && jump_beat_ >= s) {
      CuedCell fresh;
      fresh.confidence = 0.6f;
      offer(extended(fresh, c + unheld));
    }
    if (i >= lo_ && i < hi_ && cells_[i]) {
      CuedCell stay = *cells_[i];
      if (c != 0.0f) {
        stay.cost += p + 0.7f;
        stay.confidence *= 0.7f;
      } else {
        stay.cost += p + 0.25f + unheld;
        // The note last taken here heard off its pitch, within a semitone,
        // and now at it: that note heard as its attack settles (a lead
        // voice's chiff), struck when first heard. It stands matched there.
        if (stay.off_pitch) {
          stay.confidence = stay.confidence * (1 - weight) + weight;
          stay.matches.emplace_back(y, s);
          if (stay.matches.size() > 8) stay.matches.erase(stay.matches.begin());
        }
      }
      stay.off_pitch = false;
      offer(std::move(stay));
    }
  }
  if (start_cell_) {
    start_cell_->cost += 0.7f + 0.25f * static_cast<float>(std::max(std::fabs(expected) - tolerance, 0.0));
    start_cell_->confidence *= 0.7f;
  }
  float lowest = start_cell_ ? start_cell_->cost : std::numeric_limits<float>::infinity();
  for (std::size_t i = lo; i < hi; ++i)
    if (fresh_[i]) lowest = std::min(lowest, fresh_[i]->cost);
  if (std::isfinite(lowest)) {
    if (start_cell_) start_cell_->cost -= lowest;
    for (std::size_t i = lo; i < hi; ++i)
      if (fresh_[i]) fresh_[i]->cost -= lowest;
  }
  for (std::size_t i = lo_; i < hi_; ++i) cells_[i].reset();
  for (std::size_t i = lo; i < hi; ++i) cells_[i] = std::move(fresh_[i]);
  lo_ = lo;
  hi_ = hi;

  std::size_t best = n;
  for (std::size_t i = lo; i < hi; ++i)
    if (cells_[i] && (best == n || cells_[i]->cost <= cells_[best]->cost)) best = i;
  bool did_lock = false;
  const bool was_held = holds_place();
  const std::size_t was_index = lock_index_;
  const double was_time = lock_time_, was_beat = lock_beat_;
  if (best < n) {
    const CuedCell& cell = *cells_[best];
    const double b = ev[best].start_beat;
    const float threshold = jump_expected_ && b < jump_beat_ - 0.75 ? 0.65f : 0.3f;
    const bool start_cheaper = start_cell_ && start_cell_->cost < cell.cost;
    if (!start_cheaper && cell.confidence >= threshold && !cell.matches.empty() && cell.matches.back().first == y) {
      did_lock = true;
      // (A low note heard only through its partials, as a chord whose
      // lowest note is not that note at the shift, tells nothing of the
      // octave the player sounds in: an overdriven guitar's E2 heard as its
      // E3 and B3 with the distortion's notes under them.)
      const auto through_partials = [&](int shift) {
        return heard.notes.count >= 2 && ev[best].pitches.size() == 1 &&
               static_cast<int>(ev[best].pitches[0]) + transpose_ < kLowestThirdPartial &&
               heard.notes.view()[0] - shift != ev[best].pitches[0];
      };
      // (Nor does a chord of three notes or more heard wholly an octave
      // under the one written: an organ sounds its chords through a stop
      // an octave under the one at pitch, now and then heard over it, and
      // the chords heard at their pitch then fit only in the octave
      // written.)
      const auto under_stop = [&](int shift) {
        if (shift != -12 || heard.notes.count < 3 || ev[best].pitches.size() < 3) return false;
        const auto notes = heard.notes.view();
        return std::all_of(ev[best].pitches.begin(), ev[best].pitches.end(), [&](std::uint8_t p) {
          return std::find(notes.begin(), notes.end(), p - 12) != notes.end();
        });
      };
      // (A chord that holds the note both in the octave followed and in
      // another, an organ's stops sounding it at two octaves, is heard in
      // the octave followed.)
      std::array<int, kLockShifts.size() + 1> shifts{};
      shifts[0] = transpose_;
      std::copy(kLockShifts.begin(), kLockShifts.end(), shifts.begin() + 1);
      for (const int shift : shifts)
        if (match_cost(shifted(heard, shift), ev[best].pitches) == 0.0f && !through_partials(shift) &&
            !under_stop(shift)) {
          octave_shifts_.push_back(static_cast<std::int16_t>(shift));
          if (octave_shifts_.size() > 6) octave_shifts_.pop_front();
          break;
        }
      const auto count = [&](int v) { return std::count(octave_shifts_.begin(), octave_shifts_.end(), v); };
      const std::int16_t was = transpose_;
      const bool was_known = octave_known_;
      octave_known_ = true;
      const auto learnt = std::find_if(kLockShifts.begin(), kLockShifts.end(), [&](int v) { return count(v) >= 4; });
      if (learnt != kLockShifts.end()) transpose_ = static_cast<std::int16_t>(*learnt);
      else octave_known_ = was_known;
      // The notes kept for the relocation search are heard in the new octave,
      // not dropped, where each single note among them is then a pitch the
      // piece has: a player heard now in one octave, now in the other (a
      // reed's notes heard an octave under now and then) is the same player,
      // and one who skipped or went back just before the octave changed is
      // found again from the notes played since. A note the piece never has
      // in the new octave (a partial over a string ringing on) shows those
      // notes were heard aright in the old one: they are dropped.
      if (transpose_ != was) {
        std::deque<OnsetEvent> again;
        for (const OnsetEvent& h : recent_) again.push_back(shifted(h, transpose_ - was));
        if (std::all_of(again.begin(), again.end(), [&](const OnsetEvent& h) {
              return h.notes.count >= 2 || h.confidence <= 0 || in_piece(h.pitch);
            })) {
          recent_ = std::move(again);
          if (left_recent_) left_recent_ = shifted(*left_recent_, transpose_ - was);
        } else {
          recent_.clear();
          left_recent_.reset();
        }
      }

      if (!tempo_points_.empty() && b < tempo_points_.back().second) tempo_points_.clear();
      // A lock on from the one before, in order and no more than four notes
      // on, keeps the place held; any other starts it afresh.
      // So does a lock on the note just before a lock heard only near its
      // notes (an octave off), heard at that note's own: it puts that lock
      // right (a harp's B-flat4 ringing on, heard near the closing chord
      // just before the F4 between was struck, then the F4).
      const bool at_pitch = match_cost(shifted(heard, transpose_), ev[best].pitches) == 0.0f;
      const bool put_right = locked_ && lock_near_ && best + 1 == lock_index_ && at_pitch;
      if (!put_right) held_locks_ = locked_ && best >= lock_index_ && best <= lock_index_ + 4 ? held_locks_ + 1 : 0;
      lock_near_ = !at_pitch;
      // A lock on the next event or the one after it (a note unheard)
      // steps on note by note; one on the same event neither steps nor
      // breaks the run.
      if (locked_ && best > lock_index_ && best <= lock_index_ + 2) ++steps_in_order_;
      else if (!locked_ || best != lock_index_) steps_in_order_ = 0;
      if (steps_in_order_ >= kConfirmLocks) guessed_place_ = false;
      if (locked_ && best > lock_index_ && (best <= lock_index_ + 2 || b - lock_beat_ <= 2)) ++steps_within_two_beats_;
      else if (!locked_ || best != lock_index_) steps_within_two_beats_ = 0;
      if (held_locks_ == 0) long_held_.reset();
      else if (held_locks_ >= kLongHeldLocks && unlocked_ == 0) long_held_.emplace(best, y);
      // (A note matched as its attack settles was struck when first heard.)
      lock_time_ = std::min(y, cell.time);
      // (So too a chord of the partials alone of the last note kept, on
      // an event at that note's pitch written long enough to sound from
      // that note's hearing until now: the note held, heard again as it
      // fades (a horn's F4 held four beats heard at its end as F5 and C6),
      // was struck when it was heard at its pitch.)
      if (heard_before && heard_before->notes.count < 2 && partials_of(event, heard_before->pitch) &&
          match_cost(*heard_before, ev[best].pitches) == 0.0f &&
          held_cost(y - heard_before->time, ev[best].duration_beats, seconds_per_beat_) == 0.0f) {
        lock_time_ = heard_before->time;
        cells_[best]->time = lock_time_;
        if (!cells_[best]->matches.empty()) cells_[best]->matches.back().first = lock_time_;
        // (The tempo learnt from the lock that hearing was taken for at
        // first, elsewhere, is forgotten.)
        while (!tempo_points_.empty() && tempo_points_.back().first >= lock_time_) tempo_points_.pop_back();
      }
      lock_beat_ = b;
      locked_ = true;
      lock_index_ = best;
      lock_confidence_ = cell.confidence;
      // A note locked on more than a beat behind the cursor shows the
      // cursor ran ahead of the player (a bar played again whose notes
      // were all alike): it goes back to the note.
      if (b < cursor_beat_ - 1) catching_up_ = true;
      if (jump_expected_) {
        if (b < jump_beat_ - 0.75) {
          catching_up_ = true;
          jump_expected_ = false;
        } else {
          if (jump_countdown_ <= 1) jump_expected_ = false;
          --jump_countdown_;
        }
      }
      onsets_since_lock_ = 0;
      holds_ = 0;
      last_advance_time_ = y;
      // The first lock after a gap in the starts heard, the sound held on
      // through it, a chord after a chord, past the one after the lock
      // before the gap and in time from it (neither a bar skipped nor a
      // pause taken): the player played on through the gap, chords struck
      // under the one held going unheard, and the locks before it still
      // tell the tempo.
      if (!gap_points_.empty() && tempo_points_.empty() && best > gap_from_index_ + 1 &&
          ev[gap_from_index_].pitches.size() >= 3 && ev[best].pitches.size() >= 3) {
        const auto& [from_time, from_beat] = gap_points_.back();
        const double written = (b - from_beat) * gap_seconds_per_beat_;
        const double took = lock_time_ - from_time;
        if (took >= kInTimeEarly * written && took <= kPlayedOnLate * written) tempo_points_ = gap_points_;
      }
      gap_points_.clear();
      tempo_points_.emplace_back(lock_time_, b);
      while (!tempo_points_.empty() && b - 12 > tempo_points_.front().second) tempo_points_.pop_front();
      double bmin = INFINITY, bmax = -INFINITY;
      for (const auto& [t, pb] : tempo_points_) {
        bmin = std::min(bmin, pb);
        bmax = std::max(bmax, pb);
      }
      // Without a count-in the tempo is first learnt from locks two beats
      // apart or more, so that the place expected keeps up with the player
      // from the start; later from four beats or more.
      const bool first_tempo = unprompted_ && tempo_fits_ < kFirstTempoFits;
      if (first_tempo ? tempo_points_.size() >= 3 && bmax - bmin >= 2 : bmax - bmin >= 4) {
        double tm = 0, bm = 0;
        for (const auto& [t, pb] : tempo_points_) {
          tm += t;
          bm += pb;
        }
        tm /= static_cast<double>(tempo_points_.size());
        bm /= static_cast<double>(tempo_points_.size());
        double num = 0, den = 0;
        for (const auto& [t, pb] : tempo_points_) {
          num += (t - tm) * (pb - bm);
          den += (pb - bm) * (pb - bm);
        }
        if (den > 0) {
          const double slope = num / den;
          // Without a count-in the first tempi heard are the player's, and
          // the tempo moves around them from then on.
          if (first_tempo && slope > 0.05) {
            ++tempo_fits_;
            nominal_ = std::clamp(slope, kFastestBeat, kSlowestBeat);
            // (No quicker than the tempo the player's place was found at
            // allows, by a third: locks that ran on a note or two at a time
            // through plucked notes heard as chords, each pluck's ringing
            // strings heard again, fit a tempo twice the player's, and the
            // follower, its tempo bounded around that, would run on ahead
            // of the player for the rest of the piece. A slower fit is
            // the player's: that place is found at a tempo guessed.)
            if (found_seconds_per_beat_ > 0) nominal_ = std::max(nominal_, found_seconds_per_beat_ / 1.35);
            seconds_per_beat_ = nominal_;
          } else if (slope > 0.05) {
            // Those first tempi may be wrong: locks on notes the follower
            // took for others (a skip it followed as the player hurrying)
            // learn a tempo far from the player's, and the tempo would stay
            // bounded around it for the rest of the piece. A fit over two
            // bars of four from locks that each stepped on note by note
            // (a follower running on a few notes at a time is a search
            // matching here and there), the last with a confident path, is
            // the player's tempo: the bounds move to it. (In quick notes a
            // step of a few notes within two beats is note by note with
            // notes unheard between: a violin's running sixteenths, heard
            // one in two or three in the room, held a tempo found at a
            // guess a third too slow, and the follower fell behind.)
            if (unprompted_ && steps_within_two_beats_ + 1 >= tempo_points_.size() &&
                cell.confidence >= kHeldConfidence && bmax - bmin >= kRelearnBeats &&
                (slope < nominal_ / 1.35 || slope > nominal_ * 1.35))
              nominal_ = std::clamp(slope, kFastestBeat, kSlowestBeat);
            seconds_per_beat_ += 0.3 * (std::clamp(slope, nominal_ / 1.35, nominal_ * 1.35) - seconds_per_beat_);
          }
        }
      }
    }
  }
  // Confidence that stays low (notes that lock nowhere, one after another,
  // or a lock where the last notes heard do not fit) sends the search over
  // the page around for those notes: a player who skipped or repeated a
  // bar, or went back through a repeat, is found again there. After any
  // other note the player is found elsewhere only where clearly more of
  // the last notes fit than around the place expected. (From a lock on
  // from a held place where the last notes fit badly, a start heard among
  // them where nothing was struck, a place ahead of it must fit one note
  // more than around it: a player who went back is found there at once.
  // From a lock where they fit badly, the events a beat or two from it are
  // places elsewhere, not the place expected: the follower, locking on a
  // pitch the player came back to, may stand two beats behind them.
  // A lock after two notes in a row that did not step on from a place
  // held, each locking nowhere or elsewhere, the first where that place
  // held, is a third such note to the search for a place behind it: a player who went back a bar among
  // plucks whose strings ring on, heard again as chords, locks here and
  // there on the bar after it, and the place held is then in doubt as
  // after three notes unlocked. A place ahead asks what it did: a note
  // heard again with its octave may lock nowhere twice, and the last notes
  // then fit a figure ahead much like the place held.)
  const bool held = holds_place();
  if (did_lock) {
    // (Not a lock on the very next note from the place held, at its pitch
    // and in time: the player went on from there, and the notes between
    // were starts heard where none was struck, a note just ended ringing
    // on against the next one in the room.)
    const bool stepped_on = was_held && lock_index_ == was_index + 1 &&
                            match_cost(event, ev[lock_index_].pitches) == 0.0f &&
                            timing_cost(y - was_time, lock_beat_ - was_beat, seconds_per_beat_) == 0.0f;
    const bool unsteady = unsteady_ + 1 >= kRelocateAfter && unsteady_from_held_ && !stepped_on;
    stepped_on_ = stepped_on;
    // (So too a chord heard for the next event from the place held, in
    // time, matching it nearly: a note of its chord unheard or one more,
    // or its single note, sounding under C3, heard only at its pitch class
    // over it, a low note heard through its upper partials as the note
    // before it still rings. The last notes are judged there with that
    // chord matched nearly.)
    const auto through_upper_partials = [&](std::span<const std::uint8_t> written) {
      if (written.size() != 1 || static_cast<int>(written[0]) + transpose_ >= kLowestThirdPartial) return false;
      const auto notes = event.notes.view();
      return std::any_of(notes.begin(), notes.end(),
                         [&](std::uint8_t q) { return q > written[0] && (q - written[0]) % 12 == 0; });
    };
    const auto& next_pitches = ev[lock_index_].pitches;
    const bool chord_on = was_held && lock_index_ == was_index + 1 && event.notes.count >= 2 &&
                          (next_pitches.size() >= 2 || through_upper_partials(next_pitches)) &&
                          match_cost(event, next_pitches) < 1.0f &&
                          timing_cost(y - was_time, lock_beat_ - was_beat, seconds_per_beat_) == 0.0f;
    if (unsteady_ == 0) unsteady_from_held_ = held;
    unsteady_ = held_locks_ > 0 ? 0 : unsteady_ + 1;
    unlocked_before_lock_ = unlocked_;
    unlocked_ = 0;
    // (A lock an octave off is the octave check's to judge, but for a
    // single note where the player was lately heard locking in the octave
    // followed: it is judged as a lock where the last notes fit. A player
    // who skipped onto the figure of the bar skipped an octave under it
    // locks note by note an octave off through the bar skipped, until the
    // octave check takes them for a player heard an octave off; where the
    // last notes fit exactly elsewhere, and clearly better than here, the
    // player is there.)
    const bool octave_off = match_cost(shifted(event, 12), ev[lock_index_].pitches) == 0.0f ||
                            match_cost(shifted(event, -12), ev[lock_index_].pitches) == 0.0f;
    const bool heard_in_octave = std::find(octave_shifts_.begin(), octave_shifts_.end(), transpose_) !=
                                 octave_shifts_.end();
    if (recent_.size() == kRelocateNotes && (!octave_off || (event.notes.count < 2 && heard_in_octave))) {
      const std::vector<OnsetEvent> heard_here(recent_.begin(), recent_.end());
      const float here = octave_off ? 0.0f
                                    : run_cost(heard_here, ev, lock_index_, seconds_per_beat_, transpose_,
                                               struck_first(heard_here, note_before_last(heard_here.size())), chord_on);
      // (A lock on the very next event from the place held, at its pitch
      // and in time, keeps that place as a place held does though the last
      // notes fit it badly: the starts that spoil them were heard where
      // none was struck, a note's partials as it rings, and the same figure
      // a few beats away fits them better.)
      const float better = here > kRelocateFit && !stepped_on ? 0.0f
                           : held || stepped_on               ? kRelocateFromHeld
                                                              : kRelocateBetter;
      // (A lock a note or two on from a place held long, at its pitch,
      // where the last notes fit with a note astray at most, is the player
      // going on there: a place ahead asks as much as one bars behind it.
      // Quick notes unheard here leave the same figure a bar or two on,
      // all its notes heard, fitting them better.)
      const bool on_from_long_held = was_held && held_locks_ >= kSteadyHeldLocks && lock_index_ > was_index &&
                                     lock_index_ <= was_index + 2 &&
                                     match_cost(event, ev[lock_index_].pitches) == 0.0f && here <= kRelocateFit;
      const float better_ahead = on_from_long_held             ? kRelocateFarBehind
                                 : here > kRelocateFit && held ? kRelocateMargin
                                                               : 0.0f;
      relocate(y, unsteady ? 0.0f : better, unsteady ? std::max(better, better_ahead) : better_ahead,
               here > kRelocateFit);
    }
    return;
  }
  stepped_on_ = false;
  ++unlocked_;
  if (unsteady_++ == 0) unsteady_from_held_ = held;
  if (relocate(y, unlocked_ >= kRelocateAfter ? 0.0f : held && unlocked_ == 1 ? kRelocateFromHeld : kRelocateBetter))
    return;
  if (hold) {
    if (holds_ == 0) {
      ++onsets_since_lock_;
      last_advance_time_ = y;
    }
    ++holds_;
  } else if (!jump_match) {
    ++onsets_since_lock_;
    last_advance_time_ = y;
  }
}

std::optional<CuedFollower::Place> CuedFollower::find_place(std::span<const OnsetEvent> all, double y, float better,
                                                            float better_ahead, bool only_lock_near,
                                                            double held_until) {
  const auto& ev = notes_.events;
  const bool anywhere = unprompted_ && !locked_;
  const std::span<const OnsetEvent> but_last = all.first(all.size() - 1);
  const double expected = extrapolated_beat(y);
  // (The notes looked for are the last heard: the note before them is the
  // one heard before, or the one that left them.)
  const bool first_struck = struck_first(all, note_before_last(all.size()));
  // Without a count-in, until the player is first found, every place near
  // the page shown is a candidate, and none is expected; and the player may
  // sound an octave or two from the written notes (a double bass sounds an
  // octave under them, an organ's chords drawn with its low stops are heard
  // two octaves under), so the notes heard are also tried an octave and two
  // either way, each place there costing `kOtherOctave` more (a low reed's
  // notes, heard an octave off now and then, fit a place an octave away
  // nearly as well).
  // (So too after a count-in, until the octave check has learnt the
  // player's octave from the locks: a player heard two octaves under the
  // written notes locks exactly in few of them, and one who skips a bar
  // before that is found only in the octave heard.)
  const bool other_octaves = anywhere || !octave_known_;
  const std::array<int, 5> octaves = {0, -12, 12, -24, 24};
  std::array<std::vector<OnsetEvent>, 5> heard_at;
  for (std::size_t o = 0; o < (other_octaves ? octaves.size() : 1); ++o)
    for (const OnsetEvent& h : all) heard_at[o].push_back(shifted(h, octaves[o]));
  int best_octave = 0;
  // The best fit elsewhere, the next best more than a beat away from it
  // (not one much farther from the place expected: the same bars a pass
  // of a repeat before or after are no rival to a bar played again), and
  // the best around the place expected (where the last note may also be
  // one the score does not have; with `only_lock_near`, at the event
  // locked on alone).
  std::size_t back_from = all.size();
  float held_fit = INFINITY;
  if (!anywhere && long_held_)
    for (std::size_t k = 0; k + kWentBackFewNotes < all.size(); ++k)
      if (all[k].time == long_held_->second) {
        back_from = k + 1;
        held_fit = run_cost(all.first(k + 1), ev, long_held_->first, seconds_per_beat_, transpose_, first_struck);
      }
  // (The beat of the page shown the player playing on has passed, at the
  // least; see `kPassedLongAgo`.)
  const double passed = anywhere && playing_since_ ? lock_beat_ + (y - *playing_since_) / kUnpromptedTempi.back() -
                                                         std::max(kPassedSlack, longest_bar_)
                                                   : -INFINITY;
  std::size_t best = ev.size();
  std::size_t other = ev.size();
  float best_cost = INFINITY, other_cost = INFINITY, near_cost = INFINITY;
  double best_tempo = seconds_per_beat_;
  bool best_went_back_exactly = false;
  std::size_t back_rival = ev.size();
  float back_rival_cost = INFINITY;
  relocate_costs_.assign(ev.size(), INFINITY);
  for (std::size_t j = 0; j < ev.size(); ++j) {
    const double away = std::fabs(ev[j].start_beat - expected);
    if (away > kRelocateBeats) continue;
    // (The player's tempo not yet known, each place is judged at the tempo
    // among a few that fits it best.)
    double tempo = seconds_per_beat_;
    float fit = run_cost(all, ev, j, seconds_per_beat_, transpose_, first_struck);
    // (Of tempi that fit about as well, the more common wins: a voice's
    // attacks heard twice may fit a tempo far too fast.)
    int octave = 0;
    if (anywhere) {
      fit = INFINITY;
      for (std::size_t o = 0; o < octaves.size(); ++o)
        for (const double t : kUnpromptedTempi)
          if (const float at = run_cost(heard_at[o], ev, j, t, 0, first_struck) +
                               0.1f * static_cast<float>(std::fabs(std::log2(t / 0.65))) +
                               (octaves[o] != 0 ? kOtherOctave : 0.0f);
              at < fit) {
            fit = at;
            tempo = t;
            octave = octaves[o];
          }
      if (ev[j].start_beat >= lock_beat_ && ev[j].start_beat < passed) fit += kPassedLongAgo;
    } else if (other_octaves) {
      for (std::size_t o = 1; o < octaves.size(); ++o)
        if (const float at = run_cost(heard_at[o], ev, j, seconds_per_beat_, 0, first_struck) + kOtherOctave;
            at < fit) {
          fit = at;
          octave = octaves[o];
        }
    }
    // (A player who went back at least three notes ago, just after a
    // place held for a while, and is still behind it: the notes up to it
    // fit there, those since fit behind it. Or who has come to it again,
    // the notes since fitting the notes up to it exactly, each at its
    // pitch and about its time: a bar played again note for note, found
    // there afresh. Not where it lies around the place expected: the
    // player at it again would be no place elsewhere, and would only make
    // the follower's stand there, timed from its first playing, seem a
    // good one.)
    // (Where the notes up to the place held fit there exactly and those
    // since fit exactly behind it, the place is an exact fit: the jump's
    // cost is no note astray. With fewer than `kWentBackNotes` since, only
    // such a place is taken; any other is a rival alone, see below.)
    const bool near = away <= 2 && !anywhere && (!only_lock_near || j == lock_index_);
    bool went_back_exactly = false;
    float rival_fit = INFINITY;
    if (back_from < all.size() && ev[j].start_beat <= ev[long_held_->first].start_beat) {
      const float since = run_cost(all.subspan(back_from), ev, j, seconds_per_beat_, transpose_,
                                   struck_first(all.subspan(back_from), &all[back_from - 1]));
      const bool exactly = held_fit + since <= kExactFit;
      if ((ev[j].start_beat < ev[long_held_->first].start_beat || (since <= kExactFit && !near)) &&
          held_fit + since + kWentBack < fit) {
        if (exactly || all.size() - back_from >= kWentBackNotes) {
          fit = held_fit + since + kWentBack;
          went_back_exactly = exactly;
        } else {
          rival_fit = held_fit + since + kWentBack;
        }
      }
    }
    // (The last note still held: the longer, the worse it fits an event
    // the next should have followed by now; so the place expected loses to
    // one where it is written long. Taken as a start the score lacks, the
    // event before it is the one held on from.)
    if (!anywhere && held_until > y) {
      const float held_on = held_cost(held_until - y, ev[j].duration_beats, tempo);
      fit += held_on;
      rival_fit += held_on;
    }
    const float c = fit + 0.01f * static_cast<float>(away);
    if (near) {
      const float spurious = but_last.empty() ? 0.0f
                                              : held_cost(held_until - but_last.back().time, ev[j].duration_beats,
                                                          seconds_per_beat_);
      near_cost = std::min(
          {near_cost, c, run_cost(but_last, ev, j, seconds_per_beat_, transpose_, first_struck) + 1.0f + spurious});
      continue;
    }
    relocate_costs_[j] = c;
    if (const float r = rival_fit + 0.01f * static_cast<float>(away); r < back_rival_cost) {
      back_rival_cost = r;
      back_rival = j;
    }
    if (c < best_cost) {
      best_cost = c;
      best = j;
      best_tempo = tempo;
      best_octave = octave;
      best_went_back_exactly = went_back_exactly;
    }
  }
  // (A place held for a while around which the last notes fit worse than
  // with one of them astray, a start heard where nothing was struck, asks
  // no more than any other of a place behind it: a player who went back to
  // play a bar again whose notes, heard among the partials of a ringing
  // string, lock here and there on the bar after it, is found there.)
  const bool went_back = best < ev.size() && ev[best].start_beat < lock_beat_ && held_locks_ >= kLongHeldLocks;
  // (Not where the note locked on stepped on from the place held.)
  if (went_back && near_cost > kRelocateFit && !stepped_on_) better = std::min(better, kRelocateBetter);
  // (Where no place is held, of two places a note or two apart the earlier
  // is taken, the later no rival: a follower behind the player catches up
  // at its next locks, one ahead of them may turn a page early.)
  if (best < ev.size()) {
    const double best_away = std::fabs(ev[best].start_beat - expected);
    // (Nor, where the place held has heard notes lock nowhere one after
    // another and the best place lies at it or behind it: the player has
    // plainly gone back, and the place a note or two after the best is
    // no more a rival to it than where no place is held.)
    const bool held = holds_place() && !(unlocked_ >= kRelocateAfter && best <= lock_index_);
    const double rival_farther = std::min(kRivalFarther, kRivalFartherSeconds / seconds_per_beat_);
    for (std::size_t j = 0; j < ev.size(); ++j)
      if (std::fabs(ev[best].start_beat - ev[j].start_beat) > 1 && (held || j < best || j > best + 2) &&
          (anywhere || std::fabs(ev[j].start_beat - expected) <= best_away + rival_farther))
        if (relocate_costs_[j] < other_cost) {
          other_cost = relocate_costs_[j];
          other = j;
        }
    // (A place behind the place held that the notes since fit, too few to
    // take it, is a rival to one ahead of the place held where it fits
    // them better: the next note tells the two apart.)
    if (back_rival < ev.size() && back_rival_cost < best_cost &&
        ev[best].start_beat > ev[long_held_->first].start_beat &&
        std::fabs(ev[best].start_beat - ev[back_rival].start_beat) > 1) {
      other_cost = back_rival_cost;
      other = back_rival;
    }
  }
  // (The best places found note after note, and the next best, each
  // stepping on one event after another about as the time between the
  // notes takes at the tempo.)
  if (!anywhere && all.size() == kRelocateNotes && best < ev.size() && (track_length_ == 0 || y > track_.time)) {
    const auto step_on = [&](TrackStep& last, std::uint32_t& length, std::size_t index) {
      const bool steps_on = length > 0 && index > last.index && index <= last.index + 2 &&
                            timing_cost(y - last.time, ev[index].start_beat - last.beat, seconds_per_beat_) == 0.0f;
      length = steps_on ? length + 1 : 1;
      last = {index, y, ev[index].start_beat, steps_on ? y - last.time : 0.0};
    };
    step_on(track_, track_length_, best);
    if (other < ev.size()) step_on(rival_, rival_length_, other);
    else rival_length_ = 0;
  }
  // (A place bars behind one held for a while asks for more.)
  const bool behind_long_held = best < ev.size() && !anywhere && holds_place() && held_locks_ >= kLongHeldLocks &&
                                (ev[best].start_beat < lock_beat_ - kFarBehindHeld ||
                                 bars_between(notes_.marks, ev[best].start_beat, lock_beat_) > kFarBehindBars);
  if (behind_long_held) better = std::max(better, kRelocateFarBehind);
  // (From a note that locked on from a place held for a while, a place bars
  // behind is taken only where the last notes fit it clearly, with less
  // than a note astray: the lock says the player is still here, and the
  // notes before it fitting badly around it (a low note heard as a chord of
  // its upper partials alone) say nothing of where else the player is. A
  // figure bars back fitting them with a note astray is no such place.)
  if (behind_long_held && unlocked_ == 0 && best_cost > kRelocateFit - kRelocateMargin) return std::nullopt;
  // (A place far from the note that just locked asks for more.)
  if (best < ev.size() && !anywhere && unlocked_ == 0 && std::fabs(ev[best].start_beat - lock_beat_) > kFarFromLock)
    better = std::max(better, kRelocateBetter);
  // (From a place held for a while, the second note in a row that locks
  // nowhere is not yet a player gone two bars on: those two notes fit the
  // same figure bars ahead as well as a bar gone back to, which the third
  // note tells apart. Not where the lock held came itself after two notes
  // that locked nowhere: the place was then in doubt already, a player who
  // skipped on locking once on a later note at a pitch the place held
  // goes on to, and these two notes are the third and fourth since it
  // was held note by note.)
  if (best < ev.size() && !anywhere && holds_place() && held_locks_ >= kLongHeldLocks && unlocked_ == 2 &&
      unlocked_before_lock_ < 2 && ev[best].start_beat > lock_beat_ + kFarAheadHeld)
    return std::nullopt;
  // (A place ahead of the lock asks for `better_ahead` at least.)
  if (best < ev.size() && ev[best].start_beat > lock_beat_) better = std::max(better, better_ahead);
  // One clear place: at most one note astray, nowhere else nearly as good,
  // and better by `better` than around the place expected.
  const bool exact = best_cost <= kExactFit || best_went_back_exactly;
  // (A place the last notes fit exactly asks less over the next best; so
  // too a place held for a while found again at the very note locked on,
  // struck again after another note, the notes since the lock locking
  // nowhere but fewer than make the player gone: a bar played again up to
  // it, or the note locked on too soon, a low note's partial heard at its
  // pitch, and struck now. That place moves the follower nowhere but to
  // the note's strike. A figure elsewhere fitting the notes nearly as
  // well, a plucked chord's strings ringing on taken for its single
  // notes, would otherwise leave the follower timed from the first
  // hearing, taking the notes after it for ones later on.)
  const bool lock_again = !anywhere && locked_ && best == lock_index_ && held_locks_ >= kLongHeldLocks &&
                          unlocked_ >= kGoneFromHeld && unlocked_ < kRelocateAfter;
  const float margin = exact || lock_again ? kRelocateMarginExact : kRelocateMargin;
  if (exact) better = std::max(better - (kRelocateMargin - kRelocateMarginExact), 0.0f);
  // (A place found best at `kTrackNotes` notes in a row, each time the
  // event after the one found at the note before or the one after that (a
  // note unheard), is the player's though another place fits nearly as
  // well, where the next best did not step on so too: the notes it fits
  // are seven, not five, and no other place was as good at each of them.)
  // (In slow music, two notes a long note apart do as much: the second
  // note's window holds a note the first did not, seconds later, and the
  // best place stepped on to it in time.)
  const std::uint32_t track_needs = track_.gap >= kSlowTrackSeconds ? kSlowTrackNotes : kTrackNotes;
  const bool tracked = !anywhere && all.size() == kRelocateNotes && track_length_ >= track_needs &&
                       rival_length_ < track_needs && track_.index == best && track_.time == y &&
                       other_cost > best_cost;
  // (A place tracked so behind a place held only a few locks asks no more
  // over the place expected than over the next best: a follower that took
  // a bar played again, its notes heard among the strings still ringing
  // from its first playing, for a figure bars on holds that wrong place on
  // locks here and there, and the seven notes stepping on behind it are
  // the player's. Not a place ahead: the same figure bars on steps on
  // with a player followed well, and a page turned there comes early.)
  // (So too a place no more than four bars of four behind one held only a
  // few locks whose last lock ran on three or four events at once: a low
  // reed's note heard as a chord of others locks notes on from the one
  // played, and the place the follower hurried on to so is no better
  // founded than the one the last notes fit behind it.)
  if (best == ev.size()) return std::nullopt;
  const bool ran_on = steps_in_order_ == 0 && lock_beat_ - ev[best].start_beat <= kFarFromLock;
  if ((tracked || ran_on) && holds_place() && held_locks_ < kLongHeldLocks && ev[best].start_beat < lock_beat_)
    better = std::min(better, kRelocateMargin);
  if (best_cost > kRelocateFit || (other_cost < best_cost + margin && !tracked) ||
      (!anywhere && !(near_cost > best_cost + better)))
    return std::nullopt;
  // (The tempi the first place is looked for at lie half as fast again
  // apart, and the time between two notes costs nothing at any tempo up to
  // half as fast or as slow again as its own: notes that fit a place
  // exactly fit it as well over a range of tempi, and the player's lies in
  // the middle of that range, not at whichever of the few tried lies
  // nearest the most common. A slow air found at 0.65 s a beat and played
  // at 1.1 had its player, on the long note a skipped bar landed on, gone
  // on to the next note at that pitch when the long note was heard again
  // as it swelled.)
  if (anywhere && exact) {
    const auto at = std::find(octaves.begin(), octaves.end(), best_octave) - octaves.begin();
    const std::span<const OnsetEvent> heard_there(heard_at[static_cast<std::size_t>(at)]);
    const float taken = run_cost(heard_there, ev, best, best_tempo, 0, first_struck);
    const auto fits = [&](double t) { return run_cost(heard_there, ev, best, t, 0, first_struck) <= taken + 1e-3f; };
    const double step = std::exp2(1.0 / 12);
    double slowest = best_tempo, quickest = best_tempo;
    while (slowest * step <= kSlowestBeat && fits(slowest * step)) slowest *= step;
    while (quickest / step >= kFastestBeat && fits(quickest / step)) quickest /= step;
    best_tempo = std::sqrt(slowest * quickest);
  }
  return Place{best, best_tempo, best_octave};
}

void CuedFollower::judge_held(double now) {
  if (!held_search_ || now < held_search_->next) return;
  const HeldSearch h = *held_search_;
  if (silent_ || last_onset_time_ > h.time || now - h.time > kHeldJudgeFor) {
    held_search_.reset();
    return;
  }
  held_search_->next = now + kHeldJudgeEvery;
  relocate(h.time, h.better, h.better_ahead, h.only_lock_near, now);
}

bool CuedFollower::relocate(double y, float better, float better_ahead, bool only_lock_near,
                            std::optional<double> held_until) {
  const auto& ev = notes_.events;
  if (ev.empty() || recent_.size() + 1 < kRelocateNotes) return false;
  // (Found nowhere now, the note is judged again while it is held.)
  if (!held_until) held_search_ = HeldSearch{y, better, better_ahead, only_lock_near, y + kHeldJudgeAfter};
  const double until = held_until.value_or(y);
  const std::vector<OnsetEvent> heard(recent_.begin(), recent_.end());
  // Slow music gives the search few notes a second, and one of them may be
  // a start heard where none was played (a partial of a long note ringing
  // on): the last five notes then span many seconds, and a player who
  // skipped a bar is found again only once that start has left them. A
  // note that locks nowhere, where no place has held note by note since the
  // last was found (or none was yet), or where the place held has heard
  // notes lock nowhere one after another (the player has gone elsewhere,
  // a long note there heard again and again with its partials), also
  // looks for the player by the last four notes once they span a while, as
  // much of the take as five quick notes are; so does the first search,
  // before the fifth note. (From a place held, the four must fit clearly
  // better than around it, as a place elsewhere must: a long note bowed
  // there again is heard as starts that lock nowhere too.)
  const std::span<const OnsetEvent> all(heard), last_four = all.last(kRelocateNotes - 1);
  const bool from_held = held_locks_ >= kHeldLocks;
  // (Two such notes are a player gone elsewhere only where neither is the
  // note locked on heard again: slow strings' long note swelling twice.)
  const auto locked_note_again = [&] {
    if (!locked_ || lock_index_ >= ev.size()) return false;
    const auto unlocked = all.last(std::min<std::size_t>(unlocked_, all.size()));
    return std::any_of(unlocked.begin(), unlocked.end(),
                       [&](const OnsetEvent& h) { return match_cost(h, ev[lock_index_].pitches) == 0.0f; });
  };
  const bool gone_from_held = unlocked_ >= kRelocateAfter || (unlocked_ >= kGoneFromHeld && !locked_note_again());
  const bool four_last_long = unlocked_ > 0 && (!from_held || gone_from_held) &&
                              last_four.back().time - last_four.front().time >= kFewerNotesSeconds;
  std::optional<Place> found;
  if (heard.size() == kRelocateNotes) found = find_place(all, y, better, better_ahead, only_lock_near, until);
  if (!found && four_last_long)
    found = find_place(last_four, y, from_held ? std::max(better, kRelocateBetter) : better, better_ahead,
                       only_lock_near, until);
  if (!found) return false;
  held_search_.reset();
  const auto [best, best_tempo, best_octave] = *found;
  octave_known_ = true;
  // The place found is the note locked on, heard again at its pitch before
  // its written length is out: a long bowed note whose bow the detector
  // hears start again is still the note begun at the lock, not one begun
  // now. The lock keeps its time (taken from now, the next note would seem
  // early by what the note has been held, and a search sends the follower
  // back to an earlier note at its pitch).
  // (Not where the lock heard a single note only near its pitch, through a
  // note of a chord of another's partials or an octave off: the note heard
  // at its pitch now is the one struck, and the lock was the player still
  // on the notes before it, a bar played again, heard as that chord. A
  // chord locked on with a voice unheard was struck there: an organ's
  // chords swell in a voice at a time.)
  const auto& found_pitches = ev[best].pitches;
  const bool lock_heard_near = found_pitches.size() == 1 &&
                               std::any_of(recent_.begin(), recent_.end(), [&](const OnsetEvent& h) {
                                 return h.time == lock_time_ && match_cost(h, found_pitches) != 0.0f;
                               });
  if (locked_ && best == lock_index_ && best_octave == 0 &&
      y - lock_time_ < ev[best].duration_beats * seconds_per_beat_ &&
      match_cost(recent_.back(), ev[best].pitches) == 0.0f && !lock_heard_near) {
    // (Nor are its hearings since the lock notes of their own to the search.)
    const auto& held = ev[best].pitches;
    std::erase_if(recent_, [&](const OnsetEvent& h) { return h.time > lock_time_ && match_cost(h, held) == 0.0f; });
    unlocked_ = 0;
    return true;
  }
  if (best_octave != 0) {
    // Heard from now on in the octave the player was found in.
    transpose_ = static_cast<std::int16_t>(transpose_ + best_octave);
    for (OnsetEvent& h : recent_) h = shifted(h, best_octave);
    if (left_recent_) left_recent_ = shifted(*left_recent_, best_octave);
  }
  const bool again_here = locked_ && best == lock_index_ && best_octave == 0;
  const double b = ev[best].start_beat;
  const double was_beat = lock_beat_;
  // (Found on a note held, the last notes heard being its hearings as it
  // is held on: it was struck at the first of them, and the next note is
  // timed from there.)
  const std::vector<OnsetEvent> kept(recent_.begin(), recent_.end());
  const auto held = held_from(kept, struck_first(kept, note_before_last(kept.size())), ev[best].duration_beats,
                              best_tempo);
  const double struck = held && match_cost(kept[*held], ev[best].pitches) == 0.0f ? kept[*held].time : y;
  for (std::size_t i = lo_; i < hi_; ++i) cells_[i].reset();
  CuedCell cell;
  cell.time = struck;
  cell.beat = b;
  cell.confidence = 0.6f;
  cell.matches.emplace_back(struck, b);
  cells_[best] = std::move(cell);
  lo_ = best;
  hi_ = best + 1;
  start_cell_.reset();
  catching_up_ = b < cursor_beat_;
  jump_expected_ = false;
  locked_ = true;
  lock_time_ = struck;
  lock_beat_ = b;
  lock_index_ = best;
  lock_confidence_ = 0.6f;
  // Without a count-in, a place found behind locks that all came after the
  // place found before, within a few beats of it, shows those locks ran
  // ahead of the player (a skip just after the player was found, followed
  // as the player hurrying): the first tempi, learnt in full from them, are
  // learnt again from the locks from here, starting at the tempo the place
  // before was found at. (Kept, a tempo a third too quick bounds the tempo
  // learnt for the rest of the piece, and the follower runs ahead. First
  // tempi not yet all learnt need nothing: each one learnt replaces the
  // last.) So, however far those locks ran, does a place found behind them
  // that the player would have come to from the place found before more
  // slowly than the tempo that place was found at allows, by a third, where
  // the first tempi learnt since are quicker than that tempo: those locks
  // ran on faster than the player played (a chord ringing on taken for the
  // same chord a bar on, a place found a bar on from the player in bars
  // alike).
  double tempo = best_tempo;
  const bool came_slowly = b > found_beat_ && nominal_ < found_seconds_per_beat_ &&
                           struck - found_time_ > 1.35 * found_seconds_per_beat_ * (b - found_beat_);
  if (unprompted_ && tempo_fits_ >= kFirstTempoFits && fits_when_found_ == 0 && found_seconds_per_beat_ > 0 &&
      b < was_beat && (was_beat - found_beat_ < kRelearnBeats || came_slowly)) {
    tempo_fits_ = 0;
    nominal_ = tempo = found_seconds_per_beat_;
  }
  tempo_points_.clear();
  gap_points_.clear();
  tempo_points_.emplace_back(struck, b);
  seconds_per_beat_ = tempo;
  if (unprompted_ && tempo_fits_ < kFirstTempoFits) found_seconds_per_beat_ = tempo;
  fits_when_found_ = tempo_fits_;
  found_beat_ = b;
  found_time_ = struck;
  onsets_since_lock_ = 0;
  holds_ = 0;
  last_advance_time_ = y;
  unlocked_ = 0;
  unlocked_before_lock_ = 0;
  unsteady_ = 0;
  ++relocations_;
  track_length_ = 0;
  // (Found again at the very note it stood on, struck again since, a bar
  // played again up to it: the place held holds.)
  if (!again_here) {
    held_locks_ = 0;
    long_held_.reset();
  }
  guessed_place_ = unprompted_ && tempo_fits_ < kFirstTempoFits;
  steps_in_order_ = 0;
  steps_within_two_beats_ = 0;
  return true;
}

void CuedFollower::cursor_update(double now) {
  if (now < start_time_) {
    cursor_valid_ = false;
    return;
  }
  judge_held(now);
  const double p = extrapolated_beat(now);
  if (!cursor_valid_) {
    cursor_beat_ = std::min(p, std::max(0.0, extrapolated_beat(start_time_)));
    cursor_valid_ = true;
    cursor_time_ = now;
    return;
  }
  const double c = cursor_beat_;
  const auto& ev = notes_.events;
  if (silent_ && now - silent_start_ > 0.2 && !ev.empty()) {
    std::size_t seen = 0;
    for (std::size_t i = ev.size(); i-- > 0 && seen < 4;) {
      if (ev[i].start_beat > c) continue;
      ++seen;
      if (ev[i].start_beat + ev[i].duration_beats > c + 1e-6) {
        cursor_time_ = now;
        return;
      }
    }
  }
  const double o = std::max(now - cursor_time_, 0.0);
  const double u = now - last_advance_time_ > 1.5 * seconds_per_beat_ ? c : c + o / seconds_per_beat_;
  const double d = p - u;
  double next;
  if (catching_up_ && p >= c - 0.75) catching_up_ = false;
  if ((catching_up_ && p < c - 0.75) || std::fabs(d) > 4) {
    catching_up_ = false;
    next = p;
  } else {
    const double v = std::clamp(u + (1 - std::exp(-o / 0.35)) * d, c, c + 2 * o / seconds_per_beat_);
    const double w = holds_ == 0 && onsets_since_lock_ == 0 ? p + 0.5 : p;
    next = std::min(v, std::max(c, w));
    // Never behind the note last locked on: after a long note the smoothed
    // cursor would otherwise show the bar before the one being played for
    // as long as it takes to catch up at twice the tempo.
    if (locked_) next = std::max(next, lock_beat_);
  }
  cursor_beat_ = std::min(next, notes_.end_beat - 0.001);
  cursor_time_ = now;
}

std::optional<CursorPosition> CuedFollower::cursor_position(double x) const {
  const auto& marks = notes_.marks;
  if (x < start_time_) {
    if (marks.empty()) return std::nullopt;
    return CursorPosition{marks.front().key_index, 0.0f, x};
  }
  if (x - last_onset_time_ > 4) return std::nullopt;
  const double a = cursor_valid_ ? cursor_beat_ : extrapolated_beat(x);
  std::size_t m = marks.size();
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (marks[i].beat <= a) m = i;
  if (m == marks.size()) return std::nullopt;
  const double end = m + 1 < marks.size() ? marks[m + 1].beat : notes_.end_beat;
  const double span = end - marks[m].beat;
  const float fraction = span > 0 ? static_cast<float>(std::clamp((a - marks[m].beat) / span, 0.0, 1.0)) : 0.0f;
  return CursorPosition{marks[m].key_index, fraction, lock_time_};
}

}  // namespace tolvarine::core::listening
