/*
 * Draws two clickable instrument panels, a piano keyboard and a violin fingerboard, and turns a
 * click into an edit of the data passed in by reference. Both begin with open_panel, which
 * reserves the ImGui item, paints the frame, diagram and "Done" strip, and hands back the click
 * point in screen coordinates. The diagram is laid out before the click is handled, so an edit
 * shows from the next drawn frame on. One click does at most one thing: "Done" is tested first,
 * then the keyboard's buttons, then the diagram.
 */
#include "tolvarine/client/tools/inspectors/inspectors.hpp"

#include <imgui.h>

#include <array>
#include <functional>
#include <string>

#include "tolvarine/client/paint/marks/diagram.hpp"
#include "tolvarine/core/markup/geometry/keyboard_diagram.hpp"
#include "tolvarine/core/markup/geometry/violin_fingerboard.hpp"

namespace tolvarine::client::tools {

namespace {

constexpr toolkit::Color kPaper{250, 247, 241, 255};
constexpr toolkit::Color kBrass{196, 152, 78, 255};
constexpr toolkit::Color kInk{120, 92, 40, 255};
constexpr toolkit::Color kHalfInk{60, 46, 20, 128};
// kInset is both the diagram's offset when painted and the amount taken off a click before hit
// testing, so the two uses must share one value or clicks land beside the drawn keys.
constexpr float kInset = 14, kDoneStrip = 30, kButtonRow = 28;

// Text whose layout box is centred in `r`.
void centred(toolkit::Context& context, base::Rect r, const std::string& text, float size, toolkit::Color color) {
  // The layout is made first to learn the text's size. With `r` from 0 to 100 and text 40 wide, x
  // is (0 + 100 - 40) / 2 = 30; text larger than `r` sticks out equally on both sides.
  const toolkit::TextLayout l = context.lay_out_text(text, size);
  const float x = (r.left + r.right - l.layout.width()) / 2, y = (r.top + r.bottom - l.layout.height()) / 2;
  context.paint({toolkit::TextShape{{x, y}, text, size, color, {}}});
}

// The panel's frame, its diagram at (14, 14) and "Done"; the click point, if
// the panel was clicked this frame.
struct Panel {
  InspectorResponse response;
  std::optional<base::Point> click;
  // The same rectangle the label is centred in, kept so that the callers' click test matches what
  // was drawn.
  base::Rect done_strip;
};

Panel open_panel(app::AppState& state, toolkit::Context& context, const char* id, base::Point size,
                 const core::DiagramShapes& shapes, core::Color color, const char* tip) {
  Panel p;
  // Read before InvisibleButton, which moves the cursor past the item. The hover and click queries
  // below refer to the last submitted item, so no other item may come between.
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::InvisibleButton(id, ImVec2(size.x, size.y));
  p.response.rect = {at.x, at.y, at.x + size.x, at.y + size.y};
  p.response.hovered = ImGui::IsItemHovered();
  // True on the frame the button goes down, not on release, so the mouse position read below is
  // the press point.
  p.response.clicked = ImGui::IsItemClicked(ImGuiMouseButton_Left);
  if (p.response.clicked) {
    const ImVec2 m = ImGui::GetIO().MousePos;
    p.click = base::Point{m.x, m.y};
  }
  if (p.response.hovered) ImGui::SetTooltip("%s", tip);
  const base::Rect& r = p.response.rect;
  context.paint({toolkit::RectShape{r, {8, 8, 8, 8}, kPaper, {}}});
  context.paint({toolkit::RectShape{r, {8, 8, 8, 8}, {}, {1.5f, kBrass}}});
  paint::CanvasOutput output;
  const paint::PagePaintInput input{{}, r, r, 1, 0};
  paint::PaintPass pass(state, context, output, input, nullptr);
  paint::instrument_diagram(pass, {r.left + kInset, r.top + kInset}, shapes, color, 1.0f);
  p.done_strip = {r.left, r.bottom - kDoneStrip, r.right, r.bottom};
  centred(context, p.done_strip, "Done", 14, kInk);
  return p;
}

}  // namespace

InspectorResponse piano_keyboard_inspector(app::AppState& state, toolkit::Context& context, base::Point size,
                                           core::PianoKeyboardData& keyboard, float scale, bool& done) {
  Panel p = open_panel(state, context, "piano_keyboard_inspector", size,
                       core::layout_piano_keyboard(keyboard, 0, 0, scale), keyboard.color,
                       "Click a key for the thumb, again for the next finger; after 5 it comes off");
  const base::Rect& r = p.response.rect;
  // Five equal columns: a panel 300 wide gives buttons 60 wide, and their row starts 30 + 28 = 58
  // above the bottom edge.
  const float w = r.width() / 5, top = r.bottom - kDoneStrip - kButtonRow;
  // `labels` and `actions` run in parallel: entry i of each belongs to button i, so a reorder must
  // touch both. The last three labels show the present setting, not the one a press leads to.
  const std::array<std::string, 5> labels = {"\u266D down", "\u266F up",
                                             std::to_string(keyboard.octaves < 3 ? 2 : 3) + " oct",
                                             keyboard.labels == core::KeyboardLabels::Fingers ? "1\u20135" : "C D E",
                                             keyboard.hand == core::KeyboardHand::Right ? "RH" : "LH"};
  const std::array<std::function<void()>, 5> actions = {
      [&] { core::shift_keyboard_keys(keyboard, -1); }, [&] { core::shift_keyboard_keys(keyboard, 1); },
      [&] { core::toggle_keyboard_octaves(keyboard); },
      [&] {
        keyboard.labels = keyboard.labels == core::KeyboardLabels::Fingers ? core::KeyboardLabels::Pitches
                                                                           : core::KeyboardLabels::Fingers;
      },
      [&] {
        keyboard.hand = keyboard.hand == core::KeyboardHand::Right ? core::KeyboardHand::Left
                                                                   : core::KeyboardHand::Right;
      }};
  std::array<base::Rect, 5> buttons{};
  for (std::size_t i = 0; i < 5; ++i) {
    const float left = r.left + w * static_cast<float>(i);
    buttons[i] = {left, top, left + w, top + kButtonRow};
    // Only the outline is inset; the click test uses the whole cell, so a press between two
    // outlines still reaches a button.
    const base::Rect inset{buttons[i].left + 3, buttons[i].top + 3, buttons[i].right - 3, buttons[i].bottom - 3};
    context.paint({toolkit::RectShape{inset, {4, 4, 4, 4}, {}, {1, kHalfInk}}});
    centred(context, inset, labels[i], 12, kInk);
  }
  if (!p.click) return p.response;
  if (p.done_strip.contains(*p.click)) {
    done = true;
    return p.response;
  }
  for (std::size_t i = 0; i < 5; ++i) {
    if (!buttons[i].contains(*p.click)) continue;
    actions[i]();
    return p.response;
  }
  // Taking off the corner and the inset gives the point in the layout's own coordinates: a click
  // 50 right of the panel's edge is tested at 36. `scale` must be the one the layout was made
  // with. A click on no key changes nothing.
  if (const auto key = core::keyboard_key_at(keyboard.octaves, scale, p.click->x - r.left - kInset,
                                             p.click->y - r.top - kInset))
    core::cycle_keyboard_finger(keyboard, *key);
  return p.response;
}

InspectorResponse violin_fingerboard_inspector(app::AppState& state, toolkit::Context& context, base::Point size,
                                               core::ViolinFingerboardData& fingerboard, float scale, bool& done) {
  Panel p = open_panel(state, context, "violin_fingerboard_inspector", size,
                       core::layout_violin_fingerboard(fingerboard, 0, 0, scale), fingerboard.color,
                       "Tap a cell for a finger, again for the next; beside two touching fingers for a bracket");
  if (!p.click) return p.response;
  if (p.done_strip.contains(*p.click)) {
    done = true;
    return p.response;
  }
  const base::Rect& r = p.response.rect;
  const core::FingerboardHit hit = core::fingerboard_hit_test(0, 0, scale, p.click->x - r.left - kInset,
                                                              p.click->y - r.top - kInset);
  // A hit that is neither a cell nor a gap leaves the fingerboard as it was.
  if (hit.kind == core::FingerboardHit::Kind::Cell) core::tap_fingerboard_cell(fingerboard, hit.string, hit.slot);
  if (hit.kind == core::FingerboardHit::Kind::Gap) core::toggle_half_step_bracket(fingerboard, hit.string, hit.slot);
  return p.response;
}

}  // namespace tolvarine::client::tools
