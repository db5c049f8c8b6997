// The score map on the application side: the stored map read every frame,
// the guarded write, and the part-map analysis job run on a LilyPond trio in
// headless frames.
#include <chrono>
#include <filesystem>
#include <thread>

#include "frame/frame_rig.hpp"
#include "test_paths.hpp"
#include "tolvarine/base/files.hpp"
#include "tolvarine/base/hash.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/score_map/score_map.hpp"
#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::client::score_map {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The size limit 1 << 26 is 67,108,864 bytes (64 MiB). A failed read marks the test as failed but
// still returns empty bytes, since gtest's fatal ASSERT macros cannot be used in a function that
// returns a value.
Bytes fixture(const fs::path& path) {
  auto bytes = base::read_regular_file(path, 1 << 26);
  EXPECT_TRUE(bytes) << path;
  return bytes ? *bytes : Bytes{};
}
const fs::path kTrio = fs::path(TOLVARINE_SOURCE_DIR) / "core/tests/data/score_map/ly_trio.pdf";
const fs::path kSolo = fs::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/data/ly_violin.pdf";

struct MapRig : frame::FrameRig {
  score_map::ScoreMapRecord& record() { return app::record_of<score_map::ScoreMapRecord>(state()); }
  // Only the state changes here. A running job notices the new bytes at the next frame, while
  // start_analysis can be called straight after.
  void show(Bytes bytes) {
    state().document.source = app::LocalDocument{};
    state().document.pdf_bytes = std::move(bytes);
  }
  // An unset status and an empty one both come back as "", so a check against "" means that no
  // message shows.
  std::string status() { return state().document.status_text.value_or(""); }
  // Writes straight into the markup document, past write_score_map and its host check, so the
  // board record follows only after the next frame.
  void store_text(const std::string& text) {
    auto txn = state().document.markup_doc->write();
    txn.get_or_create_map(core::markup_maps::score_map).insert(txn, core::kScoreMapKey, crdt::Value::text(text));
  }
  void remove_text() {
    auto txn = state().document.markup_doc->write();
    txn.get_or_create_map(core::markup_maps::score_map).remove(txn, core::kScoreMapKey);
  }
  // Reads the text in the document rather than the parsed map in BoardRecord, so a text that gives
  // no map can still be seen as stored.
  std::optional<std::string> stored() {
    auto txn = state().document.markup_doc->read();
    return core::read_score_map_text(txn);
  }
};

// Three instruments are listed, but the bands name only 0 and 1. Index 2 is therefore valid in the
// list yet has nothing to show, which the part view cases rely on.
core::ScoreMap two_instruments() {
  core::ScoreMap m;
  m.page_count = 1;
  m.instruments = {{0, "Flute", "", 1}, {1, "Oboe", "", 1}, {2, "Horn", "", 1}};
  core::SystemMap s;
  s.bounds = {0.1f, 0.1f, 0.9f, 0.3f};
  s.bands = {{0, 0.1f, 0.2f}, {1, 0.2f, 0.3f}};
  m.pages = {{0, {s}}};
  return m;
}

// A named object because write_score_map takes a pointer, where null means removing the map.
const core::ScoreMap kTwo = two_instruments();

TEST(ScoreMapAnalysis, DetectsTheOpenScoreInTheBackground) {
  MapRig rig;
  rig.show(fixture(kTrio));
  ASSERT_TRUE(score_map::start_analysis(rig.state()));
  EXPECT_FALSE(score_map::start_analysis(rig.state())) << "one job at a time";
  // The job is cleared within a frame, so the test has to keep running frames rather than just
  // wait for the worker.
  ASSERT_TRUE(rig.frames_until([&] { return !rig.record().job; }));
  ASSERT_TRUE(rig.record().editor) << "the editor opens on the detected map";
  EXPECT_EQ(rig.record().editor->map.instruments.size(), 3u);
  EXPECT_EQ(rig.record().editor->map.pages.size(), 2u);
  EXPECT_EQ(rig.record().editor->page, 0u);
  EXPECT_TRUE(rig.record().editor->from_detection);
  EXPECT_EQ(rig.status(), "");
  EXPECT_FALSE(rig.stored()) << "nothing is stored until the user saves the map";
}

