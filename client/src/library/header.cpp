/*
 * Builds the library controls of a header: a menu for moving scores in and out, and a library
 * switcher with an inline form for naming a new library. Commands leave through the ActionSlot,
 * while picking a library changes the screen state directly. The menu draws at once; the
 * switcher's parts are queued as HeaderItem entries, each with its width and a drawing callback
 * that runs later.
 */
#include "tolvarine/client/library/header.hpp"

#include <imgui.h>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/library/pieces.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/widgets/dropdown.hpp"
#include "tolvarine/core/library/records.hpp"

namespace tolvarine::client::library {
namespace cl = core::library;
namespace la = core::library::library_action;
using toolkit::Context;

namespace {

constexpr std::string_view kTransferText = "Import / Export";
constexpr float kTransferWidth = 120, kSwitcherWidth = 140, kNewNameWidth = 160;

}  // namespace

// SameLine comes first so that the space is measured after the gap: with 128 points left, a gap of
// 8 and a width of 121, only 120 remain and the widget wraps.
void next_in_row(float width, float gap) {
  ImGui::SameLine(0, gap);
  if (ImGui::GetContentRegionAvail().x < width) ImGui::NewLine();
}

// Measures with the same label and width constant that transfer_menu draws with; keep the two in
// step.
float transfer_menu_width() { return ui::dropdown_button_width(std::nullopt, kTransferText, kTransferWidth); }

void transfer_menu(Context& context, ActionSlot& slot) {
  std::vector<ui::DropdownItem<int>> items{
      ui::DropdownHeading{"PDF"},
      ui::DropdownOption<int>{"Open PDF\u2026", 1},
      ui::DropdownHeading{"Tolvarine library (.tvlib)"},
      ui::DropdownOption<int>{"Export Library\u2026", 2},
      ui::DropdownOption<int>{"Import Library\u2026", 3},
      ui::DropdownHeading{"Starter scores"},
      ui::DropdownOption<int>{"Reset Sample Scores\u2026", 4},
  };
  // The current value 0 matches none of the options, which run from 1 to 4.
  const auto chosen = ui::themed_dropdown(context, "library_transfer", std::nullopt, kTransferText, 0, items,
                                          kTransferWidth);
  if (!chosen) return;
  switch (*chosen) {
    case 1: slot = la::OpenPdf{}; break;
    case 2: slot = la::ExportLibrary{}; break;
    case 3: slot = la::ImportLibrary{}; break;
    // Only asks: hub_body turns this action into its confirmation flag and empties the slot.
    case 4: slot = la::AskResetSampleScores{}; break;
    default: break;
  }
}

// The controller must be set, as its manifest is read unchecked. The callbacks hold references to
// the context, state and slot, so these must outlive the items.
void switcher_items(Context& context, LibraryState& library, ActionSlot& slot, std::vector<HeaderItem>& items) {
  LibraryChoices& ch = library.screen.choices;
  auto& screen = library.screen;
  const auto& m = library.controller->manifest;
  const std::string current(screen.library_id.value_or(std::string(cl::kDefaultLibraryId)));
  // Stays the label when no library in the manifest has the current id.
  std::string button = "All Scores";
  std::vector<ui::DropdownItem<std::string>> options{ui::DropdownHeading{"Libraries"}};
  for (const auto& l : m.libraries) {
    const std::string name = ui::bidi_display_text(l.name).str();
    if (l.id == current) button = name;
    options.emplace_back(ui::DropdownOption<std::string>{name, l.id});
  }
  options.emplace_back(ui::DropdownOption<std::string>{"New library\u2026", std::string(kNewLibraryValue)});
  if (ch.creating_library) {
    items.push_back({kNewNameWidth, 28, 8, [&context, &ch] {
                       (void)hint_field(context, "library_new_name", kNewNameWidth, "Library name",
                                        ch.new_library_name);
                     }});
    items.push_back({pill_width("Create"), 27, 8, [&context, &ch, &slot] {
                       if (!glow_pill(context, "Create")) return;
                       const std::string name(base::trim(ch.new_library_name));
                       // A blank name leaves the form open and the slot untouched.
                       if (name.empty()) return;
                       slot = la::CreateLibrary{name};
                       ch.new_library_name.clear();
                       ch.creating_library = false;
                     }});
    items.push_back({pill_width("Cancel"), 27, 8, [&context, &ch] {
                       if (!secondary_pill(context, "Cancel")) return;
                       ch.creating_library = false;
                       ch.new_library_name.clear();
                     }});
  }
  const float width = ui::dropdown_button_width(std::nullopt, button, kSwitcherWidth);
  // Label, id and options are locals, so the callback keeps its own copies.
  items.push_back({width, 34, 8, [&context, &ch, &screen, button, current, options = std::move(options)] {
                     const auto chosen = ui::themed_dropdown(context, "library_switcher", std::nullopt, button, current,
                                                             options, kSwitcherWidth);
                     if (!chosen) return;
                     // This value is a command, not an id, so it is tested before anything is
                     // stored. The form appears once the items are next built. The default library
                     // is kept as an empty library_id.
                     if (*chosen == kNewLibraryValue) ch.creating_library = true;
                     else if (*chosen == cl::kDefaultLibraryId) screen.library_id.reset();
                     else screen.library_id = *chosen;
                   }});
}

}  // namespace tolvarine::client::library
