// Bars in doubt over a small reading of one page with two staves: which
// bars are in doubt and of what kind, their confirmation keys, the note
// patches of confirmed left-out notes, and the bars with the same issue.
#include "tolvarine/core/bar_fixer/doubts.hpp"
#include "frame/frame_rig.hpp"
#include "rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/bar_fixer/record.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/core/bar_fixer/review.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

using score_reader::Culprit;
using score_reader::Frac;
using score_reader::Measure;

// A bar 0.2 wide. Without a culprit the music keeps its default, which for this type is a value
// and not an error, so the caller fills in the notes.
Measure measure(std::uint64_t staff, float x0, std::optional<Culprit> culprit) {
  Measure m;
  m.staff = staff;
  m.x0 = x0;
  m.x1 = x0 + 0.2f;
  if (culprit) m.music = tl::unexpected(*culprit);
  return m;
}

// A single note from 0 to the given end, so the end alone says how much of the bar was read.
score_reader::MeasureMusic notes_until(Frac end) {
  score_reader::MeasureMusic music;
  music.notes.push_back({60, {0, 1}, end, 0});
  return music;
}

// Staff 0 and staff 1 of one system; each staff has three bars:
//   bar 1: staff 0 read, staff 1 unknown glyph (partial, expected; two left-out notes)
//   bar 2: staff 0 does not fill (partial to 1/2 of 1), staff 1 ambiguous (partial, expected)
//   bar 3: staff 0 empty, staff 1 unknown glyph without any notes
std::shared_ptr<const score_reader::Carried> doubtful_reading() {
  auto r = std::make_shared<score_reader::Carried>();
  auto& page = r->pages.emplace_back();
  page.staves = {{0.1f, 0.14f, 0.05f, 0.95f, 0, {}}, {0.2f, 0.24f, 0.05f, 0.95f, 0, {}}};
  // Measures alternate between the staves: an even index is staff 0 and an odd one staff 1, so bar
  // b of staff s is measure 2 * (b - 1) + s.
  Measure m0 = measure(0, 0.05f, std::nullopt);
  m0.music = notes_until({1, 1});
  Measure m1 = measure(1, 0.05f, Culprit::UnknownGlyph);
  m1.partial = notes_until({1, 2});
  m1.expected = Frac{1, 1};
  // The partial music ends at 1/2, and these two quarter notes, at 1/2 and 3/4, are exactly what
  // is missing up to 1/1.
  m1.left_out_notes = {{64, {0.1f, 0.21f}, {1, 2}, {1, 4}}, {65, {0.15f, 0.212345f}, {3, 4}, {1, 4}}};
  // Three left-out points for two left-out notes: the point at (0.3, 0.22) has no note behind it,
  // a case the review of a picked note has to handle.
  m1.left_out = {{0.1f, 0.21f}, {0.15f, 0.212345f}, {0.3f, 0.22f}};
  Measure m2 = measure(0, 0.25f, Culprit::DoesNotFill);
  m2.partial = notes_until({1, 2});
  m2.expected = Frac{1, 1};
  Measure m3 = measure(1, 0.25f, Culprit::Ambiguous);
  m3.partial = notes_until({1, 2});
  m3.expected = Frac{1, 1};
  Measure m4 = measure(0, 0.45f, Culprit::Empty);
  Measure m5 = measure(1, 0.45f, Culprit::UnknownGlyph);
  page.measures = {m0, m1, m2, m3, m4, m5};
  return r;
}

// The name "doc" becomes the front of every confirmation key, so the expected keys below depend on
// it.
struct DoubtRig : Rig {
  DoubtRig() {
    state.document.reading = doubtful_reading();
    state.document.reading_extras = std::make_shared<const app::ReadingExtras>(app::ReadingExtras{"doc"});
  }
  // Asks the host each time, so a change of the reading or its name in the state is seen at the
  // next call. There must be a reading, as the result is dereferenced unchecked.
  core::HostReading reading() { return *host.current_reading(); }
};

