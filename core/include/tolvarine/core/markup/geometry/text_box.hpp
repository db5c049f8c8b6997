#pragma once
// The estimated box of a typed text and the direction it is set in.

#include <string_view>

#include "tolvarine/base/geometry.hpp"

namespace tolvarine::core {

// For font size s: 0.6 s times the most characters on one line wide, 1.2 s
// times the number of lines high (at least one line), in the unit of s.
base::Point text_box_size(std::string_view text, float size);

// Whether the text holds a Hebrew or Arabic letter or mark (the digits of
// Arabic script do not count): such a text is set against the right edge.
bool text_reads_right_to_left(std::string_view text);

}  // namespace tolvarine::core
