#include "tolvarine/core/listening/notes.hpp"

#include <fftw3.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <mutex>
#include <numbers>
#include <optional>

namespace tolvarine::core::listening {
namespace {

constexpr int kHarmonics = 10;
constexpr float kHarmonicTolerance = 0.0145f;
// Notes under C3 are told from the room's rumble by their octave.
constexpr std::uint8_t kBareLowNotesUnder = 48;
// A note's fundamental and its fifth and seventh partials sound, however
// weakly, when each peak stands at least `kOddPartialLeast` times over the
// median of the bins about it (from `kAboutNear` to `kAboutFar` of the
// fundamental off it, on either side), and the three, on their geometric
// mean, `kOddPartialsStand` times.
constexpr float kOddPartialLeast = 1.5f;
constexpr float kOddPartialsStand = 3.1f;
constexpr float kAboutNear = 0.1f;
constexpr float kAboutFar = 0.3f;
// A struck bar's note: its loudest overtone at least an octave and a half
// over the pitch YIN holds, and about where a free bar's third mode rings
// (5.4 times its fundamental), its fundamental more than an octave under
// that pitch, within a tenth of a semitone of a tempered note, and at
// least 4 % of that overtone's level.
constexpr float kBarOvertoneOver = 1.5f;
constexpr float kBarOvertoneLow = 4.5f;
constexpr float kBarOvertoneHigh = 6.5f;
constexpr float kBarFundamentalUnder = 12.0f;
constexpr float kBarFundamentalTempered = 0.1f;
constexpr float kBarFundamentalLeast = 0.04f;
// A bell's note: a partial over the fundamental, at least
// `kBetweenHarmonics` of the fundamental away from any of its harmonics,
// at least `kInharmonicLeast` of the fundamental's level.
constexpr float kInharmonicLeast = 0.2f;
constexpr float kBetweenHarmonics = 0.25f;
// A low drum's note (a kettledrum's, under `kMembraneUnder`): its
// fundamental the loudest peak, two partials over it and under its octave
// (from `kMembraneLow` to `kMembraneHigh` times it: the membrane's next
// modes, about 1.5 and 1.75 times the fundamental) each at least
// `kMembraneLeast` of its level, and its octave under `kMembraneOctave` of
// it. Nothing under it is a note it could be a partial of: no peak at
// `kMembraneLeast` of its level or more that it is a harmonic of, or about
// an octave under it (within `kOctaveUnder` of half its frequency), and
// none at `kMembraneUnderLeast` or more between its octave under and its
// fourth under (`kMembraneFourthUnder` of its frequency): a low string's or
// a bass's note, whose body rings loudest over it, sounds so.
constexpr float kMembraneUnder = 60;
constexpr float kMembraneLow = 1.4f;
constexpr float kMembraneHigh = 1.95f;
constexpr float kMembraneLeast = 0.2f;
constexpr float kMembraneOctave = 0.35f;
constexpr float kOctaveUnder = 0.03f;
constexpr float kMembraneUnderLeast = 0.3f;
constexpr float kMembraneFourthUnder = 0.75f;
// The offsets from the tempered pitches a chord's tuning is looked for at
// (over a semitone), and how near the least share of its peaks left
// untaken the offsets whose middle is its tuning lie.
constexpr int kTuningSteps = 20;
constexpr float kTuningWithin = 0.05f;

// One real-input transform of 8192 points. FFTW's planner is not safe from
// several threads, so the plan is made once; running it on other arrays of
// the same alignment (fftwf_malloc's) is.
struct Plan {
  fftwf_plan plan = nullptr;
  Plan() {
    float* in = fftwf_alloc_real(kSpectrumSize);
    fftwf_complex* out = fftwf_alloc_complex(kSpectrumSize / 2 + 1);
    plan = fftwf_plan_dft_r2c_1d(static_cast<int>(kSpectrumSize), in, out, FFTW_ESTIMATE);
    fftwf_free(in);
    fftwf_free(out);
  }
};

const Plan& plan() {
  static const Plan p;
  return p;
}

struct Scratch {
  float* in = fftwf_alloc_real(kSpectrumSize);
  fftwf_complex* out = fftwf_alloc_complex(kSpectrumSize / 2 + 1);
  std::vector<float> magnitudes = std::vector<float>(kSpectrumSize / 2);
  std::vector<float> sorted = std::vector<float>(kSpectrumSize / 2);
  std::vector<float> window;
  Scratch() = default;
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch() {
    fftwf_free(in);
    fftwf_free(out);
  }
};

Scratch& scratch() {
  thread_local Scratch s;
  return s;
}

const std::vector<float>& hann(Scratch& s, std::size_t n) {
  if (s.window.size() != n) {
    s.window.resize(n);
    const double d = static_cast<double>(n - 1);
    for (std::size_t i = 0; i < n; ++i)
      s.window[i] = static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / d));
  }
  return s.window;
}

