// The inspector's actions carried out by the program over a real state: the
// tab and Advanced rules, the speed and note names kept in the settings
// file, closing the tool, and the review controls writing what the review
// says (the next problem, the same-issue tick, confirming and taking back).
#include <filesystem>

#include "bar_fixer/inspector/panel_rig.hpp"
#include "bar_fixer/rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/bar_fixer/inspector/bar_card.hpp"
#include "tolvarine/client/bar_fixer/inspector/panel_window.hpp"
#include "tolvarine/client/bar_fixer/inspector/record.hpp"
#include "tolvarine/client/bar_fixer/review_commands.hpp"
#include "tolvarine/client/chrome/buttons/repair_buttons.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/core/bar_fixer/slur_tool.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/core/symbol_overrides/overrides.hpp"

namespace tolvarine::client::bar_fixer::test {
namespace {

using score_reader::Culprit;
using score_reader::Measure;

// One page, one staff, three bars: an unread glyph in bars 1 and 3 (each
// with notes read up to half the bar), bar 2 read.
std::shared_ptr<const score_reader::Carried> two_doubts() {
  auto r = std::make_shared<score_reader::Carried>();
  auto& page = r->pages.emplace_back();
  page.staves = {{0.1f, 0.14f, 0.05f, 0.95f, 0, {}}};
  score_reader::MeasureMusic half;
  half.notes.push_back({60, {0, 1}, {1, 2}, 0});
  score_reader::MeasureMusic whole;
  whole.notes.push_back({62, {0, 1}, {1, 1}, 0});
  for (int i = 0; i < 3; ++i) {
    Measure m;
    m.x0 = 0.05f + 0.3f * static_cast<float>(i);
    m.x1 = m.x0 + 0.3f;
    if (i == 1) {
      m.music = whole;
    } else {
      m.music = tl::unexpected(Culprit::UnknownGlyph);
      m.partial = half;
      m.expected = score_reader::Frac{1, 1};
    }
    page.measures.push_back(std::move(m));
  }
  return r;
}

struct ActionRig : bar_fixer::Rig {
  toolkit::HeadlessRunner runner;
  ActionRig() { ui::install_font_definitions(runner.context()); }
  void run(const BarFixerPanelActions& a) { run_panel_actions(state, runner.context(), a); }
  bool settings_saved() { return std::filesystem::exists(state.history.path); }
  core::HistoryConfig saved() {
    auto loaded = core::load_history_config(state.history.path);
    return loaded.config;
  }
};

TEST(InspectorActions, TabsAndTheAdvancedArea) {
  ActionRig rig;
  auto& f = app::record_of<bar_fixer::InspectorRecord>(rig.state);
  f.selected_font = "Maestro";
  f.selected_sign = SelectedSign{"x", "k"};
  BarFixerPanelActions a;
  a.tab = 2;
  rig.run(a);
  EXPECT_EQ(f.inspector_tab, 2);
  EXPECT_FALSE(f.selected_font);
  EXPECT_FALSE(f.selected_sign);

  // Closing the area on the Fonts tab goes back to Notes and forgets the
  // picks; opening it again changes no tab.
  f.advanced_open = true;
  f.selected_font = "Maestro";
  a = {};
  a.advanced_open = false;
  rig.run(a);
  EXPECT_FALSE(f.advanced_open);
  EXPECT_EQ(f.inspector_tab, 0);
  EXPECT_FALSE(f.selected_font);
  a.advanced_open = true;
  rig.run(a);
  EXPECT_TRUE(f.advanced_open);
  EXPECT_EQ(f.inspector_tab, 0);

  // The hovered font lives for one frame; a scrolled row clears the ask.
  f.scroll_to_font = true;
  a = {};
  a.hovered_font = "Maestro";
  a.font_scrolled = true;
  a.only_this_score = true;
  rig.run(a);
  EXPECT_EQ(f.hovered_font, "Maestro");
  EXPECT_FALSE(f.scroll_to_font);
  EXPECT_TRUE(f.only_this_score);
  rig.run({});
  EXPECT_FALSE(f.hovered_font);
  EXPECT_TRUE(f.only_this_score);
}

TEST(InspectorActions, SpeedAndNoteNamesAreSavedOnlyWhenChanged) {
  ActionRig rig;
  BarFixerPanelActions a;
  a.speed = 1.0f;  // the stored value
  rig.run(a);
  EXPECT_FALSE(rig.settings_saved());
  struct Case {
    float asked, stored;
  };
  const Case cases[] = {{1.5f, 1.5f}, {9.0f, 3.0f}, {0.1f, 0.25f}, {std::nanf(""), 1.0f}};
  for (const Case& c : cases) {
    a.speed = c.asked;
    rig.run(a);
    EXPECT_EQ(rig.state.history.config.audition_speed, c.stored) << c.asked;
    EXPECT_EQ(rig.saved().audition_speed, c.stored) << c.asked;
  }
  a = {};
  a.toggle_note_names = true;
  rig.run(a);
  EXPECT_EQ(rig.saved().audition_note_format, core::NoteNameFormat::Solfege);
  rig.run(a);
  EXPECT_EQ(rig.saved().audition_note_format, core::NoteNameFormat::Scientific);
}

TEST(InspectorActions, DoneLeavesTheToolOrGoesBackToTheAudition) {
  ActionRig rig;
  BarFixerPanelActions a;
  a.close = true;
  rig.run(a);
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).active_tool, 0);

