#pragma once
// The QR code of a room: the program's join link of a room code, and the
// code of a text drawn as a square at the cursor.

#include <string>
#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::rooms {

// "tolvarine://join/<code>": what the program opens when the link is
// followed.
std::string room_join_link(std::string_view room_code);
// The text's QR code `width` points square: dark modules on white with a
// quiet zone of four modules. A text too long for a symbol leaves the
// square blank.
ui::Response qr_code_widget(toolkit::Context& context, std::string_view text, float width);

}  // namespace tolvarine::client::rooms
