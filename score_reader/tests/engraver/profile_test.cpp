// The engraver profile of a page from its producer text: the engraved test
// scores and the byte tests (prefix or anywhere, case-sensitive) that tell
// the programs apart.
#include <gtest/gtest.h>

#include <string>

#include "pdf_test_support.hpp"
#include "tolvarine/score_reader/engraver/profile.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::read_fixture;

EngraverProfile musescore() { return {.musescore = true, .bracket_flatness = 0.5f}; }

TEST(EngraverProfile, OfTheEngravedScores) {
  const struct {
    const char* file;
    EngraverProfile want;
  } cases[] = {
      {"ly_piano.pdf", {.lilypond = true}},
      {"ms_piece.pdf", musescore()},
      {"abc_tune.pdf", {.abcm2ps = true, .crescent_bands = true}},
      {"tex_piece.pdf", {.dvipdfm = true}},
      {"tuxguitar_piece.pdf", {.itext = true}},
      {"vrv_piece.pdf", {.cairo = true, .cairo_first = true, .crescent_bands = true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto score = open_pdf_document(read_fixture(c.file));
    ASSERT_TRUE(score);
    EXPECT_EQ(EngraverProfile::of(pdf_producer_text(*score)), c.want);
  }
}

TEST(EngraverProfile, PrefixesWordsAndCase) {
  const struct {
    const char* producer;
    EngraverProfile want;
  } cases[] = {
      {"", {}},
      {"SCORE 4.0", {.score = true}},
      {"Converted from SCORE", {}},
      {"x abcm2ps-8.14", {}},
      {"abcm2ps (unlabelled) \xC2\xB7 LilyPond 2.24",
       {.abcm2ps = true, .lilypond = true, .unlabelled_abcm2ps = true, .crescent_bands = true}},
      {"Made with iText", {}},
      {"Inkscape \xC2\xB7 cairo 1.16", {.cairo = true, .crescent_bands = true}},
      {"Skia/PDF m100", {.skia = true, .crescent_bands = true}},
      {"Dorico 4.3", {.dorico = true}},
      {"musescore 3", {}},
      {"Guitar Pro 5", {.guitar_pro = true}},
      {"GuitarPro 7", {.guitar_pro = true}},
      {"Sibelius 7.5 \xC2\xB7 Qt 4.8.6", {.sibelius_qt4 = true}},
      {"Sibelius 2023 \xC2\xB7 Qt 5.15", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(EngraverProfile::of(c.producer), c.want) << c.producer;
}

TEST(EngraverProfile, NamedRulesOfTheDrawingHabits) {
  // abcm2ps told by its producer text or by its paths: ties of its curves
  // either way, and a page told by its text is not tried by its paths again.
  const EngraverProfile labelled = EngraverProfile::of("abcm2ps-8.14.2");
  const EngraverProfile unlabelled = EngraverProfile::of("abcm2ps (unlabelled) \xC2\xB7 cairo 1.16");
  using PathTies = EngraverProfile::PathTies;
  EXPECT_EQ(labelled.path_drawn_ties(), PathTies::Labelled);
  EXPECT_EQ(unlabelled.path_drawn_ties(), PathTies::Unlabelled);
  EXPECT_EQ(EngraverProfile{}.path_drawn_ties(), PathTies::None);
  EXPECT_TRUE(unlabelled.ties_filled_by_cairo());
  EXPECT_FALSE(labelled.may_hold_unlabelled_abcm2ps());
  EXPECT_TRUE(EngraverProfile::of("Sibelius 7.5").may_hold_unlabelled_abcm2ps());
  // Slurs the tie style leaves unnamed: LilyPond's by its producer text.
  EXPECT_EQ(EngraverProfile::of("LilyPond 2.24.1").slur_engraver(), Engraver::LilyPond);
  EXPECT_EQ(EngraverProfile::of("MuseScore 3.6.2").slur_engraver(), Engraver::Other);
  EXPECT_FALSE(EngraverProfile::of("MuseScore 3.6.2").asks_maestro_templates());
}

}  // namespace
}  // namespace tolvarine::score_reader
