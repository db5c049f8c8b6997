/*
 * Builds each note from a sum of decaying or steady sine partials and mixes the notes into a
 * buffer of doubles, which is squeezed to floats at the end. Note times are fractions of a whole
 * note and become sample counts through one shared path, so the clip length and the rendered notes
 * agree on where each note lies. A note synthesiser carries running state from sample to sample,
 * so its samples come strictly in order; a window that opens in the middle of a note must first
 * skip to that point. Sums of sample counts saturate instead of wrapping.
 */
#include "tolvarine/core/playback/score_audio.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace tolvarine::core {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr std::uint64_t kMaxSamples = std::numeric_limits<std::uint64_t>::max();

// The test is turned round to kMaxSamples - b because a + b itself could wrap before it was
// compared.
std::uint64_t add_saturating(std::uint64_t a, std::uint64_t b) { return a > kMaxSamples - b ? kMaxSamples : a + b; }

// Fractions of a sample are cut off. The comparison is written as !(n > 0) so that NaN also gives
// 0, and the upper bound is tested before the cast because converting a double that does not fit
// is undefined.
std::uint64_t seconds_to_samples(double secs, std::uint32_t sample_rate) {
  const double n = secs * sample_rate;
  if (!(n > 0)) return 0;
  if (n >= 18446744073709551615.0) return kMaxSamples;
  return static_cast<std::uint64_t>(n);
}

// ratio is the multiple of the fundamental frequency, amplitude the starting level, and decay a
// rate per second: the level falls by exp(-decay / rate) with each sample.
struct Partial {
  double ratio = 0, amplitude = 0, decay = 0;
};

// One note synthesised sample by sample, so that a window can take the part
// it needs without keeping the rest.
class NoteSynth {
 public:
  // Fixes everything that stays constant over the note: the partials, the gain and the release
  // length. The duration excludes the release, which length() adds on top.
  NoteSynth(std::uint8_t midi, std::uint64_t duration, bool slur_in, bool slur_out, PlaybackInstrument instrument,
            std::uint32_t sample_rate)
      : instrument_(instrument),
        rate_(sample_rate == 0 ? 1 : sample_rate),
        duration_(duration),
        noise_(static_cast<std::uint32_t>(midi) ^ 0x9E3779B9u) {
    // The piano ignores slurs. The parameters themselves are cleared, not just the fields, because
    // the code below goes on reading the parameters.
    if (instrument == PlaybackInstrument::Piano) slur_in = slur_out = false;
    slur_in_ = slur_in;
    slur_out_ = slur_out;
    // Equal temperament around MIDI note 69 at 440 Hz: note 81 gives 880 Hz and note 57 gives 220
    // Hz.
    f0_ = 440.0 * std::pow(2.0, (static_cast<double>(midi) - 69.0) / 12.0);
    const int count = instrument == PlaybackInstrument::ClassicalGuitar ? 12
                      : instrument == PlaybackInstrument::Piano         ? 10
                                                                        : 30;
    double amplitude_sum = 0;
    for (int i = 1; i <= count; ++i) {
      const double n = i;
      Partial p;
      switch (instrument) {
        case PlaybackInstrument::ClassicalGuitar:
          p.ratio = n;
          // The sine factor weakens partials where n * 0.18 is close to a whole number: for n = 11
          // it is |sin(1.98 pi)|, about 0.06.
          p.amplitude = std::abs(std::sin(std::numbers::pi * n * 0.18)) / std::pow(n, 1.6);
          // A slurred-in note starts duller: the fourth partial is halved while the first keeps
          // its level.
          if (slur_in) p.amplitude /= std::sqrt(n);
          p.decay = 0.45 * n + 0.9;
          break;
        case PlaybackInstrument::Piano:
          // Upper partials are stretched a little sharp, as on a stiff string: the tenth lies at
          // about 10.15 times the fundamental instead of 10.
          p.ratio = n * std::sqrt(1.0 + 0.0003 * n * n);
          p.amplitude = 1.0 / std::pow(n, 1.1);
          p.decay = 0.25 * n + 0.55;
          break;
        case PlaybackInstrument::Violin: {
          // A bell-shaped boost around 2800 Hz that stays put whatever the pitch: a partial
          // exactly there gets 1.8 / n, one far away close to 1 / n.
          const double d = (f0_ * n - 2800.0) / 1200.0;
          p.ratio = n;
          p.amplitude = (1.0 + 0.8 * std::exp(-d * d)) / n;
          p.decay = 0;
          break;
        }
      }
      // Partials from 90 % of the Nyquist frequency up would fold back.
      if (p.ratio * f0_ >= 0.45 * rate_) continue;
      amplitude_sum += p.amplitude;
      partials_.push_back(p);
      phase_.push_back(0);
      level_.push_back(p.amplitude);
      decay_factor_.push_back(std::exp(-p.decay / rate_));
    }
    // Dividing by the sum of the amplitudes keeps the summed partials within 0.25 (0.15 for a
    // slurred-in guitar note) however many were kept, since levels never rise. The floor of 1e-9
    // avoids a division by zero when no partial lies under the frequency limit; the partials are
    // then silent.
    gain_ = (instrument == PlaybackInstrument::ClassicalGuitar && slur_in ? 0.15 : 0.25) /
            std::max(amplitude_sum, 1e-9);
    release_ = seconds_to_samples(slur_out ? 0.015 : instrument_release_secs(instrument), rate_);
  }

