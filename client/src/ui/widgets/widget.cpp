/*
 * Provides the ground other widgets stand on: registering items with ImGui, painting behind
 * content, timed transitions, text measuring and wrapping, and colour arithmetic. A widget usually
 * measures its text, registers a rectangle of that size and paints into the returned rectangle if
 * it is visible. Measuring and wrapping go through the current context's substituted text, so that
 * sizes agree with what is drawn. Transitions keep their state in the context's memory under an id
 * derived from the widget's.
 */
#include "tolvarine/client/ui/widgets/widget.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/ui/widgets/animation.hpp"

namespace tolvarine::client::ui {

// The key is hashed on top of ImGui's id stack, so equal keys collide only within the same scope.
// Both ends are passed because a string_view need not end in a null.
Response add_widget(std::string_view key, toolkit::Point size, Sense sense) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  return add_widget_id(window->GetID(key.data(), key.data() + key.size()), size, sense);
}

Response add_widget_id(unsigned id, toolkit::Point size, Sense sense) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const ImVec2 at = window->DC.CursorPos;
  const ImRect bb(at, ImVec2(at.x + size.x, at.y + size.y));
  // The cursor advances before the clipping test, so a widget scrolled out of sight still takes
  // its place and the layout does not jump. Its response then carries just the id and the
  // rectangle.
  ImGui::ItemSize(bb);
  Response r;
  r.id = id;
  r.rect = {bb.Min.x, bb.Min.y, bb.Max.x, bb.Max.y};
  r.visible = ImGui::ItemAdd(bb, id);
  if (!r.visible) return r;
  if (sense == Sense::Click) {
    r.clicked = ImGui::ButtonBehavior(bb, id, &r.hovered, &r.pressed);
  } else {
    r.hovered = ImGui::ItemHoverable(bb, id);
  }
  return r;
}

// The draw list is remembered so that painting and merging reach the same one even if another
// window is current by then.
struct BehindContent::Split {
  ImDrawList* layer;
  ImDrawListSplitter splitter;
};

// Content drawn from now on goes to channel 1, leaving channel 0 for what belongs beneath it. The
// slot marks where the content's shapes start in the context's own list.
BehindContent::BehindContent(toolkit::Context& context)
    : context_(context), split_(new Split{ImGui::GetWindowDrawList(), {}}), slot_(context.shapes().size()) {
  split_->splitter.Split(split_->layer, 2);
  split_->splitter.SetCurrentChannel(split_->layer, 1);
}

BehindContent::~BehindContent() {
  // Merging joins the channels in order, 0 before 1, which puts the background under the content.
  split_->splitter.Merge(split_->layer);
  delete split_;
}

void BehindContent::paint(toolkit::Shape shape) {
  split_->splitter.SetCurrentChannel(split_->layer, 0);
  context_.paint(std::move(shape), split_->layer);
  split_->splitter.SetCurrentChannel(split_->layer, 1);
  auto& kept = context_.shapes_mut();
  // Moves the last shape to the slot, so the kept list also has it before the content. With slot
  // 2, a b c d X becomes a b X c d.
  std::rotate(kept.begin() + static_cast<std::ptrdiff_t>(std::min(slot_, kept.size() - 1)), kept.end() - 1, kept.end());
}

namespace {

// The seen flag tells a fresh record from one that has really reached 0.
struct Animation {
  float value = 0;
  double time = 0;
  bool seen = false;
};

// The animation lives beside the widget's own memory under a derived id.
unsigned animation_key(unsigned id) { return id ^ 0x9E3779B9u; }

}  // namespace

// Moves linearly by the time since the last call: with a duration of 0.2, a call 0.05 later moves
// the value by 0.25. The first call returns the target at once, so a widget that appears switched
// on does not fade in. A change of direction midway goes on from the present value.
float animate_bool(toolkit::Context& context, unsigned id, bool on, float duration) {
  auto& a = context.memory().data<Animation>(animation_key(id));
  const double now = context.input().time;
  const float target = on ? 1.0f : 0.0f;
  if (!a.seen) {
    a = {target, now, true};
    return target;
  }
  // A duration of zero or less finishes in one step, and a clock that ran backwards counts as no
  // time passed.
  const auto step = duration > 0 ? static_cast<float>(std::max(0.0, now - a.time)) / duration : 1.0f;
  a.time = now;
  a.value = on ? std::min(1.0f, a.value + step) : std::max(0.0f, a.value - step);
  // Asks for another frame only between the ends, so a finished transition causes no more
  // redrawing.
  if (a.value > 0 && a.value < 1) context.request_repaint();
  return a.value;
}

