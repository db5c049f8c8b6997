#include "tolvarine/client/toolkit/context.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>

#include "toolkit/tessellate.hpp"

namespace tolvarine::client::toolkit {

Color premultiplied(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  auto mul = [a](std::uint8_t c) { return static_cast<std::uint8_t>(std::lround(c * a / 255.0)); };
  return {mul(r), mul(g), mul(b), a};
}

Color hex_color(std::uint32_t v) {
  return rgb(static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v));
}

Shape transposed(Shape shape) {
  auto swap = [](Point& p) { std::swap(p.x, p.y); };
  std::visit(
      [&](auto& s) {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, LineShape>) {
          swap(s.a);
          swap(s.b);
        } else if constexpr (std::is_same_v<T, PathShape>) {
          for (auto& p : s.points) swap(p);
        } else if constexpr (std::is_same_v<T, MeshShape>) {
          for (auto& vertex : s.vertices) swap(vertex.pos);
        } else if constexpr (std::is_same_v<T, RectShape>) {
          s.rect = {s.rect.top, s.rect.left, s.rect.bottom, s.rect.right};
        } else if constexpr (std::is_same_v<T, CompositeShape>) {
          for (auto& inner : s.shapes) inner = transposed(std::move(inner));
        }
      },
      shape.kind);
  return shape;
}

void RepaintSignal::request(Clock::duration after) {
  std::function<void()> waker;
  {
    std::lock_guard lock(mutex_);
    auto at = Clock::now() + after;
    if (!due_ || at < *due_) due_ = at;
    waker = waker_;
  }
  if (waker) waker();
}

std::optional<Clock::time_point> RepaintSignal::take() {
  std::lock_guard lock(mutex_);
  return std::exchange(due_, std::nullopt);
}

std::optional<Clock::time_point> RepaintSignal::peek() const {
  std::lock_guard lock(mutex_);
  return due_;
}

void RepaintSignal::set_waker(std::function<void()> waker) {
  std::lock_guard lock(mutex_);
  waker_ = std::move(waker);
}

void RepaintHandle::request_repaint() const {
  if (signal_) signal_->request();
}

void RepaintHandle::request_repaint_after(Clock::duration delay) const {
  if (signal_) signal_->request(delay);
}

std::optional<std::string> WidgetMemory::persisted(const std::string& key) const {
  auto it = persisted_.find(key);
  if (it == persisted_.end()) return std::nullopt;
  return it->second;
}

const std::string* WidgetMemory::find_persisted(const std::string& key) const {
  auto it = persisted_.find(key);
  return it == persisted_.end() ? nullptr : &it->second;
}

void WidgetMemory::set_persisted(const std::string& key, std::string value) { persisted_[key] = std::move(value); }

Context::Context() {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  imgui_ = ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // Storage reads and writes the state file
  ImGui::GetIO().LogFilename = nullptr;
  if (previous) ImGui::SetCurrentContext(previous);
}

Context::~Context() { ImGui::DestroyContext(imgui_); }

void Context::make_current() const { ImGui::SetCurrentContext(imgui_); }

std::string Context::clipboard_text() const { return clipboard_get_ ? clipboard_get_() : headless_clipboard_; }

void Context::copy_text(std::string text) {
  if (clipboard_set_) clipboard_set_(text);
  else headless_clipboard_ = text;
  output_.copied_text = std::move(text);
}

void Context::set_clipboard_backend(std::function<std::string()> get, std::function<void(const std::string&)> set) {
  clipboard_get_ = std::move(get);
  clipboard_set_ = std::move(set);
}

ImFont* Context::family(const std::string& name) const {
  auto it = families_.find(name);
  return it == families_.end() ? nullptr : it->second;
}

void Context::paint(Shape shape, ImDrawList* layer) {
  make_current();
  if (layer == nullptr) layer = ImGui::GetWindowDrawList();
  if (rect_rewrite_) {
    if (auto* rect = std::get_if<RectShape>(&shape.kind); rect && rect->fill.a > 0) {
      if (auto replaced = rect_rewrite_(*rect)) shape = std::move(*replaced);
    }
  }
  if (auto* text = std::get_if<TextShape>(&shape.kind)) observe_text(text->text);
  ImVec4 clip = layer->_ClipRectStack.Size ? layer->_ClipRectStack.back() : layer->_Data->ClipRectFullscreen;
  tessellate(*layer, shape);
  shapes_.push_back({Rect{clip.x, clip.y, clip.z, clip.w}, layer, std::move(shape)});
}

void Context::paint_clipped(Shape shape, Rect clip, ImDrawList* layer) {
  make_current();
  if (layer == nullptr) layer = ImGui::GetWindowDrawList();
  layer->PushClipRect(ImVec2(clip.left, clip.top), ImVec2(clip.right, clip.bottom), true);
  paint(std::move(shape), layer);
  layer->PopClipRect();
}

std::optional<ImeArea> Context::ime_area() const {
  ImGuiContext& g = *imgui_;
  if (!g.IO.WantTextInput || g.ActiveIdWindow == nullptr) return std::nullopt;
  ImVec2 pos = g.PlatformImePos;
  if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || pos.x >= FLT_MAX) return std::nullopt;
  ImRect w = g.ActiveIdWindow->InnerRect;
  return ImeArea{Rect{w.Min.x, w.Min.y, w.Max.x, w.Max.y}, Rect{pos.x, pos.y, pos.x + 1.0f, pos.y + g.FontSize}};
}

void Context::begin_frame(RawInput input) {
  input_ = std::move(input);
  output_ = {};
  shapes_.clear();
}

void Context::end_frame() {}

}  // namespace tolvarine::client::toolkit
