#pragma once
// The spots that draw the eye to a place, among the last marks a page gets:
// where another member of the room points and where the board was sent to
// look (a comment, an activity entry).

namespace tolvarine::client::paint {
class PaintPass;
}  // namespace tolvarine::client::paint

namespace tolvarine::client::rooms {

// The page's layer of the marks over it: the room's and the board's flashes,
// then the features' page marks at their steps (registry::add_page_marks).
void paint_room_marks(paint::PaintPass& pass);

}  // namespace tolvarine::client::rooms
