#pragma once
// The library screen: the title line with the counts, the header's
// buttons, the search field and the score list, 48 rows a page; and the
// library archive export and import dialogs.

#include <cstdint>
#include <string>
#include <string_view>

#include "tolvarine/client/library/folders.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::library {

inline constexpr std::string_view kLibraryWindowId = "library_panel";
inline constexpr std::string_view kExportDialogId = "tvlib_export_dialog";
inline constexpr std::string_view kImportDialogId = "tvlib_import_modal";
inline constexpr std::uint64_t kGridPage = 48;

// "1 score · 0 setlists": scores not missing, and the setlists.
std::string library_counts_text(const core::library::UserLibraryManifest& manifest);
// The rows a list of `count` shows for the screen's paging.
std::uint64_t shown_rows(std::uint64_t count, std::uint64_t grid_limit);
// "Show more (48 of 130)".
std::string show_more_label(std::uint64_t shown, std::uint64_t count);

// Below the header in the Library scope: the search row, the filters and
// the view the search text and the mode choose.
void library_scope_body(toolkit::Context& context, LibraryState& library, ActionSlot& slot);

void library_window(app::AppState& state, toolkit::Context& context);
void library_export_dialog(app::AppState& state, toolkit::Context& context);
void library_import_dialog(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::library
