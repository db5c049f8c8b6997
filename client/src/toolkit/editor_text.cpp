#include "tolvarine/client/toolkit/editor_text.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <array>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::toolkit {
namespace {

// Stand-ins are given out downwards from U+F8FF, away from the start of the
// area where fonts of music symbols keep their glyphs. A character of the
// area itself stands for itself while no other character has its code, and
// takes the next free one after that; a code once given keeps its character.
constexpr char32_t kHighestStandIn = 0xF8FF;
constexpr char32_t kLowestStandIn = 0xE000;

bool in_stand_in_area(char32_t c) noexcept { return c >= kLowestStandIn && c <= kHighestStandIn; }

struct StandIns {
  std::mutex mutex;
  std::unordered_map<char32_t, char32_t> of;  // character -> stand-in
  // stand-in - kLowestStandIn -> character; 0 while the code is free
  std::array<char32_t, kHighestStandIn - kLowestStandIn + 1> given{};
  char32_t next = kHighestStandIn;  // every code above it is given
};

StandIns& stand_ins() {
  static StandIns table;
  return table;
}

bool is_stand_in_lead(unsigned char b) noexcept { return b == 0xEE || b == 0xEF; }

// The held typed text of each Dear ImGui context (the frame's input sets it
// anew every frame, so a context made where a gone one was finds none).
std::mutex held_mutex;
std::map<const ImGuiContext*, std::string>& held_typing() {
  static std::map<const ImGuiContext*, std::string> held;
  return held;
}

}  // namespace

char32_t editor_char(char32_t c) {
  if (c <= 0xFFFF && !in_stand_in_area(c)) return c;
  auto& t = stand_ins();
  std::lock_guard lock(t.mutex);
  if (auto it = t.of.find(c); it != t.of.end()) return it->second;
  char32_t stand_in = c;
  if (!in_stand_in_area(c) || t.given[c - kLowestStandIn] != 0) {
    while (t.next >= kLowestStandIn && t.given[t.next - kLowestStandIn] != 0) --t.next;
    if (t.next < kLowestStandIn) return 0xFFFD;
    stand_in = t.next;
  }
  t.given[stand_in - kLowestStandIn] = c;
  t.of.emplace(c, stand_in);
  return stand_in;
}

bool needs_editor_form(std::string_view text) noexcept {
  for (unsigned char b : text)
    if (b >= 0xF0) return true;
  return false;
}

bool crosses_as_stand_ins(std::string_view text) noexcept {
  // U+E000 to U+EFFF lead with 0xEE, U+F000 to U+F8FF with 0xEF 0x80-0xA3.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0xF0 || b == 0xEE) return true;
    if (b == 0xEF && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0xA3) return true;
  }
  return false;
}

std::string to_editor_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t c = base::next_scalar(text, pos);
    if (c > 0xFFFF || in_stand_in_area(c)) base::append_utf8(out, editor_char(c));
    else out.append(text.substr(start, pos - start));
  }
  return out;
}

std::string from_editor_text(std::string_view text) {
  bool any = false;
  for (unsigned char b : text) any = any || is_stand_in_lead(b);
  if (!any) return std::string(text);
  auto& t = stand_ins();
  std::lock_guard lock(t.mutex);
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t c = base::next_scalar(text, pos);
    if (in_stand_in_area(c) && t.given[c - kLowestStandIn] != 0) base::append_utf8(out, t.given[c - kLowestStandIn]);
    else out.append(text.substr(start, pos - start));
  }
  return out;
}

void hold_typed_for_field(std::string typed) {
  std::lock_guard lock(held_mutex);
  const ImGuiContext* imgui = ImGui::GetCurrentContext();
  if (typed.empty()) held_typing().erase(imgui);
  else held_typing()[imgui] = std::move(typed);
}

bool type_held_into_field(std::string& shown, FieldTyping typing) {
  std::lock_guard lock(held_mutex);
  auto held = held_typing().find(ImGui::GetCurrentContext());
  if (held == held_typing().end() || !ImGui::IsItemActive()) return false;
  ImGuiInputTextState* state = ImGui::GetInputTextState(ImGui::GetActiveID());
  const int flags = typing.flags | (typing.multiline ? ImGuiInputTextFlags_Multiline : 0) |
                    (state != nullptr ? state->Flags : 0);
  if (state == nullptr || (flags & ImGuiInputTextFlags_ReadOnly) != 0) return false;
  const std::string typed = std::move(held->second);
  held_typing().erase(held);
  bool typed_any = false;
  for (std::size_t pos = 0; pos < typed.size();) {
    const char32_t c = base::next_scalar(typed, pos);
    // What the field itself takes of typed text: no controls but a
    // multi-line field's line breaks and the tabs of one that takes them,
    // no private-use character (those the stand-ins are).
    const bool kept_control = (c == U'\n' && (flags & ImGuiInputTextFlags_Multiline) != 0) ||
                              (c == U'\t' && (flags & ImGuiInputTextFlags_AllowTabInput) != 0);
    const bool control = (c < 0x20 && !kept_control) || c == 0x7F;
    if (control || (c >= 0xE000 && c <= 0xF8FF)) continue;
    char32_t unit = editor_char(c);
    if (unit > 0xFFFF) continue;
    if (typing.char_filter != nullptr && (flags & ImGuiInputTextFlags_CallbackCharFilter) != 0) {
      ImGuiInputTextCallbackData data;
      data.EventFlag = ImGuiInputTextFlags_CallbackCharFilter;
      data.Flags = flags;
      data.UserData = typing.user_data;
      data.EventChar = static_cast<ImWchar>(unit);
      if (typing.char_filter(&data) != 0 || data.EventChar == 0) continue;
      unit = data.EventChar;
    }
    state->OnKeyPressed(static_cast<int>(unit));
    typed_any = true;
  }
  if (!typed_any) return false;
  std::vector<char> utf8(static_cast<std::size_t>(state->CurLenW) * 3 + 1);
  ImTextStrToUtf8(utf8.data(), static_cast<int>(utf8.size()), state->TextW.Data, state->TextW.Data + state->CurLenW);
  shown.assign(utf8.data());
  state->CursorAnimReset();
  if (const Context* context = Context::current()) {
    context->observe_text(from_editor_text(shown));
    context->request_repaint();  // the field draws what it took from the next frame on
  }
  return true;
}

void show_in_field(std::string_view text) {
  if (const Context* context = Context::current()) context->observe_text(text);
}

}  // namespace tolvarine::client::toolkit
