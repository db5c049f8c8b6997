#include "tolvarine/core/listening/onsets.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace tolvarine::core::listening {
namespace {

constexpr float kSilence = 0.004f;
constexpr double kMinOnsetGap = 0.045;
// How recent a break in the sound parts a note from the one before.
constexpr std::uint32_t kBreakFrames = 8;
// How long the attack of a note lasts, within which its level may waver.
constexpr double kAttackSeconds = 0.2;
// How long a slow attack may go on rising, and the fall from the loudest
// of it that ends it.
constexpr double kSlowAttackSeconds = 0.5;
constexpr float kFall = 0.8f;
// How far over the loudest frame of an onset not yet told, and over the
// quietest of the last frames, a new attack rises.
constexpr float kOvertake = 1.3f;
constexpr float kOvertakeRise = 2.0f;
// How far over the dip of a deep break (a fall to under `kDeepBreak` of the
// loudest frames before) a note at the same pitch rises to part from the
// one before.
constexpr float kRebow = 1.4f;
constexpr float kDeepBreak = 0.25f;
// A plucked string's level falls into such a dip as it decays and flutters
// out of it, the pitch held: within `kFlutterSeconds` of the note's start,
// a rise out of a deep break that never climbs back to `kRebowReach` of
// the note's level before the dip, in the frames before it is told, is
// that note still.
constexpr double kFlutterSeconds = 0.5;
// So too, after a note held `kHeldRingSeconds` or more, a rise out of a
// break in its release at its pitch (a synthesized brass's release
// flutters as it fades, YIN losing the pitch) that never climbs back to
// `kRebowReach` of the note's level before the break.
constexpr double kHeldRingSeconds = 2.0;
constexpr float kRebowReach = 0.4f;
// Within the same time, once the note has decayed to under `kDecayed` of
// its attack, a rise out of a dip at its pitch is a new pluck only if it
// climbs to `kPluckClimb` times the level the note had just before the dip
// (its decay beats so, back to about where it was).
constexpr float kDecayed = 0.7f;
constexpr float kPluckClimb = 1.25f;
// A rise with no pitch of its own within `kSupplantAfter` of the last
// note's start (that note's release, a pluck's first noise) gives way,
// while it waits to be told, to an attack climbing out of a dip to
// `kSupplantOver` times its loudest and to `kSupplantClimb` times the
// quietest of the last frames.
constexpr float kSupplantOver = 1.25f;
constexpr float kSupplantClimb = 2.0f;
constexpr double kSupplantAfter = 2.0;
// A pluck's first `kThumpSeconds` are a thump YIN finds no pitch in, the
// string's own rise climbing on out of it: after a single note, an attack
// without a pitch climbing so within that time is the same note's, started
// at the thump. (After a chord it may be the next chord's notes coming in
// one by one.)
constexpr double kThumpSeconds = 0.08;
// A low note's fundamental sounds weakly (under C3 a string's body or a
// loudspeaker gives out little of it): the spectrum may hold only its
// octave, YIN the note.
constexpr float kWeakFundamentalsUnder = 47.5f;
// A reed's fundamental sounds weakly under its partials up to about here.
constexpr float kReedFundamentalsUnder = 54.5f;
// The intervals over a note of its second, third, fourth and sixth
// partials: the notes of a chord that shares its period.
constexpr int kSharedPeriodPartials[] = {12, 19, 24, 31};
// Frames YIN holds a pitch, past an attack, to tell it, and how far the
// pitch may waver among them (a low pluck's decay wavers so).
constexpr int kHeldFrames = 4;
constexpr float kHeldSpread = 0.8f;
// A bell's partials pull the period YIN holds up to two semitones off its
// note's.
constexpr float kBellPull = 2.0f;
// Under about C4 a 10 ms frame holds fewer than three periods of a note:
// its level flutters from frame to frame as the note dies away.
constexpr std::uint8_t kFlutteringUnder = 60;
// The intervals over a note at which its partials sound.
constexpr int kRingingPartials[] = {0, 12, 19, 24, 28, 31, 34, 36};
// The intervals over a note of the partials a swell of its chord brings
// up out of tune with any tempered note: its fifth and seventh.
constexpr int kSwellPartials[] = {28, 34};
// Frames a new pitch must hold after a chord to be a legato note.
constexpr int kChordLegatoFrames = 8;
// How long into a chord its own notes may still come through as the ring
// of the chord before it dies away (a note heard so is the chord heard
// better); after that the chord is held on.
constexpr double kChordSettledSeconds = 1.0;
// A held chord is looked at for the next one joining on every
// `kChordLookFrames` frames while its level holds at `kChordHeld` of its
// attack's or more.
constexpr std::uint32_t kChordLookFrames = 5;
constexpr float kChordHeld = 0.5f;
// Looks in a row that hear the next chord before it is given out.
constexpr std::uint32_t kChordChangeLooks = 6;
// Frames of silence in a row after which the notes sounding are over.
constexpr std::uint32_t kSilentFrames = 3;
// The intervals over a note of its partials over its twelfth that the
// note a twelfth over it lacks: its fourth, fifth, seventh, eighth and
// tenth partials.
constexpr int kOwnPartials[] = {24, 28, 34, 36, 40};
// Frames a legato pitch an octave or more under the note sounding must
// hold.
constexpr int kFarLegatoFrames = 4;
// How far a note of the chord before must rise over its own level in that
// chord's first frames, and over its level just before the onset, to be
// heard as bowed or struck again, not ringing on.
constexpr float kRestruck = 5.0f;
constexpr float kRise = 2.0f;
// The re-attack watch: a dip under `kReattackDip` of the loudest frame of
// the note sounding, past its attack, and a climb at its pitch to
// `kReattackClimb` times the dip's level within `kReattackSeconds`; told
// once the climb stops rising, or `kReattackSettle` after it was seen.
constexpr float kReattackDip = 0.55f;
constexpr float kReattackClimb = 1.25f;
constexpr double kReattackSeconds = 0.3;
constexpr double kReattackSettle = 0.15;
// The tuning the sound is heard in: the mean of the fractional parts of
// the pitches YIN holds steadily and surely, over about the last
// `kTuningFrames` such frames. A sound whose notes all lie `kTuned` or more
// of a semitone off the tempered ones, consistently, is heard in its own
// tuning (a choir's voices sung flat, a sample tuned low): its notes and
// their partials are looked for there, not at the tempered pitches, for
// as long as they lie `kStillTuned` off (a choir's pitch wanders so as it
// goes on; a piano's high notes, stretched, lie up to a quarter of a
// semitone sharp, and are heard tempered).
constexpr float kTuningFrames = 200;
constexpr float kTuningSure = 50;
constexpr float kTuned = 0.28f;
constexpr float kStillTuned = 0.15f;
constexpr float kTuningSpread = 0.6f;
// Chords YIN finds no pitch in give the tuning by their spectra, over
// about the last `kChordTuningChords` of them, sure after
// `kChordTuningSure`: a chord's peaks tell it less closely than a pitch
// held (each is taken over half a semitone), so its notes are looked for
// in its own tuning from `kChordTuned` off the tempered pitches.
constexpr float kChordTuningChords = 20;
constexpr float kChordTuningSure = 8;
constexpr float kChordTuned = 0.15f;
constexpr float kChordStillTuned = 0.1f;
// The share of the last note starts (over about as many) that must be
// chords following on held chords for the sound to be heard in the tuning
// its chords give: voices singing chords, not a plucked low string or a
// drum whose notes, dying away, are heard as chords of their partials.
constexpr float kChordsMostly = 0.8f;
constexpr float kChordsHeld = 0.35f;
// The chords' tuning is learnt while at least `kChordsLearnt` of the last
// note starts are such chords, once there have been as many starts as it
// takes to be sure: a sound heard mostly in single notes, or a drum whose
// strokes die away as chords of their partials, is not heard in it;
// voices' chords, held, dip under `kChordsMostly` and come back.
constexpr float kChordsLearnt = 0.5f;
// How far over the quietest of the frames before it a voice's attack
// climbs within its first 20 ms (a sung chord's level wavers by up to
// about one and a half).
constexpr float kSungAttack = 2.3f;
// How far over the quietest of the frames before it a swell of a held
// chord may climb within its first 20 ms: less than a bow's or a voice's
// attack.
constexpr float kSwellClimb = kSungAttack;
// Frames after an onset's first over which it is seen to climb.
constexpr std::uint32_t kClimbFrames = 2;
// Letters a sung chord heard without such an attack must sound that the
// chord before did not to be the next one.
constexpr std::size_t kSungFresh = 2;
// A voice's second or third partial sounds louder than its fundamental.
constexpr float kVoiceOvertones = 1.2f;

// A YIN pitch an octave under the one note the spectrum holds (twice its
// period), or with `twelfth` also a twelfth under (three times).
bool octave_below(float midi, const NoteSet& found, bool twelfth = false) {
  if (found.count != 1) return false;
  const float under = static_cast<float>(found.notes[0]) - midi;
  return std::fabs(under - 12.0f) < 0.5f || (twelfth && std::fabs(under - 19.0f) < 0.5f);
}

// A pitch an octave or a twelfth above a note: its second or third
// partial.
bool partial_of(float midi, float note) {
  const float above = midi - note;
  return std::fabs(above - 12.0f) < 0.5f || std::fabs(above - 19.0f) < 0.5f;
}

// A note at one of the notes sounding or at one of their partials: the
// room may still ring with it.
bool ringing(std::uint8_t note, const NoteSet& sounding) {
  return std::any_of(sounding.view().begin(), sounding.view().end(), [&](std::uint8_t m) {
    return std::find(std::begin(kRingingPartials), std::end(kRingingPartials), int(note) - int(m)) !=
           std::end(kRingingPartials);
  });
}

// A chord without the notes that lie an octave, a twelfth or two octaves
// over one of its other notes, or at a partial over a note of the chord
// before (the room still rings with it), unless fewer than two would be
// left.
NoteSet without_partials(const NoteSet& notes, const NoteSet& before) {
  std::array<std::uint8_t, 6> kept{};
  std::size_t count = 0;
  for (const std::uint8_t n : notes.view()) {
    const bool own = std::any_of(notes.view().begin(), notes.view().end(), [&](std::uint8_t m) {
      const int d = int(n) - int(m);
      return d == 12 || d == 19 || d == 24;
    });
    const bool rung = std::none_of(before.view().begin(), before.view().end(),
                                   [&](std::uint8_t m) { return m == n; }) &&
                      std::any_of(before.view().begin(), before.view().end(), [&](std::uint8_t m) {
                        const int d = int(n) - int(m);
                        return d == 12 || d == 19 || d == 24 || d == 28 || d == 31;
                      });
    if (!own && !rung) kept[count++] = n;
  }
  return count >= 2 ? make_note_set(std::span(kept.data(), count)) : notes;
}

// The notes of a sung chord that sound, as a voice does, their second or
// third partial at least `kVoiceOvertones` times as loud as their
// fundamental (`ratios`, note by note): the others are the partials of
// other voices, or the room's ring. Unless fewer than two would be left.
NoteSet voiced(const NoteSet& notes, const std::array<float, 6>& ratios) {
  std::array<std::uint8_t, 6> kept{};
  std::size_t count = 0;
  for (std::size_t i = 0; i < notes.count; ++i)
    if (ratios[i] >= kVoiceOvertones) kept[count++] = notes.notes[i];
  return count >= 2 ? make_note_set(std::span(kept.data(), count)) : notes;
}

// The letters (pitch classes) of `heard` that neither a note of `sounding`
// nor its twelfth is.
std::size_t fresh_letters(const NoteSet& heard, const NoteSet& sounding) {
  std::size_t fresh = 0;
  for (int c = 0; c < 12; ++c) {
    const bool in_heard = std::any_of(heard.view().begin(), heard.view().end(),
                                      [&](std::uint8_t n) { return n % 12 == c; });
    const bool known = std::any_of(sounding.view().begin(), sounding.view().end(),
                                   [&](std::uint8_t m) { return m % 12 == c || (m + 7) % 12 == c; });
    if (in_heard && !known) ++fresh;
  }
  return fresh;
}

template <class T>
void keep_last(std::deque<T>& q, std::size_t n) {
  while (q.size() > n) q.pop_front();
}

}  // namespace

