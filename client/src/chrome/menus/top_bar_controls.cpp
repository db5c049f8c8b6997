#include "tolvarine/client/chrome/menus/top_bar_controls.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/audition/passage_audition_page.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/floating.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/hands_free/acoustic.hpp"
#include "tolvarine/client/hands_free/gestures.hpp"
#include "tolvarine/client/hands_free/state.hpp"
#include "tolvarine/client/playback/playback_options.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/rooms/state.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/status_chip.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::chrome {
using app::AppState;
using toolkit::Color;
using toolkit::Context;
using toolkit::Rect;
using ui::PaletteRow;

namespace {

constexpr float kGap = 4, kPillText = 14, kZoomFieldTextSize = 12.5f;
constexpr const char* kOptionsButtonId = "score_play_menu";

bool& options_open(Context& context) { return context.memory().data<bool>(ImHashStr(kPlaybackOptionsOpenId)); }
Rect& options_button(Context& context) { return context.memory().data<Rect>(ImHashStr(kOptionsButtonId)); }

// The cursor walking leftwards: each control ends where the last began,
// 4 points apart, centred on the row.
struct Leftwards {
  float x;
  float centre;
  bool first = true;
  void place(float width, float height) {
    if (!first) x -= kGap;
    first = false;
    x -= width;
    ImGui::SetCursorScreenPos(ImVec2(x, centre - height / 2));
  }
};

RailResponse icon_button(Context& context, Leftwards& at, IconKind icon, const char* id, const char* label,
                         const char* shortcut, const char* hover, bool selected = false, bool enabled = true) {
  at.place(kTopBarButton, kTopBarButton);
  RailButton b;
  b.icon = RailIcon{"", icon};
  b.name = id;
  b.title = label;
  b.shortcut = shortcut;
  b.body = hover;
  b.size = kTopBarButton;
  b.selected = selected;
  b.enabled = enabled;
  return rail_icon_button(context, b);
}

// A glyph as a frameless text button, struck through when asked.
ui::Response glyph_pill(Context& context, Leftwards& at, const char* id, std::string_view glyph, Color color,
                        bool struck, std::string_view hover) {
  const toolkit::Point extent = ui::text_extent(glyph, kPillText);
  const toolkit::Point size{extent.x + 12, std::max(extent.y + 4, kTopBarButton)};
  at.place(size.x, size.y);
  const ui::Response r = ui::add_widget(id, size, ui::Sense::Click);
  ui::hand_cursor_if(r.hovered);
  if (ui::painter_visible()) {
    const Rect& b = r.rect;
    const toolkit::Point text{(b.left + b.right - extent.x) / 2, (b.top + b.bottom - extent.y) / 2};
    context.paint({toolkit::TextShape{text, std::string(glyph), kPillText, color}});
    if (struck) {
      const float y = (b.top + b.bottom) / 2;
      context.paint({toolkit::LineShape{{text.x - 1, y}, {text.x + extent.x + 1, y}, {1.5f, color}}});
    }
  }
  (void)ui::wide_hover_text(context, r, hover);
  return r;
}

void hands_free_eye(AppState& state, Context& context, Leftwards& at) {
  if (!state.history.config.hands_free.enabled) return;
  const bool paused = hands_free::hands_free_hub(state).paused();
  const Color color = paused ? toolkit::rgb(0x96, 0x8E, 0x84) : toolkit::rgb(0xA7, 0xC8, 0x78);
  const char* hover = paused ? "Hands-free page turning is paused. Click to resume (Ctrl+Shift+A)"
                             : "Hands-free page turning is on. Click to pause (Ctrl+Shift+A)";
  if (glyph_pill(context, at, "top_bar_hands_free", "\U0001F441", color, paused, hover).clicked) {
    hands_free::toggle_auto_scroll_pause(state, true, context.input().time);
    context.request_repaint();
  }
}

void acoustic_ear(AppState& state, Context& context, Leftwards& at) {
  if (!app::record_of<hands_free::HandsFreeState>(state).acoustic.switched_on || state.document.page_sizes.empty())
    return;
  using Badge = core::hands_free::AcousticBadgeState;
  const Badge badge = hands_free::acoustic_badge(state);
  const core::AppTheme theme = ui::effective_app_theme(context);
  const Color green = ui::palette(PaletteRow::Green, theme), muted = ui::palette(PaletteRow::MutedText, theme);
  const auto halfway = [](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::clamp(std::lround((a - b) * 0.5 + b), 0L, 255L));
  };
  Color color = green;
  const char* hover = "Acoustic page turn is following the music. Click to pause.";
  bool struck = false;
  switch (badge) {
    case Badge::Following: break;
    case Badge::Listening:
      color = {halfway(muted.r, green.r), halfway(muted.g, green.g), halfway(muted.b, green.b), 255};
      hover = "Acoustic page turn is listening for the page's last lines. Click to pause.";
      break;
    case Badge::Paused:
      color = muted;
      struck = true;
      hover = "Acoustic page turn is paused. Click to resume.";
      break;
    case Badge::NotSupported:
      color = ui::palette(PaletteRow::Red, theme);
      struck = true;
      hover =
          "Acoustic page turn cannot follow this score: it needs printed notation the app can read, and this "
          "document has none (a scan, or no music). The microphone stays off.";
      break;
  }
  if (glyph_pill(context, at, "top_bar_acoustic", "\U0001F442", color, struck, hover).clicked &&
      badge != Badge::NotSupported) {
    hands_free::acoustic_shared(state).toggle_paused();
    context.request_repaint();
  }
}

