// Where the metronome bar and the metronome key float over the board.

#include <imgui.h>

#include <algorithm>
#include <optional>

#include "tolvarine/client/app/shell_record.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/floating.hpp"
#include "tolvarine/client/metronome/bar.hpp"
#include "tolvarine/client/metronome/engine.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::metronome {
namespace {

// Reads ImGui's current window, so it must be called between Begin and End; elsewhere it would
// measure another window.
toolkit::Rect window_rect() {
  const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
  return {p.x, p.y, p.x + s.x, p.y + s.y};
}

}  // namespace

// Draws the bar only when it is open, the metronome is enabled in the settings and the window is
// not fullscreen.
void show_bar_stage(app::AppState& state, toolkit::Context& context, toolkit::Rect screen) {
  if (!app::record_of<metronome::MetronomeRuntime>(state).bar_visible ||
      !app::record_of<core::LoadedSettings>(state).config.show_metronome ||
      app::record_of<app::ShellRecord>(state).fullscreen)
    return;
  // Below the settings and tip pills when they reach down that far.
  float top = screen.top + 12;
  // With the screen's top at 0, a pill ending at 40 moves the bar to 46, while one ending at 5
  // gives 11 and the default 12 stands. The lower of the two pills decides.
  for (const char* pill : {"settings_pill", "tip_pill"})
    if (const std::optional<toolkit::Rect> r = chrome::find_rect(context, pill)) top = std::max(top, r->bottom + 6);
  // The pivot of 0.5 centres the bar on the screen without its width being known beforehand.
  ImGui::SetNextWindowPos(ImVec2((screen.left + screen.right) / 2, top), ImGuiCond_Always, ImVec2(0.5f, 0));
  if (ImGui::Begin("metronome_bar", nullptr, chrome::kFloatingCardFlags)) {
    bar_panel(state, context);
    chrome::register_rect(context, "metronome_bar", window_rect());
  }
  // ImGui requires End after Begin even when Begin returns false, so it stays outside the
  // condition.
  ImGui::End();
}

// Places the key from rectangles other widgets registered: below the room key, else below the tool
// rail, else at the left edge of the usable area.
void show_key_stage(app::AppState& state, toolkit::Context& context, toolkit::Rect usable) {
  if (app::record_of<app::ShellRecord>(state).fullscreen ||
      !app::record_of<core::LoadedSettings>(state).config.show_metronome)
    return;
  // Kept when no rail is registered. Otherwise a rail 40 wide gives 32, and the clamp holds the
  // size between 26 and 36.
  float size = 36;
  const std::optional<toolkit::Rect> rail = chrome::find_rect(context, "tool_rail");
  // In a room the key sits under the room key, which sits under the rail.
  std::optional<toolkit::Rect> reference = chrome::find_rect(context, "room_key");
  if (!reference) reference = rail;
  if (reference) {
    // The rail's buttons: its width less its margins.
    if (rail) size = std::clamp(rail->width() - 8, 26.0f, 36.0f);
    // Needs the 6 gap, the key and 8 to spare. With a reference ending at 500 and a size of 36,
    // the usable area must reach 550; if it does not, the key goes to the right of the reference.
    if (usable.bottom >= reference->bottom + 6 + size + 8)
      ImGui::SetNextWindowPos(ImVec2(reference->left, reference->bottom + 6), ImGuiCond_Always, ImVec2(0, 0));
    else ImGui::SetNextWindowPos(ImVec2(reference->right + 6, reference->top), ImGuiCond_Always, ImVec2(0, 0));
  } else {
    // The vertical pivot of 0.5 puts the key's middle, not its top, at half height.
    ImGui::SetNextWindowPos(ImVec2(usable.left + 12, (usable.top + usable.bottom) / 2), ImGuiCond_Always,
                            ImVec2(0, 0.5f));
  }
  metronome::MetronomeRuntime& m = app::record_of<metronome::MetronomeRuntime>(state);
  // A track exists for the user's own click and for a followed one, so the key lights up for both.
  const bool playing = m.click_track.has_value();
  // Without padding the window hugs the button, so the rectangle registered below matches what is
  // seen. The style is popped after End on every path.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  if (ImGui::Begin("metronome_key", nullptr, chrome::kFloatingAreaFlags)) {
    const chrome::RailButton key{{"", ui::IconKind::Metronome},
                                 "metronome",
                                 "Metronome",
                                 "",
                                 std::string(playing ? kMetronomePlayingTip : kMetronomeIdleTip),
                                 size,
                                 m.bar_visible || playing,
                                 true};
    // A click opens or closes the bar only; the track is not started or stopped here.
    if (chrome::rail_icon_button(context, key).clicked) m.bar_visible = !m.bar_visible;
    chrome::register_rect(context, "metronome_key", window_rect());
  }
  ImGui::End();
  ImGui::PopStyleVar();
}

}  // namespace tolvarine::client::metronome
