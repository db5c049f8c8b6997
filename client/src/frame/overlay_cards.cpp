/*
 * Draws the small cards that float over the score: status flashes, pills, the hands-free card and
 * the context menu of a mark. A card is put together from a CardFrame with its look, a place
 * computed from an anchor and an offset, and a body that fills it; show_card joins them in one
 * auto-sized ImGui window. The opacity functions turn the time since an event into a fade, with an
 * empty result once the card is over. The context menu stage also changes state: it shows the
 * menu, then closes it and carries out the choice.
 */
#include "tolvarine/client/frame/overlay_cards.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/frame/input_queries.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/client/tools/ranges/range_records.hpp"
#include "tolvarine/client/tools/selection.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/glyphs.hpp"

namespace tolvarine::client::frame {
using toolkit::Color;

CardFrame popup_surface(std::optional<core::AppTheme> theme) {
  // The surface of a modal's frame in the theme.
  const ModalFrameStyle surface = modal_frame_style(theme.value_or(core::AppTheme::SonataGold));
  // An empty theme takes the SonataGold surface and compares unequal here, so it gets the lighter
  // shadow, alpha 40.
  bool dark = theme == core::AppTheme::DarkRosewood;
  CardFrame f;
  f.fill = surface.fill;
  f.border = surface.stroke;
  f.shadow = CardShadow{{0, 8}, 16, 0, {0, 0, 0, static_cast<std::uint8_t>(dark ? 120 : 40)}};
  return f;
}

// The values stand in this order: the two side margins, the top and bottom margins, rounding,
// border width, border colour, fill, shadow. Here the status colour is the border.
CardFrame pause_message(Color status) { return {14, 14, 8, 8, 8, 1, status, {32, 27, 23, 255}, std::nullopt}; }
CardFrame page_turn_indicator() { return {12, 12, 6, 6, 14, 1, {210, 160, 92, 255}, {15, 13, 10, 217}, std::nullopt}; }
CardFrame annotation_pill() { return {14, 14, 7, 7, 20, 1, {90, 74, 56, 255}, {30, 25, 22, 240}, std::nullopt}; }

CardFrame disconnected_pill() {
  const ImGuiStyle& style = ImGui::GetStyle();
  const ImVec4 border = style.Colors[ImGuiCol_Border];
  // Style colours are floats from 0 to 1. Clamped first, they cannot wrap round in a byte: 0.5
  // gives 127.5, rounded to 128, and 1.2 gives 255.
  const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {style.WindowPadding.x,
          style.WindowPadding.x,
          style.WindowPadding.y,
          style.WindowPadding.y,
          style.PopupRounding,
          style.PopupBorderSize,
          {byte(border.x), byte(border.y), byte(border.z), byte(border.w)},
          {90, 40, 40, 255},
          std::nullopt};
}

CardFrame hands_free_card(std::optional<core::AppTheme> theme) {
  CardFrame f = popup_surface(theme);
  f.rounding = 12;
  f.margin_left = f.margin_right = 24;
  f.margin_top = f.margin_bottom = 20;
  return f;
}

// The pivot is the point of the card, as a share of its size, that lands on pos, so a card grows
// away from its anchor without its size being known. On a screen from 0 to 800, TopRight with
// offset (-16, 16) puts the card's top right corner at (784, 16).
CardPlacement place_card(const base::Rect& screen, CardAnchor anchor, base::Point offset) {
  float cx = (screen.left + screen.right) / 2;
  switch (anchor) {
    case CardAnchor::TopCenter: return {{cx + offset.x, screen.top + offset.y}, {0.5f, 0}};
    case CardAnchor::TopRight: return {{screen.right + offset.x, screen.top + offset.y}, {1, 0}};
    case CardAnchor::BottomRight: return {{screen.right + offset.x, screen.bottom + offset.y}, {1, 1}};
    case CardAnchor::BottomLeft: return {{screen.left + offset.x, screen.bottom + offset.y}, {0, 1}};
    case CardAnchor::Fixed: break;
  }
  return {{screen.left + offset.x, screen.top + offset.y}, {0, 0}};
}

// Full until 0.2 s, then falling evenly to 0 at 0.5 s: at 0.35 s, 1 - 0.15 / 0.3 = 0.5. Empty
// means that no card is due, also for a negative time.
std::optional<float> pause_message_opacity(double seconds) {
  if (seconds < 0 || seconds >= 0.5) return std::nullopt;
  if (seconds <= 0.2) return 1.0f;
  return static_cast<float>(1.0 - (seconds - 0.2) / 0.3);
}

std::optional<float> page_turn_indicator_opacity(double ms) {
  if (ms < 0 || ms >= 600) return std::nullopt;
  if (ms <= 250) return 1.0f;
  // The same shape in milliseconds, held for 250 and gone at 600: at 425, 1 - 175 / 350 = 0.5.
  return static_cast<float>(1.0 - (ms - 250) / 350);
}

std::optional<float> annotation_pill_opacity(double seconds) {
  if (seconds < 0 || seconds >= 1.8) return std::nullopt;
  if (seconds <= 1.5) return 1.0f;
  // v falls from 1 to 0 between 1.5 s and 1.8 s and is squared, so the fade is quick at first and
  // gentle at the end: at 1.65 s v is 0.5 and the opacity 0.25.
  double v = (seconds - 1.5) / -0.3 + 1;
  return static_cast<float>(v * v);
}

namespace {

ImVec4 to_vec(Color c, float opacity = 1) {
  return ImVec4(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f * opacity);
}

// One card: an undecorated area placed on the screen, in the card's frame,
// its whole layer at `opacity`.
void show_card(toolkit::Context& context, const CardArea& area, const CardFrame& frame, float opacity,
               const std::function<void()>& body) {
  context.make_current();
  CardPlacement at = place_card(context.input().screen, area.anchor, area.offset);
  ImGui::SetNextWindowPos(ImVec2(at.pos.x, at.pos.y), ImGuiCond_Always, ImVec2(at.pivot.x, at.pivot.y));
  // Pushed before Begin, which reads the window's padding, rounding and border from the style. The
  // four variables and two colours must match the counts popped at the end, or the style would
  // leak into later windows.
  ImGui::PushStyleVar(ImGuiStyleVar_Alpha, std::clamp(opacity, 0.0f, 1.0f));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(frame.margin_left, frame.margin_top));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, frame.rounding);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, frame.border_width);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, to_vec(frame.fill));
  ImGui::PushStyleColor(ImGuiCol_Border, to_vec(frame.border));
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                     ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoMove;
  // The body is skipped when Begin returns false, but End is due either way.
  if (ImGui::Begin(area.id.c_str(), nullptr, flags)) {
    // Raised on every call, so that a window focused meanwhile does not cover the card.
    if (area.order != CardOrder::Middle) ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    body();
  }
  ImGui::End();
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar(4);
}

}  // namespace

