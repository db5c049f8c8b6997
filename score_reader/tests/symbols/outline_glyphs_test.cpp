// The answers kept for the forms of path-drawn shapes: one answer for the
// shapes of one form wherever they stand, another for a shape that differs
// in anything a template match reads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <string>

#include "symbols/outline_glyphs.hpp"

namespace tolvarine::score_reader {
namespace {

TEST(FormAnswers, OneAnswerForEachForm) {
  ShapeRecord base;
  base.box = {0.25f, 0.5f, 0.375f, 0.625f};
  base.print = {0x00ff00ff00ff00ffull, 0x1ull};
  base.parts = 2;
  base.curved = 1;
  struct Case {
    std::string name;
    std::function<void(ShapeRecord&, float&)> change;
    bool same_form;
  };
  const Case cases[] = {
      {"moved",
       [](ShapeRecord& s, float&) {
         s.box = {0.375f, 0.25f, 0.5f, 0.375f};
       },
       true},
      {"a bit wider", [](ShapeRecord& s, float&) { s.box.right = std::nextafter(s.box.right, 1.0f); }, false},
      {"a bit taller", [](ShapeRecord& s, float&) { s.box.bottom = std::nextafter(s.box.bottom, 1.0f); }, false},
      {"another staff space", [](ShapeRecord&, float& space) { space = 5.5f; }, false},
      {"other subpaths", [](ShapeRecord& s, float&) { s.parts = 3; }, false},
      {"not curved", [](ShapeRecord& s, float&) { s.curved = 0; }, false},
      {"a cell of the print", [](ShapeRecord& s, float&) { s.print[1] ^= 1ull << 63; }, false},
  };
  for (const Case& c : cases) {
    FormAnswers<int> kept;
    int asked = 0;
    const auto find = [&] { return ++asked; };
    EXPECT_EQ(kept.of(base, 5, find), 1) << c.name;
    ShapeRecord other = base;
    float space = 5;
    c.change(other, space);
    EXPECT_EQ(kept.of(other, space, find), c.same_form ? 1 : 2) << c.name;
    EXPECT_EQ(kept.of(base, 5, find), 1) << c.name;
    EXPECT_EQ(asked, c.same_form ? 1 : 2) << c.name;
  }
}

// Far more forms than the room first made: each keeps its own answer.
TEST(FormAnswers, KeepsEveryFormAsTheTableGrows) {
  FormAnswers<std::size_t> kept(4);
  const auto shape = [](std::size_t k) {
    ShapeRecord s;
    s.box = {0, 0, 0.01f, 0.02f};
    s.print = {k * 0x9e3779b97f4a7c15ull, k};
    s.parts = 1;
    return s;
  };
  std::size_t asked = 0;
  for (std::size_t k = 0; k < 1000; ++k) EXPECT_EQ(kept.of(shape(k), 5, [&] { return asked++; }), k);
  for (std::size_t k = 0; k < 1000; ++k) EXPECT_EQ(kept.of(shape(k), 5, [&] { return asked++; }), k);
  EXPECT_EQ(asked, 1000u);
}

}  // namespace
}  // namespace tolvarine::score_reader
