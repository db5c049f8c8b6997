#pragma once
// A comment's text as the reader sees it: one block per line (paragraphs,
// bullet and numbered items, a blank line as 6 points of space), each a run
// of plain, strong and link texts wrapped within a width, and a block that
// holds any right-to-left letter laid out from the right. Strong text is
// painted twice, 0.6 points apart (the fonts have no bold face); links are
// in the accent colour and report the address clicked.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/markdown/parse.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::ui {

struct MarkdownColours {
  toolkit::Color accent;  // list markers and links
  toolkit::Color text;
};
MarkdownColours markdown_colours(core::AppTheme theme);

// True when a letter of its texts (a link's label, not its address) is
// Hebrew or Arabic; the Arabic-Indic digits alone are not.
bool block_is_rtl(const core::MarkdownBlock& block);
// "•" for a bullet, "3." for a numbered item (in Extended Arabic-Indic
// digits when right to left), none for a paragraph.
std::optional<std::string> list_prefix(const core::MarkdownBlock& block, bool rtl);

struct CommentTextRun {
  enum class Kind : std::uint8_t { Prefix, Plain, Strong, Link };
  Kind kind = Kind::Plain;
  toolkit::Point pos;  // top-left, from the text's top-left
  float width = 0;
  std::string text;    // in display order
  std::string target;  // links: the address, trimmed
  friend bool operator==(const CommentTextRun&, const CommentTextRun&) = default;
};
struct CommentTextLayout {
  std::vector<CommentTextRun> runs;
  toolkit::Point extent;
};

// The text laid out at `size` points within `width`; wrapped lines of an
// item start under its text.
CommentTextLayout lay_out_comment_text(std::string_view text, float size, float width);
// The layout at the cursor under `id`; the address of the link clicked in
// this frame.
std::optional<std::string> show_comment_text(toolkit::Context& context, std::string_view id,
                                             const CommentTextLayout& layout, float size,
                                             const MarkdownColours& colours);
// Both, in the current theme's colours.
std::optional<std::string> render_comment_text(toolkit::Context& context, std::string_view text, float size,
                                               float width);

}  // namespace tolvarine::client::ui
