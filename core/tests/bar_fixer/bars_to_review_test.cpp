// The bars still to review, counted and chosen page by page: a bar's first
// doubt the user has not confirmed is where it is reviewed, and only a bar
// with something to play needs it; the selected bar's notes read by eye and
// its kept text.
#include <gtest/gtest.h>

#include "bar_fixer/fake_host.hpp"
#include "tolvarine/core/bar_fixer/doubts.hpp"
#include "tolvarine/core/bar_fixer/review.hpp"

namespace tolvarine::core {
namespace {

namespace sr = score_reader;
using Pages = std::optional<std::set<std::uint64_t>>;

sr::Measure measure(std::uint64_t staff, float x0, float x1) {
  sr::Measure m;
  m.staff = staff;
  m.x0 = x0;
  m.x1 = x1;
  return m;
}

// Two pages of one system of two staves, three bars each: bars 1 to 3 on
// page 0, 4 to 6 on page 1, every measure read.
std::shared_ptr<sr::Carried> two_pages() {
  auto r = std::make_shared<sr::Carried>();
  sr::PageNotation page;
  for (const float top : {0.10f, 0.20f}) {
    sr::Staff s;
    s.top = top;
    s.bottom = top + 0.04f;
    s.x0 = 0.05f;
    s.x1 = 0.95f;
    page.staves.push_back(s);
  }
  for (const std::uint64_t staff : {0, 1})
    for (const float x : {0.1f, 0.3f, 0.5f}) page.measures.push_back(measure(staff, x, x + 0.2f));
  r->pages.push_back(page);
  r->pages.push_back(page);
  return r;
}

struct Rig {
  bar_fixer_test::FakeHost host;
  BarFixerSession s = new_bar_fixer_session();
  std::shared_ptr<sr::Carried> reading = two_pages();

  void refuse(std::uint64_t page, std::uint64_t m, sr::Culprit why = sr::Culprit::UnreadNote) {
    reading->pages[page].measures[m].music = tl::unexpected(why);
  }
  // The user says the staff bar is correct.
  void confirm(const sr::BarEntry& e) {
    const auto doubt = bar_doubt(*reading, e.page, e.measure);
    ASSERT_TRUE(doubt);
    host.bars.insert(*bar_confirmation_key(*host.current_reading(), e.page, doubt->staff, doubt->bar_on_staff));
  }
  void insert_note(std::uint64_t bar) {
    ScorePatch p;
    p.patch_id = "inserted-" + std::to_string(bar);
    p.bar_number = bar;
    p.operation = patch_operation::InsertNote{60, {0, 1}, {1, 4}};
    host.stored[p.patch_id] = p;
  }
  BarsOnPages count(const Pages& pages) {
    host.reading = reading;
    return count_bars_on_pages(s, host, pages);
  }
};

TEST(BarsToReview, CountedOnTheChosenPages) {
  Rig rig;
  EXPECT_EQ(count_bars_on_pages(rig.s, rig.host, std::nullopt), (BarsOnPages{})) << "no reading";
  EXPECT_FALSE(select_next_bar_to_review(rig.s, rig.host, std::nullopt));

  rig.refuse(0, 1);  // bar 2, its other staff read: in doubt, with something to play
  rig.refuse(1, 2);  // bar 6 likewise
  // Bar 1 refused on both staves with nothing read: nothing to review.
  rig.refuse(0, 0, sr::Culprit::Tuplet);
  rig.refuse(0, 3);
  const struct {
    Pages pages;
    BarsOnPages want;
  } cases[] = {
      {std::nullopt, {{2, 6}, 6}},
      {std::set<std::uint64_t>{0}, {{2}, 3}},
      {std::set<std::uint64_t>{1, 7}, {{6}, 3}},
      {std::set<std::uint64_t>{}, {{}, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(rig.count(c.pages), c.want);

  // An inserted note gives bar 1 something to play, and it needs review.
  rig.insert_note(1);
  EXPECT_EQ(rig.count(std::nullopt).to_review, (std::vector<std::uint64_t>{1, 2, 6}));
  // So does a note read by eye.
  rig.host.stored.clear();
  rig.reading->pages[0].measures[3].by_eye.push_back({});
  EXPECT_EQ(rig.count(std::nullopt).to_review, (std::vector<std::uint64_t>{1, 2, 6}));
}

TEST(BarsToReview, TheFirstDoubtNotConfirmedIsTheTarget) {
  Rig rig;
  // Bar 5 refused on both staves; the user said its first staff bar in table
  // order is correct.
  rig.refuse(1, 1);
  rig.refuse(1, 4);
  rig.host.reading = rig.reading;
  ASSERT_TRUE(bar_fixer_reload_page(rig.s, rig.host));
  const auto entries = sr::measures_of_bar(rig.s.bar_table, 5);
  ASSERT_EQ(entries.size(), 2u);
  // Nothing of bar 5 is read: it needs review only once a note is inserted.
  EXPECT_TRUE(rig.count(std::nullopt).to_review.empty());
  rig.insert_note(5);
  rig.confirm(entries[0]);

  rig.s.selected_bar = BarLocation{0, 0, 0, 1};
  EXPECT_FALSE(select_next_bar_to_review(rig.s, rig.host, std::set<std::uint64_t>{0}));
  EXPECT_EQ(rig.s.selected_bar, (BarLocation{0, 0, 0, 1})) << "nothing on page 0: the selection stays";
  const BarLocation target{entries[1].page, entries[1].measure, entries[1].staff, 5};
  EXPECT_EQ(select_next_bar_to_review(rig.s, rig.host, std::nullopt), target);
  EXPECT_EQ(rig.s.selected_bar, target);

  // Both said correct: nothing left.
  rig.confirm(entries[1]);
  EXPECT_EQ(rig.count(std::nullopt), (BarsOnPages{{}, 6}));
  EXPECT_FALSE(select_next_bar_to_review(rig.s, rig.host, std::nullopt));
}

}  // namespace
}  // namespace tolvarine::core
