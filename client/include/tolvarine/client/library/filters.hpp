#pragma once
// The library's search row with its mode buttons, the filter row (rating,
// key, difficulty, sort, cards or table) and the group chips of the
// Composers, Genres and Tags modes.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/client/library/choices.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/widgets/dropdown.hpp"

namespace tolvarine::client::library {

// The 24 key names of the key pickers: twelve major keys, twelve minor.
extern const std::array<std::string_view, 24> kStandardKeyNames;
// "<none label>", "Major keys" and its twelve, "Minor keys" and its twelve.
std::vector<ui::DropdownItem<std::optional<std::string>>> key_signature_options(std::string_view none_label);
// The same with a stored key that is none of the 24 offered right after the
// none entry, so that it shows and can be kept.
std::vector<ui::DropdownItem<std::optional<std::string>>> key_signature_options_keeping(
    std::string_view none_label, const std::optional<std::string>& key);

struct SortChoice {
  std::string_view text;
  core::library::LibrarySortKey key;
  bool descending;
};
extern const std::array<SortChoice, 8> kSortChoices;

// The search field and the seven mode buttons with their counts.
void search_row(toolkit::Context& context, LibraryState& library, const LibraryPanelModel& model);
void filter_row(toolkit::Context& context, LibraryScreenState& screen);
// One chip per group, "#" first for tags; a click on the chosen chip
// clears the choice.
void group_chips(toolkit::Context& context, const std::vector<core::library::LibraryFacetRow>& groups,
                 std::optional<std::string>& selected, bool tag_style);

}  // namespace tolvarine::client::library