TEST(ScoreMapAnalysis, Failures) {
  struct Case {
    const char* what;
    Bytes pdf;
    std::string status;
  };
  const Case cases[] = {
      {"a solo part", fixture(kSolo), "No engraved staves were found in this PDF."},
      {"not a PDF", Bytes{'n', 'o', 'p', 'e'}, "This PDF could not be read: "},
  };
  for (const Case& c : cases) {
    MapRig rig;
    rig.show(c.pdf);
    ASSERT_TRUE(score_map::start_analysis(rig.state()));
    ASSERT_TRUE(rig.frames_until([&] { return !rig.record().job; })) << c.what;
    EXPECT_FALSE(rig.record().editor) << c.what;
    // Compared as a prefix because the unreadable case goes on with a reason after the colon,
    // which the test leaves open.
    EXPECT_TRUE(rig.status().starts_with(c.status)) << c.what << ": " << rig.status();
  }
}

TEST(ScoreMapAnalysis, CancelledOrReplacedJobsLeaveNoTrace) {
  MapRig rig;
  rig.show(fixture(kTrio));
  ASSERT_TRUE(score_map::start_analysis(rig.state()));
  // Taken before cancelling, since the job that holds it is gone from the record afterwards and
  // the flag must still be readable.
  const auto cancel = rig.record().job->progress.cancel;
  score_map::cancel_analysis(rig.state());
  EXPECT_FALSE(rig.record().job);
  EXPECT_EQ(cancel->load(), 1u);
  // A new job may start at once.
  ASSERT_TRUE(score_map::start_analysis(rig.state()));
  // A choice that is not empty, so that its clearing by the next frame can be seen.
  app::record_of<records::BoardRecord>(rig.state()).part_view_selection = {1};
  // Other bytes replace the PDF while the job runs.
  Bytes other = fixture(kTrio);
  // One more byte is enough to make this different content, although the score is the same.
  other.push_back('\n');
  rig.show(other);
  rig.frame();
  EXPECT_FALSE(rig.record().job);
  EXPECT_TRUE(app::record_of<records::BoardRecord>(rig.state()).part_view_selection.empty());
  // Gives the dropped jobs time to finish. A late result that was still taken would open the
  // editor or set a status.
  for (int i = 0; i < 50; ++i) rig.frame();
  EXPECT_FALSE(rig.record().editor);
  EXPECT_EQ(rig.status(), "");

  // A worker that ends without a result.
  auto [tx, rx] = base::make_channel<core::ScoreMapDetection>();
  { auto gone = std::move(tx); }
  rig.record().job = score_map::ScoreMapJob{std::move(rx), {}};
  // The hand-made job must carry the fingerprint of the open PDF. Otherwise it would count as a
  // job for replaced bytes, which goes without a message, and the status below would not appear.
  rig.record().job_pdf = base::fingerprint_bytes(*rig.state().document.pdf_bytes);
  rig.frame();
  EXPECT_FALSE(rig.record().job);
  EXPECT_EQ(rig.status(), "The analysis stopped unexpectedly.");
}

// The arguments are pages done and pages in total. With 2 of 10 done, page 3 is being read; with 1
// of 1 done, matching has begun. Both 0 and 0 are also equal, so a total of zero has to be told
// apart first.
TEST(ScoreMapAnalysis, ProgressLine) {
  EXPECT_EQ(score_map::score_reading_progress_text(0, 0), "Opening the score…");
  EXPECT_EQ(score_map::score_reading_progress_text(0, 1), "Reading page 1 of 1…");
  EXPECT_EQ(score_map::score_reading_progress_text(2, 10), "Reading page 3 of 10…");
  EXPECT_EQ(score_map::score_reading_progress_text(1, 1), "Matching instruments…");
}

