#pragma once
// The GUI context: one Dear ImGui context with what the application asks of
// its toolkit besides widgets: repaint requests (from any thread), viewport
// commands, per-id widget memory that is kept with the toolkit's own state,
// the clipboard, this frame's raw input and output, and the painter whose
// shapes the frame keeps.

#include <any>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tolvarine/client/toolkit/input.hpp"
#include "tolvarine/client/toolkit/repaint.hpp"
#include "tolvarine/client/toolkit/shapes.hpp"
#include "tolvarine/client/toolkit/textures.hpp"

struct ImGuiContext;
struct ImDrawList;
struct ImDrawListSplitter;
struct ImFont;

namespace tolvarine::client::toolkit {

// Widget memory: values by widget id for the life of the context, and texts
// by key that are written to the toolkit's state file when the application
// asks for it (the current theme lives there).
class WidgetMemory {
 public:
  template <class T>
  T& data(unsigned id, T initial = T{}) {
    auto& slot = temp_[id];
    if (!slot.has_value() || slot.type() != typeid(T)) slot = std::move(initial);
    return *std::any_cast<T>(&slot);
  }
  // The value under the id when it holds a T; nothing is added.
  template <class T>
  T* find(unsigned id) {
    auto it = temp_.find(id);
    return it == temp_.end() ? nullptr : std::any_cast<T>(&it->second);
  }
  void forget(unsigned id) { temp_.erase(id); }
  std::optional<std::string> persisted(const std::string& key) const;
  // The kept text itself, without a copy.
  const std::string* find_persisted(const std::string& key) const;
  void set_persisted(const std::string& key, std::string value);
  const std::map<std::string, std::string>& persisted_all() const { return persisted_; }
  void clear_persisted() { persisted_.clear(); }

 private:
  std::unordered_map<unsigned, std::any> temp_;
  std::map<std::string, std::string> persisted_;
};

// What the frame asks of the window when it ends.
struct ViewportCommands {
  std::optional<std::string> title;
  bool focus = false;
  bool close = false;              // close the window (the program ends)
  std::optional<bool> fullscreen;  // enter or leave full screen
};

// The area a focused text field hands to the input method: the field and
// its text cursor.
struct ImeArea {
  Rect field;
  Rect cursor;
  friend bool operator==(const ImeArea&, const ImeArea&) = default;
};

struct FrameOutput {
  ViewportCommands commands;
  std::optional<ImeArea> ime;
  std::optional<std::string> copied_text;
};

// A place kept in a layer's painting order, filled later in the frame: what
// is filled in is drawn under everything painted into that layer after the
// place was kept. A slot never filled stays empty.
class ShapeSlot {
 public:
  ShapeSlot(ShapeSlot&&) noexcept;
  ShapeSlot& operator=(ShapeSlot&&) = delete;
  ~ShapeSlot();
  // The slot's place among the frame's kept shapes.
  std::size_t index() const { return index_; }

 private:
  friend class Context;
  ShapeSlot() = default;
  void close();
  std::size_t index_ = 0;
  ImDrawList* layer_ = nullptr;
  Rect clip_;
  std::unique_ptr<ImDrawListSplitter> splitter_;
};

// A text as the default font or a family lays it out on rows without
// wrapping, from the origin (0, 0): its logical box (rows of the font's line
// height, advance widths) and the box of the glyph shapes that are drawn,
// empty (all zero) when nothing visible is drawn.
struct TextLayout {
  Rect layout;
  Rect ink;
  friend bool operator==(const TextLayout&, const TextLayout&) = default;
};

// The geometry and the kept shapes that a stretch of painting added to one
// layer, to be added again in a later frame instead of painting the same
// shapes anew (the font atlas must not have changed in between).
class DrawRecording {
 public:
  bool empty() const { return commands_.empty() && shapes_.empty(); }
  // False when a draw callback was among the recorded commands.
  bool replayable() const { return replayable_; }

