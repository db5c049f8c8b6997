// Detection and the staff probe on PDFs engraved by LilyPond, MuseScore 3,
// abcm2ps and MusiXTeX, and on PDFs with no music to find.

#include "tolvarine/core/score_map/detection/job.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_paths.hpp"
#include "tolvarine/base/files.hpp"
#include "tolvarine/core/score_map/lookups.hpp"

namespace tolvarine::core {
namespace {

namespace fs = std::filesystem;
using Kind = ScoreMapDetectError::Kind;

// The name's prefix picks the folder. A "render/" name is already a path from the source root, the
// "ly_trio" files lie with the test data, and any other name is taken from the score reader's
// data.
fs::path fixture(const std::string& name) {
  if (name.starts_with("render/")) return fs::path(TOLVARINE_SOURCE_DIR) / name;
  if (name.starts_with("ly_trio")) return fs::path(TOLVARINE_TEST_DATA) / "score_map" / name;
  return fs::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/data" / name;
}

// A file that cannot be read fails the test but still gives empty bytes, so the caller goes on
// with an empty document.
std::vector<std::uint8_t> bytes_of(const std::string& name) {
  auto bytes = base::read_regular_file(fixture(name), 1 << 26);
  EXPECT_TRUE(bytes) << name;
  return bytes ? std::move(*bytes) : std::vector<std::uint8_t>{};
}

// One run of the detection: its outcome, and the (done, count) pairs in the order they were
// reported.
struct Detected {
  ScoreMapDetection result;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> progress;
};

// Sets the cancel flag from within the progress call that reports cancel_after pages done. The
// count of pages done starts at 1, so the default 0 never cancels.
Detected detect(const std::string& name, std::uint32_t cancel_after = 0) {
  std::atomic<std::uint32_t> cancel{0};
  // The result has to hold something before the run, so it starts as an error and is then replaced
  // by what the detection returns.
  Detected run{unexpected(ScoreMapDetectError{}), {}};
  run.result = detect_score_map(
      bytes_of(name),
      [&](std::uint32_t done, std::uint32_t count) {
        run.progress.emplace_back(done, count);
        if (done == cancel_after) cancel = 1;
      },
      cancel);
  return run;
}

// Joins name, abbreviation and staff count into one text for easy comparison: "Piano|Pno.|2", or
// "Piano||2" when no abbreviation was found.
std::vector<std::string> names(const ScoreMap& map) {
  std::vector<std::string> out;
  for (const auto& i : map.instruments) out.push_back(i.name + "|" + i.abbrev + "|" + std::to_string(i.staves));
  return out;
}

// Lists the instrument ids system by system and checks each system on the way: none may need
// review, and the bands must leave no gap. It is meant for scores that are fully recognised, and
// each system must have at least one band, since front and back are read.
std::vector<std::vector<std::uint16_t>> band_ids(const ScoreMap& map) {
  std::vector<std::vector<std::uint16_t>> out;
  for (const auto& p : map.pages)
    for (const auto& s : p.systems) {
      out.emplace_back();
      for (const auto& b : s.bands) out.back().push_back(b.instrument_id);
      EXPECT_FALSE(s.needs_review);
      // The bands tile the system.
      EXPECT_EQ(s.bands.front().top, s.bounds.top);
      EXPECT_EQ(s.bands.back().bottom, s.bounds.bottom);
      // Neighbours must share the very same edge value, so the comparison is exact. Writing k + 1
      // < size avoids subtracting from an unsigned size.
      for (std::size_t k = 0; k + 1 < s.bands.size(); ++k) EXPECT_EQ(s.bands[k].bottom, s.bands[k + 1].top);
    }
  return out;
}

std::vector<std::pair<MarkingKind, std::string>> markings(const SystemMap& s) {
  std::vector<std::pair<MarkingKind, std::string>> out;
  for (const auto& m : s.markings) out.emplace_back(m.kind, m.text);
  return out;
}

TEST(DetectScoreMap, ATrioOverTwoPages) {
  const Detected run = detect("ly_trio.pdf");
  ASSERT_TRUE(run.result) << score_map_detect_error_text(run.result.error());
  const ScoreMap& map = *run.result;
  // Progress is reported once a page, with the number of pages done so far and the total, so the
  // last call reads 2 of 2.
  EXPECT_EQ(run.progress, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{1, 2}, {2, 2}}));
  EXPECT_EQ(map.page_count, 2u);
  ASSERT_EQ(map.pages.size(), 2u);
  EXPECT_EQ(map.pages[0].systems.size(), 3u);
  EXPECT_EQ(map.pages[1].systems.size(), 2u);
  EXPECT_EQ(names(map), (std::vector<std::string>{"Flute|Fl.|1", "Violin|Vn.|1", "Piano|Pno.|2"}));
  // Five systems, three on the first page and two on the second, and each has all three
  // instruments in the same order.
  EXPECT_EQ(band_ids(map), std::vector<std::vector<std::uint16_t>>(5, {0, 1, 2}));
  // The piano's band holds both its staves: it is the lowest and the tallest.
  const SystemMap& first = map.pages[0].systems[0];
  EXPECT_GT(first.bands[2].bottom - first.bands[2].top, 1.5f * (first.bands[1].bottom - first.bands[1].top));