void show_status_flash_card(toolkit::Context& context, const CardArea& area, float opacity, Color status,
                            const std::string& message) {
  show_card(context, area, pause_message(status), opacity, [&] {
    const float size = 14;
    ImVec2 extent = ImGui::CalcTextSize(message.c_str());
    // CalcTextSize measures at the current font size, so the width is scaled to 14: a text 100
    // wide at size 20 takes 70.
    extent.x *= size / ImGui::GetFontSize();
    extent.y = size;
    ImVec2 at = ImGui::GetCursorScreenPos();
    // Reserves the room so that the window sizes itself to the text, which is painted and is not
    // an ImGui item.
    ImGui::Dummy(extent);
    // The text fades with its card.
    const auto alpha = static_cast<std::uint8_t>(std::lround(status.a * std::clamp(opacity, 0.0f, 1.0f)));
    context.paint(
        {toolkit::TextShape{{at.x, at.y}, message, size, toolkit::premultiplied(status.r, status.g, status.b, alpha)}});
  });
}

void show_disconnected_pill(toolkit::Context& context, const CardArea& area) {
  show_card(context, area, disconnected_pill(), 1.0f, [&] {
    (void)ui::text_label(context, kDisconnectedText, 14, Color{255, 220, 220, 255});
  });
}

void show_hands_free_card(toolkit::Context& context, const CardArea& area, std::optional<core::AppTheme> theme,
                          const std::function<void()>& content) {
  show_card(context, area, hands_free_card(theme), 1.0f, content);
}

void annotation_sync_status_row(toolkit::Context& context, bool downloading, Color status) {
  const Color ink = toolkit::premultiplied(status.r, status.g, status.b, status.a);
  if (downloading) {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(14, 14));
    ui::paint_spinner(context, {at.x + 7, at.y + 7}, 14, ink, context.input().time);
    // The spinner turns at its pace, not at every frame the screen can take.
    context.request_repaint_after(ui::kSpinnerPace);
    ImGui::SameLine();
  }
  (void)ui::text_label(context, downloading ? kAnnotationsDownloading : kAnnotationsUpToDate, 13, ink);
}

