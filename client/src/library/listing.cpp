/*
 * Turns a shared manifest into what the library screen reads: a full listing with its model and
 * search cache, or the bookmark and setlist hits of one question. Both functions work only from
 * the library and question they are given.
 */
#include "tolvarine/client/library/listing.hpp"

#include <utility>

#include "tolvarine/client/library/model.hpp"

namespace tolvarine::client::library {
namespace cl = core::library;

std::shared_ptr<LibraryListing> make_listing(std::shared_ptr<const cl::UserLibraryManifest> library,
                                             const ListingQuestion& question) {
  auto out = std::make_shared<LibraryListing>();
  // Set before the model is built, since the model keeps the address of this manifest and the
  // listing has to own it for as long.
  out->library = std::move(library);
  out->revision = question.revision;
  out->library_id = question.library_id;
  (void)panel_model(out->model, *out->library, question.revision, question.library_id);
  // The search texts and the order the screen opens on.
  (void)cl::search_scores(out->library->scores, cl::LibraryQuery{}, false, cl::LibrarySortKey::Title, out->cache,
                          question.revision);
  return out;
}

std::vector<cl::LibrarySearchHit> bookmark_and_setlist_hits(const cl::UserLibraryManifest& library,
                                                            const HitsQuestion& question) {
  std::vector<cl::LibrarySearchHit> hits;
  auto take = [&](cl::LibrarySearchKind kind) {
    for (auto& hit : cl::search_library(library, question.text, kind, question.library_id))
      hits.push_back(std::move(hit));
  };
  // The order is fixed, bookmarks before setlists; a question for Scores gets an empty result.
  if (question.kind == cl::LibrarySearchKind::All) {
    take(cl::LibrarySearchKind::Bookmarks);
    take(cl::LibrarySearchKind::Setlists);
  } else if (question.kind != cl::LibrarySearchKind::Scores) {
    take(question.kind);
  }
  return hits;
}

}  // namespace tolvarine::client::library