PitchEstimate yin_pitch(YinConfig& yin, std::span<const float> history) {
  const std::size_t need = yin.max_lag + yin.window;
  if (history.size() < need || yin.max_lag == 0) return {false, 0, 0};
  const float* x = history.data() + (history.size() - need);
  // The normalised difference, worked out lag by lag only as far as the
  // search needs it: a pitched frame's search ends a lag past the dip it
  // settles in, most often far short of the lowest note's period.
  std::vector<float>& q = yin.work;
  q.assign(yin.max_lag + 1, 1.0f);
  float running = 0;
  std::size_t known = 0;  // q[1..known] worked out
  const auto work_to = [&](std::size_t last) {
    while (known < last) {
      const std::size_t lag = ++known;
      float d = 0;
      const float* y = x + lag;
      for (std::size_t j = 0; j < yin.window; ++j) {
        const float diff = x[j] - y[j];
        d += diff * diff;
      }
      running += d;
      q[lag] = running > 0 ? d * static_cast<float>(lag) / running : 1.0f;
    }
  };
  const auto at = [&](std::size_t lag) {
    work_to(std::min(lag, yin.max_lag));
    return lag < q.size() ? q[lag] : 1.0f;
  };
  std::size_t tau = yin.min_lag;
  bool crossed = false;
  if (yin.min_lag < yin.max_lag) {
    for (std::size_t t = yin.min_lag; t < yin.max_lag; ++t)
      if (at(t) < 0.15f) {
        tau = t;
        crossed = true;
        while (tau + 1 < yin.max_lag && at(tau + 1) < q[tau]) ++tau;
        break;
      }
    if (!crossed) {
      tau = yin.min_lag;
      for (std::size_t t = yin.min_lag; t < yin.max_lag; ++t)
        if (at(t) < q[tau]) tau = t;
    }
  }
  PitchEstimate out;
  out.confidence = std::clamp(1.0f - at(tau), 0.0f, 1.0f);
  if (!crossed) out.confidence = std::min(out.confidence, 0.85f);
  if (crossed && yin.min_lag < tau && tau + 1 < yin.max_lag) {
    const float a = q[tau - 1], b = q[tau], c = q[tau + 1];
    const float den = a - 2 * b + c;
    const float shift = std::fabs(den) > 1e-9f ? std::clamp((a - c) * 0.5f / den, -0.5f, 0.5f) : 0.0f;
    out.has_pitch = true;
    out.frequency = yin.rate / (static_cast<float>(tau) + shift);
  }
  return out;
}

