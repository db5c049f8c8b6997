/*
 * Builds the magic pen's settings: ink colour and thickness, the chooser of dial tools, the
 * straight line switch, and a section for the item placed last. The chooser works on a copy and
 * hands back an edit, which apply_dial_edit checks, stores and saves. Style changes follow one
 * path: the control alters a value, it is remembered as the tool's style, and then the selected
 * stroke or the target is restyled. These widgets run in ImGui's immediate mode, so their ids and
 * pushed styles must be balanced within the frame.
 */
#include "tolvarine/client/magic_pen/settings_page.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <string>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/tool_settings/colour_choice.hpp"
#include "tolvarine/client/chrome/tool_settings/pages/fretboard.hpp"
#include "tolvarine/client/chrome/tool_settings/pages/strokes.hpp"
#include "tolvarine/client/chrome/tool_settings/pickers.hpp"
#include "tolvarine/client/chrome/tool_settings/restyle.hpp"
#include "tolvarine/client/chrome/tool_settings/widgets.hpp"
#include "tolvarine/client/magic_pen/dial_press.hpp"
#include "tolvarine/client/records/remembered_styles.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/toolkit/shadow.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"
#include "tolvarine/client/ui/widgets/frames.hpp"

namespace tolvarine::client::magic_pen {
namespace {

using core::DialGroup;
using core::RecordKind;
using core::Tool;

constexpr toolkit::Color kMagicPenBorder{220, 190, 140, 255};

// The chooser's frame under each theme: fill and outline.
struct ChooserLook {
  toolkit::Color fill, outline;
};
// Indexed by ui::theme_index without a bounds check, so the rows must keep that order and a
// further theme needs a row here.
constexpr std::array<ChooserLook, 5> kChooserLooks{{
    {{26, 22, 19, 255}, {90, 74, 56, 255}},
    {{255, 255, 255, 255}, {210, 210, 215, 255}},
    {{250, 245, 237, 255}, {216, 200, 176, 255}},
    {{250, 245, 236, 255}, {216, 200, 176, 255}},
    {{248, 251, 255, 255}, {204, 218, 234, 255}},
}};

ui::ModalFrameStyle chooser_frame_style(core::AppTheme theme) {
  const ChooserLook& look = kChooserLooks[ui::theme_index(theme)];
  ui::ModalFrameStyle s;
  s.margin_x = 10;
  s.margin_y = 8;
  s.rounding = 8;
  s.outline = {1, look.outline};
  s.fill = look.fill;
  // The shadow is far stronger on a dark theme, with alpha 150 against 30.
  s.shadow = {{0, 6}, 16, 0, {0, 0, 0, static_cast<std::uint8_t>(ui::is_dark(theme) ? 150 : 30)}};
  return s;
}

bool on_list(std::span<const Tool> list, Tool tool) { return std::find(list.begin(), list.end(), tool) != list.end(); }

bool all_on_list(std::span<const Tool> list, std::span<const Tool> tools) {
  // True for an empty set of tools, as std::all_of is.
  return std::all_of(tools.begin(), tools.end(), [&](Tool t) { return on_list(list, t); });
}

// The groups the chooser shows: the guitar tools only with the guitar toolbar.
std::vector<DialGroup> shown_groups(bool guitar_tools) {
  // The group chips, the checklist and Select All take their groups from here, so they agree on
  // what is shown.
  std::vector<DialGroup> out{DialGroup::General, DialGroup::Music};
  if (guitar_tools) out.push_back(DialGroup::Guitar);
  return out;
}

void group_heading(toolkit::Context& context, std::string_view text) {
  constexpr float kSize = 11;
  const core::AppTheme theme = ui::effective_app_theme(context);
  const toolkit::Color colour = ui::is_dark(theme) ? kMagicPenBorder : ui::palette(ui::PaletteRow::StrongText, theme);
  const toolkit::Point extent = ui::text_extent(text, kSize);
  // The widget claims its space in the layout even when nothing is painted, so the rows below do
  // not shift.
  const ui::Response r = ui::add_widget(text, extent, ui::Sense::Hover);
  if (r.visible && ui::painter_visible())
    context.paint({toolkit::TextShape{{r.rect.left, r.rect.top}, std::string(text), kSize, colour}});
}

// The chooser's open state, kept by the toolkit in the panel's memory.
constexpr std::string_view kChooserKey = "magic_pen_dial_tools";

void apply_dial_edit(app::AppState& state, const core::DialEdit& edit) {
  // A refused edit leaves the list as it is and tells the user why in the status line.
  if (std::holds_alternative<core::DialRefused>(edit)) {
    app::set_status_text(state, std::string(kDialKeepsOneTool));
    return;
  }
  const auto* list = std::get_if<std::vector<Tool>>(&edit);
  // On most frames nothing was clicked and the edit holds no list. A list equal to the remembered
  // one is skipped as well, so the settings are saved only on a real change.
  if (!list || *list == app::record_of<records::ToolState>(state).remembered.magic_pen_tools) return;
  app::record_of<records::ToolState>(state).remembered.magic_pen_tools = *list;
  (void)records::remember_tool_style(state.history, app::record_of<records::ToolState>(state).remembered,
                                     records::ToolStyle::MagicPenDial);
}

// The "Dial Tools" chip and, while it is open, its chooser below it.
void dial_tools_chip(app::AppState& state, toolkit::Context& context) {
  ImGuiStorage* storage = ImGui::GetStateStorage();
  // The id is hashed with ImGui's current id stack, so the open state is found again only if the
  // chip is drawn under the same stack each frame.
  const ImGuiID key = ImGui::GetID(kChooserKey.data(), kChooserKey.data() + kChooserKey.size());
  bool open = storage->GetBool(key, false);
  // Counts the tools the dial would show now, which depends on the guitar toolbar, and not the
  // length of the remembered list.
  const std::string label = "Dial Tools · " + std::to_string(magic_pen::magic_pen_dial(state).size()) + " ⏷";
  const ui::Response chip = chrome::small_chip_button(context, label, open);
  chrome::register_rect(context, "magic_pen_dial_chip", chip.rect);
  if (chip.clicked) open = !open;
  if (open) {
    // The chooser gets its own copy of the list, and its last field, the edit, starts empty.
    DialChooser chooser{app::record_of<records::ToolbarState>(state).guitar_toolbar_shown,
                        app::record_of<records::ToolState>(state).remembered.magic_pen_tools,
                        {}};
    // The parent window's name is part of the popup's, so chips in different panels get separate
    // windows.
    const std::string layer = std::string(ImGui::GetCurrentWindow()->Name) + "panel";
    apply_dial_edit(state, dial_tools_popup(context, layer, {chip.rect.left, chip.rect.bottom + 4}, chooser));
    // Registered by dial_tools_popup, so it is read after that call.
    const std::optional<toolkit::Rect> shown = chrome::find_rect(context, "magic_pen_dial_tools");
    const auto inside = [](const std::optional<toolkit::Rect>& r, ImVec2 p) {
      return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
    };
    bool clicked = false;
    for (int b = 0; b < ImGuiMouseButton_COUNT; ++b) clicked |= ImGui::IsMouseClicked(b);
    const ImVec2 pointer = ImGui::GetIO().MousePos;
    // A click inside the popup must not close it, and one on the chip is left to the toggle above,
    // or both would act on the same click.
    if (clicked && !chip.clicked && !inside(chip.rect, pointer) && !inside(shown, pointer)) open = false;
    if (toolkit::consume_key_exact(context, {}, toolkit::Key::Escape)) open = false;
  }
  // Written back on every path, as the chip, an outside click and Escape can each have changed it.
  storage->SetBool(key, open);
}

// The row of a target: its title, slider and range.
struct TargetRow {
  std::string_view title, slider;
  float low, high;
};
std::optional<TargetRow> target_row(RecordKind kind) {
  switch (kind) {
    case RecordKind::Text: return TargetRow{"Text", "Font Size", 8, 72};
    case RecordKind::Barre: return TargetRow{"🎸 Barre", "Thickness", 1, 20};
    case RecordKind::Ligado: return TargetRow{"⌒ Ligado", "Thickness", 1, 20};
    case RecordKind::FretboardDiagram: return TargetRow{"▦ Fretboard", "Size", 24, 160};
    case RecordKind::ZelkStamp:
    case RecordKind::LhStamp:
    case RecordKind::StringStamp:
    case RecordKind::AccidentalStamp:
    case RecordKind::NotationStamp: return TargetRow{"Stamp", "Size", 10, 120};
    // No row means that the kind has no section, which is what has_target_section asks.
    default: return std::nullopt;
  }
}

// The colour and size in use by the target's tool, and the style they are
// remembered with.
struct TargetStyle {
  // Both pointers lead into the RememberedTools passed to style_in_use and own nothing, so they
  // must not outlive it.
  core::Color* colour;
  float* size;
  records::ToolStyle style;
};
TargetStyle style_in_use(records::RememberedTools& t, RecordKind kind) {
  using S = records::ToolStyle;
  switch (kind) {
    case RecordKind::Text: return {&t.text_color, &t.text_size, S::Text};
    case RecordKind::Barre: return {&t.barre_color, &t.barre_thickness, S::Barre};
    case RecordKind::Ligado: return {&t.ligado_color, &t.ligado_thickness, S::Ligado};
    case RecordKind::FretboardDiagram: return {&t.fretboard_color, &t.fretboard_size, S::Fretboard};
    // The stamp kinds share one colour and one size, so a change made for one applies to the
    // others. Kinds without a target row would land here too, which is why target_section checks
    // the row first.
    default: return {&t.zelk_color, &t.zelk_size, S::StampColours | S::StampSizes};
  }
}

// The new style into the tool's style in use and the settings file.
void remember_target_style(app::AppState& state, RecordKind kind, core::Color colour, float size) {
  // The remembered values are set before the save, which reads them from t.
  auto& t = app::record_of<records::ToolState>(state).remembered;
  const TargetStyle in_use = style_in_use(t, kind);
  *in_use.colour = colour;
  *in_use.size = size;
  (void)records::remember_tool_style(state.history, t, in_use.style);
}

}  // namespace

void dial_group_chip_row(toolkit::Context& context, DialChooser& chooser) {
  bool first = true;
  for (const DialGroup group : shown_groups(chooser.guitar_tools)) {
    if (!first) ImGui::SameLine();
    first = false;
    const core::DialGroupRow& row = core::dial_group(group);
    // A group's chip is lit only when the whole group is on the list; with one tool missing it is
    // shown as off.
    if (chrome::small_chip_button(context, row.chip, all_on_list(chooser.list, row.tools)).clicked)
      chooser.edit = core::dial_toggle_group(chooser.list, group);
  }
}

void dial_tools_chooser(toolkit::Context& context, DialChooser& chooser) {
  // Stays in force for the rows drawn below and has to be popped at the end.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(6, 4));
  // Holds the tools of the shown groups alone, so without the guitar toolbar Select All does not
  // ask for guitar tools, nor does their absence keep the chip unlit.
  std::vector<Tool> available;
  for (const DialGroup group : shown_groups(chooser.guitar_tools)) {
    const auto tools = core::dial_group(group).tools;
    available.insert(available.end(), tools.begin(), tools.end());
  }
  if (chrome::small_chip_button(context, "Select All", all_on_list(chooser.list, available)).clicked)
    chooser.edit = core::dial_add_all(chooser.list, available);
  ImGui::SameLine();
  // The dial must keep one tool. A list of three is cut down to its first one, while a list with a
  // single tool gives a refusal, which reaches the status line through apply_dial_edit.
  if (chrome::small_chip_button(context, "Deselect All", false).clicked)
    chooser.edit = chooser.list.size() > 1 ? core::dial_first_tool_only(chooser.list)
                                           : core::DialEdit{core::DialRefused{}};
  dial_group_chip_row(context, chooser);
  for (const DialGroup group : shown_groups(chooser.guitar_tools)) {
    const core::DialGroupRow& row = core::dial_group(group);
    ImGui::Dummy(ImVec2(0, 2));
    ImGui::Separator();
    group_heading(context, row.heading);
    ImGui::Dummy(ImVec2(0, 1));
    for (const Tool tool : row.tools) {
      const bool on = on_list(chooser.list, tool);
      // A click asks for the opposite of the present state, and the list itself is left unchanged
      // until the edit is applied.
      if (ui::tool_checklist_row(context, tool, on).clicked)
        chooser.edit = core::dial_toggle_tool(chooser.list, tool, !on);
    }
  }
  ImGui::PopStyleVar();
}

// Draws the chooser in a window of its own at the given point and returns the edit made in this
// frame, which is empty when nothing was clicked.
core::DialEdit dial_tools_popup(toolkit::Context& context, std::string_view layer_id, base::Point at,
                                DialChooser chooser) {
  const ui::ModalFrameStyle style = chooser_frame_style(ui::effective_app_theme(context));
  const std::string name(layer_id);
  ImGui::SetNextWindowPos(ImVec2(at.x, at.y));
  ui::ModalFrameScope frame(style);
  // The window's own background is made transparent because the themed frame is painted behind the
  // content further down.
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0, 0, 0, 0));
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                     ImGuiWindowFlags_NoFocusOnAppearing;
  const bool shown = ImGui::Begin(name.c_str(), nullptr, flags);
  // Begin has used the colour by now, so it is popped at once and does not reach anything drawn
  // inside.
  ImGui::PopStyleColor();
  if (shown) {
    // The window takes no focus when it appears, so it is raised here to stay above the panel.
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    // Created before the content, so that what is painted through it later lies beneath the rows
    // already drawn.
    ui::BehindContent behind(context);
    dial_tools_chooser(context, chooser);
    const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
    const toolkit::Rect rect{p.x, p.y, p.x + s.x, p.y + s.y};
    if (ui::painter_visible()) {
      const toolkit::Rect screen = context.input().screen;
      // The shadow reaches beyond the window, whose own clip rectangle would cut it off, so the
      // whole screen is allowed while it is painted.
      ImGui::GetWindowDrawList()->PushClipRect(ImVec2(screen.left, screen.top), ImVec2(screen.right, screen.bottom));
      const toolkit::CornerRadius round{style.rounding, style.rounding, style.rounding, style.rounding};
      behind.paint({toolkit::CompositeShape{{{toolkit::soft_shadow_mesh(rect, style.rounding, style.shadow)},
                                             {toolkit::RectShape{rect, round, style.fill, style.outline}}}}});
      ImGui::GetWindowDrawList()->PopClipRect();
    }
    // dial_tools_chip looks this up to tell a click inside the popup from one outside.
    chrome::register_rect(context, "magic_pen_dial_tools", rect);
  }
  // ImGui requires End after each Begin, even when Begin returned false.
  ImGui::End();
  return chooser.edit;
}

