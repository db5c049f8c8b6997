// One document shared by threads: writers take turns, readers see whole
// transactions, and every update reaches the observer; a writer gets the
// lock among readers that never stop; observers removed while others
// commit, and two that remove each other; the undo manager and map names
// used from several threads at once (run under ThreadSanitizer too).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tolvarine/crdt/document.hpp"
#include "tolvarine/crdt/undo_manager.hpp"

using namespace tolvarine::crdt;
using namespace std::chrono_literals;

namespace {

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

// Runs `f` on a thread of its own; false when it has not returned within
// `limit`. A thread still stuck then cannot be joined, so the test program
// ends there.
bool returns_within(std::chrono::seconds limit, std::function<void()> f) {
  auto done = std::async(std::launch::async, std::move(f));
  if (done.wait_for(limit) == std::future_status::ready) return true;
  std::fprintf(stderr, "still waiting after %llds: a deadlock\n", static_cast<long long>(limit.count()));
  std::fflush(stderr);
  std::_Exit(1);
}

// A writer that waits holds off the readers that come after it, while a
// thread that holds a read transaction may still open another.
TEST(DocumentThreads, AWaitingWriterHoldsOffNewReaders) {
  Doc doc(9);
  auto m = doc.get_or_create_map("m");
  std::atomic<int> stage{0};
  bool read_again = false;
  std::thread holder([&] {
    auto held = doc.read();
    stage = 1;
    while (stage < 2) std::this_thread::yield();
    read_again = !m.contains(doc.read(), "k");
  });
  while (stage < 1) std::this_thread::yield();
  std::thread writer([&] {
    auto t = doc.write();
    m.insert(t, "k", Value::integer(1));
  });
  // Until the writer waits; bounded in case it never holds readers off.
  bool held_off = false;
  for (auto until = std::chrono::steady_clock::now() + 20s; !held_off && std::chrono::steady_clock::now() < until;) {
    held_off = !doc.try_read().has_value();
    std::this_thread::yield();
  }
  EXPECT_TRUE(held_off) << "a new reader went in ahead of the waiting writer";
  stage = 2;
  EXPECT_TRUE(returns_within(20s, [&] { holder.join(); }));
  EXPECT_TRUE(read_again);
  writer.join();
  EXPECT_TRUE(m.contains(doc.read(), "k"));
}

// Four threads that read the whole state in a loop, their transactions
// overlapping, never leave the lock free; a writer still gets it, again and
// again, long before the readers give up.
TEST(DocumentThreads, ReadersThatNeverStopDoNotStarveAWriter) {
  Doc doc(10);
  auto m = doc.get_or_create_map("m");
  {
    auto t = doc.write();
    for (int i = 0; i < 2000; ++i) m.insert(t, "k" + std::to_string(i), Value::bytes(Bytes(32, 1)));
  }
  std::atomic<bool> stop{false};
  std::atomic<int> reading{0};
  const auto give_up = std::chrono::steady_clock::now() + 30s;
  std::vector<std::thread> readers;
  for (int r = 0; r < 4; ++r) {
    readers.emplace_back([&] {
      ++reading;
      while (!stop && std::chrono::steady_clock::now() < give_up) {
        auto txn = doc.read();
        EXPECT_FALSE(txn.encode_state_as_update_v1().empty());
      }
    });
  }
  while (reading < 4) std::this_thread::yield();
  for (int i = 0; i < 20; ++i) {
    auto t = doc.write();
    m.insert(t, "w", Value::integer(i));
  }
  EXPECT_LT(std::chrono::steady_clock::now(), give_up) << "the writer got the lock only once the readers stopped";
  stop = true;
  for (auto& t : readers) t.join();
  EXPECT_EQ(m.get(doc.read(), "w")->as_integer(), 19);
}

// Threads that each commit small changes until stopped.
class Writers {
 public:
  Writers(Doc& doc, int count) {
    for (int w = 0; w < count; ++w) {
      threads_.emplace_back([this, &doc, w] {
        auto m = doc.get_or_create_map("m" + std::to_string(w));
        for (int i = 0; !stop_; ++i) {
          auto t = doc.write();
          m.insert(t, "k" + std::to_string(i % 16), Value::integer(i));
        }
      });
    }
  }
  ~Writers() { stop(); }
  void stop() {
    stop_ = true;
    for (auto& t : threads_)
      if (t.joinable()) t.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

TEST(DocumentThreads, UnobserveWaitsForCallsInFlight) {
  Doc doc(1);
  Writers writers(doc, 3);
  for (int round = 0; round < 200; ++round) {
    auto state = std::make_unique<std::atomic<int>>(round);
    auto id = doc.observe_updates([s = state.get()](auto, const auto&) {
      std::this_thread::yield();
      s->fetch_add(1);
    });
    std::this_thread::sleep_for(100us);
    doc.unobserve(id);
    state.reset();  // no call may still use it
  }
}

// Which of the two committing threads this is (0: neither).
thread_local int t_role = 0;

// Observer X, called on one thread, removes Y while Y, called on another
// thread at the same time, removes X: neither waits for the other for ever,
// and neither is called again.
TEST(DocumentThreads, ObserversThatRemoveEachOtherFromTwoThreads) {
  Doc doc(11);
  auto m = doc.get_or_create_map("m");
  std::mutex mutex;
  std::condition_variable cv;
  int running = 0;  // of X on thread 1 and Y on thread 2
  std::atomic<int> calls{0};
  std::uint64_t x = 0, y = 0;
  // Once both run, each removes the other.
  auto meet = [&] {
    std::unique_lock lock(mutex);
    ++running;
    cv.notify_all();
    cv.wait(lock, [&] { return running == 2; });
  };
  x = doc.observe_commits([&](const CommittedUpdate&) {
    ++calls;
    if (t_role != 1) return;
    meet();
    doc.unobserve(y);
  });
  y = doc.observe_commits([&](const CommittedUpdate&) {
    ++calls;
    if (t_role != 2) return;
    meet();
    doc.unobserve(x);
  });
  auto commit = [&](int i) {
    auto t = doc.write();
    m.insert(t, "k", Value::integer(i));
  };
  EXPECT_TRUE(returns_within(30s, [&] {
    std::thread first([&] {
      t_role = 1;
      commit(1);
    });
    std::thread second([&] {
      t_role = 2;
      commit(2);
    });
    first.join();
    second.join();
  }));
  const int before = calls;
  commit(3);
  EXPECT_EQ(calls, before);
}

TEST(DocumentThreads, CommitsCarryTheirOrder) {
  auto doc = std::make_shared<Doc>(2);
  std::mutex mutex;
  std::vector<std::pair<std::uint64_t, Bytes>> seen;
  doc->observe_commits([&](const CommittedUpdate& c) {
    std::lock_guard lock(mutex);
    seen.emplace_back(c.sequence, c.update);
  });
  std::vector<std::thread> threads;
  for (int w = 0; w < 4; ++w) {
    threads.emplace_back([&, w] {
      auto m = doc->get_or_create_map("m");
      for (int i = 0; i < 150; ++i) {
        auto t = doc->write();
        m.insert(t, "k" + std::to_string((w * 7 + i) % 20), Value::integer(w * 1000 + i));
        if (i % 5 == 0) m.remove(t, "k" + std::to_string(i % 20));
      }
    });
    threads.emplace_back([&] {
      for (int i = 0; i < 100; ++i) {
        auto r = doc->read();
        auto m = r.find_map("m");
        if (m) (void)m->length(r);
      }
    });
  }
  for (auto& t : threads) t.join();
  std::sort(seen.begin(), seen.end());
  ASSERT_EQ(seen.size(), 600u);
  Doc peer(3);
  for (std::size_t i = 0; i < seen.size(); ++i) {
    ASSERT_EQ(seen[i].first, i + 1);
    ASSERT_TRUE(peer.apply_update_v1(seen[i].second));
    ASSERT_FALSE(peer.read().pending()) << "applied in sequence order, nothing waits";
  }
  EXPECT_EQ(peer.read().encode_state_as_update_v1(), doc->read().encode_state_as_update_v1());
}

TEST(DocumentThreads, UndoManagerWorksUnderTheDocumentLock) {
  auto doc = std::make_shared<Doc>(4);
  auto m = doc->get_or_create_map("strokes_map");
  UndoManager um(doc, m);
  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  threads.emplace_back([&] {
    for (int i = 0; !stop; ++i) {
      auto t = doc->write();
      m.insert(t, "s" + std::to_string(i % 8), Value::bytes({static_cast<std::uint8_t>(i)}));
    }
  });
  threads.emplace_back([&] {
    while (!stop) {
      um.undo();
      um.redo();
    }
  });
  threads.emplace_back([&] {
    while (!stop) {
      (void)um.can_undo();
      (void)um.can_redo();
      um.stop_capturing();
    }
  });
  std::this_thread::sleep_for(300ms);
  stop = true;
  for (auto& t : threads) t.join();
  um.clear();
  EXPECT_FALSE(um.can_undo());
}

TEST(DocumentThreads, ChangeCommittedWhileUndoWaitsIsAnOrdinaryChange) {
  auto doc = std::make_shared<Doc>(5);
  auto m = doc->get_or_create_map("strokes_map");
  UndoManager um(doc, m);
  {
    auto t = doc->write();
    m.insert(t, "a", Value::bytes({1}));
  }
  um.stop_capturing();
  std::thread undoer;
  {
    auto t = doc->write();
    undoer = std::thread([&] { um.undo(); });
    std::this_thread::sleep_for(50ms);  // the undo now waits for the lock
    m.insert(t, "x", Value::bytes({2}));
  }
  undoer.join();
  auto contains = [&](const char* key) { return m.contains(doc->read(), key); };
  // "x" came first, so the undo took it back; the redo brings it back and
  // deletes nothing.
  EXPECT_FALSE(contains("x"));
  EXPECT_TRUE(contains("a"));
  EXPECT_TRUE(um.redo());
  EXPECT_TRUE(contains("x"));
  EXPECT_TRUE(contains("a"));
  EXPECT_TRUE(um.undo());
  EXPECT_TRUE(um.undo());
  EXPECT_FALSE(contains("a"));
}

TEST(DocumentThreads, MapNamesStayWhileMapsAreAdded) {
  Doc doc(6);
  auto first = doc.get_or_create_map("first");
  std::atomic<bool> started{false}, stop{false};
  std::size_t read = 0;
  std::thread reader([&] {
    do {
      read += first.name().size();
      started = true;
    } while (!stop);
  });
  while (!started) std::this_thread::yield();
  for (int i = 0; i < 3000; ++i) doc.get_or_create_map("map-" + std::to_string(i));
  stop = true;
  reader.join();
  EXPECT_GT(read, 0u);
  EXPECT_EQ(first.name(), "first");
}

}  // namespace
