/*
 * Keeps one ImGui context and turns shapes into its draw data. paint tessellates a shape into a
 * layer and also adds it with its clip to shapes_, so slots, recordings and replays must keep draw
 * list and shapes_ in step. A reserved slot holds a place in both until fill_slot, and a recording
 * copies a stretch of both for later replay. begin_frame empties shapes_ and output_, so positions
 * in shapes_ count within one frame only. RepaintSignal, guarded by its own mutex, gathers the
 * moments at which a new frame is wanted.
 */
#include "tolvarine/client/toolkit/context.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tolvarine/base/unicode.hpp"
#include "toolkit/tessellate.hpp"

namespace tolvarine::client::toolkit {

// Scales each channel by alpha and rounds to the nearest value: 200 at alpha 128 gives 100.39,
// kept as 100. Alpha 0 turns all three channels to 0.
Color premultiplied(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  auto mul = [a](std::uint8_t c) { return static_cast<std::uint8_t>(std::lround(c * a / 255.0)); };
  return {mul(r), mul(g), mul(b), a};
}

// Reads the colour as 0xRRGGBB: 0x336699 gives red 0x33, green 0x66, blue 0x99. The narrowing
// casts drop the bits above each channel, so the top byte of v has no effect.
Color hex_color(std::uint32_t v) {
  return rgb(static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v));
}

namespace {

// Maps every point of a shape, inside composites and multiplying meshes;
// circle centres and text positions only when `anchors` is set. A rectangle
// maps its two corners.
template <class F>
void map_points(Shape& shape, const F& f, bool anchors) {
  std::visit(
      [&](auto& s) {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, LineShape>) {
          s.a = f(s.a);
          s.b = f(s.b);
        } else if constexpr (std::is_same_v<T, PathShape>) {
          for (auto& p : s.points) p = f(p);
        } else if constexpr (std::is_same_v<T, MeshShape>) {
          for (auto& vertex : s.vertices) vertex.pos = f(vertex.pos);
        } else if constexpr (std::is_same_v<T, MultiplyShape>) {
          if (!s.mesh) return;
          // The mesh is held by a shared pointer, and a copy of the shape, such as one in a
          // recording, may hold the same one. Mapping a fresh copy leaves the other holders'
          // points where they were.
          auto mesh = std::make_shared<MeshShape>(*s.mesh);
          for (auto& vertex : mesh->vertices) vertex.pos = f(vertex.pos);
          s.mesh = std::move(mesh);
        } else if constexpr (std::is_same_v<T, QuadraticShape>) {
          s.a = f(s.a);
          s.control = f(s.control);
          s.b = f(s.b);
        } else if constexpr (std::is_same_v<T, RectShape>) {
          // Both corners are read before the rectangle is written. The edges stay in order only
          // for maps that keep left-top before right-bottom, as the transposing and the moving one
          // do.
          const Point a = f({s.rect.left, s.rect.top}), b = f({s.rect.right, s.rect.bottom});
          s.rect = {a.x, a.y, b.x, b.y};
        } else if constexpr (std::is_same_v<T, CircleShape>) {
          if (anchors) s.center = f(s.center);
        } else if constexpr (std::is_same_v<T, TextShape>) {
          if (anchors) s.pos = f(s.pos);
        } else if constexpr (std::is_same_v<T, CompositeShape>) {
          for (auto& inner : s.shapes) map_points(inner, f, anchors);
        }
      },
      shape.kind);
}

// The common part of two rectangles. Where they don't meet, the result is empty but never
// inverted: 0 to 10 cut to 20 to 30 gives left 20 and right 10, and right is then raised to 20.
Rect cut_to(Rect r, Rect bound) {
  Rect out{std::max(r.left, bound.left), std::max(r.top, bound.top), std::min(r.right, bound.right),
           std::min(r.bottom, bound.bottom)};
  out.right = std::max(out.right, out.left);
  out.bottom = std::max(out.bottom, out.top);
  return out;
}

