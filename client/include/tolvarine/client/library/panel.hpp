#pragma once
// The library screen: the title line with the counts, the header's
// buttons, the search field and the score list, 48 rows a page; and the
// library archive export and import dialogs.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/client/library/choices.hpp"
#include "tolvarine/client/library/folders.hpp"
#include "tolvarine/client/library/header.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/settings/devices.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::library {

inline constexpr std::string_view kLibraryWindowId = "library_panel";
inline constexpr std::string_view kExportDialogId = "tvlib_export_dialog";
inline constexpr std::string_view kImportDialogId = "tvlib_import_modal";
inline constexpr std::uint64_t kGridPage = 48;

// "1 score · 0 setlists": the scores whose files are there, and the setlists;
// "1 score · 2 files missing · 0 setlists" when some files are missing.
std::string counts_text(const core::library::UserLibraryManifest& manifest);
// The same through the counts kept for the library at `revision` (its
// listing revision): only the scores added since are counted.
std::string counts_text(KeptCounts& kept, const core::library::UserLibraryManifest& manifest, std::uint64_t revision);
// The rows a list of `count` shows for the screen's paging.
std::uint64_t shown_rows(std::uint64_t count, std::uint64_t grid_limit);
// "Show more (48 of 130)".
std::string show_more_label(std::uint64_t shown, std::uint64_t count);

// What the Library scope's body draws beyond the library screen's own.
struct ScopeBodyOptions {
  // The question before a marked score leaves, where no one above asks it.
  bool removal_question = true;
  // Where set, "All Scores" lists the samples that suit these instruments
  // ahead of the user's own scores.
  const core::InstrumentProfile* played = nullptr;
};

// Below the header in the Library scope: the search row, the filters and
// the view the search text and the mode choose.
void scope_body(toolkit::Context& context, LibraryState& library, ActionSlot& slot,
                const ScopeBodyOptions& options = {});

// While a score marked for removal is still in the library, the question
// before it leaves; a mark whose score is gone is dropped.
void removal_question(toolkit::Context& context, LibraryState& library, ActionSlot& slot);
// The header's row, right to left from the line's right edge: the scope
// tabs ("Rooms" last on screen), then in the Library scope the add and
// import buttons, the import and export menu, "Sync", the library switcher
// and its "New library…" form; "Close" where the screen can be closed. It
// stands on the rest of the title line (from `place.after_title`) where it
// fits there, else on the line below.
void library_header(app::AppState& state, toolkit::Context& context, ActionSlot& slot, bool closable,
                    const HeaderPlace& place);
// "Score library" with the counts (and, while the worker indexes, what it
// is at), then the header's row on the rest of that line.
void title_row(app::AppState& state, toolkit::Context& context, ActionSlot& slot, bool closable);
// While `asked`: whether to write the sample scores again, with "Reset
// Sample Scores" (which asks for it in `slot`) and "Cancel".
void reset_samples_confirmation(toolkit::Context& context, bool& asked, ActionSlot& slot);

// The scores in the order starter lists offer them: the samples that suit
// the user's instruments first, the others left out (see
// order_samples_by_instruments), unless every starter score was asked for.
std::vector<const core::library::ScoreRecord*> starter_order(const LibraryScreenState& screen,
                                                             std::span<const core::library::ScoreRecord* const> scores,
                                                             const core::InstrumentProfile& played);
// The starter order of `scores` with its counts, through `kept`: made again
// only when the list changed (another `serial` or place `list`), the
// instruments played or the choice of every starter score; a frame that
// changes none of them does no work over the list.
const KeptStarters& kept_starters(KeptStarters& kept, std::uint64_t serial, const void* list,
                                  const LibraryScreenState& screen,
                                  std::span<const core::library::ScoreRecord* const> scores,
                                  const core::InstrumentProfile& played);
// Above such a list, while the user's instruments leave samples out: which
// are shown, and the button that shows them all; once they all are, the
// button back (with the gap below it; nothing at all otherwise).
void starter_filter_line(toolkit::Context& context, LibraryScreenState& screen, const KeptStarters& starters,
                         const core::InstrumentProfile& played);

void library_window(app::AppState& state, toolkit::Context& context);
void library_export_dialog(app::AppState& state, toolkit::Context& context);
void library_import_dialog(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::library
