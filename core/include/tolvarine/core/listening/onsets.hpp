#pragma once
// Note starts in a stream of mono microphone samples. The signal is averaged
// down to about 16 kHz and cut into 10 ms frames; a frame whose level rises
// above the quiet of the frames before starts an onset, whose pitch comes
// from YIN over the last few frames and is confirmed (or replaced by a
// chord) by the spectral note detection on the first 60 to 150 ms of the
// note. A new steady pitch without a new attack (legato) is a note start
// too, and so is a held chord whose notes change at a held level. Events do
// not depend on how the input is cut into blocks.

#include <cmath>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "tolvarine/core/listening/notes.hpp"

namespace tolvarine::core::listening {

struct PitchEstimate {
  bool has_pitch = false;
  float frequency = 0;  // Hz, with has_pitch
  float confidence = 0;
};

struct YinConfig {
  std::size_t min_lag = 2;
  std::size_t max_lag = 2;
  std::size_t window = 2;
  float rate = 16000;
  std::vector<float> work;  // max_lag + 1 entries
};

// YIN over the last max_lag + window samples of `history`; no pitch and
// confidence 0 with fewer.
PitchEstimate yin_pitch(YinConfig& yin, std::span<const float> history);

// A note perhaps bowed or blown again at the pitch sounding: past the
// note's attack the level fell to about half of its loudest or under and
// climbed again quickly, the pitch held. The sound alone does not tell it
// from the note swelling again (a bow's pressure, reeds beating, a room's
// ring); whoever knows whether the same pitch comes next does.
struct Reattack {
  double time = 0;     // the bottom of the dip, seconds on the detector's clock
  float pitch = 0;     // the note sounding (fractional MIDI)
  float depth = 0;     // the dip's level against the note's loudest before it
  float strength = 0;  // the climb's level against the dip's
  friend bool operator==(const Reattack&, const Reattack&) = default;
};

class OnsetDetector {
 public:
  OnsetDetector(std::uint32_t sample_rate, std::uint8_t low_midi, std::uint8_t high_midi);

  // The events completed while processing the block, in order; refills
  // unpitched_onset_times().
  std::vector<OnsetEvent> detect(std::span<const float> samples);
  // Also appends into `out` without allocating once it has room.
  void detect(std::span<const float> samples, std::vector<OnsetEvent>& out);

  // Onsets of the last call that gave neither a pitch nor a chord.
  const std::vector<double>& unpitched_onset_times() const { return unpitched_; }
  // The re-attacks at the pitch sounding told by the last call, none of
  // them given as a note start.
  const std::vector<Reattack>& reattacks() const { return reattacks_; }
  // The semitones the sound's notes lie from the tempered pitches, once
  // they lie there consistently and far enough to matter (0 before).
  float tuning() const { return tuning_; }
  // Seconds of decimated signal processed.
  double now() const { return static_cast<double>(total_samples_) / static_cast<double>(rate_); }
  // The levels of the last frames, newest last (at most 4).
  const std::deque<float>& short_levels() const { return short_levels_; }

  std::uint32_t decimation() const { return decimation_; }
  float rate() const { return rate_; }
  std::size_t hop() const { return hop_; }
  const YinConfig& yin() const { return yin_; }
  std::size_t min_note_samples() const { return min_note_samples_; }
  std::size_t max_note_samples() const { return max_note_samples_; }
  std::uint8_t low_midi() const { return low_midi_; }
  std::uint8_t high_midi() const { return high_midi_; }