// Where a clip of a recording goes when the recording moves.
Rect moved_clip(Rect clip, const ReplayMove& move) { return cut_to(moved(clip, move.by), move.clip); }

}  // namespace

// Swaps x and y: a rectangle with edges 1, 2, 5, 9 (left, top, right, bottom) becomes 2, 1, 9, 5.
// Circle centres and text positions stay, since anchors is false.
Shape transposed(Shape shape) {
  map_points(
      shape,
      [](Point p) {
        return Point{p.y, p.x};
      },
      false);
  return shape;
}

// Shifts the whole shape, circle centres and text positions included, so that it matches draw data
// whose vertices were shifted by the same amount.
Shape moved(Shape shape, Point by) {
  map_points(
      shape,
      [by](Point p) {
        return Point{p.x + by.x, p.y + by.y};
      },
      true);
  return shape;
}

void RepaintSignal::request(Clock::duration after) {
  std::function<void()> waker;
  {
    std::lock_guard lock(mutex_);
    due_.insert(Clock::now() + after);
    // Past the limit the latest moment goes, not the earliest, so the next wake-up is kept. The
    // request just made is itself dropped if it is the latest.
    if (due_.size() > kMostRequests) due_.erase(std::prev(due_.end()));
    waker = waker_;
  }
  // Called on a copy and after the lock is released, so a waker that comes back to this signal
  // does not meet a mutex its own thread holds.
  if (waker) waker();
}

// Empties the whole set and returns its earliest moment, even one still to come. Later moments are
// forgotten, so a caller that wants them kept uses peek or take_due.
std::optional<Clock::time_point> RepaintSignal::take() {
  std::lock_guard lock(mutex_);
  if (due_.empty()) return std::nullopt;
  const Clock::time_point first = *due_.begin();
  due_.clear();
  return first;
}

std::optional<Clock::time_point> RepaintSignal::take_due(Clock::time_point now) {
  std::lock_guard lock(mutex_);
  if (due_.empty() || *due_.begin() > now) return std::nullopt;
  const Clock::time_point first = *due_.begin();
  // Moments up to and including now are served by one frame. With requests at 5, 8 and 20 and now
  // at 10, the call returns 5 and leaves 20.
  due_.erase(due_.begin(), due_.upper_bound(now));
  return first;
}

std::optional<Clock::time_point> RepaintSignal::peek() const {
  std::lock_guard lock(mutex_);
  if (due_.empty()) return std::nullopt;
  return *due_.begin();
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

// Unlike persisted, this copies nothing: the pointer leads into the stored entry, and a later
// set_persisted with the same key changes the string behind it.
const std::string* WidgetMemory::find_persisted(const std::string& key) const {
  auto it = persisted_.find(key);
  return it == persisted_.end() ? nullptr : &it->second;
}

void WidgetMemory::set_persisted(const std::string& key, std::string value) { persisted_[key] = std::move(value); }

Context::Context() {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  imgui_ = ImGui::CreateContext();
  // A new context becomes the current one only when there was none: set
  // this one's own fields, not the previous context's.
  ImGui::SetCurrentContext(imgui_);
  ImGui::GetIO().IniFilename = nullptr;  // Storage reads and writes the state file
  ImGui::GetIO().LogFilename = nullptr;
  // The way back from ImGui's current context to this object, which current() reads. The pointer
  // is fixed here, so the object has to stay at this address.
  ImGui::GetIO().UserData = this;
  if (previous) ImGui::SetCurrentContext(previous);
}

Context::~Context() { ImGui::DestroyContext(imgui_); }

void Context::make_current() const { ImGui::SetCurrentContext(imgui_); }

// Follows whichever ImGui context is current on the call. The result is null without one, and also
// while that context's UserData was never set.
const Context* Context::current() {
  if (ImGui::GetCurrentContext() == nullptr) return nullptr;
  return static_cast<const Context*>(ImGui::GetIO().UserData);
}

std::string Context::clipboard_text() const { return clipboard_get_ ? clipboard_get_() : headless_clipboard_; }

void Context::copy_text(std::string text) {
  if (clipboard_set_) clipboard_set_(text);
  else headless_clipboard_ = text;
  // Set with or without a backend, so the frame's output tells what was copied. A second copy in
  // the same frame replaces the first.
  output_.copied_text = std::move(text);
}

void Context::set_clipboard_backend(std::function<std::string()> get, std::function<void(const std::string&)> set) {
  clipboard_get_ = std::move(get);
  clipboard_set_ = std::move(set);
}

// Returns either the given text itself, with out untouched, or a view of out. The caller must keep
// both alive and unchanged while it uses the result.
std::string_view Context::imgui_text(std::string_view text, std::string& out) const {
  // Only four-byte sequences encode characters beyond U+FFFF.
  if (astral_.empty() || std::none_of(text.begin(), text.end(), [](char b) { return (b & 0xF8) == 0xF0; })) return text;
  out.clear();
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t c = base::next_scalar(text, pos);
    const char32_t shown = atlas_char(c);
    // Characters that stay the same are copied as their source bytes; only a replaced one is
    // encoded anew.
    if (shown == c) out.append(text.substr(start, pos - start));
    else base::append_utf8(out, shown);
  }
  return out;
}

