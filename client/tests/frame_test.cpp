// The frame loop in headless frames: a real ImGui context, synthetic input,
// the frame's shapes and the state checked after each frame.
#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "frame/frame_rig.hpp"
#include "room/peers.hpp"
#include "test_paths.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/board/page_plan.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/frame/input_queries.hpp"
#include "tolvarine/client/frame/overlay_cards.hpp"
#include "tolvarine/client/frame/page_render.hpp"
#include "tolvarine/client/frame/shortcuts.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/timeline/state.hpp"
#include "tolvarine/client/tools/selection.hpp"
#include "tolvarine/core/markup/doc/document.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;
using namespace std::chrono_literals;

using namespace tolvarine::client::frame;

TEST(Frame, StagesRunInOrderAndTheHomeScreenEndsTheFrameEarly) {
  FrameRig rig;
  std::vector<std::string> names;
  for (const auto& stage : frame::board_stages()) names.push_back(stage.name);
  // The part pill comes right after the page and room pills.
  const auto part_pill = std::find(names.begin(), names.end(), "part pill");
  ASSERT_NE(part_pill, names.end());
  EXPECT_EQ(*std::prev(part_pill), "room pill");
  EXPECT_EQ(*std::prev(part_pill, 2), "page pill");
  names.erase(part_pill);
  // The timeline's step follows the keyboard commands (Ctrl+Shift+T opens it
  // in the same frame); its bar sits between the pills and the metronome bar.
  // A practise link's replay opens it between the two.
  const auto timeline = std::find(names.begin(), names.end(), "timeline");
  ASSERT_NE(timeline, names.end());
  EXPECT_EQ(*std::prev(timeline), "lesson replay");
  EXPECT_EQ(*std::prev(timeline, 2), "keyboard commands");
  names.erase(std::prev(timeline), std::next(timeline));
  const auto timeline_bar = std::find(names.begin(), names.end(), "timeline bar");
  ASSERT_NE(timeline_bar, names.end());
  EXPECT_EQ(*std::next(timeline_bar), "metronome bar");
  names.erase(timeline_bar);
  // Turning pages without hands: the pedal before the board's stages (in
  // the opening ones, below), then the gestures' step right after the live
  // sync; the acoustic page turn after the score map, and after every turn
  // the setlist's next score; its indicators after the status line; the
  // page holds right before the board takes the scroll request, and the
  // renders of the pages come into view right after it has placed them.
  struct Placed {
    const char* stage;
    const char* next;
  };
  const auto live_sync = std::find(names.begin(), names.end(), "live sync");
  ASSERT_NE(live_sync, names.end());
  EXPECT_EQ(*std::next(live_sync), "hands-free");
  for (auto [stage, next] :
       {Placed{"hands-free", "metronome"}, Placed{"acoustic page turn", "setlist advance"},
        Placed{"setlist advance", "score playback"}, Placed{"hands-free indicators", "markup context menu"},
        Placed{"page holds", "central board"}, Placed{"pages come into view", "room glow"}}) {
    const auto it = std::find(names.begin(), names.end(), stage);
    ASSERT_NE(it, names.end()) << stage;
    EXPECT_EQ(*std::next(it), next) << stage;
    names.erase(it);
  }
  EXPECT_EQ(names, (std::vector<std::string>{
                       "live sync",         "metronome",         "score reading",       "score map",
                       "score playback",    "ruler click track", "passage audition",    "note players",
                       "bar fixer players", "bar fixer",         "magic pen",           "notation toolbar keys",
                       "keyboard commands", "page rendering",    "windows and modals",  "chrome fade",
                       "menu bar",          "title caption",     "tool rail",           "room key",
                       "metronome key",     "tool settings",     "board pills",         "notation toolbar",
                       "page pill",         "room pill",         "metronome bar",       "participant toast",
                       "overlay editors",   "status line",       "markup context menu", "central board",
                       "room glow",         "rhythm editor",     "live change"}));
  // The account's step opens every frame, also one on the home screen; the
  // pedal's closes the opening stages, so that its keys leave the input
  // before the prologue's shortcuts and every later stage read it.
  EXPECT_STREQ(frame::kOpeningStageOrder[0], "account");
  EXPECT_STREQ(std::end(frame::kOpeningStageOrder)[-1], "page-turn pedal");
  int runs = 0;
  bool modal_seen = false;
  Row probe(frame::board_stages(), frame::FrameStage{"probe", [&](app::AppState&, Context&, frame::FrameOutputs& out) {
                                                       ++runs;
                                                       modal_seen = out.modal_open;
                                                     }});
  rig.frame();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(modal_seen);
  // A dialog of the modal gate: the stages still run, told that it is up,
  // and the tool keys do nothing.
  bool dialog = true;
  {
    Row gate(frame::modal_gates(), frame::ModalGate{"dialog", [&](const app::AppState&) { return dialog; }});
    rig.frame({press(Key::P)});
    EXPECT_TRUE(modal_seen);
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state()).active_tool, 0);
  }
  // No document: the prologue draws the frame, nothing after it runs.
  rig.state().document.source = app::NoDocument{};
  rig.frame({press(Key::P)});
  EXPECT_EQ(runs, 2);
  // The view rotation is the document's during the frame and put back after.
  rig.state().document.source = app::LocalDocument{};
  {
    auto map = rig.state().document.markup_doc->get_or_create_map(core::markup_maps::document_crop);
    auto txn = rig.state().document.markup_doc->write();
    (void)map.insert(txn, core::kCropKey,
                     crdt::Value::bytes(core::to_record_bytes(core::DocumentCrop{0, 0, 1, 1, 90})));
  }
  std::uint8_t seen_rotation = 0;
  Row rotation(frame::board_stages(),
               frame::FrameStage{"rotation", [&](app::AppState&, Context&, frame::FrameOutputs&) {
                                   seen_rotation = core::view_rotation();
                                 }});
  rig.frame();
  EXPECT_EQ(seen_rotation, 1);
  EXPECT_EQ(core::view_rotation(), 0);
  EXPECT_EQ(rig.state().document.document_crop_cache.rotation_degrees, 90);
}

