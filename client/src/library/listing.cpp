#include "tolvarine/client/library/listing.hpp"

#include <utility>

#include "tolvarine/base/worker_threads.hpp"
#include "tolvarine/client/library/model.hpp"
#include "tolvarine/core/library/worker/controller.hpp"

namespace tolvarine::client::library {
namespace cl = core::library;

std::shared_ptr<LibraryListing> make_listing(std::shared_ptr<const cl::UserLibraryManifest> library,
                                             const ListingQuestion& question) {
  auto out = std::make_shared<LibraryListing>();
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
  if (question.kind == cl::LibrarySearchKind::All) {
    take(cl::LibrarySearchKind::Bookmarks);
    take(cl::LibrarySearchKind::Setlists);
  } else if (question.kind != cl::LibrarySearchKind::Scores) {
    take(question.kind);
  }
  return hits;
}

void start_beside_frame(std::function<void()> run) {
  if (!cl::library_worker_threads().start("library listing", run)) run();
}

void release_beside_frame(std::shared_ptr<const void> held) {
  if (!held) return;
  // Released here when no thread can start (the work is dropped then).
  (void)cl::library_worker_threads().start("library free", [held = std::move(held)]() mutable { held.reset(); });
}

}  // namespace tolvarine::client::library