OnsetDetector::OnsetDetector(std::uint32_t sample_rate, std::uint8_t low_midi, std::uint8_t high_midi)
    : decimation_(std::max<std::uint32_t>(sample_rate / 16000, 1)),
      rate_(static_cast<float>(sample_rate) / static_cast<float>(decimation_)),
      hop_(0),
      min_note_samples_(0),
      max_note_samples_(0),
      low_midi_(low_midi),
      high_midi_(high_midi) {
  const float lowest = midi_frequency(static_cast<float>(low_midi) - 1.0f);
  const auto l = static_cast<std::size_t>(std::ceil(rate_ / lowest));
  yin_.max_lag = yin_.window = l + 2;
  yin_.work.assign(l + 3, 0.0f);
  const float highest = midi_frequency(static_cast<float>(high_midi) + 1.0f);
  yin_.min_lag = std::max<std::size_t>(static_cast<std::size_t>(std::floor(rate_ / std::min(highest, rate_ / 4))), 2);
  yin_.rate = rate_;
  hop_ = static_cast<std::size_t>(std::round(0.01f * rate_));
  if (hop_ == 0) hop_ = 1;
  max_note_samples_ = static_cast<std::size_t>(0.15f * rate_);
  lead_samples_ = static_cast<std::size_t>(0.06f * rate_);
  min_note_samples_ = static_cast<std::size_t>(0.06f * rate_);
  history_.reserve(4 * std::max(yin_.max_lag + yin_.window, lead_samples_ + hop_) + hop_);
  lead_buffer_.reserve(lead_samples_);
  note_buffer_.reserve(max_note_samples_);
  chord_buffer_.reserve(max_note_samples_);
}

std::vector<OnsetEvent> OnsetDetector::detect(std::span<const float> samples) {
  std::vector<OnsetEvent> out;
  detect(samples, out);
  return out;
}

void OnsetDetector::detect(std::span<const float> samples, std::vector<OnsetEvent>& out) {
  unpitched_.clear();
  reattacks_.clear();
  for (const float sample : samples) {
    dec_sum_ += sample;
    if (++dec_count_ < decimation_) continue;
    const float x = dec_sum_ / static_cast<float>(decimation_);
    dec_sum_ = 0;
    dec_count_ = 0;
    history_.push_back(x);
    if (note_buffer_.size() < max_note_samples_) note_buffer_.push_back(x);
    ++total_samples_;
    frame_squares_ += x * x;
    if (++frame_count_ == hop_) {
      frame_step(out);
      frame_count_ = 0;
      frame_squares_ = 0;
    }
  }
}

