#include "tolvarine/client/chrome/tool_settings/pages/violin.hpp"

#include <imgui.h>

#include <array>

#include "tolvarine/client/chrome/tool_settings/colour_choice.hpp"
#include "tolvarine/client/chrome/tool_settings/pickers.hpp"
#include "tolvarine/client/chrome/tool_settings/restyle.hpp"
#include "tolvarine/client/chrome/tool_settings/widgets.hpp"
#include "tolvarine/client/tools/ranges/range_records.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/core/settings/tools.hpp"

namespace tolvarine::client::chrome {
namespace {

using core::HairpinKind;

struct KindChip {
  HairpinKind kind;
  std::string_view label;
  std::string_view tooltip;
};
constexpr std::array<KindChip, 3> kKindChips{{
    {HairpinKind::Crescendo, "< Crescendo", "Closed at the start of the drag, open at its end"},
    {HairpinKind::Decrescendo, "> Decrescendo", "Open at the start of the drag, closed at its end"},
    {HairpinKind::Arrow, "Arrow", "A line with a head at the end of the drag"},
}};

std::optional<core::HairpinGuideData> stored_hairpin(app::AppState& state, const std::string& id) {
  return selected_record<core::HairpinGuideData>(state, core::MarkupKind{core::MarkupVariant::HairpinGuide, id});
}

// The kind chips, "Dashed", the swatches, "Weight" and, but for an arrow,
// "Aperture". A chosen kind is returned; `changed` tells the rest.
std::optional<HairpinKind> hairpin_controls(toolkit::Context& context, HairpinKind shown, tools::RememberedTools& t,
                                            bool& changed) {
  std::optional<HairpinKind> chosen;
  PageRow row;
  for (const KindChip& chip : kKindChips) {
    row.next();
    const ui::Response r = small_chip_button(context, chip.label, chip.kind == shown);
    ui::hover_text(context, r, chip.tooltip);
    if (r.clicked) chosen = chip.kind;
  }
  row.space(4);
  row.next();
  const ui::Response dashed = small_chip_button(context, "Dashed", t.hairpin_guide_style.dashed);
  ui::hover_text(context, dashed, "Draw the line dashed");
  if (dashed.clicked) {
    t.hairpin_guide_style.dashed = !t.hairpin_guide_style.dashed;
    changed = true;
  }
  row.separator();
  row.next();
  if (swatch_picker(context, t.hairpin_guide_color, tool_swatches(), "hairpin_guide_any_colour")) changed = true;
  row.space(6);
  row.next();
  if (tool_slider_row(context, "Weight", t.hairpin_guide_width, 1, 8, 44)) changed = true;
  if (shown != HairpinKind::Arrow) {
    row.next();
    if (tool_slider_row(context, "Aperture", t.hairpin_guide_aperture, 6, 32, 44)) changed = true;
  }
  return chosen;
}

void remember_hairpin_style(app::AppState& state) {
  auto& t = state.tools.remembered;
  t.hairpin_guide_width = core::clamp_stroke_width(t.hairpin_guide_width);
  t.hairpin_guide_aperture = core::clamp_text_size(t.hairpin_guide_aperture);
  auto& c = state.history.config;
  c.last_hairpin_guide_kind = t.hairpin_guide_kind;
  c.last_hairpin_guide_style = t.hairpin_guide_style;
  c.last_hairpin_guide_color = t.hairpin_guide_color;
  c.last_hairpin_guide_width = t.hairpin_guide_width;
  c.last_hairpin_guide_aperture = t.hairpin_guide_aperture;
  (void)core::save_history_config(state.history);
}

std::optional<std::string> selected_hairpin_id(const app::AppState& state) {
  const auto& selection = state.tools.selection;
  if (selection && core::markup_variant_kind(selection->variant) == core::RecordKind::HairpinGuide)
    return selection->id;
  return std::nullopt;
}

}  // namespace

void hairpin_section(app::AppState& state, toolkit::Context& context, bool& changed,
                     const std::optional<std::string>& id) {
  auto& t = state.tools.remembered;
  std::optional<core::HairpinGuideData> shown;
  if (id) shown = stored_hairpin(state, *id);
  if (shown) {
    t.hairpin_guide_style = shown->style;
    t.hairpin_guide_color = shown->color;
    t.hairpin_guide_width = shown->width;
    t.hairpin_guide_aperture = shown->aperture;
  }
  (void)toolbar_chip(context, "< Hairpin & Arrow Tool", kChipBorder, id.has_value());
  section_divider(context);

  bool style_changed = false;
  const std::optional<HairpinKind> chosen = hairpin_controls(context, shown ? shown->kind : t.hairpin_guide_kind, t,
                                                             style_changed);
  if (chosen) {
    t.hairpin_guide_kind = *chosen;
    state.tools.ranges.last_hairpin_guide_id.reset();
    remember_hairpin_style(state);
    if (const std::optional<std::string> selected = selected_hairpin_id(state))
      if (std::optional<core::HairpinGuideData> hairpin = stored_hairpin(state, *selected);
          hairpin && hairpin->kind != *chosen) {
        hairpin->kind = *chosen;
        tools::store_hairpin_guide(state, *hairpin);
        changed = true;
      }
  }
  if (!style_changed) return;
  remember_hairpin_style(state);
  std::optional<std::string> target = selected_hairpin_id(state);
  if (!target) target = state.tools.ranges.last_hairpin_guide_id;
  if (!target) return;
  std::optional<core::HairpinGuideData> hairpin = stored_hairpin(state, *target);
  if (!hairpin) return;
  const core::HairpinGuideData before = *hairpin;
  hairpin->style = t.hairpin_guide_style;
  hairpin->color = t.hairpin_guide_color;
  hairpin->width = t.hairpin_guide_width;
  hairpin->aperture = t.hairpin_guide_aperture;
  if (*hairpin == before) return;
  tools::store_hairpin_guide(state, *hairpin);
  changed = true;
}

}  // namespace tolvarine::client::chrome
