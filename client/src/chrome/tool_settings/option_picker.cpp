/*
 * Runs a chip that opens a popover of choices and reports which row was clicked, and builds the
 * rows for the string instruments. The picker keeps no choice itself: the caller passes the
 * current label and the selected flags each frame and gets back an index into its rows, or
 * nothing.
 */
#include "tolvarine/client/chrome/tool_settings/option_picker.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "tolvarine/client/chrome/tool_settings/pickers.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/client/ui/widgets/wrappers.hpp"

namespace tolvarine::client::chrome {
namespace detail {

std::optional<std::size_t> run_option_picker(toolkit::Context& context, std::string_view id_text,
                                             std::string_view current_label, bool highlighted,
                                             std::optional<std::string_view> tooltip,
                                             const std::vector<PickerRow>& rows) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const std::string popup_name = "##option_picker_" + std::string(id_text);
  // Hashed before the PushID below, so the popup's id belongs to the enclosing scope and not to
  // the chip's.
  const ImGuiID popup_id = window->GetID(popup_name.c_str());
  ImGui::PushID(popup_name.c_str());
  ui::Response chip = small_chip_button(context, current_label, highlighted);
  ImGui::PopID();
  ui::sense_beside_popup(chip);
  if (tooltip) ui::hover_text(context, chip, *tooltip);
  const bool open = ui::toggle_popup_on_click(context, popup_id, chip);
  std::optional<std::size_t> chosen;
  if (!open) return chosen;
  // A choice is a click inside, which closes the popover after it.
  ui::themed_popover_below(context, popup_id, chip, [&] {
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 3));
    // One column as wide as the widest label, and at least the chip.
    const float padding = 2 * ImGui::GetStyle().FramePadding.x;
    float width = chip.rect.width();
    for (const PickerRow& row : rows) width = std::max(width, ui::text_extent(row.label, 11).x + padding);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // The index as id keeps two rows with the same label apart.
      ImGui::PushID(static_cast<int>(i));
      if (small_chip_button(context, rows[i].label, rows[i].selected, width).clicked) chosen = i;
      ImGui::PopID();
    }
    ImGui::PopStyleVar();
  });
  // The chip above was drawn with the old label, so another frame is asked for to show the new
  // one.
  if (chosen) context.request_repaint();
  return chosen;
}

}  // namespace detail

// The labels name the open strings from low to high. The option equal to `current` is the one
// marked selected.
std::vector<PickerOption<core::FingerboardInstrument>> string_instrument_options(core::FingerboardInstrument current) {
  using core::FingerboardInstrument;
  static constexpr std::pair<FingerboardInstrument, std::string_view> kInstruments[] = {
      {FingerboardInstrument::Violin, "Violin (G D A E)"},
      {FingerboardInstrument::Viola, "Viola (C G D A)"},
      {FingerboardInstrument::Cello, "Cello (C G D A)"},
  };
  std::vector<PickerOption<FingerboardInstrument>> out;
  for (const auto& [instrument, label] : kInstruments)
    out.push_back({std::string(label), instrument == current, instrument});
  return out;
}

}  // namespace tolvarine::client::chrome