void show_annotation_sync_pill(toolkit::Context& context, const CardArea& area, float opacity, Color status,
                               bool downloading) {
  show_card(context, area, annotation_pill(), opacity,
            [&] { annotation_sync_status_row(context, downloading, status); });
}

bool show_annotation_overdue_pill(toolkit::Context& context, const CardArea& area) {
  bool retry = false;
  show_card(context, area, annotation_pill(), 1.0f, [&] {
    (void)ui::text_label(context, kAnnotationsOverdue, 13,
                         toolkit::premultiplied(kStatusAmber.r, kStatusAmber.g, kStatusAmber.b, kStatusAmber.a));
    ImGui::SameLine();
    retry = ui::small_glow_pill(context, kAnnotationsRetry).clicked;
  });
  return retry;
}

std::optional<std::size_t> show_menu_card(toolkit::Context& context, const CardArea& area,
                                          std::optional<core::AppTheme> theme, std::span<const char* const> labels) {
  std::optional<std::size_t> chosen;
  CardFrame frame = popup_surface(theme);
  frame.rounding = 12;
  frame.margin_left = frame.margin_right = frame.margin_top = frame.margin_bottom = 4;
  bool dark = theme == core::AppTheme::DarkRosewood;
  Color text = dark ? Color{240, 232, 220, 255} : Color{40, 30, 20, 255};
  show_card(context, area, frame, 1.0f, [&] {
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 2));
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const char* label = labels[i];
      ImVec2 at = ImGui::GetCursorScreenPos();
      const float height = ImGui::GetFontSize() + 8;
      // The label is also the button's id, so labels must differ within one menu. The button is
      // invisible and only takes the click; the highlight and then the text are painted over its
      // rectangle, in this order so that the text stays on top.
      if (ImGui::InvisibleButton(label, ImVec2(140, height))) chosen = i;
      if (ImGui::IsItemHovered())
        context.paint({toolkit::RectShape{{at.x, at.y, at.x + 140, at.y + height},
                                          {6, 6, 6, 6},
                                          toolkit::premultiplied(text.r, text.g, text.b, 24),
                                          {}}});
      context.paint({toolkit::TextShape{{at.x + 8, at.y + 4}, label, ImGui::GetFontSize(), text}});
    }
    ImGui::PopStyleVar();
  });
  return chosen;
}

ContextMenuChoice show_markup_context_menu(toolkit::Context& context, const CardArea& area,
                                           std::optional<core::AppTheme> theme,
                                           const std::optional<std::string>& flash_target) {
  static constexpr const char* kEntries[] = {"Delete", "Flash 2s"};
  // Without a flash target the span holds Delete alone, so index 1 cannot be chosen. An empty
  // choice equals neither index, which leaves both flags false.
  const auto chosen = show_menu_card(context, area, theme, std::span(kEntries, flash_target ? 2 : 1));
  return {chosen == 0u, chosen == 1u};
}

void markup_context_menu_stage(app::AppState& state, toolkit::Context& context) {
  auto& t = app::record_of<records::ToolState>(state);
  if (!t.context_item || !t.context_item_pos) return;
  // Deleting acts on the selection and not on the item the menu was opened for, so the menu is
  // dropped as soon as the two differ; otherwise Delete could remove another mark.
  if (t.selection != t.context_item) {
    t.context_item.reset();
    return;
  }
  const core::MarkupKind item = *t.context_item;
  std::optional<std::string> flash_target;
  if (core::markup_variant_kind(item.variant) == core::RecordKind::MaskingTape && !tools::editing_locked(state))
    flash_target = item.id;
  const CardArea area{kMarkupContextMenuId, CardAnchor::Fixed, *t.context_item_pos, CardOrder::Foreground};
  const ContextMenuChoice choice = show_markup_context_menu(context, area, ui::effective_app_theme(context),
                                                            flash_target);
  bool close = choice.delete_chosen || choice.flash_chosen;
  // Checked after the menu is drawn, so its rectangle is this frame's. A press inside keeps the
  // menu open, since the button reports the choice on release; a press elsewhere closes it.
  if (!close && read_pointer_snapshot(context).any_pressed) {
    const ImGuiWindow* menu = ImGui::FindWindowByName(kMarkupContextMenuId);
    close = !menu || !menu->Rect().Contains(ImGui::GetIO().MousePos);
  }
  if (close) t.context_item.reset();
  if (choice.delete_chosen && tools::delete_selection(state)) context.request_repaint();
  if (choice.flash_chosen && flash_target) (void)tools::flash_masking_tape(state, *flash_target, kContextFlashMs);
}

}  // namespace tolvarine::client::frame
