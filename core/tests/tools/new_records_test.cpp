/*
 * Checks how new_ligado turns a tap or a drag into a record. Points are fractions of the page,
 * while the length and bow limits work in points, so the helper fixes a page size and the cases
 * convert with it. A missing or too short drag gets a default end, and the drag direction decides
 * the sign of the bow.
 */
#include "tolvarine/core/tools/new_records.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core {
namespace {

// A page of 500 by 800 points.
LigadoData ligado(Point start, std::optional<Point> end, std::string articulation = "") {
  LigadoStyle style;
  style.articulation = std::move(articulation);
  return new_ligado("l", "ann", 2, start, end, 500, 800, style);
}

TEST(NewLigado, EndsAndBows) {
  struct Case {
    const char* name;
    Point start;
    std::optional<Point> end;
    Point want_end;
    float want_bow_pt;
  };
  const Case cases[] = {
      {"tap", {0.3f, 0.5f}, std::nullopt, {0.5f, 0.5f}, -22},
      {"tap near the edge", {0.9f, 0.5f}, std::nullopt, {0.95f, 0.5f}, -8},
      {"tap past it runs left", {0.97f, 0.5f}, std::nullopt, {0.95f, 0.5f}, -8},
      {"9 points is too short", {0.1f, 0.1f}, Point{0.118f, 0.1f}, {0.3f, 0.1f}, -22},
      {"10 points is kept", {0.1f, 0.1f}, Point{0.121f, 0.1f}, {0.121f, 0.1f}, -8},
      {"drawn downward", {0.1f, 0.1f}, Point{0.1f, 0.225f}, {0.1f, 0.225f}, 22},
      {"drawn upward", {0.1f, 0.225f}, Point{0.1f, 0.1f}, {0.1f, 0.1f}, -22},
      {"long", {0.1f, 0.1f}, Point{0.1f, 0.475f}, {0.1f, 0.475f}, 60},
  };
  // A tap ends 0.2 of the width further right, but never beyond 0.95, so a start at 0.97 runs back
  // to the left. A drag of 0.018 * 500 = 9 points is treated as a tap, while 0.021 * 500 = 10.5 is
  // kept. The bow grows with length within limits: 25 points give 8, 100 give 22 and 300 give 60.
  // It is positive only for the downward drags.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LigadoData l = ligado(c.start, c.end);
    EXPECT_NEAR(l.end.x, c.want_end.x, 1e-6);
    EXPECT_NEAR(l.end.y, c.want_end.y, 1e-6);
    // The bow is stored as a fraction of the page height, hence the factor 800.
    EXPECT_NEAR(l.bow * 800, c.want_bow_pt, 1e-3);
    EXPECT_EQ(l.page_index, 2);
    EXPECT_EQ(l.author, "ann");
  }
}

TEST(NewLigado, Articulation) {
  const std::pair<const char*, const char*> cases[] = {{"h", "H"}, {" p ", "P"}, {"S", "S"},
                                                       {"HP", ""}, {"x", ""},    {"", ""}};
  // Spaces are trimmed and case is raised before the comparison. What is not a single known letter
  // is stored as empty, not refused.
  for (auto [typed, stored] : cases) EXPECT_EQ(ligado({0.1f, 0.1f}, std::nullopt, typed).articulation, stored);
}

}  // namespace
}  // namespace tolvarine::core