// The spectrum of the last (at most 8192) samples, Hann-windowed, into
// s.out; the window's sum, the gain of a steady sine's peak.
float transform(Scratch& s, std::span<const float> samples) {
  const std::size_t n = std::min(samples.size(), kSpectrumSize);
  const auto& w = hann(s, n);
  const float* x = samples.data() + (samples.size() - n);
  float gain = 0;
  for (std::size_t i = 0; i < n; ++i) {
    s.in[i] = x[i] * w[i];
    gain += w[i];
  }
  std::fill(s.in + n, s.in + kSpectrumSize, 0.0f);
  fftwf_execute_dft_r2c(plan().plan, s.in, s.out);
  return gain;
}

// The harmonic number of a frequency over f0, when it lies within the
// tolerance of one of the first ten; 0 otherwise.
int harmonic_of(float frequency, float f0) {
  const float h = std::round(frequency / f0);
  if (h < 1 || h > kHarmonics) return 0;
  if (std::fabs(frequency / (h * f0) - 1.0f) >= kHarmonicTolerance) return 0;
  return static_cast<int>(h);
}

}  // namespace

float midi_frequency(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }
float frequency_midi(float hz) { return 12.0f * std::log2(hz / 440.0f) + 69.0f; }

NoteSet make_note_set(std::span<const std::uint8_t> midi) {
  std::vector<std::uint8_t> v(midi.begin(), midi.end());
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  NoteSet set;
  set.count = static_cast<std::uint8_t>(std::min<std::size_t>(v.size(), set.notes.size()));
  std::copy_n(v.begin(), set.count, set.notes.begin());
  return set;
}

std::vector<SpectralPeak> spectral_peaks(std::span<const float> m, float threshold, float bin_width) {
  std::vector<SpectralPeak> peaks;
  if (m.size() < 4) return peaks;
  for (std::size_t k = 2; k + 1 < m.size() && k <= m.size() - 2; ++k) {
    if (!(m[k] > threshold && m[k] >= m[k - 1] && m[k] > m[k + 1])) continue;
    const float den = m[k - 1] - 2 * m[k] + m[k + 1];
    float delta = 0;
    if (std::fabs(den) > 1e-12f) delta = std::clamp((m[k - 1] - m[k + 1]) * 0.5f / den, -0.5f, 0.5f);
    peaks.push_back({(static_cast<float>(k) + delta) * bin_width, m[k]});
  }
  return peaks;
}

CandidateScore harmonic_score(std::span<const SpectralPeak> peaks, float largest, std::uint8_t midi) {
  const float f0 = midi_frequency(midi);
  std::array<float, kHarmonics + 1> h{};
  for (const SpectralPeak& p : peaks) {
    if (!(p.magnitude > 0)) continue;
    const int k = harmonic_of(p.frequency, f0);
    if (k > 0) h[k] = std::max(h[k], p.magnitude);
  }
  CandidateScore out{false, midi, 0};
  if (0.08f * largest > h[1]) return out;
  out.valid = true;
  for (int k = 1; k <= kHarmonics; ++k) out.score += h[k] / std::sqrt(static_cast<float>(k));
  return out;
}