// Scales the vertices already in the window's list, so it must follow the drawing it is to fade. A
// second call multiplies again: alpha 200 at 0.5 gives 100, then 50.
void fade_window_drawing(float opacity) {
  // Written as a negation so that NaN returns here too.
  if (!(opacity < 1)) return;
  const float k = std::max(opacity, 0.0f);
  ImDrawList* list = ImGui::GetWindowDrawList();
  for (ImDrawVert& v : list->VtxBuffer) {
    const auto alpha = static_cast<float>((v.col >> IM_COL32_A_SHIFT) & 0xFF);
    const auto scaled = static_cast<ImU32>(std::lround(alpha * k));
    v.col = (v.col & ~IM_COL32_A_MASK) | (scaled << IM_COL32_A_SHIFT);
  }
}

// Reads the value without advancing it; there is none until animate_bool has run for this id.
std::optional<float> animated_value(toolkit::Context& context, unsigned id) {
  const Animation* a = context.memory().find<Animation>(animation_key(id));
  if (!a || !a->seen) return std::nullopt;
  return a->value;
}

bool painter_visible() {
  const ImGuiWindow* window = ImGui::GetCurrentWindow();
  return !window->SkipItems && ImGui::GetStyle().Alpha > 0;
}

void hand_cursor_if(bool hovered) {
  if (hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
}

toolkit::Point text_extent(std::string_view text, float size, ImFont* font) {
  if (font == nullptr) font = ImGui::GetFont();
  if (font == nullptr || text.empty()) return {0, text.empty() ? 0 : size};
  // Measured as drawn: characters beyond U+FFFF by their stand-ins.
  std::string buffer;
  // The returned view may point into the buffer, which must therefore live until the measuring is
  // done.
  if (const toolkit::Context* context = toolkit::Context::current()) text = context->imgui_text(text, buffer);
  const ImVec2 s = font->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size());
  return {s.x, s.y};
}

namespace {

// Where ImGui breaks a line of `text` no wider than `width`, as a length of
// `text`. The break is found in the text as the atlas knows it (characters
// beyond U+FFFF by their stand-ins, which ImGui's own decoding would measure
// as the missing-glyph box) and taken back to the same character of `text`.
std::size_t wrap_position(ImFont* font, float scale, std::string_view text, float width) {
  std::string buffer;
  const toolkit::Context* context = toolkit::Context::current();
  const std::string_view shown = context ? context->imgui_text(text, buffer) : text;
  const auto cut_in = [&](std::string_view s) {
    return static_cast<std::size_t>(font->CalcWordWrapPositionA(scale, s.data(), s.data() + s.size(), width) -
                                    s.data());
  };
  // The same pointer means that nothing was substituted, so the break already counts in bytes of
  // the text.
  if (shown.data() == text.data()) return cut_in(text);
  const std::size_t shown_cut = cut_in(shown);
  // Character by character in step: the last start in `text` whose
  // counterpart in the shown text is not past the break.
  std::size_t at = 0, shown_at = 0;
  // For "a", a four-byte character and "b", the shown text has 1 + 3 + 1 bytes. A break at 4 there
  // passes the first two characters and returns 5 here.
  while (at < text.size()) {
    std::size_t next = at;
    const char32_t c = base::next_scalar(text, next);
    const char32_t stand_in = context->atlas_char(c);
    // A stand-in lies in the Basic Multilingual Plane above U+07FF: three bytes.
    const std::size_t shown_next = shown_at + (stand_in == c ? next - at : 3);
    if (shown_next > shown_cut) break;
    at = next;
    shown_at = shown_next;
  }
  return at;
}

}  // namespace