void OnsetDetector::frame_step(std::vector<OnsetEvent>& out) {
  const std::size_t span = yin_.max_lag + yin_.window;
  const std::size_t kept = std::max(span, lead_samples_ + hop_);
  if (history_.size() > 2 * kept) history_.erase(history_.begin(), history_.end() - static_cast<std::ptrdiff_t>(kept));

  const float floor_level = short_levels_.empty()
                                ? INFINITY
                                : 1.35f *
                                      std::max(*std::min_element(short_levels_.begin(), short_levels_.end()), 0.002f);
  const float peak_level = long_levels_.empty()
                               ? 0.0027f
                               : 1.35f * std::max(*std::max_element(long_levels_.begin(), long_levels_.end()), 0.002f);
  const float level = std::sqrt(frame_squares_ / static_cast<float>(frame_count_));
  if (level > since_loudest_) since_loudest_ = level;
  else if (level < kFall * since_loudest_) since_fell_ = true;
  short_levels_.push_back(level);
  keep_last(short_levels_, 4);
  long_levels_.push_back(level);
  keep_last(long_levels_, 20);

  if (level < kSilence) {
    emit_pending(out, nullptr);
    collecting_ = false;
    legato_.reset();
    // A ring fading out flickers about the level of silence: the notes
    // sounding are forgotten only after a few frames of silence in a row,
    // and a silence is a break in the sound.
    frames_since_break_ = 0;
    dipping_ = false;
    held_loudest_ = 0;
    waiting_.reset();
    if (++silent_frames_ >= kSilentFrames) {
      last_pitched_ = false;
      last_was_chord_ = false;
      last_rang_ = false;
      last_struck_bar_ = false;
    }
    return;
  }
  silent_frames_ = 0;

  const double now = static_cast<double>(total_samples_) / static_cast<double>(rate_);
  const bool rising = now - last_onset_time_ > kMinOnsetGap && level > floor_level;
  // The ringing of a struck chord flutters, each flutter rising from a dip
  // as an onset would; an attack rising well above the loudest of the one
  // still waiting to be told, and from well under it, is a new one (the
  // chord struck again), the one waiting given out first.
  const bool overtakes = last_was_chord_ && pending_ && !pending_->strong && level >= kOvertake * onset_loudest_ &&
                         level >= kOvertakeRise * floor_level / 1.35f;
  const bool thump = pending_ && pending_->strong && !last_was_chord_ && now - pending_->time <= kThumpSeconds;
  const bool supplants = pending_ && !pending_->pitched && (!pending_->strong || thump) &&
                         now - last_note_time_ <= kSupplantAfter && level >= kSupplantOver * pending_->loudest &&
                         level >= kSupplantClimb * floor_level / 1.35f &&
                         floor_level / 1.35f <= kFall * pending_->loudest;
  const bool starts = rising && !collecting_ &&
                      (!pending_ || overtakes || supplants ||
                       (pending_->resolved && (!pending_->mismatch || level > peak_level)));
  // (The frame that starts the next onset is that onset's, not the one
  // waiting's.)
  if (pending_ && !starts) pending_->loudest = std::max(pending_->loudest, level);
  if (starts) {
    // (A thump's onset goes on: its start, its strength and the levels
    // before it are the note's.)
    const bool goes_on = supplants && thump;
    const float thump_loudest = goes_on ? pending_->loudest : 0.0f;
    if (supplants) pending_.reset();
    emit_pending(out, nullptr);
    collecting_ = true;
    last_onset_time_ = now - static_cast<double>(hop_) / static_cast<double>(rate_);
    frames_collected_ = 0;
    legato_.reset();
    chord_look_.reset();
    chord_frames_ = 0;
    onset_loudest_ = thump_loudest;
    onset_climb_ = level;
    if (!goes_on) {
      onset_time_ = last_onset_time_;
      strong_ = level > peak_level;
      onset_peak_ = peak_level;
      onset_floor_ = floor_level / 1.35f;
      // The level before the dip this onset rises out of: the loudest of
      // the five frames before the quietest of the last eight.
      {
        const auto last = long_levels_.end();
        const auto bottom = std::min_element(last - std::min<std::ptrdiff_t>(8, std::ssize(long_levels_)), last);
        const auto first = bottom - std::min<std::ptrdiff_t>(5, bottom - long_levels_.begin());
        onset_decay_ = first == bottom ? 0.0f : *std::max_element(first, bottom);
      }
      broken_ = frames_since_break_ <= kBreakFrames;
      broken_deep_ = broken_ && deep_break_;
      fell_ = since_fell_;
    }
    since_loudest_ = level;
    since_fell_ = false;
    const std::size_t keep = std::min(history_.size(), hop_);
    note_buffer_.assign(history_.end() - static_cast<std::ptrdiff_t>(keep), history_.end());
    if (!goes_on) {
      const std::size_t lead = std::min(history_.size() - keep, lead_samples_);
      lead_buffer_.assign(history_.end() - static_cast<std::ptrdiff_t>(keep + lead),
                          history_.end() - static_cast<std::ptrdiff_t>(keep));
    }
  }

  const std::size_t needed = (span + hop_ - 1) / hop_;
  const PitchEstimate p = yin_pitch(yin_, history_);
  // A break in the sound: the level falls to half of the loudest of the
  // frames before, with the pitch lost, or to under a third of it, once
  // the attack of the note before is over (a note whose level wavers as it
  // starts, a sung one's, dips within its first 200 ms).
  const float loudest = peak_level / 1.35f;
  const bool unsure = !p.has_pitch || p.confidence < 0.85f;
  if (level < 0.5f * loudest && (unsure || level < 0.3f * loudest) && now - last_note_time_ > kAttackSeconds) {
    frames_since_break_ = 0;
    deep_break_ = !unsure && level < kDeepBreak * loudest;
  } else if (frames_since_break_ <= kBreakFrames) ++frames_since_break_;
  float midi = 0;
  bool pitched = false;
  if (p.has_pitch && p.confidence >= 0.7f) {
    midi = frequency_midi(p.frequency);
    learn_tuning(midi, p.confidence);
    midi -= tuning_;
    pitched = midi >= static_cast<float>(low_midi_) - 0.5f && midi <= static_cast<float>(high_midi_) + 0.5f;
  }
  watch_reattack(level, pitched, midi, now);

  if (collecting_) {
    // The attack's energy is told over the frames it takes to rise.
    strong_ = strong_ || level > onset_peak_;
    onset_loudest_ = std::max(onset_loudest_, level);
    if (frames_collected_ < kClimbFrames) onset_climb_ = std::max(onset_climb_, level);
    if (frames_collected_ + 1 < needed) {
      ++frames_collected_;
      return;
    }
    collecting_ = false;
    // A rise in level at the pitch already sounding (within a semitone:
    // a slur's first frames may lie between two notes) is the same note
    // swelling (a bow, a breath, vibrato) or dying away, not a new one,
    // unless it rises above that note, or the sound broke off just before
    // and comes back to most of the note's level. A new pitch that goes
    // without an attack is still heard as legato. Within the attack of the
    // note before, a rise at its pitch is always that attack still rising.
    // (A bow set down again on the same note rises slowly, the room still
    // ringing with the note's pitch through the dip: after a fall to under
    // `kDeepBreak` of the note, pitched still, rising well over the dip is
    // enough. A sung note whose level wavers dips less, or loses its pitch.)
    const bool parted = broken_ && (onset_loudest_ >= 0.6f * onset_peak_ / 1.35f ||
                                    (broken_deep_ && onset_loudest_ >= kRebow * onset_floor_));
    // A slow attack (a voice's) still rising, never fallen back, is that
    // attack too, however steep its rise.
    const bool attack = onset_time_ - last_note_time_ <= kAttackSeconds ||
                        (!fell_ && onset_time_ - last_note_time_ <= kSlowAttackSeconds);
    // A YIN pitch nearer the next note than the one sounding is told by the
    // spectrum: a new note a semitone away, or that note still.
    const float off = std::fabs(midi - last_midi_);
    const bool swell = pitched && last_pitched_ && !last_was_chord_ && off < 1.0f && ((!strong_ && !parted) || attack);
    if (swell && off < 0.5f) return;
    // Within the slow attack of a chord heard without a pitch, a rise at
    // its lowest note, YIN holding that note, is that attack still rising:
    // a voice swelling into a low note is heard first as a chord of it
    // and its partials.
    if (pitched && last_was_chord_ && !last_pitched_ && attack &&
        std::fabs(midi - static_cast<float>(last_notes_.notes[0])) < 0.5f)
      return;
    // A rise without an attack of its own, once the note sounding has
    // settled, at an octave or a twelfth above it is that note, YIN taking
    // its second or third partial for it as its tone wavers (a reed's).
    if (partial_of(midi, last_midi_) && pitched && last_pitched_ && !last_was_chord_ && !strong_ && !parted &&
        onset_time_ - last_note_time_ > kSlowAttackSeconds)
      return;
    pending_ = Pending{onset_time_, pitched, midi, p.confidence, strong_, false, false, swell};
    // A rise in which YIN lost the pitch (a plucked string's decay
    // flutters so) is told by the pitch YIN finds after it: the note
    // sounding, it is that note swelling, as a rise at its pitch would be.
    pending_->unsure_swell = !pitched && last_pitched_ && !last_was_chord_ &&
                             onset_time_ - last_note_time_ <= kAttackSeconds;
    // (Or out of a silence: the decay fell under the level of silence for
    // a few frames, the note's pitch coming back as it flutters.)
    pending_->rebow = (last_pitched_ ? broken_deep_ : broken_) && !last_was_chord_ && pitched && off < 1.0f &&
                      !strong_ && onset_loudest_ < 0.6f * onset_peak_ / 1.35f &&
                      onset_time_ - last_note_time_ < kFlutterSeconds;
    pending_->held_ring = broken_ && !last_was_chord_ && last_pitched_ && !strong_ &&
                          onset_time_ - last_note_time_ >= kHeldRingSeconds;
    pending_->before = onset_peak_ / 1.35f;
    pending_->flutter = broken_ && !last_was_chord_ && pitched && last_pitched_ && off < 1.0f && !strong_ &&
                        onset_time_ - last_note_time_ < kFlutterSeconds && onset_decay_ < kDecayed * last_loudest_;
    pending_->decay = onset_decay_;
    pending_->loudest = onset_loudest_;
  } else if (!pending_) {
    const std::size_t given = out.size();
    legato(pitched, midi, p.confidence, now, out);
    if (out.size() == given) watch_chord_change(level, now, out);
    return;
  }
  // (YIN loses a decaying note's pitch for a frame now and then: the run
  // goes on over frames without a pitch.)
  if (pitched) {
    if (pending_->held > 0 && std::fabs(midi - pending_->held_midi) < kHeldSpread) {
      pending_->held_sum += midi;
      ++pending_->held;
    } else {
      pending_->held = 1;
      pending_->held_midi = pending_->held_sum = midi;
    }
    if (pending_->held == kHeldFrames && pending_->steady_midi == 0)
      pending_->steady_midi = pending_->held_sum / static_cast<float>(kHeldFrames);
  }
  if (!pending_->resolved) {
    resolve(*pending_, out);
    if (!pending_) return;
  }
  if (pending_->octave_doubt && pending_->held > 0) {
    // The spectrum's note an octave over YIN's, a low one: told once YIN
    // has held its pitch past the attack (the note, its fundamental weak
    // in the spectrum), or has left it (the spectrum's note).
    if (std::fabs(pending_->held_midi - pending_->midi) >= kHeldSpread) {
      emit_pending(out, &pending_->found);
      return;
    }
    if (pending_->held >= kHeldFrames) {
      const auto held = static_cast<std::uint8_t>(std::clamp(std::round(pending_->midi), 0.0f, 255.0f));
      const NoteSet low = make_note_set(std::span(&held, 1));
      emit_pending(out, &low);
      return;
    }
  }
  if (note_buffer_.size() >= max_note_samples_) emit_pending(out, nullptr);
}

void OnsetDetector::resolve(Pending& p, std::vector<OnsetEvent>& out) {
  if (note_buffer_.size() < min_note_samples_) return;
  const NoteSet found = detect_chord_notes(note_buffer_, heard_rate(), low_midi_, high_midi_);
  if (!p.pitched || found.count != 1) {
    p.resolved = p.mismatch = true;
    return;
  }
  p.resolved = true;
  p.mismatch = !(std::fabs(static_cast<float>(found.notes[0]) - p.midi) < 0.5f || octave_below(p.midi, found));
  if (p.mismatch) return;
  if (p.midi < kWeakFundamentalsUnder && std::fabs(static_cast<float>(found.notes[0]) - p.midi) >= 0.5f) {
    p.octave_doubt = true;
    p.found = found;
    return;
  }
  emit_pending(out, &found);
}

