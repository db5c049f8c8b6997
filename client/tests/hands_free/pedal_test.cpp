// The page-turn pedal in the program's frames: its keys through synthetic key
// events (debounce, held keys, modifiers, the Space and Backspace rules), the
// actions it carries out, learn mode and the page-turn indicator.
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "frame/frame_rig.hpp"
#include "tolvarine/base/files.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/comments/comment_pins.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/hands_free/page_turn.hpp"
#include "tolvarine/client/hands_free/state.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/metronome/engine.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/core/markup/comment_signs.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/render/blank_pages/blank_pdf.hpp"

namespace tolvarine::client::hands_free {
namespace {

using core::PageViewMode;
using core::PedalAction;
using core::StandardPedalKey;
using Kind = StandardPedalKey::Kind;

// The two flags are pressed and repeat. A release has neither; the auto-repeat of a held key,
// built by `repeat`, has both, which is how the pedal can tell it from a new press.
toolkit::KeyEvent release(toolkit::Key k) { return {k, false, false, {}}; }
toolkit::KeyEvent repeat(toolkit::Key k) { return {k, true, true, {}}; }

struct PedalRig : frame::FrameRig {
  // Gives the score its page sizes without loading a document, enough for turning pages. With the
  // default of five the last page has index 4, which the expected pages below count on.
  explicit PedalRig(std::size_t pages = 5) {
    state().document.page_sizes.assign(pages, {612, 792});
    state().audio_output_mode = 2;  // no sound device in the tests
  }
  // One frame `seconds` after the previous one.
  void after(double seconds, std::vector<toolkit::RawEvent> events = {}) {
    // The wait comes before the events: they arrive in a frame whose time is `seconds` later than
    // the last. Debounce, holds and the indicator are all tested through this step.
    runner.frame(std::move(events), {}, seconds);
  }
  std::uint64_t page() { return state().document.current_page; }
};

TEST(Pedal, KeysCodeAsTheirPedalKeys) {
  struct Case {
    toolkit::Key key;
    StandardPedalKey code;
  };
  // Keys with a kind of their own map to it, and letters and digits become lower-case characters.
  // F5 has neither, so it falls back to its raw key number, which lets learn mode bind it all the
  // same.
  const Case cases[] = {
      {toolkit::Key::PageDown, {Kind::PageDown}},
      {toolkit::Key::PageUp, {Kind::PageUp}},
      {toolkit::Key::Down, {Kind::ArrowDown}},
      {toolkit::Key::Up, {Kind::ArrowUp}},
      {toolkit::Key::Right, {Kind::ArrowRight}},
      {toolkit::Key::Left, {Kind::ArrowLeft}},
      {toolkit::Key::Space, {Kind::Space}},
      {toolkit::Key::Enter, {Kind::Enter}},
      {toolkit::Key::Backspace, {Kind::Backspace}},
      {toolkit::Key::A, {Kind::Char, 'a'}},
      {toolkit::Key::Z, {Kind::Char, 'z'}},
      {toolkit::Key::Num5, {Kind::Char, '5'}},
      {toolkit::Key::F5, {Kind::RawKeyCode, static_cast<std::uint32_t>(toolkit::Key::F5)}},
  };
  for (const auto& c : cases) EXPECT_EQ(hands_free::pedal_key_code(c.key), c.code) << static_cast<int>(c.key);
}

TEST(Pedal, BoundKeysTurnPagesAndLeaveTheRestOfTheFrame) {
  PedalRig rig;
  struct Step {
    const char* what;
    double after;
    std::vector<toolkit::RawEvent> events;
    std::uint64_t page;
  };
  // One rig runs through all the rows, so held keys and the time of the last turn carry over. The
  // second press comes 0.2 s after the turn and is ignored, but leaves the key down, so the third
  // row has to release it first; its turn comes 0.7 s after the first. From then on Right stays
  // held until the Ctrl row lets it go.
  const Step steps[] = {
      {"page down turns", 1.0, {frame::press(toolkit::Key::PageDown), release(toolkit::Key::PageDown)}, 1},
      {"a second press within the debounce time does not", 0.2, {frame::press(toolkit::Key::PageDown)}, 1},
      {"released and pressed after it does",
       0.5,
       {release(toolkit::Key::PageDown), frame::press(toolkit::Key::Right)},
       2},
      {"auto-repeat of a held key is swallowed", 0.6, {repeat(toolkit::Key::Right), repeat(toolkit::Key::Right)}, 2},
      {"a held key pressed again does nothing", 0.6, {frame::press(toolkit::Key::Right)}, 2},
      {"with Ctrl the key is not the pedal's",
       0.6,
       {release(toolkit::Key::Right), frame::press(toolkit::Key::PageDown, frame::kCtrl)},
       2},
      {"an unbound key does nothing", 0.6, {frame::press(toolkit::Key::Down)}, 2},
      {"page up turns back", 0.6, {frame::press(toolkit::Key::PageUp)}, 1},
      {"enter turns forward", 0.6, {release(toolkit::Key::PageUp), frame::press(toolkit::Key::Enter)}, 2},
  };
  for (const auto& s : steps) {
    rig.after(s.after, s.events);
    EXPECT_EQ(rig.page(), s.page) << s.what;
  }
  EXPECT_EQ(app::record_of<records::BoardRecord>(rig.state()).scroll_to_page.value_or(99), 2u);
}

TEST(Pedal, SpaceAndBackspaceAreThePedalsOnlyWhenNothingElseWantsThem) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, since the setups capture nothing and work on the state
    // they are given.
    void (*set)(app::AppState&);
    toolkit::Key key;
    bool turns;
  };
  // The first two rows show that both keys are bound from the start, so the later rows fail to
  // turn because of their setup. The metronome claims Space here with its bar visible and its
  // setting on, and both are set.
  const Case cases[] = {
      {"space turns", [](app::AppState&) {}, toolkit::Key::Space, true},
      {"backspace turns back", [](app::AppState&) {}, toolkit::Key::Backspace, true},
      {"space belongs to passage audition",
       [](app::AppState& s) { app::record_of<records::ToolState>(s).active_tool = records::kPassageAuditionTool; },
       toolkit::Key::Space, false},
      {"space belongs to the metronome bar",
       [](app::AppState& s) {
         app::record_of<metronome::MetronomeRuntime>(s).bar_visible = true;
         s.history.config.show_metronome = true;
       },
       toolkit::Key::Space, false},
      {"a pedal switched off takes nothing", [](app::AppState& s) { s.history.config.pedal.enabled = false; },
       toolkit::Key::Space, false},
  };
  for (const auto& c : cases) {
    PedalRig rig;
    // Starting in the middle leaves room both ways: from page 2 a forward turn gives 3, Backspace
    // gives 1, and a key that belongs to something else leaves 2.
    rig.state().document.current_page = 2;
    c.set(rig.state());
    rig.after(1.0, {frame::press(c.key)});
    const std::uint64_t expected = !c.turns ? 2 : c.key == toolkit::Key::Backspace ? 1 : 3;
    EXPECT_EQ(rig.page(), expected) << c.what;
  }
}

