#pragma once
// The Standard MIDI File of an export: format 1 at 480 ticks per quarter
// note, a conductor track (tempo, time and key signatures) and one track per
// voice of every part that plays a note, at concert pitch, along the playing
// order of the bars (repeats, endings and jumps taken when asked).
//
// The writer plays what the quality pass hands over and keeps nothing
// between calls. Nothing but the quality pass fails: notes that fall outside
// the keyboard are left out, a missing key counts as C major and a
// denominator of 0 as 1.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/score_reader/export_parts/part_model.hpp"
#include "tolvarine/score_reader/export_parts/quality/quality_pass.hpp"
#include "tolvarine/score_reader/play_order/play_order.hpp"

namespace tolvarine::score_reader {

inline constexpr std::uint32_t MIDI_TICKS_PER_QUARTER = 480;
// The largest number a variable-length quantity of four bytes holds.
inline constexpr std::uint32_t MIDI_VLQ_MAX = 0x0FFF'FFFF;
// The key every percussion note sounds (the acoustic snare).
inline constexpr std::uint8_t MIDI_PERCUSSION_KEY = 38;
inline constexpr std::uint8_t MIDI_PERCUSSION_CHANNEL = 9;

// One event of a track: its tick and its bytes, status or meta prefix included.
struct TrackEvent {
  std::uint32_t tick = 0;
  std::vector<std::uint8_t> bytes;
  friend bool operator==(const TrackEvent&, const TrackEvent&) = default;
};

// A written file.
struct MidiFile {
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint64_t> withheld_numbers;  // as the quality pass gave them
  std::size_t track_count = 0;                  // note tracks + the conductor track
  std::size_t note_count = 0;                   // notes written over all tracks
};

// The file of the parts the quality pass produced, read with the tempo and
// the repeat choice of `settings`.
MidiFile write_midi(const QualityOutput& parts, const QualitySettings& settings);

// The export's MIDI file: the quality pass runs first on the score and the
// settings, and its error comes back unchanged, with nothing written.
Result<MidiFile, QualityError> write_midi_file(const ExportScore& score, const QualitySettings& settings);

// Appends `value` as a variable-length quantity: groups of 7 bits, most
// significant first, the high bit set on every byte but the last. A value
// above MIDI_VLQ_MAX is written as MIDI_VLQ_MAX, the most a file can hold.
void write_vlq(std::vector<std::uint8_t>& out, std::uint32_t value);

// FF, the type, the length of `data` as a variable-length quantity, the data.
std::vector<std::uint8_t> midi_meta_event(std::uint8_t type, std::span<const std::uint8_t> data);

// Sorts the events by tick (equal ticks keep their order), writes each delta
// and event under running status and the end of track, and appends the
// whole "MTrk" chunk to `out`.
void write_midi_track(std::vector<std::uint8_t>& out, std::vector<TrackEvent> events);

// The repeat form of a measure as the play order expands it: its ending,
// repeat signs, jump marks and movement start.
PlayBar bar_form(const PartMeasure& measure);

// Microseconds per quarter note of a tempo in quarter notes per minute, as
// the tempo event holds them: a tempo too slow for its three bytes (below 4,
// or 0) gets the slowest it can hold.
std::uint32_t midi_tempo_microseconds(std::uint16_t tempo_bpm);

// The channel of a part: the percussion channel for a part with any
// percussion note, else the part's number counted over the fifteen other
// channels (0 to 8, then 10 to 15, then round again).
std::uint8_t midi_channel(std::size_t part, bool percussion);

}  // namespace tolvarine::score_reader