  std::uint64_t length() const { return add_saturating(duration_, release_); }

  // Moves on by `count` samples without making them: the partials' phases
  // and levels advance by the same steps next() takes, so what follows is
  // the same to the last bit, at a fraction of the cost.
  void skip(std::uint64_t count) {
    for (std::uint64_t i = 0; i < count; ++i) {
      const double t = static_cast<double>(index_) / rate_;
      double v = 1.0;
      // Vibrato at 5.5 Hz and 0.6 % depth, faded in between 0.25 s and 0.5 s; at 0.375 s it has
      // half its depth. The expression must stay identical to the one in next(), or a skipped note
      // would go on with different phases.
      if (instrument_ == PlaybackInstrument::Violin)
        v = 1.0 + 0.006 * std::clamp((t - 0.25) * 4.0, 0.0, 1.0) * std::sin(kTwoPi * 5.5 * t);
      for (std::size_t k = 0; k < partials_.size(); ++k) {
        double phase = phase_[k] + kTwoPi * f0_ * partials_[k].ratio * v / rate_;
        if (phase >= kTwoPi) phase -= kTwoPi;
        phase_[k] = phase;
        level_[k] *= decay_factor_[k];
      }
      // The noise generator has to take its steps here too, for the same samples as in next();
      // otherwise a window that opens within the first 6 ms would hear different noise.
      if (instrument_ == PlaybackInstrument::Piano && t < 0.006) {
        noise_ ^= noise_ << 13;
        noise_ ^= noise_ >> 17;
        noise_ ^= noise_ << 5;
      }
      ++index_;
    }
  }

  // The next sample; call length() times at most.
  double next() {
    // Time is worked out from the index, not added up, so rounding errors do not pile up over a
    // long note.
    const double t = static_cast<double>(index_) / rate_;
    double v = 1.0;
    if (instrument_ == PlaybackInstrument::Violin)
      v = 1.0 + 0.006 * std::clamp((t - 0.25) * 4.0, 0.0, 1.0) * std::sin(kTwoPi * 5.5 * t);
    double sum = 0;
    for (std::size_t k = 0; k < partials_.size(); ++k) {
      // One step is below 2 pi (the partial lies under the Nyquist
      // frequency), so one subtraction is the exact remainder.
      double phase = phase_[k] + kTwoPi * f0_ * partials_[k].ratio * v / rate_;
      if (phase >= kTwoPi) phase -= kTwoPi;
      phase_[k] = phase;
      sum += std::sin(phase_[k]) * level_[k];
      level_[k] *= decay_factor_[k];
    }
    // The attack starts at 0 so that the note does not click in. A violin note that is not slurred
    // swells over 120 ms as a squared sine, reaching one half at 60 ms; a slurred one takes 15 ms.
    double attack = 1.0;
    switch (instrument_) {
      case PlaybackInstrument::Piano: attack = std::min(t / 0.003, 1.0); break;
      case PlaybackInstrument::ClassicalGuitar: attack = std::min(t / (slur_in_ ? 0.008 : 0.002), 1.0); break;
      case PlaybackInstrument::Violin:
        if (slur_in_) {
          attack = std::sin(std::min(t / 0.015, 1.0) * std::numbers::pi / 2);
        } else {
          const double s = std::sin(std::min(t / 0.12, 1.0) * std::numbers::pi / 2);
          attack = s * s;
        }
        break;
    }
    double release = 1.0;
    // The release begins at the written end of the note, with f running from 0 towards 1. For the
    // violin, the cosine of a slurred-out note and the 15 ms sine of a slurred-in note starting at
    // that moment have squares that add up to 1, so the loudness holds across the join.
    if (index_ >= duration_) {
      const double f = static_cast<double>(index_ - duration_) /
                       static_cast<double>(std::max<std::uint64_t>(release_, 1));
      release = std::max(slur_out_ ? std::cos(f * std::numbers::pi / 2) : 1.0 - f, 0.0);
    }
    double sample = sum * gain_ * attack * release;
    if (instrument_ == PlaybackInstrument::Piano && t < 0.006) {
      noise_ ^= noise_ << 13;
      noise_ ^= noise_ >> 17;
      noise_ ^= noise_ << 5;
      // A short burst of noise scaled to -1..1, at most 0.075 and outside the attack, so it is at
      // full strength from the first sample. After 6 ms the exponential is down to about 0.0025,
      // so ending it there leaves no audible step.
      sample += std::exp(-t / 0.001) * ((noise_ / 4294967295.0) * 2.0 - 1.0) * 0.075;
    }
    ++index_;
    return sample;
  }

