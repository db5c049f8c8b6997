/*
 * Draws the preferences window and the pieces its pages are built from: the page list, the theme
 * cards and small text. PreferencesState holds whether the window is open and which page is
 * chosen. On each frame the list may change the page, and the page's name then finds its body in
 * the registry. The widgets hand choices back to the caller instead of applying them. Two of the
 * helpers just compute: card sizes and the order of an outline's points.
 */
#include "tolvarine/client/preferences/preferences.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/preferences/state.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/grain.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/frames.hpp"
#include "tolvarine/client/ui/widgets/glyphs.hpp"
#include "tolvarine/client/ui/widgets/library_widgets.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::preferences {
using toolkit::Color;
using toolkit::Context;
using toolkit::Point;
using toolkit::Rect;
using ui::PaletteRow;

namespace {

constexpr toolkit::CornerRadius radius(float r) { return {r, r, r, r}; }

// A total order on angles: not-a-number after every number.
bool angle_less(float a, float b) {
  // A plain < calls not-a-number equal to every number, which breaks the consistent order
  // std::stable_sort requires. These two tests put it last and make two of them equal.
  if (std::isnan(a)) return false;
  if (std::isnan(b)) return true;
  return a < b;
}

}  // namespace

// Five cards share a row while each gets at least 120, otherwise they go two to a row and lower.
// With spacing 8, a width of 700 gives 133.6 by 80. A width of 520 would give 97.6, so the cards
// become narrow ones, where 256 is cut to 180 by 50.
ThemeCardSize theme_card_size(float available_width, float spacing) {
  const float five = (available_width - 4 * spacing) / 5;
  if (five < 120) return {std::clamp((available_width - spacing) / 2, 90.0f, 180.0f), 50, true};
  return {std::min(five, 160.0f), 80, false};
}

std::string_view theme_card_badge(core::AppTheme card, core::AppTheme in_use) {
  if (card != in_use) return {};
  return card == core::AppTheme::SonataGold ? "Default" : "Active";
}

// Sorts the points by angle around a pivot on the line between the two centres, so that they can
// be joined in turn. The pivot divides that line in the ratio of the radii: centres (0, 0) and
// (40, 0) with radii 30 and 10 give (30, 0). Points at the same angle keep the order they came in.
std::vector<Point> bubble_outline_order(std::vector<Point> points, Point c1, float r1, Point c2, float r2) {
  // Two radii of 0 would divide 0 by 0, so the pivot is then the first centre.
  const float k = r1 + r2 == 0 ? 0 : r1 / (r1 + r2);
  const Point pivot{c1.x + (c2.x - c1.x) * k, c1.y + (c2.y - c1.y) * k};
  std::vector<std::pair<float, Point>> keyed;
  keyed.reserve(points.size());
  for (const Point p : points) keyed.push_back({std::atan2(p.y - pivot.y, p.x - pivot.x), p});
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return angle_less(a.first, b.first); });
  for (std::size_t i = 0; i < keyed.size(); ++i) points[i] = keyed[i].second;
  return points;
}

void open_preferences(app::AppState& state) {
  auto& p = app::record_of<preferences::PreferencesState>(state);
  // A fresh opening starts from the default state. Asking again while the window is open keeps the
  // page the user is on.
  if (!p.open) p = {};
  p.open = true;
}

void preference_text(Context& context, std::string_view text) {
  (void)ui::text_label(context, text, 12, ui::palette(context, PaletteRow::MutedText),
                       std::max(ImGui::GetContentRegionAvail().x, 40.0f));
}

void preference_page_list(Context& context, std::size_t& page) {
  ImGui::BeginGroup();
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 4));
  for (std::size_t i = 0; i < kPreferencePages.size(); ++i) {
    ImGui::PushID(static_cast<int>(i));
    if (ui::themed_list_row(context, kPreferencePages[i], i == page, 160).clicked) page = i;
    ImGui::PopID();
  }
  ImGui::PopStyleVar();
  ImGui::EndGroup();
}

