#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "library/library_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/library/listing.hpp"
#include "tolvarine/client/library/model.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/core/library/worker/controller.hpp"

namespace tolvarine::client::library {
namespace {

namespace lib = client::library;

// A gate the work beside the frame waits at until it is opened.
struct ListingGate {
  std::mutex mutex;
  std::condition_variable changed;
  bool open = true;
  int arrived = 0;
  void set(bool to) {
    {
      std::lock_guard lock(mutex);
      open = to;
    }
    changed.notify_all();
  }
  void pass() {
    std::unique_lock lock(mutex);
    ++arrived;
    changed.notify_all();
    changed.wait(lock, [&] { return open; });
  }
  int arrivals() {
    std::lock_guard lock(mutex);
    return arrived;
  }
  void wait_arrived(int n) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return arrived >= n; });
  }
};
// Opens the gate on the way out, before what waits at it is waited for.
struct OpenOnExit {
  ListingGate& gate;
  ~OpenOnExit() { gate.set(true); }
};

lib::LibraryState& listing_state(LibraryRig& rig) { return app::record_of<lib::LibraryState>(rig.state()); }

// Scores titled "Nocturne 1" and on, with a bookmark "Quodlibet coda" on the
// first.
void add_nocturnes(LibraryRig& rig, int count) {
  auto& m = rig.library().manifest;
  const cl::ScoreRecord model = m.scores[0];
  for (int i = 0; i < count; ++i) {
    cl::ScoreRecord s = model;
    s.id = "nocturne-" + std::to_string(i);
    s.title = "Nocturne " + std::to_string(i + 1);
    s.sha256_hash = std::string(64, 'b') + std::to_string(i);
    s.bookmarks.clear();
    if (i == 0) s.bookmarks.push_back({"bm-coda", "Quodlibet coda", 1, std::nullopt, 0});
    m.scores.push_back(std::move(s));
  }
  cl::mark_library_changed(rig.library());
}

// A library listed beside the frame: what the screen shows keeps to the
// last listing made while the next one is held (the frames go on), and the
// next one reaches the screen by itself once it is made: the score list,
// the counts and the bookmark hits of a search.
TEST(LibraryListing, AListingMadeBesideTheFrameReachesTheScreenByItself) {
  ListingGate gate;
  LibraryRig rig;
  const OpenOnExit opener{gate};
  rig.frame();
  auto& state = listing_state(rig);
  auto& ch = state.screen.choices;
  ch.list_beside_from = 1;
  add_nocturnes(rig, 12);
  ch.listing_maker = std::make_shared<lib::ListingMaker>();
  ch.listing_maker->make = [&gate](std::shared_ptr<const cl::UserLibraryManifest> library,
                                   const lib::ListingQuestion& question) {
    gate.pass();
    return lib::make_listing(std::move(library), question);
  };
  ASSERT_TRUE(rig.frames_until([&] { return rig.has_title("Nocturne 12"); })) << rig.all_text();
  EXPECT_TRUE(lib::listing_is_current(state));

  gate.set(false);
  auto& m = rig.library().manifest;
  m.scores.back().title = "Berceuse";
  cl::mark_library_changed(rig.library());
  ASSERT_TRUE(rig.frames_until([&] { return gate.arrivals() >= 2; })) << "the next listing is asked for";
  EXPECT_FALSE(lib::listing_is_current(state));
  for (int i = 0; i < 3; ++i) rig.frame();
  EXPECT_TRUE(rig.has_title("Nocturne 12")) << "the last listing stays while the next is made";
  EXPECT_FALSE(rig.has_title("Berceuse"));
  gate.set(true);
  ASSERT_TRUE(rig.frames_until([&] { return rig.has_title("Berceuse"); })) << rig.all_text();
  EXPECT_FALSE(rig.has_title("Nocturne 12"));
  EXPECT_TRUE(lib::listing_is_current(state));

  state.screen.search_text = "quodlibet";
  ASSERT_TRUE(rig.frames_until([&] { return rig.has_text("Quodlibet coda"); })) << rig.all_text();
  EXPECT_FALSE(ch.listed_hits.finding);
}

// The frame takes the last listing made, and never one older than the one
// it shows: a listing of an earlier revision that comes after it is
// dropped, while the listing of the library as it is now is always taken.
TEST(LibraryListing, AStaleListingNeverReplacesANewerOne) {
  LibraryRig rig;
  rig.frame();
  auto& state = listing_state(rig);
  auto& ch = state.screen.choices;
  ch.list_beside_from = 1;
  add_nocturnes(rig, 3);
  ASSERT_TRUE(rig.frames_until([&] { return lib::listing_is_current(state) && rig.has_title("Nocturne 3"); }));
  const std::uint64_t shown = ch.listing->revision;
  ASSERT_GT(shown, 0u);

  auto stale = std::make_shared<cl::UserLibraryManifest>(rig.library().manifest);
  stale->scores.back().title = "Stale title";
  // Made and handed over before the frame asks for the library as it is.
  auto made_for = [&](std::uint64_t revision) {
    const lib::ListingQuestion question{revision, state.screen.library_id};
    ch.listing_maker->ask(question, [stale, question] { return lib::make_listing(stale, question); }, {});
    ch.listing_maker->wait_idle();
  };
  cl::mark_library_changed(rig.library());
  made_for(shown - 1);
  rig.frame();
  EXPECT_FALSE(rig.has_title("Stale title")) << "older than the one shown";
  EXPECT_EQ(ch.listing->revision, shown);
  ASSERT_TRUE(rig.frames_until([&] { return lib::listing_is_current(state); }));
  EXPECT_TRUE(rig.has_title("Nocturne 3"));

  cl::mark_library_changed(rig.library());
  made_for(rig.library().listing_revision);
  rig.frame();
  EXPECT_TRUE(rig.has_title("Stale title")) << "made for the library as it is now";
  EXPECT_TRUE(lib::listing_is_current(state));
}

}  // namespace
}  // namespace tolvarine::client::library
