// The reading of whole documents: the twenty-page piano pieces engraved by
// LilyPond and MuseScore 3, a copy whose second page cannot be decoded, and
// the engraved single pages of every engraver the page reader knows.

#include "reading/qpdf_include.hpp"  // first: before any qpdf header

#include <gtest/gtest.h>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pdf_test_support.hpp"
#include "reading/store.hpp"
#include "tolvarine/score_reader/reading/json.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::read_fixture;

struct Counts {
  std::size_t staves = 0, bars = 0, read = 0;
};

Counts counts_of(const PageNotation& page) {
  Counts c{page.staves.size(), page.measures.size(), 0};
  for (const Measure& m : page.measures)
    if (m.music && !m.music->notes.empty()) ++c.read;
  return c;
}

TEST(ReadNotation, TwentyPagePiecesAreReadWhole) {
  // Five systems of a grand staff on every page, four bars to a system.
  for (const char* file : {"long/ly_long.pdf", "long/ms_long.pdf", "long/abc_long.pdf"}) {
    const auto bytes = read_fixture(file);
    auto score = open_pdf_document(bytes);
    ASSERT_TRUE(score) << file;
    const NotationReading r = read_notation(*score);
    EXPECT_TRUE(r.complete()) << file;
    EXPECT_FALSE(r.stored);
    ASSERT_EQ(r.page_count, 20u) << file;
    ASSERT_EQ(r.pages.size(), 20u) << file;
    std::size_t read = 0;
    for (std::size_t p = 0; p < r.pages.size(); ++p) {
      const PageNotation& page = r.pages[p];
      const Counts c = counts_of(page);
      EXPECT_EQ(c.staves, 10u) << file << " page " << p;
      EXPECT_EQ(page.groups.size(), 5u) << file << " page " << p;
      EXPECT_GE(c.bars, 40u) << file << " page " << p;
      read += c.read;
      for (const Measure& m : page.measures) EXPECT_LT(m.staff, page.staves.size());
    }
    // Nearly every bar of both hands reads.
    EXPECT_GE(read, 20u * 40u * 9 / 10) << file;
  }
}

// The reading of a document whose page `unread` of `page_count` cannot be
// read: it ends there, names the page and keeps the pages before it.
NotationReading read_until_unread(const PdfScore& score, std::size_t page_count, std::size_t unread) {
  const auto page = read_pdf_page(score, unread);
  EXPECT_FALSE(page);
  if (!page) {
    EXPECT_EQ(page.error().page, unread);
  }
  NotationReading r = read_notation(score);
  EXPECT_FALSE(r.complete());
  EXPECT_EQ(r.page_count, page_count);
  EXPECT_EQ(r.unread_page, unread);
  EXPECT_FALSE(r.unread_reason.empty());
  EXPECT_EQ(r.pages.size(), unread);
  return r;
}

TEST(ReadNotation, AnUnreadablePageIsNamedAndThePagesBeforeItKept) {
  const auto bytes = read_fixture("long/ly_unreadable.pdf");
  auto score = open_pdf_document(bytes);
  ASSERT_TRUE(score);
  const NotationReading r = read_until_unread(*score, 3, 1);
  ASSERT_EQ(r.pages.size(), 1u);
  EXPECT_EQ(counts_of(r.pages[0]).staves, 10u);
  EXPECT_GE(counts_of(r.pages[0]).read, 36u);
}

// The document's bytes with the content of page `page` (from 0) marked as
// compressed data that it is not, so that it cannot be decoded.
std::vector<std::uint8_t> with_undecodable_page(const std::vector<std::uint8_t>& bytes, std::size_t page) {
  QPDF doc;
  doc.setSuppressWarnings(true);
  doc.processMemoryFile("piece.pdf", reinterpret_cast<const char*>(bytes.data()), bytes.size());
  QPDFObjectHandle contents = QPDFPageDocumentHelper(doc).getAllPages().at(page).getObjectHandle().getKey("/Contents");
  contents.replaceStreamData("0 0 m 10 10 l S", QPDFObjectHandle::newName("/FlateDecode"), QPDFObjectHandle::newNull());
  QPDFWriter writer(doc);
  writer.setOutputMemory();
  writer.write();
  std::unique_ptr<Buffer> out(writer.getBuffer());
  return {out->getBuffer(), out->getBuffer() + out->getSize()};
}

TEST(ReadNotation, APageThatCannotBeReadFarIntoAPieceEndsItsReadingThere) {
  // Page ten of twenty: the nine before it read as the whole piece reads them.
  const auto bytes = read_fixture("long/abc_long.pdf");
  auto whole = open_pdf_document(bytes);
  ASSERT_TRUE(whole);
  const NotationReading full = read_notation(*whole);
  ASSERT_EQ(full.pages.size(), 20u);
  auto cut = open_pdf_document(with_undecodable_page(bytes, 9));
  ASSERT_TRUE(cut);
  const NotationReading r = read_until_unread(*cut, 20, 9);
  ASSERT_EQ(r.pages.size(), 9u);
  for (std::size_t p = 0; p < r.pages.size(); ++p)
    EXPECT_EQ(write_reading_json(r.pages[p]), write_reading_json(full.pages[p])) << "page " << p;
}

