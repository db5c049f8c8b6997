// One frame, the same in the window and headless: the raw-input hook, the
// widgets' input, the application's update, and what the frame leaves for
// the window (commands, the input-method area, the draw data).
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/toolkit/editor_text.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/toolkit/touch.hpp"

namespace tolvarine::client::toolkit {
namespace {

int key_index(Key k) { return static_cast<int>(k); }

// The keys ImGui's widgets read, by ImGui's names for them.
constexpr std::pair<ImGuiKey_, Key> kWidgetKeys[] = {
    {ImGuiKey_Tab, Key::Tab},
    {ImGuiKey_LeftArrow, Key::Left},
    {ImGuiKey_RightArrow, Key::Right},
    {ImGuiKey_UpArrow, Key::Up},
    {ImGuiKey_DownArrow, Key::Down},
    {ImGuiKey_PageUp, Key::PageUp},
    {ImGuiKey_PageDown, Key::PageDown},
    {ImGuiKey_Home, Key::Home},
    {ImGuiKey_End, Key::End},
    {ImGuiKey_Insert, Key::Insert},
    {ImGuiKey_Delete, Key::Delete},
    {ImGuiKey_Backspace, Key::Backspace},
    {ImGuiKey_Space, Key::Space},
    {ImGuiKey_Enter, Key::Enter},
    {ImGuiKey_Escape, Key::Escape},
    {ImGuiKey_A, Key::A},
    {ImGuiKey_C, Key::C},
    {ImGuiKey_V, Key::V},
    {ImGuiKey_X, Key::X},
    {ImGuiKey_Y, Key::Y},
    {ImGuiKey_Z, Key::Z},
};

void map_keys(ImGuiIO& io) {
  for (auto [imgui_key, key] : kWidgetKeys) io.KeyMap[imgui_key] = key_index(key);
}

bool read_by_widgets(Key k) {
  return std::any_of(std::begin(kWidgetKeys), std::end(kWidgetKeys), [&](const auto& m) { return m.second == k; });
}

int mouse_index(PointerButton b) {
  switch (b) {
    case PointerButton::Primary: return 0;
    case PointerButton::Secondary: return 1;
    case PointerButton::Middle: return 2;
  }
  return 0;
}

// A key that works on text fields without typing a character.
bool edits_without_typing(Key k) { return k >= Key::Tab && k <= Key::Escape && k != Key::Space; }

// Where this frame's events stop. ImGui reads a button's state once per
// frame, so a second change of one (a press and its release, a release and
// the next press) would be lost: the frame stops before it. It reads the
// pointer's place once per frame too, and takes a press or a release where
// the pointer is at the frame's end: so the frame stops before a move that
// follows a button's change (a stroke starts where the press was, not where
// the pointer went in a slow frame after it), and before a release that
// follows a move (a drag ends with its last moves, not as a jump). So it
// does for the keys a text field reads while one has the keyboard, and, as
// a field takes a frame's characters before its keys, before a character
// typed after Enter, Tab, Backspace, an arrow... While the last frame's
// pointer was over or held by an area that asked for it
// (Context::keys_wait_for_buttons), the frame stops before any key that
// follows a button's change too: the program reads its keys before the
// board, and a tool's key pressed as a stroke ends would change the tool
// before the stroke is kept. Elsewhere a click and a key of one frame are
// taken together (Escape with a dialog's button). What is held back comes
// first in the next frame: however many events one frame gathered, nothing
// is dropped or reordered. (The program's own keys read the frame's events
// themselves, each press in its place.)
std::size_t frame_event_count(const RawInput& input, bool field_keys, bool keys_wait_for_buttons) {
  bool button_changed[3] = {false, false, false};
  bool any_button_changed = false, moved = false;
  std::vector<std::pair<Key, bool>> key_states;  // each key's first state in the frame
  bool editing_key_pressed = false;
  for (std::size_t i = 0; i < input.events.size(); ++i) {
    if (std::holds_alternative<PointerMoved>(input.events[i])) {
      if (any_button_changed) return i;
      moved = true;
    } else if (const auto* e = std::get_if<PointerButtonEvent>(&input.events[i])) {
      bool& changed = button_changed[mouse_index(e->button)];
      if (changed || (moved && !e->pressed)) return i;
      changed = any_button_changed = true;
    } else if (const auto* k = std::get_if<KeyEvent>(&input.events[i])) {
      if (keys_wait_for_buttons && any_button_changed) return i;
      if (!field_keys || k->repeat || !read_by_widgets(k->key)) continue;
      const auto seen = std::find_if(key_states.begin(), key_states.end(),
                                     [&](const auto& s) { return s.first == k->key; });
      if (seen != key_states.end() && seen->second != k->pressed) return i;
      if (seen == key_states.end()) key_states.emplace_back(k->key, k->pressed);
      editing_key_pressed = editing_key_pressed || (k->pressed && edits_without_typing(k->key));
    } else if (std::holds_alternative<TextEvent>(input.events[i]) && editing_key_pressed) {
      return i;
    }
  }
  return input.events.size();
}

// Hands the events the hook left to ImGui's input state.
void feed(ImGuiIO& io, const RawInput& input) {
  // Typed text reaches ImGui's input until an event holds a character beyond
  // U+FFFF, which ImGui's input would lose: from there on it waits for the
  // active field (see hold_typed_for_field).
  std::string held;
  const auto type = [&](const std::string& text) {
    if (held.empty() && !needs_editor_form(text)) io.AddInputCharactersUTF8(text.c_str());
    else held += text;
  };
  io.DisplaySize = ImVec2(input.screen.width(), input.screen.height());
  io.DisplayFramebufferScale = ImVec2(input.pixels_per_point, input.pixels_per_point);
  io.KeyCtrl = input.modifiers.ctrl;
  io.KeyShift = input.modifiers.shift;
  io.KeyAlt = input.modifiers.alt;
  io.KeySuper = input.modifiers.mac_cmd;
  for (const auto& event : input.events) {
    std::visit(
        [&](const auto& e) {
          using T = std::decay_t<decltype(e)>;
          if constexpr (std::is_same_v<T, KeyEvent>) {
            io.KeysDown[key_index(e.key)] = e.pressed;
            io.KeyCtrl = e.modifiers.ctrl;
            io.KeyShift = e.modifiers.shift;
            io.KeyAlt = e.modifiers.alt;
            io.KeySuper = e.modifiers.mac_cmd;
          } else if constexpr (std::is_same_v<T, TextEvent> || std::is_same_v<T, PasteEvent>) {
            type(e.text);
          } else if constexpr (std::is_same_v<T, ImeEvent>) {
            if (e.kind == ImeKind::Commit) type(e.text);
          } else if constexpr (std::is_same_v<T, PointerMoved>) {
            io.MousePos = ImVec2(e.pos.x, e.pos.y);
          } else if constexpr (std::is_same_v<T, PointerButtonEvent>) {
            io.MousePos = ImVec2(e.pos.x, e.pos.y);
            io.MouseDown[mouse_index(e.button)] = e.pressed;
          } else if constexpr (std::is_same_v<T, PointerGone>) {
            io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
          } else if constexpr (std::is_same_v<T, ScrollEvent>) {
            io.MouseWheelH += e.delta.x / 50.0f;
            io.MouseWheel += e.delta.y / 50.0f;
          } else if constexpr (std::is_same_v<T, FocusEvent>) {
            io.AddFocusEvent(e.focused);
          }
        },
        event);
  }
  hold_typed_for_field(std::move(held));
}

}  // namespace

ImDrawData* run_frame(Context& context, App& app, RawInput input) {
  context.make_current();
  for (auto& task : context.take_between_frames()) task();
  ImGuiIO& io = ImGui::GetIO();
  if (io.KeyMap[ImGuiKey_Tab] != key_index(Key::Tab)) map_keys(io);
  // Events held back by the last frame come first.
  std::vector<RawEvent> held = context.take_held_events();
  input.events.insert(input.events.begin(), std::make_move_iterator(held.begin()), std::make_move_iterator(held.end()));
  // Fingers move the pointer before a press is split from its release.
  track_touches(context, input);
  const std::size_t count = frame_event_count(input, text_field_has_keyboard(), context.take_keys_wait_for_buttons());
  if (count < input.events.size()) {
    context.hold_events({std::make_move_iterator(input.events.begin() + static_cast<std::ptrdiff_t>(count)),
                         std::make_move_iterator(input.events.end())});
    input.events.erase(input.events.begin() + static_cast<std::ptrdiff_t>(count), input.events.end());
    context.request_repaint();
  }
  app.raw_input_hook(context, input);
  io.DeltaTime = static_cast<float>(std::max(input.time - context.last_frame_time, 1e-4));
  context.last_frame_time = input.time;
  feed(io, input);
  context.begin_frame(std::move(input));
  if (!io.Fonts->IsBuilt()) {
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  }
  ImGui::NewFrame();
  app.update(context);
  if (!context.output().ime) context.output().ime = context.ime_area();
  ImGui::Render();
  context.end_frame();
  return ImGui::GetDrawData();
}

}  // namespace tolvarine::client::toolkit