  using M = MarkingKind;
  // Compares kind and text together, so an "A" found as a tempo would not count as the rehearsal
  // mark.
  const auto contains = [](const SystemMap& s, std::pair<MarkingKind, std::string> m) {
    const auto all = markings(s);
    return std::find(all.begin(), all.end(), m) != all.end();
  };
  EXPECT_TRUE(contains(first, {M::tempo, "Allegro moderato"}));
  EXPECT_TRUE(contains(map.pages[0].systems[1], {M::rehearsal, "A"}));
  EXPECT_TRUE(contains(map.pages[0].systems[1], {M::measure_number, "5"}));
  EXPECT_TRUE(contains(map.pages[1].systems[0], {M::rehearsal, "B"}));
  EXPECT_TRUE(contains(map.pages[1].systems[0], {M::tempo, "Più mosso"}));
  // The whole list is compared here, so a stray extra marking in this system fails the test too.
  EXPECT_EQ(markings(map.pages[1].systems[1]), (std::vector<std::pair<M, std::string>>{{M::measure_number, "17"}}));
  for (const auto& p : map.pages)
    for (const auto& s : p.systems) {
      // The header spans the full width of the system and has some height, and it must end above
      // the bottom of the first band.
      ASSERT_TRUE(s.header);
      EXPECT_LT(s.header->top, s.header->bottom);
      EXPECT_LT(s.header->bottom, s.bands[0].bottom);
      EXPECT_EQ(s.header->left, s.bounds.left);
      EXPECT_EQ(s.header->right, s.bounds.right);
    }
  // The ids are given as piano, then flute, but the label follows the map's instrument order.
  EXPECT_EQ(part_selection_label(map, std::vector<std::uint16_t>{2, 0}), "Flute, Piano");

  // The stored form reads back as the same map.
  auto back = score_map_from_json(score_map_to_json(map));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, map);
}

TEST(DetectScoreMap, EngravedEnsembles) {
  struct Case {
    const char* file;
    std::vector<std::string> instruments;
    std::vector<std::vector<std::uint16_t>> bands;
  };
  const Case cases[] = {
      // MuseScore 3: full names on the first system only; the second reuses
      // the first's layout, the piano's staves joined by their brace.
      {"parts/ms_winds.pdf", {"Clarinet in B♭||1", "Horn in F||1", "Piano||2"}, {{0, 1, 2}, {0, 1, 2}}},
      // LilyPond: the resting viola and cello left out of the second line.
      {"parts/ly_quartet.pdf",
       {"Violin I|Vl. I|1", "Violin II|Vl. II|1", "Viola|Va.|1", "Cello|Vc.|1"},
       {{0, 1, 2, 3}, {0, 1}, {0, 1, 2, 3}}},
  };
  // In the quartet the second system has two bands and must still get ids 0 and 1, and the third
  // must find all four again, without new instruments for the staves that return.
  for (const Case& c : cases) {
    const Detected run = detect(c.file);
    ASSERT_TRUE(run.result) << c.file;
    EXPECT_EQ(names(*run.result), c.instruments) << c.file;
    EXPECT_EQ(band_ids(*run.result), c.bands) << c.file;
  }
}