TEST(Pedal, NotWhileADialogOwnsTheKeyboard) {
  PedalRig rig;
  // The gate answers that a dialog is open whatever the state, so no real dialog has to be drawn.
  // It is kept in a named local so that it is still there when the frame runs.
  frame::Row gate(frame::modal_gates(), frame::ModalGate{"dialog", [](const app::AppState&) { return true; }});
  rig.after(1.0, {frame::press(toolkit::Key::PageDown)});
  EXPECT_EQ(rig.page(), 0u);
}

TEST(Pedal, ActionsMoveByTheLayout) {
  struct Case {
    const char* what;
    PageViewMode mode;
    bool cover;
    std::uint64_t from;
    PedalAction action;
    std::uint64_t page;
    // The page a half-page step has reached inside a spread, where the current page itself may not
    // move. Empty for actions that turn whole pages.
    std::optional<std::uint64_t> half_target;
    bool scrolls;
  };
  // Without a cover the spreads are 0-1, 2-3 and 4, so a half page forward from 2 only moves the
  // target to 3, while one back goes to page 1 and needs a scroll. With a cover, page 0 stands
  // alone and the spreads are 1-2 and 3-4: next from 1 gives 3, and from 3 there is nowhere
  // further to go. An action that leaves the page where it was asks for no scroll.
  const Case cases[] = {
      {"two pages, next half page in the spread", PageViewMode::TwoPage, false, 2, PedalAction::NextHalfPage, 2, 3,
       false},
      {"two pages, previous half page leaves the spread", PageViewMode::TwoPage, false, 2,
       PedalAction::PreviousHalfPage, 1, 1, true},
      {"first page from page 0 asks no scroll", PageViewMode::Single, false, 0, PedalAction::FirstPage, 0, {}, false},
      {"last page", PageViewMode::Single, false, 1, PedalAction::LastPage, 4, {}, true},
      {"two pages with the cover page turn a spread",
       PageViewMode::TwoPage,
       true,
       1,
       PedalAction::NextPage,
       3,
       {},
       true},
      {"two pages with the cover page, at the last spread",
       PageViewMode::TwoPage,
       true,
       3,
       PedalAction::NextPage,
       3,
       {},
       false},
      {"two pages back", PageViewMode::TwoPage, false, 4, PedalAction::PreviousPage, 2, {}, true},
      {"book view turns one page", PageViewMode::Book, false, 1, PedalAction::NextPage, 2, {}, true},
  };
  for (const auto& c : cases) {
    PedalRig rig;
    auto& s = rig.state();
    app::record_of<records::ToolbarState>(s).page_view_mode = c.mode;
    app::record_of<records::ToolbarState>(s).two_page_cover_page = c.cover;
    s.document.current_page = c.from;
    // The frame lets the board take in the layout and the starting page first. Any scroll request
    // it leaves is then cleared, so that one found afterwards must come from the action.
    rig.frame();
    app::record_of<records::BoardRecord>(s).scroll_to_page.reset();
    hands_free::carry_out_pedal_action(s, rig.runner.context(), c.action);
    EXPECT_EQ(rig.page(), c.page) << c.what;
    EXPECT_EQ(app::record_of<hands_free::HandsFreeState>(s).half_page_target, c.half_target) << c.what;
    EXPECT_EQ(app::record_of<records::BoardRecord>(s).scroll_to_page.has_value(), c.scrolls) << c.what;
    // The indicator appears even for an action that moved nothing, such as a next page at the last
    // spread, so the player sees that the pedal was heard.
    EXPECT_NE(app::record_of<hands_free::HandsFreeState>(s).pedal_indicator.direction, hands_free::TurnDirection::None)
        << c.what;
  }
}

