#pragma once
// The fingerings printed on a page: left-hand finger digits, right-hand
// finger letters (p i m a c) and string numbers. On the way the page's word
// list is rewritten for the rest of the scene: stacked fingering words are
// split into one word per character, and digits set in the Emmentaler font
// become words.

#include <cstddef>
#include <vector>

#include "page/page_pass.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

struct PageFingeringScan {
  std::vector<PageWord> words;      // the working word list
  PageFingerings fingerings;        // rectangles in page fractions, clamped to 0..1
  std::vector<std::size_t> glyphs;  // glyphs that became fingerings
};

PageFingeringScan detect_fingerings(const PagePass& pass);

}  // namespace tolvarine::score_reader
