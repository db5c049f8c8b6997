#pragma once
// Whole and half rests filled as rectangles (rest_blocks.cpp).

namespace tolvarine::score_reader {

// Whether a box of the given width and height in staff spaces has the size
// of the solid block of a whole or half rest.
bool rest_block_size(float width, float height);

}  // namespace tolvarine::score_reader