TEST(Pedal, HalfPageTwiceInTwoPagesMovesTheSpreadOnTheSecond) {
  PedalRig rig;
  auto& s = rig.state();
  app::record_of<records::ToolbarState>(s).page_view_mode = PageViewMode::TwoPage;
  s.document.current_page = 2;
  rig.frame();
  app::record_of<records::BoardRecord>(s).scroll_to_page.reset();
  // From page 2 the first half step sets the target to 3, still in the spread 2-3, so neither the
  // page nor the board moves. The second step goes on from that target, not from the current page:
  // 3 becomes 4, which opens the next spread and asks for the scroll.
  hands_free::carry_out_pedal_action(s, rig.runner.context(), PedalAction::NextHalfPage);
  EXPECT_EQ(rig.page(), 2u);
  EXPECT_FALSE(app::record_of<records::BoardRecord>(s).scroll_to_page);
  hands_free::carry_out_pedal_action(s, rig.runner.context(), PedalAction::NextHalfPage);
  EXPECT_EQ(rig.page(), 4u);
  EXPECT_EQ(app::record_of<records::BoardRecord>(s).scroll_to_page, 4u);
}

TEST(Pedal, HalfPageInOnePageScrollsHalfTheView) {
  PedalRig rig;
  hands_free::carry_out_pedal_action(rig.state(), rig.runner.context(), PedalAction::PreviousHalfPage);
  // In the single-page view a half page is not a page change but a scroll for the board, left in
  // the same list that face gestures use. The step is up by 0.5 of the view, and it is handed over
  // even on page 0.
  const auto actions = records::take_hands_free_actions(
      *app::record_of<records::BoardRecord>(rig.state()).hands_free_shared);
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0], (records::HandsFreeScrollAction{records::HandsFreeScrollKind::Up, 0.5f}));
  EXPECT_EQ(rig.page(), 0u);
}