TEST(Frame, CropRotationGivesQuarterTurns) {
  struct Case {
    std::uint16_t degrees;
    std::uint8_t turns;
  };
  for (auto c : {Case{0, 0}, Case{90, 1}, Case{180, 2}, Case{270, 3}, Case{45, 0}}) {
    app::AppState state = app::construct_app_state({});
    auto map = state.document.markup_doc->get_or_create_map(core::markup_maps::document_crop);
    {
      auto txn = state.document.markup_doc->write();
      (void)map.insert(txn, core::kCropKey,
                       crdt::Value::bytes(core::to_record_bytes(core::DocumentCrop{0, 0, 1, 1, c.degrees})));
    }
    EXPECT_EQ(frame::sync_document_crop(state), c.turns) << c.degrees;
  }
}

TEST(Frame, ToolKeysAndTheirGuards) {
  FrameRig rig;
  auto& t = app::record_of<records::ToolState>(rig.state());
  // Toggle keys: P selects the pen, P again none; two letters in one frame
  // apply in turn.
  rig.frame({press(Key::P)});
  EXPECT_EQ(t.active_tool, 1);
  rig.frame({press(Key::P)});
  EXPECT_EQ(t.active_tool, 0);
  rig.frame({press(Key::V), press(Key::G)});
  EXPECT_EQ(t.active_tool, 14);
  // Ctrl+R goes back to the tool before, and again to return.
  rig.frame({press(Key::H)});
  rig.frame({press(Key::R, kCtrl)}, kCtrl);
  EXPECT_EQ(t.active_tool, 14);
  rig.frame({press(Key::R, kCtrl)}, kCtrl);
  EXPECT_EQ(t.active_tool, 2);
  rig.frame({press(Key::R, kCtrl)}, kCtrl);
  EXPECT_EQ(t.active_tool, 14);
  // A letter with Ctrl held is no tool key.
  rig.frame({press(Key::E, kCtrl)}, kCtrl);
  EXPECT_EQ(t.active_tool, 14);
  // U toggles the passage audition while the experiment is on.
  rig.frame({press(Key::U)});
  EXPECT_EQ(t.active_tool, records::kPassageAuditionTool);
  rig.state().history.config.enable_experimental_audition = false;
  rig.frame({press(Key::U)});
  EXPECT_EQ(t.active_tool, records::kPassageAuditionTool);
  // In a read-only room and while the timeline is open no letter works.
  rig.state().document.room_read_only = true;
  rig.frame({press(Key::P)});
  EXPECT_EQ(t.active_tool, records::kPassageAuditionTool);
  rig.state().document.room_read_only = false;
  app::record_of<timeline::TimelineState>(rig.state()).open = true;
  rig.frame({press(Key::P)});
  EXPECT_EQ(t.active_tool, records::kPassageAuditionTool);
  app::record_of<timeline::TimelineState>(rig.state()).open = false;
  // Ctrl+Q asks the window to close.
  rig.frame({press(Key::Q, kCtrl)}, kCtrl);
  EXPECT_TRUE(rig.runner.context().output().commands.close);
}

TEST(Frame, LettersTypedIntoATextFieldNeverSwitchTools) {
  FrameRig rig;
  std::string text;
  Row field(frame::board_stages(), frame::FrameStage{"field", [&](app::AppState&, Context&, frame::FrameOutputs&) {
                                                       ImGui::SetNextWindowPos(ImVec2(10, 10));
                                                       ImGui::Begin("field");
                                                       if (!ImGui::IsAnyItemActive()) ImGui::SetKeyboardFocusHere();
                                                       char buf[64] = {};
                                                       std::snprintf(buf, sizeof(buf), "%s", text.c_str());
                                                       ImGui::InputText("##t", buf, sizeof(buf));
                                                       text = buf;
                                                       ImGui::End();
                                                     }});
  rig.frame();
  rig.frame();
  rig.frame({press(Key::P), TextEvent{"p"}});
  rig.frame({press(Key::E), TextEvent{"e"}, press(Key::Delete)});
  EXPECT_EQ(text, "pe");
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state()).active_tool, 0);
}