void options_page(app::AppState& state, toolkit::Context& context, chrome::PageRow& row, bool& changed) {
  auto& t = app::record_of<records::ToolState>(state).remembered;
  row.next();
  (void)chrome::toolbar_chip(context, "✨ Magic Pen", kMagicPenBorder, false);
  row.space(2);
  row.separator();
  row.space(2);
  bool ink = chrome::colour_choice_row(context, row, t.pen_color);
  row.space(6);
  row.next();
  // The compound assignment draws the slider whether or not the colour changed, so the row does
  // not vanish for a frame.
  ink |= chrome::tool_slider_row(context, "Thickness", t.pen_thickness, 1, 40, 76);
  if (ink) {
    (void)records::remember_tool_style(state.history, t, records::ToolStyle::Pen);
    // The ink settings reach back to a selected stroke; another kind of selected item keeps its
    // style.
    if (const auto& s = app::record_of<records::ToolState>(state).selection;
        s && core::markup_variant_kind(s->variant) == RecordKind::Stroke)
      if (chrome::restyle_markup(state, *s, t.pen_color, t.pen_thickness)) changed = true;
  }
  row.space(6);
  row.next();
  dial_tools_chip(state, context);
  row.space(6);
  row.next();
  if (chrome::straight_line_toggle(context, "Straight Line",
                                   app::record_of<records::ToolState>(state).magic_pen_straight_line)
          .clicked)
    app::record_of<records::ToolState>(state).magic_pen_straight_line =
        !app::record_of<records::ToolState>(state).magic_pen_straight_line;
}

