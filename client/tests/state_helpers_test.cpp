// The small state helpers: crop and tapes, the tool change, instrument
// toolbars and tips, and the stamp value texts.
#include <gtest/gtest.h>

#include <filesystem>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/app/tape_alpha.hpp"
#include "tolvarine/client/chrome/instrument_toolbars.hpp"
#include "tolvarine/client/chrome/tips.hpp"
#include "tolvarine/client/crop/crop_and_tapes.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/timeline/state.hpp"
#include "tolvarine/client/tools/selection.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/records/compact_codec.hpp"
#include "tolvarine/core/settings/file.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
namespace fs = std::filesystem;

namespace {

app::AppState local_state() {
  app::AppState s = app::construct_app_state({});
  s.document.source = app::LocalDocument{};
  return s;
}

void store_mask_state(app::AppState& s, const std::string& id, core::MaskStateData data) {
  auto map = s.document.markup_doc->get_or_create_map(core::markup_maps::mask_states);
  auto txn = s.document.markup_doc->write();
  (void)map.insert(txn, id, crdt::Value::bytes(core::to_record_bytes(data)));
}

}  // namespace

TEST(StateHelpers, DocumentCropIsOneUndoStepAndOnlyForEditors) {
  app::AppState s = local_state();
  const core::DocumentCrop crop{0.1f, 0.1f, 0.9f, 0.8f, 90};
  EXPECT_TRUE(crop::apply_document(s, crop));
  EXPECT_EQ(core::current_document_crop(*s.document.markup_doc), crop);
  // The same crop again changes nothing and makes no undo step.
  EXPECT_FALSE(crop::apply_document(s, crop));
  EXPECT_TRUE(s.document.markup_undo->undo());
  EXPECT_EQ(core::current_document_crop(*s.document.markup_doc), core::kFullPageCrop);
  EXPECT_FALSE(s.document.markup_undo->can_undo());
  // A crop is sanitised before it is compared and stored: a full page with
  // an odd rotation is the full page, and a too narrow crop confirmed twice
  // is stored once.
  EXPECT_FALSE(crop::apply_document(s, {-0.5f, 0.0f, 1.5f, 1.0f, 45}));
  EXPECT_TRUE(crop::apply_document(s, {0.5f, 0.5f, 0.5f, 0.5f, 0}));
  EXPECT_FALSE(crop::apply_document(s, {0.5f, 0.5f, 0.5f, 0.5f, 0}));
  // A guest of a room may not; the room's editor may.
  s.document.source = app::RoomDocument{"ROOM", std::nullopt, 0};
  EXPECT_FALSE(crop::apply_document(s, crop));
  s.document.source = app::RoomDocument{"ROOM", std::nullopt, 1};
  EXPECT_TRUE(crop::apply_document(s, crop));
  s.document.source = app::NoDocument{};
  EXPECT_FALSE(crop::apply_document(s, core::kFullPageCrop));
}

TEST(StateHelpers, MaskingTapeAlphaFollowsStateAndFlashes) {
  app::AppState s = local_state();
  using core::MaskState;
  struct Step {
    std::uint64_t now;
    app::TapeAlpha alpha;
  };
  // Met for the first time, a tape shows its state: the flash it last had
  // is not played again.
  store_mask_state(s, "tape", {MaskState::Covered, 7, 2000});
  EXPECT_EQ(app::masking_tape_alpha(s, "tape", 500), (app::TapeAlpha{false, 1}));
  EXPECT_FALSE(s.document.mask_flash_tracker.timers.contains("tape"));
  // A 2-second flash on a covered tape: hidden, then back within 250 ms.
  store_mask_state(s, "tape", {MaskState::Covered, 1, 2000});
  for (auto step : {Step{1000, {false, 0}}, Step{2999, {false, 0}}, Step{3125, {false, 0.5f}}, Step{3250, {false, 1}},
                    Step{9000, {false, 1}}})
    EXPECT_EQ(app::masking_tape_alpha(s, "tape", step.now), step.alpha) << step.now;
  // The timer started when the flash was first seen (at 1000) and the same
  // flash seen again does not restart it.
  EXPECT_EQ(s.document.mask_flash_tracker.timers.at("tape").first, 1000u);
  // Another length removes the timer: the tape shows its state's opacity.
  store_mask_state(s, "tape", {MaskState::Faded, 2, 500});
  EXPECT_EQ(app::masking_tape_alpha(s, "tape", 9100), (app::TapeAlpha{false, 0.25f}));
  EXPECT_FALSE(s.document.mask_flash_tracker.timers.contains("tape"));
  // A 30-second reveal reports its progress.
  store_mask_state(s, "tape", {MaskState::Revealed, 3, 30000});
  EXPECT_EQ(app::masking_tape_alpha(s, "tape", 10000), (app::TapeAlpha{true, 0}));
  EXPECT_EQ(app::masking_tape_alpha(s, "tape", 25000), (app::TapeAlpha{true, 0.5f}));
  EXPECT_EQ(app::masking_tape_alpha(s, "tape", 40000), (app::TapeAlpha{false, 0}));
  // A tape without a stored state is covered.
  EXPECT_EQ(app::masking_tape_alpha(s, "other", 0), (app::TapeAlpha{false, 1}));

  EXPECT_FALSE(crop::has_masking_tapes(s));
  core::MaskingTapeData tape;
  tape.id = "tape";
  s.document.markup.masks["tape"] = tape;
  core::write_markup_doc(s.document.markup, *s.document.markup_doc);
  EXPECT_TRUE(crop::has_masking_tapes(s));
}

