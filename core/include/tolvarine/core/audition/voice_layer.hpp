#pragma once
// The notes of a soloed voice: the read notes that a voice highlighter
// stroke of that voice passes over. Voices are 1 to 3; any other number
// counts as 1.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/score_reader/region/reading.hpp"

namespace tolvarine::core::audition {

struct VoiceStroke {
  std::vector<base::Point> points;  // normalised page coordinates
  std::uint64_t page_index = 0;
  float page_width = 0, page_height = 0;  // in points
  float size = 0;                         // in points
  std::uint8_t voice = 1;
  friend bool operator==(const VoiceStroke&, const VoiceStroke&) = default;
};

struct VoiceLayer {
  std::vector<VoiceStroke> strokes;
  std::uint8_t voice = 1;
  friend bool operator==(const VoiceLayer&, const VoiceLayer&) = default;
};

// Whether the stroke passes within its size and 3 points of the note.
bool stroke_covers_note(const VoiceStroke& stroke, std::uint64_t page_index, float x, float y);

// The notes under the strokes of the layer's voice, in their order; none
// (not an empty list) when no note lies under them, and the caller plays all.
std::optional<std::vector<score_reader::PassageNote>> notes_under_voice_layer(
    std::span<const score_reader::PassageNote> notes, const VoiceLayer& layer);

}  // namespace tolvarine::core::audition