TEST(BarDoubts, WhichBarsAreInDoubtAndOfWhatKind) {
  const auto r = doubtful_reading();
  struct Case {
    std::uint64_t measure;
    std::optional<std::string> reason, kind;
    std::uint32_t bar_on_staff;
    bool missing_duration;
  };
  // Measures 1 and 2 have partial notes and an expected length, so their kind is partial notes. An
  // ambiguous bar counts as a measured rest even with both, and so does measure 5, which has no
  // notes at all.
  const Case cases[] = {
      {0, std::nullopt, std::nullopt, 0, false},  // read
      {1, "unknown_glyph", "partial_notes", 1, false}, {2, "does_not_fill", "partial_notes", 2, true},
      {3, "ambiguous", "measured_rest", 2, false},     {4, std::nullopt, std::nullopt, 0, false},  // empty
      {5, "unknown_glyph", "measured_rest", 3, false}, {6, std::nullopt, std::nullopt, 0, false},  // no such measure
  };
  for (const Case& c : cases) {
    auto d = core::bar_doubt(*r, 0, c.measure);
    ASSERT_EQ(d.has_value(), c.reason.has_value()) << c.measure;
    // A bar that is read, empty or absent has no doubt, so there is nothing further to compare.
    if (!d) continue;
    EXPECT_EQ(d->reason, *c.reason) << c.measure;
    EXPECT_EQ(d->kind, *c.kind) << c.measure;
    // Bars are counted from 1 along their own staff: measure 5 is the third bar of staff 1.
    EXPECT_EQ(d->bar_on_staff, c.bar_on_staff) << c.measure;
    EXPECT_EQ(d->missing_duration, c.missing_duration) << c.measure;
    EXPECT_EQ(d->staff_top, r->pages[0].staves[d->staff].top);
  }
  EXPECT_FALSE(core::bar_doubt(*r, 1, 0)) << "no such page";
  auto no_expected = *r;
  // Without the expected length the same partial notes no longer count, and the kind drops from
  // partial notes to a measured rest. The change is made on a copy.
  no_expected.pages[0].measures[2].expected.reset();
  EXPECT_EQ(core::bar_doubt(no_expected, 0, 2)->kind, "measured_rest");
  auto bad_staff = *r;
  // The page has staves 0 and 1, so staff 2 does not exist, and the bar gives no doubt instead of
  // an index past the end.
  bad_staff.pages[0].measures[1].staff = 2;
  EXPECT_FALSE(core::bar_doubt(bad_staff, 0, 1));
}

// A key has to come out the same each time the score is read, so it is built from the score's
// name, the page, the staff and the place on it, not from the measure index.
TEST(BarDoubts, KeysNameTheScoreAndCarryFourDecimals) {
  DoubtRig rig;
  const auto reading = rig.reading();
  EXPECT_EQ(core::bar_confirmation_key(reading, 0, 1, 2), "doc|0|1|2|0.1.0");
  // A note's key adds the head's position at four decimals: 0.212345 is written as 0.2123, and so
  // is the 0.21234 below.
  EXPECT_EQ(core::note_confirmation_key(reading, 0, 1, 1, {0.15f, 0.212345f}), "doc|0|1|1|0.1.0|0.1500|0.2123");
  EXPECT_EQ(core::note_confirmation_key(reading, 0, 1, 1, {0.15f, 0.21234f}),
            core::note_confirmation_key(reading, 0, 1, 1, {0.15f, 0.212345f}))
      << "heads that agree to four decimals share a key";
  // With no name the keys of two scores could not be told apart, so none is made.
  core::HostReading unnamed{reading.reading, std::make_shared<const std::string>()};
  EXPECT_FALSE(core::bar_confirmation_key(unnamed, 0, 1, 2));
  EXPECT_FALSE(core::note_confirmation_key(unnamed, 0, 1, 2, {0, 0}));
}