// Returns the theme clicked in this frame, or nothing. A click on the card in use is ignored, so
// the caller gets just real changes.
std::optional<core::AppTheme> theme_cards(Context& context, core::AppTheme in_use) {
  std::optional<core::AppTheme> chosen;
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  const ThemeCardSize size = theme_card_size(ImGui::GetContentRegionAvail().x, spacing);
  for (std::size_t i = 0; i < kThemeCards.size(); ++i) {
    const ThemeCardText& card = kThemeCards[i];
    // In the narrow layout an even index starts a new row: cards 0 and 1 share the first, 2 and 3
    // the second. In the wide one all the cards stay on one line.
    if (i != 0 && !(size.narrow && i % 2 == 0)) ImGui::SameLine();
    // Colours come from the card's own theme and not from the one in use, which makes each card a
    // preview.
    const auto row = [&](PaletteRow r) { return ui::palette(r, card.theme); };
    const bool current = card.theme == in_use;
    const ui::Response r = ui::add_widget(card.name, {size.width, size.height}, ui::Sense::Click);
    if (ui::painter_visible()) {
      const Color fill = current     ? row(PaletteRow::AccentTint)
                         : r.hovered ? row(PaletteRow::Panel)
                                     : row(PaletteRow::Window);
      const Color outline = current ? row(PaletteRow::Accent) : row(PaletteRow::Border);
      context.paint({toolkit::RectShape{r.rect, radius(12), fill, {1, outline}}});
      if (card.theme == core::AppTheme::Spruce) {
        for (auto& s : ui::paint_grain_strokes(r.rect, 12, 1, {})) context.paint(std::move(s));
      }
      const Point at{r.rect.left + 8, r.rect.top + 8};
      context.paint({toolkit::TextShape{at, std::string(card.name), 13, row(PaletteRow::StrongText)}});
      context.paint(
          {toolkit::TextShape{{at.x, at.y + 22}, std::string(card.description), 10, row(PaletteRow::MutedText)}});
      if (const std::string_view badge = theme_card_badge(card.theme, in_use); !badge.empty()) {
        const Color text = row(PaletteRow::Accent);
        const float w = ui::text_extent(badge, 9).x + 10;
        // A narrow card is 50 high, and a pill placed 40 below the name would end at 62. It goes
        // to the top right corner there, and under the description on a wide card.
        const Point b = size.narrow ? Point{r.rect.right - 8 - w, at.y} : Point{at.x, at.y + 40};
        const Rect pill{b.x, b.y, b.x + w, b.y + 14};
        context.paint({toolkit::RectShape{pill, radius(4), ui::mix(outline, text, 35.0f / 255), {}}});
        context.paint({toolkit::TextShape{{pill.left + 5, pill.top + 2}, std::string(badge), 9, text}});
      }
    }
    ui::hand_cursor_if(r.hovered);
    if (r.clicked && !current) chosen = card.theme;
  }
  return chosen;
}

// Despite the name, this opens no scroll area: it groups the body and can disable it. The
// scrolling comes from the child window the caller opens around it.
void scroll_body(Context&, bool enabled, const std::function<void()>& body) {
  // Disabled scopes nest: a body inside a disabled scope stays disabled.
  ImGui::BeginDisabled(!enabled);
  ImGui::BeginGroup();
  body();
  ImGui::EndGroup();
  ImGui::EndDisabled();
}

void preferences_window(app::AppState& state, Context& context) {
  auto& w = app::record_of<preferences::PreferencesState>(state);
  if (!w.open) return;
  const core::AppTheme theme = ui::effective_app_theme(context);
  const std::string id(kPreferencesWindowId);
  // Escape is handled before anything is drawn, so the window is gone in the same frame.
  if (toolkit::key_pressed(context, toolkit::Key::Escape)) {
    w.open = false;
    return;
  }
  frame::show_shield(context, id + "_shield");
  if (frame::begin_modal(context, id, theme, 720)) {
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    // Closing from the frame just clears the flag. The rest of this frame is still drawn, which
    // keeps the begin and end calls paired.
    if (ui::themed_modal_frame(context, "Preferences")) w.open = false;
    ImGui::Dummy(ImVec2(0, 16));
    ImGui::PopStyleVar();
    preference_page_list(context, w.page);
    ImGui::SameLine(0, 24);
    // The page takes what the window leaves beside the list, up to 520.
    const float body_width = std::clamp(ImGui::GetContentRegionAvail().x, 200.0f, 520.0f);
    ImGui::BeginGroup();
    ImGui::PushItemWidth(body_width);
    ImGui::Dummy(ImVec2(body_width, 0));
    // The index must be in range before it is used on the next line. One past the end falls back
    // to the last page.
    w.page = std::min(w.page, kPreferencePages.size() - 1);
    const std::string_view page = kPreferencePages[w.page];
    (void)ui::text_label(context, page, 17, ui::palette(PaletteRow::StrongText, theme));
    ImGui::Dummy(ImVec2(0, 6));
    (void)ui::hairline_separator(context);
    ImGui::Dummy(ImVec2(0, 6));
    // A page with no registered body shows just its title and line.
    if (const registry::PreferencePageBody* body = registry::registry().preference_page_body(page)) {
      // The body scrolls in a page of one height for every page. The page's
      // id keeps one page's widgets apart from another's.
      const float height = std::clamp(context.input().screen.height() - 200, 200.0f, 720.0f);
      ImGui::PushID(static_cast<int>(w.page));
      if (ImGui::BeginChild("page_body", ImVec2(body_width, height), false))
        scroll_body(context, true, [&] { (*body)(state, context); });
      // ImGui wants EndChild even when BeginChild returned false, so it stands outside the if,
      // ahead of the PopID that closes the id pushed before the child.
      ImGui::EndChild();
      ImGui::PopID();
    }
    ImGui::PopItemWidth();
    ImGui::EndGroup();
  }
  frame::end_modal();
}

}  // namespace tolvarine::client::preferences