 private:
  struct Pending {
    double time = 0;
    bool pitched = false;
    float midi = 0;
    float confidence = 0;
    bool strong = false;
    bool resolved = false;
    bool mismatch = false;
    bool neighbour = false;  // between the note sounding and the next: the spectrum tells
    // Parted from the note sounding, at its pitch, only by a fall into a
    // deep dip soon after that note's start: a new note only if it climbs
    // back to most of that note's level before it is told (a plucked low
    // string's decay flutters out of such dips).
    bool rebow = false;
    // A rise out of a break in a long-held note's release, not yet told
    // from that note's pitch.
    bool held_ring = false;
    // A rise out of a dip at the pitch of a plucked note decaying, soon
    // after its start: a new note only if it climbs well over `decay`, the
    // level before the dip.
    bool flutter = false;
    float decay = 0;
    float before = 0;   // the loudest frame before the onset
    float loudest = 0;  // the loudest frame since the onset
    // The pitch YIN has held since the onset was collected (the first of
    // the run, and the run's sum), and for how many frames.
    float held_midi = 0, held_sum = 0;
    int held = 0;
    float steady_midi = 0;  // the first pitch held for long enough; 0: none yet
    // Collected without a pitch within the attack of the note sounding:
    // that note still if YIN then holds its pitch.
    bool unsure_swell = false;
    // The spectrum's one note an octave over the YIN pitch: told by
    // whichever of the two YIN holds past the attack.
    bool octave_doubt = false;
    NoteSet found{};
  };
  struct Legato {
    float midi = 0;
    double time = 0;
    int count = 0;
    bool heard_out = false;  // after a chord: its spectrum was looked at, no new note
    bool rang_out = false;   // the same after a bell
  };

  void frame_step(std::vector<OnsetEvent>& out);
  void resolve(Pending& p, std::vector<OnsetEvent>& out);
  void emit_pending(std::vector<OnsetEvent>& out, const NoteSet* given);
  void legato(bool pitched, float midi, float confidence, double now, std::vector<OnsetEvent>& out);
  // A legato pitch YIN holds, or the note a twelfth over it where YIN took
  // three of that note's periods.
  float three_periods_note(float midi) const;
  // A legato note after a chord: a pitch held that the spectrum holds as
  // a note the chord does not sound.
  void chord_legato(float midi, float confidence, double now, std::vector<OnsetEvent>& out);
  // Looks at a held chord, past its attack, for the next chord joining on
  // without one.
  void watch_chord_change(float level, double now, std::vector<OnsetEvent>& out);
  // Follows the level of the note sounding for a dip and a climb at its
  // pitch.
  void watch_reattack(float level, bool pitched, float midi, double now);
  // A single note of the chord before whose partials rose well over their
  // level at that chord's start: struck again, not ringing on.
  bool restruck(const NoteSet& notes) const;
  // Whether any note of a chord sounds at least as loud as it did in the
  // first frames of the chord before.
  bool rises_over_chord_before(const NoteSet& notes) const;
  // Learns the tuning from a YIN pitch (fractional MIDI, tempered).
  void learn_tuning(float midi, float confidence);
  // Learns it from the spectrum of a chord YIN finds no pitch in.
  void learn_chord_tuning(std::span<const float> samples, const NoteSet& notes);
  // Whether the last note starts were mostly chords following on held
  // chords.
  bool mostly_chords() const;
  // Whether the sound is heard in the tuning its chords give: one heard
  // mostly in chords, whose pitches YIN has not held surely often enough
  // to tell its own.
  bool chords_tuned() const;
  // The rate at which the signal's notes in its own tuning fall on the
  // tempered ones.
  float heard_rate() const { return rate_ * std::exp2(-tuning_ / 12.0f); }

  std::uint32_t decimation_;
  float rate_;
  std::size_t hop_;
  std::size_t min_note_samples_, max_note_samples_;
  std::uint8_t low_midi_, high_midi_;
  YinConfig yin_;

  std::uint32_t dec_count_ = 0;
  float dec_sum_ = 0;
  std::size_t frame_count_ = 0;
  float frame_squares_ = 0;
  std::uint64_t total_samples_ = 0;
  std::vector<float> history_;
  std::deque<float> short_levels_, long_levels_;
  std::vector<float> note_buffer_;
  std::size_t lead_samples_ = 0;
  std::vector<float> lead_buffer_;  // the samples just before the onset
  std::vector<double> unpitched_;
  std::vector<Reattack> reattacks_;