TEST(BarDoubts, ConfirmedBarsGiveAllTheirLeftOutNotesAndOthersOnlyTheirConfirmedNotes) {
  DoubtRig rig;
  const auto reading = rig.reading();
  EXPECT_TRUE(core::confirmed_note_patches(reading, rig.host.confirmation_sets()).empty());
  // The last argument asks for every left-out note, confirmed or not, which gives both notes of
  // measure 1.
  EXPECT_EQ(core::left_out_note_patches(reading, rig.host.confirmation_sets(), true).size(), 2u);

  const std::vector<std::string> note{*core::note_confirmation_key(reading, 0, 1, 1, {0.15f, 0.212345f})};
  // The first argument chooses the set of keys: true for notes, as here, and false for whole bars
  // further down.
  rig.host.set_confirmed(true, note, true);
  auto patches = core::confirmed_note_patches(reading, rig.host.confirmation_sets());
  ASSERT_EQ(patches.size(), 1u);
  const core::ScorePatch& p = patches[0];
  // The id is made of the page, the staff and the head's position, so the same note gets the same
  // id each time.
  EXPECT_EQ(p.patch_id, "left-out-0-1-0.1500-0.2123");
  // Pitch, start and length come straight from the left-out note: 65 at 3/4, lasting 1/4.
  EXPECT_EQ(p.operation, (core::PatchOperation{core::patch_operation::InsertNote{65, {3, 4}, {1, 4}}}));
  EXPECT_EQ(p.measure_index, 1u);
  const auto table = score_reader::number_bars(reading.reading->pages);
  // The expected bar number is looked up by page and measure index, the two things that identify a
  // measure in the table.
  const auto entry = std::find_if(table.entries.begin(), table.entries.end(),
                                  [](const score_reader::BarEntry& e) { return e.page == 0 && e.measure == 1; });
  EXPECT_EQ(p.bar_number, entry == table.entries.end() ? 0 : entry->bar);
  EXPECT_EQ(p.staff_top, 0.2f);
  // The patch keeps the head's full position; rounding to four decimals applies to the id and the
  // key.
  EXPECT_EQ(p.head_center, (core::Point{0.15f, 0.212345f}));

  const std::vector<std::string> bar{*core::bar_confirmation_key(reading, 0, 1, 1)};
  rig.host.set_confirmed(false, bar, true);
  // Confirming the bar brings in its other note. The one already confirmed by itself is not given
  // twice, so there are two patches and not three.
  EXPECT_EQ(core::confirmed_note_patches(reading, rig.host.confirmation_sets()).size(), 2u);
  EXPECT_TRUE(core::is_bar_confirmed(reading, rig.host.confirmation_sets(), 0, 1, 1));
  // The list holds the confirmed bar alone, as page, staff and left edge; the three other bars in
  // doubt are not in it.
  EXPECT_EQ(core::collect_doubtful_bars(reading, rig.host.confirmation_sets()),
            (std::vector<core::DoubtfulBar>{{0, 1, 0.05f}}));

  // Another score's keys never match; an unnamed document confirms nothing.
  rig.state.document.reading_extras = std::make_shared<const app::ReadingExtras>(app::ReadingExtras{"other"});
  // The stored keys begin with "doc", so under the name "other" the same place in the score is
  // unconfirmed again.
  EXPECT_FALSE(core::is_bar_confirmed(rig.reading(), rig.host.confirmation_sets(), 0, 1, 1));
  rig.state.document.reading_extras = std::make_shared<const app::ReadingExtras>();
  EXPECT_TRUE(core::collect_doubtful_bars(rig.reading(), rig.host.confirmation_sets()).empty());
  EXPECT_TRUE(core::confirmed_note_patches(rig.reading(), rig.host.confirmation_sets()).empty());

  score_reader::LeftOutNote far{60, {0.1f, 0.1f}, {0, 1}, {1, 4}};
  // The first argument has to fit in 16 bits: 65535 is the largest that gives a patch, and 65536
  // gives none.
  EXPECT_FALSE(core::left_out_note_patch(65536, 0, 1, 0.1f, far));
  EXPECT_TRUE(core::left_out_note_patch(65535, 0, 1, 0.1f, far));
}