TEST(StoredScoreMap, ReadEveryFrameParsedOnlyWhenChanged) {
  MapRig rig;
  rig.frame();
  EXPECT_FALSE(app::record_of<records::BoardRecord>(rig.state()).score_map);
  ASSERT_TRUE(score_map::write_score_map(rig.state(), &kTwo));
  // No frame runs in between: the write itself updates the board record.
  ASSERT_TRUE(app::record_of<records::BoardRecord>(rig.state()).score_map);
  EXPECT_EQ(*app::record_of<records::BoardRecord>(rig.state()).score_map, two_instruments());
  // An unchanged text is not read again: a mark left on the held map stays.
  app::record_of<records::BoardRecord>(rig.state()).score_map->page_count = 99;
  rig.frame();
  rig.frame();
  EXPECT_EQ(app::record_of<records::BoardRecord>(rig.state()).score_map->page_count, 99u);

  // A newer version, or an unreadable text, gives no map and stays stored.
  const std::string newer = R"({"version":2,"page_count":1,"instruments":[],"pages":[]})";
  for (const std::string& text : {newer, std::string("{not json")}) {
    rig.store_text(text);
    rig.frame();
    EXPECT_FALSE(app::record_of<records::BoardRecord>(rig.state()).score_map) << text;
    EXPECT_EQ(rig.stored(), text);
  }
  // A rejected text does not block later ones; the next valid text is parsed again.
  rig.store_text(core::score_map_to_json(two_instruments()));
  rig.frame();
  EXPECT_TRUE(app::record_of<records::BoardRecord>(rig.state()).score_map);
  rig.remove_text();
  rig.frame();
  EXPECT_FALSE(app::record_of<records::BoardRecord>(rig.state()).score_map);
  // Writing no map removes the key.
  ASSERT_TRUE(score_map::write_score_map(rig.state(), &kTwo));
  ASSERT_TRUE(score_map::write_score_map(rig.state(), nullptr));
  EXPECT_FALSE(rig.stored());
  EXPECT_FALSE(app::record_of<records::BoardRecord>(rig.state()).score_map);
}

// The choice is set before the map is written, and the write alone decides whether it stays. One
// unusable index drops the whole choice: {0, 2} becomes empty instead of shrinking to {0}, and 7
// lies past the three instruments.
TEST(StoredScoreMap, ThePartViewChoiceOutlivesOnlyMapsThatKeepItsInstruments) {
  struct Case {
    std::vector<std::uint16_t> chosen;  // indices into the instruments
    bool kept;
  };
  // Flute and Oboe have bands, Horn has none.
  const Case cases[] = {{{0, 1}, true}, {{1}, true}, {{2}, false}, {{0, 2}, false}, {{7}, false}};
  for (const Case& c : cases) {
    MapRig rig;
    app::record_of<records::BoardRecord>(rig.state()).part_view_selection = c.chosen;
    ASSERT_TRUE(score_map::write_score_map(rig.state(), &kTwo));
    EXPECT_EQ(app::record_of<records::BoardRecord>(rig.state()).part_view_selection.empty(), !c.kept);
  }
}

// Role 1 is the host. Roles 0 and 2 get false, an untouched document and the message, and a new
// rig for each role keeps one refusal's status out of the next case.
TEST(StoredScoreMap, OnlyTheRoomsHostMayWriteIt) {
  for (std::uint8_t role : {std::uint8_t{0}, std::uint8_t{2}, std::uint8_t{1}}) {
    MapRig rig;
    rig.state().document.source = app::RoomDocument{"ABC", std::nullopt, role};
    const bool host = role == 1;
    EXPECT_EQ(score_map::write_score_map(rig.state(), &kTwo), host);
    EXPECT_EQ(rig.stored().has_value(), host);
    EXPECT_EQ(rig.status(), host ? "" : "Only the room's host can split the score or change its part map.");
  }
}

}  // namespace
}  // namespace tolvarine::client::score_map
