// Pieces of one feature each, engraved by LilyPond, MuseScore 3 and abcm2ps,
// read and exported to MusicXML: the time signatures of the document are
// those the page prints (2/2 in numerals is not 4/4; cut time keeps its
// symbol; compound and additive meters as written), and its repeats are
// those of the page, whichever program engraved it.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "notation_test_support.hpp"
#include "tolvarine/score_reader/export_parts/export_score.hpp"
#include "tolvarine/score_reader/export_parts/quality/verdict_counts.hpp"
#include "tolvarine/score_reader/musicxml_writer/export_musicxml.hpp"

namespace tolvarine::score_reader {
namespace {

// The MusicXML of a page of the feature corpus (tools/accuracy/features),
// or of another folder of tools/accuracy.
std::string exported(const std::string& pdf, const std::string& folder = "features/") {
  const std::vector<PageNotation> pages = testing::read_fixture_pages("../../tools/accuracy/" + folder + pdf);
  const ExportScore score = build_export_score(pages, false, ManualEdits{}, false, false);
  auto settings = default_quality_settings();
  settings.shortfall_policy = ShortfallPolicy::FlagAndAnnotate;
  const auto text = musicxml::export_musicxml(score, settings);
  EXPECT_TRUE(text) << pdf << ": " << (text ? "" : musicxml::export_error_text(text.error()));
  return text ? *text : std::string{};
}

// The document's time signatures in order, "2/2" or "cut 2/2".
std::vector<std::string> time_signatures(const std::string& xml) {
  static const std::regex time(
      R"re(<time( symbol="(\w+)")?[^>]*>\s*<beats>(\d+)</beats>\s*<beat-type>(\d+)</beat-type>)re");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), time); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    out.push_back((m[2].matched ? m[2].str() + " " : std::string{}) + m[3].str() + "/" + m[4].str());
  }
  return out;
}

TEST(PrintedForm, TimeSignaturesAsPrinted) {
  struct Case {
    const char* piece;
    std::vector<std::string> times;
  };
  const Case cases[] = {
      {"two_two", {"2/2"}},
      {"cut_time", {"cut 2/2"}},
      {"compound", {"6/8", "9/8", "12/8"}},
      {"additive", {"5/8", "7/8"}},
  };
  for (const Case& c : cases)
    for (const char* engraver : {"ly_", "ms_", "abc_"}) {
      const std::string pdf = engraver + std::string(c.piece) + ".pdf";
      EXPECT_EQ(time_signatures(exported(pdf)), c.times) << pdf;
    }
}

std::size_t count_of(const std::string& xml, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = xml.find(what); at != std::string::npos; at = xml.find(what, at + 1)) ++n;
  return n;
}

// abcm2ps draws both dots of a repeat sign as one outline; the pages whose
// fonts' names are hidden know the repeat dots by their prints.
TEST(PrintedForm, BackwardRepeatsOfEveryEngraversPage) {
  for (const char* engraver : {"ly_", "ms_", "abc_", "lyh_", "msh_"}) {
    const std::string pdf = engraver + std::string("repeat_ends.pdf");
    EXPECT_EQ(count_of(exported(pdf), R"(<repeat direction="backward"/>)"), 2u) << pdf;
  }
}

// A generated minuet of two repeated halves, the second with first and
// second endings: the forward and backward repeats and the endings' brackets
// of the MuseScore and abcm2ps pages (LilyPond prints no repeat sign at the
// start of the piece).
TEST(PrintedForm, RepeatsAndEndingsOfAGeneratedPiece) {
  for (const char* engraver : {"ms_", "abc_"}) {
    const std::string pdf = engraver + std::string("minuet.pdf");
    const std::string xml = exported(pdf, "corpus/");
    EXPECT_EQ(count_of(xml, R"(<repeat direction="forward"/>)"), 2u) << pdf;
    EXPECT_EQ(count_of(xml, R"(<repeat direction="backward"/>)"), 2u) << pdf;
    EXPECT_EQ(count_of(xml, R"(<ending number="1" type="start")"), 1u) << pdf;
    EXPECT_EQ(count_of(xml, R"(<ending number="2" type="start")"), 1u) << pdf;
  }
}

// A pickup is measure 0, implicit, and the bar after it measure 1.
TEST(PrintedForm, PickupsAreMeasureZero) {
  for (const char* engraver : {"ly_", "ms_", "abc_"}) {
    const std::string pdf = engraver + std::string("pickup.pdf");
    const std::string xml = exported(pdf);
    EXPECT_EQ(count_of(xml, R"(<measure number="0" implicit="yes")"), 1u) << pdf;
    EXPECT_EQ(count_of(xml, R"(<measure number="1")"), 1u) << pdf;
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
