// The engraved check of the open PDF in headless frames: the quick staff
// probe on its own std::thread ("score-map-probe") over a LilyPond trio, a
// scanned page, a solo part and bytes that are no PDF; the probe run once
// per content; and what the View menu's split entry makes of its outcome,
// with the split asked for while the check runs (a probe channel the test
// holds, so nothing waits on a thread).
#include <chrono>
#include <filesystem>
#include <thread>

#include "frame/frame_rig.hpp"
#include "test_paths.hpp"
#include "tolvarine/base/files.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/score_map/part_map_entries.hpp"
#include "tolvarine/client/score_map/score_map.hpp"

namespace tolvarine::client::score_map {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes fixture(const fs::path& path) {
  auto bytes = base::read_regular_file(fs::path(TOLVARINE_SOURCE_DIR) / path, 1 << 26);
  EXPECT_TRUE(bytes) << path;
  return bytes ? *bytes : Bytes{};
}
const fs::path kTrio = "core/tests/data/score_map/ly_trio.pdf";
const fs::path kScan = "render/tests/data/scan.pdf";
const fs::path kSolo = "score_reader/tests/data/ly_violin.pdf";

constexpr char kSplit[] = "Split by Instrument…  (Experimental)";
constexpr char kEdit[] = "Edit Part Map…  (Experimental)";
constexpr char kChecking[] = "Checking whether this PDF is engraved…";
constexpr char kScanned[] = "This PDF is a scanned image. Splitting by instrument needs an engraved PDF.";
constexpr char kOneStaff[] = "This PDF has one staff per system, so there is nothing to split.";
constexpr char kUnreadable[] = "This PDF could not be read.";

core::ScoreMap flute_and_oboe() {
  core::ScoreMap m;
  m.page_count = 1;
  m.instruments = {{0, "Flute", "", 1}, {1, "Oboe", "", 1}};
  core::SystemMap s;
  s.bounds = {0.1f, 0.1f, 0.9f, 0.3f};
  s.bands = {{0, 0.1f, 0.2f}, {1, 0.2f, 0.3f}};
  m.pages = {{0, {s}}};
  return m;
}

struct ProbeRig : frame::FrameRig {
  score_map::ScoreMapRecord& record() { return app::record_of<score_map::ScoreMapRecord>(state()); }
  std::uint16_t outcome() { return record().probe.outcome; }
  void show(Bytes bytes) { state().document.pdf_bytes = std::move(bytes); }
  std::string status() { return state().document.status_text.value_or(""); }
  std::optional<chrome::MenuEntry> entry(const char* label) {
    const auto rows = chrome::view_menu_entries(state(), runner.context());
    const chrome::MenuEntry* e = chrome::find_menu_entry(rows, label);
    return e ? std::optional(*e) : std::nullopt;
  }
  // A check of the open bytes that answers when the test sends.
  base::Sender<core::StaffProbe> hold_check() {
    auto [tx, rx] = base::make_channel<core::StaffProbe>();
    record().probe = {std::move(rx), score_map::open_pdf_fingerprint(state()), score_map::kScoreProbeRunning};
    return std::move(tx);
  }
  // The check of the open bytes as if it had ended with `outcome`.
  void checked(std::uint16_t outcome) {
    record().probe = {std::nullopt, score_map::open_pdf_fingerprint(state()), outcome};
  }
};

TEST(EngravedCheck, ProbesTheOpenPdfOnItsOwnThread) {
  struct Case {
    const char* what;
    Bytes pdf;
    std::uint16_t outcome;
    bool enabled;
    std::string hover;
  };
  const Case cases[] = {
      {"a LilyPond trio", fixture(kTrio), 0, true, ""},
      {"a scanned page", fixture(kScan), 1, false, kScanned},
      {"a LilyPond solo part", fixture(kSolo), 2, false, kOneStaff},
      {"bytes that are no PDF", Bytes{'n', 'o', 'p', 'e'}, 3, false, kUnreadable},
  };
  for (const Case& c : cases) {
    ProbeRig rig;
    EXPECT_EQ(rig.outcome(), score_map::kScoreProbeRunning) << "nothing known before the first frame";
    rig.show(c.pdf);
    rig.frame();
    ASSERT_TRUE(rig.frames_until([&] { return rig.outcome() != score_map::kScoreProbeRunning; })) << c.what;
    EXPECT_EQ(rig.outcome(), c.outcome) << c.what;
    EXPECT_FALSE(rig.record().probe.result) << c.what;
    const auto split = rig.entry(kSplit);
    ASSERT_TRUE(split) << c.what;
    EXPECT_EQ(split->enabled, c.enabled) << c.what;
    EXPECT_EQ(split->hover, c.hover) << c.what;
    EXPECT_EQ(split->disabled_hover, c.hover) << c.what;
    if (c.enabled) continue;
    // Asked for anyway, the split only gives the reason.
    score_map::split_or_edit_part_map(rig.state());
    EXPECT_EQ(rig.status(), c.hover) << c.what;
    EXPECT_FALSE(rig.record().job) << c.what;
  }
}

TEST(EngravedCheck, RunsOncePerContentAndANewPdfStartsAfresh) {
  ProbeRig rig;
  rig.show(fixture(kTrio));
  rig.frame();
  ASSERT_TRUE(rig.frames_until([&] { return rig.outcome() == 0; }));
  // The same bytes opened again are not probed again.
  rig.show(fixture(kTrio));
  rig.frame();
  EXPECT_FALSE(rig.record().probe.result);
  EXPECT_EQ(rig.outcome(), 0);

  // Other bytes: the analysis, the editor and the part view's choice of the
  // old score go at once, and the new PDF is checked.
  ASSERT_TRUE(score_map::start_analysis(rig.state()));
  const auto cancel = rig.record().job->progress.cancel;
  rig.record().editor = score_map::open_editor(flute_and_oboe(), true);
  app::record_of<records::BoardRecord>(rig.state()).part_view_selection = {1};
  rig.show(fixture(kScan));
  rig.frame();
  EXPECT_FALSE(rig.record().job);
  EXPECT_EQ(cancel->load(), 1u);
  EXPECT_FALSE(rig.record().editor);
  EXPECT_TRUE(app::record_of<records::BoardRecord>(rig.state()).part_view_selection.empty());
  ASSERT_TRUE(rig.frames_until([&] { return rig.outcome() == 1; }));

  // Closing the PDF forgets the check; the same PDF opened again is checked
  // again.
  rig.state().document.pdf_bytes.reset();
  rig.frame();
  EXPECT_EQ(rig.outcome(), score_map::kScoreProbeRunning);
  EXPECT_FALSE(rig.record().probe.pdf);
  rig.show(fixture(kScan));
  rig.frame();
  ASSERT_TRUE(rig.frames_until([&] { return rig.outcome() == 1; }));
}

TEST(EngravedCheck, APdfReplacedWhileItsCheckRunsNeverTakesItsOutcome) {
  ProbeRig rig;
  rig.show(fixture(kTrio));
  auto old_check = rig.hold_check();
  rig.frame();
  EXPECT_EQ(rig.outcome(), score_map::kScoreProbeRunning);
  rig.show(fixture(kScan));
  rig.frame();
  // The old check's answer finds nobody listening; the scan's own check
  // decides.
  EXPECT_FALSE(old_check.send({core::StaffProbe::Kind::MultiStaff, 4}));
  EXPECT_EQ(rig.record().probe.pdf, score_map::open_pdf_fingerprint(rig.state()));
  ASSERT_TRUE(rig.frames_until([&] { return rig.outcome() != score_map::kScoreProbeRunning; }));
  EXPECT_EQ(rig.outcome(), 1);
}

TEST(EngravedCheck, AWorkerThatEndsWithoutAnAnswerReadsAsUnreadable) {
  ProbeRig rig;
  rig.show(fixture(kTrio));
  { auto gone = rig.hold_check(); }
  rig.frame();
  EXPECT_EQ(rig.outcome(), 3);
  EXPECT_FALSE(rig.record().probe.result);
  // It is not started again for the same content.
  rig.frame();
  EXPECT_FALSE(rig.record().probe.result);
  EXPECT_EQ(rig.outcome(), 3);
  EXPECT_EQ(rig.entry(kSplit)->disabled_hover, kUnreadable);
}

TEST(EngravedCheck, ASplitAskedForWhileItRunsWaitsForTheOutcome) {
  struct Case {
    const char* what;
    core::StaffProbe answer;
    bool analysis;
    std::string status;
  };
  const Case cases[] = {
      {"engraved", {core::StaffProbe::Kind::MultiStaff, 4}, true, ""},
      {"a scan", {core::StaffProbe::Kind::NoStaves, 1}, false, kScanned},
      {"a solo part", {core::StaffProbe::Kind::SingleStaff, 2}, false, kOneStaff},
  };
  for (const Case& c : cases) {
    ProbeRig rig;
    rig.show(fixture(kTrio));
    auto tx = rig.hold_check();
    const auto split = rig.entry(kSplit);
    ASSERT_TRUE(split);
    EXPECT_TRUE(split->enabled) << "the entry stays usable while the check runs";
    EXPECT_EQ(split->hover, kChecking);
    EXPECT_EQ(split->disabled_hover, kChecking);
    split->action(rig.state(), rig.runner.context());
    EXPECT_TRUE(rig.record().split_after_check);
    EXPECT_EQ(rig.status(), "") << "nothing shows at once";
    EXPECT_FALSE(rig.record().job);
    rig.frame();
    EXPECT_TRUE(rig.record().split_after_check) << "still checking";
    EXPECT_FALSE(rig.record().job);
    ASSERT_TRUE(tx.send(c.answer));
    rig.frame();
    EXPECT_FALSE(rig.record().split_after_check) << c.what;
    EXPECT_EQ(rig.record().job.has_value(), c.analysis) << c.what;
    EXPECT_EQ(rig.status(), c.status) << c.what;
    if (rig.record().job) score_map::cancel_analysis(rig.state());
  }
}

TEST(EngravedCheck, TheSplitEntryCases) {
  struct Case {
    const char* what;
    std::function<void(ProbeRig&)> set;
    const char* label;
    bool enabled;
    std::string hover;
  };
  const auto guest = [](ProbeRig& r) { r.state().document.source = app::RoomDocument{"ROOM", std::nullopt, 0}; };
  const Case cases[] = {
      {"no PDF", [](ProbeRig& r) { r.state().document.pdf_bytes.reset(); }, kSplit, false, ""},
      {"no document", [](ProbeRig& r) { r.state().document.source = app::NoDocument{}; }, kSplit, false, ""},
      {"a room's guest while checking",
       [&](ProbeRig& r) {
         guest(r);
         r.record().probe.outcome = score_map::kScoreProbeRunning;
       },
       kSplit, false, score_map::kHostOnlyPartMapText},
      {"a room's host of a scan",
       [](ProbeRig& r) {
         r.state().document.source = app::RoomDocument{"ROOM", std::nullopt, 1};
         r.checked(1);
       },
       kSplit, false, kScanned},
      {"an outcome past the known ones", [](ProbeRig& r) { r.checked(9); }, kSplit, false, kUnreadable},
      {"a stored map and a failed check",
       [](ProbeRig& r) {
         r.checked(3);
         const core::ScoreMap map = flute_and_oboe();
         ASSERT_TRUE(score_map::write_score_map(r.state(), &map));
       },
       kEdit, true, ""},
  };
  for (const Case& c : cases) {
    ProbeRig rig;
    rig.show(fixture(kScan));
    rig.checked(0);
    c.set(rig);
    const auto split = rig.entry(c.label);
    ASSERT_TRUE(split) << c.what;
    EXPECT_EQ(split->enabled, c.enabled) << c.what;
    EXPECT_EQ(split->disabled_hover, c.hover) << c.what;
  }
  // A stored map opens in the editor at once whatever the check said, or
  // while it still runs.
  for (const std::uint16_t outcome : {std::uint16_t{3}, score_map::kScoreProbeRunning}) {
    ProbeRig rig;
    rig.show(fixture(kScan));
    rig.checked(outcome);
    const core::ScoreMap map = flute_and_oboe();
    ASSERT_TRUE(score_map::write_score_map(rig.state(), &map));
    EXPECT_EQ(rig.entry(kEdit)->hover, "") << outcome;
    score_map::split_or_edit_part_map(rig.state());
    ASSERT_TRUE(rig.record().editor) << outcome;
    EXPECT_EQ(rig.record().editor->map, flute_and_oboe());
    EXPECT_FALSE(rig.record().split_after_check);
  }
}

}  // namespace
}  // namespace tolvarine::client::score_map
