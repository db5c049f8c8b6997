/*
 * Runs the camera while a board with pages is shown and something needs it, and turns what the
 * camera's hub reports into board scrolls and metronome tempo steps. The frame step does this
 * work: it decides whether the camera runs, takes the hub's error, gesture events and head steps,
 * and ages the notice. The drawing functions show the pause state as a pill over the full-screen
 * score, a pill on the board, or a panel in a card, and their clicks all go through one toggle.
 * Hub, camera and notice live in the hands-free state record, while the on/off preference lives in
 * the saved settings.
 */
#include "tolvarine/client/hands_free/gestures.hpp"

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <utility>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/floating.hpp"
#include "tolvarine/client/chrome/pills/tip_pill.hpp"
#include "tolvarine/client/chrome/tool_settings/pickers.hpp"
#include "tolvarine/client/frame/overlay_cards.hpp"
#include "tolvarine/client/hands_free/state.hpp"
#include "tolvarine/client/library/library.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/metronome/engine.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/board_turns.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/metronome/tempo.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/platform/hands_free/camera_worker.hpp"

namespace tolvarine::client::hands_free {
namespace {

using core::hands_free::HandsFreeHub;

// The program's camera thread as a running worker.
class ProgramCamera final : public CameraRun {
 public:
  explicit ProgramCamera(std::shared_ptr<HandsFreeHub> hub)
      : camera_(std::move(hub), platform::hands_free::default_camera_opener(),
                platform::hands_free::default_model_loader()) {}
  void stop() override { camera_.stop(); }

