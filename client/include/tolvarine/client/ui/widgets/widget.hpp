#pragma once
// What every themed widget shares: the response of an allocated item, the
// boolean animations kept per id, colour blending and the painter's
// visibility. A widget allocates exactly its size at the layout's cursor in
// the current window, senses hover only or hover and clicks, and paints
// through the context so that the frame keeps its shapes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"

struct ImFont;
struct ImVec4;

namespace tolvarine::client::ui {

enum class Sense : std::uint8_t { Hover, Click };

struct Response {
  toolkit::Rect rect;
  unsigned id = 0;
  bool visible = false;  // not clipped away
  bool hovered = false;
  bool pressed = false;  // held down
  bool clicked = false;  // a primary click or the keyboard's activation
  bool changed = false;  // the widget's value changed in this frame
  bool focused = false;  // a text field holds the keyboard
  bool lost_focus = false;
};

// Allocates `size` at the cursor under an id derived from `key` in the
// current window.
Response add_widget(std::string_view key, toolkit::Point size, Sense sense);
// An empty line of `height` points in the current window's layout.
void space(float height);
// The same under a given id.
Response add_widget_id(unsigned id, toolkit::Point size, Sense sense);

// A slot behind what the current window draws while it lives: the shape
// given to `paint` (once, when the content is known) goes under the content
// in the same layer and before it in the frame's shapes.
class BehindContent {
 public:
  explicit BehindContent(toolkit::Context& context);
  ~BehindContent();
  BehindContent(const BehindContent&) = delete;
  BehindContent& operator=(const BehindContent&) = delete;
  void paint(toolkit::Shape shape);

 private:
  toolkit::Context& context_;
  struct Split;
  Split* split_;
  std::size_t slot_;
};

// The standard animation time of the toolkit (seconds).
inline constexpr float kStandardAnimation = 1.0f / 12;

// A value that moves linearly toward 1 while `on` and toward 0 otherwise, a
// whole change taking `duration` seconds; it starts at its target the first
// time the id is seen. Asks for frames while it is between 0 and 1.
float animate_bool(toolkit::Context& context, unsigned id, bool on, float duration = kStandardAnimation);

// False in a window that skips its items or draws fully transparent.
bool painter_visible();

// Everything the current window drew so far this frame (its own widgets and
// the shapes painted into it) at `opacity`: the alpha of each vertex is
// scaled once. Call it once, just before the window ends; nothing changes at
// 1 or above.
void fade_window_drawing(float opacity);

// Shows the pointing hand while `hovered`.
void hand_cursor_if(bool hovered);

// The size of a one-line text at `size` points in `font` (the current font
// when none).
toolkit::Point text_extent(std::string_view text, float size, ImFont* font = nullptr);

// The text broken into lines no wider than `width` (at word boundaries where
// it can), at `size` points in `font` (the current font when none); explicit
// line breaks are kept. A width of 0 or less breaks only at line breaks.
struct TextLines {
  std::vector<std::string> lines;
  toolkit::Point extent;  // the widest line by the lines' height
  float line_height = 0;
};
TextLines wrap_text(std::string_view text, float size, float width, ImFont* font = nullptr);
// Paints the lines from `at` down, one text shape per line.
void paint_lines(toolkit::Context& context, const TextLines& lines, toolkit::Point at, float size,
                 toolkit::Color color);

// Each channel from `a` toward `b` by `t`, rounded half away from zero and
// clamped; alpha runs too.
toolkit::Color mix(toolkit::Color a, toolkit::Color b, float t);
// The same for red, green and blue with t clamped to 0..1; alpha 255.
toolkit::Color mix_opaque(toolkit::Color a, toolkit::Color b, float t);
inline toolkit::Point center(const toolkit::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A premultiplied colour as ImGui's style colours hold it (straight alpha,
// 0 to 1).
ImVec4 style_color(toolkit::Color c);

// The colour at the current scope's opacity (a disabled scope fades).
toolkit::Color faded(toolkit::Color c);

// A straight-alpha colour (red in the low byte) in premultiplied form.
toolkit::Color from_unmultiplied_rgba(std::uint32_t value);
// The colour at an opacity of `alpha` of 255, premultiplied.
toolkit::Color with_alpha(toolkit::Color opaque, std::uint8_t alpha);

}  // namespace tolvarine::client::ui
