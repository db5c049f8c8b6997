// What of the drawing belongs to one note: its stem, flag, ledger lines and
// dots, and what stays because it serves another note.
#include "tolvarine/score_reader/page/note_groups.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tolvarine::score_reader {
namespace {

// A square page (aspect 1) with a staff space of 0.01 from 0.30 to 0.34; the
// note's bar runs from 0.1 to 0.9.
constexpr float kSp = 0.01f;

NoteFrame note_at(float x, float y) { return {x, y, 0.1f, 0.9f, 0.30f, 0.34f, kSp, 1}; }

bool near(float a, float b) { return std::fabs(a - b) < 1e-5f; }

TEST(AnalyseNoteGroup, Stems) {
  const struct {
    const char* name;
    std::vector<FracPoint> heads;  // besides the note's own at (0.5, 0.33)
    std::vector<ListedFlag> flags;
    std::vector<FracQuad> beams;
    std::vector<PageSegment> want_boxes;
    std::vector<PageSegment> want_kept;
  } cases[] = {
      {"a flagged stem 3.5 spaces long",
       {},
       {{0.506f, 0.295f, 0.008f, 1}},
       {},
       {{0.5050f, 0.2940f, 0.5190f, 0.3280f}, {0.5045f, 0.2950f, 0.5075f, 0.3300f}},
       {}},
      {"a stem shared with a head 2 spaces up",
       {{0.5f, 0.31f}},
       {},
       {},
       {{0.5045f, 0.3130f, 0.5075f, 0.3300f}},
       {{0.506f, 0.295f, 0.506f, 0.313f}}},
      {"a stem going on past the note to a head below", {{0.5f, 0.35f}}, {}, {}, {}, {{0.506f, 0.295f, 0.506f, 0.36f}}},
      {"a beamed stem",
       {},
       {},
       {FracQuad{{FracPoint{0.50f, 0.290f}, {0.50f, 0.297f}, {0.56f, 0.297f}, {0.56f, 0.290f}}}},
       {{0.5045f, 0.297f, 0.5075f, 0.3300f}},
       {{0.506f, 0.295f, 0.506f, 0.297f}}},
  };
  for (const auto& c : cases) {
    PageSymbolLists lists;
    lists.heads = c.heads;
    lists.heads.push_back({0.5f, 0.33f});
    lists.flags = c.flags;
    lists.beam_quads = c.beams;
    const float bottom = c.heads.size() == 1 && c.heads[0].y > 0.33f ? 0.36f : 0.33f;
    const std::vector<PageSegment> segments = {{0.506f, 0.295f, 0.506f, bottom}};
    const NoteGroupMarks got = analyse_note_group(lists, segments, note_at(0.5f, 0.33f), {});
    ASSERT_EQ(got.erase_boxes.size(), c.want_boxes.size()) << c.name;
    for (std::size_t i = 0; i < got.erase_boxes.size(); ++i) {
      const PageSegment& g = got.erase_boxes[i];
      const PageSegment& w = c.want_boxes[i];
      EXPECT_TRUE(near(g.x0, w.x0) && near(g.y0, w.y0) && near(g.x1, w.x1) && near(g.y1, w.y1))
          << c.name << " box " << i << ": " << g.x0 << " " << g.y0 << " " << g.x1 << " " << g.y1;
    }
    ASSERT_EQ(got.kept_segments.size(), c.want_kept.size()) << c.name;
    for (std::size_t i = 0; i < got.kept_segments.size(); ++i) {
      EXPECT_TRUE(near(got.kept_segments[i].y0, c.want_kept[i].y0) && near(got.kept_segments[i].y1, c.want_kept[i].y1))
          << c.name << " kept " << i << ": " << got.kept_segments[i].y0 << " " << got.kept_segments[i].y1;
    }
  }
}

TEST(AnalyseNoteGroup, LedgerLinesAndDots) {
  // A note on the second ledger line below the staff (0.36), ledger lines at
  // 0.35 and 0.36; a dot after it and a dot after a foreign head.
  PageSymbolLists lists;
  lists.heads = {{0.5f, 0.36f}};
  lists.dots = {{0.515f, 0.355f, 0.003f}, {0.315f, 0.305f, 0.003f}};
  const std::vector<PageSegment> segments = {
      {0.49f, 0.35f, 0.51f, 0.35f}, {0.49f, 0.36f, 0.51f, 0.36f}, {0.10f, 0.30f, 0.90f, 0.30f}};
  NoteGroupMarks got = analyse_note_group(lists, segments, note_at(0.5f, 0.36f), {});
  EXPECT_EQ(got.kept_segments, (std::vector<PageSegment>{{0.10f, 0.30f, 0.90f, 0.30f}}));
  EXPECT_EQ(got.erase_boxes.size(), 3u);  // two ledger lines, one dot

  // A head one space lower still needs the lower ledger lines.
  lists.heads.push_back({0.5f, 0.37f});
  got = analyse_note_group(lists, segments, note_at(0.5f, 0.36f), {});
  EXPECT_EQ(got.kept_segments.size(), 3u);

  // A dot between two heads goes to the nearer one.
  PageSymbolLists between;
  between.heads = {{0.5f, 0.33f}, {0.5f, 0.32f}};
  between.dots = {{0.515f, 0.3245f, 0.003f}};
  EXPECT_TRUE(analyse_note_group(between, {}, note_at(0.5f, 0.33f), {}).erase_boxes.empty());
  EXPECT_EQ(analyse_note_group(between, {}, note_at(0.5f, 0.32f), {}).erase_boxes.size(), 1u);

  // A stroke next to a bar line is no stem.
  PageSymbolLists alone;
  alone.heads = {{0.105f, 0.33f}};
  NoteFrame at_bar = note_at(0.105f, 0.33f);
  EXPECT_TRUE(analyse_note_group(alone, {{0.1f, 0.295f, 0.1f, 0.33f}}, at_bar, {}).erase_boxes.empty());
}

}  // namespace
}  // namespace tolvarine::score_reader
