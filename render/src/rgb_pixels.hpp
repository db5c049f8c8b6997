#pragma once
// Pictures drawn with three samples a pixel, handed out with four.

#include <cstddef>
#include <cstdint>

namespace tolvarine::render::detail {

// Spreads the `count` RGB pixels at the start of `data` to opaque RGBA over
// the whole buffer (count * 4 bytes) where they lie.
void spread_to_rgba(std::uint8_t* data, std::size_t count);

}  // namespace tolvarine::render::detail