TEST(Frame, DeleteRemovesTheSelectionWhenAllowed) {
  FrameRig rig;
  auto& s = rig.state();
  rig.add_stroke("stroke-1", "me");
  rig.add_stroke("stroke-2", "someone-else");
  s.history.config.username = "me";
  s.document.source = app::RoomDocument{"ROOM", std::nullopt, 2};
  // Another author's mark in a room asks its owner first: nothing happens.
  app::record_of<records::ToolState>(s).selection = core::MarkupKind{core::MarkupVariant::Stroke, "stroke-2"};
  rig.frame({press(Key::Delete)});
  EXPECT_TRUE(app::record_of<records::ToolState>(s).selection.has_value());
  // A read-only room, or the open timeline, deletes nothing.
  app::record_of<records::ToolState>(s).selection = core::MarkupKind{core::MarkupVariant::Stroke, "stroke-1"};
  s.document.room_read_only = true;
  EXPECT_FALSE(tools::delete_selection(s));
  s.document.room_read_only = false;
  app::record_of<timeline::TimelineState>(s).open = true;
  EXPECT_FALSE(tools::delete_selection(s));
  app::record_of<timeline::TimelineState>(s).open = false;
  rig.frame({press(Key::Backspace)});
  EXPECT_FALSE(app::record_of<records::ToolState>(s).selection.has_value());
  auto left = core::read_markup_doc(*s.document.markup_doc);
  EXPECT_FALSE(left.strokes.contains("stroke-1"));
  EXPECT_TRUE(left.strokes.contains("stroke-2"));
  EXPECT_FALSE(s.document.markup.strokes.contains("stroke-1"));
}

TEST(Frame, UndoEscapeAndFullScreen) {
  FrameRig rig;
  auto& s = rig.state();
  s.document.markup_undo->stop_capturing();
  rig.add_stroke("stroke-1");
  // Ctrl+Z while a past mark is shown does nothing; then it undoes.
  app::record_of<timeline::TimelineState>(s).position = 0;
  rig.frame({press(Key::Z, kCtrl)}, kCtrl);
  EXPECT_TRUE(core::read_markup_doc(*s.document.markup_doc).strokes.contains("stroke-1"));
  app::record_of<timeline::TimelineState>(s).position.reset();
  rig.frame({press(Key::Z, kCtrl)}, kCtrl);
  EXPECT_FALSE(s.document.markup.strokes.contains("stroke-1"));
  rig.frame({press(Key::Z, kCtrlShift)}, kCtrlShift);
  EXPECT_TRUE(s.document.markup.strokes.contains("stroke-1"));
  // F11 enters full screen; Escape leaves it and ends the tool in the same frame.
  rig.frame({press(Key::P)});
  rig.frame({press(Key::F11)});
  EXPECT_TRUE(s.shell.fullscreen);
  EXPECT_EQ(rig.runner.context().output().commands.fullscreen, true);
  app::record_of<records::ToolState>(s).selection = core::MarkupKind{core::MarkupVariant::Stroke, "stroke-1"};
  rig.frame({press(Key::Escape)});
  EXPECT_FALSE(s.shell.fullscreen);
  EXPECT_EQ(rig.runner.context().output().commands.fullscreen, false);
  EXPECT_EQ(app::record_of<records::ToolState>(s).active_tool, 0);
  EXPECT_FALSE(app::record_of<records::ToolState>(s).selection.has_value());
}

TEST(Frame, CtrlSSavesTheAnnotationFile) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("tolvarine-frame-save-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  FrameRig rig;
  auto& d = rig.state().document;
  d.path = dir / "Etude.pdf";
  d.pdf_bytes = std::vector<std::uint8_t>{'%', 'P', 'D', 'F'};
  rig.add_stroke("stroke-1");
  const fs::path zelk = dir / "Etude.zelk";
  // Not while a dialog owns the keyboard, not with Shift.
  {
    Row gate(frame::modal_gates(), frame::ModalGate{"dialog", [](const app::AppState&) { return true; }});
    rig.frame({press(Key::S, kCtrl)}, kCtrl);
  }
  rig.frame({press(Key::S, kCtrlShift)}, kCtrlShift);
  EXPECT_FALSE(fs::exists(zelk));
  // Ctrl+Shift+S asks where to save; cancelled, nothing is written.
  ASSERT_TRUE(d.save_as_prompt.has_value());
  rig.frame({press(Key::Escape)});
  EXPECT_FALSE(d.save_as_prompt.has_value());
  EXPECT_FALSE(fs::exists(zelk));
  testing::internal::CaptureStdout();
  rig.frame({press(Key::S, kCtrl)}, kCtrl);
  (void)testing::internal::GetCapturedStdout();
  EXPECT_TRUE(fs::exists(zelk));
  EXPECT_EQ(d.status_text, "Saved annotations (.zelk)");
  // A failed save is shown.
  fs::remove(zelk);
  fs::create_directory(zelk);
  testing::internal::CaptureStderr();
  rig.frame({press(Key::S, kCtrl)}, kCtrl);
  (void)testing::internal::GetCapturedStderr();
  // It says why, not only that it failed.
  ASSERT_TRUE(d.status_text.has_value());
  EXPECT_EQ(d.status_text->rfind("Could not save the annotation file " + zelk.string() + ": ", 0), 0u)
      << *d.status_text;
  EXPECT_GT(d.status_text->size(), ("Could not save the annotation file " + zelk.string() + ": ").size());
  fs::remove_all(dir);
}