namespace {

// The peaks of the last (at most 8192) samples' spectrum standing out of
// its floor; none for 63 samples or fewer.
std::vector<SpectralPeak> note_peaks(std::span<const float> samples, float rate) {
  if (samples.size() <= 63) return {};
  Scratch& s = scratch();
  transform(s, samples);
  float largest_bin = 0;
  for (std::size_t k = 0; k < kSpectrumSize / 2; ++k) {
    s.magnitudes[k] = std::hypot(s.out[k][0], s.out[k][1]);
    largest_bin = std::max(largest_bin, s.magnitudes[k]);
  }
  if (!(largest_bin > 0)) return {};
  std::copy(s.magnitudes.begin(), s.magnitudes.end(), s.sorted.begin());
  std::nth_element(s.sorted.begin(), s.sorted.begin() + kSpectrumSize / 4, s.sorted.end());
  const float median = s.sorted[kSpectrumSize / 4];
  const float threshold = std::max(12.0f * median, 0.02f * largest_bin);
  return spectral_peaks(s.magnitudes, threshold, rate / static_cast<float>(kSpectrumSize));
}

// The loudest of some peaks (not none).
SpectralPeak loudest_peak(std::span<const SpectralPeak> peaks) {
  return *std::max_element(peaks.begin(), peaks.end(),
                           [](const auto& a, const auto& b) { return a.magnitude < b.magnitude; });
}

}  // namespace

namespace {

// The notes between low_midi and high_midi a spectrum's peaks sound (see
// `detect_chord_notes`); into `left`, when given, the share of the peaks'
// magnitude none of their harmonics takes.
NoteSet chord_of_peaks(std::vector<SpectralPeak> peaks, std::uint8_t low_midi, std::uint8_t high_midi,
                       float* left = nullptr) {
  if (peaks.empty()) return {};
  float largest = 0;
  for (const SpectralPeak& p : peaks) largest = std::max(largest, p.magnitude);

  // A low note under the notes found whose octave is missing from the
  // spectrum is none played: the room's rumble, or a peak under a chord's
  // partials (an instrument's low notes sound their octave strongly).
  const std::vector<SpectralPeak> heard = peaks;
  const auto bare_low_note = [&](std::uint8_t midi) {
    if (midi >= kBareLowNotesUnder) return false;
    const float f0 = midi_frequency(midi);
    float first = 0, octave = 0;
    for (const SpectralPeak& p : heard) {
      const int k = harmonic_of(p.frequency, f0);
      if (k == 1) first = std::max(first, p.magnitude);
      if (k == 2) octave = std::max(octave, p.magnitude);
    }
    return octave < 0.35f * first;
  };
  std::vector<std::uint8_t> picked;
  std::vector<std::uint8_t> refused;
  float reference = 0;
  while (low_midi <= high_midi && picked.size() < 6) {
    CandidateScore best;
    for (int note = low_midi; note <= high_midi; ++note) {
      const bool near_picked = std::any_of(picked.begin(), picked.end(),
                                           [&](std::uint8_t p) { return std::abs(static_cast<int>(p) - note) <= 1; });
      if (near_picked || std::find(refused.begin(), refused.end(), note) != refused.end()) continue;
      const CandidateScore c = harmonic_score(peaks, largest, static_cast<std::uint8_t>(note));
      if (c.valid && (!best.valid || c.score >= best.score)) best = c;
    }
    if (!best.valid) break;
    if (picked.empty()) reference = best.score;
    else if (best.score < 0.12f * reference) break;
    if (!picked.empty() && best.midi < *std::min_element(picked.begin(), picked.end()) && bare_low_note(best.midi)) {
      refused.push_back(best.midi);
      continue;
    }
    picked.push_back(best.midi);
    const float f0 = midi_frequency(best.midi);
    for (SpectralPeak& p : peaks)
      if (harmonic_of(p.frequency, f0) > 0) p.magnitude = 0;
  }
  if (left != nullptr) {
    float all = 0, rest = 0;
    for (std::size_t i = 0; i < peaks.size(); ++i) {
      all += heard[i].magnitude;
      rest += peaks[i].magnitude;
    }
    *left = all > 0 ? rest / all : 1.0f;
  }
  return make_note_set(picked);
}

}  // namespace

