#include "tolvarine/core/score_map/part_view.hpp"

#include <gtest/gtest.h>

using namespace tolvarine::core;

namespace {

// Two pages: page 0 with two systems of violin (id 7), viola (id 3) and
// cello (id 5), the first with a header; page 1 with one system of violin
// and cello only.
ScoreMap quartet() {
  ScoreMap map;
  map.page_count = 2;
  map.instruments = {{7, "Violin", "Vn.", 1}, {3, "Viola", "Va.", 1}, {5, "Cello", "Vc.", 1}};
  SystemMap first{{0.1f, 0.1f, 0.9f, 0.4f},
                  NormRect{0.1f, 0.05f, 0.9f, 0.1f},
                  {{7, 0.1f, 0.2f}, {3, 0.2f, 0.3f}, {5, 0.3f, 0.4f}},
                  {},
                  false};
  SystemMap second{
      {0.1f, 0.5f, 0.9f, 0.8f}, std::nullopt, {{7, 0.5f, 0.6f}, {3, 0.6f, 0.7f}, {5, 0.7f, 0.8f}}, {}, false};
  SystemMap lone{
      {0.2f, 0.2f, 0.7f, 0.5f}, NormRect{0.2f, 0.1f, 0.7f, 0.2f}, {{7, 0.2f, 0.3f}, {5, 0.3f, 0.5f}}, {}, false};
  map.pages = {{0, {first, second}}, {1, {lone}}};
  return map;
}

struct Expected {
  std::uint32_t page, system;
  NormRect band;
  std::uint32_t has_header;
  NormRect header;
};

}  // namespace

TEST(PartViewLayout, StripsOfTheChosenStavesInReadingOrder) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> chosen;
    std::vector<Expected> strips;
    std::uint16_t smallest;
  };
  const NormRect header0{0.1f, 0.05f, 0.9f, 0.1f};
  const Case cases[] = {
      {"violin: headers above it kept",
       {0},
       {{0, 0, {0.1f, 0.1f, 0.9f, 0.2f}, 1, header0},
        {0, 1, {0.1f, 0.5f, 0.9f, 0.6f}, 0, {}},
        {1, 0, {0.2f, 0.2f, 0.7f, 0.3f}, 1, {0.2f, 0.1f, 0.7f, 0.2f}}},
       0},
      {"viola: absent from page 1",
       {1},
       {{0, 0, {0.1f, 0.2f, 0.9f, 0.3f}, 1, header0}, {0, 1, {0.1f, 0.6f, 0.9f, 0.7f}, 0, {}}},
       1},
      {"violin and cello: one band from the top of one to the bottom of the other",
       {2, 0},
       {{0, 0, {0.1f, 0.1f, 0.9f, 0.4f}, 1, header0},
        {0, 1, {0.1f, 0.5f, 0.9f, 0.8f}, 0, {}},
        {1, 0, {0.2f, 0.2f, 0.7f, 0.5f}, 1, {0.2f, 0.1f, 0.7f, 0.2f}}},
       0},
      {"an index beyond the instruments chooses nothing", {9}, {}, 9},
      {"nothing chosen", {}, {}, 0},
  };
  const auto map = quartet();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto layout = layout_part_view(map, c.chosen, {1.25f, 1.25f}, 0);
    EXPECT_EQ(layout.smallest_chosen, c.smallest);
    ASSERT_EQ(layout.strips.size(), c.strips.size());
    for (std::size_t i = 0; i < c.strips.size(); ++i) {
      const auto& s = layout.strips[i];
      const auto& e = c.strips[i];
      EXPECT_EQ(s.page, e.page);
      EXPECT_EQ(s.system, e.system);
      EXPECT_EQ(s.band, e.band);
      EXPECT_EQ(s.has_header, e.has_header);
      if (e.has_header) {
        EXPECT_EQ(s.header, e.header);
      }
    }
  }
}

