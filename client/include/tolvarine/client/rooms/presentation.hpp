#pragma once
// Who presents and who follows in a room, and the follower's own zoom.

#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/toolkit/context.hpp"

#include <optional>

namespace tolvarine::client::app {
struct AppState;
}
namespace tolvarine::client::chrome {
struct TopBarRow;
}

namespace tolvarine::client::rooms {

// Outside a room none; following while the local user follows the room's
// presenter (with the layout the presenter shares, when known); presenting
// while not following and named as the room's presenter.
registry::PresentationRole room_presentation_role(const app::AppState& state);
// After a local zoom change while following: the page width that fits the
// board at the new zoom becomes the user's own zoom span, published to the
// room half a second after the last change.
void update_own_zoom_span(app::AppState& state);
// Writes the own zoom span under "viewer_zoom_span:<name>" of the room's
// metadata and sends the change to the room.
void publish_own_zoom_span(app::AppState& state);
// Publishes the own zoom span once its last change is more than 0.5 s old.
void publish_own_zoom_span_when_due(app::AppState& state, toolkit::Clock::time_point now);

// The presenter's zoom chip: "Your zoom · Match" (clickable) when the
// presenter's span is known and differs from the own span by more than 1 %,
// else "Your zoom".
bool zoom_chip_matches(float own_span, std::optional<float> presenter_span);
// The chip in the open score's top row while the user follows the presenter
// with a zoom of their own and the row has room; a click takes the
// presenter's zoom.
void presenter_zoom_chip(app::AppState& state, toolkit::Context& context, chrome::TopBarRow& at);

}  // namespace tolvarine::client::rooms