NoteSet detect_chord_notes(std::span<const float> samples, float rate, std::uint8_t low_midi, std::uint8_t high_midi) {
  return chord_of_peaks(note_peaks(samples, rate), low_midi, high_midi);
}

float chord_tuning(std::span<const float> samples, float rate, std::uint8_t low_midi, std::uint8_t high_midi) {
  const std::vector<SpectralPeak> peaks = note_peaks(samples, rate);
  if (peaks.empty()) return 0;
  std::array<float, kTuningSteps> lefts{};
  for (int i = 0; i < kTuningSteps; ++i) {
    const float t = -0.5f + static_cast<float>(i) / static_cast<float>(kTuningSteps);
    std::vector<SpectralPeak> tuned = peaks;
    const float scale = std::exp2(-t / 12.0f);
    for (SpectralPeak& p : tuned) p.frequency *= scale;
    float left = 1;
    const NoteSet notes = chord_of_peaks(std::move(tuned), low_midi, high_midi, &left);
    lefts[static_cast<std::size_t>(i)] = notes.count >= 2 ? left : 1.0f;
  }
  // Each peak is taken over half a semitone about its harmonic: the least
  // left is a stretch of offsets, the tuning at its middle.
  const float least = *std::min_element(lefts.begin(), lefts.end());
  float c = 0, s = 0;
  for (int i = 0; i < kTuningSteps; ++i) {
    const float w = std::max(0.0f, least + kTuningWithin - lefts[static_cast<std::size_t>(i)]);
    const float angle = 2.0f * std::numbers::pi_v<float> * (-0.5f + static_cast<float>(i) / kTuningSteps);
    c += w * std::cos(angle);
    s += w * std::sin(angle);
  }
  return std::atan2(s, c) / (2.0f * std::numbers::pi_v<float>);
}

std::uint8_t bar_fundamental(std::span<const float> samples, float rate, std::uint8_t low_midi, std::uint8_t high_midi,
                             float heard) {
  const std::vector<SpectralPeak> peaks = note_peaks(samples, rate);
  if (peaks.empty()) return 0;
  const SpectralPeak loudest = loudest_peak(peaks);
  const float heard_hz = midi_frequency(heard);
  if (loudest.frequency < kBarOvertoneOver * heard_hz) return 0;
  std::uint8_t note = 0;
  float strongest = 0;
  for (const SpectralPeak& p : peaks) {
    const float midi = frequency_midi(p.frequency);
    const float tempered = std::round(midi);
    if (tempered < low_midi || tempered > high_midi || midi > heard - kBarFundamentalUnder ||
        std::fabs(midi - tempered) >= kBarFundamentalTempered ||
        p.magnitude < kBarFundamentalLeast * loudest.magnitude || p.magnitude <= strongest)
      continue;
    const float f0 = midi_frequency(tempered);
    const float ratio = loudest.frequency / f0;
    if (ratio < kBarOvertoneLow || ratio > kBarOvertoneHigh || harmonic_of(loudest.frequency, f0) > 0 ||
        harmonic_of(heard_hz, f0) > 0)
      continue;
    note = static_cast<std::uint8_t>(tempered);
    strongest = p.magnitude;
  }
  return note;
}

