#pragma once
// The library screen's view choices: the mode, the filters, the folder
// selection and the open folders, the half-typed names, the batch tag row,
// the open folder menu and the Score Info window's inputs; with what the
// screen derives from the library (the folder tree, the groups, the
// counts), kept until the library changes. A field of the screen's record
// in the application state, so other windows can read them.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "tolvarine/core/library/browse.hpp"
#include "tolvarine/core/library/records.hpp"
#include "tolvarine/core/library/search.hpp"
#include "tolvarine/core/settings/devices.hpp"

namespace tolvarine::client::library {

struct LibraryListing;
class ListingMaker;
class HitsFinder;

// What the Library scope lists.
enum class LibraryMode : std::uint8_t {
  AllScores = 0,
  Folders = 1,
  Composers = 2,
  Genres = 3,
  Tags = 4,
  Setlists = 5,
  Bookmarks = 6
};

// The folder tree row whose menu is open.
struct FolderMenuTarget {
  std::filesystem::path path;
  std::optional<std::string> root_id;
  std::optional<std::filesystem::path> disk_path;
  bool top_level = false;
};

// What the library screen derives from the library, made again only when
// the library changes or another library is shown. The places it holds are
// in `manifest`, which for a large library is the copy it was made of (see
// listing.hpp).
struct LibraryPanelModel {
  std::uint64_t revision = ~std::uint64_t{0};
  const core::library::UserLibraryManifest* manifest = nullptr;
  std::optional<std::string> library_id;
  std::vector<core::library::LibraryFolderNode> folder_tree;
  core::library::LibraryFacets facets;
  std::uint64_t bookmark_count = 0;
  // The places of the scores with bookmarks, by title (stable).
  std::vector<std::size_t> bookmarked;
  // Each score id to the place of its first record.
  std::unordered_map<std::string, std::size_t> score_index;
};

// The scores the screen listed last, kept while the library, the query and
// the order stay the same. For a large library the rows are records of the
// listing they were found in, which they keep.
struct ListedScores {
  std::uint64_t revision = ~std::uint64_t{0};
  const core::library::ScoreRecord* scores = nullptr;
  std::size_t count = 0;
  core::library::LibraryQuery query;
  bool descending = false;
  core::library::LibrarySortKey sort = core::library::LibrarySortKey::Title;
  std::vector<const core::library::ScoreRecord*> rows;
  std::uint64_t serial = 0;  // counts each time the rows were made again
  bool searching = false;    // the rows are those of an earlier query, its answer not yet ready
  std::shared_ptr<const LibraryListing> listing;
};

// The starter lists of a list of scores (see starter_order), kept while
// that list, the instruments played and the choice of every starter score
// stay the same: the order shown and the counts the line above it says.
struct KeptStarters {
  // What they were made of: the list's serial and place.
  std::uint64_t serial = ~std::uint64_t{0};
  const void* list = nullptr;
  core::InstrumentProfile played;
  bool every = false;
  std::vector<const core::library::ScoreRecord*> order;
  std::size_t samples = 0;  // the samples in the list whose files are there
  std::size_t suited = 0;   // those of them the instruments played keep
  std::uint64_t made = 0;   // how many times they were made
};

// What the recent scope lists, kept while the library is unchanged (its
// listing revision; the list never moves without it): the scores opened,
// the latest first, and the starters of the whole library with the
// samples among them whose files are there, its tiles before any score was
// opened.
struct KeptRecent {
  std::uint64_t revision = ~std::uint64_t{0};
  const void* list = nullptr;
  std::vector<const core::library::ScoreRecord*> opened;
  std::vector<const core::library::ScoreRecord*> all;  // every score, in the library's order
  KeptStarters starters;
  std::vector<const core::library::ScoreRecord*> tiles;
  std::uint64_t made = 0;
};

// The counts the title line says: the scores whose files are missing,
// counted once per change and over the scores added at the end since (a
// merge adds them a slice at a time without a listing revision).
struct KeptCounts {
  std::uint64_t revision = ~std::uint64_t{0};
  const void* list = nullptr;
  std::size_t counted = 0;  // the scores counted, from the first
  std::uint64_t missing = 0;
};

// The bookmark and setlist hits of the search results, kept while the
// library, the text, the kind and the library shown stay the same (found
// once per keystroke, not once per frame).
struct ListedHits {
  std::uint64_t revision = ~std::uint64_t{0};
  std::string text;
  core::library::LibrarySearchKind kind = core::library::LibrarySearchKind::All;
  std::optional<std::string> library_id;
  std::vector<core::library::LibrarySearchHit> hits;
  bool finding = false;  // found beside the frame: the hits are those of an earlier text
};

// The Score Info window's inputs for the score it shows.
struct InspectorInputs {
  std::string for_id;
  std::string new_composer, new_arranger, new_genre, new_tag;
  std::string new_bookmark_title, new_bookmark_page;
  std::string duration_text;
};

struct LibraryChoices {
  LibraryMode mode = LibraryMode::AllScores;
  core::library::LibrarySearchKind search_kind = core::library::LibrarySearchKind::All;
  // The selected folder: the watched root holding it (none for a virtual
  // folder) and its path inside the root, or the virtual path.
  std::optional<std::string> folder_root_id;
  std::optional<std::filesystem::path> folder_path;
  // The path of the selected node of the folder tree.
  std::optional<std::filesystem::path> selected_folder;
  std::set<std::string> expanded_folders;
  bool include_subfolders = false;
  std::optional<std::string> selected_composer, selected_genre, selected_tag;
  std::optional<std::string> key_filter;
  std::optional<std::uint8_t> min_rating;
  std::optional<std::uint8_t> difficulty_filter;
  std::string new_setlist_name;
  std::string new_folder_name;
  // The folder whose scores the batch tag row tags, with the row's text.
  std::optional<std::filesystem::path> batch_tag_folder;
  std::string batch_tag_text;
  std::optional<FolderMenuTarget> folder_menu;
  bool room_copy_available = false;
  // The "New library…" form of the header.
  bool creating_library = false;
  std::string new_library_name;
  InspectorInputs inspector;
  LibraryPanelModel panel_model;
  ListedScores listed;
  KeptStarters listed_starters;  // of the listed scores
  KeptRecent recent;
  KeptCounts counts;
  ListedHits listed_hits;
  // A library of this many scores or more is listed beside the frame: the
  // listing shown (the last one made), and what makes the next one and the
  // hits of a search.
  std::size_t list_beside_from = 20'000;
  std::shared_ptr<LibraryListing> listing;
  std::shared_ptr<ListingMaker> listing_maker;
  std::shared_ptr<HitsFinder> hits_finder;
};

}  // namespace tolvarine::client::library
