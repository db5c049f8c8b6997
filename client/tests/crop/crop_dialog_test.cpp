// The crop and rotate dialog in headless frames: its controls as tables of
// clicks and drags, its answers, and the page preview's shapes.
#include "tolvarine/client/crop/crop_dialog.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;
using crop::CropDecision;

namespace tolvarine::client::crop {
namespace {

// Runs the dialog in headless frames, with no window or graphics device, and keeps the dialog's
// state, its preview input and its last answer side by side. Tests set the state, send pointer or
// key events through frame(), and then look at the state, the decision or the shapes that were
// painted. The state carries the draft from one frame to the next, while the decision is replaced
// in each frame and has to be read before another one runs. Labels and handles can be located only
// after a frame has painted them, so most tests settle the window first.
struct CropRig {
  HeadlessRunner runner{Rect{0, 0, 1024, 768}};
  chrome::CropDialogState state;
  crop::CropPreview preview;
  CropDecision decision;

  CropRig() {
    ui::install_font_definitions(runner.context());
    // The first rectangle is the music's box, which Auto-crop works from; the second is the crop
    // being edited, here the full page.
    state = {{0.1f, 0.05f, 0.9f, 0.95f}, 0, {0, 0, 1, 1}, 0, 0, std::nullopt};
    preview.page_count = 1;
  }
  void frame(std::vector<RawEvent> events = {}) {
    runner.frame_of([&](Context& c) { decision = crop::show_modal(c, state, preview); }, std::move(events));
  }
  // Frames enough for the window to take its size.
  void settle() {
    for (int i = 0; i < 3; ++i) frame();
  }
  // Matches the whole text of a shape and returns the first hit as a copy, so the result stays
  // valid when later frames replace the shapes.
  std::optional<TextShape> text(const std::string& label) {
    for (const auto& s : runner.context().shapes())
      if (const auto* t = std::get_if<TextShape>(&s.shape.kind); t && t->text == label) return *t;
    return std::nullopt;
  }
  // Presses and releases at the middle of a painted label; the decision of
  // the release's frame stays in `decision`.
  void click_text(const std::string& label) {
    // The label has to be painted at its final place before its position is read, or the press
    // would land beside it.
    settle();
    const auto t = text(label);
    // A failed assertion leaves only this helper; the calling test goes on to its next step.
    ASSERT_TRUE(t) << label;
    const Point p{t->pos.x + 3, t->pos.y + 3};
    // Move, press and release each get a frame of their own, so that the dialog sees the pointer
    // over the button before it goes down and sees it held before it comes up.
    frame({PointerMoved{p}});
    frame({PointerButtonEvent{p, PointerButton::Primary, true, {}}});
    frame({PointerButtonEvent{p, PointerButton::Primary, false, {}}});
  }
  void drag(Point from, Point to) {
    frame({PointerMoved{from}});
    frame({PointerButtonEvent{from, PointerButton::Primary, true, {}}});
    // A stop halfway gives the drag two moves with the button held. The release comes at the same
    // point as the last move, so it adds no movement.
    frame({PointerMoved{{(from.x + to.x) / 2, (from.y + to.y) / 2}}});
    frame({PointerMoved{to}});
    frame({PointerButtonEvent{to, PointerButton::Primary, false, {}}});
  }
  template <class T>
  std::vector<T> shapes() {
    std::vector<T> out;
    for (const auto& s : runner.context().shapes())
      if (const auto* t = std::get_if<T>(&s.shape.kind)) out.push_back(*t);
    return out;
  }
};

// The default tolerance covers float rounding in sums such as 1 - 0.9f; the drag test passes a
// wider one of about a pixel.
void expect_rect(const core::NormRect& a, const core::NormRect& b, double within = 1e-5) {
  EXPECT_NEAR(a.left, b.left, within);
  EXPECT_NEAR(a.top, b.top, within);
  EXPECT_NEAR(a.right, b.right, within);
  EXPECT_NEAR(a.bottom, b.bottom, within);
}

TEST(CropDialog, TheRulesOfItsControls) {
  // Each figure is the part cut off at that side, not the edge's coordinate: a right edge at 0.9
  // reads as 10%.
  EXPECT_EQ(crop::crop_status_text({0.1f, 0.05f, 0.9f, 0.95f, 90}),
            "Trim: left 10%, top 5%, right 10%, bottom 5%  |  Turned 90\u00B0");
  EXPECT_EQ(crop::crop_status_text({0, 0, 1, 1, 0}), "Trim: left 0%, top 0%, right 0%, bottom 0%  |  Turned 0\u00B0");
  for (int turn : {0, 90, 180, 270}) EXPECT_EQ(crop::shown_turn(turn), turn);
  // Only the four quarter turns from 0 to 270 count. Others read as 0 and are not wrapped, so -90
  // does not become 270.
  for (int turn : {45, 360, -90}) EXPECT_EQ(crop::shown_turn(turn), 0);
  struct Size {
    float w, h;
    std::uint16_t turn;
    Point size;
  };
  // The page is fitted into 420 by 380 with its proportions kept. Upright, 612 by 792 is held by
  // the height and becomes about 293.6 by 380; turned by 90 it is 792 by 612, held by the width,
  // and becomes 420 by about 324.5. A turn of 45 is treated as none. A page with a zero side is
  // not scaled: that side becomes 1 and the other keeps its length.
  const Size sizes[] = {
      {612, 792, 0, {612 * 380 / 792.0f, 380}},
      {612, 792, 90, {420, 612 * 420 / 792.0f}},
      {612, 792, 45, {612 * 380 / 792.0f, 380}},
      {0, 792, 0, {1, 792}},
      {0, 0, 0, {1, 1}},
  };
  for (const auto& s : sizes) {
    const Point got = crop::preview_size(s.w, s.h, s.turn);
    EXPECT_NEAR(got.x, s.size.x, 1e-3) << s.w << " " << s.turn;
    EXPECT_NEAR(got.y, s.size.y, 1e-3) << s.w << " " << s.turn;
  }
  // Auto-crop turns the music's box with the page.
  const core::NormRect music{0.1f, 0.05f, 0.7f, 0.95f};
  expect_rect(crop::auto_rect(music, 0), music);
  // A right turn makes the old bottom the new left: left = 1 - 0.95 = 0.05, top = old left 0.1,
  // right = 1 - 0.05 = 0.95, bottom = old right 0.7.
  expect_rect(crop::auto_rect(music, 90), {0.05f, 0.1f, 0.95f, 0.7f});
  expect_rect(crop::auto_rect(music, 180), {0.3f, 0.05f, 0.9f, 0.95f});
  expect_rect(crop::auto_rect(music, 270), {0.05f, 0.3f, 0.95f, 0.9f});
  // A box smaller than 0.2 is widened to that: right goes from 0.55 to 0.7 and bottom from 0.6 to
  // 0.7.
  expect_rect(crop::auto_rect({0.5f, 0.5f, 0.55f, 0.6f}, 0), {0.5f, 0.5f, 0.7f, 0.7f});
  // Applying sanitises the edges and the turn.
  const core::DocumentCrop applied = crop::sanitized_crop({0.9f, -1, 0.95f, 2, 45});
  expect_rect({applied.left, applied.top, applied.right, applied.bottom}, {0.8f, 0, 1, 1});
  EXPECT_EQ(applied.rotation_degrees, 0);
}

TEST(CropDialog, TheButtonRow) {
  struct Case {
    const char* what;
    core::DocumentCrop start;
    std::vector<const char*> clicks;
    core::DocumentCrop end;
  };
  // Turning moves the crop with the page, so it stays on the same music. The left turn takes {0.1,
  // 0.2, 0.7, 0.9} to left = old top 0.2, top = 1 - 0.7 = 0.3, right = old bottom 0.9, bottom = 1
  // - 0.1 = 0.9.
  const Case cases[] = {
      {"four right turns come back",
       {0.1f, 0.2f, 0.7f, 0.9f, 0},
       {crop::kRotateRight, crop::kRotateRight, crop::kRotateRight, crop::kRotateRight},
       {0.1f, 0.2f, 0.7f, 0.9f, 0}},
      {"a right turn", {0.1f, 0.2f, 0.7f, 0.9f, 0}, {crop::kRotateRight}, {0.1f, 0.1f, 0.8f, 0.7f, 90}},
      {"a left turn", {0.1f, 0.2f, 0.7f, 0.9f, 0}, {crop::kRotateLeft}, {0.2f, 0.3f, 0.9f, 0.9f, 270}},
      {"the reset keeps a half turn", {0.1f, 0.2f, 0.7f, 0.9f, 180}, {crop::kResetToFullPage}, {0, 0, 1, 1, 180}},
      {"the reset drops a turn that is none", {0.1f, 0.2f, 0.7f, 0.9f, 45}, {crop::kResetToFullPage}, {0, 0, 1, 1, 0}},
      {"auto-crop on a page turned right", {0, 0, 1, 1, 90}, {crop::kAutoCrop}, {0.05f, 0.1f, 0.95f, 0.9f, 90}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CropRig rig;
    crop::set_draft(rig.state, c.start);
    // Written straight into the state, so that the start with 45 reaches the reset button as it
    // is.
    rig.state.rotation = static_cast<std::int16_t>(c.start.rotation_degrees);
    for (const char* label : c.clicks) rig.click_text(label);
    const core::DocumentCrop end = crop::crop_draft(rig.state);
    expect_rect({end.left, end.top, end.right, end.bottom}, {c.end.left, c.end.top, c.end.right, c.end.bottom});
    EXPECT_EQ(end.rotation_degrees, c.end.rotation_degrees);
    // These buttons change only the draft; the dialog stays open without an answer.
    EXPECT_EQ(rig.decision.tag, CropDecision::Tag::None);
  }
}

TEST(CropDialog, DraggingEachEdge) {
  struct Case {
    // 0 is left, 1 top, 2 right and 3 bottom, the same order as the handles below.
    std::uint8_t edge;
    Point to;  // preview fractions
    core::NormRect crop;
  };
  // Only the dragged edge moves. It stops at the page's side or 0.2 short of the opposite edge:
  // with the right at 0.9, the left gets no further than 0.7.
  const Case cases[] = {
      {0, {0.3f, 0.5f}, {0.3f, 0.1f, 0.9f, 0.9f}},
      {0, {0.99f, 0.5f}, {0.7f, 0.1f, 0.9f, 0.9f}},  // past the right edge: 0.2 short of it
      {1, {0.5f, -0.5f}, {0.1f, 0, 0.9f, 0.9f}},
      {2, {1.4f, 0.5f}, {0.1f, 0.1f, 1, 0.9f}},  // past the page's edge: at 1
      {3, {0.5f, 0.6f}, {0.1f, 0.1f, 0.9f, 0.6f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.edge));
    CropRig rig;
    rig.state.crop = {0.1f, 0.1f, 0.9f, 0.9f};
    rig.settle();
    // The dialog fills this in when it draws the preview, so it is empty before the first frame.
    ASSERT_TRUE(rig.state.preview_rect);
    const Rect page = *rig.state.preview_rect;
    // Turns a fraction of the page into a screen point; fractions below 0 or above 1 land outside
    // the page.
    auto at = [&](Point f) { return Point{page.left + f.x * page.width(), page.top + f.y * page.height()}; };
    const Point handles[] = {{0.1f, 0.5f}, {0.5f, 0.1f}, {0.9f, 0.5f}, {0.5f, 0.9f}};
    rig.drag(at(handles[c.edge]), at(c.to));
    // The pointer lands on whole pixels.
    expect_rect(rig.state.crop, c.crop, 1.0 / page.width());
    EXPECT_EQ(rig.decision.tag, CropDecision::Tag::None);
  }
  // Outside the strips the pointer moves nothing.
  CropRig rig;
  rig.state.crop = {0.1f, 0.1f, 0.9f, 0.9f};
  rig.settle();
  const Rect page = *rig.state.preview_rect;
  // The centre is far from all four edges, so the press takes hold of none and the long drag
  // leaves the crop as it was.
  rig.drag(ui::center(page), {page.left + 2, page.top + 2});
  expect_rect(rig.state.crop, {0.1f, 0.1f, 0.9f, 0.9f});
}

TEST(CropDialog, ItsAnswers) {
  struct Case {
    const char* what;
    // Each action has to end on the frame that gives the answer, since a further frame would
    // overwrite the decision.
    std::function<void(CropRig&)> act;
    CropDecision::Tag tag;
  };
  const Case cases[] = {
      {"Escape",
       [](CropRig& r) {
         r.frame({KeyEvent{Key::Escape, true, false, {}}});
       },
       CropDecision::Tag::Cancel},
      {"the close button",
       [](CropRig& r) {
         r.settle();
         // The round button at the title row's right end.
         const auto title = r.text(crop::kCropTitle);
         ASSERT_TRUE(title);
         const auto circles = r.shapes<CircleShape>();
         ASSERT_FALSE(circles.empty());
         // Relies on the close button being the first circle painted; a circle drawn before it
         // would take the click instead.
         const Point p = circles.front().center;
         r.frame({PointerMoved{p}});
         r.frame({PointerButtonEvent{p, PointerButton::Primary, true, {}}});
         r.frame({PointerButtonEvent{p, PointerButton::Primary, false, {}}});
       },
       CropDecision::Tag::Cancel},
      {"Cancel", [](CropRig& r) { r.click_text(crop::kCropCancel); }, CropDecision::Tag::Cancel},
      {"Apply", [](CropRig& r) { r.click_text(crop::kApplyToAllPages); }, CropDecision::Tag::Apply},
      {"nothing", [](CropRig& r) { r.settle(); }, CropDecision::Tag::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CropRig rig;
    // Only 0.05 wide, too narrow to be applied as it is. The left edge has room to its right, so
    // it stays at 0.1 and the right edge moves to 0.3.
    rig.state.crop = {0.1f, 0.2f, 0.15f, 0.9f};
    rig.state.rotation = 90;
    c.act(rig);
    EXPECT_EQ(rig.decision.tag, c.tag);
    if (c.tag != CropDecision::Tag::Apply) continue;
    // The draft, sanitised.
    const core::DocumentCrop& crop = rig.decision.crop;
    expect_rect({crop.left, crop.top, crop.right, crop.bottom}, {0.1f, 0.2f, 0.3f, 0.9f});
    EXPECT_EQ(crop.rotation_degrees, 90);
  }
  // Escape answers before the window is drawn.
  CropRig rig;
  rig.frame({KeyEvent{Key::Escape, true, false, {}}});
  EXPECT_FALSE(rig.text(crop::kCropTitle));
}

TEST(CropDialog, ThePreviewAndThePageRow) {
  CropRig rig;
  rig.preview.page_width = 612;
  rig.preview.page_height = 792;
  rig.settle();
  // Without the page's image: a white page of the page's proportions.
  const Rect page = *rig.state.preview_rect;
  EXPECT_NEAR(page.width(), 612 * 380 / 792.0f, 1e-3);
  EXPECT_NEAR(page.height(), 380, 1e-3);
  bool white = false;
  // The rectangle has to match the preview exactly, which keeps other white areas of the dialog
  // from passing for the page.
  for (const auto& r : rig.shapes<RectShape>()) white = white || (r.rect == page && r.fill == rgb(255, 255, 255));
  EXPECT_TRUE(white);
  const auto meshes = rig.shapes<MeshShape>();
  // Other parts of the dialog may paint meshes, so only one that starts at the page's corner would
  // count as its image.
  EXPECT_TRUE(std::none_of(meshes.begin(), meshes.end(), [&](const MeshShape& m) {
    return !m.vertices.empty() && m.vertices[0].pos == Point{page.left, page.top};
  }));
  // The shade, the outline and the four handles over it.
  int handles = 0;
  // A handle is known by its rounding of 2 and a thickness of 6 in one direction; a change to
  // either in the dialog makes this count fail.
  for (const auto& r : rig.shapes<RectShape>())
    if (r.rounding.nw == 2 && (r.rect.width() == 6 || r.rect.height() == 6)) ++handles;
  EXPECT_EQ(handles, 4);
  EXPECT_TRUE(rig.text("Page 1 of 1"));
  // One page: neither arrow moves.
  rig.click_text(crop::kNextPage);
  rig.click_text(crop::kPreviousPage);
  EXPECT_EQ(rig.state.page, 0u);

  // With the image: one textured quad over the page, turned with it.
  int pixel = 0;
  // The address of a local serves as the texture's id. It is only handed on and compared, never
  // read as a picture.
  rig.preview.texture = &pixel;
  rig.preview.page_count = 3;
  rig.state.rotation = 90;
  rig.settle();
  const Rect turned = *rig.state.preview_rect;
  EXPECT_NEAR(turned.width(), 420, 1e-3);
  std::optional<MeshShape> quad;
  for (const auto& m : rig.shapes<MeshShape>())
    if (m.texture == &pixel) quad = m;
  ASSERT_TRUE(quad);
  ASSERT_EQ(quad->vertices.size(), 4u);
  EXPECT_EQ(quad->vertices[0].pos, (Point{turned.left, turned.top}));
  // With a right turn the image's bottom left corner, (0, 1), comes to the top left of the
  // preview.
  EXPECT_EQ(quad->vertices[0].uv, (Point{0, 1}));
  // White leaves the image's own colours as they are, without a tint.
  EXPECT_EQ(quad->vertices[0].color, rgb(255, 255, 255));
  // The arrows step through the pages and stop at the ends.
  rig.click_text(crop::kNextPage);
  rig.click_text(crop::kNextPage);
  // The third click finds the page at 2, the last of three, and has to leave it there.
  rig.click_text(crop::kNextPage);
  EXPECT_EQ(rig.state.page, 2u);
  EXPECT_TRUE(rig.text("Page 3 of 3"));
  rig.click_text(crop::kPreviousPage);
  EXPECT_EQ(rig.state.page, 1u);
  // A page beyond the last reads as the last.
  rig.state.page = 7;
  rig.settle();
  EXPECT_TRUE(rig.text("Page 3 of 3"));
  rig.click_text(crop::kPreviousPage);
  EXPECT_EQ(rig.state.page, 2u);
}

}  // namespace
}  // namespace tolvarine::client::crop
