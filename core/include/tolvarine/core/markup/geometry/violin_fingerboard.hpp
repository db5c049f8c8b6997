#pragma once
// Editing a violin fingerboard diagram (presets, grid hit test, taps and
// half-step brackets, keeping it on its page) and the symbol families of
// violin stamps.

#include <cstdint>
#include <optional>
#include <vector>

#include "tolvarine/core/markup/geometry/diagram_shapes.hpp"
#include "tolvarine/core/records/values.hpp"
#include "tolvarine/core/records/violin.hpp"

namespace tolvarine::core {

// The preset finger patterns, written by name in the settings file; the
// enumerators (FirstHigh2, FirstLow2, FirstLow1, FirstHigh3, Third, Fifth)
// are declared with the settings' enumerations.
enum class FingerboardPreset : std::uint8_t;
inline constexpr std::uint8_t kFingerboardPresetCount = 6;

// "1st Pos · High 2", ...; empty for an index outside the six.
const char* fingerboard_preset_text(FingerboardPreset preset);
StringDots fingerboard_preset_dots(FingerboardPreset preset);
std::uint8_t fingerboard_preset_window(FingerboardPreset preset);
ViolinFingerboardData apply_fingerboard_preset(const ViolinFingerboardData& record, FingerboardPreset preset);

// Every pair of neighbouring dots of a string a half step apart, string 0 first.
std::vector<HalfStepBracket> touching_pairs(const StringDots& dots);

struct FingerboardHit {
  enum class Kind : std::uint8_t { Miss, Cell, Gap };
  Kind kind = Kind::Miss;
  std::uint8_t string = 0;
  std::uint8_t slot = 0;  // the lower slot of a gap
  friend bool operator==(const FingerboardHit&, const FingerboardHit&) = default;
};

FingerboardHit fingerboard_hit_test(float x0, float y0, float scale, float x, float y);

// Adds a dot, steps its finger or removes it; brackets follow the touching pairs.
void tap_fingerboard_cell(ViolinFingerboardData& record, std::uint8_t string, std::uint8_t slot);
// Removes a bracket, or adds one between two touching fingers; true when changed.
bool toggle_half_step_bracket(ViolinFingerboardData& record, std::uint8_t string, std::uint8_t lower_slot);

// Keeps the 51 by 78 (times the scale) diagram on the page; pinned to 0 when larger.
Point clamp_fingerboard_position(Point pos, float scale, float page_width, float page_height);

// Not finite: 1.0; otherwise clamped to 0.5..1.5. Keyboard diagrams share it.
float clamp_unit_scale(float scale);

// The record as every reader takes it: dots above slot 7 and repeated slots
// dropped (the first wins), open strings without a finger and other fingers
// held to 1..4, each string sorted by slot, only the brackets of touching
// dots kept (sorted, once), the position window held to 1..12, the scale by
// clamp_unit_scale.
ViolinFingerboardData sanitize_violin_fingerboard(const ViolinFingerboardData& record);
// The diagram with its top-left corner at (x0, y0), `c` units per diagram
// unit: caption, row lines, nut, strings, dots with their fingers, brackets
// and string names. The record is sanitised first.
DiagramShapes layout_violin_fingerboard(const ViolinFingerboardData& record, float x0, float y0, float c);
// The diagram at its place on a page of `page_width` by `page_height`, at
// the record's scale (clamp_unit_scale).
DiagramShapes violin_fingerboard_layout_in_page(const ViolinFingerboardData& record, float page_width,
                                                float page_height);

// 0 bowing, 1 positions, 2 strings, 3 techniques.
std::uint8_t violin_symbol_family(std::uint8_t symbol_index);
// A copy with the new symbol when it is of the old one's family; else nothing.
std::optional<ViolinStampData> retarget_violin_stamp(const ViolinStampData& stamp, std::uint8_t symbol_index);

}  // namespace tolvarine::core