TEST(Frame, ZoomIsClampedAndStampedForTheRender) {
  FrameRig rig;
  auto& d = rig.state().document;
  for (int i = 0; i < 10; ++i) rig.frame({press(Key::Equals, kCtrl)}, kCtrl);
  EXPECT_FLOAT_EQ(d.zoom, chrome::kMaxZoom);
  EXPECT_TRUE(d.zoom_changed_at.has_value());
  for (int i = 0; i < 20; ++i) rig.frame({press(Key::Minus, kCtrl)}, kCtrl);
  EXPECT_FLOAT_EQ(d.zoom, chrome::kMinZoom);
  rig.frame({press(Key::Num0, kCtrl)}, kCtrl);
  EXPECT_FLOAT_EQ(d.zoom, 1.0f);
  // Presses typed faster than the frames come land in one frame: each one
  // counts, as it does a frame apart.
  rig.frame({press(Key::Equals, kCtrl), press(Key::Equals, kCtrl), press(Key::Equals, kCtrl)}, kCtrl);
  EXPECT_FLOAT_EQ(d.zoom, 1.2f * 1.2f * 1.2f);
  rig.frame({press(Key::Minus, kCtrl), press(Key::Minus, kCtrl)}, kCtrl);
  EXPECT_FLOAT_EQ(d.zoom, 1.2f * 1.2f * 1.2f * 0.8f * 0.8f);
  rig.frame({press(Key::Num0, kCtrl)}, kCtrl);
  EXPECT_FLOAT_EQ(d.zoom, 1.0f);
  rig.frame({ScrollEvent{{0, 10}}}, kCtrl);
  EXPECT_FLOAT_EQ(d.zoom, 1.1f);
  rig.frame({ScrollEvent{{0, -10}}}, kCtrl);
  EXPECT_FLOAT_EQ(d.zoom, 1.1f * 0.9f);
  // Scrolling without Ctrl is no zoom.
  rig.frame({ScrollEvent{{0, 10}}});
  EXPECT_FLOAT_EQ(d.zoom, 1.1f * 0.9f);
}

