#pragma once
// What a library search finds: the matching scores under their heading,
// then the bookmarks and setlists that match, each in a row with its kind;
// the Bookmarks mode; and the group chips of the Composers, Genres and Tags
// modes.

#include <optional>
#include <string>

#include "tolvarine/client/library/choices.hpp"
#include "tolvarine/client/library/folders.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/library/browse.hpp"

namespace tolvarine::client::library {

ui::Response tag_pill(toolkit::Context& context, std::string_view text);
void score_results_header(toolkit::Context& context, std::uint64_t count, toolkit::Color color);
// With the score's title in the search results; without it in the
// Bookmarks mode, where the rows stand under their score.
void bookmark_result_row(toolkit::Context& context, const core::library::BookmarkHit& hit, bool with_score_title,
                         ActionSlot& slot);
// The setlist row; "Open Setlist" ends the search and shows the setlist.
void setlist_result_row(toolkit::Context& context, const core::library::SetlistHit& hit, LibraryScreenState& screen,
                        const LibraryPanelModel& model);

// The "Search in" chips shown while a search text is set.
void search_kind_chips(toolkit::Context& context, LibraryScreenState& screen);
void search_results_view(toolkit::Context& context, LibraryState& library, const LibraryPanelModel& model,
                         ActionSlot& slot);
// The scores with bookmarks by title, a page at a time, each with its
// bookmarks.
void bookmarks_view(toolkit::Context& context, LibraryState& library, const LibraryPanelModel& model, ActionSlot& slot);
void score_groups_view(toolkit::Context& context, LibraryScreenState& screen, const LibraryPanelModel& model);

}  // namespace tolvarine::client::library