void OnsetDetector::emit_pending(std::vector<OnsetEvent>& out, const NoteSet* given) {
  if (!pending_) return;
  Pending p = *pending_;
  pending_.reset();
  if (p.unsure_swell && p.steady_midi > 0 && std::fabs(p.steady_midi - last_midi_) < 0.6f) return;
  NoteSet notes;
  if (given != nullptr) notes = *given;
  else if (note_buffer_.size() >= min_note_samples_)
    notes = detect_chord_notes(note_buffer_, heard_rate(), low_midi_, high_midi_);
  const bool unsure = !p.pitched;
  // Voices singing chords in their own tuning (heard so by the chords,
  // not by a pitch YIN holds) sound their second and third partials louder
  // than their fundamentals, and the spectrum finds notes at those
  // partials: a chord's notes are those sounding as a voice does, without
  // the partials of its other notes and of the chord before.
  const bool sung = chords_tuned();
  if (sung && notes.count >= 2) notes = voiced(notes, overtone_ratios(note_buffer_, heard_rate(), notes));
  if (sung && notes.count >= 3) notes = without_partials(notes, last_notes_);
  // A chord YIN finds no pitch in gives the tuning by its spectrum, where
  // YIN has not held enough pitches surely to give it and the sound is heard
  // in held chords often enough to come to be heard in it.
  if (notes.count >= 2 && !p.pitched && pitch_tuning_.weight < kTuningSure &&
      (onsets_ < kChordTuningSure || chord_onsets_ >= kChordsLearnt * onsets_))
    learn_chord_tuning(note_buffer_, notes);
  // A chord made only of the second, third, fourth and sixth partials of a
  // low note YIN holds, its fundamental and odd partials sounding under
  // them, is that note: a reed's low notes sound their fundamental weakly
  // and their second and third partials strongly (a bassoon's D3 as D4 and
  // A4). A fifth played as a chord shares the note's period but sounds
  // nothing at its fundamental, its fifth or its seventh partial. (After a
  // chord, its notes and their partials ringing on, the chord rules tell.)
  if (notes.count >= 2 && !last_was_chord_) {
    const float held = p.pitched ? p.midi : p.steady_midi;
    const auto low = static_cast<std::uint8_t>(std::clamp(std::round(held), 0.0f, 255.0f));
    const bool partials = std::all_of(notes.view().begin(), notes.view().end(), [&](std::uint8_t n) {
      return std::find(std::begin(kSharedPeriodPartials), std::end(kSharedPeriodPartials), int(n) - int(low)) !=
             std::end(kSharedPeriodPartials);
    });
    if (held > 0 && held < kReedFundamentalsUnder && std::fabs(held - static_cast<float>(low)) < 0.5f && partials &&
        sounds_odd_partials(note_buffer_, heard_rate(), low)) {
      notes = make_note_set(std::span(&low, 1));
      p.pitched = true;
      p.midi = held;
    }
  }
  // A chord of the notes sounding before (or their partials: the room
  // still rings with them) and one note more is that one note: the next
  // note of a melody, heard as the one before dies away.
  if (notes.count >= 2 && last_notes_.count >= 1) {
    std::uint8_t fresh = 0;
    std::size_t fresh_count = 0;
    for (const std::uint8_t n : notes.view()) {
      if (!ringing(n, last_notes_)) {
        fresh = n;
        ++fresh_count;
      }
    }
    if (fresh_count == 1 &&
        (last_notes_.count == 1 || (p.pitched && std::fabs(static_cast<float>(fresh) - p.midi) < 0.5f))) {
      notes = make_note_set(std::span(&fresh, 1));
      p.pitched = true;
      if (std::fabs(static_cast<float>(fresh) - p.midi) >= 0.5f) p.midi = static_cast<float>(fresh);
    }
  }
  // An attack whose first frames gave YIN no pitch, a low note's, whose
  // spectrum holds (past the notes ringing on) one note an octave over the
  // pitch YIN held after the attack, is YIN's note: its fundamental sounds
  // weakly, but it sounds, with its odd partials (a reed's note whose
  // period YIN takes twice holds none of them there).
  if (unsure && p.steady_midi > 0 && p.steady_midi < kWeakFundamentalsUnder && notes.count == 1 &&
      std::fabs(static_cast<float>(notes.notes[0]) - 12.0f - p.steady_midi) < 0.5f &&
      sounds_odd_partials(note_buffer_, heard_rate(), static_cast<std::uint8_t>(notes.notes[0] - 12))) {
    notes.notes[0] = static_cast<std::uint8_t>(notes.notes[0] - 12);
    p.pitched = true;
    p.midi = p.steady_midi;
  }
  // An attack whose first frames gave YIN no pitch (a piano's hammer, a
  // bow's scratch) but whose spectrum holds one clear note is that note.
  // A YIN pitch caught between two notes (the first frames of a slur) is
  // the one note the spectrum holds within a semitone of it, and a YIN
  // pitch an octave or a twelfth under the one note of the spectrum is two
  // or three of its periods (nothing sounds at its own fundamental, a
  // reed's or a bow's first frames), and one an octave or a twelfth above
  // it its second or third partial (a reed's weak fundamental).
  if (notes.count == 1 && (!p.pitched || std::fabs(static_cast<float>(notes.notes[0]) - p.midi) < 1.0f ||
                           octave_below(p.midi, notes, true) || partial_of(p.midi, notes.notes[0]))) {
    p.pitched = true;
    if (std::fabs(static_cast<float>(notes.notes[0]) - p.midi) >= 0.5f) p.midi = static_cast<float>(notes.notes[0]);
  }

  // A YIN pitch up to two semitones off the one note of a spectrum that
  // rings it as a bell does is that note, YIN's period pulled off it by the
  // bell's partials (the pitch held stays YIN's: the bell rings on at it).
  // Otherwise a pitch the spectrum holds no note at, over a weak tempered
  // note none of whose harmonics it is, the loudest partial higher still: a
  // struck bar's overtone, the note that weak one. (The pitch held stays
  // YIN's: the bar's ring goes on at it.)
  const bool rang = p.pitched && notes.count == 1 && rings_inharmonic(note_buffer_, heard_rate(), notes.notes[0]);
  std::uint8_t bar = 0;
  if (rang && std::fabs(static_cast<float>(notes.notes[0]) - p.midi) >= 0.5f &&
      std::fabs(static_cast<float>(notes.notes[0]) - p.midi) < kBellPull)
    bar = notes.notes[0];
  else if (p.pitched && notes.count < 2 &&
           (notes.count == 0 || std::fabs(static_cast<float>(notes.notes[0]) - p.midi) >= 0.5f)) {
    bar = bar_fundamental(note_buffer_, heard_rate(), low_midi_, high_midi_, p.midi);
    if (bar > 0) notes = {};
  }

  if (p.rebow && p.loudest < kRebowReach * p.before) return;
  if (p.held_ring && p.pitched && std::fabs(p.midi - last_midi_) < 1.0f && p.loudest < kRebowReach * p.before) return;
  if (p.flutter && p.loudest < kPluckClimb * p.decay) return;
  if (p.neighbour && (notes.count == 0 || (notes.count == 1 && notes.notes[0] == std::lround(last_midi_)))) return;
  OnsetEvent event;
  event.time = p.time;
  if (notes.count < 2) {
    if (!p.pitched) {
      unpitched_.push_back(p.time);
      return;
    }
    event.pitch = bar > 0 ? static_cast<float>(bar) : p.midi;
    event.confidence = p.confidence;
  } else {
    const bool near = p.pitched && std::any_of(notes.view().begin(), notes.view().end(), [&](std::uint8_t n) {
                        return std::fabs(static_cast<float>(n) - p.midi) < 0.5f;
                      });
    event.pitch = near ? p.midi : static_cast<float>(notes.notes[0]);
    event.confidence = p.pitched ? p.confidence : 0.0f;
    event.notes = notes;
  }
  NoteSet current = event.notes;
  if (current.count < 2) {
    current.count = 1;
    current.notes[0] = static_cast<std::uint8_t>(std::clamp(std::round(event.pitch), 0.0f, 255.0f));
  }
  // A chord struck again about as loud as the note before was struck,
  // rising well above what rang just before it, is a new one, though no
  // louder than the bars before; not within a third of a second of that
  // note (a piano's ringing swells again then).
  const bool again = event.notes.count >= 2 && p.time - last_note_time_ > 0.35 &&
                     onset_loudest_ >= 0.8f * last_loudest_ && onset_loudest_ >= 1.8f * onset_floor_;
  // A melody note struck again out of the chord before (a chord of three
  // notes or more let go as its top note is played on) sounds fewer notes
  // than that chord, rising well above what rang and about as loud as one
  // of its notes.
  const bool out_of_chord = current.count <= 2 && last_notes_.count >= 3 && p.time - last_note_time_ > 0.35 &&
                            onset_loudest_ >= 0.35f * last_loudest_ && onset_loudest_ >= 1.45f * onset_floor_;
  // A sung chord's level wavers as it is held, each rise passing for an
  // attack: after a chord, a rise that does not climb as a voice's attack
  // does, heard with fewer than two notes (by letter) that chord and its
  // partials do not sound, is that chord still. Its notes are then those
  // heard both as it began and now, where three or more are: the others
  // heard as it began were the chord before ringing on, or partials, and
  // would pass the letters of the next chord for the held one's.
  if (sung && last_was_chord_ && onset_climb_ < kSungAttack * onset_floor_ &&
      fresh_letters(current, last_notes_) < kSungFresh) {
    std::array<std::uint8_t, 6> kept{};
    std::size_t count = 0;
    for (const std::uint8_t n : last_notes_.view())
      if (std::find(current.view().begin(), current.view().end(), n) != current.view().end()) kept[count++] = n;
    if (count >= 3) last_notes_ = make_note_set(std::span(kept.data(), count));
    return;
  }
  if (last_was_chord_ && !p.strong && !again && !out_of_chord) {
    // A chord of the notes of the one before is the same chord still
    // sounding; a single note after a chord is a new one unless it is one
    // of the chord's own notes (not the same letter an octave away: the
    // melody over a chord often doubles one of its notes).
    const bool single = current.count == 1 && event.notes.count < 2;
    const bool all_known = std::all_of(current.view().begin(), current.view().end(), [&](std::uint8_t n) {
      return std::any_of(last_notes_.view().begin(), last_notes_.view().end(),
                         [&](std::uint8_t m) { return single ? m == n : m % 12 == n % 12; });
    });
    // Unless, past the chord's attack, the note's own partials rise well
    // over their level as the chord began (a melody note ringing on in the
    // room under the next one, heard with it as a chord, and then bowed
    // again).
    if (all_known && !(p.time - last_note_time_ > kSlowAttackSeconds && restruck(current))) return;
    // A held chord swelling (a bowed ensemble leaning into the bow) brings
    // up its notes' upper partials, and the spectrum finds notes at them
    // over the chord, where none of its parts plays. While the sound holds
    // (at half the chord's level or more, not dying away as a pluck's or a
    // struck string's), a rise that does not climb as an attack does, heard
    // as a chord on the same lowest note with a note at the fifth or
    // seventh partial of one of its notes more than an octave over its
    // highest, and otherwise only the chord's letters and partials of its
    // notes there, is that chord still. (Voices singing chords are told by
    // the rule for them.)
    const std::uint8_t top = last_notes_.notes[last_notes_.count - 1];
    const auto over_chord = [&](std::uint8_t n, std::span<const int> partials) {
      return n > top + 12 && std::any_of(last_notes_.view().begin(), last_notes_.view().end(), [&](std::uint8_t m) {
               return std::find(partials.begin(), partials.end(), int(n) - int(m)) != partials.end();
             });
    };
    const bool swelled = !sung && event.notes.count >= 2 && onset_climb_ < kSwellClimb * onset_floor_ &&
                         onset_floor_ >= kChordHeld * last_loudest_ && current.notes[0] == last_notes_.notes[0] &&
                         std::any_of(current.view().begin(), current.view().end(),
                                     [&](std::uint8_t n) { return over_chord(n, kSwellPartials); }) &&
                         std::all_of(current.view().begin(), current.view().end(), [&](std::uint8_t n) {
                           return over_chord(n, kRingingPartials) ||
                                  std::any_of(last_notes_.view().begin(), last_notes_.view().end(),
                                              [&](std::uint8_t m) { return m % 12 == n % 12; });
                         });
    if (swelled) return;
    // After a low chord, a chord in which YIN finds no pitch, that climbs
    // neither over the loudest of the frames before it nor, at any of its
    // notes, over that note's level as the chord before began, is that
    // chord ringing on, its level fluttering as it dies away (a frame holds
    // only a few periods of a low note), whatever notes it is heard as: a
    // drum's partials, out of tune with each other, give YIN no period and
    // are heard as another chord at each flutter of its ring. (A low reed's
    // next note, heard with the one before as a chord, YIN holds.)
    if (event.notes.count >= 2 && !p.pitched && last_notes_.notes[0] < kFlutteringUnder &&
        onset_loudest_ < onset_peak_ / 1.35f && !rises_over_chord_before(current))
      return;
  }
  if (event.notes.count >= 2) chord_buffer_.assign(note_buffer_.begin(), note_buffer_.end());
  last_notes_ = current;
  last_was_chord_ = event.notes.count >= 2;
  last_rang_ = rang && current.notes[0] == notes.notes[0];
  last_struck_bar_ = bar > 0 && event.notes.count < 2;
  last_pitched_ = p.pitched;
  last_midi_ = p.midi;
  last_note_time_ = p.time;
  // (A chord held: the sound did not die away under `kChordsHeld` of the
  // chord before's loudest before it.)
  const float keep = 1.0f - 1.0f / kChordTuningChords;
  const bool held = event.notes.count >= 2 && onset_floor_ >= kChordsHeld * last_loudest_;
  chord_onsets_ = keep * chord_onsets_ + (held ? 1.0f : 0.0f);
  onsets_ = keep * onsets_ + 1.0f;
  last_loudest_ = onset_loudest_;
  // A chord in which YIN found no pitch whose spectrum is a low drum's is
  // the drum's note: its partials, out of tune with its harmonics, are each
  // read as a note, and its fundamental, struck up to half a semitone off
  // the tempered pitch, may lie between two notes' harmonics and be read as
  // neither. (What the detector keeps of it is the chord: the drum's ring,
  // fluttering as it dies away, is told as that chord ringing on.)
  if (!p.pitched && event.notes.count >= 2)
    if (const std::uint8_t drum = membrane_note(note_buffer_, heard_rate(), low_midi_, high_midi_); drum > 0) {
      event.notes = {};
      event.pitch = static_cast<float>(drum);
    }
  out.push_back(event);
}

