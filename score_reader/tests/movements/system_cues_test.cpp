// The cues of a page's systems: headings above them, bar numbers at their
// start and final bars at their end, on a LilyPond page and on drawn pages.
#include "tolvarine/score_reader/movements/system_cues.hpp"

#include <gtest/gtest.h>

#include "page/page_test_support.hpp"

namespace tolvarine::score_reader {
namespace {

TEST(SystemCues, LilyPondPage) {
  const PagePrimitives page = testing::fixture_page("ly_cues.pdf");
  const std::vector<Staff> staves = testing::staff_records(run_page_pass(page));
  // The checks below use one index for staves and systems, which holds because each of the four
  // systems has a single staff.
  ASSERT_EQ(staves.size(), 4u);
  const auto plain = read_system_cues(page, staves, {});
  ASSERT_EQ(plain.size(), 4u);
  const struct {
    std::optional<std::string> heading;
    std::optional<std::uint32_t> bar_number;
    bool ends_final;
  } want[] = {{"Menuetto", std::nullopt, false},
              {std::nullopt, 4, true},
              {"II.", std::nullopt, false},
              {std::nullopt, 3, true}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(plain[i].top_staff, i);
    EXPECT_EQ(plain[i].heading, want[i].heading) << i;
    EXPECT_EQ(plain[i].bar_number, want[i].bar_number) << i;
    EXPECT_EQ(plain[i].ends_final, want[i].ends_final) << i;
  }
  // The last system ends with an end repeat: no final bar once the form marks say so.
  const RepeatBar end_repeat{3, staves[3].x1, false, true};
  // The same page read without repeat marks gave a final bar here, so the mark alone changes the
  // answer.
  EXPECT_FALSE(read_system_cues(page, staves, std::span(&end_repeat, 1))[3].ends_final);
}

// Two systems of one staff each on a 600 by 800 page: tops at 200 and 400,
// space 10, from x 50 to 550; text runs given by text, left, bottom, size.
std::vector<SystemCues> drawn(const std::vector<std::tuple<const char*, float, float, float>>& runs) {
  // The filler texts sit in the lower right corner, away from both staves, and outnumber the runs
  // of a case. That keeps the median text size at 10, the size the headings below are set against.
  PagePrimitives page;
  page.page_size = {600, 800};
  for (int i = 0; i < 5; ++i) page.texts.push_back({"x", {0.9f, 0.9f, 0.91f, 0.91f}, 10.0f / 800});  // the median size
  // Runs are given in page units and stored as fractions of the page. The top follows from bottom
  // minus size, and each run is 40 wide whatever its text.
  for (const auto& [text, x, bottom, size] : runs)
    page.texts.push_back({text, {x / 600, (bottom - size) / 800, (x + 40) / 600, bottom / 800}, size / 800});
  // Each staff is 40 high, from 200 to 240 and from 400 to 440; these edges decide which system a
  // run belongs to.
  const std::vector<Staff> staves = {{200.0f / 800, 240.0f / 800, 50.0f / 600, 550.0f / 600, 0, std::nullopt},
                                     {400.0f / 800, 440.0f / 800, 50.0f / 600, 550.0f / 600, 1, std::nullopt}};
  return read_system_cues(page, staves, {});
}

// The cases vary one condition at a time: size (10 equals the median and is too small, 18 and 20
// pass), wording, and place. A run with its bottom at 300 lies between the staves and goes to the
// lower system; one from 215 to 235 lies inside the upper staff and goes to neither. Of two
// candidates the one nearer the staff wins, so the bottom at 160 beats the one at 120.
TEST(SystemCues, Headings) {
  const struct {
    const char* name;
    std::vector<std::tuple<const char*, float, float, float>> runs;
    std::optional<std::string> first, second;
  } cases[] = {
      {"a title", {{"Menuetto", 200, 150, 20}}, "Menuetto", std::nullopt},
      {"a tempo text is no heading", {{"Allegro moderato", 200, 150, 20}}, std::nullopt, std::nullopt},
      {"title and subtitle: the lower one",
       {{"Suite", 200, 120, 24}, {"Menuetto", 200, 160, 18}},
       "Menuetto",
       std::nullopt},
      {"I with a dot", {{"I.", 60, 150, 20}}, "I.", std::nullopt},
      {"I alone", {{"I", 60, 150, 20}}, std::nullopt, std::nullopt},
      {"another letter with a dot", {{"A.", 60, 150, 20}}, std::nullopt, std::nullopt},
      {"two letters", {{"Trio", 60, 150, 20}}, "Trio", std::nullopt},
      {"between the systems", {{"Trio", 60, 300, 20}}, std::nullopt, "Trio"},
      {"inside the upper system", {{"Trio", 60, 235, 20}}, std::nullopt, std::nullopt},
      {"small text", {{"Menuetto", 200, 150, 10}}, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto got = drawn(c.runs);
    ASSERT_EQ(got.size(), 2u) << c.name;
    EXPECT_EQ(got[0].heading, c.first) << c.name;
    EXPECT_EQ(got[1].heading, c.second) << c.name;
  }
}

// The run starts at the staff's left edge and ends 5 above the lower staff, so the second system
// is asked for it. The whole text must be a number: a leading plus is accepted, a minus or a
// trailing letter is not.
TEST(SystemCues, BarNumbers) {
  const struct {
    const char* text;
    std::optional<std::uint32_t> want;
  } cases[] = {{"12", 12}, {"12a", std::nullopt}, {"+5", 5}, {"+", std::nullopt}, {"-3", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(drawn({{c.text, 50, 395, 8}})[1].bar_number, c.want) << c.text;
}

TEST(SystemCues, FinalBars) {
  const struct {
    const char* name;
    bool thin_line;
    bool end_repeat;
    bool want;
  } cases[] = {{"thin line then thick bar", true, false, true},
               {"with an end repeat", true, true, false},
               {"a thick bar alone", false, false, false}};
  for (const auto& c : cases) {
    PagePrimitives page;
    page.page_size = {600, 800};
    // The thick bar stands at 548, just inside the staff's right end at 550. The thin line, where
    // there is one, is 10 to its left, which is one staff space.
    page.thick_vertical_lines.push_back({548.0f / 600, 200.0f / 800, 240.0f / 800, 4});
    if (c.thin_line) page.vertical_lines.push_back({538.0f / 600, 200.0f / 800, 240.0f / 800});
    const std::vector<Staff> staves = {{200.0f / 800, 240.0f / 800, 50.0f / 600, 550.0f / 600, 0, std::nullopt}};
    std::vector<RepeatBar> repeats;
    // The repeat mark names the same staff and the same x as the thick bar, so it is this bar that
    // stops being final.
    if (c.end_repeat) repeats.push_back({0, 548.0f / 600, false, true});
    EXPECT_EQ(read_system_cues(page, staves, repeats)[0].ends_final, c.want) << c.name;
  }
  // An empty page has no systems, and the call must cope with a page size never set.
  EXPECT_TRUE(read_system_cues({}, {}, {}).empty());
}

}  // namespace
}  // namespace tolvarine::score_reader