TEST(PartViewLayout, HeaderCutAtTheBandAndLeftOutBelowIt) {
  auto map = quartet();
  // A header reaching into the viola's band is cut at the band's top.
  map.pages[0].systems[0].header = NormRect{0.1f, 0.05f, 0.9f, 0.25f};
  auto layout = layout_part_view(map, {1}, {1, 1}, 0);
  ASSERT_FALSE(layout.strips.empty());
  EXPECT_EQ(layout.strips[0].has_header, 1u);
  EXPECT_EQ(layout.strips[0].header, (NormRect{0.1f, 0.05f, 0.9f, 0.2f}));
  // A header starting at or below the band's top is not above it.
  map.pages[0].systems[0].header = NormRect{0.1f, 0.2f, 0.9f, 0.25f};
  layout = layout_part_view(map, {1}, {1, 1}, 0);
  EXPECT_EQ(layout.strips[0].has_header, 0u);
  EXPECT_EQ(layout.strips[0].header_height, 0);
}

TEST(PartViewLayout, StackingAtUnitWidth) {
  const auto map = quartet();
  // Page 0 is 1.25 high for its width; page 1 twice as high. Strips 0.5 apart.
  const auto layout = layout_part_view(map, {0}, {1.25f, 2.5f}, 0.5f);
  ASSERT_EQ(layout.strips.size(), 3u);
  const float band0 = 0.1f * 1.25f / 0.8f, header0 = 0.05f * 1.25f / 0.8f;
  EXPECT_FLOAT_EQ(layout.strips[0].offset, 0);
  EXPECT_FLOAT_EQ(layout.strips[0].band_height, band0);
  EXPECT_FLOAT_EQ(layout.strips[0].header_height, header0);
  EXPECT_FLOAT_EQ(layout.strips[1].offset, header0 + band0 + 0.5f);
  EXPECT_FLOAT_EQ(layout.strips[1].header_height, 0);
  const float second_end = layout.strips[1].offset + band0;
  EXPECT_FLOAT_EQ(layout.strips[2].offset, second_end + 0.5f);
  EXPECT_FLOAT_EQ(layout.strips[2].band_height, 0.1f * 2.5f / 0.5f);
  EXPECT_FLOAT_EQ(layout.strips[2].header_height, 0.1f * 2.5f / 0.5f);
  EXPECT_FLOAT_EQ(layout.total_height, layout.strips[2].offset + 1.0f);
  EXPECT_FLOAT_EQ(layout.gap, 0.5f);

  // A page without a ratio, or with one that is not positive, keeps its
  // strips with no height; a system of no width divides by 0.0001.
  auto narrow = map;
  narrow.pages[1].systems[0].bounds.right = narrow.pages[1].systems[0].bounds.left;
  const auto flat = layout_part_view(narrow, {0}, {-1.0f}, 0);
  ASSERT_EQ(flat.strips.size(), 3u);
  for (const auto& s : flat.strips) {
    EXPECT_EQ(s.band_height, 0);
    EXPECT_EQ(s.header_height, 0);
  }
  EXPECT_EQ(flat.total_height, 0);
  const auto thin = layout_part_view(narrow, {0}, {1, 1}, 0);
  EXPECT_NEAR(thin.strips[2].band_height, 0.1f / 0.0001f, 1);
}

TEST(PartViewLayout, NearestStripOfAPage) {
  // Bands of page 0 at [0.25, 0.375] and [0.625, 0.75]; one of page 1.
  std::vector<PartViewStrip> strips(3);
  strips[0].band = {0, 0.25f, 1, 0.375f};
  strips[1].band = {0, 0.625f, 1, 0.75f};
  strips[2].page = 1;
  strips[2].band = {0, 0.5f, 1, 0.625f};
  struct Case {
    std::uint32_t page;
    float y;
    std::optional<std::size_t> strip;
  };
  const Case cases[] = {
      {0, 0.0f, 0},  // above the first band
      {0, 0.25f, 0},
      {0, 0.3f, 0},   // inside it
      {0, 0.5f, 0},   // halfway between: the earlier wins
      {0, 0.55f, 1},  // nearer the second
      {0, 0.75f, 1},
      {0, 1.0f, 1},  // at and below the last band
      {1, 0.0f, 2},  // the only strip of page 1
      {2, 0.5f, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.page << " @ " << c.y);
    EXPECT_EQ(nearest_part_view_strip(strips, c.page, c.y), c.strip);
  }
}
