#pragma once
// Small wrappers that put a themed widget of another screen into a container
// of the toolkit: the tool settings popover below its button, the chord
// builder's accidental chip and the acoustic page turn's badge.

#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>

#include "tolvarine/client/ui/acoustic/turn_state.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::ui {

namespace detail {
// Shows the popup `popup_id` below `anchor` while it is open, with the
// content; true when it was shown in this frame.
bool show_popover_below(toolkit::Context& context, unsigned popup_id, const Response& anchor,
                        const std::function<void()>& content);
}  // namespace detail

// An open popup keeps the toolkit from hovering the widgets beside it: the
// anchor counts as hovered under the pointer all the same, and a press and
// release on it as a click (the press closed that popup).
void sense_beside_popup(Response& anchor);
// Opens or closes the popup `popup_id` on a click of `anchor` (a press
// outside an open popup closes it before the click ends, so the click
// toggles from the state the press found); whether it is open now.
bool toggle_popup_on_click(toolkit::Context& context, unsigned popup_id, const Response& anchor);

// While the toolkit's popup `popup_id` is open (its owner opens it, as a
// click on `anchor` does with ImGui::OpenPopup): the popup in the tool
// settings popover look, its top-left corner at the anchor's bottom-left,
// at least as wide as the anchor, in front and kept on the screen, with the
// content inside. Escape or a click anywhere but on the anchor closes it (a
// click inside takes effect first; a drag does not close it). The content's
// result, or none while closed (for content with no result: whether it
// was shown).
template <class F>
auto themed_popover_below(toolkit::Context& context, unsigned popup_id, const Response& anchor, F&& content) {
  using Result = std::invoke_result_t<F&>;
  if constexpr (std::is_void_v<Result>) {
    return detail::show_popover_below(context, popup_id, anchor, [&] { content(); });
  } else {
    std::optional<Result> out;
    detail::show_popover_below(context, popup_id, anchor, [&] { out.emplace(content()); });
    return out;
  }
}

// One chip of the chord builder's root accidentals: "♮", "♯" or "♭" for
// index 0, 1 or 2 in the create-room toggle's look, highlighted when
// selected; faded and taking no input while not enabled. Another index
// draws nothing.
Response chord_accidental_chip(toolkit::Context& context, bool enabled, std::uint8_t accidental, bool selected);

// The acoustic page turn's status badge for the state; whether it was
// clicked (never while the score is not supported).
bool acoustic_badge_button(toolkit::Context& context, ui::AcousticBadgeState state);

}  // namespace tolvarine::client::ui