  app::record_of<records::ToolState>(rig.state).active_tool = records::kBarFixerTool;
  app::record_of<bar_fixer::InspectorRecord>(rig.state).return_to_audition = true;
  rig.run(a);
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).active_tool, records::kPassageAuditionTool);
  EXPECT_FALSE(app::record_of<bar_fixer::InspectorRecord>(rig.state).return_to_audition);
}

TEST(InspectorActions, DoneAppliesTheDraftExceptInAReadOnlyRoom) {
  ActionRig rig;
  BarFixerPanelActions a;
  a.close = true;
  rig.session().draft_patch = bar_fixer::head_patch("patch-draft");
  rig.run(a);
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).active_tool, 0);
  EXPECT_EQ(rig.stored_ids(), (std::vector<std::string>{"patch-draft"}));

  // In a read-only room the draft is dropped and nothing is stored.
  ActionRig guest;
  guest.state.document.room_read_only = true;
  guest.session().draft_patch = bar_fixer::head_patch("patch-draft");
  guest.run(a);
  EXPECT_EQ(app::record_of<records::ToolState>(guest.state).active_tool, 0);
  EXPECT_FALSE(guest.session().draft_patch);
  EXPECT_TRUE(guest.stored_ids().empty());
}

// "Slur" turns the tool on and off; with another change in hand it only
// asks for that change to be applied first.
TEST(InspectorActions, TheSlurButtonTurnsTheSlurToolOnAndOff) {
  ActionRig rig;
  BarFixerPanelActions a;
  a.slur_clicked = true;
  rig.run(a);
  ASSERT_TRUE(rig.session().slur_tool);
  EXPECT_EQ(rig.session().slur_tool->step, 0);
  rig.run(a);
  EXPECT_FALSE(rig.session().slur_tool);

  rig.session().draft_patch = bar_fixer::head_patch("patch-draft");
  rig.run(a);
  EXPECT_FALSE(rig.session().slur_tool);
  EXPECT_TRUE(rig.session().draft_patch) << "the change in hand stays";
  EXPECT_EQ(rig.session().status_message, std::optional<std::string>(core::kApplyBeforeSlurMessage));

  a = {};
  a.flip_clicked = true;
  rig.run(a);
  EXPECT_EQ(rig.session().draft_patch->patch_id, "patch-draft") << "only a drafted slur turns over";
}

TEST(InspectorActions, ReviewControlsWriteWhatTheReviewSays) {
  ActionRig rig;
  rig.state.document.reading = two_doubts();
  rig.state.document.reading_extras = std::make_shared<const app::ReadingExtras>(app::ReadingExtras{"doc"});
  BarFixerPanelActions a;
  a.next_problem = true;
  rig.run(a);
  ASSERT_TRUE(rig.session().selected_bar);
  EXPECT_EQ(rig.session().selected_bar->bar, 1u);

  BarFixerPanelView view = build_panel_view(rig.state);
  EXPECT_EQ(view.document_kind, 0);
  EXPECT_EQ(view.bar_review, 1);
  EXPECT_EQ(view.doubt_reason, "unknown_glyph");
  EXPECT_EQ(view.bar_badge, "With doubts");
  EXPECT_EQ(view.same_issue_text, "Also the 1 other bar with this issue");
  EXPECT_FALSE(view.same_issue_summary_text);

  // The tick and the confirmation drawn and clicked in headless frames.
  WidgetRig widgets;
  WholeBarRequests got;
  widgets.body = [&](toolkit::Context& c) {
    const WholeBarRequests r = whole_bar_confirm(c, view.same_issue_text, bar_fixer::same_issue_offered(rig.session()));
    if (r.confirm || r.same_issue) got = r;
  };
  widgets.frame();
  const auto tick = chrome::remembered_button_rect(widgets.context(), "same issue checkmark");
  ASSERT_TRUE(tick);
  widgets.click(client::ui::middle(*tick));
  ASSERT_EQ(got.same_issue, true);
  a = {};
  a.same_issue = got.same_issue;
  rig.run(a);
  EXPECT_TRUE(bar_fixer::same_issue_offered(rig.session()));
  // Clicking it again takes it back, and once more offers it again.
  got = {};
  widgets.click(client::ui::middle(*tick));
  EXPECT_EQ(got.same_issue, false);

  got = {};
  const auto confirm = chrome::remembered_button_rect(widgets.context(), "Whole bar looks correct");
  ASSERT_TRUE(confirm);
  widgets.click(client::ui::middle(*confirm));
  ASSERT_TRUE(got.confirm);
  a = {};
  a.confirm_bar = true;
  rig.run(a);
  EXPECT_EQ(rig.saved().audition_confirmed_bars.size(), 2u) << "bar 1 and bar 3, the same issue";
  view = build_panel_view(rig.state);
  EXPECT_EQ(view.bar_review, 3);
  EXPECT_EQ(view.same_issue_summary_text, "Also marked correct: bar 3 (page 1)");
  EXPECT_FALSE(view.same_issue_text);

  // "Mark it in doubt again" brings both back.
  a = {};
  a.unconfirm_bar = true;
  rig.run(a);
  EXPECT_TRUE(rig.saved().audition_confirmed_bars.empty());
  EXPECT_EQ(build_panel_view(rig.state).bar_review, 1);
}

}  // namespace
}  // namespace tolvarine::client::bar_fixer::test

