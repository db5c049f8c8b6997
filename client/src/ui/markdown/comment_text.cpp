#include "tolvarine/client/ui/markdown/comment_text.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::ui {
namespace {

using Kind = CommentTextRun::Kind;
using core::MarkdownBlock;
using core::MarkdownSpan;

constexpr float kBlankSpace = 6;
constexpr float kPrefixBefore = 8;
constexpr float kPrefixAfter = 6;
constexpr float kStrongOffset = 0.6f;

bool rtl_scalar(char32_t c) {
  struct Range {
    char32_t low, high;
  };
  static constexpr std::array<Range, 12> kRanges{{
      {0x0591, 0x05C7},
      {0x05D0, 0x05EA},
      {0x05EF, 0x05F4},
      {0xFB1D, 0xFB4F},
      {0x0600, 0x065F},
      {0x066A, 0x06EF},
      {0x06FA, 0x06FF},
      {0x0750, 0x077F},
      {0x08A0, 0x08FF},
      {0xFB50, 0xFDFF},
      {0xFE70, 0xFEFF},
      {0x10EC0, 0x10EFF},
  }};
  return std::any_of(kRanges.begin(), kRanges.end(), [c](const Range& r) { return c >= r.low && c <= r.high; });
}

bool has_rtl(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();)
    if (rtl_scalar(base::next_scalar(text, pos))) return true;
  return false;
}

std::string trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

// Words with the spaces after them (leading spaces are a word of their own).
std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t start = 0, i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] != ' ') ++i;
    while (i < text.size() && text[i] == ' ') ++i;
    out.push_back(text.substr(start, i - start));
    start = i;
  }
  return out;
}

std::string_view without_trailing_spaces(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Lays out one block's runs from `top`; returns the height used.
class BlockLayout {
 public:
  BlockLayout(CommentTextLayout& out, float size, float width, float top, bool rtl)
      : out_(out), size_(size), width_(width), top_(top), rtl_(rtl), line_(text_extent("Hg", size).y) {}

  void prefix(const std::string& text) {
    x_ += kPrefixBefore;
    place(Kind::Prefix, text, {}, text_extent(text, size_).x);
    x_ += kPrefixAfter;
    indent_ = x_;
  }

  // A span's words, each run of words on one line one run (one per word
  // when right to left, whose words go leftwards).
  void span(Kind kind, std::string_view text, const std::string& target) {
    const std::string shown = rtl_ ? std::string(text) : bidi_display_text(text).str();
    std::string pending;
    float pending_width = 0;
    const auto flush = [&] {
      if (pending.empty()) return;
      const std::string_view t = without_trailing_spaces(pending);
      place(kind, std::string(t), target, text_extent(t, size_).x);
      x_ += pending_width - text_extent(t, size_).x;
      pending.clear();
      pending_width = 0;
    };
    for (std::string_view word : words_of(shown)) {
      const std::string piece = rtl_ ? bidi_display_text(word).str() : std::string(word);
      const float w = text_extent(piece, size_).x;
      // Spaces before a word move it along; at the start of a wrapped line
      // they are dropped.
      if (pending.empty() && without_trailing_spaces(piece).empty()) {
        if (x_ > indent_ || top_line_ == 0) x_ += w;
        continue;
      }
      const float fits = text_extent(without_trailing_spaces(piece), size_).x;
      if (x_ + pending_width + fits > width_ && x_ + pending_width > indent_) {
        flush();
        new_line();
      }
      pending += piece;
      pending_width += w;
      if (rtl_) flush();
    }
    flush();
  }

  float height() const { return top_line_ + line_; }

 private:
  void place(Kind kind, std::string text, const std::string& target, float w) {
    if (text.empty()) return;
    const float left = rtl_ ? width_ - x_ - w : x_;
    out_.runs.push_back({kind, {left, top_ + top_line_}, w, std::move(text), target});
    out_.extent.x = std::max(out_.extent.x, rtl_ ? width_ : x_ + w);
    x_ += w;
  }
  void new_line() {
    top_line_ += line_;
    x_ = indent_;
  }

  CommentTextLayout& out_;
  float size_, width_, top_;
  bool rtl_;
  float line_;
  float x_ = 0, indent_ = 0, top_line_ = 0;
};

Kind kind_of(MarkdownSpan::Kind k) {
  switch (k) {
    case MarkdownSpan::Kind::Bold: return Kind::Strong;
    case MarkdownSpan::Kind::Link: return Kind::Link;
    default: return Kind::Plain;
  }
}

}  // namespace

