// Contexts cloned from the one base context work on several threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "qpdf_peer.hpp"
#include "test_paths.hpp"
#include "tolvarine/render/context.hpp"

using namespace tolvarine::render;
namespace fs = std::filesystem;

TEST(ContextThreads, TwoThreadsOpenDocumentsAtOnce) {
  const fs::path engraved = fs::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/data";
  const std::vector<fs::path> files = {fs::path(TOLVARINE_TEST_DATA) / "pages.pdf", engraved / "ly_piano.pdf",
                                       engraved / "tex_piece.pdf", engraved / "abc_tune.pdf"};
  // Filled before the threads start and only read by them, so it needs no lock.
  std::vector<std::vector<PageSize>> expected;
  for (const auto& f : files) expected.push_back(peer::page_sizes(f));

  std::atomic<int> ready{0};
  std::atomic<int> wrong{0};
  auto work = [&](std::size_t first) {
    auto ctx = Context::create();
    if (!ctx) {
      ++wrong;
      return;
    }
    // Each thread waits here until both have a context, so that their opening of documents
    // overlaps.
    ++ready;
    while (ready.load() < 2) std::this_thread::yield();
    for (int round = 0; round < 10; ++round) {
      for (std::size_t k = 0; k < files.size(); ++k) {
        // Starting at 0 and 2, the threads go through the files as 0, 1, 2, 3 and 2, 3, 0, 1, so
        // at the same step they are on different files.
        const std::size_t i = (first + k) % files.size();
        auto doc = ctx->open_file(files[i]);
        // The page count must match before the pages are compared, since p also indexes
        // expected[i].
        if (!doc || doc->page_count() != static_cast<int>(expected[i].size())) {
          ++wrong;
          continue;
        }
        for (int p = 0; p < doc->page_count(); ++p) {
          auto size = doc->page_size(p);
          if (!size || std::abs(size->width - expected[i][p].width) > 0.01f ||
              std::abs(size->height - expected[i][p].height) > 0.01f)
            ++wrong;
        }
      }
    }
  };
  std::thread a(work, 0), b(work, 2);
  a.join();
  b.join();
  // Read after both joins, when no thread can still add to it.
  EXPECT_EQ(wrong.load(), 0);
}