TEST(StateHelpers, ToolChangeRemembersGroupsAndForgetsTheSelection) {
  app::AppState s = local_state();
  auto& t = app::record_of<records::ToolState>(s);
  t.selection = core::MarkupKind{core::MarkupVariant::Stroke, "x"};
  t.active_tool = 1;
  tools::commit_overlay_editors(s);
  EXPECT_FALSE(t.selection.has_value());
  EXPECT_EQ(t.previous_tool, 1);
  EXPECT_EQ(t.last_tool, 0);
  // Tool 18 goes to guitar group 1, violin group 3 and piano group 2.
  t.selection = core::MarkupKind{core::MarkupVariant::Stroke, "x"};
  t.active_tool = 18;
  tools::commit_overlay_editors(s);
  EXPECT_EQ(t.last_tool, 1);
  EXPECT_EQ(t.tool_group_memory[0], 18);
  EXPECT_EQ(t.tool_group_memory[6], 18);
  EXPECT_EQ(t.tool_group_memory[8], 18);
  // No change of tool: the selection stays.
  t.selection = core::MarkupKind{core::MarkupVariant::Stroke, "x"};
  tools::commit_overlay_editors(s);
  EXPECT_TRUE(t.selection.has_value());
  // The timeline parks the tool and forgets the selection.
  app::record_of<timeline::TimelineState>(s).open = true;
  timeline::sync_tool_with_timeline(app::record_of<timeline::TimelineState>(s), t, false);
  EXPECT_EQ(t.active_tool, 0);
  EXPECT_FALSE(t.selection.has_value());
  timeline::close_timeline(app::record_of<timeline::TimelineState>(s), t, false);
  EXPECT_EQ(t.active_tool, 18);
}

TEST(StateHelpers, InstrumentProfilesChooseTheToolbar) {
  fs::path dir = fs::temp_directory_path() / ("tolvarine-profiles-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  using K = core::InstrumentKind;
  struct Case {
    const char* what;
    core::InstrumentProfile profile;
    std::uint8_t tool_before;
    bool guitar, violin, piano;
    std::uint8_t tool_after;
  };
  const Case cases[] = {
      {"voice and piano", {K::Voice, K::Piano}, 25, false, false, true, 0},
      {"piano keeps a guitar tool", {K::Piano}, 9, false, false, true, 9},
      {"guitar drops a piano tool", {K::Guitar}, 33, true, false, false, 0},
      {"strings drop a piano tool", {K::Strings, K::Voice}, 39, false, true, false, 0},
      {"strings keep a violin tool", {K::Strings}, 26, false, true, false, 26},
      {"voices only change nothing", {K::Voice}, 33, true, false, true, 33},
  };
  for (const auto& c : cases) {
    app::AppState s = app::construct_app_state({});
    s.history.path = dir / "history.json";
    app::record_of<records::ToolbarState>(s).guitar_toolbar_shown =
        app::record_of<records::ToolbarState>(s).piano_toolbar_shown = true;
    s.history.config.show_favorites_toolbar = true;
    app::record_of<records::ToolState>(s).active_tool = c.tool_before;
    chrome::apply_instrument_profile(s, c.profile);
    EXPECT_EQ(app::record_of<records::ToolbarState>(s).guitar_toolbar_shown, c.guitar) << c.what;
    EXPECT_EQ(app::record_of<records::ToolbarState>(s).violin_toolbar_shown, c.violin) << c.what;
    EXPECT_EQ(app::record_of<records::ToolbarState>(s).piano_toolbar_shown, c.piano) << c.what;
    EXPECT_EQ(app::record_of<records::ToolState>(s).active_tool, c.tool_after) << c.what;
    EXPECT_EQ(s.history.config.instrument_profile, c.profile) << c.what;
    // Stored and saved in every case.
    EXPECT_EQ(core::load_history_config(s.history.path).config.instrument_profile, c.profile) << c.what;
    if (chrome::profile_family(c.profile)) {
      EXPECT_EQ(s.history.config.show_piano_toolbar, c.piano) << c.what;
      EXPECT_FALSE(s.history.config.show_favorites_toolbar) << c.what;
    }
  }
  fs::remove_all(dir);
}

TEST(StateHelpers, ToolGroupsOfTheShownToolbar) {
  app::AppState s = app::construct_app_state({});
  app::record_of<records::ToolbarState>(s).guitar_toolbar_shown = true;
  s.history.config.enable_experimental_audition = true;
  auto groups = chrome::instrument_toolbar_groups(s);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].name, "Barres & Voices");
  EXPECT_EQ(groups[2].tools, (std::vector<records::ToolId>{16, 17, 14, 19, 20, 21}));
  EXPECT_EQ(groups[2].remembered, 16);
  s.history.config.enable_experimental_audition = false;
  EXPECT_EQ(chrome::instrument_toolbar_groups(s)[2].tools.size(), 5u);
  // The guitar wins over the violin and piano toolbars.
  app::record_of<records::ToolbarState>(s).violin_toolbar_shown = true;
  EXPECT_EQ(chrome::instrument_toolbar_groups(s)[0].name, "Barres & Voices");
  app::record_of<records::ToolbarState>(s).guitar_toolbar_shown = false;
  EXPECT_EQ(chrome::instrument_toolbar_groups(s)[1].name, "Left Hand & Intonation");
  s.shell.fullscreen = true;
  EXPECT_TRUE(chrome::instrument_toolbar_groups(s).empty());
  s.shell.fullscreen = false;
  app::record_of<records::ToolbarState>(s).violin_toolbar_shown = false;
  app::record_of<records::ToolbarState>(s).piano_toolbar_shown = true;
  EXPECT_EQ(chrome::instrument_toolbar_groups(s)[2].tools.front(), 39);
}