ImFont* Context::family(const std::string& name) const {
  auto it = families_.find(name);
  return it == families_.end() ? nullptr : it->second;
}

// Picks the font made for exactly this size, but only if it has a glyph for every character of the
// text, line breaks aside. One missing glyph sends the whole text back to base, so a text never
// mixes the two fonts. The text should have gone through imgui_text first, as a character beyond
// U+FFFF also leads to base.
ImFont* Context::font_for_text(ImFont* base, float size, std::string_view atlas_text) const {
  if (sized_.empty()) return base;
  const auto sized = sized_.find({base, size});
  if (sized == sized_.end() || sized->second == nullptr) return base;
  for (std::size_t pos = 0; pos < atlas_text.size();) {
    const char32_t c = base::next_scalar(atlas_text, pos);
    if (c == '\n' || c == '\r') continue;
    if (c > 0xFFFF || sized->second->FindGlyphNoFallback(static_cast<ImWchar>(c)) == nullptr) return base;
  }
  return sized->second;
}

// Draws the shape and records it. The rewrite comes first, so the draw list, observe_text and
// shapes_ all get the replacement. Only a filled rectangle passed directly is offered to it, not
// one inside a composite.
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
  // Has to come before the next line, which moves the shape away.
  tessellate(*layer, shape, this);
  shapes_.push_back({Rect{clip.x, clip.y, clip.z, clip.w}, layer, std::move(shape)});
}

void Context::paint_clipped(Shape shape, Rect clip, ImDrawList* layer) {
  make_current();
  if (layer == nullptr) layer = ImGui::GetWindowDrawList();
  // The last argument intersects with the layer's present clip: 0 to 100 with a clip of 50 to 150
  // leaves 50 to 100. paint then reads that result from the stack and records it with the shape.
  layer->PushClipRect(ImVec2(clip.left, clip.top), ImVec2(clip.right, clip.bottom), true);
  paint(std::move(shape), layer);
  layer->PopClipRect();
}

// Moving the splitter leaves the other slot without one, so its close does nothing and the layer
// is merged only once.
ShapeSlot::ShapeSlot(ShapeSlot&& other) noexcept
    : index_(other.index_), layer_(other.layer_), clip_(other.clip_), splitter_(std::move(other.splitter_)) {}

// A slot that was never filled still has to merge, or the layer would stay split. The layer must
// therefore outlive the slot.
ShapeSlot::~ShapeSlot() { close(); }

