#pragma once
// Records the drawing tools make from a gesture, before they are written.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/core/records/guitar.hpp"
#include "tolvarine/core/records/violin.hpp"
#include "tolvarine/core/settings/values.hpp"

namespace tolvarine::core {

// The ligado tool's current style.
struct LigadoStyle {
  Color color = kOpaqueBlack;
  float thickness = 2;
  float text_size = 14;
  std::string articulation;
};

// A ligado from `start` to `end` (normalised, as the view shows the page): an
// end closer than 10 page points, or none, gives a level ligado 0.2 of the
// page wide (to 0.95 at most); the bow is 0.22 of the length within 8 to 60
// points, downward when the start lies above the end. The articulation is
// trimmed and upper-cased and kept only when it is empty, "H", "P" or "S".
LigadoData new_ligado(std::string id, std::string author, std::uint16_t page_index, Point start,
                      std::optional<Point> end, float page_width_pt, float page_height_pt, const LigadoStyle& style);

// A violin fingerboard of the preset's pattern on every string, with the
// brackets of its touching fingers, the preset's position window (3 for the
// third position, 5 for the fifth, else 1), the scale held to 0.5..1.5 and
// the violin's strings.
ViolinFingerboardData new_violin_fingerboard(std::string id, std::string author, std::uint16_t page_index, Point pos,
                                             FingerboardPreset preset, float scale, Color color);

}  // namespace tolvarine::core