TEST(Pedal, AtTheLastPageAForwardTurnOpensThePlayingSetlistsNextScore) {
  PedalRig rig(2);
  auto& s = rig.state();
  s.document.current_page = 1;
  // With two pages, index 1 is the last, so the forward turn has no page left and goes to the
  // queue instead, from entry 0 to entry 1.
  app::record_of<library::LibraryState>(s).play_queue = core::library::PlayQueue{
      "Sunday", {{"A", "a.pdf", 0}, {"B", "b.pdf", 0}}, 0};
  rig.after(1.0, {frame::press(toolkit::Key::PageDown)});
  ASSERT_TRUE(app::record_of<library::LibraryState>(s).play_queue);
  EXPECT_EQ(app::record_of<library::LibraryState>(s).play_queue->index, 1u)
      << "the library's queue moved on to its next score";
  // The request is a flag that the same frame both raises and serves. Left standing, it would move
  // the setlist on again in a later frame.
  EXPECT_FALSE(app::record_of<hands_free::HandsFreeState>(s).setlist_advance_requested);
  // At the last score nothing more is asked for; a back turn never asks.
  s.document.page_sizes.assign(2, {612, 792});
  // Puts the board back at the last of two pages, whatever opening the next score did to the
  // document. The queue is now at its last entry, so the same press must leave the index at 1.
  s.document.current_page = 1;
  rig.after(1.0, {release(toolkit::Key::PageDown), frame::press(toolkit::Key::PageDown)});
  EXPECT_EQ(app::record_of<library::LibraryState>(s).play_queue->index, 1u);
  s.document.current_page = 0;
  app::record_of<library::LibraryState>(s).play_queue->index = 0;
  // The earlier press is released in the same frame, ahead of the new one. Going back from page 0
  // has no page to turn to, just as going forward from the last had none, yet the queue stays put.
  rig.after(1.0, {release(toolkit::Key::PageDown), frame::press(toolkit::Key::PageUp)});
  EXPECT_EQ(app::record_of<library::LibraryState>(s).play_queue->index, 0u);
}

// A setlist played with the pedal over real scores: the turn past the
// first score's last page opens the next score at its first page, not
// where the board stood in the last one.
TEST(Pedal, TheSetlistsNextScoreOpensAtItsFirstPage) {
  // The process number in the name keeps test runs going on at the same time out of each other's
  // files.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("tolvarine-pedal-setlist-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto blank = render::write_blank_pdf({3, 612, 792, {255, 255, 255}});
  ASSERT_TRUE(blank);
  for (const char* name : {"a.pdf", "b.pdf"})
    ASSERT_TRUE(base::save_file(dir / name, {reinterpret_cast<const char*>(blank->data()), blank->size()}));
  frame::FrameRig rig({0, 0, 800, 600});
  auto& s = rig.state();
  s.audio_output_mode = 2;
  s.history.path = dir / "settings.json";
  app::record_of<library::LibraryState>(s).play_queue = core::library::PlayQueue{
      "Sunday", {{"A", dir / "a.pdf", 0}, {"B", dir / "b.pdf", 0}}, 0};
  app::open_document(s, rig.runner.context(), dir / "a.pdf");
  // Opening goes on over several frames: the page sizes have to arrive and the rendering channel
  // has to be finished before a key press means anything.
  ASSERT_TRUE(rig.frames_until([&] { return s.document.page_sizes.size() == 3 && !s.document.page_render_rx; }));
  double t = 1.0;
  // Press and release go in separate frames, so each step is a full tap and the next is not taken
  // for a held key. The first frame comes at least a second after the last, past the debounce
  // time, and the ten after it give the board time to follow. The growing `t` also ends the loop
  // below if the pages never turn, leaving the assertion after it to fail.
  const auto step = [&](toolkit::Key key) {
    rig.runner.frame({frame::press(key)}, {}, t);
    rig.runner.frame({release(key)}, {}, 0.1);
    for (int i = 0; i < 10; ++i) rig.frame();
  };
  while (s.document.current_page < 2 && t < 20) step(toolkit::Key::PageDown), t += 1;
  ASSERT_EQ(s.document.current_page, 2u);
  step(toolkit::Key::PageDown);
  // Both files have three pages, so the page count cannot tell them apart; the path shows that the
  // second score is the one now open.
  ASSERT_TRUE(rig.frames_until([&] {
    return s.document.path == dir / "b.pdf" && s.document.page_sizes.size() == 3 && !s.document.page_render_rx;
  }));
  // A scroll position left over from the first score might take effect a few frames after opening,
  // so the page is checked only once the board has had time to settle.
  for (int i = 0; i < 30; ++i) rig.frame();
  EXPECT_EQ(app::record_of<library::LibraryState>(s).play_queue->index, 1u);
  EXPECT_EQ(s.document.current_page, 0u);
  app::close_document(s);
  std::filesystem::remove_all(dir);
}