TEST(ReadNotation, TheUsersSplitsAndJoinsRegroupThePagesStaves) {
  const auto bytes = read_fixture("long/ly_long.pdf");
  auto score = open_pdf_document(bytes);
  ASSERT_TRUE(score);
  const auto systems_of = [&](const PdfScore& s) {
    const NotationReading read = read_notation(s);
    std::vector<std::uint64_t> out;
    if (!read.pages.empty())
      for (const Staff& staff : read.pages[0].staves) out.push_back(staff.system);
    return out;
  };
  const std::vector<std::uint64_t> printed = systems_of(*score);
  ASSERT_GE(printed.size(), 4u);
  ASSERT_EQ(printed[0], printed[1]) << "a grand staff is one system";
  ASSERT_NE(printed[1], printed[2]);

  score->overrides.systems = {{0, {SystemEdit::Kind::Split, 0, 0}}};
  const auto split = systems_of(*score);
  ASSERT_EQ(split.size(), printed.size());
  EXPECT_NE(split[0], split[1]) << "the first system cut after its first staff";

  score->overrides.systems = {{0, {SystemEdit::Kind::Merge, 0, 0}}};
  const auto joined = systems_of(*score);
  ASSERT_EQ(joined.size(), printed.size());
  EXPECT_EQ(joined[1], joined[2]) << "the first two systems joined";

  score->overrides.systems = {{1, {SystemEdit::Kind::Merge, 0, 0}}};
  EXPECT_EQ(systems_of(*score), printed) << "an edit of another page leaves this one";
}

TEST(ReadNotation, AStoredReadingIsReturnedAsItStands) {
  const auto bytes = read_fixture("ly_piano.pdf");
  auto score = open_pdf_document(bytes);
  ASSERT_TRUE(score);
  const NotationReading read = read_notation(*score);
  ASSERT_TRUE(read.complete());
  const auto stored = store_reading_in_pdf(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                           read.pages);
  ASSERT_TRUE(stored);
  auto again = open_pdf_document(std::span(reinterpret_cast<const std::uint8_t*>(stored->data()), stored->size()));
  ASSERT_TRUE(again);
  const NotationReading kept = read_notation(*again);
  EXPECT_TRUE(kept.stored);
  EXPECT_TRUE(kept.complete());
  EXPECT_EQ(kept.pages, read.pages);
}

TEST(ReadNotation, EveryEngraverOfTheFixturesIsRead) {
  // The first page of each: its staves, the bars read with notes at least,
  // whether its staves are drawn as paths, and the engraver whose slur
  // habits apply. TuxGuitar's page draws its two staves (and their
  // tablature) as paths; MusiXTeX's staff is found but its bars are not read
  // yet.
  struct Case {
    const char* file;
    std::size_t staves, min_read;
    bool drawn;
    Engraver engraver;
  };
  const Case cases[] = {
      {"ly_piano.pdf", 2, 8, false, Engraver::LilyPond},
      {"ly_piano_disguised.pdf", 2, 8, false, Engraver::LilyPond},
      {"ly_violin.pdf", 1, 7, false, Engraver::LilyPond},
      {"ly_choir.pdf", 2, 8, false, Engraver::LilyPond},
      {"ly_repeats.pdf", 1, 10, false, Engraver::LilyPond},
      {"ms_piece.pdf", 1, 3, false, Engraver::MuseScore},
      {"ms_piece_disguised.pdf", 1, 3, false, Engraver::MuseScore},
      {"ms_bravura.pdf", 1, 3, false, Engraver::MuseScore},
      {"ms_dense.pdf", 4, 16, false, Engraver::MuseScore},
      {"ms_cross.pdf", 2, 4, false, Engraver::MuseScore},
      {"abc_tune.pdf", 1, 4, true, Engraver::Other},
      {"abc_rests.pdf", 4, 13, true, Engraver::Other},
      {"vrv_piece.pdf", 2, 11, true, Engraver::Other},
      {"vrv_bravura.pdf", 2, 11, true, Engraver::Other},
      {"tex_piece.pdf", 1, 0, false, Engraver::Other},
      {"tuxguitar_piece.pdf", 2, 0, true, Engraver::Other},
  };
  for (const Case& c : cases) {
    const auto bytes = read_fixture(c.file);
    auto score = open_pdf_document(bytes);
    ASSERT_TRUE(score) << c.file;
    const NotationReading r = read_notation(*score);
    EXPECT_TRUE(r.complete()) << c.file;
    ASSERT_FALSE(r.pages.empty()) << c.file;
    const PageNotation& page = r.pages[0];
    const Counts n = counts_of(page);
    EXPECT_EQ(n.staves, c.staves) << c.file;
    EXPECT_GE(n.read, c.min_read) << c.file;
    EXPECT_EQ(page.drawn_as_paths, std::vector<bool>(c.staves, c.drawn)) << c.file;
    EXPECT_EQ(page.slur_engraver, c.engraver) << c.file;
  }
}

TEST(ReadNotation, APageCarriesItsTempoMarksAndSystemCues) {
  // Two pieces on one LilyPond page: "Menuetto" (Allegro moderato) and
  // "II." (Andante), each ending with a final bar or an end repeat.
  const auto bytes = read_fixture("ly_cues.pdf");
  auto score = open_pdf_document(bytes);
  ASSERT_TRUE(score);
  const NotationReading r = read_notation(*score);
  ASSERT_TRUE(r.complete());
  const PageNotation& page = r.pages[0];
  ASSERT_EQ(page.tempos.size(), 2u);
  EXPECT_EQ(page.tempos[0].words, "Allegro moderato");
  EXPECT_EQ(page.tempos[1].staff, 2u);
  ASSERT_EQ(page.systems.size(), 4u);
  EXPECT_EQ(page.systems[0].heading, "Menuetto");
  EXPECT_EQ(page.systems[2].heading, "II.");
  EXPECT_TRUE(page.systems[1].ends_final);
}

}  // namespace
}  // namespace tolvarine::score_reader