void OnsetDetector::learn_tuning(float midi, float confidence) {
  if (confidence < 0.9f) {
    tuning_last_ = 0;
    return;
  }
  // Only a pitch held from the frame before: not a slide, not the moment
  // YIN jumps to a partial.
  const bool held = tuning_last_ > 0 && std::fabs(midi - tuning_last_) < 0.1f;
  tuning_last_ = midi;
  if (!held) return;
  pitch_tuning_.add(midi, 1.0f - 1.0f / kTuningFrames, kTuningSure, kTuned, kStillTuned);
  tuning_ = pitch_tuning_.value != 0 ? pitch_tuning_.value : chords_tuned() ? chord_tuning_.value : 0.0f;
}

void OnsetDetector::learn_chord_tuning(std::span<const float> samples, const NoteSet& notes) {
  // Once the chords are heard in their own tuning, by how far their notes'
  // partials lie off it; until then by where their notes leave least of
  // the spectrum's peaks untaken.
  float offset = 0;
  if (chords_tuned()) {
    const std::optional<float> off = harmonics_offset(samples, heard_rate(), notes);
    if (!off) return;
    offset = chord_tuning_.value + *off;
  } else offset = chord_tuning(samples, rate_, low_midi_, high_midi_);
  chord_tuning_.add(offset, 1.0f - 1.0f / kChordTuningChords, kChordTuningSure, kChordTuned, kChordStillTuned);
  tuning_ = pitch_tuning_.value != 0 ? pitch_tuning_.value : chords_tuned() ? chord_tuning_.value : 0.0f;
}