TEST(Frame, RenderWatchWithAnInjectedClock) {
  FrameRig rig;
  auto& s = rig.state();
  auto& d = s.document;
  Context& c = rig.runner.context();
  const auto t0 = Clock::now();
  d.pdf_bytes = std::vector<std::uint8_t>{1, 2, 3};
  auto start = [&](auto& tx) {
    auto [sender, receiver] = base::make_channel<app::PdfRenderMsg>();
    tx.emplace(std::move(sender));
    d.page_render_rx = std::move(receiver);
    d.page_render_started = t0;
    d.render_failed = false;
  };
  // Nothing for 10 s exactly is no hang; 10.5 s is, reported once, and the
  // document keeps its bytes for saving.
  std::optional<base::Sender<app::PdfRenderMsg>> tx;
  start(tx);
  frame::watch_page_render(s, c, t0 + 10s);
  EXPECT_TRUE(d.page_render_rx.has_value());
  frame::watch_page_render(s, c, t0 + 10500ms);
  EXPECT_FALSE(d.page_render_rx.has_value());
  EXPECT_EQ(d.status_text, frame::kRenderHungText);
  EXPECT_TRUE(d.pdf_bytes.has_value());
  EXPECT_TRUE(d.render_failed);
  // Sizes after 9 s, then a minute of rendering: no hang.
  start(tx);
  d.status_text.reset();
  (void)tx->send(app::PdfRenderMsg{app::PdfRenderMsg::PageSizes{{{612, 792}, {612, 792}}}});
  frame::watch_page_render(s, c, t0 + 9s);
  frame::watch_page_render(s, c, t0 + 70s);
  EXPECT_TRUE(d.page_render_rx.has_value());
  EXPECT_EQ(d.page_sizes.size(), 2u);
  EXPECT_FALSE(d.status_text.has_value());
  // Pictures go to their pages; one for a page beyond the count is dropped,
  // and a page that could not be drawn says so on its place.
  ASSERT_EQ(app::record_of<records::BoardRecord>(s).page_textures.size(), 2u);
  (void)tx->send(app::PdfRenderMsg{app::PdfRenderMsg::PageImage{0, {2, 3, std::vector<std::uint8_t>(24, 9)}}});
  (void)tx->send(app::PdfRenderMsg{app::PdfRenderMsg::PageImage{7, {2, 3, std::vector<std::uint8_t>(24, 9)}}});
  (void)tx->send(app::PdfRenderMsg{app::PdfRenderMsg::ContentBounds{1, core::NormRect{0.1f, 0.2f, 0.9f, 0.8f}}});
  (void)tx->send(app::PdfRenderMsg{app::PdfRenderMsg::PageError{1, "bad content stream"}});
  frame::watch_page_render(s, c, t0 + 71s);
  EXPECT_EQ(app::record_of<records::BoardRecord>(s).page_textures[0].width(), 2u);
  EXPECT_EQ(app::record_of<records::BoardRecord>(s).page_textures[1].width(), 1u);
  ASSERT_EQ(d.page_boxes.size(), 2u);
  EXPECT_TRUE(d.page_boxes[1].has_value());
  EXPECT_EQ(app::record_of<records::BoardRecord>(s).page_errors.at(1), "bad content stream");
  EXPECT_FALSE(d.status_text.has_value()) << "one bad page is not a failed render";
  // A worker gone without its last word, and one that reports an error.
  tx.reset();
  frame::watch_page_render(s, c, t0 + 72s);
  EXPECT_EQ(d.status_text, "Failed to load PDF: thread panicked");
  start(tx);
  (void)tx->send(app::PdfRenderMsg{app::PdfRenderMsg::Error{"broken xref"}});
  frame::watch_page_render(s, c, t0 + 1s);
  EXPECT_EQ(d.status_text, "Failed to load PDF: broken xref");
  // A failed render does not start again from the same bytes on a zoom change.
  d.zoom_changed_at = t0;
  frame::watch_page_render(s, c, t0 + 1s);
  EXPECT_FALSE(d.page_render_rx.has_value());
}

// The frame that starts the render of a settled zoom is asked for by the
// frames before it: nothing else may wake the window after the zoom's key.
TEST(Frame, AZoomAsksForTheFrameWhereItHasSettled) {
  FrameRig rig;
  auto& s = rig.state();
  auto& d = s.document;
  Context& c = rig.runner.context();
  for (const auto ago : {0ms, 200ms, 450ms}) {
    // One frame time for the zoom and the watch: a loaded machine's pause
    // between them must not settle the zoom early. The signal times the
    // request on the real clock, so the time the watch took is left out.
    const auto now = Clock::now();
    const auto changed = now - ago;
    d.zoom_changed_at = changed;
    (void)c.repaint_signal()->take();
    frame::watch_page_render(s, c, now);
    const auto took = Clock::now() - now;
    const auto due = c.repaint_signal()->peek();
    ASSERT_TRUE(due.has_value()) << ago.count();
    EXPECT_GT(*due - changed, frame::kZoomSettle) << ago.count();
    EXPECT_LT(*due - changed - took, frame::kZoomSettle + 50ms) << ago.count();
  }
  // Settled: no further frame is asked for its sake.
  d.zoom_changed_at = Clock::now() - 501ms;
  (void)c.repaint_signal()->take();
  frame::watch_page_render(s, c, Clock::now());
  EXPECT_FALSE(d.zoom_changed_at.has_value());
  EXPECT_FALSE(c.repaint_signal()->peek().has_value());
}

TEST(Frame, ASettledZoomStartsANewRenderAndDropsTheOldOne) {
  FrameRig rig;
  auto& s = rig.state();
  auto& d = s.document;
  Context& c = rig.runner.context();
  std::ifstream in(std::string(TOLVARINE_SOURCE_DIR) + "/render/tests/data/pages.pdf", std::ios::binary);
  d.pdf_bytes = std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto [old_tx, old_rx] = base::make_channel<app::PdfRenderMsg>();
  d.page_render_rx = std::move(old_rx);
  // The first render gave the sizes and the placeholders.
  d.page_sizes.assign(4, {612, 792});
  records::reset_page_textures(app::record_of<records::BoardRecord>(s), c.textures(), 4);
  const auto t0 = Clock::now();
  d.zoom_changed_at = t0;
  d.blank_score_open = true;
  frame::watch_page_render(s, c, t0 + 500ms);
  EXPECT_TRUE(d.zoom_changed_at.has_value());
  frame::watch_page_render(s, c, t0 + 501ms);
  EXPECT_FALSE(d.zoom_changed_at.has_value());
  // The older worker's messages are lost.
  EXPECT_FALSE(old_tx.send(app::PdfRenderMsg{app::PdfRenderMsg::PageSizes{{{1, 1}}}}));
  EXPECT_TRUE(platform::testing::wait_until([&] {
    frame::watch_page_render(s, c, Clock::now());
    return !d.page_render_rx;
  }));
  // A render at a new zoom sends no sizes; every page got its picture in
  // place of its placeholder.
  EXPECT_EQ(d.page_sizes.size(), 4u);
  ASSERT_EQ(app::record_of<records::BoardRecord>(s).page_textures.size(), 4u);
  for (const auto& texture : app::record_of<records::BoardRecord>(s).page_textures) EXPECT_GT(texture.width(), 1u);
  EXPECT_TRUE(d.blank_score_open) << "a new render of the same document keeps what it is";
}

