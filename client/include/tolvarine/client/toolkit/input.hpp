#pragma once
// Raw input of one frame, as the window (or a test) delivers it, before the
// toolkit hands it to the widgets. The application may remove events first
// (its raw-input hook).

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tolvarine/base/geometry.hpp"

namespace tolvarine::client::toolkit {

enum class Key : std::uint16_t {
  Tab = 1,
  Left,
  Right,
  Up,
  Down,
  PageUp,
  PageDown,
  Home,
  End,
  Insert,
  Delete,
  Backspace,
  Space,
  Enter,
  Escape,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Minus,
  Equals,
  Comma,
  Count
};

struct Modifiers {
  bool alt = false;
  bool ctrl = false;
  bool shift = false;
  bool mac_cmd = false;  // the Command key of a Mac keyboard; never set on Linux
  bool command = false;  // the platform's command modifier: Ctrl here
  friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

enum class PointerButton : std::uint8_t { Primary, Secondary, Middle };

struct KeyEvent {
  Key key;
  bool pressed = true;
  bool repeat = false;
  Modifiers modifiers;
};
struct TextEvent {
  std::string text;
};
struct PointerMoved {
  base::Point pos;
};
struct PointerButtonEvent {
  base::Point pos;
  PointerButton button = PointerButton::Primary;
  bool pressed = true;
  Modifiers modifiers;
};
struct PointerGone {};
struct ScrollEvent {
  base::Point delta;  // in points; positive y scrolls up
};
struct PasteEvent {
  std::string text;
};
// Input-method events: a composition starts, its pre-edit text changes, its
// text is committed, or the input method is switched off.
enum class ImeKind : std::uint8_t { Enabled, Preedit, Commit, Disabled };
struct ImeEvent {
  ImeKind kind = ImeKind::Enabled;
  std::string text;
};
struct FocusEvent {
  bool focused = true;
};

using RawEvent = std::variant<KeyEvent, TextEvent, PointerMoved, PointerButtonEvent, PointerGone, ScrollEvent,
                              PasteEvent, ImeEvent, FocusEvent>;

struct DroppedFile {
  // The file's path in the system's own encoding, as the window hands it
  // over (a std::filesystem::path converts to and from it as it stands);
  // absent for data without a file.
  std::optional<std::string> path;
  std::string name;
};

struct RawInput {
  std::vector<RawEvent> events;
  std::vector<DroppedFile> dropped_files;
  base::Rect screen{0, 0, 800, 600};  // in points
  float pixels_per_point = 1.0f;
  double time = 0;                 // seconds since the toolkit started
  std::optional<bool> fullscreen;  // when the window reports it this frame
  Modifiers modifiers;             // held during the frame
};

}  // namespace tolvarine::client::toolkit
