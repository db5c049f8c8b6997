#pragma once
// The chip editor of one list of a score (composers, arrangers, genres,
// tags): each value a chip that removes it when clicked, an input with
// "Add", and up to five values used elsewhere in the library offered while
// the user types.

#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/library/browse.hpp"

namespace tolvarine::client::library {

// Adds the trimmed input (a tag slug in tag mode) unless it is empty or
// already listed; the input is emptied either way.
void add_chip_value(std::vector<std::string>& list, std::string& input, bool tag_mode);
// The candidate contains the typed text (both normalised) and is not
// listed yet.
bool suggestion_matches(std::string_view normalised_typed, const std::vector<std::string>& list,
                        std::string_view candidate);
// The first five candidates that match the input, in their order.
std::vector<std::string> chip_suggestions(std::string_view input, const std::vector<std::string>& list,
                                          const std::vector<core::library::LibraryFacetRow>& candidates);

void metadata_chip_editor(toolkit::Context& context, std::string_view noun, std::vector<std::string>& list,
                          std::string& input, const std::vector<core::library::LibraryFacetRow>& candidates,
                          bool tag_mode);

}  // namespace tolvarine::client::library