TEST(StateHelpers, ToolbarTipsAreDoneWhenEveryTipWasSeen) {
  app::AppState s = app::construct_app_state({});
  app::record_of<records::ToolbarState>(s).violin_toolbar_shown = true;
  EXPECT_EQ(chrome::shown_toolbar_name(s), "violin");
  EXPECT_FALSE(chrome::query_toolbar_tips(s));
  auto& entry = s.history.config.tip_ledger["violin"];
  auto tips = chrome::tips_for_context(2, {});
  entry.seen.insert(tips.begin(), tips.end() - 1);
  EXPECT_FALSE(chrome::query_toolbar_tips(s));
  entry.seen.insert(tips.back());
  EXPECT_TRUE(chrome::query_toolbar_tips(s));
  // Asked to show again, or tips switched off: not done.
  entry.open = true;
  EXPECT_FALSE(chrome::query_toolbar_tips(s));
  entry.open = false;
  app::record_of<records::ToolbarState>(s).show_tip_bar = false;
  EXPECT_FALSE(chrome::query_toolbar_tips(s));
  s.history.config.show_favorites_toolbar = true;
  EXPECT_EQ(chrome::shown_toolbar_name(s), "favorites");
}

// The tools sit in the rail at the window's left edge (or wherever the user
// moved it): no tip sends the user to a toolbox above the score.
TEST(StateHelpers, TipsSendTheUserToTheToolRail) {
  bool names_the_rail = false;
  for (int tool = 0; tool < 64; ++tool)
    for (const char* tip : chrome::tips_of_tool(static_cast<std::uint8_t>(tool))) {
      const std::string text(tip);
      EXPECT_EQ(text.find("toolbox"), std::string::npos) << text;
      names_the_rail |= text.find("tool rail") != std::string::npos;
    }
  EXPECT_TRUE(names_the_rail);
}

TEST(StateHelpers, StampValueTexts) {
  using namespace core;
  const std::pair<std::string_view, std::string_view> texts[] = {
      {variant_name(LeftHandFinger::F1), "F1"},       {variant_name(LeftHandFinger::F4), "F4"},
      {variant_name(LeftHandFinger::F0), "F0"},       {variant_name(LeftHandFinger::X), "X"},
      {variant_name(RightHandFinger::P), "P"},        {variant_name(RightHandFinger::A), "A"},
      {variant_name(RightHandFinger::X), "X"},        {variant_name(StringNumber::S1), "S1"},
      {variant_name(StringNumber::S6), "S6"},         {variant_name(StringNumber::X), "X"},
      {variant_name(AccidentalKind::Sharp), "Sharp"}, {variant_name(AccidentalKind::Natural), "Natural"},
  };
  for (auto [got, want] : texts) EXPECT_EQ(got, want);
  // The variant index is the position in the table: F0 follows F4.
  EXPECT_EQ(static_cast<int>(LeftHandFinger::F0), 4);
  EXPECT_EQ(static_cast<int>(LeftHandFinger::X), 5);
}
