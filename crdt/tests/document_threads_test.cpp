// One document shared by threads: writers take turns, readers see whole
// transactions, and every update reaches the observer.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tolvarine/crdt/document.hpp"

using namespace tolvarine::crdt;

TEST(DocumentThreads, WritersTakeTurnsAndReadersSeeWholeTransactions) {
  constexpr int kWriters = 3, kRounds = 50;
  Doc doc(7);
  auto m = doc.get_or_create_map("m");
  std::mutex updates_mutex;
  std::vector<Bytes> updates;
  doc.observe_updates([&](std::span<const std::uint8_t> u, const std::optional<std::string>&) {
    std::lock_guard lock(updates_mutex);
    updates.emplace_back(u.begin(), u.end());
  });

  std::atomic<bool> writing{true};
  std::atomic<int> torn{0};
  std::thread reader([&] {
    while (writing.load()) {
      auto r = doc.read();
      // Each transaction writes a pair of keys, so a reader sees both or neither.
      for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kRounds; ++i) {
          const std::string key = std::to_string(w) + "-" + std::to_string(i);
          if (m.contains(r, key + "a") != m.contains(r, key + "b")) ++torn;
        }
    }
  });
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      for (int i = 0; i < kRounds; ++i) {
        const std::string key = std::to_string(w) + "-" + std::to_string(i);
        auto t = doc.write();
        ASSERT_TRUE(m.insert(t, key + "a", Value::integer(i)));
        ASSERT_TRUE(m.insert(t, key + "b", Value::integer(i)));
      }
    });
  }
  for (auto& t : writers) t.join();
  writing = false;
  reader.join();

  EXPECT_EQ(torn.load(), 0);
  EXPECT_EQ(m.length(doc.read()), static_cast<std::size_t>(2 * kWriters * kRounds));
  ASSERT_EQ(updates.size(), static_cast<std::size_t>(kWriters * kRounds));
  // The observer may see two commits in either order; applied in any order
  // the updates make the same document.
  Doc copy(8);
  for (const auto& u : updates) ASSERT_TRUE(copy.apply_update_v1(u));
  EXPECT_EQ(copy.read().state_vector(), doc.read().state_vector());
  auto copied = copy.read().find_map("m");
  ASSERT_TRUE(copied);
  EXPECT_EQ(copied->keys(copy.read()).size(), static_cast<std::size_t>(2 * kWriters * kRounds));
}