namespace {

// The splitters of the slots closed on this thread, kept with their
// channels' buffers: a slot in every frame (the page's highlighter slot,
// under thousands of strokes) does not grow a new index buffer each time.
std::vector<std::unique_ptr<ImDrawListSplitter>>& spare_splitters() {
  // One list per thread, so no lock is needed.
  static thread_local std::vector<std::unique_ptr<ImDrawListSplitter>> spares;
  return spares;
}

}  // namespace

void ShapeSlot::close() {
  if (!splitter_) return;
  // Joins channel 0 and then channel 1 back into the layer. It comes before the splitter is kept
  // as a spare, because Split expects one that is not in use.
  splitter_->Merge(layer_);
  auto& spares = spare_splitters();
  // At most eight are kept per thread; a further one is freed by the reset below.
  if (spares.size() < 8) spares.push_back(std::move(splitter_));
  splitter_.reset();
}

// Holds a place under whatever is drawn next, for a shape known only later. The clip of this
// moment is stored, since the layer may have another by the time the slot is filled.
ShapeSlot Context::reserve_slot(ImDrawList* layer) {
  make_current();
  if (layer == nullptr) layer = ImGui::GetWindowDrawList();
  ImVec4 clip = layer->_ClipRectStack.Size ? layer->_ClipRectStack.back() : layer->_Data->ClipRectFullscreen;
  ShapeSlot slot;
  slot.index_ = shapes_.size();
  slot.layer_ = layer;
  slot.clip_ = Rect{clip.x, clip.y, clip.z, clip.w};
  auto& spares = spare_splitters();
  if (spares.empty()) {
    slot.splitter_ = std::make_unique<ImDrawListSplitter>();
  } else {
    slot.splitter_ = std::move(spares.back());
    spares.pop_back();
  }
  // Channel 0 holds what was drawn so far and later the slot's shape; what
  // follows goes to channel 1 until the slot is filled.
  slot.splitter_->Split(layer, 2);
  slot.splitter_->SetCurrentChannel(layer, 1);
  // An empty composite takes the slot's place in shapes_, so the shape put there later comes
  // before those painted after the reservation, as in the draw list.
  shapes_.push_back({slot.clip_, layer, Shape{CompositeShape{}}});
  return slot;
}

void Context::fill_slot(ShapeSlot& slot, Shape shape) {
  // An already closed slot has no splitter left, so a second fill changes nothing.
  if (!slot.splitter_) return;
  make_current();
  ImDrawList* layer = slot.layer_;
  slot.splitter_->SetCurrentChannel(layer, 0);
  // Not intersected with the clip now in force: the shape gets the clip from the reservation,
  // whatever has been pushed since.
  layer->PushClipRect(ImVec2(slot.clip_.left, slot.clip_.top), ImVec2(slot.clip_.right, slot.clip_.bottom));
  tessellate(*layer, shape, this);
  layer->PopClipRect();
  slot.close();
  if (slot.index_ < shapes_.size()) shapes_[slot.index_].shape = std::move(shape);
}

RecordingStart Context::start_recording(ImDrawList* layer) {
  make_current();
  if (layer == nullptr) layer = ImGui::GetWindowDrawList();
  // The last command may still grow, so the recording begins inside it; the index count marks
  // where its own part starts.
  return {layer, layer->CmdBuffer.Size - 1, layer->IdxBuffer.Size, shapes_.size()};
}