namespace tolvarine::client::bar_fixer::test {
namespace {

TEST(InspectorActions, ThePanelIsPlacedBesideANewlySelectedBarUntilItStaysPut) {
  ActionRig rig;
  rig.state.document.reading = two_doubts();
  app::record_of<records::BoardRecord>(rig.state).page_places[0] = {100, 50, 700, 850};
  EXPECT_FALSE(panel_anchor(rig.state)) << "no bar selected";
  rig.session().selected_bar = core::BarLocation{0, 2, 0, 3};
  // Bar 3 spans 0.65 to 0.95 of the width; its staff 0.1 to 0.14 of the
  // height.
  const auto anchor = panel_anchor(rig.state);
  ASSERT_TRUE(anchor);
  EXPECT_FLOAT_EQ(anchor->left, 100 + 0.65f * 600);
  EXPECT_FLOAT_EQ(anchor->right, 100 + 0.95f * 600);
  EXPECT_FLOAT_EQ(anchor->top, 50 + 0.1f * 800);
  EXPECT_FLOAT_EQ(anchor->bottom, 50 + 0.14f * 800);
  // The page moved (a scroll): the anchor follows; the same twice ends it.
  app::record_of<records::BoardRecord>(rig.state).page_places[0] = {100, 0, 700, 800};
  EXPECT_TRUE(panel_anchor(rig.state));
  EXPECT_FALSE(panel_anchor(rig.state));
  EXPECT_FALSE(panel_anchor(rig.state));
  // Another bar starts it again; a turned page gives none.
  rig.session().selected_bar = core::BarLocation{0, 0, 0, 1};
  EXPECT_TRUE(panel_anchor(rig.state));
  rig.session().selected_bar = core::BarLocation{0, 1, 0, 2};
  rig.state.document.document_crop_cache.rotation_degrees = 90;
  EXPECT_FALSE(panel_anchor(rig.state));
}

}  // namespace
}  // namespace tolvarine::client::bar_fixer::test

namespace tolvarine::client::bar_fixer::test {
namespace {

TEST(InspectorActions, UndoLastJoinOrSplitOfTheCurrentPage) {
  // Nothing to undo: the status line says so and the settings stay unsaved.
  ActionRig none;
  BarFixerPanelActions a;
  a.undo_system_edit = true;
  none.run(a);
  EXPECT_EQ(none.state.document.status_text, "No system change on this page to undo.");
  EXPECT_FALSE(none.settings_saved());

  ActionRig rig;
  const std::string score = core::score_key_of(*rig.state.document.pdf_bytes);
  core::SymbolOverrides set;
  set.systems[score] = {{0, core::SystemMerge{1}}, {1, core::SystemMerge{0}}, {0, core::SystemSplit{0, 2}}};
  set.systems["another score"] = {{0, core::SystemMerge{0}}};
  auto& config = rig.state.history.config;
  config.score_overrides[""] = core::write_symbol_overrides(set);
  config.score_overrides_sync[""] = {5, false};
  rig.run(a);
  auto saved = rig.saved();
  auto read = core::parse_symbol_overrides(saved.score_overrides.at(""));
  EXPECT_EQ(read.systems.at(score),
            (std::vector<core::SystemOverride>{{0, core::SystemMerge{1}}, {1, core::SystemMerge{0}}}));
  EXPECT_EQ(read.systems.at("another score").size(), 1u);
  EXPECT_TRUE(saved.score_overrides_sync.at("").dirty);
  EXPECT_GT(saved.score_overrides_sync.at("").changed_at_ms, 5);

  // The score's edits of other pages stay; once none is left on the page,
  // the status line tells.
  rig.run(a);
  rig.state.document.status_text.reset();
  rig.run(a);
  EXPECT_EQ(rig.state.document.status_text, "No system change on this page to undo.");
  read = core::parse_symbol_overrides(rig.saved().score_overrides.at(""));
  EXPECT_EQ(read.systems.at(score), (std::vector<core::SystemOverride>{{1, core::SystemMerge{0}}}));
}

}  // namespace
}  // namespace tolvarine::client::bar_fixer::test