bool rings_inharmonic(std::span<const float> samples, float rate, std::uint8_t midi) {
  const std::vector<SpectralPeak> peaks = note_peaks(samples, rate);
  if (peaks.empty()) return false;
  const SpectralPeak loudest = loudest_peak(peaks);
  const float f0 = midi_frequency(midi);
  if (harmonic_of(loudest.frequency, f0) != 1) return false;
  return std::any_of(peaks.begin(), peaks.end(), [&](const SpectralPeak& p) {
    const float ratio = p.frequency / f0;
    return ratio > 1.5f && std::fabs(ratio - std::round(ratio)) >= kBetweenHarmonics &&
           p.magnitude >= kInharmonicLeast * loudest.magnitude;
  });
}

std::uint8_t membrane_note(std::span<const float> samples, float rate, std::uint8_t low_midi, std::uint8_t high_midi) {
  const std::vector<SpectralPeak> peaks = note_peaks(samples, rate);
  if (peaks.empty()) return 0;
  const SpectralPeak loudest = loudest_peak(peaks);
  const float note = std::round(frequency_midi(loudest.frequency));
  if (note < static_cast<float>(low_midi) || note > static_cast<float>(high_midi) || note >= kMembraneUnder) return 0;
  std::size_t between = 0;
  for (const SpectralPeak& p : peaks) {
    const float ratio = p.frequency / loudest.frequency, level = p.magnitude / loudest.magnitude;
    const bool octave = harmonic_of(p.frequency, loudest.frequency) == 2;
    const bool partial_of = ratio < 1 && (harmonic_of(loudest.frequency, p.frequency) >= 2 ||
                                          std::fabs(ratio - 0.5f) < kOctaveUnder);
    if ((octave && level >= kMembraneOctave) || (partial_of && level >= kMembraneLeast) ||
        (ratio > 0.5f && ratio < kMembraneFourthUnder && level >= kMembraneUnderLeast))
      return 0;
    if (ratio >= kMembraneLow && ratio <= kMembraneHigh && level >= kMembraneLeast) ++between;
  }
  return between >= 2 ? static_cast<std::uint8_t>(note) : 0;
}

bool sounds_odd_partials(std::span<const float> samples, float rate, std::uint8_t midi) {
  if (samples.size() <= 63) return false;
  Scratch& s = scratch();
  transform(s, samples);
  const float bin = rate / static_cast<float>(kSpectrumSize);
  for (std::size_t k = 0; k < kSpectrumSize / 2; ++k) s.magnitudes[k] = std::hypot(s.out[k][0], s.out[k][1]);
  const auto bin_of = [&](float f) { return std::min(kSpectrumSize / 2 - 1, static_cast<std::size_t>(f / bin)); };
  const float f0 = midi_frequency(midi);
  float product = 1;
  for (const int k : {1, 5, 7}) {
    const float f = f0 * static_cast<float>(k);
    float peak = 0;
    const std::size_t last = std::min(bin_of(f * (1 + kHarmonicTolerance)) + 1, kSpectrumSize / 2 - 1);
    for (std::size_t b = bin_of(f * (1 - kHarmonicTolerance)); b <= last; ++b) peak = std::max(peak, s.magnitudes[b]);
    // The bins from a tenth to three tenths of the fundamental off the
    // partial, below and above it, and their median.
    std::vector<float>& about = s.sorted;
    about.clear();
    for (std::size_t b = bin_of(f - kAboutFar * f0); b <= bin_of(f - kAboutNear * f0); ++b)
      about.push_back(s.magnitudes[b]);
    for (std::size_t b = bin_of(f + kAboutNear * f0); b <= bin_of(f + kAboutFar * f0); ++b)
      about.push_back(s.magnitudes[b]);
    std::nth_element(about.begin(), about.begin() + std::ssize(about) / 2, about.end());
    const float stands = peak / std::max(about[about.size() / 2], 1e-12f);
    about.resize(kSpectrumSize / 2);
    if (!(stands >= kOddPartialLeast)) return false;
    product *= stands;
  }
  return product >= kOddPartialsStand * kOddPartialsStand * kOddPartialsStand;
}