struct LearnRig : PedalRig {
  // The object's own address makes the directory name, so two rigs alive at once never share a
  // settings file. The directory exists only as long as the rig, and the destructor removes it
  // with what was saved.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("tolvarine-pedal-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  LearnRig() {
    std::filesystem::create_directories(dir);
    state().history.path = dir / "settings.json";
  }
  ~LearnRig() { std::filesystem::remove_all(dir); }
  // Returns nothing when no file was written, so a test can tell settings that were never saved
  // from settings read back.
  std::optional<core::HistoryConfig> stored() {
    if (!std::filesystem::exists(state().history.path)) return std::nullopt;
    return core::load_history_config(state().history.path).config;
  }
};

TEST(Pedal, LearnModeBindsTheNextKeyAndSavesTheSettings) {
  struct Case {
    const char* what;
    toolkit::Key key;
    PedalAction action;
  };
  // A key without a binding gets the next page, while one that already turns back keeps doing so;
  // learning Page Up does not turn it into a forward key.
  const Case cases[] = {
      {"an unbound key turns forward", toolkit::Key::F5, PedalAction::NextPage},
      {"a key bound to previous page keeps it", toolkit::Key::PageUp, PedalAction::PreviousPage},
      {"a letter", toolkit::Key::B, PedalAction::NextPage},
  };
  for (const auto& c : cases) {
    LearnRig rig;
    auto& s = rig.state();
    const auto tool = app::record_of<records::ToolState>(s).active_tool;
    app::record_of<hands_free::HandsFreeState>(s).pedal_learning = true;
    // A frame without a key press must not end the learning: it waits until one comes.
    rig.after(1.0);
    EXPECT_TRUE(app::record_of<hands_free::HandsFreeState>(s).pedal_learning) << c.what;
    rig.after(1.0, {frame::press(c.key)});
    EXPECT_FALSE(app::record_of<hands_free::HandsFreeState>(s).pedal_learning) << c.what;
    // The learning press turns nothing and picks no tool.
    EXPECT_EQ(rig.page(), 0u) << c.what;
    EXPECT_EQ(app::record_of<records::ToolState>(s).active_tool, tool) << c.what;
    const StandardPedalKey key = hands_free::pedal_key_code(c.key);
    EXPECT_EQ(app::record_of<hands_free::HandsFreeState>(s).last_learned_pedal_key, key) << c.what;
    EXPECT_EQ(core::find_pedal_binding(s.history.config.pedal, key), c.action) << c.what;
    const auto stored = rig.stored();
    ASSERT_TRUE(stored) << c.what;
    // The binding is looked up twice, in the running settings and in the file read back from disk,
    // since a learned key has to last beyond this run.
    EXPECT_EQ(core::find_pedal_binding(stored->pedal, key), c.action) << c.what;
    // Now the learned key is the pedal's alone: B turns the page and does
    // not also pick the barre tool, whose shortcut it is.
    rig.after(1.0, {release(c.key), frame::press(c.key)});
    // Page Up was learned as the previous page and the rig is on page 0, so it has nowhere to go;
    // the two forward keys reach page 1.
    EXPECT_EQ(rig.page(), c.action == PedalAction::NextPage ? 1u : 0u) << c.what;
    EXPECT_EQ(app::record_of<records::ToolState>(s).active_tool, tool) << c.what;
  }
}