MarkdownColours markdown_colours(core::AppTheme theme) {
  static constexpr std::array<MarkdownColours, 5> kColours{{
      {{210, 160, 92, 255}, {237, 228, 214, 255}},
      {{86, 86, 90, 255}, {28, 28, 31, 255}},
      {{148, 85, 23, 255}, {39, 31, 23, 255}},
      {{148, 85, 23, 255}, {39, 31, 23, 255}},
      {{28, 105, 196, 255}, {20, 34, 52, 255}},
  }};
  const auto i = static_cast<std::size_t>(theme);
  return i < kColours.size() ? kColours[i] : kColours[2];
}

bool block_is_rtl(const MarkdownBlock& block) {
  return std::any_of(block.spans.begin(), block.spans.end(), [](const MarkdownSpan& s) { return has_rtl(s.text); });
}

std::optional<std::string> list_prefix(const MarkdownBlock& block, bool rtl) {
  if (block.kind == MarkdownBlock::Kind::Bullet) return std::string("\u2022");
  if (block.kind != MarkdownBlock::Kind::Numbered) return std::nullopt;
  std::string digits = std::to_string(block.number);
  if (!rtl) return digits + ".";
  std::string out;
  for (char d : digits) base::append_utf8(out, U'\u06F0' + static_cast<char32_t>(d - '0'));
  return out + ".";
}

CommentTextLayout lay_out_comment_text(std::string_view text, float size, float width) {
  CommentTextLayout out;
  float top = 0;
  for (const MarkdownBlock& block : core::parse_markdown(text)) {
    if (block.kind == MarkdownBlock::Kind::Blank) {
      top += kBlankSpace;
      continue;
    }
    const bool rtl = block_is_rtl(block);
    BlockLayout layout(out, size, width, top, rtl);
    if (const std::optional<std::string> prefix = list_prefix(block, rtl)) layout.prefix(*prefix);
    for (const MarkdownSpan& span : block.spans)
      layout.span(kind_of(span.kind), span.text, span.kind == MarkdownSpan::Kind::Link ? trimmed(span.url) : "");
    top += layout.height();
  }
  out.extent.y = top;
  return out;
}

std::optional<std::string> show_comment_text(toolkit::Context& context, std::string_view id,
                                             const CommentTextLayout& layout, float size,
                                             const MarkdownColours& colours) {
  const Response r = add_widget(id, layout.extent, Sense::Click);
  if (!r.visible) return std::nullopt;
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  std::optional<std::string> clicked;
  bool over_link = false;
  for (const CommentTextRun& run : layout.runs) {
    const toolkit::Point at{r.rect.left + run.pos.x, r.rect.top + run.pos.y};
    if (run.kind == Kind::Link) {
      const toolkit::Rect box{at.x, at.y, at.x + run.width, at.y + text_extent("Hg", size).y};
      const bool over = r.hovered && box.contains({mouse.x, mouse.y});
      over_link = over_link || over;
      if (over && r.clicked) clicked = run.target;
    }
    if (!painter_visible()) continue;
    const toolkit::Color colour = run.kind == Kind::Prefix || run.kind == Kind::Link ? colours.accent : colours.text;
    context.paint({toolkit::TextShape{at, run.text, size, colour}});
    if (run.kind == Kind::Strong)
      context.paint({toolkit::TextShape{{at.x + kStrongOffset, at.y}, run.text, size, colour}});
  }
  hand_cursor_if(over_link);
  return clicked;
}

std::optional<std::string> render_comment_text(toolkit::Context& context, std::string_view text, float size,
                                               float width) {
  return show_comment_text(context, "comment_text", lay_out_comment_text(text, size, width), size,
                           markdown_colours(effective_app_theme(context)));
}

}  // namespace tolvarine::client::ui