 private:
  friend class Context;
  struct Command {
    Rect clip;
    TextureId texture = nullptr;
    std::size_t first_vertex = 0, vertex_count = 0, first_index = 0, index_count = 0;
  };
  std::vector<Command> commands_;
  std::vector<std::byte> vertices_;     // the layer's own vertex records
  std::vector<std::uint32_t> indices_;  // from each command's first vertex
  FrameShapes shapes_;
  bool replayable_ = true;
};

// How a recording is added again when what it holds has moved on the
// screen: every point and every clip rectangle moves by `by`, and each clip
// is cut to `clip`.
struct ReplayMove {
  Point by;
  Rect clip;
};

// Where a recording starts in a layer and among the frame's kept shapes.
struct RecordingStart {
  ImDrawList* layer = nullptr;
  int command = 0;
  int index = 0;
  std::size_t shape = 0;
};

// Offered every filled rectangle a frame paints; a returned shape is painted
// in its place (under the same clip rectangle).
using RectRewrite = std::function<std::optional<Shape>(const RectShape&)>;

class Context {
 public:
  Context();
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  ImGuiContext* imgui() const { return imgui_; }
  // Makes this context ImGui's current one.
  void make_current() const;
  // The context whose ImGui context is the current one (none when ImGui's
  // current context is not one of ours).
  static const Context* current();

  RepaintHandle repaint_handle() const { return RepaintHandle(repaint_); }
  void request_repaint() const { repaint_handle().request_repaint(); }
  void request_repaint_after(Clock::duration d) const { repaint_handle().request_repaint_after(d); }
  const std::shared_ptr<RepaintSignal>& repaint_signal() const { return repaint_; }

  void send_title(std::string title) { output_.commands.title = std::move(title); }
  void focus_window() { output_.commands.focus = true; }
  void close_window() { output_.commands.close = true; }
  void set_fullscreen(bool on) { output_.commands.fullscreen = on; }

  WidgetMemory& memory() { return memory_; }

  // The system clipboard (the window's, or a plain text in headless frames).
  std::string clipboard_text() const;
  void copy_text(std::string text);
  void set_clipboard_backend(std::function<std::string()> get, std::function<void(const std::string&)> set);

  // This frame's input after the raw-input hook, and its output so far.
  const RawInput& input() const { return input_; }
  // The same for the queries that consume events (keys.hpp).
  RawInput& input_mut() { return input_; }
  FrameOutput& output() { return output_; }
  const FrameShapes& shapes() const { return shapes_; }
  FrameShapes& shapes_mut() { return shapes_; }

  // Paints a shape into a draw list (the current window's when none is
  // given) under the list's current clip rectangle, and keeps it.
  void paint(Shape shape, ImDrawList* layer = nullptr);
  // The same under the intersection of the layer's clip rectangle and `clip`.
  void paint_clipped(Shape shape, Rect clip, ImDrawList* layer = nullptr);
  // Keeps a place in the layer (the current window's when none is given),
  // under the layer's current clip rectangle, holding no shape.
  ShapeSlot reserve_slot(ImDrawList* layer = nullptr);
  // Puts a shape into a kept place, once; the slot is done after.
  void fill_slot(ShapeSlot& slot, Shape shape);
  // Records what is painted into a layer (the current window's when none is
  // given) from now until `finish_recording`.
  RecordingStart start_recording(ImDrawList* layer = nullptr);
  DrawRecording finish_recording(const RecordingStart& start);
  // Cuts the clip rectangle of everything painted since `start` (draw
  // commands and kept shapes) to `bound`: a stretch recorded under a wider
  // clip than it may be shown in, so that the recording holds what the
  // narrower clip would have left out.
  void cut_clips_since(const RecordingStart& start, Rect bound);
  // Adds a replayable recording's geometry to a layer and its shapes to the
  // frame's kept shapes.
  void replay(const DrawRecording& recording, ImDrawList* layer = nullptr);
  // The same moved.
  void replay_moved(const DrawRecording& recording, const ReplayMove& move, ImDrawList* layer = nullptr);
  // Changes whenever the font atlas gains glyphs or is rebuilt.
  std::uint64_t font_atlas_signature() const;
  // How a text is laid out (see TextLayout); an unknown family is the default font.
  TextLayout lay_out_text(std::string_view text, float size, const std::string& family = {}) const;
  // The same shapes as the layer would draw them, as one untextured mesh
  // (the toolkit's antialiased tessellation) at the given pixels per point.
  MeshShape tessellated(const std::vector<Shape>& shapes, float pixels_per_point = 1.0f) const;
  // The rewrite offered each painted rectangle; cleared by set_rect_rewrite({}).
  void set_rect_rewrite(RectRewrite rewrite) { rect_rewrite_ = std::move(rewrite); }
  bool has_rect_rewrite() const { return static_cast<bool>(rect_rewrite_); }

  // Sees the text of every painted text shape (the fonts grow from it).
  void set_text_observer(std::function<void(std::string_view)> observer) { text_observer_ = std::move(observer); }
  bool has_text_observer() const { return static_cast<bool>(text_observer_); }
  void observe_text(std::string_view text) const {
    if (text_observer_) text_observer_(text);
  }

