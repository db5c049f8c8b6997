/*
 * Draws the About window and carries out what was clicked in it. While about_modal_open is set in
 * the frame's window record, about_window fills an AboutContent with the two versions, and
 * window_content and links_row lay out the rows and raise flags on it. The flags are acted on once
 * the modal has ended; between frames this code keeps nothing but the flag in the record. The
 * button style made here also dresses the buttons of the account menu and the account window.
 */
#include "tolvarine/client/about/about_window.hpp"

#include <imgui.h>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/frame/window_state.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"
#include "tolvarine/client/ui/widgets/frames.hpp"
#include "tolvarine/client/ui/widgets/glyphs.hpp"
#include "tolvarine/client/ui/widgets/icon_buttons.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/platform/desktop/open_with.hpp"
#include "tolvarine/platform/links/service.hpp"

namespace tolvarine::client::about {
namespace {

using toolkit::Color;
using ui::PaletteRow;

constexpr float kContentWidth = 400;
constexpr float kBodySize = 13.5f;

using ui::space;

}  // namespace

ui::ButtonStyle secondary_button_style(core::AppTheme theme) {
  struct Row {
    std::uint32_t fill, text, border;
  };
  // theme_index picks the row, so the rows must stand in the order in which it counts the themes,
  // and a new theme needs its own row here.
  static constexpr Row kRows[] = {
      {0x141110, 0xF2DDB8, 0x5A4A38},  // DarkRosewood
      {0xFFFFFF, 0x121214, 0xD2D2D7},  // IvoryWhite
      {0xFAF5ED, 0x1C150D, 0xD8C8B0},  // SonataGold
      {0xEADBC0, 0x1C150D, 0xC8B69A},  // Spruce
      {0xF8FBFF, 0x0E1A2A, 0xCCDAEA},  // Nocturn
  };
  const Row& row = kRows[ui::theme_index(theme)];
  ui::ButtonStyle style;
  style.fill = toolkit::hex_color(row.fill);
  style.text_color = toolkit::hex_color(row.text);
  style.stroke_color = toolkit::hex_color(row.border);
  style.font_size = 13;
  return style;
}

void versions_table(toolkit::Context& context, std::string_view installed, std::string_view latest, Color value_color) {
  // Has to be a named string: the rows hold views, and a view of a temporary would dangle by the
  // time the loop reads it.
  const std::string authors = "Tolvarine Team <" + std::string(kSupportEmail) + ">";
  const std::pair<std::string_view, std::string_view> rows[] = {
      {"INSTALLED VERSION", installed}, {"LATEST VERSION", latest}, {"AUTHORS", authors}};
  constexpr float kValueColumn = 130;
  const float left = ImGui::GetCursorPosX();
  for (const auto& [name, value] : rows) {
    const float top = ImGui::GetCursorPosY();
    // Lowers the name by (13.5 - 11) / 2 = 1.25 points, which centres an 11 point label on the
    // taller line of its value.
    ImGui::SetCursorPosY(top + (kBodySize - 11) / 2);
    (void)ui::small_accent_label(context, name);
    // The label has moved the cursor to the next line. Going back to `top` puts the value beside
    // its name, and counting from `left` lines the values up however long the names are.
    ImGui::SetCursorPos(ImVec2(left + kValueColumn, top));
    (void)ui::text_label(context, value, kBodySize, value_color);
  }
}

void links_row(toolkit::Context& context, AboutContent& content, float width) {
  const ui::ButtonStyle secondary = secondary_button_style(ui::effective_app_theme(context));
  const float left = ImGui::GetCursorPosX();
  if (ui::large_glow_pill(context, "Tolvarine Website").clicked) content.open_site = true;
  ImGui::SameLine(0, 8);
  // The secondary buttons stand in the middle of the pill's height.
  const float row_top = ImGui::GetCursorPosY();
  ImGui::SetCursorPosY(row_top + (44 - 34) / 2.0f);
  if (ui::themed_text_button("Read the Maker's Story", secondary).show(context).clicked) content.open_story = true;
  const ui::TextButton close = ui::themed_text_button("Close", secondary);
  // Measured before the button is shown, because its place at the right end depends on its width:
  // the label plus the frame padding on both sides.
  const float close_width = ui::text_extent(close.label, secondary.font_size).x + 2 * ImGui::GetStyle().FramePadding.x;
  // At the right end, or after the story's button when the row is full.
  ImGui::SameLine(0, 8);
  // The cursor stands 8 points after the story's button here, so the larger of the two positions
  // keeps the buttons from overlapping. The 5 is the same (44 - 34) / 2 as above, given again
  // because this sets an absolute position.
  ImGui::SetCursorPos(ImVec2(std::max(left + width - close_width, ImGui::GetCursorPosX()), row_top + 5));
  if (close.show(context).clicked) content.close = true;
}

void window_content(toolkit::Context& context, AboutContent& content) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const Color body = ui::palette(PaletteRow::BodyText, theme);
  // With no item spacing the space() calls alone set the gaps between the blocks.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
  // The window grows past its width when a row needs more room; the header
  // and the links row then reach its right end.
  const float width = std::max(kContentWidth, ImGui::GetContentRegionAvail().x);
  if (ui::themed_modal_frame(context, "About Tolvarine")) content.close = true;
  space(16);
  (void)ui::hairline_separator(context);
  space(16);
  (void)ui::text_label(context, "Real-time collaborative sheet music and score editor.", kBodySize, body,
                       kContentWidth);
  space(16);
  // The framed block of the table: the field's fill inside a hairline.
  {
    // Must be made before the table is drawn: it holds the place under the content for a frame
    // whose size is known only when the group has ended.
    ui::BehindContent behind(context);
    constexpr float kPad = 12;
    const ImVec2 start = ImGui::GetCursorScreenPos();
    ImGui::BeginGroup();
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 8));
    // The item spacing adds 8 points after this strip, so 4 + 8 gives the 12 of kPad above the
    // first row. The strip below the table does the same in reverse, 8 + 4.
    ImGui::Dummy(ImVec2(kContentWidth, kPad - 8));
    ImGui::Indent(kPad);
    versions_table(context, content.installed_version, content.latest_version, body);
    ImGui::Unindent(kPad);
    ImGui::Dummy(ImVec2(kContentWidth, kPad - 8));
    ImGui::PopStyleVar();
    ImGui::EndGroup();
    // As wide as the content, or wider when a value needs it.
    const ImVec2 end = ImGui::GetItemRectMax();
    const float right = std::max(start.x + kContentWidth, end.x + kPad);
    // Takes the room up to the frame's right edge as an item, since a painted shape alone does not
    // count in the window's layout.
    ImGui::SameLine(0, 0);
    ImGui::Dummy(ImVec2(right - end.x, 0));
    if (ui::painter_visible())
      behind.paint({toolkit::RectShape{{start.x, start.y, right, end.y},
                                       {8, 8, 8, 8},
                                       ui::palette(PaletteRow::Field, theme),
                                       {1, ui::palette(PaletteRow::Border, theme)}}});
  }
  space(24);
  (void)ui::hairline_separator(context);
  space(16);
  links_row(context, content, width);
  ImGui::PopStyleVar();
}