 private:
  PlaybackInstrument instrument_;
  double rate_;
  std::uint64_t duration_;
  std::uint64_t release_ = 0;
  bool slur_in_ = false, slur_out_ = false;
  double f0_ = 0, gain_ = 0;
  // State of a xorshift generator, which would stay at zero for good if it ever held zero. The
  // seed cannot be zero, because the note number changes just the low 8 bits of the constant. The
  // same pitch gives the same noise each time.
  std::uint32_t noise_;
  // Samples already made or skipped; the envelope, the vibrato and the noise all take their time
  // from it.
  std::uint64_t index_ = 0;
  std::vector<Partial> partials_;
  // Run parallel to partials_: index k means the same partial in all of them, and a partial left
  // out by the frequency limit is in none.
  std::vector<double> phase_, level_, decay_factor_;
};

struct Timed {
  std::uint64_t onset = 0, duration = 0;
};

// Notes come from the reading and from peers in a room: a note sounds at
// most kMaxNoteSeconds, and a clip ends kMaxClipSeconds in, so that no
// note's numbers can make the player render hours of sound.
constexpr double kMaxNoteSeconds = 32.0;
constexpr double kMaxClipSeconds = 20.0 * 60.0;

// Only the duration is capped here; a far onset stays as it is and is turned away by in_clip().
Timed timing(const ScoreNote& n, std::uint16_t bpm, std::uint32_t sample_rate) {
  return {whole_note_fraction_samples(n.onset_num, n.onset_den, bpm, sample_rate),
          std::min(whole_note_fraction_samples(n.dur_num, n.dur_den, bpm, sample_rate),
                   seconds_to_samples(kMaxNoteSeconds, sample_rate))};
}

// Looks at the onset alone, so a note that starts just before the limit still sounds out to its
// end.
bool in_clip(const Timed& t, std::uint32_t sample_rate) {
  return t.onset < seconds_to_samples(kMaxClipSeconds, sample_rate);
}

// tanh leaves quiet sums almost unchanged (0.25 becomes about 0.245) and bends loud chords towards
// 1 without passing it.
void soft_clip(const std::vector<double>& mix, std::vector<float>& out) {
  out.resize(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<float>(std::tanh(mix[i]));
}

}  // namespace

double instrument_release_secs(PlaybackInstrument instrument) {
  switch (instrument) {
    case PlaybackInstrument::ClassicalGuitar: return 0.4;
    case PlaybackInstrument::Piano: return 0.15;
    case PlaybackInstrument::Violin: return 0.1;
  }
  return 0.4;
}

std::uint64_t whole_note_fraction_samples(std::uint64_t num, std::uint32_t den, std::uint16_t bpm,
                                          std::uint32_t sample_rate) {
  // Wide enough that no product wraps; a time beyond 64 bits of samples
  // stands at the largest count.
  const unsigned __int128 top = static_cast<unsigned __int128>(num) * (static_cast<std::uint64_t>(sample_rate) * 240u);
  // A zero tempo or denominator counts as 1, so the division is always defined.
  const unsigned __int128 bottom = static_cast<unsigned __int128>(bpm == 0 ? 1u : bpm) *
                                   static_cast<std::uint64_t>(den == 0 ? 1u : den);
  const unsigned __int128 q = top / bottom;
  return q > kMaxSamples ? kMaxSamples : static_cast<std::uint64_t>(q);
}

std::uint64_t score_clip_samples(std::span<const ScoreNote> notes, std::uint16_t bpm, PlaybackInstrument instrument,
                                 std::uint32_t sample_rate) {
  // The full release is used even for slurred-out notes, whose own is shorter, so the total can
  // exceed the last sounding sample but never cuts a note off.
  const std::uint64_t release = seconds_to_samples(instrument_release_secs(instrument), sample_rate);
  std::uint64_t total = 0;
  for (const ScoreNote& n : notes) {
    const Timed t = timing(n, bpm, sample_rate);
    if (in_clip(t, sample_rate)) total = std::max(total, add_saturating(add_saturating(t.onset, t.duration), release));
  }
  return total;
}