// A jump to a page the running render will not draw drops that render and
// starts one at once, the part of the page in view first at a high zoom; a
// page the running render draws waits for it.
TEST(Frame, AJumpToAPageTheRenderWillNotDrawStartsARenderOfItsOwn) {
  FrameRig rig;
  auto& s = rig.state();
  auto& d = s.document;
  auto& b = app::record_of<records::BoardRecord>(s);
  Context& c = rig.runner.context();
  std::ifstream in(std::string(TOLVARINE_SOURCE_DIR) + "/render/tests/data/pages.pdf", std::ios::binary);
  d.pdf_bytes = std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  d.page_sizes = {{420, 595}, {842, 595}, {540, 720}, {595, 842}};
  records::reset_page_textures(b, c.textures(), 4);
  d.zoom = 3.0f;
  const float sharp = board::sharp_page_scale(s);
  auto [old_tx, old_rx] = base::make_channel<app::PdfRenderMsg>();
  d.page_render_rx = std::move(old_rx);
  b.pages_drawing = {{1, sharp, std::nullopt}, {2, sharp, std::nullopt}};
  // In view: page 1, which the running render draws.
  d.current_page = 1;
  b.visible_pages = {1};
  frame::watch_page_render(s, c, Clock::now());
  EXPECT_TRUE(old_tx.send(app::PdfRenderMsg{app::PdfRenderMsg::ContentBounds{2, std::nullopt}})) << "kept";
  // Now page 3, a corner of it.
  d.current_page = 3;
  b.visible_pages = {3};
  b.visible_parts[3] = {0.1f, 0.0f, 0.55f, 0.24f};
  frame::watch_page_render(s, c, Clock::now());
  EXPECT_TRUE(d.page_render_rx.has_value());
  EXPECT_FALSE(old_tx.send(app::PdfRenderMsg{app::PdfRenderMsg::ContentBounds{2, std::nullopt}})) << "dropped";
  ASSERT_GE(b.pages_drawing.size(), 2u);
  const auto part = board::view_part_to_draw(s, 3, sharp);
  ASSERT_TRUE(part.has_value());
  EXPECT_EQ(b.pages_drawing[0], (render::PagePlan{3, sharp, part}));
  EXPECT_EQ(b.pages_drawing[1], (render::PagePlan{3, sharp, std::nullopt}));
  EXPECT_TRUE(platform::testing::wait_until([&] {
    frame::watch_page_render(s, c, Clock::now());
    return !d.page_render_rx;
  }));
  EXPECT_FLOAT_EQ(b.page_scales[3], sharp);
  // The piece stays over the page while it covers the view, and goes once
  // the view moves off it.
  ASSERT_TRUE(b.view_piece.has_value());
  EXPECT_EQ(b.view_piece->part, *part);
  EXPECT_EQ(b.view_piece->texture.width(), part->width);
  b.visible_parts[3] = {0.1f, 0.5f, 0.55f, 0.74f};
  frame::watch_page_render(s, c, Clock::now());
  EXPECT_FALSE(b.view_piece.has_value());
}

TEST(Frame, AShieldTakesThePointerFromWhatLiesBeneathItsModal) {
  HeadlessRunner runner;
  Context& c = runner.context();
  bool shielded = false;
  int behind_clicks = 0, modal_clicks = 0;
  auto body = [&](Context& ctx) {
    ImGui::SetNextWindowPos(ImVec2(20, 20));
    ImGui::Begin("behind", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize);
    if (ImGui::Button("beneath", ImVec2(120, 40))) ++behind_clicks;
    ImGui::End();
    if (!shielded) return;
    frame::show_shield(ctx, "test_modal_shield");
    if (frame::begin_modal(ctx, "test_modal", core::AppTheme::SonataGold, 200))
      if (ImGui::Button("inside", ImVec2(100, 30))) ++modal_clicks;
    frame::end_modal();
  };
  auto click = [&](Point p) {
    runner.frame_of(body, {PointerMoved{p}});
    runner.frame_of(body, {PointerButtonEvent{p, PointerButton::Primary, true, {}}});
    runner.frame_of(body, {PointerButtonEvent{p, PointerButton::Primary, false, {}}});
  };
  runner.frame_of(body);
  runner.frame_of(body);
  click({40, 40});
  EXPECT_EQ(behind_clicks, 1);
  shielded = true;
  runner.frame_of(body);
  click({40, 40});
  EXPECT_EQ(behind_clicks, 1);
  // The modal sits centred above its shield and takes its own clicks.
  click({400, 300});
  EXPECT_EQ(modal_clicks, 1);
  // The shield paints the whole screen black at alpha 160.
  bool painted = false;
  for (const auto& s : c.shapes())
    if (const auto* r = std::get_if<RectShape>(&s.shape.kind))
      painted = painted || (r->fill == frame::kShieldColor && r->rect.width() == 800 && r->rect.height() == 600);
  EXPECT_TRUE(painted);
}