TEST(DetectScoreMap, NothingToSplit) {
  struct Case {
    const char* file;
    Kind kind;
    std::string text;
    StaffProbe probe;
    std::size_t progress_calls;
  };
  const std::string no_staves = "No engraved staves were found in this PDF.";
  // A score with one staff has nothing to split, so the detection answers as if there were no
  // staves, while the probe still tells SingleStaff from NoStaves. Progress shows how far a run
  // came: one call when the page was looked at, none when the file was refused before its first
  // page.
  const Case cases[] = {
      {"ly_violin.pdf", Kind::NoEngravedStaves, no_staves, {StaffProbe::Kind::SingleStaff, 1}, 1},
      {"abc_tune.pdf", Kind::NoEngravedStaves, no_staves, {StaffProbe::Kind::SingleStaff, 1}, 1},
      {"tex_piece.pdf", Kind::NoEngravedStaves, no_staves, {StaffProbe::Kind::SingleStaff, 1}, 1},
      {"render/tests/data/scan.pdf", Kind::NoEngravedStaves, no_staves, {StaffProbe::Kind::NoStaves, 1}, 1},
      // The PDF reader refuses a file without pages.
      {"render/tests/data/no_pages.pdf",
       Kind::Unreadable,
       "This PDF could not be read: no pages",
       {StaffProbe::Kind::Unreadable, 0},
       0},
      {"encrypted_user.pdf",
       Kind::Unreadable,
       "This PDF could not be read: the PDF is protected by a password",
       {StaffProbe::Kind::Unreadable, 0},
       0},
  };
  for (const Case& c : cases) {
    const Detected run = detect(c.file);
    ASSERT_FALSE(run.result) << c.file;
    EXPECT_EQ(run.result.error().kind, c.kind) << c.file;
    EXPECT_EQ(score_map_detect_error_text(run.result.error()), c.text) << c.file;
    EXPECT_EQ(run.progress.size(), c.progress_calls) << c.file;
    EXPECT_EQ(probe_staff_layout(bytes_of(c.file)), c.probe) << c.file;
  }
  // For a file that is cut off, only the kind is fixed and a reason must be given; its wording is
  // left open.
  const Detected truncated = detect("truncated.pdf");
  ASSERT_FALSE(truncated.result);
  EXPECT_EQ(truncated.result.error().kind, Kind::Unreadable);
  EXPECT_FALSE(truncated.result.error().reason.empty());
}

TEST(DetectScoreMap, CancelTakesEffectAtThePageBoundary) {
  const Detected run = detect("long/ly_long.pdf", 3);
  ASSERT_FALSE(run.result);
  EXPECT_EQ(run.result.error().kind, Kind::Cancelled);
  EXPECT_EQ(score_map_detect_error_text(run.result.error()), "Cancelled.");
  // The flag is set in the call for page 3, and that call is the last one, so no further page of
  // the 20 is reported.
  EXPECT_EQ(run.progress.back(), (std::pair<std::uint32_t, std::uint32_t>{3, 20}));
  // Cancelled after the last page: still no map.
  EXPECT_EQ(detect("ly_trio.pdf", 2).result.error().kind, Kind::Cancelled);
}

TEST(StaffProbe, MultiStaffScores) {
  // The second number counts staves, not instruments: the trio has 4, one each for flute and
  // violin and two for the piano.
  EXPECT_EQ(probe_staff_layout(bytes_of("ly_piano.pdf")), (StaffProbe{StaffProbe::Kind::MultiStaff, 2}));
  EXPECT_EQ(probe_staff_layout(bytes_of("ly_trio.pdf")), (StaffProbe{StaffProbe::Kind::MultiStaff, 4}));
}

TEST(ScoreMapWorkers, SendTheirResults) {
  DetectionProgress progress;
  auto [tx, rx] = base::make_channel<ScoreMapDetection>();
  // The worker is called directly, so it has finished when the channel is read and try_recv needs
  // no waiting. It owns the sender, which goes with it: after the one result the channel reads as
  // disconnected.
  run_score_map_analysis(bytes_of("ly_trio.pdf"), progress, std::move(tx));
  auto got = rx.try_recv();
  ASSERT_TRUE(got);
  EXPECT_TRUE(*got);
  EXPECT_EQ(rx.try_recv().error(), base::RecvError::Disconnected);
  EXPECT_EQ(progress.pages_done->load(), 2u);
  EXPECT_EQ(progress.page_count->load(), 2u);

  auto [ptx, prx] = base::make_channel<StaffProbe>();
  // Empty bytes still bring an answer, so a receiver is not left waiting for one.
  run_staff_probe({}, std::move(ptx));
  EXPECT_EQ(prx.try_recv()->kind, StaffProbe::Kind::Unreadable);

  // Each entry is answered under its own id and in the given order. A missing file is reported as
  // false, just like a score with a single staff, and does not end the run for the others.
  std::vector<LibraryProbeEntry> entries = {
      {"trio", fixture("ly_trio.pdf")}, {"solo", fixture("ly_violin.pdf")}, {"gone", fixture("missing.pdf")}};
  {
    auto [ltx, lrx] = base::make_channel<std::pair<std::string, bool>>();
    run_library_probe(entries, std::move(ltx));
    std::vector<std::pair<std::string, bool>> seen;
    while (auto one = lrx.try_recv()) seen.push_back(*one);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"trio", true}, {"solo", false}, {"gone", false}}));
  }
  // With the receiver gone the worker stops instead of probing on.
  auto [ltx, lrx] = base::make_channel<std::pair<std::string, bool>>();
  { auto dropped = std::move(lrx); }
  // The receiver was moved into a variable whose scope has ended, so it is destroyed before the
  // worker starts to send.
  run_library_probe(entries, std::move(ltx));
}

}  // namespace
}  // namespace tolvarine::core