// Measures 1 and 5 share the reason for their doubt, but the second has nothing to play until a
// note is inserted. Bar 2's doubts have other reasons, so it does not turn up.
TEST(BarDoubts, BarsWithTheSameIssueLeaveOutTheSelectedBarAndBarsWithNothingToPlay) {
  DoubtRig rig;
  auto& s = rig.session();
  // Fills the session's bar table, which the lookup below searches.
  core::bar_fixer_reload_page(s, rig.host);
  const auto reading = rig.reading();
  auto bar_of = [&](std::uint64_t measure) {
    for (const auto& e : s.bar_table.entries)
      if (e.page == 0 && e.measure == measure) return e.bar;
    // Bars count from 1, so 0 stands for a measure that was not found, and the assertions below
    // rule it out.
    return std::size_t{0};
  };
  const std::uint64_t first = bar_of(1), silent = bar_of(5);
  ASSERT_NE(first, 0u);
  ASSERT_NE(silent, 0u);
  ASSERT_NE(first, silent);
  EXPECT_TRUE(core::same_issue_bars(s, rig.host, reading, rig.host.confirmation_sets()).empty()) << "no bar chosen";

  s.selected_bar = core::BarLocation{0, 1, 1, first};
  const auto doubts = core::unconfirmed_doubts_of_bar(reading, rig.host.confirmation_sets(), s.bar_table, first);
  ASSERT_FALSE(doubts.empty());
  EXPECT_EQ(doubts[0].reason, "unknown_glyph");
  EXPECT_FALSE(core::bar_has_sound(s, rig.host, *reading.reading, silent)) << "nothing read, nothing inserted";
  // The silent bar has the same issue but is left out, because there would be nothing to hear when
  // judging it.
  EXPECT_TRUE(core::same_issue_bars(s, rig.host, reading, rig.host.confirmation_sets()).empty());

  // A note inserted into the silent bar gives it something to play.
  core::ScorePatch insert = head_patch("patch-i");
  // The patch belongs to the silent bar through this number, whatever bar the helper gave it.
  insert.bar_number = silent;
  insert.operation = core::patch_operation::InsertNote{60, {0, 1}, {1, 4}};
  rig.host.store_patches({}, std::vector{insert});
  const auto same = core::same_issue_bars(s, rig.host, reading, rig.host.confirmation_sets());
  ASSERT_EQ(same.size(), 1u);
  EXPECT_EQ(same[0].bar, silent);
  // The keys are those of the doubts with the shared reason, here the third bar of staff 1.
  EXPECT_EQ(same[0].keys, (std::vector<std::string>{*core::bar_confirmation_key(reading, 0, 1, 3)}));

  // Once confirmed, a doubt is no longer unconfirmed.
  rig.host.set_confirmed(false, same[0].keys, true);
  EXPECT_TRUE(core::same_issue_bars(s, rig.host, reading, rig.host.confirmation_sets()).empty());
}

// Takes the measure, staff and bar in that order; the page is fixed at 0, the one page of the
// reading.
core::BarLocation at(std::uint64_t measure, std::uint64_t staff, std::uint64_t bar) { return {0, measure, staff, bar}; }

// Each call moves the session's selection and returns it, so every expectation here starts from
// the bar the one before it reached.
TEST(BarReview, NextAndPreviousProblemGoRoundTheScoreAndStopWhenAllIsConfirmed) {
  DoubtRig rig;
  auto& s = rig.session();
  core::bar_fixer_reload_page(s, rig.host);
  ASSERT_EQ(s.bar_table.bar_count, 3u);
  EXPECT_EQ(core::next_bar_in_doubt(s, rig.host), at(1, 1, 1));
  // Both staves of bar 2 are in doubt, measures 2 and 3, yet the bar is visited once, and the next
  // step goes on to bar 3.
  EXPECT_EQ(core::next_bar_in_doubt(s, rig.host), at(2, 0, 2)) << "the first staff bar in doubt";
  EXPECT_EQ(core::next_bar_in_doubt(s, rig.host), at(5, 1, 3));
  EXPECT_EQ(core::next_bar_in_doubt(s, rig.host), at(1, 1, 1)) << "round to the first";
  EXPECT_EQ(core::previous_bar_in_doubt(s, rig.host), at(5, 1, 3)) << "round to the last";
  EXPECT_TRUE(s.page_geometry.contains(0)) << "its page is read";
  // With nothing selected, going back starts from the end and lands on the last bar in doubt.
  s.selected_bar.reset();
  EXPECT_EQ(core::previous_bar_in_doubt(s, rig.host), at(5, 1, 3));

  // With every doubt confirmed there is no problem left and the bar stays.
  std::vector<std::string> keys;
  // The staff and place on it of measures 1, 2, 3 and 5.
  const std::pair<std::uint64_t, std::uint32_t> staff_bars[] = {{1, 1}, {0, 2}, {1, 2}, {1, 3}};
  for (auto [staff, on_staff] : staff_bars)
    keys.push_back(*core::bar_confirmation_key(rig.reading(), 0, staff, on_staff));
  // All keys but the last are confirmed, which leaves measure 5, the bar already selected, as the
  // one doubt.
  rig.host.set_confirmed(false, std::vector<std::string>(keys.begin(), keys.end() - 1), true);
  EXPECT_EQ(core::next_bar_in_doubt(s, rig.host), at(5, 1, 3)) << "a single bar in doubt: it stays";
  rig.host.set_confirmed(false, keys, true);
  EXPECT_FALSE(core::next_bar_in_doubt(s, rig.host));
  // Finding no problem returns nothing but leaves the selection where it was.
  EXPECT_EQ(s.selected_bar, at(5, 1, 3));
}