void OnsetDetector::LearntTuning::add(float offset, float keep, float sure, float tuned, float still) {
  const float angle = 2.0f * std::numbers::pi_v<float> * offset;
  cos_sum = keep * cos_sum + std::cos(angle);
  sin_sum = keep * sin_sum + std::sin(angle);
  weight = keep * weight + 1.0f;
  const float spread = std::hypot(cos_sum, sin_sum) / weight;
  const float off = std::atan2(sin_sum, cos_sum) / (2.0f * std::numbers::pi_v<float>);
  const float far = value != 0 && off * value > 0 ? still : tuned;
  value = weight >= sure && spread >= kTuningSpread && std::fabs(off) >= far ? off : 0.0f;
}

bool OnsetDetector::mostly_chords() const { return chord_onsets_ >= kChordsMostly * onsets_; }

bool OnsetDetector::chords_tuned() const {
  return chord_tuning_.value != 0 && pitch_tuning_.weight < kTuningSure && mostly_chords();
}

bool OnsetDetector::restruck(const NoteSet& notes) const {
  if (notes.count != 1) return false;
  // Worked out only as far as the answer needs: a spectrum each.
  const float now = partial_levels(note_buffer_, heard_rate(), notes)[0];
  return now >= kRestruck * partial_levels(chord_buffer_, heard_rate(), notes)[0] &&
         now >= kRise * partial_levels(lead_buffer_, heard_rate(), notes)[0];
}

bool OnsetDetector::rises_over_chord_before(const NoteSet& notes) const {
  const auto now = partial_levels(note_buffer_, heard_rate(), notes);
  const auto before = partial_levels(chord_buffer_, heard_rate(), notes);
  for (std::size_t i = 0; i < notes.count; ++i)
    if (now[i] > 0 && now[i] >= before[i]) return true;
  return false;
}

void OnsetDetector::watch_reattack(float level, bool pitched, float midi, double now) {
  if (last_note_time_ != watched_note_) {
    // A new note: watched from its attack on.
    watched_note_ = last_note_time_;
    held_loudest_ = level;
    dipping_ = false;
    // (A note given out at the climb: no re-attack besides it.)
    if (waiting_ && last_note_time_ >= waiting_->time - 0.1) waiting_.reset();
  }
  if (waiting_) {
    waiting_top_ = std::max(waiting_top_, level);
    // Told once the climb stops, unless an onset of the detector's own is
    // still being judged: a note it gives out there is the re-attack.
    if ((level < 0.95f * waiting_top_ || now - waiting_since_ >= kReattackSettle) && !collecting_ && !pending_) {
      waiting_->strength = waiting_top_ / std::max(dip_level_, 1e-6f);
      reattacks_.push_back(*waiting_);
      held_loudest_ = waiting_top_;
      waiting_.reset();
    }
    return;
  }
  if (!last_pitched_ || last_was_chord_ || now - last_note_time_ <= kAttackSeconds) {
    held_loudest_ = std::max(held_loudest_, level);
    dipping_ = false;
    return;
  }
  if (!dipping_) {
    if (level < kReattackDip * held_loudest_) {
      dipping_ = true;
      dip_level_ = level;
      dip_time_ = now;
    } else held_loudest_ = std::max(held_loudest_, level);
    return;
  }
  if (level <= dip_level_) {
    dip_level_ = level;
    dip_time_ = now;
  } else if (now - dip_time_ > kReattackSeconds) {
    // A slow swell out of the dip: the note, watched afresh from here.
    dipping_ = false;
    held_loudest_ = level;
  } else if (pitched && std::fabs(midi - last_midi_) < 0.5f && level >= kReattackClimb * dip_level_) {
    waiting_ = Reattack{dip_time_, last_midi_, dip_level_ / held_loudest_, 0};
    waiting_top_ = level;
    waiting_since_ = now;
    dipping_ = false;
  }
}

float OnsetDetector::three_periods_note(float midi) const {
  // YIN may hold three periods of a note that comes in legato (a reed's
  // note as the one before still rings in the room), a pitch among the low
  // notes whose fundamentals sound weakly: the spectrum then holds as its
  // lowest note the one a twelfth over that pitch, and nothing at any
  // partial of that pitch the note over it lacks but what the note before
  // still rings with. That note is the one played. (A reed's low note
  // whose fundamental and octave sound weakly still sounds those partials
  // of its own.)
  if (midi >= kWeakFundamentalsUnder) return midi;
  const NoteSet notes = detect_chord_notes(history_, heard_rate(), low_midi_, high_midi_);
  if (notes.count == 0 || std::fabs(static_cast<float>(notes.notes[0]) - midi - 19) >= 0.5f) return midi;
  const auto before = static_cast<std::uint8_t>(std::clamp(std::round(last_midi_), 0.0f, 255.0f));
  const NoteSet rang = make_note_set(std::span(&before, 1));
  for (const std::uint8_t n : notes.view()) {
    const float apart = static_cast<float>(n) - midi;
    const bool own = std::any_of(std::begin(kOwnPartials), std::end(kOwnPartials),
                                 [&](int k) { return std::fabs(apart - static_cast<float>(k)) < 0.5f; });
    if (own && !ringing(n, last_notes_) && !ringing(n, rang)) return midi;
  }
  return static_cast<float>(notes.notes[0]);
}

