// The bar highlight's control bar at the top right of the board (the
// count-in or Stop, the start bar, the count-in's tempo) and the count-in's
// numbers over the score.
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/floating.hpp"
#include "tolvarine/client/chrome/tool_settings/pickers.hpp"
#include "tolvarine/client/hands_free/acoustic.hpp"
#include "tolvarine/client/hands_free/count_in.hpp"
#include "tolvarine/client/hands_free/state.hpp"
#include "tolvarine/client/metronome/bar.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::hands_free {
namespace {

namespace hf = core::hands_free;
using Kind = FollowBarAction::Kind;

constexpr std::string_view kCountInHover =
    "Counts 3, 2, 1, Go on a drum at the tempo set. Start playing on Go, from the bar set: the highlight follows you "
    "from there.";

// The zero spacing on both sides makes the gap exactly the dummy's 4 wide, whatever item spacing
// is in force.
void gap() {
  ImGui::SameLine(0, 0);
  ImGui::Dummy(ImVec2(4, 1));
  ImGui::SameLine(0, 0);
}

}  // namespace

// Draws the bar from plain values and reports what was clicked without touching the app state; the
// caller carries the action out.
FollowBarAction acoustic_follow_bar(toolkit::Context& context, const FollowBarValues& v) {
  FollowBarAction out;
  // This push is matched by the pop at the end, so an early return in between would leave the
  // style stack unbalanced.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(3, 3));
  if (v.stop_shown) {
    if (chrome::small_chip_button(context, "\u25A0 Stop", false, true, "Stop following from the count-in.").clicked)
      out = {Kind::Stop, 0};
  } else {
    const ui::Response r = chrome::count_in_chip(context, v.listening);
    if (v.listening) ui::hover_text(context, r, kCountInHover);
    else ui::disabled_hover_text(context, r, false, kCountInHover);
    // The chip stays visible while the microphone is off, but its click is then ignored.
    if (r.clicked && v.listening) out = {Kind::CountIn, 0};
  }
  gap();
  metronome::small_muted_label(context, "From bar");
  ImGui::SameLine();
  // Signed, so that stepping back from bar 1 gives 0 and is clamped to 1 instead of wrapping to a
  // huge number.
  const auto bar = static_cast<std::int64_t>(v.start_bar);
  const auto count = static_cast<std::int64_t>(std::max<std::uint64_t>(v.bar_count, 1));
  if (const int step = metronome::bpm_stepper(context, std::to_string(v.start_bar), "bar: start further back or on"))
    out = {Kind::StartBar, std::clamp<std::int64_t>(bar + step, 1, count)};
  if (v.page_first_bar) {
    ImGui::SameLine();
    if (chrome::small_chip_button(context, "This Page", v.start_bar == *v.page_first_bar, true,
                                  "Start from the first bar of the page you are on.")
            .clicked)
      out = {Kind::StartBar, static_cast<std::int64_t>(*v.page_first_bar)};
  }
  gap();
  metronome::small_muted_label(context, "BPM");
  ImGui::SameLine();
  // Each step moves the tempo by 2, so 80 becomes 82 or 78 on a single step. The result is not
  // limited here; the caller clamps it.
  if (const int step = metronome::bpm_stepper(context, std::to_string(v.bpm),
                                              "tempo: the count-in's quarter notes a minute"))
    out = {Kind::Tempo, static_cast<std::int64_t>(v.bpm) + 2 * step};
  ImGui::PopStyleVar();
  return out;
}

void acoustic_follow_controls(app::AppState& state, toolkit::Context& context) {
  auto& history = app::record_of<core::LoadedSettings>(state);
  auto& a = app::record_of<hands_free::HandsFreeState>(state).acoustic;
  // Comes before the early return and the bar, because it updates follow_view, which decides below
  // whether the bar is shown.
  note_acoustic_following(state, context);
  if (!follow_allowed(state, true)) return;
  context.make_current();
  const toolkit::Rect screen = context.input().screen;
  hf::AcousticTurnShared& shared = acoustic_shared(state);
  // Read once, before the bar can act on a click. The bar's Stop and the numbers at the end both
  // use this value.
  const bool counting = count_in_under_way(state, context);
  if (!a.follow_view) {
    FollowBarValues v;
    v.stop_shown = counting || shared.still_on_page();
    v.listening = a.listener != nullptr;
    v.start_bar = count_in_start_bar(state);
    v.bar_count = follow_bar_count(state);
    v.page_first_bar = hf::first_bar_of_page(a.bar_boxes, app::record_of<app::DocumentRecord>(state).current_page);
    v.bpm = hf::clamp_count_in_bpm(history.config.acoustic_turn.count_in_bpm);
    // Below the hands-free pill and the acoustic page turn's badge when they show.
    int above = history.config.hands_free.enabled ? 1 : 0;
    // Each badge above takes a row of 34, so with both showing the bar starts 80 below the top of
    // the screen. The badge row is counted from the settings, not from what was drawn.
    if (a.switched_on && history.config.acoustic_turn.show_status) ++above;
    ImGui::SetNextWindowPos(ImVec2(screen.right - 12, screen.top + 12 + 34.0f * static_cast<float>(above)),
                            ImGuiCond_Always, ImVec2(1, 0));
    FollowBarAction action;
    if (ImGui::Begin("count_in", nullptr, chrome::kFloatingAreaFlags)) action = acoustic_follow_bar(context, v);
    // ImGui needs End after every Begin, even when Begin returns false, so it stands outside the
    // test.
    ImGui::End();
    switch (action.kind) {
      case Kind::CountIn: play_acoustic_count_in(state, context); break;
      case Kind::Stop: reset_acoustic_tracker(state); break;
      case Kind::StartBar: set_count_in_start_bar(state, action.value); break;
      case Kind::Tempo: {
        // The first clamp brings the 64-bit value into a range that fits an int before the cast;
        // the second applies the tempo's own limits.
        const std::uint16_t bpm = hf::clamp_count_in_bpm(
            static_cast<int>(std::clamp<std::int64_t>(action.value, 0, 1000)));
        // At a limit the clamped tempo equals the stored one, so further clicks do not write the
        // settings file.
        if (bpm != history.config.acoustic_turn.count_in_bpm) {
          history.config.acoustic_turn.count_in_bpm = bpm;
          save_hands_free_settings(state);
        }
        break;
      }
      case Kind::None: break;
    }
    if (action.kind != Kind::None) context.request_repaint();
  }
  // "3", "2", "1", "Go!" over the score, one a beat.
  if (a.count_in && counting) {
    // Beats since the start; the fraction is the time within the current beat. At 0.5 seconds a
    // beat, 1.25 seconds gives 2.5, so the third label is half way through its shrinking.
    const double q = (context.input().time - a.count_in->start) / a.count_in->beat;
    if (const auto label = hf::count_in_label(context.input().time - a.count_in->start, a.count_in->beat)) {
      // The numbers are centred on the board, or on the whole screen while no board area is
      // recorded.
      const toolkit::Rect area = app::record_of<records::BoardRecord>(state).board_viewport.value_or(screen);
      count_in_badge(context, {(area.left + area.right) / 2, (area.top + area.bottom) / 2}, *label,
                     static_cast<float>(q - std::floor(q)));
    }
    // Asks for the next frame at once, since the badge changes size throughout the beat.
    context.request_repaint();
  }
}

}  // namespace tolvarine::client::hands_free
