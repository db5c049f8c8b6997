#pragma once
// What the library screen lists for its state: the query of the chosen
// library, folder, group, filters and search text; the folder tree, groups
// and mode counts kept until the library changes; the mode switch and the
// folder selection; and the texts of setlists.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/client/library/choices.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/library/browse.hpp"
#include "tolvarine/core/library/search.hpp"

namespace tolvarine::client::library {

// The folder tree, the groups of the shown library and the bookmark count,
// made again only when the library changed (its revision) or another
// library is shown. For a large library: those of the listing shown (empty
// before the first is made beside the frame).
const LibraryPanelModel& panel_model(LibraryState& library, LibraryChoices& choices);
// The same for a manifest held elsewhere (a test, a benchmark).
const LibraryPanelModel& panel_model(LibraryPanelModel& model, const core::library::UserLibraryManifest& manifest,
                                     std::uint64_t revision, const std::optional<std::string>& library_id);

// Whether what the screen lists is made of the library as it is now (a
// large library's listing is made beside the frame, see listing.hpp).
bool listing_is_current(const LibraryState& library);

// The query the screen's lists of scores use.
core::library::LibraryQuery score_query(const LibraryScreenState& screen, const LibraryChoices& choices);
// The scores the screen lists now, in its order (through the library's
// search cache); the same list again while nothing changed. A search with
// words over a large library runs beside the frame: until its answer is
// ready the rows of the text before stay (choices.listed.searching).
const std::vector<const core::library::ScoreRecord*>& listed_scores(LibraryState& library, LibraryChoices& choices);
// The search results' bookmark and setlist hits (no score hits: the score
// list is listed_scores), through the kept ones.
const std::vector<core::library::LibrarySearchHit>& listed_search_hits(LibraryState& library, LibraryChoices& choices);

// The count shown on each mode button, in mode order.
std::vector<std::uint64_t> mode_counts(const core::library::UserLibraryManifest& manifest,
                                       const LibraryPanelModel& model);
std::string_view mode_name(LibraryMode mode);

// Switches the mode; leaving Folders clears the folder selection, leaving a
// group mode clears its chosen group. Neither touches how many rows the
// grid shows: only "Show more" does, so that count carries over.
void set_mode(LibraryChoices& choices, const std::vector<core::library::LibraryFolderNode>& tree, LibraryMode mode);
// Selects the folder node at `selection` (none: no folder), opening it and
// the nodes above it.
void reset_view_state(LibraryChoices& choices, const std::vector<core::library::LibraryFolderNode>& tree,
                      const std::optional<std::filesystem::path>& selection);

// The playing time of a setlist's items: the total seconds (saturating) and
// the number of items without a known time.
struct SetlistDuration {
  std::uint32_t seconds = 0;
  std::uint64_t unknown = 0;
  bool operator==(const SetlistDuration&) const = default;
};
SetlistDuration setlist_duration(const core::library::SetlistRecord& setlist,
                                 const core::library::UserLibraryManifest& manifest);
// The same through the model's index of the same manifest.
SetlistDuration setlist_duration(const core::library::SetlistRecord& setlist,
                                 const core::library::UserLibraryManifest& manifest, const LibraryPanelModel& model);
// "Recital · 3 scores · 6 min+".
std::string setlist_summary_text(const core::library::SetlistRecord& setlist,
                                 const core::library::UserLibraryManifest& manifest, const LibraryPanelModel& model);
// The record of a score id through the model's index, or none.
const core::library::ScoreRecord* indexed_score(const core::library::UserLibraryManifest& manifest,
                                                const LibraryPanelModel& model, std::string_view id);

}  // namespace tolvarine::client::library
