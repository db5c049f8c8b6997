#pragma once
// The rows of the program's menus, drawn by the program inside the toolkit's
// menu popups: a themed row with an icon or a tick, its label and shortcut
// text; a themed separator; the popup's look and the width its rows share;
// the submenu button with its painted chevron.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/client/ui/icons/rail_icons.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::chrome {

struct ThemedMenuItem {
  ui::RailIcon icon;  // no glyph and no painter: none
  std::string_view label;
  std::string_view shortcut;  // empty: none
  bool tick = false;
  bool selected = false;
  bool enabled = true;
  bool danger = false;
  std::optional<toolkit::Color> color;
};

// "Ctrl+" and the key text.
std::string ctrl_shortcut(std::string_view key);

// The widest row measured in the current popup so far; 0 when none.
float remembered_menu_width(toolkit::Context& context);

// The look of a menu popup's content; put back when the scope ends.
class MenuStyleScope {
 public:
  explicit MenuStyleScope(toolkit::Context& context);
  ~MenuStyleScope();
  MenuStyleScope(const MenuStyleScope&) = delete;
  MenuStyleScope& operator=(const MenuStyleScope&) = delete;
};

// One row, 28 high; a disabled row is faded and never hovered or clicked.
ui::Response themed_menu_button(toolkit::Context& context, bool enabled, const ThemedMenuItem& item);
void menu_separator(toolkit::Context& context);

// A submenu button whose popup runs `contents` while it is open; the
// toolkit's arrow is hidden and a chevron painted over it.
ui::Response themed_submenu(toolkit::Context& context, std::string_view label, const std::function<void()>& contents);

// Closes the whole menu chain.
void close_menus();

}  // namespace tolvarine::client::chrome
