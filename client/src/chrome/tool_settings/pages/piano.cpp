#include "tolvarine/client/chrome/tool_settings/pages/piano.hpp"

#include <imgui.h>

#include "tolvarine/client/chrome/tool_settings/colour_choice.hpp"
#include "tolvarine/client/chrome/tool_settings/pickers.hpp"
#include "tolvarine/client/chrome/tool_settings/restyle.hpp"
#include "tolvarine/client/chrome/tool_settings/widgets.hpp"
#include "tolvarine/client/tools/ranges/range_records.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/core/settings/tools.hpp"
#include "tolvarine/core/tools/choice_dials.hpp"

namespace tolvarine::client::chrome {
namespace {

using core::PianoGuideKind;

std::string_view guide_title(PianoGuideKind kind) {
  switch (kind) {
    case PianoGuideKind::PedalLine: return "_/\\_ Pedal Line";
    case PianoGuideKind::Substitution: return "5–4 Substitution";
    default: return "R|L Hands";
  }
}

std::optional<core::PianoGuideData> stored_guide(app::AppState& state, const std::string& id) {
  return selected_record<core::PianoGuideData>(state, core::MarkupKind{core::MarkupVariant::PianoGuide, id});
}

// The kind's line style chip ("½ Half pedal" or "Dashed"), the piano
// swatches and "Weight"; true when any of them changed.
bool piano_guide_controls(toolkit::Context& context, PianoGuideKind kind, core::PianoGuideStyle& style,
                          core::Color& colour, float& width) {
  bool changed = false;
  PageRow row;
  if (kind != PianoGuideKind::HandDistribution) {
    const bool pedal = kind == PianoGuideKind::PedalLine;
    bool& flag = pedal ? style.half_pedal : style.dashed;
    row.next();
    const ui::Response r = small_chip_button(context, pedal ? "½ Half pedal" : "Dashed", flag);
    ui::hover_text(context, r, pedal ? "Draw the line dashed, for a half pedal" : "Draw the arrow dashed");
    if (r.clicked) {
      flag = !flag;
      changed = true;
    }
    row.separator();
  }
  row.next();
  if (swatch_picker(context, colour, piano_swatches(), "piano_guide_any_colour")) changed = true;
  row.space(6);
  row.next();
  if (tool_slider_row(context, "Weight", width, 0.5f, 6)) changed = true;
  return changed;
}

// The guide restyled by the style in use: a pedal line takes its half-pedal
// flag, a substitution its dashed flag; the finger pair and the hand stay
// the guide's own.
core::PianoGuideData restyled(core::PianoGuideData guide, const tools::RememberedTools& t) {
  guide.color = t.piano_guide_color;
  guide.width = t.piano_guide_width;
  if (guide.kind == PianoGuideKind::PedalLine) guide.style.half_pedal = t.piano_guide_style.half_pedal;
  else if (guide.kind == PianoGuideKind::Substitution) guide.style.dashed = t.piano_guide_style.dashed;
  return guide;
}

}  // namespace

std::string piano_guide_label(const core::PianoGuideStyle& style, PianoGuideKind kind) {
  switch (kind) {
    case PianoGuideKind::PedalLine: return style.half_pedal ? "Ped. ½" : "Ped.";
    case PianoGuideKind::Substitution:
      return std::string(core::piano_guide_choice_text(kind, static_cast<std::size_t>(style.substitution)));
    default: return std::string(core::piano_guide_choice_text(kind, static_cast<std::size_t>(style.hand)));
  }
}

void piano_guide_section(app::AppState& state, toolkit::Context& context, bool& changed, PianoGuideKind kind,
                         const std::optional<std::string>& id) {
  auto& t = state.tools.remembered;
  std::optional<core::PianoGuideData> shown;
  if (id) shown = stored_guide(state, *id);
  if (shown) {
    t.piano_guide_style.half_pedal = shown->style.half_pedal;
    t.piano_guide_style.dashed = shown->style.dashed;
    t.piano_guide_color = shown->color;
    t.piano_guide_width = shown->width;
  }
  const core::PianoGuideStyle& title_style = shown ? shown->style : t.piano_guide_style;
  const std::string title = std::string(guide_title(kind)) + " · " + piano_guide_label(title_style, kind);
  (void)toolbar_chip(context, title, kChipBorder, id.has_value());
  section_divider(context);

  core::PianoGuideStyle style = t.piano_guide_style;
  if (!piano_guide_controls(context, kind, style, t.piano_guide_color, t.piano_guide_width)) return;
  t.piano_guide_style = style;
  t.piano_guide_width = core::clamp_stamp_scale(t.piano_guide_width);
  auto& config = state.history.config;
  config.last_piano_guide_style = t.piano_guide_style;
  config.last_piano_guide_color = t.piano_guide_color;
  config.last_piano_guide_width = t.piano_guide_width;
  (void)core::save_history_config(state.history);

  std::optional<std::string> target;
  const auto& selection = state.tools.selection;
  if (selection && core::markup_variant_kind(selection->variant) == core::RecordKind::PianoGuide)
    target = selection->id;
  else target = state.tools.ranges.last_piano_guide_id;
  if (!target) return;
  const std::optional<core::PianoGuideData> guide = stored_guide(state, *target);
  if (!guide) return;
  const core::PianoGuideData next = restyled(*guide, t);
  if (next == *guide) return;
  tools::store_piano_guide(state, next);
  changed = true;
}

}  // namespace tolvarine::client::chrome
