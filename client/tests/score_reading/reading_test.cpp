// The background reading of the open score: a LilyPond score opened in
// headless frames is read on a worker thread and its pages arrive; closing
// the document drops the reading; and, with job bodies the test controls,
// which documents count as the same, that only the newest job's result is
// published, and that a job ending without a result leaves an empty reading.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>

#include "frame/frame_rig.hpp"
#include "room/peers.hpp"
#include "test_paths.hpp"
#include "tolvarine/base/files.hpp"
#include "tolvarine/base/hash.hpp"
#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/metronome/engine.hpp"
#include "tolvarine/client/score_reading/reading.hpp"

namespace tolvarine::client::score_reading {
namespace {

namespace fs = std::filesystem;
using app::ScoreReadingResult;
using score_reading::ScoreReadingBody;
using Bytes = std::vector<std::uint8_t>;

// Three pages engraved by LilyPond, one system each.
const fs::path kThreePages = fs::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/data/reading/three_pages.pdf";

using platform::testing::wait_until;

// A reading of `pages` empty pages, to tell the jobs' results apart.
ScoreReadingResult pages_result(std::size_t pages) {
  auto reading = std::make_shared<score_reader::Carried>();
  reading->pages.resize(pages);
  return {std::move(reading), std::make_shared<const app::ReadingExtras>()};
}

struct ReadingRig : frame::FrameRig {
  fs::path dir = fs::temp_directory_path() / ("tolvarine-reading-" + std::to_string(::getpid()));
  ReadingRig() {
    fs::create_directories(dir);
    state().document.source = app::NoDocument{};
  }
  ~ReadingRig() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  app::DocumentRecord& doc() { return state().document; }
  // The per-frame step alone, with this body, on a PDF of these bytes.
  void step(const ScoreReadingBody& body) { score_reading::refresh_score_reading(state(), runner.context(), body); }
  void show(Bytes bytes) {
    doc().source = app::LocalDocument{};
    doc().pdf_bytes = std::move(bytes);
  }
};

// A 3/4 score opened: once its reading has come, the metronome counts three
// beats, as if the user had chosen them; the same score read again (its
// corrections changed, say) leaves a later choice of the user's alone.
TEST(ScoreReading, TheMetronomeTakesTheMeterOfTheScoreOpened) {
  ReadingRig rig;
  rig.state().history.path = rig.dir / "settings.json";
  const fs::path pdf = rig.dir / "ly_violin.pdf";
  fs::copy_file(fs::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/data/ly_violin.pdf", pdf);
  ASSERT_EQ(rig.state().history.config.metronome.beats, 4);
  app::open_document(rig.state(), rig.runner.context(), pdf);
  ASSERT_TRUE(rig.frames_until([&] { return rig.doc().reading != nullptr && !rig.doc().reading_job; }));
  EXPECT_EQ(metronome::score_meter_beats(*rig.doc().reading), 3);
  EXPECT_EQ(rig.state().history.config.metronome.beats, 3);
  auto config = rig.state().history.config.metronome;
  config.beats = 6;
  metronome::set_metronome_config(rig.state(), config);
  metronome::follow_score_meter(rig.state(), rig.doc().reading_key->fingerprint, *rig.doc().reading);
  EXPECT_EQ(rig.state().history.config.metronome.beats, 6);
  // A reading without a meter changes nothing.
  EXPECT_FALSE(metronome::score_meter_beats(*pages_result(2).reading));
  app::close_document(rig.state());
}

TEST(ScoreReading, AnOpenedScoreIsReadInTheBackgroundAndClosingDropsIt) {
  ReadingRig rig;
  const fs::path pdf = rig.dir / "three_pages.pdf";
  fs::copy_file(kThreePages, pdf);
  rig.frame();
  EXPECT_FALSE(rig.doc().reading_job) << "no job before a document opens";
  app::open_document(rig.state(), rig.runner.context(), pdf);
  ASSERT_TRUE(rig.frames_until([&] { return rig.doc().reading != nullptr; })) << "the reading arrived";
  EXPECT_EQ(rig.doc().reading->pages.size(), 3u);
  EXPECT_FALSE(rig.doc().reading_job);
  ASSERT_TRUE(rig.doc().reading_key && rig.doc().pdf_bytes);
  EXPECT_EQ(rig.doc().reading_key->fingerprint, base::fingerprint_bytes(*rig.doc().pdf_bytes));
  EXPECT_TRUE(rig.doc().reading_key->override_entry.empty());
  // The score's name in its confirmation keys: the SHA-256 its verdicts use.
  ASSERT_TRUE(rig.doc().reading_extras);
  EXPECT_EQ(rig.doc().reading_extras->document_key,
            base::sha256_bytes_hex(base::ByteSpan(rig.doc().pdf_bytes->data(), rig.doc().pdf_bytes->size())));
  const auto published = rig.doc().reading;
  rig.frame();
  EXPECT_EQ(rig.doc().reading, published) << "an unchanged document is not read again";

  app::close_document(rig.state());
  rig.frame();
  EXPECT_FALSE(rig.doc().reading);
  EXPECT_FALSE(rig.doc().reading_key);
  EXPECT_FALSE(rig.doc().reading_job);
}

TEST(ScoreReading, DocumentsOfOneSizeHeadAndTailCountAsOne) {
  struct Case {
    const char* what;
    std::size_t size;
    std::function<void(Bytes&)> change;
    bool new_job;
  };
  const Case cases[] = {
      {"the same bytes", 20000, [](Bytes&) {}, false},
      {"a byte changed between head and tail", 20000, [](Bytes& b) { b[10000] ^= 1; }, false},
      {"a byte of the head", 20000, [](Bytes& b) { b[4095] ^= 1; }, true},
      {"a byte of the tail", 20000, [](Bytes& b) { b[b.size() - 4096] ^= 1; }, true},
      {"one byte longer", 20000, [](Bytes& b) { b.push_back(0); }, true},
      {"a small file changed in its middle", 5000, [](Bytes& b) { b[2500] ^= 1; }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReadingRig rig;
    auto jobs = std::make_shared<std::atomic<int>>(0);
    const ScoreReadingBody count = [jobs](Bytes, score_reader::ReaderOverrides, app::ScoreReadingSender) { ++*jobs; };
    Bytes first(c.size);
    for (std::size_t i = 0; i < first.size(); ++i) first[i] = static_cast<std::uint8_t>(i * 7);
    Bytes second = first;
    c.change(second);
    rig.show(first);
    rig.step(count);
    ASSERT_TRUE(wait_until([&] { return *jobs == 1; }));
    // Every job start installs fresh extras.
    const auto extras = rig.doc().reading_extras;
    rig.show(second);
    rig.step(count);
    EXPECT_EQ(rig.doc().reading_extras != extras, c.new_job);
    if (c.new_job) {
      EXPECT_TRUE(wait_until([&] { return *jobs == 2; }));
    }
  }
}

// A body that waits for its gate, then sends a reading of `pages` pages.
struct GatedJob {
  std::shared_ptr<std::promise<void>> gate = std::make_shared<std::promise<void>>();
  std::shared_future<void> opened = gate->get_future().share();
  std::shared_ptr<std::atomic<bool>> sent = std::make_shared<std::atomic<bool>>(false);
  ScoreReadingBody body(std::size_t pages) const {
    return [pages, opened = opened, sent = sent](Bytes, score_reader::ReaderOverrides, app::ScoreReadingSender tx) {
      opened.wait();
      tx.send(pages_result(pages));
      *sent = true;
    };
  }
};

TEST(ScoreReading, ANewDocumentSupersedesTheRunningJob) {
  ReadingRig rig;
  GatedJob first, second;
  rig.show(Bytes(100, 'a'));
  rig.step(first.body(1));
  rig.show(Bytes(100, 'b'));
  rig.step(second.body(2));
  first.gate->set_value();
  ASSERT_TRUE(wait_until([&] { return first.sent->load(); }));
  for (int i = 0; i < 5; ++i) rig.step(second.body(2));
  EXPECT_FALSE(rig.doc().reading) << "the first document's result is never published";
  EXPECT_TRUE(rig.doc().reading_job);
  second.gate->set_value();
  ASSERT_TRUE(wait_until([&] {
    rig.step(second.body(2));
    return rig.doc().reading != nullptr;
  }));
  EXPECT_EQ(rig.doc().reading->pages.size(), 2u);
  EXPECT_FALSE(rig.doc().reading_job);
}

TEST(ScoreReading, AJobEndingWithoutAResultLeavesAnEmptyReading) {
  const std::pair<const char*, ScoreReadingBody> bodies[] = {
      {"returns without sending", [](Bytes, score_reader::ReaderOverrides, app::ScoreReadingSender) {}},
      {"throws",
       [](Bytes, score_reader::ReaderOverrides, app::ScoreReadingSender) -> void {
         throw std::runtime_error("unreadable");
       }},
      {"the real reader on bytes that are no PDF", score_reading::read_score_with_overrides},
  };
  for (const auto& [what, body] : bodies) {
    SCOPED_TRACE(what);
    ReadingRig rig;
    rig.show(Bytes(64, 'x'));
    rig.step([](Bytes, score_reader::ReaderOverrides, app::ScoreReadingSender tx) { tx.send(pages_result(4)); });
    ASSERT_TRUE(wait_until([&] {
      rig.step(nullptr);
      return rig.doc().reading != nullptr;
    }));
    rig.show(Bytes(64, 'y'));
    rig.step(body);
    ASSERT_TRUE(wait_until([&] {
      rig.step(nullptr);
      return rig.doc().reading != nullptr;
    }));
    EXPECT_TRUE(rig.doc().reading->pages.empty()) << "never the previous document's reading";
    EXPECT_FALSE(rig.doc().reading_job);
  }
}

}  // namespace
}  // namespace tolvarine::client::score_reading