// Renders one note with its release into a buffer of its own. The duration is taken as given,
// without the cap that timing() applies, and the whole length is allocated at once.
std::vector<double> render_note(std::uint8_t midi, std::uint64_t duration, bool slur_in, bool slur_out,
                                PlaybackInstrument instrument, std::uint32_t sample_rate) {
  NoteSynth synth(midi, duration, slur_in, slur_out, instrument, sample_rate);
  std::vector<double> out(synth.length());
  for (double& s : out) s = synth.next();
  return out;
}

std::vector<float> render_score_notes(std::span<const ScoreNote> notes, std::uint16_t bpm,
                                      PlaybackInstrument instrument, std::uint32_t sample_rate, std::uint64_t start) {
  const std::uint64_t total = score_clip_samples(notes, bpm, instrument, sample_rate);
  std::vector<double> mix(total > start ? total - start : 0, 0.0);
  for (const ScoreNote& n : notes) {
    const Timed t = timing(n, bpm, sample_rate);
    // Notes that begin before start are left out entirely, not entered halfway, although their
    // length still counts in total. This test also keeps the subtraction below from wrapping.
    if (t.onset < start || !in_clip(t, sample_rate)) continue;
    NoteSynth synth(n.midi, t.duration, n.slur_in, n.slur_out, instrument, sample_rate);
    const std::uint64_t from = t.onset - start;
    const std::uint64_t count = std::min(synth.length(), mix.size() > from ? mix.size() - from : 0);
    for (std::uint64_t i = 0; i < count; ++i) mix[from + i] += synth.next();
  }
  std::vector<float> out;
  soft_clip(mix, out);
  return out;
}

std::vector<float> render_score_window(std::span<const ScoreNote> notes, std::uint16_t bpm,
                                       PlaybackInstrument instrument, std::uint32_t sample_rate, std::uint64_t start,
                                       std::uint64_t max_length) {
  const std::uint64_t total = score_clip_samples(notes, bpm, instrument, sample_rate);
  // The result is shorter than max_length exactly when the clip ends inside the window;
  // render_notes_worker takes a short chunk as the end.
  const std::uint64_t length = std::min(total > start ? total - start : 0, max_length);
  std::vector<double> mix(length, 0.0);
  const std::uint64_t end = start + length;  // no wrap: length <= total - start
  const std::uint64_t release = seconds_to_samples(instrument_release_secs(instrument), sample_rate);
  for (const ScoreNote& n : notes) {
    const Timed t = timing(n, bpm, sample_rate);
    // Uses the full release, so a slurred-out note that has already faded may get through; its
    // stop is then not above first and it adds nothing. Knowing that onset < end also keeps end -
    // t.onset below from wrapping.
    if (t.onset >= end || start >= add_saturating(add_saturating(t.onset, t.duration), release) ||
        !in_clip(t, sample_rate))
      continue;
    // A note begun before the window is moved on to it, not synthesised;
    // the samples after the window are never computed.
    NoteSynth synth(n.midi, t.duration, n.slur_in, n.slur_out, instrument, sample_rate);
    const std::uint64_t stop = std::min(synth.length(), end - t.onset);
    const std::uint64_t first = start > t.onset ? start - t.onset : 0;
    synth.skip(first);
    for (std::uint64_t i = first; i < stop; ++i) mix[t.onset + i - start] += synth.next();
  }
  std::vector<float> out;
  soft_clip(mix, out);
  return out;
}

std::vector<float> render_single_note(std::uint8_t midi, float length_secs, PlaybackInstrument instrument,
                                      std::uint32_t sample_rate) {
  if (!std::isfinite(length_secs) || !(length_secs > 0)) return {};
  // Whole milliseconds from 1 to 1500, so even a very short request gives a non-zero duration.
  const float ms = std::max(std::round(std::min(length_secs, 1.5f) * 1000.0f), 1.0f);
  ScoreNote note;
  note.midi = midi;
  note.onset_num = 0;
  note.onset_den = 1;
  note.dur_num = static_cast<std::uint32_t>(ms);
  // At 60 bpm a whole note lasts 4 s, so ms / 4000 of it is ms milliseconds: 500 / 4000 * 4 s =
  // 0.5 s.
  note.dur_den = 4000;
  const ScoreNote notes[] = {note};
  return render_score_notes(notes, 60, instrument, sample_rate, 0);
}

}  // namespace tolvarine::core