// Copies what the layer and shapes_ gained since start into buffers of the recording's own, so it
// no longer depends on the layer. Each kept command gets its own vertex range and indices counted
// from 0.
DrawRecording Context::finish_recording(const RecordingStart& start) {
  DrawRecording out;
  const ImDrawList& l = *start.layer;
  for (int c = std::max(start.command, 0); c < l.CmdBuffer.Size; ++c) {
    const ImDrawCmd& cmd = l.CmdBuffer[c];
    // Leaves out what the first command held before the start: with offset 0, 90 indices and a
    // start at 60, only indices 60 to 89 are kept.
    const auto from = std::max<unsigned>(cmd.IdxOffset, static_cast<unsigned>(start.index));
    const unsigned to = cmd.IdxOffset + cmd.ElemCount;
    if (to <= from) continue;
    if (cmd.UserCallback != nullptr) out.replayable_ = false;
    // The smallest and largest index bound the vertices to copy. Indices 40, 41, 42 give low 40
    // and three vertices, and are stored as 0, 1, 2.
    unsigned low = ~0u, high = 0;
    for (unsigned i = from; i < to; ++i) {
      low = std::min<unsigned>(low, l.IdxBuffer[static_cast<int>(i)]);
      high = std::max<unsigned>(high, l.IdxBuffer[static_cast<int>(i)]);
    }
    DrawRecording::Command kept;
    kept.clip = {cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w};
    kept.texture = cmd.TextureId;
    kept.first_vertex = out.vertices_.size() / sizeof(ImDrawVert);
    kept.vertex_count = high - low + 1;
    kept.first_index = out.indices_.size();
    kept.index_count = to - from;
    // Indices count from the command's vertex offset, so that offset is added to low to find the
    // first vertex in the buffer.
    const auto* v = reinterpret_cast<const std::byte*>(l.VtxBuffer.Data + cmd.VtxOffset + low);
    out.vertices_.insert(out.vertices_.end(), v, v + kept.vertex_count * sizeof(ImDrawVert));
    for (unsigned i = from; i < to; ++i) out.indices_.push_back(l.IdxBuffer[static_cast<int>(i)] - low);
    out.commands_.push_back(kept);
  }
  out.shapes_.assign(shapes_.begin() + static_cast<std::ptrdiff_t>(std::min(start.shape, shapes_.size())),
                     shapes_.end());
  return out;
}

// Narrows clips after the drawing is done, in the layer's commands and in shapes_ alike, so both
// tell the same visible area. A part wholly outside bound ends with an empty clip.
void Context::cut_clips_since(const RecordingStart& start, Rect bound) {
  ImDrawList& l = *start.layer;
  for (int c = std::max(start.command, 0); c < l.CmdBuffer.Size; ++c) {
    ImVec4& r = l.CmdBuffer[c].ClipRect;
    const Rect cut = cut_to({r.x, r.y, r.z, r.w}, bound);
    r = ImVec4(cut.left, cut.top, cut.right, cut.bottom);
  }
  for (std::size_t i = std::min(start.shape, shapes_.size()); i < shapes_.size(); ++i)
    shapes_[i].clip = cut_to(shapes_[i].clip, bound);
}

void Context::replay(const DrawRecording& recording, ImDrawList* layer) { add_recording(recording, nullptr, layer); }

void Context::replay_moved(const DrawRecording& recording, const ReplayMove& move, ImDrawList* layer) {
  add_recording(recording, &move, layer);
}

