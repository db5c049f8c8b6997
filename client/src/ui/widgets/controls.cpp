#include "tolvarine/client/ui/widgets/controls.hpp"

#include <imgui.h>
#include <imgui_internal.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <string>

#include "tolvarine/client/ui/icons/rail_icons.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"

namespace tolvarine::client::screens {

using toolkit::Color;
using ui::PaletteRow;

ui::TextButton themed_text_button(std::string_view label, const ui::ButtonStyle& style) {
  return {std::string(label), style, 17, {0, 34}};
}

ui::Response labelled_pill(toolkit::Context& context, std::string_view label, bool selected) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const auto row = [theme](PaletteRow r) { return ui::palette(r, theme); };
  const float width = ImGui::GetContentRegionAvail().x;
  ui::Response r = ui::add_widget(label, {width, 28}, ui::Sense::Click);
  if (!r.visible) return r;
  ui::hand_cursor_if(r.hovered);
  if (!ui::painter_visible()) return r;
  Color fill{}, text = row(PaletteRow::BodyText);
  toolkit::Stroke outline{};
  if (selected) {
    fill = row(PaletteRow::AccentTint);
    outline = {1, row(PaletteRow::Accent)};
    text = row(PaletteRow::Accent);
  } else if (r.hovered) {
    fill = row(PaletteRow::Panel);
    outline = {1, row(PaletteRow::Border)};
    text = row(PaletteRow::StrongText);
  }
  const toolkit::Rect& b = r.rect;
  context.paint({toolkit::RectShape{b, {6, 6, 6, 6}, fill, outline}});
  const toolkit::Point extent = ui::text_extent(label, 12.5f);
  const float cy = (b.top + b.bottom) / 2;
  context.paint({toolkit::TextShape{{b.left + 10, cy - extent.y / 2}, std::string(label), 12.5f, text}});
  if (selected)
    context.paint({toolkit::PathShape{{{b.right - 18.5f, cy}, {b.right - 15.5f, cy + 3}, {b.right - 9.5f, cy - 3.5f}},
                                      false,
                                      {},
                                      {1.6f, row(PaletteRow::Accent)}}});
  return r;
}

namespace {

// The chooser's icon and name of a dial tool; an empty icon stands for the
// painted fretboard.
struct TileLook {
  std::string_view icon, name;
};
TileLook tile_look(core::Tool tool) {
  switch (tool) {
    case core::Tool::Eraser: return {"✂", "Eraser"};
    case core::Tool::Text: return {"🔤", "Text"};
    case core::Tool::Comment: return {"💬", "Comment"};
    case core::Tool::Audio: return {"🔊", "Audio"};
    case core::Tool::Mover: return {"↖", "Mover"};
    case core::Tool::Ligado: return {"~", "Ligado"};
    case core::Tool::NotationStamp: return {"𝄐", "Notation"};
    case core::Tool::Barre: return {"β", "Barre"};
    case core::Tool::ZelkStamp: return {"✋", "ZELK"};
    case core::Tool::LhStamp: return {"1", "LH"};
    case core::Tool::StringStamp: return {"◎", "String"};
    case core::Tool::FretboardDiagram: return {"", "Fretboard"};
    default: return {"?", core::tool_variant_name(tool)};
  }
}

}  // namespace

ui::Response dial_tool_tile(toolkit::Context& context, core::Tool tool, bool selected) {
  constexpr float kWidth = 168, kHeight = 26, kIcon = 14, kText = 11.5f;
  const core::AppTheme theme = ui::effective_app_theme(context);
  const auto row = [theme](PaletteRow r) { return ui::palette(r, theme); };
  const TileLook look = tile_look(tool);
  ui::Response r = ui::add_widget("dial_tile:" + std::string(look.name), {kWidth, kHeight}, ui::Sense::Click);
  if (!r.visible) return r;
  ui::hand_cursor_if(r.hovered);
  if (!ui::painter_visible()) return r;
  Color fill = row(PaletteRow::DeepPanel), ink = row(PaletteRow::BodyText);
  toolkit::Stroke outline{1, row(PaletteRow::Border)};
  if (selected) {
    fill = row(PaletteRow::AccentTint);
    outline = {1, row(PaletteRow::Accent)};
    ink = row(PaletteRow::Accent);
  } else if (r.hovered) {
    fill = row(PaletteRow::Panel);
    ink = row(PaletteRow::StrongText);
  }
  const toolkit::Rect& b = r.rect;
  const float cy = (b.top + b.bottom) / 2;
  context.paint({toolkit::RectShape{b, {6, 6, 6, 6}, fill, outline}});
  if (look.icon.empty()) {
    for (auto& shape : chrome::icon_shapes(chrome::IconKind::Fretboard,
                                           {b.left + 8, cy - kIcon / 2, b.left + 8 + kIcon, cy + kIcon / 2}, ink))
      context.paint(std::move(shape));
  } else {
    const toolkit::Point extent = ui::text_extent(look.icon, kIcon);
    context.paint({toolkit::TextShape{
        {b.left + 8 + (kIcon - extent.x) / 2, cy - extent.y / 2}, std::string(look.icon), kIcon, ink}});
  }
  const toolkit::Point extent = ui::text_extent(look.name, kText);
  context.paint({toolkit::TextShape{{b.left + 8 + kIcon + 8, cy - extent.y / 2}, std::string(look.name), kText, ink}});
  if (selected)
    context.paint({toolkit::PathShape{
        {{b.right - 18.5f, cy}, {b.right - 15.5f, cy + 3}, {b.right - 9.5f, cy - 3.5f}}, false, {}, {1.6f, ink}}});
  return r;
}

void section_heading(toolkit::Context& context, std::string_view text) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  ImGui::Dummy(ImVec2(0, 8));
  const float width = ImGui::GetContentRegionAvail().x;
  ui::Response r = ui::add_widget(text, {width, 18}, ui::Sense::Hover);
  if (!r.visible || !ui::painter_visible()) return;
  // Capitals with a thin space between letters.
  icu::UnicodeString upper = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  upper.toUpper(icu::Locale::getRoot());
  icu::UnicodeString spaced;
  for (int32_t i = 0; i < upper.length();) {
    const UChar32 c = upper.char32At(i);
    if (!spaced.isEmpty()) spaced.append(static_cast<UChar32>(0x2009));
    spaced.append(c);
    i += U16_LENGTH(c);
  }
  std::string out;
  spaced.toUTF8String(out);
  const toolkit::Point extent = ui::text_extent(out, 10);
  const float cy = (r.rect.top + r.rect.bottom) / 2;
  context.paint(
      {toolkit::TextShape{{r.rect.left + 10, cy - extent.y / 2}, out, 10, ui::palette(PaletteRow::Accent, theme)}});
}

}  // namespace tolvarine::client::screens
