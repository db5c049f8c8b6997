/*
 * Draws the settings of the hairpin, violin guide, violin stamp and harmonic tools. Given an id, a
 * section copies the selected record's style into the remembered tool style and lets the controls
 * edit those remembered values; without one, the controls start from what was remembered before.
 * After an edit the hairpin, guide and harmonic sections first bring the values into range, then
 * remember them, then restyle a record from them, so the record and the remembered style agree.
 * The caller's `changed` flag is raised after a record is altered and is not cleared here.
 */
#include "tolvarine/client/chrome/tool_settings/pages/violin.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <string>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/tool_settings/colour_choice.hpp"
#include "tolvarine/client/chrome/tool_settings/pages/stamps.hpp"
#include "tolvarine/client/chrome/tool_settings/pickers.hpp"
#include "tolvarine/client/chrome/tool_settings/restyle.hpp"
#include "tolvarine/client/chrome/tool_settings/widgets.hpp"
#include "tolvarine/client/records/remembered_styles.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/ranges/range_records.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/client/tools/stamps/violin_stamps.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/screen_pieces.hpp"
#include "tolvarine/core/markup/geometry/violin_harmonic.hpp"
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

// The kind chips, "Dashed", the swatches, "Weight" and, but for an arrow,
// "Aperture". A chosen kind is returned; `changed` tells the rest.
std::optional<HairpinKind> hairpin_controls(toolkit::Context& context, HairpinKind shown, records::RememberedTools& t,
                                            bool& changed) {
  // The kind is returned and not written to `t`, because hairpin_section has to forget the last
  // hairpin and rewrite a selected one when it changes. The other controls edit `t` in place.
  std::optional<HairpinKind> chosen;
  PageRow row{kInstrumentRowGap};
  for (const KindChip& chip : kKindChips) {
    row.next();
    // The lit chip follows `shown` and not the remembered kind, since a selected hairpin may be of
    // another kind than the next one to be drawn.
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
  row.divider();
  row.next();
  if (swatch_picker(context, t.hairpin_guide_color, tool_swatches(), "hairpin_guide_any_colour")) changed = true;
  row.space(6);
  row.next();
  if (tool_slider_row(context, "Weight", t.hairpin_guide_width, 1, 8, 44)) changed = true;
  // For an arrow the slider is left out and the aperture passes through unchanged.
  if (shown != HairpinKind::Arrow) {
    row.next();
    if (tool_slider_row(context, "Aperture", t.hairpin_guide_aperture, 6, 32, 44)) changed = true;
  }
  return chosen;
}

// Brings width and aperture into range before they are remembered. The restyle in hairpin_section
// copies the same fields into a record, so this has to run ahead of it.
void remember_hairpin_style(app::AppState& state) {
  auto& t = app::record_of<records::ToolState>(state).remembered;
  t.hairpin_guide_width = core::clamp_stroke_width(t.hairpin_guide_width);
  t.hairpin_guide_aperture = core::clamp_text_size(t.hairpin_guide_aperture);
  (void)records::remember_tool_style(state.history, t, records::ToolStyle::HairpinGuide);
}

// Looks at the live selection and checks its kind. With nothing selected, or an item of another
// kind, the result is empty and a click on a kind chip alters no record.
std::optional<std::string> selected_hairpin_id(const app::AppState& state) {
  const auto& selection = app::record_of<records::ToolState>(state).selection;
  if (selection && core::markup_variant_kind(selection->variant) == core::RecordKind::HairpinGuide)
    return selection->id;
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// Violin guides

template <class E>
struct Chip {
  E value;
  std::string_view label;
};
constexpr std::array<Chip<core::BowDivision>, 6> kDivisions{{{core::BowDivision::WholeBow, "W.B."},
                                                             {core::BowDivision::UpperHalf, "U.H."},
                                                             {core::BowDivision::LowerHalf, "L.H."},
                                                             {core::BowDivision::Middle, "M."},
                                                             {core::BowDivision::Frog, "Fr."},
                                                             {core::BowDivision::Point, "Pt."}}};
constexpr std::array<Chip<core::ContactPoint>, 3> kContacts{{{core::ContactPoint::Tasto, "Tasto"},
                                                             {core::ContactPoint::Ordinario, "Ord."},
                                                             {core::ContactPoint::Ponticello, "Pont."}}};
constexpr std::array<Chip<core::GuideLineStyle>, 3> kLines{{{core::GuideLineStyle::Dashed, "Dashed"},
                                                            {core::GuideLineStyle::Solid, "Solid"},
                                                            {core::GuideLineStyle::Portamento, "Wavy"}}};

// One chip per value, the current one selected; true when a click set it.
template <class E, std::size_t N>
bool value_chips(toolkit::Context& context, PageRow& row, const std::array<Chip<E>, N>& chips, E& value) {
  bool changed = false;
  for (const Chip<E>& chip : chips) {
    row.next();
    if (small_chip_button(context, chip.label, chip.value == value).clicked) {
      // Compared before the value is overwritten: after the assignment the two would be equal and
      // no change would be reported. A click on the chip that is already lit therefore returns
      // false, and no record is restyled for it.
      changed = changed || chip.value != value;
      value = chip.value;
    }
  }
  return changed;
}

// A finger chip: "–" for none; a click steps none, 0, 1, 2, 3, 4, none.
bool finger_chip(toolkit::Context& context, std::optional<std::uint8_t>& finger, std::string_view tooltip) {
  const ui::Response r = small_chip_button(context, ui::optional_byte_text(finger.has_value(), finger.value_or(0)),
                                           finger.has_value());
  ui::hover_text(context, r, tooltip);
  if (!r.clicked) return false;
  // None and 0 are different states: 0 is a real finger value and lights the chip, none shows the
  // dash. A value of 4 or more steps to none, so a stored 9 would be cleared and not raised to 10.
  if (!finger) finger = 0;
  else if (*finger >= 4) finger.reset();
  else finger = static_cast<std::uint8_t>(*finger + 1);
  return true;
}

bool bow_ruler_style_row(toolkit::Context& context, PageRow& row, core::ViolinGuideStyle& style) {
  // The two chip groups are called in statements of their own and not joined with `||`, so a click
  // in the first does not keep the second from being drawn in that frame.
  bool changed = value_chips(context, row, kDivisions, style.division);
  row.divider();
  if (value_chips(context, row, kContacts, style.contact_point)) changed = true;
  row.divider();
  row.next();
  caption_label(context, "Ticks");
  row.next();
  const ui::Response fewer = small_chip_button(context, "−", false);
  ui::hover_text(context, fewer, "Fewer parts");
  // The count stops at 1. A click there changes nothing and is not reported, so it causes no
  // store.
  if (fewer.clicked && style.subdivisions > 1) {
    --style.subdivisions;
    changed = true;
  }
  row.next();
  value_label(context, std::to_string(style.subdivisions));
  row.next();
  const ui::Response more = small_chip_button(context, "+", false);
  ui::hover_text(context, more, "More parts");
  // The test is made before the step: at 7 the click still counts and gives 8, at 8 it does
  // nothing. With the lower bound this keeps the buttons within 1 to 8.
  if (more.clicked && style.subdivisions <= 7) {
    ++style.subdivisions;
    changed = true;
  }
  return changed;
}

// Edits `style` in place like bow_ruler_style_row and has the same result, so violin_guide_section
// can choose between the two with one expression.
bool shift_guide_style_row(toolkit::Context& context, PageRow& row, core::ViolinGuideStyle& style) {
  bool changed = value_chips(context, row, kLines, style.line_style);
  row.divider();
  row.next();
  caption_label(context, "Fingers");
  row.next();
  if (finger_chip(context, style.start_finger, "The finger that leaves: click for the next (0 is the open string)"))
    changed = true;
  row.next();
  caption_label(context, "to");
  row.next();
  if (finger_chip(context, style.end_finger, "The finger that lands: click for the next")) changed = true;
  row.space(4);
  row.next();
  const ui::Response ghost = small_chip_button(context, "Ghost note", style.show_guide_note);
  ui::hover_text(context, ghost, "A small cue note where the old finger arrives before the new one drops");
  if (ghost.clicked) {
    style.show_guide_note = !style.show_guide_note;
    changed = true;
  }
  return changed;
}

// ---------------------------------------------------------------------------
// Violin stamps

struct SymbolChip {
  std::uint8_t symbol;
  std::string_view label;
  std::string_view tooltip;
};
// The number is the value kept in a stamp's symbol and compared with it in violin_stamp_section,
// so it must not be renumbered for the sake of order. Which group shows a chip follows from the
// ranges in violin_symbol_group, not from a field here.
constexpr std::array<SymbolChip, 27> kSymbolChips{{
    {0, "Down", "Down"},
    {1, "Up", "Up"},
    {2, "𝄒", "𝄒"},
    {3, "Fr.", "Fr."},
    {4, "Pt.", "Pt."},
    {5, "½", "½ Pos."},
    {6, "Iª", "Iª"},
    {7, "IIª", "IIª"},
    {8, "IIIª", "IIIª"},
    {9, "IVª", "IVª"},
    {10, "Vª", "Vª"},
    {11, "VIª", "VIª"},
    {12, "VIIª", "VIIª"},
    {13, "I", "I"},
    {14, "II", "II"},
    {15, "III", "III"},
    {16, "IV", "IV"},
    {17, "sul G", "sul G"},
    {18, "sul D", "sul D"},
    {19, "sul A", "sul A"},
    {20, "sul E", "sul E"},
    {21, "+", "+"},
    {22, "Snap", "Snap"},
    {23, "col legno", "col legno"},
    {24, "ricochet", "ricochet"},
    {25, "con sord.", "con sord."},
    {26, "senza sord.", "senza sord."},
}};
// Indexed by the result of violin_symbol_group, so the order has to match its 0 to 3.
constexpr std::array<std::string_view, 4> kStampTitles{"𝆪 Bow", "IIIª Pos", "II String", "+ Artic"};

// ---------------------------------------------------------------------------
// Violin harmonics

constexpr std::array<std::string_view, 4> kTouchLabels{"Touch 8ve", "Touch 5th", "Touch 4th", "Touch M3"};
constexpr std::array<std::string_view, 4> kStringNames{"G", "D", "A", "E"};

// Edits the style and the colour in place. The result is true after a click on any of its chips or
// a new colour, and harmonics_section uses it to decide whether to remember and restyle.
bool harmonic_controls(toolkit::Context& context, core::HarmonicStyle& style, core::Color& colour) {
  bool changed = false;
  PageRow row{kInstrumentRowGap};
  // Draws one chip in its own cell and raises `changed` on a click. The caller applies the effect
  // from the returned click, so a new chip needs no flag handling of its own.
  const auto chip = [&](std::string_view label, bool selected, std::string_view tooltip = {}) {
    row.next();
    const ui::Response r = small_chip_button(context, label, selected);
    if (!tooltip.empty()) ui::hover_text(context, r, tooltip);
    if (r.clicked) changed = true;
    return r.clicked;
  };
  // Read once before the two type chips. A click on either alters the style, but both chips and
  // the choice of controls below keep to the old type until the next draw.
  const bool artificial = style.harmonic_type == core::HarmonicType::Artificial;
  if (chip("Natural", !artificial)) style.harmonic_type = core::HarmonicType::Natural;
  if (chip("Artificial", artificial)) style.harmonic_type = core::HarmonicType::Artificial;
  row.divider();
  // The remainder keeps the index inside the label array even for a stored value out of range. The
  // click takes the next index the same way: 3 gives (3 + 1) % 4 = 0, back to "Touch 8ve".
  const auto touch = static_cast<std::size_t>(style.touch_interval) % kTouchLabels.size();
  if (chip(kTouchLabels[touch], true, "Where the finger touches, above the stopped note: click for the next"))
    style.touch_interval = static_cast<core::TouchInterval>((touch + 1) % kTouchLabels.size());
  row.space(4);
  if (artificial) {
    row.next();
    caption_label(context, "Note:");
    // The chip call stands first in the condition so that the button is drawn even when the pitch
    // is at its limit. The other way round it would vanish at 55 and the row would jump.
    if (chip("‹", false, "A semitone down") && style.stopped_pitch > 55) --style.stopped_pitch;
    row.next();
    value_label(context, core::sharp_pitch_name(style.stopped_pitch));
    // The upper end mirrors the lower one: 95 steps to 96, and 96 stays.
    if (chip("›", false, "A semitone up") && style.stopped_pitch < 96) ++style.stopped_pitch;
  } else {
    // Works like the touch interval: the index is kept within the four names, and a click on "E"
    // (3) goes round to "G" (0).
    const auto string = static_cast<std::size_t>(style.string) % kStringNames.size();
    if (chip("String: " + std::string(kStringNames[string]), false, "The open string: click for the next"))
      style.string = static_cast<core::ViolinString>((string + 1) % kStringNames.size());
  }
  row.space(4);
  if (chip("Sounding pitch", style.show_sounding_pitch, "A small badge naming the pitch that actually sounds"))
    style.show_sounding_pitch = !style.show_sounding_pitch;
  row.divider();
  row.next();
  if (swatch_picker(context, colour, tool_swatches(), "violin_harmonic_any_colour")) changed = true;
  return changed;
}

}  // namespace

// `id` names the selected harmonic, or is empty when the tool itself is shown. If the id has no
// stored record, the controls simply show the remembered values.
void harmonics_section(app::AppState& state, toolkit::Context& context, bool& changed,
                       const std::optional<std::string>& id) {
  auto& t = app::record_of<records::ToolState>(state).remembered;
  if (id)
    if (const std::optional<core::ViolinHarmonicData> harmonic = stored_record<core::ViolinHarmonicData>(state, *id)) {
      // Repeated on each draw while a harmonic is selected, so the controls show that record. An
      // edit lasts because it is stored below before the next draw reads the record again. The
      // current style goes in as the second argument, and its result replaces that style.
      t.violin_harmonic_style = core::harmonic_style_from_record(*harmonic, t.violin_harmonic_style);
      t.violin_harmonic_color = harmonic->color;
    }
  (void)toolbar_chip(context, "◊ Harmonics", kChipBorder, id.has_value());
  section_divider(context);
  // The style is edited in a copy while the colour is edited directly in `t`. Returning early
  // loses nothing, since an edit to either makes harmonic_controls return true.
  core::HarmonicStyle style = t.violin_harmonic_style;
  if (!harmonic_controls(context, style, t.violin_harmonic_color)) return;
  // The style is clamped before it is remembered and before the edit function below reads it back
  // from `t`; the raw local copy is not used after this.
  t.violin_harmonic_style = core::clamp_violin_midi(style);
  (void)records::remember_tool_style(state.history, t, records::ToolStyle::Harmonic);
  // The edit function rebuilds the record from the remembered style and sets the colour
  // separately. `changed` depends on the result, so an edit that reaches no record is remembered
  // without being reported.
  if (restyle_selected_or_last<core::ViolinHarmonicData>(
          state, app::record_of<records::ToolState>(state).stamps.harmonic_settings_target,
          [&](core::ViolinHarmonicData& h) {
            h = core::harmonic_from_style(h, t.violin_harmonic_style);
            h.color = t.violin_harmonic_color;
          },
          tools::store_placed_record<core::ViolinHarmonicData>))
    changed = true;
}

// Maps a symbol to the chip group and title it belongs to by upper bounds: 0 to 4 give 0, 5 to 12
// give 1, 13 to 20 give 2, and the rest give 3. For example, 12 ("VIIª") is still a position and
// 13 ("I") is the first string. Symbols added between the existing ones would need new bounds. The
// panel uses the same function to open the right group for a selected stamp.
std::size_t violin_symbol_group(std::uint8_t symbol) {
  if (symbol <= 4) return 0;
  if (symbol <= 12) return 1;
  if (symbol <= 20) return 2;
  return 3;
}

// Serves both guide kinds, which share one remembered style, colour and width. `kind` decides the
// heading and the first part of the row; for a selected guide the panel passes the record's own
// kind.
void violin_guide_section(app::AppState& state, toolkit::Context& context, bool& changed, core::ViolinGuideKind kind,
                          const std::optional<std::string>& id) {
  auto& t = app::record_of<records::ToolState>(state).remembered;
  // The selected guide's look replaces the remembered one even if nothing is edited, so after
  // deselecting, the tool goes on with the look of the guide last shown.
  if (id)
    if (const std::optional<core::ViolinGuideData> guide = stored_record<core::ViolinGuideData>(state, *id)) {
      t.violin_guide_style = guide->style;
      t.violin_guide_color = guide->color;
      t.violin_guide_width = guide->width;
    }
  const bool shift = kind == core::ViolinGuideKind::Shift;
  (void)toolbar_chip(context, shift ? "↗ Shift Guide" : "📏 Bow Division", kChipBorder, id.has_value());
  section_divider(context);

  bool page_changed = false;
  {
    PageRow row{kInstrumentRowGap};
    core::ViolinGuideStyle style = t.violin_guide_style;
    // Exactly one of the two rows is drawn. It works on a copy, which is written back at once, so
    // the fields the other kind uses are carried along unchanged.
    page_changed = shift ? shift_guide_style_row(context, row, style) : bow_ruler_style_row(context, row, style);
    t.violin_guide_style = style;
    row.divider();
    row.next();
    if (swatch_picker(context, t.violin_guide_color, tool_swatches(), "violin_guide_any_colour")) page_changed = true;
    row.space(6);
    row.next();
    if (tool_slider_row(context, "Weight", t.violin_guide_width, 0.5f, 6)) page_changed = true;
  }
  if (!page_changed) return;
  // Both steps come before remembering and restyling, as each of those reads the values from `t`.
  t.violin_guide_style = core::normalize_violin_guide_style(t.violin_guide_style);
  t.violin_guide_width = core::clamp_stamp_scale(t.violin_guide_width);
  (void)records::remember_tool_style(state.history, t, records::ToolStyle::ViolinGuide);

  // Passes on the id of the last guide besides the edit, so that a change can reach a guide
  // without one being selected. The whole style is copied, along with colour and width.
  if (restyle_selected_or_last<core::ViolinGuideData>(
          state, app::record_of<records::ToolState>(state).ranges.last_violin_guide_id,
          [&](core::ViolinGuideData& g) {
            g.style = t.violin_guide_style;
            g.color = t.violin_guide_color;
            g.width = t.violin_guide_width;
          },
          tools::store_violin_guide))
    changed = true;
}

// `group` selects one of the four chip groups. The symbol is remembered for each group apart,
// while colour and size are the shared zelk_color and zelk_size, so selecting a violin stamp
// replaces those for other users of the two fields as well.
void violin_stamp_section(app::AppState& state, toolkit::Context& context, bool& changed, std::size_t group,
                          const std::optional<std::string>& id) {
  auto& t = app::record_of<records::ToolState>(state).remembered;
  auto& symbols = app::record_of<records::ToolState>(state).stamps.violin_symbols;
  // Keeps the index inside symbols and kStampTitles, whatever the caller's subtraction of tool
  // numbers gave; 7, for instance, becomes 3.
  group = std::min<std::size_t>(group, 3);
  std::uint8_t current = symbols[group];
  // A selected stamp's symbol lights its chip but is not written to `symbols`, so looking at a
  // stamp does not change which symbol the tool holds. Its colour and size are copied to the
  // remembered ones.
  if (id)
    if (const std::optional<core::ViolinStampData> stamp = stored_record<core::ViolinStampData>(state, *id)) {
      current = static_cast<std::uint8_t>(stamp->symbol);
      t.zelk_color = stamp->color;
      t.zelk_size = stamp->size;
    }
  (void)toolbar_chip(context, kStampTitles[group], kChipBorder, id.has_value());
  section_divider(context);

  PageRow row{kInstrumentRowGap};
  for (const SymbolChip& chip : kSymbolChips) {
    if (violin_symbol_group(chip.symbol) != group) continue;
    row.next();
    const ui::Response r = small_chip_button(context, chip.label, chip.symbol == current);
    ui::hover_text(context, r, chip.tooltip);
    if (!r.clicked) continue;
    // A click is remembered for the group even when there is no stamp to alter. The flag is raised
    // only if a target exists and setting its symbol succeeds.
    symbols[group] = chip.symbol;
    if (const std::optional<core::MarkupKind> target = stamp_item_target(state, core::RecordKind::ViolinStamp))
      if (tools::set_violin_stamp_symbol(state, target->id, chip.symbol)) changed = true;
  }
  row.divider();
  shared_stamp_style_controls(state, context, row, t.zelk_color, tool_swatches(), "violin_stamp_any_colour",
                              core::RecordKind::ViolinStamp, changed);
}

// Unlike the other sections this one treats two sorts of edit apart: a new kind is handled first
// and touches a selected hairpin alone, a new style goes through restyle_selected_or_last.
void hairpin_section(app::AppState& state, toolkit::Context& context, bool& changed,
                     const std::optional<std::string>& id) {
  auto& t = app::record_of<records::ToolState>(state).remembered;
  std::optional<core::HairpinGuideData> shown;
  if (id) shown = stored_record<core::HairpinGuideData>(state, *id);
  // The style fields are taken over from the selected hairpin but its kind is not. It is passed to
  // the controls below instead, and the remembered kind changes when a chip is clicked.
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
    // Forgets the last hairpin, so a later change of colour or weight with nothing selected has no
    // earlier hairpin to fall back on. A new kind thus begins a new hairpin and does not alter the
    // one before.
    app::record_of<records::ToolState>(state).ranges.last_hairpin_guide_id.reset();
    remember_hairpin_style(state);
    // The record is written only if its kind really differs. A click on the lit chip still
    // remembers the kind and forgets the last hairpin, but stores nothing and leaves `changed`
    // alone.
    if (const std::optional<std::string> selected = selected_hairpin_id(state))
      if (std::optional<core::HairpinGuideData> hairpin = stored_record<core::HairpinGuideData>(state, *selected);
          hairpin && hairpin->kind != *chosen) {
        hairpin->kind = *chosen;
        tools::store_hairpin_guide(state, *hairpin);
        changed = true;
      }
  }
  if (!style_changed) return;
  remember_hairpin_style(state);
  // The id is read again here because a kind click in the same call may just have cleared it.
  if (restyle_selected_or_last<core::HairpinGuideData>(
          state, app::record_of<records::ToolState>(state).ranges.last_hairpin_guide_id,
          [&](core::HairpinGuideData& h) {
            h.style = t.hairpin_guide_style;
            h.color = t.hairpin_guide_color;
            h.width = t.hairpin_guide_width;
            h.aperture = t.hairpin_guide_aperture;
          },
          tools::store_hairpin_guide))
    changed = true;
}

}  // namespace tolvarine::client::chrome