void Context::add_recording(const DrawRecording& recording, const ReplayMove* move, ImDrawList* layer) {
  // A recording that can't be replayed adds neither vertices nor shapes, so the two stay in step.
  if (!recording.replayable_) return;
  make_current();
  if (layer == nullptr) layer = ImGui::GetWindowDrawList();
  for (const DrawRecording::Command& c : recording.commands_) {
    const Rect clip = move ? moved_clip(c.clip, *move) : c.clip;
    // Many small recordings added one after another (a page's strokes)
    // mostly share the layer's clip and texture: those are not pushed again.
    const ImVec4& now = layer->_CmdHeader.ClipRect;
    const bool same_clip = now.x == clip.left && now.y == clip.top && now.z == clip.right && now.w == clip.bottom;
    const bool same_texture = layer->_CmdHeader.TextureId == c.texture;
    // Not intersected with the layer's clip: the recorded one already holds the full result, and a
    // moved one was cut to move.clip.
    if (!same_clip) layer->PushClipRect(ImVec2(clip.left, clip.top), ImVec2(clip.right, clip.bottom), false);
    if (!same_texture) layer->PushTextureID(c.texture);
    const auto vertices = static_cast<int>(c.vertex_count), indices = static_cast<int>(c.index_count);
    layer->PrimReserve(indices, vertices);
    std::memcpy(static_cast<void*>(layer->_VtxWritePtr),
                recording.vertices_.data() + c.first_vertex * sizeof(ImDrawVert), c.vertex_count * sizeof(ImDrawVert));
    // Only positions shift; texture coordinates and colours stay as recorded.
    if (move)
      for (int i = 0; i < vertices; ++i) {
        layer->_VtxWritePtr[i].pos.x += move->by.x;
        layer->_VtxWritePtr[i].pos.y += move->by.y;
      }
    // Read only after PrimReserve, which may start a new vertex offset and set this counter back
    // to 0 when 16-bit indices would run out. With base 120, a kept index 2 becomes 122.
    const unsigned base = layer->_VtxCurrentIdx;
    const std::uint32_t* kept = recording.indices_.data() + c.first_index;
    for (int i = 0; i < indices; ++i) layer->_IdxWritePtr[i] = static_cast<ImDrawIdx>(base + kept[i]);
    layer->_VtxWritePtr += vertices;
    layer->_IdxWritePtr += indices;
    // PrimReserve does not advance this counter. Without the step, the next primitive's indices
    // would point at the vertices just written.
    layer->_VtxCurrentIdx += static_cast<unsigned>(vertices);
    if (!same_texture) layer->PopTextureID();
    if (!same_clip) layer->PopClipRect();
  }
  for (const PaintedShape& s : recording.shapes_) {
    if (move) shapes_.push_back({moved_clip(s.clip, *move), layer, moved(s.shape, move->by)});
    else shapes_.push_back({s.clip, layer, s.shape});
  }
}

// Mixes glyph counts, texture size and texture id into one number, to notice that the atlas
// changed. Recordings hold texture coordinates and a texture id, which fit only the atlas they
// were made with. The order of fonts counts: 10 and 20 glyphs give 330, 20 and 10 give 630.
std::uint64_t Context::font_atlas_signature() const {
  make_current();
  const ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  std::uint64_t glyphs = 0;
  for (const ImFont* font : atlas->Fonts) glyphs = glyphs * 31 + static_cast<std::uint64_t>(font->Glyphs.Size);
  return glyphs ^ (static_cast<std::uint64_t>(atlas->TexWidth) << 40) ^
         (static_cast<std::uint64_t>(atlas->TexHeight) << 20) ^ reinterpret_cast<std::uintptr_t>(atlas->TexID);
}

// Measures without drawing. An unknown or empty family name falls back to the default font, then
// to the atlas's first one; without a font, or with a size that is zero, negative or NaN, the
// layout comes back as constructed.
TextLayout Context::lay_out_text(std::string_view text, float size, const std::string& name) const {
  make_current();
  ImFont* font = name.empty() ? nullptr : family(name);
  if (font == nullptr) font = ImGui::GetIO().FontDefault;
  if (font == nullptr && ImGui::GetIO().Fonts->Fonts.Size > 0) font = ImGui::GetIO().Fonts->Fonts[0];
  TextLayout out;
  if (font == nullptr || !(size > 0)) return out;
  // Glyph metrics are in the font's own size: a font of 16 laid out at 24 scales them by 1.5.
  const float scale = size / font->FontSize;
  float x = 0, y = 0, widest = 0;
  bool inked = false;
  Rect ink{};
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = base::next_scalar(text, pos);
    if (c == '\n') {
      widest = std::max(widest, x);
      x = 0;
      y += size;
      continue;
    }
    if (c == '\r') continue;
    const ImFontGlyph* glyph = font->FindGlyph(static_cast<ImWchar>(atlas_char(c)));
    if (glyph == nullptr) continue;
    // A glyph without ink, such as a space, moves x on but does not widen the ink box.
    if (glyph->Visible) {
      const Rect g{x + glyph->X0 * scale, y + glyph->Y0 * scale, x + glyph->X1 * scale, y + glyph->Y1 * scale};
      ink = inked ? Rect{std::min(ink.left, g.left), std::min(ink.top, g.top), std::max(ink.right, g.right),
                         std::max(ink.bottom, g.bottom)}
                  : g;
      inked = true;
    }
    x += glyph->AdvanceX * scale;
  }
  // The last line has no line break to count its width.
  widest = std::max(widest, x);
  // Each line is size high, and a line break at the end opens another: "a" and a break at size 20
  // give a height of 40. Empty text is still one line high, with width 0.
  out.layout = Rect{0, 0, widest, y + size};
  if (inked) out.ink = ink;
  return out;
}