TEST(Frame, ModalFrameStyleByTheme) {
  auto dark = frame::modal_frame_style(core::AppTheme::DarkRosewood);
  auto gold = frame::modal_frame_style(core::AppTheme::SonataGold);
  EXPECT_EQ(dark.shadow_blur, 24);
  EXPECT_EQ(dark.shadow.a, 150);
  EXPECT_EQ(gold.shadow_blur, 20);
  EXPECT_EQ(gold.shadow.a, 50);
  EXPECT_EQ(gold.margin_x, 24);
  EXPECT_EQ(gold.margin_y, 20);
  EXPECT_EQ(gold.rounding, 12);
  EXPECT_EQ(frame::modal_frame_style(static_cast<core::AppTheme>(9)), gold);
}

TEST(Frame, InputQueries) {
  HeadlessRunner runner;
  Context& c = runner.context();
  const Modifiers cmd_shift{.shift = true, .command = true};
  const Modifiers ctrl_shift{.ctrl = true, .shift = true};
  auto keys_left = [&] {
    std::vector<Key> keys;
    for (const auto& e : c.input().events)
      if (const auto* k = std::get_if<KeyEvent>(&e)) keys.push_back(k->key);
    return keys;
  };
  // Of a pair pressed together only the one tried first goes.
  runner.frame_of(
      [&](Context& ctx) {
        EXPECT_TRUE(frame::consume_either_shortcut(ctx, toolkit::command(Key::A, true), toolkit::ctrl(Key::A, true)));
        EXPECT_EQ(keys_left(), std::vector<Key>{Key::A});
        EXPECT_TRUE(frame::consume_transpose_shortcut(ctx) == false);
      },
      {press(Key::A, cmd_shift), press(Key::A, ctrl_shift)});
  // Redo in its order of four.
  runner.frame_of(
      [&](Context& ctx) {
        EXPECT_TRUE(
            frame::consume_any_of_four_shortcuts(ctx, {toolkit::command(Key::Z, true), toolkit::ctrl(Key::Z, true),
                                                       toolkit::command(Key::Y), toolkit::ctrl(Key::Y)}));
        EXPECT_TRUE(keys_left().empty());
      },
      {press(Key::Y, kCtrl)});
  // Pedal learning: a repeat is no press; the press takes every event of its key.
  struct Capture {
    const char* what;
    std::vector<RawEvent> events;
    std::optional<Key> key;
    std::vector<Key> left;
  };
  const Capture captures[] = {
      {"no key", {TextEvent{"x"}}, std::nullopt, {}},
      {"repeat first", {KeyEvent{Key::B, true, true, {}}, press(Key::C)}, Key::C, {Key::B}},
      {"press then repeats",
       {press(Key::N), KeyEvent{Key::N, true, true, {}}, press(Key::M), KeyEvent{Key::N, false, false, {}}},
       Key::N,
       {Key::M}},
  };
  for (const auto& cap : captures)
    runner.frame_of(
        [&](Context& ctx) {
          EXPECT_EQ(frame::capture_next_key_press(ctx), cap.key) << cap.what;
          EXPECT_EQ(keys_left(), cap.left) << cap.what;
        },
        cap.events);
  runner.frame_of(
      [&](Context& ctx) {
        frame::filter_pedal_keys(ctx, [](const KeyEvent& e) { return e.key != Key::PageDown; });
        EXPECT_EQ(keys_left(), (std::vector<Key>{Key::Left, Key::Right}));
      },
      {press(Key::Left), press(Key::PageDown), press(Key::Right)});
  // The pointer: a press and release in place is a click.
  runner.frame_of([](Context&) {}, {PointerMoved{{50, 50}}});
  runner.frame_of(
      [&](Context& ctx) {
        auto p = frame::read_pointer_snapshot(ctx);
        EXPECT_TRUE(p.any_down && p.any_pressed && !p.clicked);
      },
      {PointerButtonEvent{{50, 50}, PointerButton::Primary, true, {}}});
  runner.frame_of(
      [&](Context& ctx) {
        EXPECT_EQ(frame::read_pointer_snapshot(ctx), (frame::PointerSnapshot{false, false, true, true, true}));
      },
      {PointerButtonEvent{{50, 50}, PointerButton::Primary, false, {}}, press(Key::Escape)});
}

