/*
 * Draws the colour and size controls for stamps and carries an edit to the remembered style and to
 * a stamp on the page. With a stamp tool active the controls work on the remembered style, and a
 * change is passed on to the last placed stamp. With a stamp selected they work on a copy of it,
 * which is then stored and also becomes the remembered style. The piano pages share
 * stamp_item_target and the restyle functions here, which decide which existing item an edit
 * reaches.
 */
#include "tolvarine/client/chrome/tool_settings/pages/stamps.hpp"

#include <imgui.h>

#include <type_traits>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/tool_settings/colour_choice.hpp"
#include "tolvarine/client/chrome/tool_settings/recent_notations.hpp"
#include "tolvarine/client/chrome/tool_settings/restyle.hpp"
#include "tolvarine/client/chrome/tool_settings/widgets.hpp"
#include "tolvarine/client/records/remembered_styles.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/stamps/notation.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"

namespace tolvarine::client::chrome {
namespace {

using core::Tool;

// The remembered fields a stamp page writes: the right-hand page writes
// the three colours on a colour change and the three sizes on a size
// change; the left-hand and string pages their own pair on either; the
// accidental and notation stamps all six on either.
enum class StampFields : std::uint8_t { RightHand, LeftHand, String, All };

// The two change flags matter for RightHand alone: a size edit there saves StampSizes, while the
// same edit with LeftHand saves the whole LeftHandStamps group. Callers return early when neither
// flag is set, so the empty set is not passed on.
void remember_stamp_style(app::AppState& state, StampFields fields, bool colour_changed, bool size_changed) {
  using S = records::ToolStyle;
  S styles{};
  switch (fields) {
    case StampFields::RightHand:
      if (colour_changed) styles = styles | S::StampColours;
      if (size_changed) styles = styles | S::StampSizes;
      break;
    case StampFields::LeftHand: styles = S::LeftHandStamps; break;
    case StampFields::String: styles = S::StringStamps; break;
    case StampFields::All: styles = S::StampColours | S::StampSizes; break;
  }
  (void)records::remember_tool_style(state.history, app::record_of<records::ToolState>(state).remembered, styles);
}

// "Color" and "Size" over the shared stamp style; a change is remembered
// and carried into the stamp placed last.
void stamp_style_controls(app::AppState& state, toolkit::Context& context, PageRow& row, StampFields fields,
                          bool& changed) {
  auto& t = app::record_of<records::ToolState>(state).remembered;
  // Both results are stored before they are tested, so the slider is drawn even on the frame a
  // colour is picked.
  const bool colour = colour_choice_row(context, row, t.zelk_color);
  row.space(6);
  row.next();
  const bool size = tool_slider_row(context, "Size", t.zelk_size, 10, 120);
  if (!colour && !size) return;
  remember_stamp_style(state, fields, colour, size);
  // Empty when there is no stamp to follow the tool; the edit then affects just the stamps placed
  // later.
  if (const auto& last = app::record_of<records::ToolState>(state).stamps.settings_target)
    if (restyle_markup(state, *last, t.zelk_color, t.zelk_size)) changed = true;
}

// The stamp is a by-value copy that the controls edit directly. It is stored again only after a
// change, so idle frames write neither the document nor the remembered style.
template <class T>
void selected_stamp_page(app::AppState& state, toolkit::Context& context, T stamp, StampFields fields, bool& changed) {
  PageRow row;
  const bool colour = colour_choice_row(context, row, stamp.color);
  row.space(6);
  row.next();
  const bool size = tool_slider_row(context, "Size", stamp.size, 10, 120);
  if (!colour && !size) return;
  auto& t = app::record_of<records::ToolState>(state).remembered;
  t.zelk_color = stamp.color;
  t.zelk_size = stamp.size;
  remember_stamp_style(state, fields, colour, size);
  tools::store_placed_record(state, stamp);
  changed = true;
}

}  // namespace

// The selection wins over the last placed stamp. If something of another kind is selected the
// result is empty, with no fallback to the last stamp, so an edit cannot reach an item the user is
// not looking at.
std::optional<core::MarkupKind> stamp_item_target(const app::AppState& state, core::RecordKind kind) {
  const auto& selection = app::record_of<records::ToolState>(state).selection;
  const std::optional<core::MarkupKind>& target =
      selection ? selection : app::record_of<records::ToolState>(state).stamps.settings_target;
  if (!target || core::markup_variant_kind(target->variant) != kind) return std::nullopt;
  return target;
}

// `shown` is a private copy, so displaying an item's colour does not alter the remembered one;
// that happens on a pick. The slider edits the remembered size directly, so the caller has to load
// the item's size there beforehand.
void shared_stamp_style_controls(app::AppState& state, toolkit::Context& context, PageRow& row, core::Color shown,
                                 std::span<const ColourSwatch> swatches, std::string_view any_colour_id,
                                 core::RecordKind kind, bool& changed) {
  auto& t = app::record_of<records::ToolState>(state).remembered;
  row.next();
  bool restyle = false;
  if (swatch_picker(context, shown, swatches, any_colour_id)) {
    t.zelk_color = shown;
    restyle = true;
  }
  row.space(6);
  row.next();
  if (tool_slider_row(context, "Size", t.zelk_size, 10, 120)) restyle = true;
  if (restyle) restyle_selected_stamp_item(state, kind, changed);
}

// Takes colour and size from the remembered tools, so callers must write the new values there
// first. The style is remembered even when no item of this kind is available to restyle.
void restyle_selected_stamp_item(app::AppState& state, core::RecordKind kind, bool& changed) {
  const auto& t = app::record_of<records::ToolState>(state).remembered;
  (void)records::remember_tool_style(state.history, t,
                                     records::ToolStyle::StampColours | records::ToolStyle::StampSizes);
  if (const std::optional<core::MarkupKind> target = stamp_item_target(state, kind))
    if (restyle_markup(state, *target, t.zelk_color, t.zelk_size)) changed = true;
}

void fingering_stamp_tool_settings_page(app::AppState& state, toolkit::Context& context, Tool tool, bool& changed) {
  constexpr std::string_view kHint = "ℹ Hold stationary for visual menu, or flick directionally for instant stamp";
  PageRow row;
  switch (tool) {
    case Tool::LhStamp:
      stamp_style_controls(state, context, row, StampFields::LeftHand, changed);
      row.hint(context, std::string(kHint) + " (1-4, 0)");
      break;
    case Tool::StringStamp:
      stamp_style_controls(state, context, row, StampFields::String, changed);
      row.hint(context, std::string(kHint) + " (1-6 in circle)");
      break;
    // The right-hand stamps come here, as would any other tool passed in; they get the hint
    // without a list of symbols.
    default:
      stamp_style_controls(state, context, row, StampFields::RightHand, changed);
      row.hint(context, kHint);
      break;
  }
}

void notation_tool_settings_page(app::AppState& state, toolkit::Context& context, bool& changed) {
  PageRow row;
  row.next();
  caption_label(context, "Recent");
  row.next();
  const std::vector<core::NotationSymbol> recent = recent_notations(state);
  if (auto symbol = recent_notation_row(context, recent, tools::held_notation(state))) {
    // Must be read before the choice is applied, since applying it changes the held notation.
    // Choosing the symbol already held counts as releasing it.
    const bool releasing = tools::held_notation(state) == symbol;
    apply_recent_notation_choice(state, *symbol);
    // Once a new symbol is held, the last placed stamp is let go, so the colour and size controls
    // drawn below no longer restyle a stamp that carries the earlier symbol.
    if (!releasing && tools::held_notation(state) == symbol)
      app::record_of<records::ToolState>(state).stamps.settings_target.reset();
  }
  row.space(2);
  row.separator();
  row.space(2);
  // RightHand saves just the colours or the sizes, whichever was edited, whereas a selected
  // notation stamp goes through All and saves both.
  stamp_style_controls(state, context, row, StampFields::RightHand, changed);
  row.hint(context, tools::notation_tool_hint(state));
}

template <class Stamp>
void selected_stamp_settings_page(app::AppState& state, toolkit::Context& context, Stamp stamp, bool& changed) {
  using namespace core;
  // Chosen at compile time from the stamp type. A type not named here, such as the accidental or
  // notation stamp, falls through to All.
  constexpr StampFields fields = std::is_same_v<Stamp, ZelkStampData>     ? StampFields::RightHand
                                 : std::is_same_v<Stamp, LhStampData>     ? StampFields::LeftHand
                                 : std::is_same_v<Stamp, StringStampData> ? StampFields::String
                                                                          : StampFields::All;
  selected_stamp_page(state, context, std::move(stamp), fields, changed);
}

// The template is defined in this source file, so other files can link only against the
// instantiations listed below; a new stamp type needs its own line.
#define TOLVARINE_X(Stamp) \
  template void selected_stamp_settings_page(app::AppState&, toolkit::Context&, core::Stamp, bool&);
TOLVARINE_X(ZelkStampData)
TOLVARINE_X(LhStampData)
TOLVARINE_X(StringStampData)
TOLVARINE_X(AccidentalStampData)
TOLVARINE_X(NotationStampData)
#undef TOLVARINE_X

}  // namespace tolvarine::client::chrome
