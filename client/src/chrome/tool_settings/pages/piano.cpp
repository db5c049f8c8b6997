/*
 * Draws the settings sections for piano guides, stamps and marks, and edits the styles behind
 * them. A section given an id looks up the stored record and first copies its style into the
 * remembered tools, so the controls start from what that item looks like. It then draws a title
 * chip and a row of controls. An edit goes to the remembered or in-use values and from there to an
 * existing markup item, if there is one. The `changed` flag is raised here but never cleared, so a
 * caller can pass one flag through several sections.
 */
#include "tolvarine/client/chrome/tool_settings/pages/piano.hpp"

#include <imgui.h>

#include <array>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/app/undo.hpp"
#include "tolvarine/client/chrome/tool_settings/colour_choice.hpp"
#include "tolvarine/client/chrome/tool_settings/pages/stamps.hpp"
#include "tolvarine/client/chrome/tool_settings/pickers.hpp"
#include "tolvarine/client/chrome/tool_settings/restyle.hpp"
#include "tolvarine/client/chrome/tool_settings/widgets.hpp"
#include "tolvarine/client/records/remembered_styles.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/ranges/range_records.hpp"
#include "tolvarine/client/tools/stamps/piano_stamps.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/markup/geometry/keyboard_diagram.hpp"
#include "tolvarine/core/markup/labels.hpp"
#include "tolvarine/core/settings/tools.hpp"
#include "tolvarine/core/tools/choice_dials.hpp"