// The review is a number: 0 without a bar, 1 for doubts that can be confirmed, 2 for a bar with
// nothing to play and 3 once confirmed. The badge combines that with the bar's patches.
TEST(BarReview, TheBadgeAndConfirmingAWholeBar) {
  DoubtRig rig;
  auto& s = rig.session();
  core::bar_fixer_reload_page(s, rig.host);
  EXPECT_EQ(core::selected_bar_review(s, rig.host), 0) << "no bar";
  EXPECT_FALSE(core::bar_review_badge(s, rig.host));

  s.selected_bar = at(5, 1, 3);
  EXPECT_EQ(core::selected_bar_review(s, rig.host), 2) << "nothing to play";
  EXPECT_EQ(core::bar_review_badge(s, rig.host), "With doubts");
  // Asking to confirm a silent bar is allowed and does nothing, so the set of confirmed bars stays
  // empty.
  core::confirm_selected_bar(s, rig.host);
  EXPECT_TRUE(rig.state.history.config.audition_confirmed_bars.empty()) << "a silent bar is not confirmed";

  s.selected_bar = at(1, 1, 1);
  EXPECT_EQ(core::selected_bar_review(s, rig.host), 1);
  core::confirm_selected_bar(s, rig.host);
  // The bar's one doubt is on staff 1, so a single key is stored; staff 0 was read and needs none.
  EXPECT_EQ(rig.state.history.config.audition_confirmed_bars,
            (std::set<std::string>{*core::bar_confirmation_key(rig.reading(), 0, 1, 1)}));
  EXPECT_EQ(core::selected_bar_review(s, rig.host), 3);
  EXPECT_FALSE(core::bar_review_badge(s, rig.host)) << "confirmed and unchanged";
  s.draft_patch = head_patch("patch-d");
  EXPECT_EQ(core::bar_review_badge(s, rig.host), "Your changes");
  // The draft is dropped so that the stored patch has to bring the badge back by itself.
  s.draft_patch.reset();
  rig.host.store_patches({}, std::vector{head_patch("patch-s")});
  EXPECT_EQ(core::bar_review_badge(s, rig.host), "Your changes") << "a stored patch of the bar";
  core::unconfirm_selected_bar(s, rig.host);
  EXPECT_TRUE(rig.state.history.config.audition_confirmed_bars.empty());
  EXPECT_EQ(core::bar_review_badge(s, rig.host), "Your changes") << "changes win over doubts";

  // A confirmation stored with the score's identity in front counts, and
  // taking it back takes it out.
  rig.state.history.config.audition_confirmed_bars.insert("doc|doc|0|1|1|0.1.0");
  EXPECT_EQ(core::selected_bar_review(s, rig.host), 3);
  core::unconfirm_selected_bar(s, rig.host);
  EXPECT_TRUE(rig.state.history.config.audition_confirmed_bars.empty());
  EXPECT_EQ(core::selected_bar_review(s, rig.host), 1);
}