void zoom_field(AppState& state, Context& context, Leftwards& at) {
  int value = zoom_percent(state.document.zoom);
  const float width = ui::text_extent("500%", kZoomFieldTextSize).x + 14;
  at.place(width, kTopBarButton - 4);
  ImGui::PushID("child");
  const core::AppTheme theme = ui::effective_app_theme(context);
  ImGui::PushStyleColor(ImGuiCol_FrameBg, ui::style_color(ui::palette(PaletteRow::CardSurface, theme)));
  ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, ui::style_color(ui::palette(PaletteRow::AccentTint, theme)));
  ImGui::PushStyleColor(ImGuiCol_FrameBgActive, ui::style_color(ui::palette(PaletteRow::AccentTint, theme)));
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4, 2));
  ImGui::SetNextItemWidth(width);
  // The field's text at 12.5 points, whatever the window's font size.
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const float window_scale = window->FontWindowScale;
  const float font_size = ImGui::GetFont() != nullptr ? ImGui::GetFont()->FontSize : 0;
  if (font_size > 0) ImGui::SetWindowFontScale(kZoomFieldTextSize / font_size);
  const bool changed = ImGui::DragInt("##zoom_percent", &value, 5.0f, 20, 500, "%d%%", ImGuiSliderFlags_AlwaysClamp);
  ImGui::SetWindowFontScale(window_scale);
  const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
  register_chrome_rect(context, "zoom_percent", {lo.x, lo.y, hi.x, hi.y});
  ImGui::PopStyleVar();
  ImGui::PopStyleColor(3);
  ImGui::PopID();
  if (changed) set_document_zoom(state, static_cast<float>(value) / 100.0f);
}

bool playing(AppState& state) {
  auto& slot = app::record_of<app::ScorePlaybackRecord>(state).slot;
  return slot.player && !core::score_player_is_stopped(*slot.player);
}

}  // namespace

float zoomed_in(float zoom) { return std::min(chrome::kMaxZoom, std::max(chrome::kMinZoom, zoom * 1.2f)); }
float zoomed_out(float zoom) { return std::min(chrome::kMaxZoom, std::max(chrome::kMinZoom, zoom * 0.8f)); }