bool has_target_section(const core::MarkupKind& target) {
  // Asks the same table as target_section, so a divider is not drawn above an empty section.
  return target_row(core::markup_variant_kind(target.variant)).has_value();
}

void target_section(app::AppState& state, toolkit::Context& context, chrome::PageRow& row,
                    const core::MarkupKind& target, bool& changed, bool& barre_label) {
  const RecordKind kind = core::markup_variant_kind(target.variant);
  const std::optional<TargetRow> shown = target_row(kind);
  // Returns before an id is pushed, so nothing has to be undone.
  if (!shown) return;
  auto& t = app::record_of<records::ToolState>(state).remembered;
  // Its controls apart from the options' ones of the same names.
  ImGui::PushID("magic_pen_target");
  row.next();
  (void)chrome::toolbar_chip(context, shown->title, chrome::kChipBorder, true);
  row.space(2);
  row.separator();
  row.space(2);
  row.next();
  chrome::caption_label(context, "Color");
  row.next();
  const TargetStyle in_use = style_in_use(t, kind);
  // The controls edit copies, and remember_target_style writes them back only after a change.
  core::Color colour = *in_use.colour;
  bool style = chrome::color_choice_button(context, "magic_pen_target", colour);
  row.space(6);
  row.next();
  float size = *in_use.size;
  style |= chrome::tool_slider_row(context, shown->slider, size, shown->low, shown->high, 76);
  row.space(6);
  if (kind == RecordKind::Barre) {
    row.next();
    if (auto picked = chrome::barre_chips(context, t.barre_fraction, t.barre_prefix)) {
      t.barre_fraction = picked->first;
      t.barre_prefix = picked->second;
      // Reported apart from the other changes, so that the caller can tell a new label from a new
      // colour or thickness.
      barre_label = true;
      // A label pick takes the style path too, so the choice is saved and the target restyled even
      // with its colour and size unchanged.
      style = true;
    }
  } else if (kind == RecordKind::Ligado) {
    row.next();
    if (auto picked = chrome::articulation_chips(context, t.ligado_articulation)) {
      t.ligado_articulation = *picked;
      // The articulation has no flag of its own and reaches the settings and the item as a style
      // change.
      style = true;
    }
  }
  // Popped before the early return below, so the id stack is balanced on both ways out.
  ImGui::PopID();
  if (!style) return;
  remember_target_style(state, kind, colour, size);
  // Reports a change only if the restyle took effect, while the style is remembered in either
  // case.
  if (chrome::restyle_markup(state, target, colour, size)) changed = true;
}

}  // namespace tolvarine::client::magic_pen
