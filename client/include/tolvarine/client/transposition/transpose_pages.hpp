#pragma once
// The Transpose window's "Pages" row: a field for the pages the transposed
// drawing is shown on ("1, 3-5"; empty for every page) with an "All pages"
// button that empties it, and under them the text's error or the pages it
// names.

#include <optional>
#include <string>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::transposition {

// The field's colours: background, text, hint (also the border at rest),
// focus and error.
struct PageRangeColors {
  toolkit::Color field, text, hint, focus, error;
  friend bool operator==(const PageRangeColors&, const PageRangeColors&) = default;
};
PageRangeColors page_range_colors(core::AppTheme theme);

// The field and the button; true when the text changed in this frame, typed
// or emptied by the button (which does nothing on an empty text).
bool page_range_field(toolkit::Context& context, std::string& text, const PageRangeColors& colors, bool error,
                      core::AppTheme theme);

// The label, the field with its button, then the error when there is one,
// else the description of the pages chosen. True when the text is to be
// applied.
bool pages_row(toolkit::Context& context, std::string& text, const std::optional<std::string>& error,
               const std::string& pages_text);

}  // namespace tolvarine::client::transposition
