// The board draws the marks of the markup document over each page it shows.
#include <gtest/gtest.h>

#include "board/board_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/core/markup/doc/access.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;

namespace tolvarine::client::paint {

// The two one-point strokes share an x but differ in page, height and colour, so a mark drawn
// twice or on the wrong page fails the count, the place or the colour.
TEST(BoardMarks, EachShownPageGetsItsOwnMarks) {
  board::BoardRig rig;
  rig.pages(2, {600, 800}, 0.5f);
  auto& doc = *rig.state.document.markup_doc;
  core::store_record_in_doc(doc, "strokes_map", "a",
                            core::StrokeData{"a", "ann", 0, {{0.5f, 0.5f}}, {0, 0, 0, 255}, 4});
  core::store_record_in_doc(doc, "strokes_map", "b",
                            core::StrokeData{"b", "ann", 1, {{0.5f, 0.25f}}, {9, 9, 9, 255}, 4});
  // The frames must settle first, because both the painted shapes and the board's page_rects are
  // read from them below.
  rig.settle();
  std::vector<CircleShape> dots;
  // The dots sit inside composite shapes, so the search goes one level down and skips circles
  // painted directly.
  for (const auto& s : rig.runner.context().shapes())
    if (const auto* group = std::get_if<CompositeShape>(&s.shape.kind))
      for (const auto& inner : group->shapes)
        if (const auto* c = std::get_if<CircleShape>(&inner.kind)) dots.push_back(*c);
  ASSERT_EQ(dots.size(), 2u);
  const auto& rect = app::record_of<records::BoardRecord>(rig.state).page_rects.at(0);
  // Page 0 at zoom 0.5: 300 x 400 on screen; the dot of thickness 4 has radius 1.
  EXPECT_NEAR(dots[0].center.x, rect.left + 150, 1e-3);
  EXPECT_NEAR(dots[0].center.y, rect.top + 200, 1e-3);
  EXPECT_FLOAT_EQ(dots[0].radius, 1.0f);
  const auto& second = app::record_of<records::BoardRecord>(rig.state).page_rects.at(1);
  // Height 0.25 of page 1's 400 screen pixels is 100, measured from that page's own top.
  EXPECT_NEAR(dots[1].center.y, second.top + 100, 1e-3);
  EXPECT_EQ(dots[1].fill, (Color{9, 9, 9, 255}));
}

}  // namespace tolvarine::client::paint