bool about_window_open(const app::AppState& state) {
  return app::record_of<frame::FrameWindowsRecord>(state).about_modal_open;
}

void about_window(app::AppState& state, toolkit::Context& context) {
  if (!app::record_of<frame::FrameWindowsRecord>(state).about_modal_open) return;
  // The latest version the update feed named, else the one installed.
  AboutContent content{std::string(platform::kClientVersion),
                       state.latest_known_version.value_or(std::string(platform::kClientVersion))};
  frame::show_shield(context, std::string(kAboutWindowId) + "_shield");
  // The window is still drawn in this frame; the flag is cleared at the end, together with the
  // other ways to close.
  if (toolkit::key_pressed(context, toolkit::Key::Escape)) content.close = true;
  if (frame::begin_modal(context, kAboutWindowId, ui::effective_app_theme(context))) window_content(context, content);
  // Called whether or not begin_modal let the content be drawn, so it must stay outside the
  // condition.
  frame::end_modal();
  // Fixed addresses only; a desktop without a handler opens nothing.
  const std::string site(platform::kServiceSite);
  if (content.open_site) (void)platform::open_with_default_handler(site);
  if (content.open_story) (void)platform::open_with_default_handler(site + "/story");
  if (content.close) app::record_of<frame::FrameWindowsRecord>(state).about_modal_open = false;
}

}  // namespace tolvarine::client::about