std::array<float, 6> partial_levels(std::span<const float> samples, float rate, const NoteSet& notes) {
  std::array<float, 6> out{};
  if (samples.size() <= 63 || notes.count == 0) return out;
  Scratch& s = scratch();
  const float gain = transform(s, samples);
  const float bin = rate / static_cast<float>(kSpectrumSize);
  for (std::size_t i = 0; i < notes.count; ++i) {
    const float f0 = midi_frequency(notes.notes[i]);
    for (int k = 1; k <= 3; ++k) {
      const float f = f0 * static_cast<float>(k);
      const auto lo = static_cast<std::size_t>(std::max(1.0f, std::floor(f * (1 - kHarmonicTolerance) / bin)));
      const auto hi = std::min(kSpectrumSize / 2,
                               static_cast<std::size_t>(std::ceil(f * (1 + kHarmonicTolerance) / bin)));
      float peak = 0;
      for (std::size_t b = lo; b <= hi; ++b) peak = std::max(peak, std::hypot(s.out[b][0], s.out[b][1]));
      out[i] += peak / gain;
    }
  }
  return out;
}

std::optional<float> harmonics_offset(std::span<const float> samples, float rate, const NoteSet& notes) {
  const std::vector<SpectralPeak> peaks = note_peaks(samples, rate);
  float off = 0, weight = 0;
  for (const SpectralPeak& p : peaks)
    for (const std::uint8_t n : notes.view()) {
      const float f0 = midi_frequency(n);
      const int k = harmonic_of(p.frequency, f0);
      if (k < 1 || k > 3) continue;
      off += p.magnitude * 12.0f * std::log2(p.frequency / (static_cast<float>(k) * f0));
      weight += p.magnitude;
      break;
    }
  if (!(weight > 0)) return std::nullopt;
  return off / weight;
}

std::array<float, 6> overtone_ratios(std::span<const float> samples, float rate, const NoteSet& notes) {
  std::array<float, 6> out{};
  if (samples.size() <= 63 || notes.count == 0) return out;
  Scratch& s = scratch();
  transform(s, samples);
  const float bin = rate / static_cast<float>(kSpectrumSize);
  for (std::size_t i = 0; i < notes.count; ++i) {
    const float f0 = midi_frequency(notes.notes[i]);
    std::array<float, 4> peak{};
    for (int k = 1; k <= 3; ++k) {
      const float f = f0 * static_cast<float>(k);
      const auto lo = static_cast<std::size_t>(std::max(1.0f, std::floor(f * (1 - kHarmonicTolerance) / bin)));
      const auto hi = std::min(kSpectrumSize / 2,
                               static_cast<std::size_t>(std::ceil(f * (1 + kHarmonicTolerance) / bin)));
      for (std::size_t b = lo; b <= hi; ++b) peak[k] = std::max(peak[k], std::hypot(s.out[b][0], s.out[b][1]));
    }
    out[i] = peak[1] > 0 ? std::max(peak[2], peak[3]) / peak[1] : 0.0f;
  }
  return out;
}

std::bitset<12> classes_and_fifths(std::span<const std::uint8_t> pitches) {
  std::bitset<12> out;
  for (const std::uint8_t p : pitches) out.set(p % 12).set((p + 7) % 12);
  return out;
}

bool fifth_over_other(const NoteSet& chord, std::uint8_t note) {
  const auto heard = chord.view();
  return std::any_of(heard.begin(), heard.end(), [&](std::uint8_t n) { return note == n + 7 || note == n + 19; });
}