int zoom_percent(float zoom) {
  const double v = std::round(static_cast<double>(zoom) * 100);
  if (std::isnan(v)) return 0;
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

bool zoom_chip_matches(float own_span, std::optional<float> presenter_span) {
  if (!presenter_span || !std::isfinite(*presenter_span) || !(*presenter_span > 0)) return false;
  return std::abs(own_span - *presenter_span) > 0.01f * *presenter_span;
}

bool playback_options_open(Context& context) { return options_open(context); }

float top_bar_controls(AppState& state, Context& context, float menu_right, float right, float centre_y) {
  Leftwards at{right, centre_y};
  if (icon_button(context, at, IconKind::Close, "close_document", "Close", "",
                  "Close this score and go back to the dashboard.")
          .clicked)
    (void)registry::run_command(app::is_room(state.document) ? "close lesson score" : "close score", state, context);
  if (icon_button(context, at, IconKind::Gear, "preferences", "Preferences", "Ctrl+,", "").clicked)
    (void)registry::run_command("preferences", state, context);
  hands_free_eye(state, context, at);
  acoustic_ear(state, context, at);
  at.place(7, kTopBarButton);
  chrome_divider(context, kTopBarButton);
  if (icon_button(context, at, IconKind::Plus, "zoom_in", "Zoom in", "",
                  "Hold Ctrl (or Cmd) and scroll to zoom smoothly.")
          .clicked)
    set_document_zoom(state, zoomed_in(state.document.zoom));
  zoom_field(state, context, at);
  if (icon_button(context, at, IconKind::Minus, "zoom_out", "Zoom out", "", "Ctrl+0 (or Cmd+0) goes back to 100%.")
          .clicked)
    set_document_zoom(state, zoomed_out(state.document.zoom));

  float free = at.x - menu_right;
  const auto& d = state.document;
  const bool reading = d.reading_job.has_value();
  const bool playable = d.reading_key && d.reading && app::first_playable_bar_of_reading(state).has_value();
  if (free > 60 && (reading || playable)) {
    const RailResponse options = icon_button(
        context, at, IconKind::ChevronDown, kOptionsButtonId, "Playback options", "",
        "Whether the bars the reader could not verify play, the tempo, and a jump back to the beginning.",
        options_open(context));
    options_button(context) = options.rect;
    if (options.clicked) options_open(context) = !options_open(context);
    const bool now_playing = playing(state);
    const RailResponse play = now_playing ? icon_button(context, at, IconKind::Pause, "score_pause", "Pause", "",
                                                        "Pause the score.")
                                          : icon_button(context, at, IconKind::Play, "score_play", "Play", "",
                                                        "Play the score from the page in view.", false, !reading);
    if (play.clicked) (void)app::toggle_score_playback(state);
    free = at.x - menu_right;
  } else {
    options_open(context) = false;
  }
  const auto& follow = app::record_of<rooms::RoomsState>(state).live.follow;
  if (free > 150 && follow.following_presenter && follow.viewer_zoom_span) {
    std::optional<float> presenter;
    if (follow.presenter_viewport.span) presenter = follow.presenter_viewport.span->x;
    const bool active = zoom_chip_matches(*follow.viewer_zoom_span, presenter);
    const char* label = active ? "Your zoom \u00b7 Match" : "Your zoom";
    at.place(ui::text_extent(label, 12).x + 18, 20);
    const ui::Response chip = ui::status_chip(context, label, active);
    (void)ui::wide_hover_text(
        context, chip,
        "This zoom is yours \u2014 the presenter cannot change it. Click to snap to their current zoom.");
    if (chip.clicked && presenter && std::isfinite(*presenter) && *presenter > 0) {
      app::record_of<rooms::RoomsState>(state).live.follow.viewer_zoom_span = *presenter;
      app::record_of<rooms::RoomsState>(state).zoom_span_changed_at.reset();
      publish_own_zoom_span(state);
    }
  }
  return at.x;
}

void playback_options_popup(AppState& state, Context& context) {
  if (!options_open(context)) return;
  context.request_repaint();
  auto& config = state.history.config;
  bool doubtful = config.play_doubtful_bars;
  const std::uint16_t tempo = core::clamp_bpm(config.audition_bpm);
  const core::AppTheme theme = ui::effective_app_theme(context);
  const PlaybackOptionsColors colors{ui::palette(PaletteRow::StrongText, theme),
                                     ui::palette(PaletteRow::BodyText, theme),
                                     ui::palette(PaletteRow::BodyText, theme)};
  const Rect button = options_button(context);
  ImGui::SetNextWindowPos(ImVec2(button.right - 200, button.bottom + 4), ImGuiCond_Always);
  PlaybackOptionsResult result;
  Rect popup{};
  if (ImGui::Begin(kPlaybackOptionsPopupId, nullptr, kFloatingCardFlags | ImGuiWindowFlags_AlwaysAutoResize)) {
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    result = playback_options_panel(context, doubtful, tempo, colors);
    const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
    popup = {p.x, p.y, p.x + s.x, p.y + s.y};
    register_chrome_rect(context, kPlaybackOptionsPopupId, popup);
  }
  ImGui::End();
  if (doubtful != config.play_doubtful_bars) set_play_doubtful_bars(state, doubtful);
  if (result.tempo) app::set_playback_tempo(state, *result.tempo);
  if (result.jump_to_start) {
    (void)app::jump_playback_to_start(state);
    options_open(context) = false;
    return;
  }
  if (!ImGui::IsMouseClicked(ImGuiMouseButton_Left)) return;
  const ImVec2 m = ImGui::GetIO().MousePos;
  const toolkit::Point press{m.x, m.y};
  const Rect grown{popup.left - 2, popup.top - 2, popup.right + 2, popup.bottom + 2};
  if (!ImGui::IsMousePosValid(&m) || (!grown.contains(press) && !button.contains(press))) options_open(context) = false;
}

}  // namespace tolvarine::client::chrome
