// The whole MusicXML export of engraved scores: the quality pass, the
// movement selection and the document, read back by the peers.

#include <gtest/gtest.h>

#include "musicxml/document_check.hpp"
#include "notation_test_support.hpp"
#include "tolvarine/score_reader/export_parts/export_score.hpp"
#include "tolvarine/score_reader/musicxml_writer/export_musicxml.hpp"

namespace tolvarine::score_reader::musicxml {
namespace {

// Looks between the start of the named part and its closing tag, so equal bar numbers in other
// parts do not count.
std::vector<std::string> measure_numbers(const std::string& doc, const std::string& part) {
  std::vector<std::string> numbers;
  const std::size_t start = doc.find("<part id=\"" + part + "\">");
  const std::size_t end = doc.find("</part>", start);
  const std::string text = doc.substr(start, end - start);
  for (std::string& number : document_check::texts_between(text, "<measure number=\"", "\""))
    numbers.push_back(std::move(number));
  return numbers;
}

// No value means that the document has no such element, so it can be compared directly with an
// expected nullopt.
std::optional<std::string> movement_title(const std::string& doc) {
  const auto titles = document_check::texts_between(doc, "<movement-title>", "</movement-title>");
  if (titles.empty()) return std::nullopt;
  return titles.front();
}

// The count starts at 1 for a movement too: one cut from the middle of the score is numbered
// afresh, not from its place in the whole.
std::vector<std::string> numbers_to(std::size_t n) {
  std::vector<std::string> v;
  for (std::size_t i = 1; i <= n; ++i) v.push_back(std::to_string(i));
  return v;
}

TEST(ExportMusicXml, MovementsOfAnEngravedScore) {
  // Twelve bars in three movements (breaks before bar indexes 4 and 8), each
  // headed by its title; one staff.
  const ExportScore score = build_export_score(testing::read_fixture_pages("parts/ms_movements.pdf"), false,
                                               ManualEdits{}, false, false);
  struct Case {
    const char* name;
    std::optional<std::uint64_t> movement;
    std::size_t bars;
    std::optional<std::string> title;
  };
  // Movement n runs from the nth break to the next: 0 covers bar indexes 0 to 3, 1 covers 4 to 7,
  // and 2 covers 8 to 11. With two breaks, 3 names nothing, and the whole score is exported
  // instead of an error.
  const std::vector<Case> cases = {
      {"whole score", std::nullopt, 12, std::nullopt},
      {"before the first break", 0, 4, "Sonatina"},
      {"first break", 1, 4, "Menuetto"},
      {"second break, to the end", 2, 4, "Trio"},
      {"beyond the list", 3, 12, std::nullopt},
  };
  // Exported once with default options, for the conversion check and as the source of the title in
  // rows that give none.
  const Result<std::string, MusicXmlExportError> whole = export_musicxml(score, QualitySettings{});
  ASSERT_TRUE(whole) << export_error_text(whole.error());
  const document_check::DocumentFile file(*whole);
  document_check::expect_musescore_converts(file, "score.pdf");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QualitySettings options;
    options.movement = c.movement;
    options.title = "Sonatina in C";
    const Result<std::string, MusicXmlExportError> doc = export_musicxml(score, options);
    ASSERT_TRUE(doc) << export_error_text(doc.error());
    document_check::expect_valid(*doc);
    EXPECT_EQ(measure_numbers(*doc, "P1"), numbers_to(c.bars));
    // Rows without a title take whatever the whole export has, so they check agreement with it and
    // not a fixed text.
    EXPECT_EQ(movement_title(*doc), c.title ? c.title : movement_title(*whole));
    EXPECT_NE(doc->find("<work-title>Sonatina in C</work-title>"), std::string::npos);
    // One final barline, on the last measure; the first measure opens no new system or page.
    const std::size_t last = doc->rfind("<measure ");
    // The search from the start and the one from the last measure must land on the same place, so
    // no final barline may come earlier, such as at the end of an inner movement.
    EXPECT_EQ(doc->find("<bar-style>light-heavy</bar-style>"), doc->find("<bar-style>light-heavy</bar-style>", last));
    const std::size_t first = doc->find("<measure ");
    const std::string first_measure = doc->substr(first, doc->find("<measure ", first + 1) - first);
    // For movements 1 and 2 this measure follows a break in the full score; that break must not be
    // written when the movement stands alone. The rows of 12 bars skip the check.
    if (c.bars == 4) {
      EXPECT_EQ(first_measure.find("<print"), std::string::npos) << first_measure;
    }
  }
}

TEST(ExportMusicXml, FeelingLuckyNotesTheDoubtOnTheFirstBar) {
  // The last argument is true here and in the engraved-scores test, the two that export with
  // IFeelLucky; the movements test passes false and keeps the default policy.
  const ExportScore score = build_export_score(testing::read_fixture_pages("parts/ms_movements.pdf"), false,
                                               ManualEdits{}, false, true);
  QualitySettings options;
  options.shortfall_policy = ShortfallPolicy::IFeelLucky;
  const Result<std::string, MusicXmlExportError> doc = export_musicxml(score, options);
  ASSERT_TRUE(doc) << export_error_text(doc.error());
  document_check::expect_valid(*doc);
  // The match stops after the opening words, as the rest depends on the reading: a list of bars,
  // or that nothing is in doubt.
  const std::size_t note = doc->find("<words font-size=\"8\">Tolvarine, I Feel Lucky. ");
  ASSERT_NE(note, std::string::npos);
  // A place before bar 2 means the first bar, and the next check allows the note once in the
  // document.
  EXPECT_LT(note, doc->find("<measure number=\"2\""));
  EXPECT_EQ(doc->find("<words font-size=\"8\">", note + 1), std::string::npos);
}

// Counts without overlap by moving on by the length of what, which must therefore not be empty, or
// the search would stay in place.
std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

TEST(ExportMusicXml, EngravedScoresAreWrittenAndEngravedAgain) {
  // Joined staves, transposing parts, repeats, chord symbols, dynamics and
  // hairpins, lyrics, articulations, clefs, keys and meters, triplets.
  struct Case {
    const char* file;
    std::size_t parts;
    const char* feature;  // an element the document must hold
  };
  // Where attributes may follow, the feature is just the opening of a tag. The number counts
  // written parts, not staves: the two staves of ly_piano.pdf make one part.
  const std::vector<Case> cases = {
      {"ly_piano.pdf", 1, "<staves>2</staves>"},
      {"parts/ms_winds.pdf", 3, "<transpose>"},
      {"parts/ly_quartet.pdf", 4, "<measure "},
      {"ms_repeats.pdf", 1, "<repeat "},
      {"ms_chords.pdf", 1, "<harmony "},
      {"ms_dynamics.pdf", 1, "<dynamics>"},
      {"ms_hairpin_break.pdf", 1, "<wedge "},
      {"ms_song.pdf", 1, "<lyric "},
      {"ms_articulations.pdf", 1, "<articulations>"},
      {"ms_clefs.pdf", 2, "<clef"},
      {"ly_clefs.pdf", 1, "<clef"},
      {"ly_keys.pdf", 1, "<fifths>"},
      {"ly_meters.pdf", 1, "<time"},
      {"abc_triplets.pdf", 1, "<time-modification>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const ExportScore score = build_export_score(testing::read_fixture_pages(c.file), false, ManualEdits{}, false,
                                                 true);
    QualitySettings options;
    options.shortfall_policy = ShortfallPolicy::IFeelLucky;
    const Result<std::string, MusicXmlExportError> doc = export_musicxml(score, options);
    ASSERT_TRUE(doc) << export_error_text(doc.error());
    document_check::expect_valid(*doc);
    // The trailing space keeps the root element, score-partwise, out of the count.
    EXPECT_EQ(count_of(*doc, "<score-part "), c.parts);
    EXPECT_NE(doc->find(c.feature), std::string::npos);
    const document_check::DocumentFile file(*doc);
    document_check::expect_musescore_converts(file, "score.pdf");
  }
}

TEST(ExportMusicXml, FailuresReachTheCaller) {
  // Nothing but is_scan is set, so the refusal must come from that flag.
  ExportScore scan;
  scan.is_scan = true;
  const Result<std::string, MusicXmlExportError> r = export_musicxml(scan, QualitySettings{});
  ASSERT_FALSE(r);
  // The error is a variant, and QualityError holds another inside, so each level is checked in
  // turn. This assert comes first because std::get throws on the wrong alternative.
  ASSERT_TRUE(std::holds_alternative<QualityError>(r.error()));
  EXPECT_TRUE(std::holds_alternative<QualityError::Scan>(std::get<QualityError>(r.error()).error));
  EXPECT_EQ(export_error_text(r.error()), "the document is a scan");
  // This error is built by hand, so the line checks the wording alone and needs no score.
  EXPECT_EQ(export_error_text(MusicXmlExportError{NothingToExport{false, true}}), "the selected movement has no bars");
}

}  // namespace
}  // namespace tolvarine::score_reader::musicxml