namespace {

// Whether a chord heard is the chord of three pitch classes or more
// written as an organ's stops sound it: each note written heard at its
// pitch or an octave under (the stop under it), no note heard but of the
// chord's pitch classes or a fifth over one of them (a quint stop, the
// low stop's third partial), and more notes heard than the chord has
// pitch classes. (Three notes of its three classes are the chord in
// another voicing, a near match: a piano's chord and its inversion.)
bool sounded_through_stops(const OnsetEvent& event, std::span<const std::uint8_t> s) {
  std::bitset<12> written;
  for (const std::uint8_t p : s) written.set(p % 12);
  const std::bitset<12> allowed = classes_and_fifths(s);
  const auto heard = event.notes.view();
  if (written.count() < 3 || heard.size() <= written.count()) return false;
  const auto has = [&](int n) { return std::find(heard.begin(), heard.end(), n) != heard.end(); };
  return std::all_of(s.begin(), s.end(), [&](std::uint8_t p) { return has(p) || has(p - 12); }) &&
         std::all_of(heard.begin(), heard.end(), [&](std::uint8_t n) { return allowed.test(n % 12); });
}

// The intervals over a note of its partials up to the tenth, of its odd
// partials among them, and of its fifth partial.
constexpr std::array<int, 9> kPartials = {12, 19, 24, 28, 31, 34, 36, 38, 40};
constexpr std::array<int, 4> kOddPartials = {19, 28, 34, 38};
constexpr int kFifthPartial = 28;

// The fundamental of a chord heard that is one low note's partials: all
// but one of its notes up to its tenth partial at its partials (the second
// to the tenth, each at the tempered note nearest it; over the tenth they
// lie too close together to tell anything), at least two of them from its
// fifth up, the fundamental one of its lowest two notes or an octave under
// one, and then with two notes at its odd partials, which the note over it
// lacks. A bass's note, plucked or slapped, is heard so, its fundamental
// too weak to come through, as the note before it rings on; a chord of a
// triad's notes (the third to the sixth partials of a note two octaves
// under its root) is not, nor a drum's (its partials lie off a harmonic
// series), nor a sung note heard with its partials. The highest such
// note, if any.
std::optional<int> partials_fundamental(std::span<const std::uint8_t> heard) {
  if (heard.size() < 3) return std::nullopt;
  std::optional<int> best;
  for (std::size_t from = 0; from < 2; ++from)
    for (const int under : {0, 12}) {
      const int f = static_cast<int>(heard[from]) - under;
      std::size_t strays = 0, high = 0, odd = 0;
      for (const std::uint8_t n : heard) {
        const int apart = static_cast<int>(n) - f;
        if (apart == 0 || apart > kPartials.back()) continue;
        const bool partial = std::find(kPartials.begin(), kPartials.end(), apart) != kPartials.end();
        if (!partial) ++strays;
        else if (apart >= kFifthPartial) ++high;
        if (std::find(kOddPartials.begin(), kOddPartials.end(), apart) != kOddPartials.end()) ++odd;
      }
      if (strays <= 1 && high >= 2 && (under == 0 || odd >= 2) && (!best || f > *best)) best = f;
    }
  return best;
}

// Whether a chord heard is the partials of the low note `note` (under
// C3) from its third partial up: its lowest note a twelfth over it, every
// note at one of its partials up to the tenth, at least two of them from
// its fifth up and two at its odd partials. A bassoon's low F2 is heard so
// as it starts, as C4, A4 and F5, its fundamental and octave coming
// through late or not at all.
bool heard_from_twelfth(std::span<const std::uint8_t> heard, int note) {
  constexpr int kTwelfth = 19, kLowest = 48;
  if (heard.size() < 3 || note >= kLowest || static_cast<int>(heard[0]) - note != kTwelfth) return false;
  std::size_t high = 0, odd = 0;
  for (const std::uint8_t n : heard) {
    const int apart = static_cast<int>(n) - note;
    if (std::find(kPartials.begin(), kPartials.end(), apart) == kPartials.end()) return false;
    if (apart >= kFifthPartial) ++high;
    if (std::find(kOddPartials.begin(), kOddPartials.end(), apart) != kOddPartials.end()) ++odd;
  }
  return high >= 2 && odd >= 2;
}

}  // namespace

