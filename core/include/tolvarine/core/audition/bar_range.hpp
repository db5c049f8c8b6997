#pragma once
// Playing a run of bars with the audition's settings: bars first to last of
// the whole reading along the play order, the user's score patches applied,
// transposing parts sounding where they are shifted, the soloed voice kept,
// and the dial's steps and the doubtful bars' boxes for the page.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/audition/passage.hpp"
#include "tolvarine/core/audition/voice_layer.hpp"
#include "tolvarine/core/records/score_patch.hpp"
#include "tolvarine/score_reader/passages/passage.hpp"
#include "tolvarine/score_reader/region/score_note.hpp"

namespace tolvarine::core::audition {

struct DoubtfulRect {
  std::uint64_t page_index = 0;
  std::uint64_t staff = 0;
  float x0 = 0, x1 = 0;
  float staff_top = 0, staff_bottom = 0;
  friend bool operator==(const DoubtfulRect&, const DoubtfulRect&) = default;
};

struct PlaybackDialEntry {
  std::vector<std::string> names;  // highest first
  std::uint64_t page_index = 0;
  float t_secs = 0;
  float x = 0, y = 0, y_top = 0, y_bottom = 0, band_top = 0, band_bottom = 0;
  friend bool operator==(const PlaybackDialEntry&, const PlaybackDialEntry&) = default;
};

struct BarRangePlayback {
  std::vector<score_reader::ScoreNote> score_notes;  // by onset, then pitch
  std::vector<DoubtfulRect> doubtful_rects;          // the doubtful bars played
  std::vector<PlaybackDialEntry> dial_entries;       // one per chord, in order
  std::uint64_t first_bar = 0, last_bar = 0;         // the range read
  float duration_secs = 0;
  std::uint16_t tempo = 100;
  bool play_doubtful = true;
  std::uint8_t instrument = 0;
  friend bool operator==(const BarRangePlayback&, const BarRangePlayback&) = default;
};

struct BarRangeRequest {
  std::uint64_t first_bar = 1;
  std::optional<std::uint64_t> last_bar;  // the end of the score when none
  std::uint8_t instrument = 0;
  std::uint16_t bpm = 100;
  float speed = 1.0f;
  bool play_doubtful = true;
  NoteFormat note_format = NoteFormat::Letters;
};

// `Empty` for a range that does not exist, else the culprit of a reading
// that failed (with "Play doubtful bars" on, after a lenient second try).
Result<BarRangePlayback, score_reader::Culprit> prepare_bar_range_playback(
    const std::vector<score_reader::PageNotation>& pages, const BarRangeRequest& request,
    std::span<const ScorePatch> patches, const VoiceLayer* voice);

// Keeps in each chord only the written pitches of kept notes that start on
// it; chords left without pitches are removed.
void keep_voice_layer_pitches(std::vector<score_reader::PassageChord>& chords,
                              std::span<const score_reader::PassageNote> kept, const score_reader::StaffShifts& shifts);

}  // namespace tolvarine::core::audition