// Runs the shapes through a draw list of its own, so no layer and no entry of shapes_ changes, and
// returns one mesh with premultiplied colours.
MeshShape Context::tessellated(const std::vector<Shape>& shapes, float pixels_per_point) const {
  make_current();
  ImDrawList list(ImGui::GetDrawListSharedData());
  // Gives the list its first command and resets its flags, so the settings below have to follow
  // it.
  list._ResetForNewFrame();
  list.Flags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AllowVtxOffset;
  // Makes the antialiased edge one pixel wide: at 2 pixels per point it is 0.5 points. A ratio of
  // zero or less counts as 1.
  list._FringeScale = pixels_per_point > 0 ? 1.0f / pixels_per_point : 1.0f;
  list.PushClipRectFullScreen();
  list.PushTextureID(ImGui::GetIO().Fonts->TexID);
  for (const auto& shape : shapes) tessellate(list, shape, this);
  MeshShape mesh;
  mesh.vertices.reserve(static_cast<std::size_t>(list.VtxBuffer.Size));
  for (const ImDrawVert& vertex : list.VtxBuffer) {
    const auto a = static_cast<std::uint8_t>(vertex.col >> IM_COL32_A_SHIFT);
    mesh.vertices.push_back({{vertex.pos.x, vertex.pos.y},
                             {vertex.uv.x, vertex.uv.y},
                             premultiplied(static_cast<std::uint8_t>(vertex.col >> IM_COL32_R_SHIFT),
                                           static_cast<std::uint8_t>(vertex.col >> IM_COL32_G_SHIFT),
                                           static_cast<std::uint8_t>(vertex.col >> IM_COL32_B_SHIFT), a)});
  }
  // Each draw command counts its indices from its own vertex offset.
  mesh.indices.reserve(static_cast<std::size_t>(list.IdxBuffer.Size));
  for (const ImDrawCmd& command : list.CmdBuffer)
    for (unsigned i = 0; i < command.ElemCount; ++i)
      mesh.indices.push_back(command.VtxOffset + list.IdxBuffer[static_cast<int>(command.IdxOffset + i)]);
  return mesh;
}

// Empty unless a widget wants text and has a window. run_frame asks after the application's
// update, and only when that left no area in the output.
std::optional<ImeArea> Context::ime_area() const {
  ImGuiContext& g = *imgui_;
  if (!g.IO.WantTextInput || g.ActiveIdWindow == nullptr) return std::nullopt;
  ImVec2 pos = g.PlatformImePos;
  if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || pos.x >= FLT_MAX) return std::nullopt;
  ImRect w = g.ActiveIdWindow->InnerRect;
  // The second rectangle is one point wide and a font size high: a position of 100, 40 with size
  // 18 gives 100, 40, 101, 58.
  return ImeArea{Rect{w.Min.x, w.Min.y, w.Max.x, w.Max.y}, Rect{pos.x, pos.y, pos.x + 1.0f, pos.y + g.FontSize}};
}

// Must come before anything is painted in the frame, as it drops the last frame's shapes and
// output.
void Context::begin_frame(RawInput input) {
  input_ = std::move(input);
  output_ = {};
  shapes_.clear();
}

// Leaves shapes_ and output_ as they are, so they can be read until the next begin_frame.
void Context::end_frame() {}

}  // namespace tolvarine::client::toolkit
