/*
 * Works out what the library screen shows: the panel model, the score rows, the search hits and
 * the setlist texts. A library below the size set in the choices is read straight from the
 * controller's manifest within the call. A larger one is read through a listing made from a copy,
 * and the last listing of the same library stays on show until the next is ready. Results are kept
 * in LibraryChoices beside the revision, library and filters they answer, and are worked out again
 * when one of these differs. Rows are pointers into a manifest, so whatever owns that manifest
 * must outlive them.
 */
#include "tolvarine/client/library/model.hpp"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>

#include "tolvarine/client/library/library.hpp"
#include "tolvarine/client/library/listing.hpp"
#include "tolvarine/core/library/search.hpp"
#include "tolvarine/core/library/worker/controller.hpp"

namespace tolvarine::client::library {
namespace cl = core::library;
namespace fs = std::filesystem;

// Refills the model in place unless revision, manifest address and library id all match the last
// call. A manifest edited in place under the same revision is therefore not noticed. The id
// narrows only the facets: the tree, the bookmark count and the index cover the whole manifest.
const LibraryPanelModel& panel_model(LibraryPanelModel& model, const cl::UserLibraryManifest& manifest,
                                     std::uint64_t revision, const std::optional<std::string>& library_id) {
  if (model.revision == revision && model.manifest == &manifest && model.library_id == library_id) return model;
  model.revision = revision;
  model.manifest = &manifest;
  model.library_id = library_id;
  model.folder_tree = cl::build_library_folder_tree(manifest.scores, manifest.watched_roots, manifest.virtual_folders);
  model.facets = cl::collect_score_rows(manifest.scores, library_id);
  model.bookmark_count = 0;
  model.score_index.clear();
  model.score_index.reserve(manifest.scores.size());
  for (std::size_t i = 0; i < manifest.scores.size(); ++i) {
    // Counts bookmarks, while the list below holds scores: two scores with 3 and 0 bookmarks give
    // a count of 3 and one entry in bookmarked.
    model.bookmark_count += manifest.scores[i].bookmarks.size();
    model.score_index.emplace(manifest.scores[i].id, i);  // the first of an id wins
  }
  model.bookmarked.clear();
  for (std::size_t i = 0; i < manifest.scores.size(); ++i)
    if (!manifest.scores[i].bookmarks.empty()) model.bookmarked.push_back(i);
  // Stable, so scores whose titles compare equal keep their manifest order and do not swap places
  // between rebuilds.
  std::stable_sort(model.bookmarked.begin(), model.bookmarked.end(), [&](std::size_t a, std::size_t b) {
    return cl::search_sort_key(manifest.scores[a].title, manifest.scores[b].title) < 0;
  });
  return model;
}

namespace {

// Goes by the size of the whole manifest, not of the library on screen. With list_beside_from at
// 1000, 999 scores are handled in the frame and 1000 are not.
bool listed_beside_frame(const LibraryState& library, const LibraryChoices& ch) {
  return library.controller->manifest.scores.size() >= ch.list_beside_from;
}

// Whether `listing` is the one made for `question`.
bool listing_answers(const LibraryListing* listing, const ListingQuestion& question) {
  return listing && listing->revision == question.revision && listing->library_id == question.library_id;
}

// Puts `next` in `held`; what `held` held is freed beside the frame.
template <class T>
void replace_held(std::shared_ptr<T>& held, std::shared_ptr<T> next) {
  // The exchange puts the new value in place first, so nobody reads the old one through `held`
  // once it is handed over for release.
  cl::release_beside_frame(std::exchange(held, std::move(next)));
}

// The listing of a large library to show: the one of the library as it is
// now once it is made, the last one made meanwhile (none before the first,
// or while another library is shown). Asks for the next one as needed: the
// copy it is made of is made a slice a frame (each frame woken again).
LibraryListing* shown_listing(LibraryState& library, LibraryChoices& ch) {
  auto& c = *library.controller;
  const ListingQuestion question{c.listing_revision, library.screen.library_id};
  auto& held = ch.listing;
  // A lambda and not a stored result, because `held` may change below and has to be tested again.
  auto current = [&] { return listing_answers(held.get(), question); };
  if (current()) return held.get();
  if (!ch.listing_maker) ch.listing_maker = std::make_shared<ListingMaker>();
  if (auto made = ch.listing_maker->take()) {
    auto& [asked, listing] = *made;
    // A listing never replaces a newer one; the listing of the library as
    // it is now always takes the place of what is shown.
    const bool newer = held && held->library_id == asked.library_id && asked.revision > held->revision;
    // With revision 5 held and 8 wanted, a finished 7 of the same library is shown and a finished
    // 4 is let go. While the listing of another library is held, only an exact answer takes its
    // place.
    const bool takes = asked == question || (asked.library_id == question.library_id && (!held || newer));
    if (takes) replace_held(held, std::move(listing));
    else cl::release_beside_frame(std::move(listing));
  }
  if (current()) return held.get();
  // Once this question is the newest one asked, later frames just wait for it; without the test
  // each frame would copy and ask again.
  if (ch.listing_maker->newest() != question) {
    // Within what is left of the frame's time for the library's slices.
    if (cl::copy_library_slice(c.listing_copy, c.manifest, c.listing_revision, c.slices_until)) {
      // The job holds the copy, the question and the make function by value, so it reads neither
      // the live manifest nor the choices while the screen goes on changing them.
      std::shared_ptr<const cl::UserLibraryManifest> copy = c.listing_copy.copy;
      ch.listing_maker->ask(
          question, [make = ch.listing_maker->make, copy, question] { return make(copy, question); }, c.repaint);
    } else if (c.repaint) {
      c.repaint();
    }
  }
  // An older revision of the same library is still worth showing; a listing of another library is
  // not, and gives null.
  return held && held->library_id == question.library_id ? held.get() : nullptr;
}

}  // namespace

// The model returned belongs to the choices or to the listing held there. Take it anew each frame,
// as a later call may refill it or replace the listing.
const LibraryPanelModel& panel_model(LibraryState& library, LibraryChoices& ch) {
  if (!listed_beside_frame(library, ch)) {
    // Reached when a library has shrunk below the limit: its listing is no longer read, so its
    // memory is given back.
    if (ch.listing) replace_held(ch.listing, {});
    return panel_model(ch.panel_model, library.controller->manifest, library.controller->listing_revision,
                       library.screen.library_id);
  }
  // Gives callers an empty model to refer to while no listing is ready, so they need no null
  // check.
  static const LibraryPanelModel none;
  const LibraryListing* listing = shown_listing(library, ch);
  return listing ? listing->model : none;
}

// Only compares and never starts work. It looks at the choices stored in the screen, so it speaks
// for the other functions here only when they are given those same choices.
bool listing_is_current(const LibraryState& library) {
  const auto& c = *library.controller;
  const auto& ch = library.screen.choices;
  if (!listed_beside_frame(library, ch)) return ch.panel_model.revision == c.listing_revision;
  return listing_answers(ch.listing.get(), ListingQuestion{c.listing_revision, library.screen.library_id});
}

cl::LibraryQuery score_query(const LibraryScreenState& s, const LibraryChoices& ch) {
  cl::LibraryQuery q;
  q.text = s.search_text;
  q.library_id = s.library_id;
  // Folder, key, rating and difficulty apply in whatever mode is on; set_mode clears the folder
  // when Folders is left. Composer, genre and tag count only in their own mode, so a composer
  // still selected does not narrow the Genres list.
  q.root_id = ch.folder_root_id;
  q.folder_path = ch.folder_path;
  q.include_subfolders = ch.include_subfolders;
  if (ch.mode == LibraryMode::Composers) q.composer = ch.selected_composer;
  if (ch.mode == LibraryMode::Genres) q.genre = ch.selected_genre;
  if (ch.mode == LibraryMode::Tags) q.tag = ch.selected_tag;
  q.key_signature = ch.key_filter;
  q.min_rating = ch.min_rating;
  q.difficulty = ch.difficulty_filter;
  return q;
}

namespace {

// The rows are kept for the list of `scores` at `revision`, the screen's
// order and `query`.
const std::vector<const cl::ScoreRecord*>& kept_for(ListedScores& kept, std::uint64_t revision,
                                                    const std::vector<cl::ScoreRecord>& scores,
                                                    const LibraryScreenState& screen, cl::LibraryQuery query) {
  // The serial goes up whenever the rows are replaced or emptied, so a change can be told without
  // comparing the rows.
  ++kept.serial;
  kept.revision = revision;
  // The rows point into this array. Its address is kept so that listed_scores can tell when the
  // list has moved and the pointers are stale.
  kept.scores = scores.data();
  kept.count = scores.size();
  kept.descending = screen.descending;
  kept.sort = screen.sort;
  kept.query = std::move(query);
  return kept.rows;
}

}  // namespace

// Takes one of three ways: a filter over the shown listing, a search answered in a later frame, or
// a search within this call. Each returns kept.rows, whose pointers lead into the listing's copy
// in the first case and into the live manifest in the others.
const std::vector<const cl::ScoreRecord*>& listed_scores(LibraryState& library, LibraryChoices& ch) {
  auto& c = *library.controller;
  auto& kept = ch.listed;
  cl::LibraryQuery query = score_query(library.screen, ch);
  if (listed_beside_frame(library, ch) && !cl::searched_beside_frame(c, query, library.screen.sort)) {
    // Filters (and a sort) over the listing shown, through its cache; the
    // rows are its records.
    LibraryListing* listing = shown_listing(library, ch);
    if (!listing) {
      // Rows are emptied before their listing is let go, since they point into its records. The
      // serial moves only if there was something to drop, so waiting frames do not look like
      // changes.
      if (!kept.rows.empty()) ++kept.serial;
      kept.rows.clear();
      replace_held(kept.listing, {});
      kept.searching = true;
      return kept.rows;
    }
    // Comparing addresses is enough here: kept.listing shares ownership, so no new listing can
    // take the same address while it is held.
    if (kept.listing.get() == listing && kept.descending == library.screen.descending &&
        kept.sort == library.screen.sort && kept.query == query && !kept.searching)
      return kept.rows;
    const auto& scores = listing->library->scores;
    kept.rows = cl::search_scores(scores, query, library.screen.descending, library.screen.sort, listing->cache,
                                  listing->revision);
    kept.searching = false;
    // Done after the rows are replaced, so the old rows never outlive their records. Sharing the
    // listing keeps the new rows valid even when shown_listing later puts another in ch.listing.
    replace_held(kept.listing, std::shared_ptr<const LibraryListing>(ch.listing));
    return kept_for(kept, listing->revision, scores, library.screen, std::move(query));
  }
  const auto& scores = c.manifest.scores;
  // The rows stay valid while the list has not moved: a merge being written
  // only adds scores at its end (listed once it is whole).
  const bool same_library = kept.revision == c.listing_revision && kept.scores == scores.data();
  if (same_library && kept.descending == library.screen.descending && kept.sort == library.screen.sort &&
      kept.query == query)
    return kept.rows;
  if (cl::searched_beside_frame(c, query, library.screen.sort)) {
    // Typing goes on while a large library is searched: the rows of the
    // last text stay until the answer for this one is ready (none once the
    // library changed, as they may name records no longer there).
    auto rows = cl::search_library_scores_beside(c, query, library.screen.descending, library.screen.sort);
    kept.searching = !rows;
    if (!rows) {
      // Going from "ba" to "bac" at one revision keeps the rows of "ba" on show; if the revision
      // moved from 4 to 5 meanwhile, they are dropped.
      if (!same_library && !kept.rows.empty()) {
        kept.rows.clear();
        ++kept.serial;
      }
      // Leaves without kept_for, so the kept query is still the old one and the next call asks
      // again instead of taking these rows for the answer.
      return kept.rows;
    }
    kept.rows = std::move(*rows);
  } else {
    kept.searching = false;
    kept.rows = cl::search_library_scores(c, query, library.screen.descending, library.screen.sort);
  }
  return kept_for(kept, c.listing_revision, scores, library.screen, std::move(query));
}

// Hits are kept with the revision, text, kind and library they were found for, and are returned as
// they are while all four match.
const std::vector<cl::LibrarySearchHit>& listed_search_hits(LibraryState& library, LibraryChoices& ch) {
  auto& c = *library.controller;
  auto& kept = ch.listed_hits;
  const auto& screen = library.screen;
  if (listed_beside_frame(library, ch)) {
    // Found in the listing shown, beside the frame: the hits of the text
    // before stay until those of this one are ready.
    const LibraryListing* listing = shown_listing(library, ch);
    if (!listing) return kept.hits;
    // Uses the revision of the listing shown, which may trail the controller's, so the hits agree
    // with the model on display.
    const HitsQuestion question{listing->revision, screen.search_text, ch.search_kind, screen.library_id};
    auto is = [&](const HitsQuestion& q) {
      return kept.revision == q.revision && kept.text == q.text && kept.kind == q.kind &&
             kept.library_id == q.library_id;
    };
    if (is(question)) return kept.hits;
    if (!ch.hits_finder) ch.hits_finder = std::make_shared<HitsFinder>();
    if (auto found = ch.hits_finder->take()) {
      // Stores the question that was answered, not the one now on screen. If "ba" is answered
      // after "bach" was typed, its hits are shown, but `finding` stays true and the wait goes on.
      kept.revision = found->first.revision;
      kept.text = std::move(found->first.text);
      kept.kind = found->first.kind;
      kept.library_id = std::move(found->first.library_id);
      kept.hits = std::move(found->second);
    }
    kept.finding = !is(question);
    if (kept.finding && ch.hits_finder->newest() != question) {
      // The job shares the manifest, which therefore stays alive even if the listing is replaced
      // before the search ends.
      std::shared_ptr<const cl::UserLibraryManifest> copy = listing->library;
      ch.hits_finder->ask(
          question, [copy, question] { return bookmark_and_setlist_hits(*copy, question); }, c.repaint);
    }
    return kept.hits;
  }
  kept.finding = false;
  if (kept.revision == c.listing_revision && kept.text == screen.search_text && kept.kind == ch.search_kind &&
      kept.library_id == screen.library_id)
    return kept.hits;
  kept.hits.clear();
  auto take = [&](cl::LibrarySearchKind kind) {
    for (auto& hit : cl::search_library(c.manifest, screen.search_text, kind, screen.library_id))
      kept.hits.push_back(std::move(hit));
  };
  // All: the bookmarks, then the setlists; the scores are listed apart.
  if (ch.search_kind == cl::LibrarySearchKind::All) {
    take(cl::LibrarySearchKind::Bookmarks);
    take(cl::LibrarySearchKind::Setlists);
  } else if (ch.search_kind != cl::LibrarySearchKind::Scores) {
    take(ch.search_kind);
  }
  kept.revision = c.listing_revision;
  kept.text = screen.search_text;
  kept.kind = ch.search_kind;
  kept.library_id = screen.library_id;
  return kept.hits;
}

// The counts come in the order in which mode_name lists the modes; keep the two in step. Scores
// and setlists are counted over the whole manifest, facets over what the model collected.
std::vector<std::uint64_t> mode_counts(const cl::UserLibraryManifest& manifest, const LibraryPanelModel& model) {
  return {manifest.scores.size(),   model.folder_tree.size(), model.facets.composers.size(), model.facets.genres.size(),
          model.facets.tags.size(), manifest.setlists.size(), model.bookmark_count};
}

std::string_view mode_name(LibraryMode mode) {
  switch (mode) {
    case LibraryMode::AllScores: return "All Scores";
    case LibraryMode::Folders: return "Folders";
    case LibraryMode::Composers: return "Composers";
    case LibraryMode::Genres: return "Genres";
    case LibraryMode::Tags: return "Tags";
    case LibraryMode::Setlists: return "Setlists";
    case LibraryMode::Bookmarks: return "Bookmarks";
  }
  // Reached only by a value that is none of the named modes. With no default case, compilers can
  // warn when a new mode is left out above.
  return "";
}

// Leaving a mode drops its selection, so coming back starts unfiltered; choosing the mode already
// on keeps it.
void set_mode(LibraryChoices& ch, const std::vector<cl::LibraryFolderNode>& tree, LibraryMode mode) {
  if (mode == ch.mode) return;
  if (ch.mode == LibraryMode::Folders) reset_view_state(ch, tree, std::nullopt);
  if (ch.mode == LibraryMode::Composers) ch.selected_composer.reset();
  if (ch.mode == LibraryMode::Genres) ch.selected_genre.reset();
  if (ch.mode == LibraryMode::Tags) ch.selected_tag.reset();
  // Set last, because the tests above ask which mode is being left.
  ch.mode = mode;
}

// Replaces the folder filter with the one for `selection`. A path without components counts as no
// selection. One that matches no node is still remembered as selected_folder but filters nothing.
// Expanded folders are only added to, never closed.
void reset_view_state(LibraryChoices& ch, const std::vector<cl::LibraryFolderNode>& tree,
                      const std::optional<fs::path>& selection) {
  ch.folder_root_id.reset();
  ch.folder_path.reset();
  const bool given = selection && !cl::path_component_texts(*selection).empty();
  if (given) {
    if (const cl::LibraryFolderNode* node = cl::match_score_path(tree, *selection)) {
      ch.folder_root_id = node->root_id;
      // Under a real root the filter path is relative to it, so the first component is dropped:
      // "Music/Bach/Suites" becomes "Bach/Suites", and "Music" alone becomes an empty path that is
      // still set. Virtual nodes and those without a root keep their whole path.
      if (node->is_virtual || !node->root_id) {
        ch.folder_path = node->path;
      } else {
        fs::path inside;
        const auto parts = cl::path_component_texts(node->path);
        for (std::size_t i = 1; i < parts.size(); ++i) inside /= parts[i];
        ch.folder_path = inside;
      }
      // Opens each level down to the selection: for "Music/Bach" it looks up "Music", then
      // "Music/Bach". Prefixes with no node are passed over.
      fs::path prefix;
      for (const auto& part : cl::path_component_texts(*selection)) {
        prefix /= part;
        if (const cl::LibraryFolderNode* up = cl::match_score_path(tree, prefix)) ch.expanded_folders.insert(up->key);
      }
    }
  }
  ch.selected_folder = given ? selection : std::nullopt;
}

namespace {

// Adds up the durations of the items through `find`, which may return null. Items with no score or
// no duration are counted as unknown, and a score listed twice counts twice.
template <class Find>
SetlistDuration sum_items(const cl::SetlistRecord& setlist, Find&& find) {
  SetlistDuration out;
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
  std::uint64_t total = 0;
  for (const auto& item : setlist.items) {
    const cl::ScoreRecord* score = find(item.score_id);
    if (!score || !score->duration_seconds) {
      ++out.unknown;
      continue;
    }
    // Capped at every step, so the narrowing cast below loses nothing: 4294967290 plus 10 stays at
    // 4294967295.
    total = std::min(kMax, total + *score->duration_seconds);
  }
  out.seconds = static_cast<std::uint32_t>(total);
  return out;
}

}  // namespace

// Finds a score through the model's index in place of a scan. The result points into the model's
// own manifest, if it has one, and lives no longer than that.
const cl::ScoreRecord* indexed_score(const cl::UserLibraryManifest& manifest, const LibraryPanelModel& model,
                                     std::string_view id) {
  // The places are those of the manifest the model was made of.
  const auto& scores = model.manifest ? model.manifest->scores : manifest.scores;
  const auto it = model.score_index.find(std::string(id));
  if (it == model.score_index.end() || it->second >= scores.size()) return nullptr;
  const cl::ScoreRecord& s = scores[it->second];
  // Checked again together with the range above, as the list may have changed since the index was
  // built; a place that now holds another id gives null.
  return s.id == id ? &s : nullptr;
}

// Scans all scores for each item until the id is found, so the cost grows with items times scores.
// The overload with a model looks each id up instead.
SetlistDuration setlist_duration(const cl::SetlistRecord& setlist, const cl::UserLibraryManifest& manifest) {
  return sum_items(setlist, [&](std::string_view id) -> const cl::ScoreRecord* {
    for (const auto& s : manifest.scores)
      if (s.id == id) return &s;
    return nullptr;
  });
}

SetlistDuration setlist_duration(const cl::SetlistRecord& setlist, const cl::UserLibraryManifest& manifest,
                                 const LibraryPanelModel& model) {
  return sum_items(setlist, [&](std::string_view id) { return indexed_score(manifest, model, id); });
}

std::string setlist_summary_text(const cl::SetlistRecord& setlist, const cl::UserLibraryManifest& manifest,
                                 const LibraryPanelModel& model) {
  std::string out = setlist.name + " \u00b7 " + count_text(setlist.items.size(), "score", "scores");
  const SetlistDuration d = setlist_duration(setlist, manifest, model);
  if (d.seconds > 0) {
    // Rounds to the nearest minute: 89 s gives 1, 90 s gives 2, and under 30 s gives 0. Widened
    // first so that adding 30 to a capped total cannot wrap. Three items with 150 known seconds
    // and one unknown read "3 scores", then "3 min+"; with no known seconds the time is left out.
    out += " \u00b7 " + std::to_string((static_cast<std::uint64_t>(d.seconds) + 30) / 60) + " min";
    if (d.unknown != 0) out += "+";
  }
  return out;
}

}  // namespace tolvarine::client::library
