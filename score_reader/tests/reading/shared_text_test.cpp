// The process-wide store of shared texts and its bounds.
#include "tolvarine/score_reader/reading/shared_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tolvarine/score_reader/reading/json.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {
namespace {

TEST(SharedTextStore, EqualTextsShareOneCopyUntilTheStoreIsFull) {
  SharedTextStore store(3, 12);
  const auto a = store.intern("quarter");
  const auto b = store.intern(std::string("quar") + "ter");
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->same_copy(*b));
  EXPECT_EQ(store.size(), 1u);
  const auto upper = store.intern("Quarter");  // 14 bytes in all: past the byte bound
  EXPECT_FALSE(upper);
  const auto half = store.intern("half");
  ASSERT_TRUE(half);
  EXPECT_FALSE(half->same_copy(*a));
  EXPECT_TRUE(store.intern("")->empty());  // always there, takes no room
  EXPECT_EQ(store.size(), 2u);
  EXPECT_EQ(store.bytes(), 11u);
  EXPECT_TRUE(store.intern("x"));                       // the third text, the twelfth byte
  EXPECT_FALSE(store.intern("y"));                      // no room left in either bound
  EXPECT_TRUE(store.intern("quarter")->same_copy(*a));  // stored texts are still found
}

TEST(SharedTextStore, ThreadsInterningAtOnceShareEachStoredCopy) {
  // Four threads intern the same hundred texts into a store with room for
  // fifty: a text is stored for all of them or for none.
  SharedTextStore store(50, 1 << 20);
  constexpr int texts = 100, threads = 4;
  std::vector<std::vector<std::optional<SharedText>>> got(threads, std::vector<std::optional<SharedText>>(texts));
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t)
    workers.emplace_back([&, t] {
      for (int i = 0; i < texts; ++i) {
        const int k = (i + 25 * t) % texts;
        got[t][k] = store.intern("text " + std::to_string(k));
      }
    });
  for (std::thread& w : workers) w.join();
  EXPECT_EQ(store.size(), 50u);
  int stored = 0;
  for (int k = 0; k < texts; ++k) {
    stored += got[0][k].has_value();
    for (int t = 1; t < threads; ++t) {
      ASSERT_EQ(got[t][k].has_value(), got[0][k].has_value()) << k;
      if (got[0][k]) {
        ASSERT_TRUE(got[t][k]->same_copy(*got[0][k])) << k;
      }
    }
  }
  EXPECT_EQ(stored, 50);
}

TEST(SharedTextStore, ACraftedReadingDoesNotGrowTheProcessStore) {
  // More distinct kinds than the process store holds, each twice.
  const std::size_t count = shared_text_max_texts + 100;
  std::string json = R"({"staff":0,"kinds":[)";
  for (std::size_t i = 0; i < 2 * count; ++i) json += (i ? ",\"k" : "\"k") + std::to_string(i % count) + "\"";
  json += R"(],"x":0,"y":0,"note":null})";
  auto read = read_reading_json<Articulation>(json);
  ASSERT_TRUE(read) << read.error().text();
  const std::vector<SharedText>& kinds = read->kinds;
  ASSERT_EQ(kinds.size(), 2 * count);
  EXPECT_LE(shared_texts().size(), shared_text_max_texts);
  EXPECT_LE(shared_texts().bytes(), shared_text_max_bytes);
  for (std::size_t i = 0; i < count; ++i) {
    ASSERT_EQ(kinds[i], "k" + std::to_string(i));
    // Past the bound the reading still shares one copy of each text.
    ASSERT_TRUE(kinds[i].same_copy(kinds[i + count])) << i;
  }
  // A text seen in an earlier reading is the same copy in a later one.
  auto again = read_reading_json<Articulation>(R"({"staff":0,"kinds":["k0"],"x":0,"y":0,"note":null})");
  ASSERT_TRUE(again);
  const auto stored = intern_text("k0");  // stored unless other tests filled the store first
  if (stored) {
    EXPECT_TRUE(again->kinds.at(0).same_copy(*stored));
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