 private:
  platform::hands_free::HandsFreeCamera camera_;
};

// Down and Up carry the event's own scroll fraction; the page jumps have no use for one and carry
// 0. Whatever is not one of the three named actions falls to the default and jumps to the next
// page's top, so a new NavAction needs its own case here to do anything else.
records::HandsFreeScrollAction scroll_of(const core::hands_free::GestureEvent& e) {
  using core::NavAction;
  using records::HandsFreeScrollKind;
  switch (e.action) {
    case NavAction::ScrollDown: return {HandsFreeScrollKind::Down, e.scroll_fraction};
    case NavAction::ScrollUp: return {HandsFreeScrollKind::Up, e.scroll_fraction};
    case NavAction::PageUp: return {HandsFreeScrollKind::PreviousPageTop, 0};
    default: return {HandsFreeScrollKind::NextPageTop, 0};
  }
}

// Does nothing without a camera, so the frame step can ask for a stop on every frame. The worker
// is stopped before it is destroyed, and then the scroll in progress and the scrolls still queued
// are dropped, so the board does not keep moving on gestures made earlier.
void stop_camera(app::AppState& state) {
  auto& hf = app::record_of<hands_free::HandsFreeState>(state);
  if (!hf.camera) return;
  hf.camera->stop();
  hf.camera.reset();
  // The gesture scroll under way ends with the camera.
  app::record_of<records::BoardRecord>(state).hands_free_scroll = {};
  std::lock_guard lock(app::record_of<records::BoardRecord>(state).hands_free_shared->mutex);
  app::record_of<records::BoardRecord>(state).hands_free_shared->scroll_actions.clear();
}

}  // namespace

// Builds the hub on first use from the settings as they are at that moment; later calls return the
// same hub and do not pass changed settings on. The starter is filled in only when empty, so one
// placed in the record beforehand is kept and the program's own camera is not used.
HandsFreeHub& hands_free_hub(app::AppState& state) {
  auto& hf = app::record_of<hands_free::HandsFreeState>(state);
  if (!hf.hub) hf.hub = std::make_shared<HandsFreeHub>(state.history.config.hands_free.config);
  if (!hf.camera_starter)
    hf.camera_starter = [](std::shared_ptr<HandsFreeHub> hub) -> std::unique_ptr<CameraRun> {
      return std::make_unique<ProgramCamera>(std::move(hub));
    };
  return *hf.hub;
}

// Acts only on a change: wanting a camera that already runs, or not wanting one that is absent,
// leaves everything as it is.
void set_camera_running(app::AppState& state, bool wanted, const toolkit::Context& context) {
  auto& hf = app::record_of<hands_free::HandsFreeState>(state);
  if (wanted && !hf.camera) {
    HandsFreeHub& hub = hands_free_hub(state);
    // The hub is cleared and given its repaint callback before the starter runs, so a new run does
    // not begin with the last run's half-made gesture.
    hub.reset_gesture_state();
    // The callback outlives this call, so it captures a repaint handle by value and not a
    // reference to the context.
    hub.set_repaint([handle = context.repaint_handle()] { handle.request_repaint(); });
    hf.camera = hf.camera_starter(hf.hub);
  } else if (!wanted) {
    stop_camera(state);
  }
}

// The order matters: the camera is settled first, then a failure may take it away again, and only
// after that is head-tilt detection set, from whether a camera is still there.
void hands_free_frame_step(app::AppState& state, toolkit::Context& context, bool board_shown) {
  auto& hf = app::record_of<hands_free::HandsFreeState>(state);
  auto& prefs = state.history.config.hands_free;
  HandsFreeHub& hub = hands_free_hub(state);
  const bool has_pages = !state.document.page_sizes.empty();
  const core::MetronomeConfig& metronome = state.history.config.metronome;
  const bool head_tempo = metronome.head_tempo && metronome::running_here(state);
  // The metronome page's gauge shows the head's tilt live: the camera and
  // the detector run for it too (its steps change nothing then).
  const bool gauge = std::exchange(hf.tilt_gauge_shown, false);
  hub.set_enabled_mirror(prefs.enabled);
  if (board_shown) {
    // Gestures, head tempo and the gauge are separate reasons to run. With gestures off and head
    // tempo on, the camera still runs as long as the document has pages.
    set_camera_running(state, has_pages && (prefs.enabled || head_tempo || gauge), context);
  } else {
    set_camera_running(state, false, context);
  }
  // 4. A failed camera path turns the feature off and says why.
  if (auto error = hub.take_error()) {
    // The preference is written to the settings file too, so gestures stay off after a restart
    // until they are turned on again.
    prefs.enabled = false;
    stop_camera(state);
    (void)core::save_history_config(state.history);
    app::set_status_text(state, std::string(kGesturesOffStatus) + *error);
  }
  // Gestures scroll the board; head tilts step the metronome's tempo.
  const auto events = hub.drain_gesture_events();
  if (!events.empty()) {
    // The lock covers the whole batch, so a reader of the queue that takes the same mutex sees
    // this frame's events together and in order.
    std::lock_guard lock(app::record_of<records::BoardRecord>(state).hands_free_shared->mutex);
    for (const auto& e : events)
      app::record_of<records::BoardRecord>(state).hands_free_shared->scroll_actions.push_back(scroll_of(e));
    context.request_repaint();
  }
  hub.set_head_tilt_detection(hf.camera != nullptr && (head_tempo || gauge));
  // Set again on every frame with head tempo on, so a changed sensitivity takes effect without
  // restarting the camera.
  if (head_tempo) hub.set_head_tilt_parameters(core::head_tilt_thresholds(metronome.head_sensitivity));
  // Steps are taken even when head tempo is off, and the loop then leaves at once, so tilts made
  // for the gauge alone do not reach the tempo.
  for (core::hands_free::HeadStep step : hub.take_head_tilt_steps()) {
    if (!head_tempo) break;
    // A raised head is +1 and any other step is -1; head_invert swaps them, so a raised head then
    // gives -1.
    const int up = step == core::hands_free::HeadStep::Raised ? 1 : -1;
    metronome::nudge_tempo(state, metronome.head_invert ? -up : up);
  }
  // 5. The notice fades out, then goes.
  if (hf.toast) {
    if (!core::hands_free::toast_opacity(*hf.toast, context.input().time)) hf.toast.reset();
    else context.request_repaint();
  }
}

// With hands-free off, the short circuit leaves the hub's pause state untouched and runs is false;
// a notice is still set, replacing any earlier one.
void toggle_auto_scroll_pause(app::AppState& state, bool hands_free_on, double now) {
  const bool runs = hands_free_on && hands_free_hub(state).toggle_paused();
  app::record_of<hands_free::HandsFreeState>(state).toast = core::hands_free::pause_toggle_notice(hands_free_on, runs,
                                                                                                  now);
}

// The notice is drawn before the full-screen test, so it also appears in the normal window, where
// the pill below does not.
void hands_free_overlays(app::AppState& state, toolkit::Context& context) {
  using namespace toolkit;
  auto& hf = app::record_of<hands_free::HandsFreeState>(state);
  context.make_current();
  const Rect screen = context.input().screen;
  ImDrawList* layer = ImGui::GetForegroundDrawList();
  if (hf.toast)
    if (const auto opacity = core::hands_free::toast_opacity(*hf.toast, context.input().time))
      frame::show_status_flash_card(
          context, {"hands_free_pause_message", frame::CardAnchor::TopCenter, {0, 96}, frame::CardOrder::Tooltip},
          *opacity, hf.toast->active ? frame::kStatusGreen : frame::kStatusAmber, std::string(hf.toast->text));
  // The pause pill over the score in full screen (the window's eye button
  // serves outside it).
  if (!state.shell.fullscreen || !state.history.config.hands_free.enabled || state.document.page_sizes.empty()) return;
  const bool paused = hands_free_hub(state).paused();
  const std::string text(core::hands_free::pause_pill_text(paused));
  const float font = 12;
  // A wrap width of 0 keeps the text on one line, so the size holds for the single row painted
  // below.
  const ImVec2 size = ImGui::GetFont()->CalcTextSizeA(font, 1e9f, 0, text.c_str());
  // The 20 and 10 added here are twice the 10 and 5 by which the text is inset. Text 80 wide gives
  // a box of 100, which on a screen ending at 1920 spans 1804 to 1904.
  const float w = size.x + 20, h = size.y + 10;
  const Rect box{screen.right - 16 - w, screen.top + 16, screen.right - 16, screen.top + 16 + h};
  ImGui::SetNextWindowPos(ImVec2(box.left, box.top));
  // Zero padding puts the button exactly over the painted box. Begin reads the padding, so the
  // style can be popped right after it.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::Begin("hands_free_pause_pill", nullptr, chrome::kFloatingAreaFlags);
  ImGui::PopStyleVar();
  // The window holds only this invisible button for the mouse; the visible pill is painted
  // afterwards on the foreground layer at the same rectangle.
  const bool clicked = ImGui::InvisibleButton("pause", ImVec2(w, h));
  const bool hovered = ImGui::IsItemHovered();
  ImGui::End();
  const std::uint8_t r = paused ? 150 : 167, g = paused ? 142 : 200, b = paused ? 132 : 120;
  // The border is the text colour at 60 percent: 167, 200, 120 becomes 100, 120, 72.
  auto dim = [](std::uint8_t v) { return static_cast<std::uint8_t>(std::lround(v * 0.6)); };
  context.paint(
      {RectShape{
          box, {10, 10, 10, 10}, premultiplied(26, 22, 18, 204), {1, premultiplied(dim(r), dim(g), dim(b), 153)}}},
      layer);
  context.paint({TextShape{{box.left + 10, box.top + 5}, text, font, rgb(r, g, b)}}, layer);
  if (hovered) ImGui::SetTooltip("%s", kPausePillHover.data());
  if (clicked) {
    toggle_auto_scroll_pause(state, true, context.input().time);
    context.request_repaint();
  }
}

// Draws at the current cursor and only reports the click; the caller does the toggling.
bool hands_free_pill(toolkit::Context& context, bool paused) {
  using namespace toolkit;
  const std::string marker(core::hands_free::status_pill_marker(paused));
  const std::string text(core::hands_free::status_pill_text(paused));
  const float font = 12, spacing = 2;
  const Point m = ui::text_extent(marker, font), t = ui::text_extent(text, font);
  // The extra h in the width is the two round ends, each h / 2 wide. With a marker of 8, a text of
  // 60 and a height of 14, h is 22 and w is 92, and the content runs from 11 to 81.
  const float h = std::max(m.y, t.y) + 8, w = m.x + spacing + t.x + h;
  // Read before the button is submitted, because the button moves the cursor on.
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const bool clicked = ImGui::InvisibleButton("hands_free_pill", ImVec2(w, h));
  const bool hovered = ImGui::IsItemHovered();
  const Rect box{at.x, at.y, at.x + w, at.y + h};
  const Color border = paused ? rgb(90, 74, 56) : rgb(167, 200, 120);
  const Color muted = rgb(150, 142, 132);
  context.paint({RectShape{box, {h / 2, h / 2, h / 2, h / 2}, rgb(32, 27, 23), {1, border}}});
  const float x = box.left + h / 2, y = box.top + 4;
  context.paint({TextShape{{x, y}, marker, font, paused ? muted : rgb(167, 200, 120)}});
  context.paint({TextShape{{x + m.x + spacing, y}, text, font, paused ? muted : rgb(242, 221, 184)}});
  if (hovered) ImGui::SetTooltip("%s", std::string(core::hands_free::status_pill_hover(paused)).c_str());
  return clicked;
}

// The normal window's counterpart to the full-screen pill: the two test fullscreen in opposite
// ways, so they are not shown together.
void board_pill(app::AppState& state, toolkit::Context& context, toolkit::Rect board) {
  if (state.shell.fullscreen || !state.history.config.hands_free.enabled) return;
  // The pill pass of the board shows nothing when neither of its other pills is wanted.
  if (!app::record_of<records::ToolbarState>(state).show_tool_settings && !chrome::toolbar_tips_due(state)) return;
  context.make_current();
  const bool paused = hands_free_hub(state).paused();
  // The pivot (1, 0) pins the window's top right corner, so the pill's width need not be known
  // here.
  ImGui::SetNextWindowPos(ImVec2(board.right - 12, board.top + 12), ImGuiCond_Always, ImVec2(1, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::Begin("hands_free_pill", nullptr, chrome::kFloatingAreaFlags);
  ImGui::PopStyleVar();
  const bool clicked = hands_free_pill(context, paused);
  ImGui::End();
  if (clicked) {
    toggle_auto_scroll_pause(state, true, context.input().time);
    context.request_repaint();
  }
}

// Returns false and draws nothing unless a local PDF is open and the play queue has entries.
bool show_panel(app::AppState& state, toolkit::Context& context) {
  const auto& queue = app::record_of<library::LibraryState>(state).play_queue;
  if (!app::is_local(state.document) || !state.document.pdf_bytes || !queue || queue->entries.empty()) return false;
  const core::AppTheme theme = ui::effective_app_theme(context);
  const toolkit::Color body = ui::palette(ui::PaletteRow::BodyText, theme);
  const toolkit::Color muted = ui::palette(ui::PaletteRow::MutedText, theme);
  const bool paused = hands_free_hub(state).paused();
  const bool on = state.history.config.hands_free.enabled;
  (void)ui::text_label(context, kHandsFreeTitle, 13, body);
  (void)ui::text_label(context, app::record_of<hands_free::HandsFreeState>(state).camera ? "Camera on" : "Camera off",
                       12, muted);
  if (on && chrome::small_chip_button(context, std::string(core::hands_free::pause_pill_text(paused)), !paused, true,
                                      kPausePillHover)
                .clicked) {
    toggle_auto_scroll_pause(state, true, context.input().time);
    context.request_repaint();
  }
  // The setlist around the open score: its previous and next ones open here.
  const std::uint64_t at = std::min<std::uint64_t>(queue->index, queue->entries.size() - 1);
  (void)ui::text_label(
      context, queue->name + " \u00b7 " + std::to_string(at + 1) + " of " + std::to_string(queue->entries.size()), 12,
      muted);
  // Clicks only note a direction. The step is taken at the very end, after the last read of queue,
  // which is a reference into the library's record and not a copy.
  int step = 0;
  if (at > 0) {
    if (chrome::small_chip_button(context, "\u2039 " + queue->entries[at - 1].title, false, true,
                                  "Open the previous score")
            .clicked)
      step = -1;
    // Kept conditional so that, on the last score, whatever is drawn next does not land on the
    // line of the previous button.
    if (at + 1 < queue->entries.size()) ImGui::SameLine();
  }
  if (at + 1 < queue->entries.size() &&
      chrome::small_chip_button(context, queue->entries[at + 1].title + " \u203a", false, true, "Open the next score")
          .clicked)
    step = +1;
  if (step != 0) library::step_play_queue(state, context, step);
  return true;
}

// Repeats the tests of show_panel before the card is opened, since its result is ignored inside
// the card and a refusal there would leave an empty frame. Change the two sets of tests together.
void card_stage(app::AppState& state, toolkit::Context& context) {
  const bool bottom_bar_hidden = !app::record_of<records::ToolbarState>(state).show_bottom_bar ||
                                 state.shell.fullscreen;
  const auto& queue = app::record_of<library::LibraryState>(state).play_queue;
  if (!bottom_bar_hidden || !app::is_local(state.document) || !state.document.pdf_bytes || !queue ||
      queue->entries.empty())
    return;
  frame::show_hands_free_card(
      context, {"hands_free_card", frame::CardAnchor::BottomLeft, {16, -16}, frame::CardOrder::Foreground},
      ui::effective_app_theme(context), [&] { (void)show_panel(state, context); });
}

}  // namespace tolvarine::client::hands_free
