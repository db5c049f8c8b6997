#pragma once
// The library screen's listing of a large library, made beside the frame's
// thread: the panel model (folder tree, groups, bookmarks, the index of the
// ids) and the search cache (every score's search text and the title
// order), over a copy of the library made once per listing revision. The
// frame shows the last listing made and never waits for the next one: a
// change asks for a new one, a newer question replaces one that waits, and
// a listing never replaces a newer one. The bookmark and setlist hits of a
// search over such a library are found beside the frame the same way.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/client/library/choices.hpp"
#include "tolvarine/core/library/browse.hpp"
#include "tolvarine/core/library/records.hpp"
#include "tolvarine/core/library/search.hpp"
#include "tolvarine/core/library/worker/beside_frame.hpp"

namespace tolvarine::client::library {

struct LibraryListing {
  // The copy listed, never changed; the rows and the model name its records.
  std::shared_ptr<const core::library::UserLibraryManifest> library;
  std::uint64_t revision = 0;  // the listing revision it was copied at
  std::optional<std::string> library_id;
  LibraryPanelModel model;
  // Over library->scores; the orders of other sort keys are added by the
  // frame's thread once the listing is handed over.
  core::library::ScoreSearchCache cache;
};

struct ListingQuestion {
  std::uint64_t revision = 0;
  std::optional<std::string> library_id;
  bool operator==(const ListingQuestion&) const = default;
};
struct HitsQuestion {
  std::uint64_t revision = 0;
  std::string text;
  core::library::LibrarySearchKind kind = core::library::LibrarySearchKind::All;
  std::optional<std::string> library_id;
  bool operator==(const HitsQuestion&) const = default;
};

// Makes the listing of `library` (a whole copy) for `question`.
std::shared_ptr<LibraryListing> make_listing(std::shared_ptr<const core::library::UserLibraryManifest> library,
                                             const ListingQuestion& question);
// The bookmark and setlist hits the search results show for `question`
// (none for the kind Scores): the bookmarks, then the setlists.
std::vector<core::library::LibrarySearchHit> bookmark_and_setlist_hits(
    const core::library::UserLibraryManifest& library, const HitsQuestion& question);

class ListingMaker : public core::library::BesideFrame<ListingQuestion, std::shared_ptr<LibraryListing>> {
 public:
  // What makes each listing, on the maker's thread.
  std::function<std::shared_ptr<LibraryListing>(std::shared_ptr<const core::library::UserLibraryManifest>,
                                                const ListingQuestion&)>
      make = make_listing;
};
class HitsFinder : public core::library::BesideFrame<HitsQuestion, std::vector<core::library::LibrarySearchHit>> {};

}  // namespace tolvarine::client::library
