/*
 * Edits a list of short text values as a row of removable chips, with a field for typing a new one
 * and a row of suggestions under it. The list and the typed text belong to the caller, and
 * metadata_chip_editor changes both while it draws. Typed and suggested values alike go in through
 * add_chip_value, so both get the same trimming, tag form and duplicate check.
 */
#include "tolvarine/client/library/chips.hpp"

#include <imgui.h>

#include <algorithm>
#include <optional>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/library/pieces.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/core/library/search.hpp"
#include "tolvarine/core/library/sniffer.hpp"

namespace tolvarine::client::library {
namespace cl = core::library;
using toolkit::Context;
using ui::PaletteRow;

// Clears the input even when the value is refused as empty or already listed. The duplicate check
// is exact: outside tag mode "Bach" and "bach" are two values.
void add_chip_value(std::vector<std::string>& list, std::string& input, bool tag_mode) {
  std::string value = tag_mode ? cl::tag_slug(input) : std::string(base::trim(input));
  input.clear();
  if (value.empty() || std::find(list.begin(), list.end(), value) != list.end()) return;
  list.push_back(std::move(value));
}

// Expects `typed` to be normalized already, since just the candidate is normalized here. The check
// against the list uses the candidate's own spelling.
bool suggestion_matches(std::string_view typed, const std::vector<std::string>& list, std::string_view candidate) {
  if (cl::normalize_search_text(base::trim(candidate)).find(typed) == std::string::npos) return false;
  return std::find(list.begin(), list.end(), candidate) == list.end();
}

std::vector<std::string> chip_suggestions(std::string_view input, const std::vector<std::string>& list,
                                          const std::vector<cl::LibraryFacetRow>& candidates) {
  std::vector<std::string> out;
  const std::string typed = cl::normalize_search_text(base::trim(input));
  // An empty search text is found in every candidate, so a blank field has to stop here to offer
  // nothing.
  if (typed.empty()) return out;
  for (const auto& c : candidates) {
    // The first five matches win, so the order of the candidates decides which ones are offered.
    if (out.size() == 5) break;
    if (suggestion_matches(typed, list, c.name)) out.push_back(c.name);
  }
  return out;
}

void metadata_chip_editor(Context& context, std::string_view noun, std::vector<std::string>& list, std::string& input,
                          const std::vector<cl::LibraryFacetRow>& candidates, bool tag_mode) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  ImGui::PushID(std::string(noun).c_str());
  ui::ButtonStyle chip;
  chip.fill = ui::palette(PaletteRow::Accent, theme);
  chip.text_color = ui::palette(PaletteRow::OnAccentText, theme);
  chip.stroke_color = ui::palette(PaletteRow::AccentHover, theme);
  chip.font_size = 13;
  chip.strong = true;
  // Noted during the loop and erased after it, so the indexes stay true while the chips are drawn.
  std::optional<std::size_t> removal;
  {
    FlowRow row(8);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string text = (tag_mode ? "#" : "") + list[i] + "  \u00d7";
      const ui::DisplayText shown = ui::bidi_display_text(text);
      row.item(button_width(shown, 13));
      ImGui::PushID(static_cast<int>(i));
      const ui::Response r = styled_button(context, shown, chip);
      ImGui::PopID();
      (void)ui::hover_text(context, r, "Remove");
      if (r.clicked) removal = i;
    }
    row.item(150);
    const ui::Response field = hint_field(context, "inspector_input_" + std::string(noun), 150,
                                          "Add " + std::string(noun) + "\u2026", input);
    const bool enter = field.focused && toolkit::key_pressed(context, toolkit::Key::Enter);
    row.item(button_width("Add", 13));
    const bool add = secondary_pill(context, "Add");
    // A field holding just spaces is left as it is.
    if ((enter || add) && !base::trim(input).empty()) add_chip_value(list, input, tag_mode);
  }
  // A value added above went to the end of the list, so the index still names the chip that was
  // clicked.
  if (removal && *removal < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(*removal));
  // Worked out after a possible add, which empties the input: the suggestions then vanish in the
  // same frame.
  const auto suggestions = chip_suggestions(input, list, candidates);
  if (!suggestions.empty()) {
    ui::ButtonStyle style;
    style.fill = ui::palette(theme == core::AppTheme::DarkRosewood ? PaletteRow::DeepPanel : PaletteRow::CardSurface,
                             theme);
    style.text_color = ui::palette(PaletteRow::MutedText, theme);
    style.stroke_color = ui::palette(PaletteRow::Border, theme);
    style.font_size = 13;
    FlowRow row(8);
    row.item(ui::text_extent("Suggestions", 11).x);
    (void)ui::text_label(context, "Suggestions", 11, ui::palette(PaletteRow::MutedText, theme));
    for (std::size_t i = 0; i < suggestions.size(); ++i) {
      const ui::DisplayText shown = ui::bidi_display_text(suggestions[i]);
      row.item(button_width(shown, 13));
      // Suggestions take the IDs 100 to 104, apart from chips 0 to 99 under the same outer ID.
      ImGui::PushID(static_cast<int>(100 + i));
      if (styled_button(context, shown, style).clicked) {
        input = suggestions[i];
        add_chip_value(list, input, tag_mode);
      }
      ImGui::PopID();
    }
  }
  ImGui::PopID();
}

}  // namespace tolvarine::client::library