TEST(Pedal, EscapeOrTabEndsLearningWithoutAChange) {
  for (toolkit::Key key : {toolkit::Key::Escape, toolkit::Key::Tab}) {
    LearnRig rig;
    auto& s = rig.state();
    // A copy taken before the key press, to compare the whole pedal configuration and not just one
    // binding.
    const core::PedalConfig before = s.history.config.pedal;
    app::record_of<hands_free::HandsFreeState>(s).pedal_learning = true;
    rig.after(1.0, {frame::press(key)});
    EXPECT_FALSE(app::record_of<hands_free::HandsFreeState>(s).pedal_learning);
    EXPECT_EQ(s.history.config.pedal, before);
    // The directory is new with the rig, so a file here could only come from a save. Cancelling
    // must not write one, and it records no learned key either.
    EXPECT_FALSE(std::filesystem::exists(s.history.path));
    EXPECT_FALSE(app::record_of<hands_free::HandsFreeState>(s).last_learned_pedal_key);
  }
}

TEST(Pedal, FocusLossForgetsHeldKeys) {
  PedalRig rig;
  rig.after(1.0, {frame::press(toolkit::Key::PageDown)});
  EXPECT_EQ(rig.page(), 1u);
  // The release went to another window; the key is not held any more.
  rig.after(1.0, {toolkit::FocusEvent{false}});
  // No release was ever sent, so without the focus loss this press would count as a held key
  // pressed again and be ignored. A page turn here shows that the held keys were dropped.
  rig.after(1.0, {frame::press(toolkit::Key::PageDown)});
  EXPECT_EQ(rig.page(), 2u);
}

TEST(Pedal, TheIndicatorShowsThePageAndGoesAfter600Ms) {
  PedalRig rig;
  rig.after(1.0, {frame::press(toolkit::Key::PageDown)});
  rig.after(0.1);
  const auto texts = rig.texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Page 2"), texts.end());
  // A gold-edged bubble around an open chevron that points the way of the
  // turn: right going forward, left going back.
  auto chevron_points = [&rig]() -> float {
    // The bubble is recognised by its corner radius of 14 and its thin edge, the chevron by being
    // an open path of three points with a stroke of 2. Both colours are compared exactly, so this
    // works only while the indicator is opaque. The tip's x less the first point's gives the
    // direction: 6 when it points right, -6 when left.
    bool framed = false;
    float way = 0;
    for (const auto& s : rig.runner.context().shapes()) {
      if (const auto* r = std::get_if<toolkit::RectShape>(&s.shape.kind))
        framed |= r->rounding.nw == 14 && r->stroke == toolkit::Stroke{1, toolkit::premultiplied(210, 160, 92, 255)};
      if (const auto* p = std::get_if<toolkit::PathShape>(&s.shape.kind);
          p && !p->closed && p->points.size() == 3 &&
          p->stroke == toolkit::Stroke{2, toolkit::premultiplied(232, 182, 101, 255)})
        way = p->points[1].x - p->points[0].x;
    }
    EXPECT_TRUE(framed);
    return way;
  };
  EXPECT_FLOAT_EQ(chevron_points(), 6);
  // The other key turns back a second later, after the first indicator has run out, so what is
  // measured next belongs to this turn.
  rig.after(1.0, {frame::press(toolkit::Key::PageUp)});
  rig.after(0.1);
  EXPECT_EQ(rig.page(), 0u);
  EXPECT_FLOAT_EQ(chevron_points(), -6);
  // No input, yet it goes on time.
  rig.after(0.6);
  rig.after(0.1);
  EXPECT_EQ(app::record_of<hands_free::HandsFreeState>(rig.state()).pedal_indicator.direction,
            hands_free::TurnDirection::None);
  const auto later = rig.texts();
  EXPECT_EQ(std::find(later.begin(), later.end(), "Page 2"), later.end());
  // Visual feedback off: no indicator.
  PedalRig quiet;
  // This setting covers the display alone: the page still turns, but no direction is ever set for
  // the indicator.
  quiet.state().history.config.pedal.visual_feedback = false;
  quiet.after(1.0, {frame::press(toolkit::Key::PageDown)});
  EXPECT_EQ(quiet.page(), 1u);
  EXPECT_EQ(app::record_of<hands_free::HandsFreeState>(quiet.state()).pedal_indicator.direction,
            hands_free::TurnDirection::None);
}

}  // namespace
}  // namespace tolvarine::client::hands_free

