// The play button of a masking tape on the board in headless frames, over
// the reading of an engraved score on the simulated clock: hovering the tape
// shows the button in its right end band, a press on it plays the notes the
// tape hides (and a second press stops them) with any tool in hand, and the
// press reaches no tool. The player renders on a std::thread of its own.
#include <gtest/gtest.h>

#include <thread>

#include "playback/playback_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/paint/marks/masking_tapes.hpp"
#include "tolvarine/client/paint/page_markup.hpp"
#include "tolvarine/client/playback/tape_play_press.hpp"
#include "tolvarine/client/playback/tape_playback.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tools/canvas_rig.hpp"

namespace tolvarine::client::tools {
namespace {

using namespace toolkit;

constexpr Color kDisc{40, 32, 26, 225};
constexpr Color kMark{246, 239, 224, 255};

struct TapeRig : tools::CanvasRig {
  playback::HandClock clock;
  core::MaskingTapeData tape;
  TapeRig() : CanvasRig(0.8f) {
    clock.attach(state);
    playback::open_three_pages(state);
    // A box over the first bar (c d e f) of page 0.
    const auto& page = state.document.reading->pages[0];
    tape.id = "mask-1";
    tape.author = "me";
    tape.shape = core::MaskShape::Box;
    tape.start = {page.measures[0].x0 + 0.002f, page.staves[0].top};
    tape.end = {page.measures[0].x1 - 0.002f, page.staves[0].bottom};
    store_placed_record(state, tape);
    settle(2);
  }
  base::Rect tape_on_screen() const {
    const base::Rect r = app::record_of<records::BoardRecord>(state).page_rects.at(0);
    return {r.left + tape.start.x * r.width(), r.top + tape.start.y * r.height(), r.left + tape.end.x * r.width(),
            r.top + tape.end.y * r.height()};
  }
  float zoom() const { return app::record_of<records::BoardRecord>(state).page_rects.at(0).width() / 600; }
  // The button's disc this frame, if any.
  std::optional<CircleShape> disc() {
    for (const auto& s : runner.context().shapes())
      if (const auto* c = std::get_if<CircleShape>(&s.shape.kind); c && c->fill == kDisc) return *c;
    return std::nullopt;
  }
  bool stop_square() {
    for (const auto& s : runner.context().shapes())
      if (const auto* r = std::get_if<RectShape>(&s.shape.kind); r && r->fill == kMark) return true;
    return false;
  }
  bool triangle() {
    for (const auto& s : runner.context().shapes())
      if (const auto* p = std::get_if<PathShape>(&s.shape.kind); p && p->fill == kMark) return true;
    return false;
  }
  void hover(base::Point p) {
    frame({PointerMoved{p}});
    frame();
  }
};

TEST(TapePlayButton, HoverShowsTheButtonAndAPressPlaysAndStopsTheHiddenNotes) {
  for (const core::Tool tool : {core::Tool::None, core::Tool::MaskingTape, core::Tool::Mover, core::Tool::Pen}) {
    TapeRig rig;
    rig.tool(tool);
    const base::Rect t = rig.tape_on_screen();
    rig.hover({t.left - 40, t.bottom + 60});
    EXPECT_FALSE(rig.disc()) << "no button away from the tape";
    rig.hover({t.left + 4, t.top + 4});
    const auto disc = rig.disc();
    ASSERT_TRUE(disc) << static_cast<int>(tool);
    const base::Rect want = paint::tape_play_button_rect(t, rig.zoom());
    EXPECT_NEAR(disc->center.x, (want.left + want.right) / 2, 0.01f);
    EXPECT_NEAR(disc->center.y, (want.top + want.bottom) / 2, 0.01f);
    EXPECT_NEAR(disc->radius, want.width() / 2, 0.01f);
    EXPECT_LT(want.right, t.right) << "inside the tape's right end";
    EXPECT_NEAR(want.bottom, t.bottom - 2, 0.01f);
    EXPECT_TRUE(rig.triangle());

    const base::Point button = disc->center;
    rig.tap(button);
    ASSERT_TRUE(app::record_of<playback::HiddenTapePlayback>(rig.state).player) << static_cast<int>(tool);
    EXPECT_EQ(app::record_of<playback::HiddenTapePlayback>(rig.state).tape_id, "mask-1");
    EXPECT_FALSE(app::record_of<records::ToolState>(rig.state).selection) << "the press took nothing on the page";
    EXPECT_TRUE(rig.strokes().empty()) << "and drew nothing";
    EXPECT_FALSE(playback::tape_button_held(rig.runner.context()));
    rig.hover({t.left - 40, t.bottom + 60});
    ASSERT_TRUE(rig.disc()) << "the tape whose notes play keeps its button";
    EXPECT_TRUE(rig.stop_square());
    rig.tap(button);
    EXPECT_FALSE(app::record_of<playback::HiddenTapePlayback>(rig.state).player) << "the second press stops them";
  }
}

TEST(TapePlayButton, WithoutAReadingThereIsNoButton) {
  TapeRig rig;
  rig.state.document.reading.reset();
  rig.tool(core::Tool::MaskingTape);
  const base::Rect t = rig.tape_on_screen();
  rig.hover({t.left + 4, t.top + 4});
  EXPECT_FALSE(rig.disc());
  const base::Rect want = paint::tape_play_button_rect(t, rig.zoom());
  rig.tap({(want.left + want.right) / 2, (want.top + want.bottom) / 2});
  EXPECT_FALSE(app::record_of<playback::HiddenTapePlayback>(rig.state).player);
}

TEST(TapePlayButton, TheButtonSquareFollowsTheTapesSize) {
  struct Case {
    base::Rect tape;
    float zoom;
    base::Rect want;
  };
  const Case cases[] = {
      // Wide and tall: a side of 22, inset 5 x zoom.
      {{0, 0, 200, 40}, 1, {200 - 5 - 22 - 2, 40 - 22 - 2, 200 - 5 - 2, 40 - 2}},
      {{0, 0, 200, 40}, 2, {200 - 10 - 22 - 2, 40 - 22 - 2, 200 - 10 - 2, 40 - 2}},
      // A thin strip: the height minus 4, never under 12.
      {{0, 0, 200, 10}, 1, {200 - 5 - 12 - 2, 10 - 12 - 2, 200 - 5 - 2, 10 - 2}},
      {{0, 0, 200, 20}, 1, {200 - 5 - 16 - 2, 20 - 16 - 2, 200 - 5 - 2, 20 - 2}},
      // A narrow box: half its width, the inset a quarter of it.
      {{0, 0, 30, 40}, 1, {30 - 5 - 15 - 2, 40 - 15 - 2, 30 - 5 - 2, 40 - 2}},
      {{0, 0, 16, 40}, 1, {16 - 4 - 12 - 2, 40 - 12 - 2, 16 - 4 - 2, 40 - 2}},
  };
  for (const Case& c : cases) {
    const base::Rect got = paint::tape_play_button_rect(c.tape, c.zoom);
    EXPECT_FLOAT_EQ(got.left, c.want.left) << c.tape.width() << "x" << c.tape.height();
    EXPECT_FLOAT_EQ(got.top, c.want.top);
    EXPECT_FLOAT_EQ(got.right, c.want.right);
    EXPECT_FLOAT_EQ(got.bottom, c.want.bottom);
  }
}

}  // namespace
}  // namespace tolvarine::client::tools