TEST(Frame, UsableScreenLeavesRoomForTheBottomBar) {
  FrameRig rig;
  rig.frame();
  auto& s = rig.state();
  app::record_of<records::ToolbarState>(s).show_bottom_bar = true;
  EXPECT_EQ(chrome::usable_screen(s, rig.runner.context()).bottom, 544);
  s.shell.fullscreen = true;
  EXPECT_EQ(chrome::usable_screen(s, rig.runner.context()).bottom, 600);
}

TEST(Frame, OverlayCardsFadeAndPlacement) {
  struct Fade {
    std::optional<float> (*rule)(double);
    double at;
    std::optional<float> opacity;
  };
  const Fade fades[] = {
      {frame::pause_message_opacity, 0.1, 1.0f},       {frame::pause_message_opacity, 0.35, 0.5f},
      {frame::pause_message_opacity, 0.6, {}},         {frame::page_turn_indicator_opacity, 250, 1.0f},
      {frame::page_turn_indicator_opacity, 425, 0.5f}, {frame::page_turn_indicator_opacity, 600, {}},
      {frame::annotation_pill_opacity, 1.5, 1.0f},     {frame::annotation_pill_opacity, 1.65, 0.25f},
      {frame::annotation_pill_opacity, 1.8, {}},
  };
  for (const auto& f : fades) {
    auto got = f.rule(f.at);
    ASSERT_EQ(got.has_value(), f.opacity.has_value()) << f.at;
    if (got) {
      EXPECT_NEAR(*got, *f.opacity, 1e-5) << f.at;
    }
  }
  const base::Rect screen{0, 0, 800, 600};
  EXPECT_EQ(frame::place_card(screen, frame::CardAnchor::TopCenter, {0, 96}),
            (frame::CardPlacement{{400, 96}, {0.5f, 0}}));
  EXPECT_EQ(frame::place_card(screen, frame::CardAnchor::BottomRight, {-20, -64}),
            (frame::CardPlacement{{780, 536}, {1, 1}}));
  EXPECT_EQ(frame::place_card(screen, frame::CardAnchor::BottomLeft, {16, -16}),
            (frame::CardPlacement{{16, 584}, {0, 1}}));
  EXPECT_EQ(frame::place_card(screen, frame::CardAnchor::Fixed, {270, 8}), (frame::CardPlacement{{270, 8}, {0, 0}}));
  EXPECT_EQ(frame::popup_surface(core::AppTheme::DarkRosewood).shadow->color.a, 120);
  EXPECT_EQ(frame::popup_surface(std::nullopt), frame::popup_surface(core::AppTheme::SonataGold));
  EXPECT_EQ(frame::popup_surface(std::nullopt).shadow->color.a, 40);
}

TEST(Frame, OverlayCardsInAHeadlessFrame) {
  HeadlessRunner runner;
  Context& c = runner.context();
  auto texts = [&] {
    std::vector<std::string> out;
    for (const auto& s : c.shapes())
      if (const auto* t = std::get_if<TextShape>(&s.shape.kind)) out.push_back(t->text);
    return out;
  };
  frame::CardArea menu{"markup_menu", frame::CardAnchor::Fixed, {100, 100}, frame::CardOrder::Foreground};
  std::optional<std::string> target;
  frame::ContextMenuChoice choice;
  auto body = [&](Context& ctx) { choice = frame::show_markup_context_menu(ctx, menu, std::nullopt, target); };
  runner.frame_of(body);
  runner.frame_of(body);
  EXPECT_EQ(texts(), std::vector<std::string>{"Delete"});
  target = "tape-1";
  runner.frame_of(body);
  EXPECT_EQ(texts(), (std::vector<std::string>{"Delete", "Flash 2s"}));
  // A click on the first item chooses "Delete".
  Point item{120, 112};
  runner.frame_of(body, {PointerMoved{item}});
  runner.frame_of(body, {PointerButtonEvent{item, PointerButton::Primary, true, {}}});
  runner.frame_of(body, {PointerButtonEvent{item, PointerButton::Primary, false, {}}});
  EXPECT_TRUE(choice.delete_chosen);
  EXPECT_FALSE(choice.flash_chosen);

  // The pause message: the text in the status colour, 14 points, centred at the top.
  frame::CardArea pause{"pause_message", frame::CardAnchor::TopCenter, {0, 96}, frame::CardOrder::Tooltip};
  auto flash = [&](Context& ctx) {
    frame::show_status_flash_card(ctx, pause, 1.0f, frame::kStatusAmber, "⏸ Auto-Scroll Paused");
  };
  runner.frame_of(flash);
  runner.frame_of(flash);
  ASSERT_EQ(c.shapes().size(), 1u);
  const auto& text = std::get<TextShape>(c.shapes()[0].shape.kind);
  EXPECT_EQ(text.size, 14);
  EXPECT_EQ(text.color, frame::kStatusAmber);
  EXPECT_GT(text.pos.y, 96);
  EXPECT_LT(text.pos.x, 400);
}
