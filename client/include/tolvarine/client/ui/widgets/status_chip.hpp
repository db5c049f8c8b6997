#pragma once
// A small rounded chip of status text (the top bar's "Your zoom"): 20
// points tall, its text at 12 points centred with 9 points on each side, on
// the deep panel colour. A clickable chip has body text and an accent
// outline while hovered, with the pointing hand; one that is not has muted
// text, keeps its border and only senses hovering.

#include <string_view>

#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::ui {

Response status_chip(toolkit::Context& context, std::string_view text, bool clickable);

}  // namespace tolvarine::client::ui
