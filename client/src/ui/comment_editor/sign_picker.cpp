/*
 * Draws the caption, two rows of three sign cells and, while sign 2 or 3 is chosen, a bordered
 * panel with the anti-rush block, all editing the caller's choice in place.
 */
#include "tolvarine/client/ui/comment_editor/sign_picker.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::ui {

// Holds back 8 of the available width and rounds down to whole pixels: 200 gives (200 - 8) / 3 =
// 64.
float sign_cell_width(float available) { return std::floor((available - 8) / 3); }

bool comment_sign_picker(toolkit::Context& context, ui::CommentSignChoice& choice) {
  // A copy from before any widget runs, so that the return value can tell whether anything in the
  // choice changed.
  const ui::CommentSignChoice entry = choice;
  const core::AppTheme theme = effective_app_theme(context);
  const auto row = [theme](PaletteRow r) { return palette(r, theme); };
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const toolkit::Point caption = text_extent("Sign", 10.5f);
  ImGui::Dummy(ImVec2(caption.x, caption.y));
  context.paint({toolkit::TextShape{{at.x, at.y}, "Sign", 10.5f, row(PaletteRow::MutedText)}});
  ImGui::Dummy(ImVec2(0, 2));
  const float cell = sign_cell_width(ImGui::GetContentRegionAvail().x);
  bool clicked = false;
  static constexpr std::uint8_t kRows[2][3] = {{0, 1, 2}, {3, 4, 5}};
  for (const auto& signs : kRows) {
    ui::comment_sign_cells(context, signs, choice.sign, cell, clicked);
    ImGui::Dummy(ImVec2(0, 4));
  }
  if (choice.sign == 2 || choice.sign == 3) {
    const bool caution = choice.sign == 2;
    // The panel is drawn after its content, behind it.
    BehindContent panel(context);
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    ImGui::SetCursorScreenPos(ImVec2(start.x + 8, start.y + 6));
    ImGui::BeginGroup();
    ImGui::PushItemWidth(width - 16);
    ui::anti_rush_block(context, choice, row(PaletteRow::BodyText), row(PaletteRow::MutedText), choice.sign,
                        toolkit::hex_color(caution ? 0xF5A523 : 0xCD2D2D));
    ImGui::PopItemWidth();
    ImGui::EndGroup();
    // EndGroup makes the whole group the last item, so its lower edge is where the content ended;
    // 6 more matches the inset at the top.
    const float bottom = ImGui::GetItemRectMax().y + 6;
    // Going back to the start and placing one item of the full box makes the layout count the
    // padding too.
    ImGui::SetCursorScreenPos(start);
    ImGui::Dummy(ImVec2(width, bottom - start.y));
    panel.paint({toolkit::RectShape{{start.x, start.y, start.x + width, bottom},
                                    {8, 8, 8, 8},
                                    row(PaletteRow::DeepPanel),
                                    {1, toolkit::hex_color(caution ? 0xA36E17 : 0x881E1E)}}});
  } else {
    // Other signs carry no anti-rush setting; clearing one left over counts as a change below.
    choice.anti_rush = false;
  }
  return clicked || choice != entry;
}

}  // namespace tolvarine::client::ui