// An offer to confirm similar bars is tied to the bar it was made for. Taking it records a group,
// and that group lets the later withdrawal find the same bars.
TEST(BarReview, ConfirmingWithTheSameIssueTakesTheOtherBarsAlongAndUndoesThemTogether) {
  DoubtRig rig;
  auto& s = rig.session();
  core::bar_fixer_reload_page(s, rig.host);
  core::ScorePatch insert = head_patch("patch-i");
  // Bar 3 is silent as read, and without this note it would not count among the bars with the same
  // issue.
  insert.bar_number = 3;
  insert.operation = core::patch_operation::InsertNote{60, {0, 1}, {1, 4}};
  rig.host.store_patches({}, std::vector{insert});
  const auto reading = rig.reading();
  const std::string bar1 = *core::bar_confirmation_key(reading, 0, 1, 1),
                    bar3 = *core::bar_confirmation_key(reading, 0, 1, 3);
  // A reference to the set in the state, so it shows the result of each call without being fetched
  // again.
  auto& confirmed = rig.state.history.config.audition_confirmed_bars;

  s.selected_bar = at(1, 1, 1);
  s.offer_same_issue = true;
  // The offer is for bar 2 while bar 1 is selected, so confirming takes bar 1 alone and the offer
  // stays open.
  s.same_issue_bar = 2;
  core::confirm_selected_bar(s, rig.host);
  EXPECT_EQ(confirmed, std::set<std::string>{bar1}) << "an offer for another bar is not taken";
  EXPECT_TRUE(s.offer_same_issue);
  // Puts bar 1 back into doubt, so the second attempt starts from the same point with a matching
  // offer.
  core::unconfirm_selected_bar(s, rig.host);

  s.same_issue_bar = 1;
  core::confirm_selected_bar(s, rig.host);
  EXPECT_EQ(confirmed, (std::set<std::string>{bar1, bar3}));
  // Taking the offer uses it up.
  EXPECT_FALSE(s.offer_same_issue);
  ASSERT_EQ(s.same_issue_groups.size(), 1u);
  EXPECT_EQ(s.same_issue_groups[0].summary, "Also marked correct: bar 3 (page 1)");
  // The group lists the bars that came along and leaves out the selected bar's own key.
  EXPECT_EQ(s.same_issue_groups[0].keys, std::vector<std::string>{bar3});
  core::unconfirm_selected_bar(s, rig.host);
  EXPECT_TRUE(confirmed.empty()) << "the bars confirmed with it go back into doubt";
  EXPECT_TRUE(s.same_issue_groups.empty());
}

// A left-out note is found by the position of the picked head, so picking moves the head about
// while the selected bar stays the same.
TEST(BarReview, ASelectedLeftOutNoteIsConfirmedOnItsOwn) {
  DoubtRig rig;
  auto& s = rig.session();
  core::bar_fixer_reload_page(s, rig.host);
  s.selected_bar = at(1, 1, 1);
  auto pick = [&](core::Point head) {
    core::NoteTarget p;
    p.note.kind = core::NoteRef::Played;
    p.flags = core::kHeadFound;
    p.head_center = head;
    s.selected_note = p;
  };
  using Review = std::pair<std::uint8_t, std::uint8_t>;
  // The first number is the state: 0 for nothing to review, 1 for a point without a note, 2 for an
  // unconfirmed note and 3 for a confirmed one. The second is the pitch, given in state 2.
  EXPECT_EQ(core::selected_note_review(s, rig.host), (Review{0, 0})) << "no note";
  // This is 0.0005 below the third left-out point, which has no note and so no pitch to show or
  // confirm.
  pick({0.3f, 0.2205f});
  EXPECT_EQ(core::selected_note_review(s, rig.host), (Review{1, 0})) << "a left-out point without its note";
  core::set_selected_note_confirmed(s, rig.host, true);
  EXPECT_TRUE(rig.state.history.config.audition_confirmed_notes.empty());

  // The picked head is 0.0005 off the first left-out note in both directions and still matches it.
  pick({0.1005f, 0.2105f});
  EXPECT_EQ(core::selected_note_review(s, rig.host), (Review{2, 64}));
  auto patch = core::selected_left_out_patch(s, rig.host);
  ASSERT_TRUE(patch);
  // The id uses the position from the reading, 0.1000 and 0.2100, not the slightly different one
  // picked; otherwise one note could get several ids.
  EXPECT_EQ(patch->patch_id, "left-out-0-1-0.1000-0.2100");
  EXPECT_EQ(patch->bar_number, 1u);
  core::set_selected_note_confirmed(s, rig.host, true);
  EXPECT_EQ(core::selected_note_review(s, rig.host), (Review{3, 0}));
  core::set_selected_note_confirmed(s, rig.host, false);
  EXPECT_EQ(core::selected_note_review(s, rig.host), (Review{2, 64}));
  const std::vector<std::string> bar{*core::bar_confirmation_key(rig.reading(), 0, 1, 1)};
  // With the bar confirmed as a whole, its notes no longer need reviewing one by one, so the state
  // falls back to 0.
  rig.host.set_confirmed(false, bar, true);
  EXPECT_EQ(core::selected_note_review(s, rig.host), (Review{0, 0})) << "the whole bar is confirmed";

  pick({0.2f, 0.2f});
  EXPECT_FALSE(core::selected_left_out_note(s, rig.host)) << "not a left-out point";
  pick({0.1f, 0.21f});
  // The bar is still confirmed here, so the lookup of a left-out note does not depend on
  // confirmation as the review does.
  ASSERT_TRUE(core::selected_left_out_note(s, rig.host));
  s.selected_note->note.kind = core::NoteRef::HeadOnly;
  EXPECT_TRUE(core::selected_left_out_note(s, rig.host)) << "a head no read note owns, as a tap finds it";
  s.selected_note->note.kind = core::NoteRef::None;
  EXPECT_FALSE(core::selected_left_out_note(s, rig.host)) << "no note";
  s.selected_note->note.kind = core::NoteRef::Played;
  // The position is unchanged, but without the flag it does not count as a found head and is
  // ignored.
  s.selected_note->flags = 0;
  EXPECT_FALSE(core::selected_left_out_note(s, rig.host)) << "no head found";
}