  bool collecting_ = false;
  double onset_time_ = 0;
  std::size_t frames_collected_ = 0;
  bool strong_ = false;
  float onset_peak_ = 0;      // the loudest of the frames before the onset began
  bool broken_ = false;       // the sound broke off just before the onset
  bool broken_deep_ = false;  // and fell deep, pitched still
  bool deep_break_ = false;   // the last break was such a fall
  float onset_loudest_ = 0;   // the loudest of the onset's frames
  float onset_climb_ = 0;     // the loudest of its first two
  std::uint32_t frames_since_break_ = 1000;
  std::uint32_t silent_frames_ = 0;  // frames of silence in a row
  double last_onset_time_ = -INFINITY;
  double last_note_time_ = -INFINITY;  // the start of the last note given out
  std::optional<Pending> pending_;
  std::optional<Legato> legato_;
  bool last_pitched_ = false;
  float last_midi_ = 0;
  bool last_was_chord_ = false;
  // The last pitch at which a chord's spectrum, looked at for a note
  // joining on, held none, and the start of the note sounding then.
  float looked_midi_ = 0;
  double looked_note_ = -INFINITY;
  // The last note rang as a bell does (its fundamental loudest, a partial
  // between its harmonics strong).
  bool last_rang_ = false;
  // The last note was told from a struck bar's overtone (its fundamental
  // weak under it).
  bool last_struck_bar_ = false;
  float last_loudest_ = 0;  // the loudest frame of the last note's attack
  float onset_floor_ = 0;   // the quietest frame just before the onset
  float onset_decay_ = 0;   // the level before the dip the onset rose out of
  // The loudest frame since the last onset began, whether the level has
  // fallen well under it since, and that as the onset began.
  float since_loudest_ = 0;
  bool since_fell_ = true, fell_ = true;
  NoteSet last_notes_;
  std::vector<float> chord_buffer_;  // the first frames of the last chord
  // The frames since the held chord was last looked at for the next, and
  // when that look first heard the next (none: not heard).
  std::uint32_t chord_frames_ = 0;
  std::optional<double> chord_look_;
  std::uint32_t chord_looks_ = 0;
  // The notes of the held chord as heard once its attack was over.
  std::optional<NoteSet> settled_;
  // The re-attack watch: the start of the note watched, the loudest frame
  // since its attack (or its last re-attack), the dip under it being
  // followed, and a re-attack seen, held back until its climb stops and
  // while an onset of the detector's own is being judged (given out only
  // if that onset gives no note).
  double watched_note_ = -INFINITY;
  float held_loudest_ = 0;
  bool dipping_ = false;
  float dip_level_ = 0;
  double dip_time_ = 0;
  std::optional<Reattack> waiting_;
  float waiting_top_ = 0;
  double waiting_since_ = 0;
  // A tuning learnt from offsets off the tempered pitches (semitones): the
  // decaying sums of their phases, and their mean where it is sure, little
  // spread and far enough off (0 where the sound is about tempered).
  struct LearntTuning {
    float cos_sum = 0, sin_sum = 0, weight = 0, value = 0;
    // Weighs in one offset, the sums so far kept by `keep`: the mean is
    // sure from a weight of `sure`, and lies `tuned` off or more (`still`,
    // once learnt, on the same side).
    void add(float offset, float keep, float sure, float tuned, float still);
  };
  // The tuning learnt, and what it is learnt from: the pitch of the frame
  // before, the pitches held and the chords' spectra (the first, where it
  // gives one, is the sound's).
  float tuning_ = 0;
  float tuning_last_ = 0;
  LearntTuning pitch_tuning_, chord_tuning_;
  // The note starts given out lately, and the chords among them (each
  // weighed as the chords the tuning is learnt from are).
  float onsets_ = 0, chord_onsets_ = 0;
};

}  // namespace tolvarine::core::listening