// Breaks at newlines first, then wraps each paragraph; a width of 0 or less turns wrapping off.
// Empty text gives one empty line, and "a" with a newline after it gives two lines.
TextLines wrap_text(std::string_view text, float size, float width, ImFont* font) {
  if (font == nullptr) font = ImGui::GetFont();
  TextLines out;
  if (font == nullptr) return out;
  out.line_height = size;
  const float scale = font->FontSize > 0 ? size / font->FontSize : 1;
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t nl = std::min(text.find('\n', at), text.size());
    std::string_view paragraph = text.substr(at, nl - at);
    do {
      const char* begin = paragraph.data();
      const char* end = begin + paragraph.size();
      const char* cut = end;
      // A width narrower than one character would otherwise cut nothing and the loop would never
      // end.
      if (width > 0 && !paragraph.empty()) {
        cut = begin + wrap_position(font, scale, paragraph, width);
        if (cut == begin) cut = begin + 1;  // one character at least
        while (cut < end && (*cut & 0xC0) == 0x80) ++cut;
      }
      // Spaces around a wrap are dropped, so "ab  cd" broken after "ab" gives "ab" and "cd". A
      // line that reaches the paragraph's end keeps its trailing spaces.
      std::string_view line(begin, static_cast<std::size_t>(cut - begin));
      while (!line.empty() && line.back() == ' ' && cut != end) line.remove_suffix(1);
      out.lines.emplace_back(line);
      out.extent.x = std::max(out.extent.x, text_extent(line, size, font).x);
      paragraph.remove_prefix(static_cast<std::size_t>(cut - begin));
      while (!paragraph.empty() && paragraph.front() == ' ') paragraph.remove_prefix(1);
    } while (!paragraph.empty());
    at = nl + 1;
  }
  out.extent.y = size * static_cast<float>(out.lines.size());
  return out;
}

void paint_lines(toolkit::Context& context, const TextLines& lines, toolkit::Point at, float size,
                 toolkit::Color color) {
  // Empty lines are not painted but still count in the index, so the lines below keep their
  // height.
  for (std::size_t i = 0; i < lines.lines.size(); ++i)
    if (!lines.lines[i].empty())
      context.paint(
          {toolkit::TextShape{{at.x, at.y + lines.line_height * static_cast<float>(i)}, lines.lines[i], size, color}});
}

namespace {
std::uint8_t channel(float a, float b, float t) {
  // Rounds, then limits, so a t outside 0 to 1 saturates instead of wrapping: 200 to 250 at t 2
  // gives 255, not 300 cut to a byte.
  const float v = std::round(a + (b - a) * t);
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}
}  // namespace

toolkit::Color mix(toolkit::Color a, toolkit::Color b, float t) {
  return {channel(a.r, b.r, t), channel(a.g, b.g, t), channel(a.b, b.b, t), channel(a.a, b.a, t)};
}

toolkit::Color mix_opaque(toolkit::Color a, toolkit::Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {channel(a.r, b.r, t), channel(a.g, b.g, t), channel(a.b, b.b, t), 255};
}

// Red is in the lowest byte and alpha in the highest: 0x80FF0000 is blue at alpha 0x80.
toolkit::Color from_unmultiplied_rgba(std::uint32_t v) {
  return toolkit::premultiplied(static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24));
}

// The channels are taken as not yet multiplied, so the colour passed in should be opaque.
toolkit::Color with_alpha(toolkit::Color c, std::uint8_t alpha) { return toolkit::premultiplied(c.r, c.g, c.b, alpha); }

}  // namespace tolvarine::client::ui

namespace tolvarine::client::ui {

ImVec4 style_color(toolkit::Color c) {
  // Dividing by alpha undoes the premultiplication, which a fully transparent colour does not
  // allow.
  if (c.a == 0) return ImVec4(0, 0, 0, 0);
  const float a = c.a / 255.0f;
  return ImVec4(c.r / 255.0f / a, c.g / 255.0f / a, c.b / 255.0f / a, a);
}

toolkit::Color faded(toolkit::Color c) {
  const float alpha = std::clamp(ImGui::GetStyle().Alpha, 0.0f, 1.0f);
  if (alpha >= 1) return c;
  return mix({}, c, alpha);
}

// ImGui adds its item spacing after the empty item, so the gap is larger than the height alone.
void space(float height) { ImGui::Dummy(ImVec2(0, height)); }

}  // namespace tolvarine::client::ui