void OnsetDetector::legato(bool pitched, float midi, float confidence, double now, std::vector<OnsetEvent>& out) {
  if (!pitched) return;
  if (last_was_chord_) {
    chord_legato(midi, confidence, now, out);
    return;
  }
  // The note sounding, or YIN finding it an octave away for a moment, or,
  // once the note has settled, taking its third partial for it: no new
  // note. Nor is a pitch a twelfth or two octaves under it: three or four
  // of its periods, or, as the next note starts out of it, the period the
  // two share (a bowed D5 ringing on into the G5 after it sounds as a G3).
  const bool third = std::fabs(midi - last_midi_ - 19) < 0.5f && now - last_note_time_ > kSlowAttackSeconds;
  const float under = last_midi_ - midi;
  const bool shared = std::fabs(under - 19) < 0.5f || std::fabs(under - 24) < 0.5f;
  // Nor, after a bar told from its overtone, is any pitch: a struck bar
  // sounds its next note only as it is struck, and YIN, its period lost as
  // the bar's ring is damped, may hold a pitch far from it for a moment.
  if (last_pitched_ &&
      (std::fabs(under) < 0.6f || std::fabs(std::fabs(under) - 12) < 0.5f || third || shared || last_struck_bar_)) {
    legato_.reset();
    return;
  }
  if (legato_ && std::fabs(legato_->midi - midi) < 0.4f) {
    if (legato_->rang_out) return;
    ++legato_->count;
    // A pitch an octave or more under the note sounding is a new note only
    // once YIN has held it for longer than it holds a multiple of a period
    // as a bowed or blown note starts.
    const int steady = last_pitched_ && last_midi_ - legato_->midi > 11.5f ? kFarLegatoFrames : 2;
    if (legato_->count >= steady && legato_->time - last_onset_time_ > kMinOnsetGap) {
      // A bell's partials decay at their own rates, and the period YIN
      // holds wanders about its note as they do: a pitch near it is a new
      // note only if the spectrum holds a note there that is not the bell's.
      if (last_rang_ && std::fabs(midi - static_cast<float>(last_notes_.notes[0])) < kBellPull) {
        const NoteSet notes = detect_chord_notes(history_, heard_rate(), low_midi_, high_midi_);
        const auto at = std::find_if(notes.view().begin(), notes.view().end(),
                                     [&](std::uint8_t n) { return std::fabs(static_cast<float>(n) - midi) < 0.5f; });
        if (at == notes.view().end() || *at == last_notes_.notes[0]) {
          legato_->rang_out = true;
          return;
        }
      }
      const double span = static_cast<double>(yin_.max_lag + yin_.window);
      OnsetEvent e;
      e.time = legato_->time - 0.5 * span / static_cast<double>(rate_);
      e.pitch = three_periods_note(midi);
      e.confidence = confidence;
      out.push_back(e);
      last_pitched_ = true;
      last_rang_ = false;
      last_struck_bar_ = false;
      last_midi_ = legato_->midi;
      last_onset_time_ = legato_->time;
      last_note_time_ = e.time;
      legato_.reset();
    }
    return;
  }
  legato_ = Legato{midi, now, 1};
}

void OnsetDetector::chord_legato(float midi, float confidence, double now, std::vector<OnsetEvent>& out) {
  // A chord's notes decay apart and YIN wanders among them, its partials
  // and the periods they share: after a chord a new pitch is a new note
  // only once YIN has held it a while and the spectrum holds one note of
  // its pitch class that neither the chord nor its partials sound (an
  // organ's stops sound a note with its octave and fifth, heard as a
  // chord, and its next note joins on without an attack).
  if (now - last_note_time_ <= kAttackSeconds) return;
  if (!legato_ || std::fabs(legato_->midi - midi) >= 0.4f) {
    legato_ = Legato{midi, now, 1};
    return;
  }
  if (++legato_->count < kChordLegatoFrames || legato_->heard_out || legato_->time - last_onset_time_ <= kMinOnsetGap)
    return;
  legato_->heard_out = true;
  const NoteSet notes = detect_chord_notes(history_, heard_rate(), low_midi_, high_midi_);
  const int pitch_class = static_cast<int>(std::lround(midi)) % 12;
  std::uint8_t fresh = 0;
  std::size_t count = 0;
  for (const std::uint8_t n : notes.view()) {
    if (!ringing(n, last_notes_) && n % 12 == pitch_class) {
      fresh = n;
      ++count;
    }
  }
  // A pitch YIN comes back to that the chord's spectrum was already looked
  // at for, since the chord began, with nothing new heard there, is the
  // chord's own (a triad held is heard so at the period its notes share,
  // two octaves under its root): a note heard at its letter once the chord
  // has settled is the chord's, held on, not one joining on.
  const bool looked = looked_note_ == last_note_time_ && std::fabs(looked_midi_ - midi) < 0.4f &&
                      now - last_note_time_ >= kChordSettledSeconds;
  if (count == 0) {
    looked_note_ = last_note_time_;
    looked_midi_ = midi;
  }
  if (count != 1 || looked) return;
  const double span = static_cast<double>(yin_.max_lag + yin_.window);
  OnsetEvent e;
  e.time = legato_->time - 0.5 * span / static_cast<double>(rate_);
  e.pitch = static_cast<float>(fresh);
  e.confidence = confidence;
  out.push_back(e);
  last_notes_ = make_note_set(std::span(&fresh, 1));
  last_was_chord_ = false;
  last_rang_ = false;
  last_struck_bar_ = false;
  last_pitched_ = true;
  last_midi_ = e.pitch;
  last_onset_time_ = legato_->time;
  last_note_time_ = e.time;
  legato_.reset();
}

void OnsetDetector::watch_chord_change(float level, double now, std::vector<OnsetEvent>& out) {
  // An organ's or bowed strings' chord moves to the next without an attack:
  // the level holds and the notes sounding change. The chord is first
  // looked at once its attack is over, as it has settled (the chord before
  // may still ring through its attack); after that, two notes or more that
  // neither the chord as it began nor as it settled sound, nor their
  // partials, with a note of the settled chord gone, heard so in every
  // look for a quarter of a second with no note start heard meanwhile, are
  // the next chord from the first of those looks, at the notes of the last
  // (the chord before rings on through the first).
  if (!last_was_chord_ || now - last_note_time_ <= kAttackSeconds || level < kChordHeld * last_loudest_) {
    chord_look_.reset();
    chord_frames_ = 0;
    if (last_was_chord_ && now - last_note_time_ <= kAttackSeconds) settled_.reset();
    return;
  }
  if (++chord_frames_ < kChordLookFrames) return;
  chord_frames_ = 0;
  const NoteSet notes = detect_chord_notes(history_, heard_rate(), low_midi_, high_midi_);
  if (!settled_) {
    settled_ = notes;
    return;
  }
  const auto heard = notes.view();
  std::size_t fresh = 0;
  for (const std::uint8_t n : heard)
    if (!ringing(n, last_notes_) && !ringing(n, *settled_)) ++fresh;
  const bool gone = std::any_of(settled_->view().begin(), settled_->view().end(), [&](std::uint8_t m) {
    return std::find(heard.begin(), heard.end(), m) == heard.end();
  });
  if (fresh < 2 || !gone) {
    chord_look_.reset();
    return;
  }
  const double span = static_cast<double>(yin_.max_lag + yin_.window);
  const double at = now - 0.5 * span / static_cast<double>(rate_);
  if (!chord_look_) {
    chord_look_ = at;
    chord_looks_ = 1;
    return;
  }
  if (++chord_looks_ < kChordChangeLooks) return;
  OnsetEvent e;
  e.time = *chord_look_;
  e.pitch = static_cast<float>(notes.notes[0]);
  e.notes = notes;
  out.push_back(e);
  chord_look_.reset();
  settled_.reset();
  chord_buffer_.assign(history_.end() - static_cast<std::ptrdiff_t>(std::min(history_.size(), max_note_samples_)),
                       history_.end());
  last_notes_ = notes;
  last_rang_ = false;
  last_struck_bar_ = false;
  last_pitched_ = false;
  last_onset_time_ = now;
  last_note_time_ = e.time;
  last_loudest_ = level;
}

}  // namespace tolvarine::core::listening
