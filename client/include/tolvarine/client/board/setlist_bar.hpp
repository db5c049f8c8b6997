#pragma once
// The contents of the bar shown above the score while a setlist plays: the
// setlist and the position in it, the way back, the next score and the way
// out. Its host frames it, prepares the texts and colours and acts on the
// flags; the pill buttons come from the host's widget kit.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::board {

inline constexpr const char* kSetlistIcon = "\u266B";
inline constexpr float kNextTitleWidth = 200;

struct SetlistBarInputs {
  toolkit::Color icon_color;
  toolkit::Color title_color;
  toolkit::Color next_color;
  std::string setlist_line;
  std::optional<std::string> back_title;
  std::optional<std::string> next_title;
};

struct SetlistBarOutputs {
  bool go_back = false;
  bool go_next = false;
  bool end_setlist = false;
};

struct PillResponse {
  bool clicked = false;
  bool hovered = false;
};
// The pill buttons the bar lays out, at the layout cursor: the theme's small
// text button (drawn faded and inert when not enabled) and the accent pill.
struct SetlistBarButtons {
  std::function<PillResponse(toolkit::Context&, const std::string& text, bool enabled)> themed_pill;
  std::function<PillResponse(toolkit::Context&, const std::string& text)> accent_pill;
};

// "<name> · <position> of <count>", the position counted from 1.
std::string setlist_line(const std::string& name, std::size_t position, std::size_t count);

// Lays the bar's items out left to right in the current row and sets the
// flags the user chose.
void setlist_bar_contents(toolkit::Context& context, const SetlistBarInputs& in, SetlistBarOutputs& out,
                          const SetlistBarButtons& buttons);

}  // namespace tolvarine::client::board
