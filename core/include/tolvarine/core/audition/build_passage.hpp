#pragma once
// Building an audition from a rectangle dragged over a page: the region
// under it read with the user's corrections, as strictly as the "Play
// doubtful bars" setting asks (leniently where the user fixed a refused bar
// or confirmed the doubtful ones), the soloed voice kept, and the passage
// named and timed. Nothing fails: an unreadable rectangle gives a passage
// that is not readable, with its culprit and refused bars.

#include <cstdint>
#include <span>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/audition/doubtful_bars.hpp"
#include "tolvarine/core/audition/passage.hpp"
#include "tolvarine/core/audition/voice_layer.hpp"
#include "tolvarine/core/bar_fixer/patch_corrections.hpp"
#include "tolvarine/core/records/score_patch.hpp"
#include "tolvarine/score_reader/region/reading.hpp"
#include "tolvarine/score_reader/region/score_note.hpp"

namespace tolvarine::core::audition {

// The sounding notes of the read notes on `instrument` as a player performs
// them (ornaments written out, a guitar's treble staff an octave down), by
// onset (compared exactly), then pitch; stable.
std::vector<score_reader::ScoreNote> sorted_passage_notes(std::span<const score_reader::PassageNote> notes,
                                                          std::uint8_t instrument);

struct RegionReading {
  score_reader::RegionRead region;
  std::vector<score_reader::ScoreNote> score_notes;
};

// The region of the page under the rectangle with the page's corrections
// applied; `Empty` for a page the reading lacks or a region without notes.
Result<RegionReading, score_reader::Culprit> read_passage_region(std::span<const score_reader::PageNotation> pages,
                                                                 std::uint64_t page_index,
                                                                 const score_reader::Rect& rect,
                                                                 std::uint8_t instrument, score_reader::RegionMode mode,
                                                                 const PatchCorrections& corrections);

struct PassageSettings {
  std::uint16_t bpm = 100;
  float speed = 1.0f;
  std::uint8_t instrument = 0;
  NoteFormat note_format = NoteFormat::Letters;
  DoubtfulMode doubtful = DoubtfulMode::Play;  // None reads strictly
};

// The audition of the rectangle between two corners (in any order) of the
// page. `patches` may hold every page's; `confirmed` are the page's bars the
// user confirmed; `voice` is present while a voice is soloed.
AuditionPassage build_passage_audition(std::span<const score_reader::PageNotation> pages, std::uint64_t page_index,
                                       float x0, float y0, float x1, float y1, const PassageSettings& settings,
                                       std::span<const ScorePatch> patches, std::span<const BarKey> confirmed,
                                       const VoiceLayer* voice);

}  // namespace tolvarine::core::audition
