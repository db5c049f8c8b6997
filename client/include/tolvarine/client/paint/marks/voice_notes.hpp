#pragma once
// The take badge of a voice note.

#include <cstddef>

#include "tolvarine/base/geometry.hpp"

namespace tolvarine::client::paint {

class PaintPass;

// A dark pill reading "♪" and the number of takes at the icon's upper right
// (radius `radius` round `centre`), with a gold dot when a take is open.
void take_badge(PaintPass& pass, base::Point centre, float radius, std::size_t count, bool open);

}  // namespace tolvarine::client::paint
