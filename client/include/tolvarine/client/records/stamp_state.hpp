#pragma once
// The state of the stamp tools: the press-and-choose gesture the dial tools
// share (a press on a page, then a quick release, a tap, or a flick towards
// one of the choices of the dial drawn round the press point), the item the
// tool settings edit, and the last choices the tools place again on a plain
// click.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/core/markup/doc/access.hpp"

namespace tolvarine::client::records {

enum class StampPhase : std::uint32_t { Idle = 0, Pressed = 1, Choosing = 2 };

struct StampGesture {
  StampPhase phase = StampPhase::Idle;
  base::Point press_pos;  // on the screen
  std::uint16_t press_page = 0;
  double pressed_at = 0;  // the input clock, in seconds
  friend bool operator==(const StampGesture&, const StampGesture&) = default;
};

// The harmonic voicing dial's pending choice: a degree on the inner ring
// (0 to 7), then a figure on the outer one (0 to 6).
struct RomanChoice {
  std::optional<std::uint8_t> degree;
  std::optional<std::uint8_t> figure;
  friend bool operator==(const RomanChoice&, const RomanChoice&) = default;
};

// The violin stamp the last single click created or turned.
struct ViolinTap {
  std::optional<std::string> id;
  bool created = false;
};

// The notation editor: closed, open for a new stamp, or open on a stamp.
struct NotationEditorClosed {
  friend bool operator==(const NotationEditorClosed&, const NotationEditorClosed&) = default;
};
struct NotationEditorNew {
  friend bool operator==(const NotationEditorNew&, const NotationEditorNew&) = default;
};
struct NotationEditorExisting {
  std::string id;
  friend bool operator==(const NotationEditorExisting&, const NotationEditorExisting&) = default;
};
using NotationEditorTarget = std::variant<NotationEditorClosed, NotationEditorNew, NotationEditorExisting>;

// One cell of the notation palette as drawn: its screen rectangle, its
// symbol and its section (255: the recent row).
struct NotationPaletteCell {
  base::Rect rect;
  core::NotationSymbol symbol{};
  std::uint8_t section = 0;
  friend bool operator==(const NotationPaletteCell&, const NotationPaletteCell&) = default;
};

// The palette as the last frame laid it out: its frame and cells.
struct NotationPickerCells {
  base::Rect frame;
  std::vector<NotationPaletteCell> cells;
};

// The notation editor is the palette of symbols shown over the page at its
// anchor (normalised, in the view): it places a new stamp there or changes
// the symbol of a stored one.
struct NotationEditorState {
  NotationEditorTarget target = NotationEditorClosed{};
  core::Point anchor;
  std::uint16_t page = 0;
  bool shown = false;  // set once the editor has been drawn: the click that opened it is over
  // The press that opened it (a double click's second press) is still
  // down: its release is not a click outside.
  bool opening_press = false;
  std::optional<NotationPickerCells> cells;  // none while closed
  // The one-shot symbol armed from the palette (255: none) and the tool that
  // comes back after it stamps.
  std::uint8_t one_shot_symbol = 255;
  std::uint8_t one_shot_return_tool = 255;
};

struct StampToolState {
  StampGesture gesture;
  NotationEditorState notation;
  // The release of a press the bow tool's double click has taken.
  bool swallow_click = false;
  // The item whose colour and size the tool settings edit.
  std::optional<core::MarkupKind> settings_target;
  // The symbol each violin stamp tool (bow, position, string, articulation)
  // gives its next new stamp.
  std::array<std::uint8_t, 4> violin_symbols{0, 6, 13, 21};
  std::optional<ViolinTap> last_violin_tap;
  // The piano tools' last picks.
  std::uint8_t piano_finger = 0;  // finger symbol 0..4
  std::uint8_t piano_hand = 0;    // 0 none, 1 right, 2 left
  bool piano_editorial = false;
  std::uint8_t piano_pedal = 5;  // pedal symbol 5..9
  std::uint8_t piano_touch = 0;  // touch kind 0..3
  // First setting byte, last degree, last figure (255: none).
  std::array<std::uint8_t, 3> voicing_bytes{0, 0, 255};
  RomanChoice roman_choice;
  std::optional<std::string> keyboard_settings_target;
  std::optional<std::string> harmonic_settings_target;
  // The fingerboard the fingerboard tool placed last.
  std::optional<std::string> fingerboard_settings_target;
  // The chord stamp loaded into the chord tool for editing, and the one the
  // chord tool placed last.
  std::optional<std::string> chord_editing;
  std::optional<std::string> last_chord_stamp;
  // The chord builder: shown or not, and its text (the chord tool's chord
  // in its style, or what the user typed).
  bool chord_builder_open = false;
  std::string chord_display_text;
  // Who hears a chord played from a selected stamp in a room the user
  // hosts: 0 "Just me", 1 "Room", 2 "Both". Not saved.
  std::uint8_t chord_audience = 0;
};

}  // namespace tolvarine::client::records