  // Characters beyond U+FFFF, which the atlas (16-bit characters) cannot
  // name: whoever builds it gives each one it drew a stand-in character, and
  // texts reach the atlas through imgui_text.
  void set_astral_stand_ins(std::map<char32_t, std::uint16_t> stand_ins) { astral_ = std::move(stand_ins); }
  // The text with every character that has a stand-in replaced by it,
  // written into `buffer`; the text itself, copied nowhere, when it holds
  // none.
  std::string_view imgui_text(std::string_view text, std::string& buffer) const;
  // The character the atlas knows `c` by.
  char32_t atlas_char(char32_t c) const {
    if (c <= 0xFFFF) return c;
    auto it = astral_.find(c);
    return it == astral_.end() ? c : it->second;
  }

  // Fonts by family name ("proportional", "monospace", "smufl", "Serif"),
  // set by whoever builds the font atlas.
  void set_family(const std::string& family, ImFont* font) { families_[family] = font; }
  ImFont* family(const std::string& family) const;
  // A font's glyphs rasterised at one text size, set by whoever builds the
  // atlas; cleared with clear_sized_fonts.
  void set_sized_font(const ImFont* base, float size, ImFont* font) { sized_[{base, size}] = font; }
  void clear_sized_fonts() { sized_.clear(); }
  // The font a text (as the atlas knows it) is drawn with in `base` at
  // `size`: the base's glyphs at exactly that size when they hold every
  // character of the text, else the base.
  ImFont* font_for_text(ImFont* base, float size, std::string_view atlas_text) const;

  // The textures of this context: made-up ids until a window installs its
  // renderer's backend.
  TextureStore& textures() { return *textures_; }
  void set_texture_backend(std::unique_ptr<TextureBackend> backend) {
    textures_ = std::make_shared<TextureStore>(std::move(backend));
  }

  // Events of a frame kept for the next one (a button's release after its
  // press in the same frame), taken when the next frame starts.
  void hold_events(std::vector<RawEvent> events) { held_events_ = std::move(events); }
  std::vector<RawEvent> take_held_events() { return std::exchange(held_events_, {}); }
  bool holds_events() const { return !held_events_.empty(); }
  // Asked in a frame by an area that takes the pointer's buttons after the
  // application has read the frame's keys (the board, read after the
  // program's tool keys): in the next frame a key that follows a button's
  // change waits for the frame after, so that the area sees the change
  // first. Elsewhere a click and a key of one frame are taken together.
  void keys_wait_for_buttons() { keys_wait_for_buttons_ = true; }
  bool take_keys_wait_for_buttons() { return std::exchange(keys_wait_for_buttons_, false); }

  // Called by the toolkit around the application's frame.
  void begin_frame(RawInput input);
  void end_frame();

  // A callback run between frames (after the frame ended, before the next
  // one starts): the font atlas grows there.
  void run_between_frames(std::function<void()> task) { between_frames_.push_back(std::move(task)); }
  std::vector<std::function<void()>> take_between_frames() { return std::exchange(between_frames_, {}); }

  // The input-method area of the focused text field so far in this frame.
  std::optional<ImeArea> ime_area() const;

  // Whether the state file gets the widget memory (the application's choice).
  bool write_memory_on_save = false;
  // The time of the last frame's input (for the frame's delta time).
  double last_frame_time = 0;
  // Set when the font atlas changed and the renderer must upload it again.
  bool fonts_dirty = false;

 private:
  void add_recording(const DrawRecording& recording, const ReplayMove* move, ImDrawList* layer);

  ImGuiContext* imgui_ = nullptr;
  std::shared_ptr<RepaintSignal> repaint_ = std::make_shared<RepaintSignal>();
  WidgetMemory memory_;
  RawInput input_;
  FrameOutput output_;
  FrameShapes shapes_;
  std::shared_ptr<TextureStore> textures_ = std::make_shared<TextureStore>(headless_texture_backend());
  RectRewrite rect_rewrite_;
  std::map<std::string, ImFont*> families_;
  std::map<std::pair<const ImFont*, float>, ImFont*> sized_;
  std::map<char32_t, std::uint16_t> astral_;
  std::function<void(std::string_view)> text_observer_;
  std::vector<std::function<void()>> between_frames_;
  std::vector<RawEvent> held_events_;
  bool keys_wait_for_buttons_ = false;
  std::string headless_clipboard_;
  std::function<std::string()> clipboard_get_;
  std::function<void(const std::string&)> clipboard_set_;
};

}  // namespace tolvarine::client::toolkit