namespace tolvarine::client::hands_free {
namespace {

// A comment on page 0 asking to stay there, by someone else or by the reader.
void hold_comment(app::AppState& s, const std::string& id, const std::string& author, std::uint32_t stay_ms,
                  std::uint8_t kind = 3) {
  // Puts the comment and its sign into the markup separately, joined by the same id. The sign is
  // stored as encoded bytes and carries the kind and the stay in milliseconds; the default kind of
  // 3 is the one that asks for a hold, as the cases below show against kind 1.
  core::CommentData c;
  c.id = id;
  c.author = author;
  c.page_index = 0;
  c.text = "stay";
  s.document.markup.comments[id] = c;
  const auto bytes = core::encode_comment_sign({kind, stay_ms});
  s.document.markup.comment_signs[id] = std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

TEST(PageHolds, TurningOnTooSoonRemindsTheReaderHowMuchLonger) {
  struct Case {
    const char* what;
    const char* author;
    std::uint8_t kind;
    double stay_for;  // seconds on the page before the turn
    bool jump;        // the page changes by a jump, not a turn
    // The exact reminder expected, or null where none may appear; the counts of hits and pulses
    // below follow from it too.
    const char* status;
  };
  // The stay is 5000 ms and the turning frame adds 0.1 s to `stay_for`. In the first row that
  // makes 1.1 s on the page, and 5.0 - 1.1 leaves the 3.9 s of the message; in the second, 5.6 s
  // is enough.
  const Case cases[] = {
      {"a teacher's hold, turned after 1.1 s", "teacher", 3, 1.0, false, "Don't rush! Hold here 3.9s longer"},
      {"held long enough", "teacher", 3, 5.5, false, nullptr},
      {"the reader's own hold", "me", 3, 1.0, false, nullptr},
      {"a sign that asks no hold", "teacher", 1, 1.0, false, nullptr},
      {"a jump is not judged", "teacher", 3, 1.0, true, nullptr},
  };
  for (const auto& c : cases) {
    PedalRig rig;
    auto& s = rig.state();
    // The reader is known by this name. A comment whose author has the same name is the reader's
    // own and asks for no hold.
    s.history.config.username = "me";
    hold_comment(s, "c1", c.author, 5000, c.kind);
    // Time on the page is counted from the frame that first sees it, so this frame has to run
    // before the wait.
    rig.after(0.1);  // arrives at page 0
    rig.after(c.stay_for);
    if (c.jump) {
      // Moves the page and asks for the scroll without the pedal, as a jump would. The page ends
      // up the same as after a turn, so the missing reminder comes from how it changed.
      s.document.current_page = 1;
      app::record_of<records::BoardRecord>(s).scroll_to_page = 1;
      rig.after(0.1);
    } else {
      rig.after(0.1, {frame::press(toolkit::Key::PageDown)});
    }
    EXPECT_EQ(rig.page(), 1u) << c.what;
    // Where no reminder is expected some other status text may still stand, so only its beginning
    // is tested: `rfind` from position 0 gives 0 just when the text starts with the phrase, and a
    // missing status counts as empty.
    if (c.status) EXPECT_EQ(s.document.status_text, c.status) << c.what;
    else EXPECT_NE(s.document.status_text.value_or("").rfind("Don't rush!", 0), 0u) << c.what;
    EXPECT_EQ(app::record_of<hands_free::HandsFreeState>(s).holds.hits, c.status ? 1u : 0u) << c.what;
    // The rushed comment's pin pulses red for 1.2 s.
    const auto& pulses = app::record_of<comments::CommentPinState>(s).pulses;
    EXPECT_EQ(pulses.size(), c.status ? 1u : 0u) << c.what;
    if (!c.status) continue;
    EXPECT_EQ(pulses[0].comment_id, "c1") << c.what;
    // The strength depends on the time since the pulse began, so it is asked for at a moment
    // reckoned from `started_secs` and not from the frame clock.
    EXPECT_GT(comments::comment_pulse_intensity(pulses, "c1", pulses[0].started_secs + 0.15), 0.5f) << c.what;
    rig.after(1.3);
    EXPECT_TRUE(app::record_of<comments::CommentPinState>(s).pulses.empty()) << c.what;
  }
  // Turning back never reminds.
  PedalRig rig;
  // The reader starts on page 1, and the comment, which the helper puts on page 0, is moved there
  // with its 5 s hold. Leaving after 0.6 s would be too soon going forward, so the direction alone
  // keeps the reminder away.
  rig.state().document.current_page = 1;
  hold_comment(rig.state(), "c1", "teacher", 5000);
  rig.state().document.markup.comments["c1"].page_index = 1;
  rig.after(0.1);
  rig.after(0.5, {frame::press(toolkit::Key::PageUp)});
  EXPECT_EQ(rig.page(), 0u);
  EXPECT_EQ(app::record_of<hands_free::HandsFreeState>(rig.state()).holds.hits, 0u);
}

// While the indicator is opaque it looks the same, so the frame it asks for
// is the one its fade starts in, not the next one (each frame the window
// draws costs the whole window in a software renderer); while it fades it
// asks for the next frame, and it still goes on time. The pedal's part of
// the frame is run alone after each frame, to see what it asks for.
TEST(Pedal, TheOpaqueIndicatorAsksForTheFrameItsFadeStartsIn) {
  PedalRig rig;
  toolkit::Context& context = rig.runner.context();
  // Empties the pending repaint request first, since the whole frame may have left one for other
  // reasons. What is there after running the pedal's part alone is its own wish: a time, or
  // nothing.
  const auto asked = [&] {
    (void)context.repaint_signal()->take();
    pedal_stage(rig.state(), context, false);
    return context.repaint_signal()->peek();
  };
  rig.after(1.0, {frame::press(toolkit::Key::PageDown)});
  rig.after(0.1, {release(toolkit::Key::PageDown)});
  ASSERT_EQ(rig.page(), 1u);
  // 150 ms after the turn: 100 ms more opaque.
  rig.after(0.05);
  // Taken before the stage runs, so it is never later than the time the stage reckons from. The
  // turn is 150 ms old and the fade starts at 250 ms, so the request must lie at least 100 ms
  // beyond this moment, however slow the machine.
  const auto sent = toolkit::Clock::now();
  const auto opaque = asked();
  ASSERT_TRUE(opaque);
  EXPECT_GE(*opaque, sent + std::chrono::milliseconds(100)) << "no frame before the fade starts";
  // 350 ms after: fading.
  rig.after(0.2);
  // The request is compared with a clock read after it was made, so one for the very next frame is
  // already due, while one put off to a later time would fail.
  const auto fading = asked();
  ASSERT_TRUE(fading);
  EXPECT_LE(*fading, toolkit::Clock::now()) << "each frame of the fade";
  // That makes 650 ms since the turn, past the indicator's 600. A request still made here would
  // keep the window drawing with nothing to show.
  rig.after(0.3);
  EXPECT_FALSE(asked()) << "gone, it asks for nothing";
  EXPECT_EQ(app::record_of<hands_free::HandsFreeState>(rig.state()).pedal_indicator.direction,
            hands_free::TurnDirection::None);
}

}  // namespace
}  // namespace tolvarine::client::hands_free
