#pragma once
// The body of the program's single-line search and filter fields. Over text
// that holds a right-to-left character the field stands at the right edge, is
// drawn in display order, and places the caret and paints the selection
// itself from the rebuilt caret records; other texts get the toolkit's own
// plain editor.

#include <functional>
#include <optional>
#include <string>

#include "tolvarine/client/toolkit/context.hpp"

struct ImFont;

namespace tolvarine::client::ui {

struct SearchFieldInputs {
  ImFont* font = nullptr;  // none: the current font
  float size = 14;
  std::string hint;
  std::optional<std::string> fixed_id;  // keeps the editor's state across layout changes
  std::function<void()> style;          // applied before anything else
  float margin_x = 4, margin_y = 2;
  float width = 200, height = 24;
};

struct SearchFieldResponse {
  bool changed = false;
  bool focused = false;
  bool lost_focus = false;  // the field let the keyboard go in this frame (Enter, Escape, a click elsewhere)
  bool hovered = false;
};

SearchFieldResponse bidi_search_field(toolkit::Context& context, const SearchFieldInputs& in, std::string& text);

}  // namespace tolvarine::client::ui
