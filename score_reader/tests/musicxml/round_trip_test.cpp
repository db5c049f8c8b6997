// Scores engraved by MuseScore 3 from MusicXML, read back by the reader and
// exported again: the notes of the export (pitch, onset, duration, voice and
// ties) must be those of the source, bar by bar. Both documents are parsed by
// Python's own XML parser (musicxml_notes.py), independent of the writer, and
// MuseScore must import the export.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "notation_test_support.hpp"
#include "test_paths.hpp"
#include "tolvarine/score_reader/export_parts/export_score.hpp"
#include "tolvarine/score_reader/export_parts/quality/verdict_counts.hpp"
#include "tolvarine/score_reader/musicxml_writer/export_musicxml.hpp"
#include "xml_peer.hpp"

namespace tolvarine::score_reader {
namespace {

namespace fs = std::filesystem;

fs::path scratch(const std::string& name) {
  return fs::temp_directory_path() / ("tolvarine_round_trip_" + std::to_string(getpid()) + "_" + name);
}

std::string shell_quote(const fs::path& p) { return "'" + p.string() + "'"; }

struct RoundTrip {
  std::string report;  // musicxml_notes.py's comparison
  std::size_t differing_bars = 0;
  bool imported = false;
};

RoundTrip round_trip(const std::string& pdf, const fs::path& source) {
  const std::vector<PageNotation> pages = testing::read_fixture_pages(pdf);
  const ExportScore score = build_export_score(pages, false, ManualEdits{}, false, false);
  auto settings = default_quality_settings();
  settings.shortfall_policy = ShortfallPolicy::FlagAndAnnotate;
  const auto text = musicxml::export_musicxml(score, settings);
  EXPECT_TRUE(text) << pdf << ": " << (text ? "" : musicxml::export_error_text(text.error()));
  if (!text) return {};
  const fs::path out = scratch(fs::path(pdf).stem().string() + ".musicxml");
  std::ofstream(out, std::ios::binary) << *text;
  RoundTrip r;
  int status = 0;
  r.report = xml_peer::run(
      "python3 " + shell_quote(fs::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/musicxml/musicxml_notes.py") +
          " compare " + shell_quote(source) + " " + shell_quote(out),
      status);
  EXPECT_EQ(status, 0) << r.report;
  const auto at = r.report.find("bars_differing ");
  if (at != std::string::npos) r.differing_bars = std::stoul(r.report.substr(at + 15));
  const fs::path pdf_out = scratch(fs::path(pdf).stem().string() + ".pdf");
  xml_peer::run("QT_QPA_PLATFORM=offscreen mscore3 -o " + shell_quote(pdf_out) + " " + shell_quote(out), status);
  r.imported = status == 0 && fs::exists(pdf_out) && fs::file_size(pdf_out) > 0;
  fs::remove(out);
  fs::remove(pdf_out);
  return r;
}

// Every bar of a piece comes back as written, but where the reading itself is
// short: LilyPond's pickup piece, whose repeat dots drawn as plain dots leave
// the bar after the repeat unread and withheld as a rest (LilyPond's cross
// head, a glyph its names leave unknown, reads from its outline). The LilyPond engravings of the bar pieces
// are checked against the MusicXML twin of their LilyPond source (the same
// notes). The counts are exact: a fixture that comes back better raises them.
TEST(MusicXmlRoundTrip, EngravedPiecesComeBackNoteForNote) {
  struct Case {
    const char* pdf;
    const char* source;  // under tests/data
    std::size_t differing_bars;
  };
  const Case cases[] = {
      {"ms_piece.pdf", "src/ms_piece.musicxml", 0},
      {"parts/ms_winds.pdf", "parts/ms_winds.musicxml", 0},
      {"ms_cross.pdf", "src/ms_cross.musicxml", 0},
      {"bars/ms_chords.pdf", "bars/chords.musicxml", 0},
      {"bars/ms_cross_head.pdf", "bars/cross_head.musicxml", 0},
      {"bars/ms_dotted.pdf", "bars/dotted.musicxml", 0},
      {"bars/ms_graces.pdf", "bars/graces.musicxml", 0},
      {"bars/ms_melodies.pdf", "bars/melodies.musicxml", 0},
      {"bars/ms_mmrests.pdf", "bars/mmrests.musicxml", 0},
      {"bars/ms_ottava.pdf", "bars/ottava.musicxml", 0},
      {"bars/ms_pickup.pdf", "bars/pickup.musicxml", 0},
      {"bars/ms_ties.pdf", "bars/ties.musicxml", 0},
      {"bars/ms_triplets.pdf", "bars/triplets.musicxml", 0},
      {"bars/ms_beamed_triplets.pdf", "bars/beamed_triplets.musicxml", 0},
      {"bars/ms_same_rhythm.pdf", "bars/same_rhythm.musicxml", 0},
      {"bars/ms_same_rhythm_rests.pdf", "bars/same_rhythm_rests.musicxml", 0},
      {"bars/ms_voices.pdf", "bars/voices.musicxml", 0},
      {"bars/ly_chords.pdf", "bars/chords.musicxml", 0},
      {"bars/ly_cross_head.pdf", "bars/cross_head.musicxml", 0},
      {"bars/ly_dotted.pdf", "bars/dotted.musicxml", 0},
      {"bars/ly_graces.pdf", "bars/graces.musicxml", 0},
      {"bars/ly_melodies.pdf", "bars/melodies.musicxml", 0},
      {"bars/ly_mmrests.pdf", "bars/mmrests.musicxml", 0},
      {"bars/ly_ottava.pdf", "bars/ottava.musicxml", 0},
      {"bars/ly_pickup.pdf", "bars/pickup.musicxml", 1},
      {"bars/ly_ties.pdf", "bars/ties.musicxml", 0},
      {"bars/ly_triplets.pdf", "bars/triplets.musicxml", 0},
      {"bars/ly_beamed_triplets.pdf", "bars/beamed_triplets.musicxml", 0},
      {"bars/ly_same_rhythm.pdf", "bars/same_rhythm.musicxml", 0},
      {"bars/ly_same_rhythm_rests.pdf", "bars/same_rhythm_rests.musicxml", 0},
      {"bars/ly_voices.pdf", "bars/voices.musicxml", 0},
      // Diamond, slash and cross heads: every note at the line its head stands on.
      {"../../tools/accuracy/features/ms_noteheads.pdf", "../../tools/accuracy/features/noteheads.musicxml", 0},
      {"../../tools/accuracy/features/ly_noteheads.pdf", "../../tools/accuracy/features/noteheads.musicxml", 0},
  };
  std::map<bool, std::size_t> exact;  // fixtures without a differing bar, MuseScore's (true) and LilyPond's
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pdf);
    const RoundTrip r = round_trip(c.pdf, fs::path(TOLVARINE_TEST_DATA) / c.source);
    EXPECT_EQ(r.differing_bars, c.differing_bars) << r.report;
    EXPECT_TRUE(r.imported);
    exact[fs::path(c.pdf).filename().string().starts_with("ms_")] += r.differing_bars == 0;
  }
  EXPECT_EQ(exact[true], 18u) << "MuseScore fixtures exact";
  EXPECT_EQ(exact[false], 14u) << "LilyPond fixtures exact";
}

}  // namespace
}  // namespace tolvarine::score_reader
