#pragma once
// Whether a fingering-like word belongs to a text: the question the mark
// readers and the fingering detection share.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "page/page_pass.hpp"

namespace tolvarine::score_reader {

// From word `index`, spreading over words on its baseline (bottom edges
// within half the larger of its size and 1) whose gap is below 1.5 staff
// spaces and that are not pieces of the same split word, through words that
// are a single p, i, m, a or c: whether a word with other text than digits
// is reached. Digit-only words are passed over without spreading. An index
// past the list reaches nothing.
bool fingering_joined_to_text(std::span<const PageWord> words, std::size_t index, float space);

// The scene's text items have a namespace of their own: a drawn text of the
// page drawings is also a `TextItem`.
namespace marks {

// A text item of the page in points (y downwards) with the identity of its
// font.
struct TextItem {
  std::string text;
  std::optional<std::uint64_t> font;
  float x0 = 0, x1 = 0;
  float y = 0;  // the item's text line
  float size = 0;
};

// The same question over text items, where the items set in the font of the
// item being looked from do not count: whether the item at `index` stands
// among words of another font rather than among fingerings only.
bool fingering_cluster_has_text(std::span<const TextItem> items, std::size_t index, float space);

}  // namespace marks

// A single p, i, m, a or c.
bool is_right_hand_letter(std::string_view text);

}  // namespace tolvarine::score_reader