namespace tolvarine::client::chrome {
namespace {

using core::PianoGuideKind;
using core::Tool;

// Hand distribution is reached through the default branch, so a kind added to the enum without its
// own case would be titled as a hand distribution guide.
Tool guide_tool(PianoGuideKind kind) {
  switch (kind) {
    case PianoGuideKind::PedalLine: return Tool::PianoPedalLine;
    case PianoGuideKind::Substitution: return Tool::PianoSubstitutionGuide;
    default: return Tool::HandDistributionGuide;
  }
}

// Indexed by a symbol's distance from PedalDown in piano_stamp_detail, so the order here must
// follow the enum: distance 0 reads "Ped." and distance 2 reads "U.C.".
constexpr std::array<std::string_view, 5> kPedalTexts{"Ped.", "*", "U.C.", "T.C.", "Sost."};

// Relies on the finger symbols coming first in the enum and ending at Finger5; a symbol placed
// after that counts as not a finger.
bool is_finger(core::PianoStampSymbol symbol) { return symbol <= core::PianoStampSymbol::Finger5; }

// Indexed by the numeric value of VoicePart. The length is also the modulus of the click cycle in
// piano_mark_section, so adding a label here lengthens that cycle too.
constexpr std::array<std::string_view, 5> kVoiceLabels{"Voice –", "Voice S", "Voice A", "Voice T", "Voice B"};

// The kind's line style chip ("½ Half pedal" or "Dashed"), the piano
// swatches and "Weight"; true when any of them changed.
bool piano_guide_controls(toolkit::Context& context, PianoGuideKind kind, core::PianoGuideStyle& style,
                          core::Color& colour, float& width) {
  bool changed = false;
  PageRow row{kInstrumentRowGap};
  // Hand distribution has no line style flag, so its row starts directly with the swatches.
  if (kind != PianoGuideKind::HandDistribution) {
    const bool pedal = kind == PianoGuideKind::PedalLine;
    // Bound by reference so that the click below flips whichever member belongs to this kind and
    // leaves the other as it was.
    bool& flag = pedal ? style.half_pedal : style.dashed;
    row.next();
    const ui::Response r = small_chip_button(context, pedal ? "½ Half pedal" : "Dashed", flag);
    ui::hover_text(context, r, pedal ? "Draw the line dashed, for a half pedal" : "Draw the arrow dashed");
    if (r.clicked) {
      flag = !flag;
      changed = true;
    }
    row.divider();
  }
  row.next();
  // The pickers report into `changed` through separate ifs rather than one || chain, because a
  // short circuit would leave the slider undrawn on the frame a colour is picked.
  if (swatch_picker(context, colour, piano_swatches(), "piano_guide_any_colour")) changed = true;
  row.space(6);
  row.next();
  if (tool_slider_row(context, "Weight", width, 0.5f, 6)) changed = true;
  return changed;
}

// The guide restyled by the style in use: a pedal line takes its half-pedal
// flag, a substitution its dashed flag; the finger pair and the hand stay
// the guide's own.
core::PianoGuideData restyled(core::PianoGuideData guide, const records::RememberedTools& t) {
  // The guide is a by-value copy, so the caller has to assign the result back, as the restyle
  // callback in piano_guide_section does.
  guide.color = t.piano_guide_color;
  guide.width = t.piano_guide_width;
  if (guide.kind == PianoGuideKind::PedalLine) guide.style.half_pedal = t.piano_guide_style.half_pedal;
  else if (guide.kind == PianoGuideKind::Substitution) guide.style.dashed = t.piano_guide_style.dashed;
  return guide;
}

}  // namespace

// Builds the part of the title after the dot. A pedal line is described by its half-pedal flag;
// the other kinds use their enum value as an index into the core choice texts.
std::string piano_guide_label(const core::PianoGuideStyle& style, PianoGuideKind kind) {
  switch (kind) {
    case PianoGuideKind::PedalLine: return style.half_pedal ? "Ped. ½" : "Ped.";
    case PianoGuideKind::Substitution:
      return std::string(core::piano_guide_choice_text(kind, static_cast<std::size_t>(style.substitution)));
    default: return std::string(core::piano_guide_choice_text(kind, static_cast<std::size_t>(style.hand)));
  }
}

// Runs once per drawn frame. While the id resolves to a guide, that guide's values overwrite the
// remembered ones before the controls are drawn; an id that finds nothing behaves like no id for
// the values, though the title chip is still drawn as selected.
void piano_guide_section(app::AppState& state, toolkit::Context& context, bool& changed, PianoGuideKind kind,
                         const std::optional<std::string>& id) {
  auto& t = app::record_of<records::ToolState>(state).remembered;
  std::optional<core::PianoGuideData> shown;
  if (id) shown = stored_record<core::PianoGuideData>(state, *id);
  if (shown) {
    // Just the two line flags are taken over. The finger pair and the hand stay as the tool has
    // them, which is why the title below reads the guide's own style instead of the remembered
    // one.
    t.piano_guide_style.half_pedal = shown->style.half_pedal;
    t.piano_guide_style.dashed = shown->style.dashed;
    t.piano_guide_color = shown->color;
    t.piano_guide_width = shown->width;
  }
  const core::PianoGuideStyle& title_style = shown ? shown->style : t.piano_guide_style;
  piano_section_title(context, guide_tool(kind), piano_guide_label(title_style, kind), id.has_value());

  // The style is edited in a copy and written back after a change, while colour and width are
  // edited in place by reference. Without a change the function returns here, so nothing is
  // remembered on idle frames.
  core::PianoGuideStyle style = t.piano_guide_style;
  if (!piano_guide_controls(context, kind, style, t.piano_guide_color, t.piano_guide_width)) return;
  t.piano_guide_style = style;
  // Clamped before the style is remembered and before restyled() copies the width into a guide, so
  // both receive the same bounded value.
  t.piano_guide_width = core::clamp_stamp_scale(t.piano_guide_width);
  (void)records::remember_tool_style(state.history, t, records::ToolStyle::PianoGuide);

  // The callback reads the remembered tools, so it has to run after the write-back above. When the
  // call returns false, the edit has reached the remembered style alone and `changed` stays as it
  // was.
  if (restyle_selected_or_last<core::PianoGuideData>(
          state, app::record_of<records::ToolState>(state).ranges.last_piano_guide_id,
          [&](core::PianoGuideData& g) { g = restyled(g, t); }, tools::store_piano_guide))
    changed = true;
}

// Composes glyph, space, name, dot and label. A tool outside the piano range gets no glyph and the
// name "Piano", so the label "Ped." gives " Piano · Ped.". The chip's response is dropped, so it
// serves as a title and not as a button.
void piano_section_title(toolkit::Context& context, Tool tool, std::string_view label, bool selected) {
  const std::uint8_t byte = core::tool_byte(tool);
  // Treats every tool from PianoFingeringStamp to the end of the enum as a piano tool, so a tool
  // of another family appended there would be titled as one.
  const bool piano = byte >= core::tool_byte(Tool::PianoFingeringStamp) && byte < core::kToolCount;
  const core::ToolbarGlyph glyph = core::instrument_tool_glyph(byte);
  std::string title = piano ? std::string(glyph.glyph) : std::string();
  title += ' ';
  title += piano ? glyph.label : "Piano";
  title += " · ";
  title += label;
  (void)toolbar_chip(context, title, kChipBorder, selected);
  section_divider(context);
}

std::string piano_stamp_detail(const core::PianoStampData& stamp) {
  if (!is_finger(stamp.symbol)) {
    // The subtraction is unsigned: a symbol lying between the fingers and PedalDown would wrap to
    // a huge index, fail the bounds check and give an empty text.
    const auto i = static_cast<std::size_t>(stamp.symbol) - static_cast<std::size_t>(core::PianoStampSymbol::PedalDown);
    return i < kPedalTexts.size() ? std::string(kPedalTexts[i]) : std::string();
  }
  return core::piano_stamp_record_text(stamp);
}

// Shows either the stamp found by id or a stand-alone preview of what the tool would place, then
// offers the brackets chip for fingerings and the shared colour and size controls.
void piano_stamp_section(app::AppState& state, toolkit::Context& context, bool& changed, PianoStampKind kind,
                         const std::optional<std::string>& id) {
  auto& t = app::record_of<records::ToolState>(state).remembered;
  auto& stamps = app::record_of<records::ToolState>(state).stamps;
  std::optional<core::PianoStampData> found;
  if (id) found = stored_record<core::PianoStampData>(state, *id);
  core::PianoStampData shown;
  if (found) {
    shown = *found;
    // Has to happen before the shared controls are drawn, because their size slider works on the
    // remembered size and not on the stamp.
    t.zelk_size = found->size;
    // A stamp with a hand set keeps its colour to itself: the picker still shows it through
    // `shown`, but it does not become the remembered stamp colour.
    if (found->hand == core::PianoHand::None) t.zelk_color = found->color;
  } else {
    shown.symbol = static_cast<core::PianoStampSymbol>(kind == PianoStampKind::Pedal ? stamps.piano_pedal
                                                                                     : stamps.piano_finger);
    shown.hand = static_cast<core::PianoHand>(stamps.piano_hand);
    shown.editorial = stamps.piano_editorial;
    shown.color = t.zelk_color;
  }
  piano_section_title(context, kind == PianoStampKind::Pedal ? Tool::PianoPedalStamp : Tool::PianoFingeringStamp,
                      piano_stamp_detail(shown), found.has_value());

  PageRow row{kInstrumentRowGap};
  if (kind == PianoStampKind::Fingering) {
    row.next();
    const ui::Response r = small_chip_button(context, "( )", shown.editorial);
    ui::hover_text(context, r, "Editorial brackets: (3)");
    if (r.clicked) {
      // Flips what the chip shows, not the tool's own setting. If the found stamp has brackets
      // while the tool has them off, the click gives off for both, so the stamp loses its brackets
      // as the user expects.
      stamps.piano_editorial = !shown.editorial;
      // The target is the selection or, without one, the stamp placed last. That item can be a
      // pedal stamp, hence the finger check before the brackets are applied.
      if (const std::optional<core::MarkupKind> target = stamp_item_target(state, core::RecordKind::PianoStamp))
        if (std::optional<core::PianoStampData> stamp = selected_record<core::PianoStampData>(state, *target);
            stamp && is_finger(stamp->symbol)) {
          // Compared before the assignment, since afterwards the two values are equal; an
          // unchanged stamp is not sent to the document.
          const bool differs = stamp->editorial != stamps.piano_editorial;
          stamp->editorial = stamps.piano_editorial;
          if (differs) core::update_piano_stamp_item(app::markup_refs(state.document), *stamp);
          changed = true;
        }
    }
    row.divider();
  }
  shared_stamp_style_controls(state, context, row, shown.color, piano_swatches(), "piano_stamp_any_colour",
                              core::RecordKind::PianoStamp, changed);
}

void piano_mark_section(app::AppState& state, toolkit::Context& context, bool& changed, Tool tool,
                        const std::optional<std::string>& id) {
  auto& t = app::record_of<records::ToolState>(state).remembered;
  auto& stamps = app::record_of<records::ToolState>(state).stamps;
  // Harmony marks get an extra voice chip; for the other tool the section is just the title and
  // the shared controls.
  const bool harmony = tool == Tool::PianoHarmonicVoicing;
  std::optional<core::PianoMarkData> found;
  if (id) found = stored_record<core::PianoMarkData>(state, *id);
  if (found) {
    t.zelk_color = found->color;
    t.zelk_size = found->size;
  }
  // A PianoMark is a variant, so the bytes in use are wrapped in the alternative that fits the
  // tool. The title prefers the found record's mark and falls back to this one.
  const core::PianoMark in_use = harmony ? core::PianoMark{tools::voicing_in_use(stamps)}
                                         : core::PianoMark{core::TouchGesture{stamps.piano_touch}};
  piano_section_title(context, tool, core::piano_mark_label(found ? found->mark : in_use), found.has_value());

  PageRow row{kInstrumentRowGap};
  if (harmony) {
    // The voice shown: the selected harmony mark's, else the one in use.
    std::optional<core::PianoMarkData> selected;
    // The kind is checked before the lookup because the selection may hold another sort of markup,
    // which must not be read as a piano mark.
    if (const auto& s = app::record_of<records::ToolState>(state).selection;
        s && core::markup_variant_kind(s->variant) == core::RecordKind::PianoMark)
      selected = selected_record<core::PianoMarkData>(state, *s);
    // Null when nothing suitable is selected or when the selected mark is a touch gesture; the
    // voice then comes from the byte in use.
    const auto* selected_harmony = selected ? std::get_if<core::HarmonyMark>(&selected->mark) : nullptr;
    const core::VoicePart voice = selected_harmony ? selected_harmony->voice : core::VoicePart{stamps.voicing_bytes[0]};
    const auto index = static_cast<std::size_t>(voice);
    row.next();
    // The voice can come from a raw byte, so an index past the table falls back to the "none"
    // label instead of reading out of bounds.
    const ui::Response r = small_chip_button(context, index < kVoiceLabels.size() ? kVoiceLabels[index] : "Voice –",
                                             voice != core::VoicePart::None);
    ui::hover_text(context, r, "Which voice sings over the others: none, soprano, alto, tenor, bass");
    if (r.clicked) {
      // Steps through the labels and wraps: from "Voice S" at 1 to "Voice A" at 2, and from "Voice
      // B" at 4 to (4 + 1) % 5 = 0, which is "Voice –".
      stamps.voicing_bytes[0] = static_cast<std::uint8_t>((index + 1) % kVoiceLabels.size());
      if (const std::optional<core::MarkupKind> target = stamp_item_target(state, core::RecordKind::PianoMark))
        if (std::optional<core::PianoMarkData> mark = selected_record<core::PianoMarkData>(state, *target))
          if (auto* h = std::get_if<core::HarmonyMark>(&mark->mark)) {
            const core::VoicePart next{stamps.voicing_bytes[0]};
            // Taken before the voice is overwritten, so the record is stored again just when the
            // click really alters it.
            const bool differs = h->voice != next;
            h->voice = next;
            if (differs) tools::store_placed_record(state, *mark);
            changed = true;
          }
    }
    row.divider();
  }
  shared_stamp_style_controls(state, context, row, t.zelk_color, piano_swatches(), "piano_mark_any_colour",
                              core::RecordKind::PianoMark, changed);
}

}  // namespace tolvarine::client::chrome
