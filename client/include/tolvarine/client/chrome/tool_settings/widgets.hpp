#pragma once
// The shared widgets of the tool settings panel and its pages: the title
// chip, the caption, the divider under a heading, the hint at the end of a
// page's row, the framed slider row and the "Straight Line" toggle, and the
// row layout every page uses. None of them keeps state between frames.
// Colours come from the current theme's palette (Sonata Gold when none is
// stored); under Dark Rosewood some use fixed colours of their own.

#include <functional>
#include <string>
#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::chrome {

// The caller's outline of an active chip under Dark Rosewood, and the one
// navigation mode passes.
inline constexpr toolkit::Color kChipBorder{220, 190, 140, 255};
inline constexpr toolkit::Color kNavigationChipBorder{170, 150, 125, 255};

// A title chip that senses nothing: 12-point text in a frame of margins 8 by
// 3.5, corners 5 and a 1-point outline, in the accent look when `active`.
ui::Response toolbar_chip(toolkit::Context& context, std::string_view text, toolkit::Color dark_active_border,
                          bool active);
// A 12-point caption in the strong text colour.
void caption_label(toolkit::Context& context, std::string_view text);
// Under a heading: 2 points of space, a horizontal line with 6 points of
// spacing, 2 points of space.
void section_divider(toolkit::Context& context);
// A 12-point label in (170, 150, 125); wrapped within `wrap_width` when it
// is above 0.
void hint_label(toolkit::Context& context, std::string_view text, float wrap_width = 0);

// A framed row of an 11-point label, a slider over [low, high] without a
// value field and the value as text; `snap` turns the dragged value into a
// value the row keeps. True when the value changed this frame.
bool framed_slider_row(toolkit::Context& context, std::string_view label, float& value, float low, float high,
                       float slider_width, const std::function<float(float)>& snap,
                       const std::function<std::string(float)>& shown);
// The framed slider in whole steps from `low`, the value shown rounded.
bool tool_slider_row(toolkit::Context& context, std::string_view label, float& value, float low, float high,
                     float slider_width = 76);

// A number between two step chips: 11 points in the theme's value colour
// (Dark Rosewood's fixed (245, 225, 180)).
void value_label(toolkit::Context& context, std::string_view text);

// The check-mark chip of a tool's straight-line flag; the caller flips the
// flag on a click.
ui::Response straight_line_toggle(toolkit::Context& context, std::string_view text, bool on);

// The item spacing of the instrument pages' rows (violin, piano, keyboard
// and fingerboard tools).
inline constexpr float kInstrumentRowGap = 3;

// One horizontal row of a page: items `gap` points apart (6 unless given);
// `space` adds an extra gap before the next item, `separator` a vertical
// line with 6 points on each side, `divider` the instrument pages' divider
// between groups (4 and 2 points of space, a line in 6 points of its own,
// 2 points of space, each beside the row's gap).
class PageRow {
 public:
  PageRow();
  explicit PageRow(float gap);
  ~PageRow();
  PageRow(const PageRow&) = delete;
  PageRow& operator=(const PageRow&) = delete;
  // Call before every item.
  void next();
  void space(float points) { extra_ += points; }
  void separator();
  void divider();
  // Whether an item `width` wide placed next, after the row's gap, ends
  // within the screen's margin.
  bool fits(const toolkit::Context& context, float width) const;
  // What comes next starts a line of its own below this one.
  void new_line() {
    first_ = true;
    extra_ = 0;
  }
  // The hint at the end of a page: space 6, space 2, a separator, space 2.
  void hint(toolkit::Context& context, std::string_view text);

 private:
  // A vertical line with `side` points on each side.
  void line(float side);

  bool first_ = true;
  float gap_ = 6;
  float extra_ = 0;
};

}  // namespace tolvarine::client::chrome
