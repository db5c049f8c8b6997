/*
 * Holds the tables that describe the tools and answers lookups by byte, key, rail entry and
 * cursor. The main table and the instrument glyphs are indexed by a tool's byte, so their order is
 * tied to the Tool values; the rail and the key order are searched instead. Saved names pass
 * through tool_from_key and then canonical_dial_list to become the dial. tool_may_pick decides
 * which existing markup a tool can take hold of, and reads the loaded records where several tools
 * share one record kind.
 */
#include "tolvarine/core/tools/tool.hpp"

#include "tolvarine/core/tools/magic_pen_dial.hpp"

#include <algorithm>

namespace tolvarine::core {
namespace {

struct ToolRow {
  std::string_view name;
  std::string_view key;
  std::string_view map;
};

// None takes row 0 by hand and TOLVARINE_TOOLS fills the rest, so that list must follow the order
// of the Tool values: lookups index with tool_byte and do not search.
constexpr std::array<ToolRow, kToolCount> kRows = {{{"None", "", ""},
#define TOLVARINE_X(Name, value, key, map) {#Name, key, map},
                                                    TOLVARINE_TOOLS(TOLVARINE_X)
#undef TOLVARINE_X
}};

using enum Tool;

// The order in which tool_from_key searches and which tool_key_order hands out. It is independent
// of the Tool values and leaves out None.
constexpr Tool kKeyOrder[] = {
    Pen,
    MagicPen,
    Highlighter,
    Eraser,
    Text,
    Comment,
    Audio,
    Mover,
    BarFixer,
    Barre,
    Ligado,
    VoiceHighlighter,
    HairpinGuide,
    LhStamp,
    ZelkStamp,
    StringStamp,
    NotationStamp,
    MetricRuler,
    MaskingTape,
    FretboardDiagram,
    PassageAudition,
    Chords,
    Staff,
    BowStamp,
    BowDivisionRuler,
    ViolinArticulationStamp,
    ViolinPositionStamp,
    ViolinStringStamp,
    ShiftGuide,
    ViolinFingerboardDiagram,
    ViolinHarmonic,
    PianoFingeringStamp,
    PianoSubstitutionGuide,
    HandDistributionGuide,
    PianoKeyboardDiagram,
    PianoPedalLine,
    PianoPedalStamp,
    PianoTouchStamp,
    PianoHarmonicVoicing,
};
// Catches a tool that was counted but not listed above. It compares sizes only, so a repeated
// entry that hides a missing one still compiles.
static_assert(std::size(kKeyOrder) == kToolCount - 1);

// Found by searching for the tool, so rows can change places without breaking a lookup. A tool
// with no row here gets its glyph from kInstrumentGlyphs.
constexpr ToolRailEntry kRail[] = {
    {"Magic Pen", "W", "Draws like the Pencil. Hold still for a moment to open a dial of other tools.", "", MagicPen},
    {"Pencil", "P", "Draw freehand on the score.", "", Pen},
    {"Highlighter", "H", "Mark a passage in see-through colour.", "", Highlighter},
    {"Eraser", "E", "Drag across ink to erase it; click a stamp to delete it.", "", Eraser},
    {"Text", "T", "Click the score and type.", "", Text},
    {"Comment", "C", "Pin a note to a place on the score.", "", Comment},
    {"Audio", "A", "Record a clip and pin it to the score.", "", Audio},
    {"Mover", "V", "Select, move and resize what is on the page.", "", Mover},
    {"Barre", "B", "Drag over the notes a barre holds.", "", Barre},
    {"Ligado", "L", "Drag a slur between two notes.", "", Ligado},
    {"Voice Highlighter", "D", "Tap a note or drag along a voice to colour it.", "", VoiceHighlighter},
    {"ZELK Stamp", "S", "Press and drag to a right-hand finger.", "", ZelkStamp},
    {"LH Fingering", "F", "Press and drag to a left-hand finger.", "1", LhStamp},
    {"String Number", "N", "Press and drag to a string.", "◎", StringStamp},
    {"Notation", "M", "Click the score and pick a mark from the palette.", "𝄐", NotationStamp},
    {"Metric Ruler", "R", "Drag across a measure to rule its beats.", "", MetricRuler},
    {"Masking Tape", "K", "Cover part of the score; tap the tape to peek.", "", MaskingTape},
    {"Hairpin & Arrow", "I", "Drag out a crescendo, a decrescendo or an arrow.", "", HairpinGuide},
    {"Chords", "J", "Click over a bar to stamp a chord symbol; select one to play it.", "C⁷", Chords},
    {"Staff", "X", "Click to place a staff, then click on it to write notes; select one to play it.", "", Staff},
    {"Fretboard", "G", "Click the score to place a chord diagram.", "", FretboardDiagram},
    {"Passage Audition", "U", "Experimental: drag over music to hear it, a dial naming each note.", "",
     PassageAudition},
    {"Bar Fixer", "", "Click a bar to inspect it, hear it in context and repair a note.", "", BarFixer},
};

// Entry k belongs to the tool whose byte is k above BowStamp. That differs from kKeyOrder, where
// BowDivisionRuler comes second, so a tool added in this range needs its glyph at the place its
// byte gives.
constexpr std::array<ToolbarGlyph, 16> kInstrumentGlyphs = {{
    {"𝆪", "Bow"},
    {"Iª", "Position"},
    {"IV", "String"},
    {"+", "Articulation"},
    {"↗", "Shift"},
    {"↔", "Bow Ruler"},
    {"☰", "Fingerboard"},
    {"◊", "Harmonic"},
    {"5", "Fingering"},
    {"5–4", "Substitution"},
    {"_/\\_", "Pedal Line"},
    {"Ped.", "Pedal"},
    {"R|L", "Hands"},
    {"⬇", "Touch"},
    {"🎹", "Keyboard"},
    {"V⁷", "Harmony"},
}};

struct Hotspot {
  Tool tool;
  float x, y;
};
// Tools listed here get a badge with no glyph and a hotspot of their own. Audio is not among them
// and takes the general path in tool_cursor_badge.
constexpr Hotspot kPointerTools[] = {{Pen, 0.12f, 0.88f},     {Highlighter, 0.24f, 0.70f}, {Eraser, 0.30f, 0.68f},
                                     {Text, 0.50f, 0.84f},    {Comment, 0.31f, 0.86f},     {Mover, 0.24f, 0.10f},
                                     {MagicPen, 0.14f, 0.86f}};

// Null when no record with this id is loaded. The pointer refers into the map, so it holds only
// while that entry stays there.
template <class T>
const T* loaded_record(const RecordMap<T>& records, const std::string& id) {
  auto it = records.find(id);
  return it == records.end() ? nullptr : &it->second;
}

}  // namespace

std::optional<Tool> tool_from_byte(std::uint8_t value) {
  // Checked before the cast, so that a tool made here has a row in kRows.
  if (value >= kToolCount) return std::nullopt;
  return static_cast<Tool>(value);
}

std::string_view tool_variant_name(Tool tool) { return kRows[tool_byte(tool)].name; }

std::optional<std::string_view> tool_key(Tool tool) {
  // The table gives None an empty key, which is reported as no key at all.
  if (tool == None) return std::nullopt;
  return kRows[tool_byte(tool)].key;
}

std::optional<Tool> tool_from_key(std::string_view key) {
  // None is not in this order, so an empty key cannot bring it back.
  for (Tool t : kKeyOrder)
    if (kRows[tool_byte(t)].key == key) return t;
  return std::nullopt;
}

std::span<const Tool> tool_key_order() { return kKeyOrder; }

// Unknown names are dropped, while order and repeats are kept; parse_magic_pen_tools leaves the
// tidying to canonical_dial_list.
std::vector<Tool> tools_from_names(std::span<const std::string> names) {
  std::vector<Tool> out;
  for (const std::string& name : names)
    if (auto t = tool_from_key(name)) out.push_back(*t);
  return out;
}

std::string_view tool_records_map(Tool tool) { return kRows[tool_byte(tool)].map; }

std::vector<Tool> parse_magic_pen_tools(std::span<const std::string> saved) {
  std::vector<Tool> out = canonical_dial_list(tools_from_names(saved));
  // With nothing usable saved, the dial starts from the tools of the General group.
  if (out.empty()) out = {Eraser, Text, Comment, Audio, Mover};
  return out;
}

std::vector<Tool> magic_pen_dial_tools(std::span<const Tool> saved, bool guitar_toolbar_shown) {
  std::vector<Tool> out;
  for (Tool t : saved) {
    // This set matches the Guitar group of the dial table and must change with it, or a guitar
    // tool would stay on the dial while its toolbar is hidden. With the toolbar hidden, Barre and
    // Text leave Text, and Barre alone leaves nothing and is replaced by Eraser.
    const bool guitar = t == Barre || t == ZelkStamp || t == LhStamp || t == StringStamp || t == FretboardDiagram;
    if (!guitar || guitar_toolbar_shown) out.push_back(t);
  }
  if (out.empty()) out = {Eraser};
  return out;
}

std::span<const ToolRailEntry> tool_rail_entries() { return kRail; }

std::optional<ToolRailEntry> tool_rail_entry(Tool tool) {
  for (const ToolRailEntry& e : kRail)
    if (e.tool == tool) return e;
  return std::nullopt;
}

ToolbarGlyph instrument_tool_glyph(std::uint8_t tool) {
  // The lower bound keeps the subtraction below from going negative and the upper one turns away
  // bytes that are no tool. The byte two above BowStamp gives the glyph IV.
  if (tool < tool_byte(BowStamp) || tool >= kToolCount) return {"?", "Tool"};
  return kInstrumentGlyphs[tool - tool_byte(BowStamp)];
}

std::optional<ToolCursorBadge> tool_cursor_badge(Tool tool) {
  if (tool == None) return std::nullopt;
  // A tool in kPointerTools returns before the rail is asked, though it has a rail row too. After
  // that a rail glyph is used even when it is empty, and only tools without a rail row reach the
  // instrument glyphs.
  for (const Hotspot& h : kPointerTools)
    if (h.tool == tool) return ToolCursorBadge{"", h.x, h.y, false, tool};
  std::string_view glyph;
  if (auto rail = tool_rail_entry(tool)) glyph = rail->glyph;
  else glyph = instrument_tool_glyph(tool_byte(tool)).glyph;
  return ToolCursorBadge{glyph, 0.0f, 1.0f, true, tool};
}

// Mover takes any markup, and a tool with a record kind of its own needs only that kind to match.
// Tools that share a kind also look up the record itself, and refuse the hit when it is not
// loaded.
bool tool_may_pick(Tool tool, const MarkupKind& hit, const SidecarState& loaded) {
  const RecordKind kind = markup_variant_kind(hit.variant);
  switch (tool) {
    case Mover: return true;
    case Text: return kind == RecordKind::Text;
    case Barre: return kind == RecordKind::Barre;
    case Comment: return kind == RecordKind::Comment;
    case Audio: return kind == RecordKind::Audio;
    case ZelkStamp: return kind == RecordKind::ZelkStamp;
    case LhStamp: return kind == RecordKind::LhStamp;
    case StringStamp: return kind == RecordKind::StringStamp;
    case Ligado: return kind == RecordKind::Ligado;
    case FretboardDiagram: return kind == RecordKind::FretboardDiagram;
    case NotationStamp: return kind == RecordKind::NotationStamp;
    case MetricRuler: return kind == RecordKind::MetricRuler;
    case MaskingTape: return kind == RecordKind::MaskingTape;
    case HairpinGuide: return kind == RecordKind::HairpinGuide;
    case Chords: return kind == RecordKind::ChordStamp;
    case ViolinFingerboardDiagram: return kind == RecordKind::ViolinFingerboard;
    case ViolinHarmonic: return kind == RecordKind::ViolinHarmonic;
    case PianoKeyboardDiagram: return kind == RecordKind::PianoKeyboard;
    case BowStamp:
    case ViolinPositionStamp:
    case ViolinStringStamp:
    case ViolinArticulationStamp: {
      if (kind != RecordKind::ViolinStamp) return false;
      const auto* stamp = loaded_record(loaded.violin_stamps, hit.id);
      if (!stamp) return false;
      const auto symbol = static_cast<std::uint8_t>(stamp->symbol);
      // Symbols 0 to 4, 5 to 12, 13 to 20 and the rest form groups 0 to 3, matched to the four
      // tool bytes from BowStamp up. Symbol 9 falls in group 1, so only the tool one byte above
      // BowStamp picks it. A new symbol or tool must keep both runs aligned.
      const std::uint8_t group = symbol <= 4 ? 0 : symbol <= 12 ? 1 : symbol <= 20 ? 2 : 3;
      return group == tool_byte(tool) - tool_byte(BowStamp);
    }
    case ShiftGuide:
    case BowDivisionRuler: {
      if (kind != RecordKind::ViolinGuide) return false;
      const auto* guide = loaded_record(loaded.violin_guides, hit.id);
      // Comparing the two truths serves both tools at once: a Shift guide answers to ShiftGuide,
      // and a guide of another kind to BowDivisionRuler.
      return guide && (guide->kind == ViolinGuideKind::Shift) == (tool == ShiftGuide);
    }
    case PianoFingeringStamp:
    case PianoPedalStamp: {
      if (kind != RecordKind::PianoStamp) return false;
      const auto* stamp = loaded_record(loaded.piano_stamps, hit.id);
      // Symbols 0 to 4 answer to PianoFingeringStamp, and those from 5 on to PianoPedalStamp.
      return stamp && (static_cast<std::uint8_t>(stamp->symbol) < 5) == (tool == PianoFingeringStamp);
    }
    case PianoSubstitutionGuide:
    case PianoPedalLine:
    case HandDistributionGuide: {
      if (kind != RecordKind::PianoGuide) return false;
      const auto* guide = loaded_record(loaded.piano_guides, hit.id);
      const PianoGuideKind want = tool == PianoSubstitutionGuide ? PianoGuideKind::Substitution
                                  : tool == PianoPedalLine       ? PianoGuideKind::PedalLine
                                                                 : PianoGuideKind::HandDistribution;
      return guide && guide->kind == want;
    }
    case PianoTouchStamp:
    case PianoHarmonicVoicing: {
      if (kind != RecordKind::PianoMark) return false;
      const auto* mark = loaded_record(loaded.piano_marks, hit.id);
      // A HarmonyMark answers to PianoHarmonicVoicing, and whatever else the variant holds to
      // PianoTouchStamp.
      return mark && std::holds_alternative<HarmonyMark>(mark->mark) == (tool == PianoHarmonicVoicing);
    }
    default: return false;
  }
}

}  // namespace tolvarine::core
