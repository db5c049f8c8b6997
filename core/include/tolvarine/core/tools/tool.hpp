#pragma once
// The tools of the page canvas: their one-byte values, names and keys, the
// map each one writes, the tool rail's entries, the instrument toolbars'
// glyphs, the cursor badges and which picked markup each tool may take.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/sidecar/state.hpp"

namespace tolvarine::core {

#define TOLVARINE_TOOLS(X)                                                         \
  X(Pen, 1, "pen", "strokes_map")                                                  \
  X(Highlighter, 2, "highlighter", "strokes_map")                                  \
  X(Eraser, 3, "eraser", "strokes_map")                                            \
  X(Text, 4, "text", "texts_map")                                                  \
  X(Barre, 5, "barre", "barres_map")                                               \
  X(Comment, 6, "comment", "comments_map")                                         \
  X(Mover, 7, "mover", "")                                                         \
  X(Audio, 8, "audio", "audios_map")                                               \
  X(ZelkStamp, 9, "zelk", "zelk_stamps_map")                                       \
  X(LhStamp, 10, "lh", "lh_stamps_map")                                            \
  X(StringStamp, 11, "string", "string_stamps_map")                                \
  X(Ligado, 12, "ligado", "ligados_map")                                           \
  X(VoiceHighlighter, 13, "voice_highlighter", "voice_highlights_map")             \
  X(FretboardDiagram, 14, "fretboard", "fretboard_diagrams_map")                   \
  X(NotationStamp, 15, "notation", "notation_stamps_map")                          \
  X(MetricRuler, 16, "metric_ruler", "metric_rulers_map")                          \
  X(MaskingTape, 17, "masking_tape", "masks_map")                                  \
  X(HairpinGuide, 18, "hairpin", "hairpin_guides_map")                             \
  X(Chords, 19, "chords", "chord_stamps_map")                                      \
  X(Staff, 20, "staff", "staff_bars_map")                                          \
  X(PassageAudition, 21, "passage_audition", "")                                   \
  X(BarFixer, 22, "bar_fixer", "score_patches_map")                                \
  X(MagicPen, 23, "magic_pen", "strokes_map")                                      \
  X(BowStamp, 24, "bow_stamp", "violin_stamps_map")                                \
  X(ViolinPositionStamp, 25, "violin_position", "violin_stamps_map")               \
  X(ViolinStringStamp, 26, "violin_string", "violin_stamps_map")                   \
  X(ViolinArticulationStamp, 27, "violin_articulation", "violin_stamps_map")       \
  X(ShiftGuide, 28, "shift_guide", "violin_guides_map")                            \
  X(BowDivisionRuler, 29, "bow_division", "violin_guides_map")                     \
  X(ViolinFingerboardDiagram, 30, "violin_fingerboard", "violin_fingerboards_map") \
  X(ViolinHarmonic, 31, "violin_harmonic", "violin_harmonics_map")                 \
  X(PianoFingeringStamp, 32, "piano_fingering", "piano_stamps_map")                \
  X(PianoSubstitutionGuide, 33, "piano_substitution", "piano_guides_map")          \
  X(PianoPedalLine, 34, "piano_pedal_line", "piano_guides_map")                    \
  X(PianoPedalStamp, 35, "piano_pedal_stamp", "piano_stamps_map")                  \
  X(HandDistributionGuide, 36, "hand_distribution", "piano_guides_map")            \
  X(PianoTouchStamp, 37, "piano_touch", "piano_marks_map")                         \
  X(PianoKeyboardDiagram, 38, "piano_keyboard", "piano_keyboards_map")             \
  X(PianoHarmonicVoicing, 39, "piano_harmonic_voicing", "piano_marks_map")

enum class Tool : std::uint8_t {
  None = 0,
#define TOLVARINE_X(Name, value, key, map) Name = value,
  TOLVARINE_TOOLS(TOLVARINE_X)
#undef TOLVARINE_X
};
inline constexpr std::size_t kToolCount = 40;

// The tool a stored byte names; none above 39.
std::optional<Tool> tool_from_byte(std::uint8_t value);
constexpr std::uint8_t tool_byte(Tool tool) { return static_cast<std::uint8_t>(tool); }
// "Pen", "MagicPen", ... ("None" for no tool).
std::string_view tool_variant_name(Tool tool);
// The key of lists of tools kept by name; none for `None`.
std::optional<std::string_view> tool_key(Tool tool);
// Keys compare byte for byte.
std::optional<Tool> tool_from_key(std::string_view key);
// The key table in its fixed order.
std::span<const Tool> tool_key_order();
// Each name that is a key, in list order; the others are skipped.
std::vector<Tool> tools_from_names(std::span<const std::string> names);
// The root map a tool writes its records to; empty for `None`, the mover and
// the passage audition.
std::string_view tool_records_map(Tool tool);

// The magic pen's dial as remembered: the dial tools the saved keys name, in
// the dial's fixed order (magic_pen_dial.hpp); the default five when none.
std::vector<Tool> parse_magic_pen_tools(std::span<const std::string> saved);
// The dial as shown: the guitar tools only while the guitar toolbar is
// shown, the eraser alone when nothing is left.
std::vector<Tool> magic_pen_dial_tools(std::span<const Tool> saved, bool guitar_toolbar_shown);

// One entry of the tool rail (tools 1 to 23). An empty glyph means the rail
// draws the tool's own icon.
struct ToolRailEntry {
  std::string_view label;
  std::string_view shortcut;  // empty for the bar fixer
  std::string_view tooltip;
  std::string_view glyph;
  Tool tool = Tool::None;
};
// The rail's entries in rail order.
std::span<const ToolRailEntry> tool_rail_entries();
std::optional<ToolRailEntry> tool_rail_entry(Tool tool);

// The glyph and short label of a violin or piano tool on its toolbar; "?"
// "Tool" for a value the table does not hold.
struct ToolbarGlyph {
  std::string_view glyph;
  std::string_view label;
};
ToolbarGlyph instrument_tool_glyph(std::uint8_t tool);

// What the canvas draws at the pointer for a tool. A pointer-like tool (no
// badge) puts the hotspot of its icon on the pointer; a badge hangs at the
// pointer by its bottom-left corner. An empty glyph means the rail's icon.
struct ToolCursorBadge {
  std::string_view glyph;
  float hotspot_x = 0.0f;
  float hotspot_y = 1.0f;
  bool badge = true;
  Tool tool = Tool::None;
};
std::optional<ToolCursorBadge> tool_cursor_badge(Tool tool);

// Whether the active tool may pick a hit of the hover pick. Kinds told apart
// by a field are looked up by id in `loaded`; a missing record picks nothing.
bool tool_may_pick(Tool tool, const MarkupKind& hit, const SidecarState& loaded);

}  // namespace tolvarine::core
