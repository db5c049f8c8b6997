#pragma once
// What sounds in a few milliseconds of microphone signal, and how well a
// heard note or chord fits the pitches a score expects at that moment.
//
// The spectrum of the start of a note (an 8192-point transform of its Hann
// weighted samples) is searched for peaks; the notes are then picked one by
// one by the harmonic sum of their first ten partials, each pick removing
// its partials before the next. The follower's path costs are built on
// match_cost: 0 a match, 0.35 a near match (octave, pitch classes), 1 a miss.

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tolvarine::core::listening {

// Up to six MIDI notes, ascending, no repeats.
struct NoteSet {
  std::array<std::uint8_t, 6> notes{};
  std::uint8_t count = 0;
  std::span<const std::uint8_t> view() const { return {notes.data(), count}; }
  friend bool operator==(const NoteSet& a, const NoteSet& b) {
    return a.count == b.count && std::equal(a.notes.begin(), a.notes.begin() + a.count, b.notes.begin());
  }
};

// One note start heard by the onset detector.
struct OnsetEvent {
  double time = 0;       // seconds on the detector's clock
  float pitch = 0;       // fractional MIDI number (69 = A 440 Hz)
  float confidence = 0;  // 0..1; 0 for a chord heard without a pitch
  NoteSet notes;         // empty for a single note, 2 to 6 for a chord
  friend bool operator==(const OnsetEvent&, const OnsetEvent&) = default;
};

struct SpectralPeak {
  float frequency = 0;  // Hz
  float magnitude = 0;
};

struct CandidateScore {
  bool valid = false;
  std::uint8_t midi = 0;
  float score = 0;
};

inline constexpr std::size_t kSpectrumSize = 8192;

// The notes of a list sorted, without repeats, the first six.
NoteSet make_note_set(std::span<const std::uint8_t> midi);

// The peaks over bins 2..len-2 of a magnitude spectrum: strictly above the
// threshold, at least the bin before and strictly above the bin after, at a
// parabola-refined frequency; ascending.
std::vector<SpectralPeak> spectral_peaks(std::span<const float> magnitudes, float threshold, float bin_width);

// The harmonic sum of a candidate note over the peaks; invalid when its
// fundamental is weaker than 8 % of the strongest peak.
CandidateScore harmonic_score(std::span<const SpectralPeak> peaks, float largest, std::uint8_t midi);

// The notes between low_midi and high_midi sounding in the last (at most
// 8192) samples; empty for 63 samples or fewer. Reuses one spectrum buffer
// per thread.
NoteSet detect_chord_notes(std::span<const float> samples, float rate, std::uint8_t low_midi, std::uint8_t high_midi);

// The offset from the tempered pitches (semitones, looked for in twentieths)
// at which the notes between low_midi and high_midi that the last (at most
// 8192) samples sound as a chord leave least of its spectrum's peaks
// untaken by their harmonics; 0 for 63 samples or fewer.
float chord_tuning(std::span<const float> samples, float rate, std::uint8_t low_midi, std::uint8_t high_midi);

// The amplitude of each note of `notes` in the last (at most 8192) samples:
// the sum of its first three partials' peaks, each the largest within the
// harmonic tolerance of its frequency, comparable across sample counts;
// zeros for 63 samples or fewer.
std::array<float, 6> partial_levels(std::span<const float> samples, float rate, const NoteSet& notes);

// How far (semitones, on the mean of their magnitudes) the peaks of the
// last (at most 8192) samples within the harmonic tolerance of the first
// three partials of `notes` lie off them; none where no peak does.
std::optional<float> harmonics_offset(std::span<const float> samples, float rate, const NoteSet& notes);

// For each note of `notes` in the last (at most 8192) samples, the level
// of the louder of its second and third partials over its fundamental's
// (0 where the fundamental sounds nothing); zeros for 63 samples or fewer.
std::array<float, 6> overtone_ratios(std::span<const float> samples, float rate, const NoteSet& notes);

// A struck bar's note (a glockenspiel's): the bar's overtones are none of
// its fundamental's harmonics, the loudest of them (about 5.4 times the
// fundamental) loud enough that YIN holds a period of it, `heard`
// (fractional MIDI), and the fundamental sounds weakly, a tempered note
// well under that pitch none of whose harmonics the overtone or `heard` is;
// 0 when the last (at most 8192) samples sound no such note between
// low_midi and high_midi.
std::uint8_t bar_fundamental(std::span<const float> samples, float rate, std::uint8_t low_midi, std::uint8_t high_midi,
                             float heard);

// Whether the last (at most 8192) samples ring a note as a bell does: its
// fundamental the loudest peak of the spectrum, and over it a partial
// well between its harmonics, loud enough to pull the period YIN holds off
// the note's (a tinkle bell's C#5 sounds about 5.45 times its fundamental
// at a third of its level, and YIN holds a pitch more than a semitone
// sharp).
bool rings_inharmonic(std::span<const float> samples, float rate, std::uint8_t midi);

// A low drum's note (a kettledrum's) in the last (at most 8192) samples:
// the loudest peak, with two strong partials over it and under its octave,
// which sounds weakly (a membrane's modes lie at about 1.5 and 1.75 times
// its fundamental, none of its harmonics), and no note under it whose
// partial it could be; 0 when the samples sound no such note between
// low_midi and high_midi.
std::uint8_t membrane_note(std::span<const float> samples, float rate, std::uint8_t low_midi, std::uint8_t high_midi);

// Whether the last (at most 8192) samples sound a note's fundamental and
// its fifth and seventh partials, each a peak standing out of the bins
// about it, however weak against its other partials (a reed's low notes).
// A chord of the note's second, third, fourth and sixth partials (a fifth,
// a fifth and its octave) shares its period but sounds none of the three.
bool sounds_odd_partials(std::span<const float> samples, float rate, std::uint8_t midi);

// Whether `pitch` sounded in the note or chord heard as `before`.
bool sounded_in(const OnsetEvent& before, std::uint8_t pitch);
// Whether a chord heard is the note at `under` sounding through its
// partials: two notes or more heard up to its tenth partial, each at one
// of its second to tenth (a low reed's note ringing on, its octave and
// twelfth heard over it as it fades).
bool partials_of(const OnsetEvent& heard, int under);
// Whether a start heard may be the attack of a note at `pitch` still
// settling: a single note heard within three quarters of a semitone of
// it, or a chord holding the semitones either side of it (a voice
// swooping into the note).
bool settling_at(const OnsetEvent& heard, int pitch);
// How long a note or chord heard rings on: a start at one of its pitches
// heard within it may be that note still sounding (seconds).
inline constexpr double kRingingSeconds = 1.5;
// How long after its partials the pitch of a note swelling in may come
// through (seconds).
inline constexpr double kSlowAttackPartials = 0.3;

// 0 (match), 0.35 (near match) or 1 (miss) of an event against the pitches
// (ascending, distinct) a score event expects.
float match_cost(const OnsetEvent& event, std::span<const std::uint8_t> score_pitches);

// The pitch classes of `pitches` and those a fifth over them: what an
// organ's stops sound of a chord written so (its quint stop, its low
// stop's third partial), and what a held chord swells through.
std::bitset<12> classes_and_fifths(std::span<const std::uint8_t> pitches);

// Whether `note` lies a fifth or an octave and a fifth over another note
// of the chord heard: that note's quint stop, or its low stop's third
// partial, as an organ sounds a single note (B-flat4 heard as B-flat4 and
// F5), not a note of its own.
bool fifth_over_other(const NoteSet& chord, std::uint8_t note);

// The note or chord heard, `shift` semitones lower (its pitch and each
// note of a chord): as the score's written notes stand to it where the
// instrument sounds `shift` from them.
OnsetEvent shifted(const OnsetEvent& e, int shift);

// 440 Hz x 2^((midi - 69) / 12), and back.
float midi_frequency(float midi);
float frequency_midi(float hz);

}  // namespace tolvarine::core::listening