bool partials_of(const OnsetEvent& heard, int under) {
  if (heard.notes.count < 2) return false;
  std::size_t partials = 0;
  for (const std::uint8_t n : heard.notes.view()) {
    const int apart = static_cast<int>(n) - under;
    if (apart > kPartials.back()) continue;
    if (std::find(kPartials.begin(), kPartials.end(), apart) == kPartials.end()) return false;
    ++partials;
  }
  return partials >= 2;
}

bool settling_at(const OnsetEvent& heard, int pitch) {
  if (pitch < 1 || pitch > 126) return false;
  if (heard.notes.count >= 2)
    return sounded_in(heard, static_cast<std::uint8_t>(pitch - 1)) &&
           sounded_in(heard, static_cast<std::uint8_t>(pitch + 1));
  return heard.confidence > 0 && std::fabs(heard.pitch - static_cast<float>(pitch)) < 0.75f;
}

bool sounded_in(const OnsetEvent& before, std::uint8_t pitch) {
  if (before.notes.count >= 2) {
    const auto notes = before.notes.view();
    return std::find(notes.begin(), notes.end(), pitch) != notes.end();
  }
  return before.confidence > 0 && std::fabs(before.pitch - static_cast<float>(pitch)) < 0.5f;
}

float match_cost(const OnsetEvent& event, std::span<const std::uint8_t> s) {
  if (s.empty()) return 1.0f;
  const std::size_t c = event.notes.count;
  if (sounded_through_stops(event, s)) return 0.0f;
  if (c >= 2 && s.size() == 1) {
    // A low note heard through its partials is that note, not each of them.
    if (const auto f = partials_fundamental(event.notes.view())) {
      const int apart = std::abs(*f - static_cast<int>(s[0]));
      return apart == 0 ? 0.0f : apart % 12 == 0 ? 0.35f : 1.0f;
    }
    if (heard_from_twelfth(event.notes.view(), s[0])) return 0.0f;
  }
  if (c >= 2) {
    std::size_t exact = 0, classes = 0;
    for (std::uint8_t n : event.notes.view()) {
      if (std::find(s.begin(), s.end(), n) != s.end()) ++exact;
      if (std::any_of(s.begin(), s.end(), [&](std::uint8_t p) { return p % 12 == n % 12; })) ++classes;
    }
    const std::size_t need = std::min<std::size_t>(s.size(), 2);
    // Checked against the expected chord: heard notes it does not hold are
    // let in (a false low note under a chord, an octave doubling) only when
    // every note it expects was heard; a chord that shares two notes with
    // the expected one but has a note of its own where the third should be
    // is another chord, a near match at best.
    const bool other_chord = s.size() > 2 && exact < s.size() && exact < c;
    if (exact >= need && !other_chord) {
      if (s.size() == 1 || 2 * exact >= c) return 0.0f;
      if (classes < need) return 1.0f;
      return 2 * classes >= c ? 0.35f : 1.0f;
    }
    if (classes < need) return 1.0f;
    if (s.size() == 1) return 0.35f;
    return 2 * classes >= c ? 0.35f : 1.0f;
  }
  float d = INFINITY, o = INFINITY;
  for (std::uint8_t p : s) {
    const float diff = std::fabs(event.pitch - static_cast<float>(p));
    d = std::min(d, diff);
    o = std::min(o, std::fabs(diff - 12.0f));
  }
  if (d < 0.5f) return 0.0f;
  if (o < 0.5f) return 0.35f;
  return 1.0f;
}

OnsetEvent shifted(const OnsetEvent& e, int shift) {
  OnsetEvent out = e;
  if (e.notes.count >= 2) {
    std::array<std::uint8_t, 6> notes{};
    for (std::size_t i = 0; i < e.notes.count; ++i)
      notes[i] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(e.notes.notes[i]) - shift, 0, 127));
    out.notes = make_note_set(std::span(notes.data(), e.notes.count));
  }
  out.pitch = e.pitch - static_cast<float>(shift);
  return out;
}

}  // namespace tolvarine::core::listening
