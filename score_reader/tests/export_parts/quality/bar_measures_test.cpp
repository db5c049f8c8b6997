/*
 * Checks the helpers that pick, order and match the measures, notes and corrections the quality
 * code works on. A page is built by hand, a helper is asked for bars, partners or entries, and the
 * answer is compared as indices, pointers or values. The bar helpers hand back pointers into the
 * page's own measure list, so a page has to stay alive and unchanged while its results are read.
 * The note helpers work in two steps: one call computes an order, another applies it to a list.
 */
#include "tolvarine/score_reader/export_parts/quality/bar_measures.hpp"

#include <gtest/gtest.h>

#include "export_parts/export_test_support.hpp"

namespace tolvarine::score_reader {
namespace {

using export_fixtures::note;
using export_fixtures::page_of_systems;
using export_fixtures::read_bar;
using export_fixtures::unread_bar;

// Turns the pointers back into positions by subtracting the start of the page's list. This is
// defined only for pointers into that same list, so `bars` must come from this `page` and not from
// a copy.
std::vector<std::size_t> indices(const PageNotation& page, const BarList& bars) {
  std::vector<std::size_t> out;
  for (const Measure* m : bars) out.push_back(static_cast<std::size_t>(m - page.measures.data()));
  return out;
}

TEST(BarMeasures, BarsLineUpWhenTheyOverlapByMoreThanHalfTheWider) {
  PageNotation page = page_of_systems({0, 0, 1});
  page.measures = {read_bar(0, 0.5f, 1.0f),  read_bar(1, 0.25f, 0.75f), read_bar(1, 0.49f, 0.99f),
                   read_bar(2, 0.5f, 1.0f),  read_bar(7, 0.5f, 1.0f),   unread_bar(1, 0.5f, 1.0f),
                   read_bar(0, 0.55f, 0.95f)};
  // Exactly half is not enough; another line's staff and a staff the page
  // does not have never line up; unread bars do; the same staff never.
  EXPECT_EQ(indices(page, aligned_bars_in_system(page, page.measures[0], 0)), (std::vector<std::size_t>{2, 5}));
  // The bar asked about is part of its own staff's list.
  EXPECT_EQ(indices(page, same_staff_bars(page, page.measures[0])), (std::vector<std::size_t>{0, 6}));
  // The unread bar gives no width, so two bars go in and one width, 0.75 - 0.25 = 0.5, comes out.
  EXPECT_EQ(read_bar_widths({&page.measures[5], &page.measures[1]}), (std::vector<float>{0.5f}));
  // Bars at one distance keep their order.
  PageNotation line = page_of_systems({0});
  // From the bar at 0.25, those at 0.125 and 0.375 are both 0.125 away, so list order decides: 0
  // before 1.
  line.measures = {read_bar(0, 0.125f, 0.25f), read_bar(0, 0.375f, 0.5f), read_bar(0, 0.25f, 0.375f),
                   read_bar(0, 0.5f, 0.625f)};
  const BarList all = same_staff_bars(line, line.measures[2]);
  EXPECT_EQ(indices(line, sort_nearest_first(all, line.measures[2])), (std::vector<std::size_t>{2, 0, 1, 3}));
  EXPECT_EQ(indices(line, sort_nearest_first(all, line.measures[0])), (std::vector<std::size_t>{0, 2, 1, 3}));
}

TEST(BarMeasures, GroupPartnersAreTakenOneStaffAtATime) {
  PageNotation page = page_of_systems({0, 0, 0, 0});
  // A group runs from its first staff up to, but not including, its second number: {0, 2} holds
  // staves 0 and 1.
  page.groups = {{0, 2}, {0, 4}};
  // `sharp` goes into the key's first number and serves as a tag telling which bar a partner came
  // from.
  auto written = [](std::uint64_t staff, float x0, float x1, bool meter, std::int32_t sharp) {
    Measure m = read_bar(staff, x0, x1);
    m.music->written.key = std::array<std::int32_t, 7>{sharp, 0, 0, 0, 0, 0, 0};
    if (meter) m.music->written.meter = WrittenMeter{{1, 1}, {}, false};
    return m;
  };
  // The bar is 0.4 wide. Staff 1's second bar covers 0.3 of it, staff 2's covers 0.1 and staff 3's
  // bars cover 0.3.
  page.measures = {read_bar(0, 0.2f, 0.6f),         written(1, 0.2f, 0.6f, false, 1),  // no meter: passed over
                   written(1, 0.3f, 0.9f, true, 2),                                    // over more than half of the bar
                   written(2, 0.5f, 0.9f, true, 3),                                    // over a quarter only: no
                   written(3, 0.1f, 0.5f, true, 4), written(3, 0.1f, 0.5f, true, 5)};
  GroupPartners partners(page, page.measures[0]);
  std::vector<std::int32_t> seen;
  while (const Written* w = partners.next()) seen.push_back((*w->key)[0]);
  // Group {0, 2} gives staff 1; group {0, 4} staff 1 again, then staff 3's first.
  EXPECT_EQ(seen, (std::vector<std::int32_t>{2, 2, 4}));
  // A page without groups yields no partner. The temporary page lives to the end of this
  // expression, so `next()` still runs on a live one.
  EXPECT_EQ(GroupPartners(page_of_systems({0}), page.measures[0]).next(), nullptr);
}

struct Placed {
  std::size_t page = 0;
  float x = 0, y = 0;
  bool has_limit = false;
  float limit_x = 0;
};

struct Keyed {
  std::size_t page = 0;
  std::uint64_t staff = 0;
  float x0 = 0;
};

TEST(BarMeasures, CorrectionsAreFoundAtTheirBarAndNote) {
  // An edge 0.00005 off still matches and one 0.0002 off does not; another staff or page rules an
  // entry out.
  const std::vector<Keyed> keyed = {{0, 1, 0.3f}, {0, 1, 0.30005f}, {0, 0, 0.3f}, {1, 1, 0.3f}, {0, 1, 0.3002f}};
  EXPECT_EQ(entries_at_bar<Keyed>(keyed, 0, read_bar(1, 0.3f, 0.5f)).size(), 2u);
  // An entry with a limit covers the stretch from `x` up to `limit_x` at its height, so the third
  // one, 0.3 to 0.5, contains x 0.4.
  const std::vector<Placed> placed = {
      {0, 0.4f, 0.2f},       {1, 0.4f, 0.2f},    {0, 0.3f, 0.2f, true, 0.5f}, {0, 0.3f, 0.2002f, true, 0.5f},
      {0, 0.4001f, 0.1998f}, {0, 0.40005f, 0.2f}};
  const auto of_page = entries_of_page<Placed>(placed, 0);
  ASSERT_EQ(of_page.size(), 5u);
  const auto at = entries_at_point(of_page, PagePoint{0.4f, 0.2f});
  ASSERT_EQ(at.size(), 3u);
  EXPECT_EQ(at[0], &placed[0]);
  EXPECT_EQ(at[1], &placed[2]);
  EXPECT_EQ(at[2], &placed[5]);
  EXPECT_EQ(entries_at_point(of_page, PagePoint{0.45f, 0.2f}).size(), 1u);  // reached by the limit only
  EXPECT_TRUE(entries_at_point(of_page, PagePoint{0.5f, 0.2f}).empty());
}

TEST(BarMeasures, NotesAreOrderedAndListsBesideThemFollow) {
  // 2/4 and 1/2 are the same onset, so three notes start together and pitch, length or list order
  // has to separate them.
  const std::vector<NoteEvent> notes = {note(64, {2, 4}, {1, 4}), note(60, {1, 2}, {1, 2}), note(60, {0, 1}, {1, 4}),
                                        note(60, {1, 2}, {1, 8})};
  EXPECT_EQ(order_notes_by_onset_and_pitch(notes), (std::vector<std::size_t>{2, 1, 3, 0}));
  const auto longest = order_notes_by_onset_longest_first(notes);
  EXPECT_EQ(longest, (std::vector<std::size_t>{2, 1, 0, 3}));
  const std::vector<NoteEvent> moved = permute_notes<NoteEvent>(longest, notes);
  EXPECT_EQ(moved[1], notes[1]);
  const std::vector<std::uint32_t> beside = {10, 11, 12};
  // The list beside has three entries for four notes. Position 3 of the order has no entry and is
  // skipped, so the result is shorter than the order.
  EXPECT_EQ(permute_beside<std::uint32_t>(longest, beside), (std::vector<std::uint32_t>{12, 11, 10}));
}

TEST(BarMeasures, EachEngraverKeepsItsOwnArticulations) {
  struct Case {
    Engraver engraver;
    std::string_view word;
    bool kept;
  };
  // Words match exactly: a capital letter or a trailing space is enough to be turned down.
  const std::vector<Case> cases = {
      {Engraver::MuseScore, "staccatissimo", true}, {Engraver::Dorico, "marcato", true},
      {Engraver::Finale, "marcato", false},         {Engraver::Finale, "fermata", true},
      {Engraver::Sibelius, "staccato", false},      {Engraver::Sibelius, "tenuto", true},
      {Engraver::LilyPond, "accent", false},        {Engraver::LilyPond, "staccatissimo", true},
      {Engraver::Capella, "tenuto", false},         {Engraver::Other, "accent", false},
      {Engraver::MuseScore, "Staccato", false},     {Engraver::MuseScore, "staccato ", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(articulation_allowed(c.engraver, c.word), c.kept) << int(c.engraver) << " " << c.word;
}

}  // namespace
}  // namespace tolvarine::score_reader
