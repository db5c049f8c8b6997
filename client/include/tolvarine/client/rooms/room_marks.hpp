#pragma once
// What the room shows on the pages in view: where the other members point,
// each a blue dot with the member's name beside it, and the markers of the
// marks that just arrived from them, a warm soft spot with a widening ring.
// Both are among the page's last marks (registry/page_marks.hpp).

#include <utility>

#include "tolvarine/client/toolkit/shapes.hpp"
#include "tolvarine/core/room/arrival_markers.hpp"

namespace tolvarine::client::paint {
class PaintPass;
}

namespace tolvarine::client::rooms {

// The other members' pointers on the painted page, in the order of their
// names; a pointer off the page stands on its edge.
void paint_room_pointers(paint::PaintPass& pass);
// The arrival board's markers on the painted page at the frame's time.
void paint_arrival_markers(paint::PaintPass& pass);

// One marker's two shapes about `centre` in the warm colour `warm` (opaque):
// the spot fading from its centre outward, then the ring.
std::pair<toolkit::MeshShape, toolkit::CircleShape> arrival_marker_shapes(toolkit::Point centre,
                                                                          const core::ArrivalMarkerLook& look,
                                                                          toolkit::Color warm);

}  // namespace tolvarine::client::rooms