// Runs whole frames with key presses, so it also covers which handler gets a key while the bar
// fixer is the tool.
TEST(BarReview, TheFrameKeysStepThroughTheProblemsInsteadOfChangingTheTool) {
  frame::FrameRig rig;
  auto& state = rig.state();
  state.document.reading = doubtful_reading();
  state.document.reading_extras = std::make_shared<const app::ReadingExtras>(app::ReadingExtras{"doc"});
  // The reading, its name and the tool are set before the first frame, and that frame opens the
  // session.
  app::record_of<records::ToolState>(state).active_tool = records::kBarFixerTool;
  const toolkit::Modifiers shift{.shift = true};
  rig.frame();
  EXPECT_TRUE(app::record_of<bar_fixer::BarFixerRecord>(state).session.open);
  rig.frame({frame::press(toolkit::Key::N)});
  EXPECT_EQ(app::record_of<records::ToolState>(state).active_tool, records::kBarFixerTool)
      << "N is not the tool key here";
  EXPECT_EQ(app::record_of<bar_fixer::BarFixerRecord>(state).session.selected_bar, at(1, 1, 1));
  rig.frame({frame::press(toolkit::Key::N)});
  EXPECT_EQ(app::record_of<bar_fixer::BarFixerRecord>(state).session.selected_bar, at(2, 0, 2));
  // Shift is given both with the key press and as the frame's own modifiers, and it turns the step
  // backwards.
  rig.frame({frame::press(toolkit::Key::N, shift)}, shift);
  EXPECT_EQ(app::record_of<bar_fixer::BarFixerRecord>(state).session.selected_bar, at(1, 1, 1));
  // The O key switches: the first press turns the comparison on and the second turns it off.
  rig.frame({frame::press(toolkit::Key::O)});
  EXPECT_TRUE(app::record_of<bar_fixer::BarFixerRecord>(state).session.comparing_printed)
      << "a bar with doubts shows as printed";
  rig.frame({frame::press(toolkit::Key::O)});
  EXPECT_FALSE(app::record_of<bar_fixer::BarFixerRecord>(state).session.comparing_printed);
  // The bars visited are all on page 0, so the board is asked either for no scrolling or for that
  // page.
  EXPECT_EQ(app::record_of<records::BoardRecord>(state).scroll_to_page.value_or(0), 0u);
}

}  // namespace
}  // namespace tolvarine::client::bar_fixer
