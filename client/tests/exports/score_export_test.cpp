// The export's summary, its built scores and the names of exported files.
#include "tolvarine/client/exports/score_export.hpp"

#include <gtest/gtest.h>

#include "exports/export_fixture.hpp"

namespace tolvarine::client::exports {
namespace {

TEST(ScoreExport, FileStems) {
  // The folder goes with either kind of slash, then one ending: "archive.tar.gz" keeps ".tar". An
  // ending such as ".backup1" or ".b-c" is not taken for an extension, and a leading dot does not
  // start one. Characters not fit for a file name and control characters, among them the two-byte
  // U+0085, are dropped, and runs of spaces become one. If nothing is left, the name is "Score".
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\Scores\\Bach: Suite?.pdf", "Bach Suite"},
      {"/home/me/archive.tar.gz", "archive.tar"},
      {"piece.backup1", "piece.backup1"},
      {".pdf", ".pdf"},
      {"a.b-c", "a.b-c"},
      {"", "Score"},
      {"<>|*.pdf", "Score"},
      {"  Two \t words\x01 .pdf", "Two words"},
      {"Caf\xC3\xA9 \xC2\x85waltz.pdf", "Caf\xC3\xA9 waltz"},
  };
  for (const auto& [name, stem] : cases) EXPECT_EQ(export_base_name(name), stem) << name;
}

TEST(ScoreExport, FileNames) {
  using Movement = std::optional<std::pair<std::uint64_t, std::string>>;
  // The movement's index counts from 0 and the number in the name from 1. Its title is tidied like
  // a stem: the wide and no-break spaces after "Lento" fold into one space, while the tab in
  // "e\tmesto" is dropped without leaving one, giving "emesto". Dots and spaces at the end go,
  // inner dots stay, and a title of nothing else leaves the number alone.
  const struct {
    ExportFormat format;
    Movement movement;
    std::string name;
  } cases[] = {
      {ExportFormat::Mxl, std::nullopt, "Sonata.mxl"},
      {ExportFormat::MusicXml, std::nullopt, "Sonata.musicxml"},
      {ExportFormat::Midi, std::nullopt, "Sonata.mid"},
      {ExportFormat::MusicXml, Movement({0, "Allegro:  ma non troppo?"}), "Sonata - 1 Allegro ma non troppo.musicxml"},
      {ExportFormat::Mxl, Movement({1, ". . ."}), "Sonata - 2.mxl"},
      {ExportFormat::Mxl, Movement({2, "Rondo. Finale.. "}), "Sonata - 3 Rondo. Finale.mxl"},
      {ExportFormat::Mxl, Movement({3, "Lento\xE2\x80\x83\xC2\xA0 e\tmesto"}), "Sonata - 4 Lento emesto.mxl"},
      {ExportFormat::Mxl, Movement({4, "\"Largo\" <a|b>*"}), "Sonata - 5 Largo ab.mxl"},
  };
  for (const auto& c : cases) EXPECT_EQ(export_file_name("/scores/Sonata.pdf", c.format, c.movement), c.name);
}

// The window names a file after its movement only for one movement of a
// split export that is not MIDI.
TEST(ScoreExport, DialogFileNames) {
  // Titles are given in the rows that must ignore them too, so a name that wrongly picked one up
  // would show. A missing title leaves the number alone.
  const struct {
    ExportFormat format;
    bool split;
    std::optional<std::uint64_t> movement;
    std::optional<std::string> title;
    std::string name;
  } cases[] = {
      {ExportFormat::Mxl, true, 1, "Scherzo: Presto", "Suite - 2 Scherzo Presto.mxl"},
      {ExportFormat::MusicXml, true, 0, std::nullopt, "Suite - 1.musicxml"},
      {ExportFormat::Midi, true, 1, "Scherzo", "Suite.mid"},
      {ExportFormat::Mxl, false, 1, "Scherzo", "Suite.mxl"},
      {ExportFormat::Mxl, true, std::nullopt, "Scherzo", "Suite.mxl"},
  };
  for (const auto& c : cases) {
    ScoreExportSettings settings;
    settings.format = c.format;
    settings.split_movements = c.split;
    settings.movement = c.movement;
    settings.movement_title = c.title;
    EXPECT_EQ(export_dialog_file_name(settings, "Suite.pdf"), c.name);
  }
  // Pages are held from 0 and shown from 1.
  EXPECT_EQ(page_number_texts({0, 2, 4}), (std::vector<std::string>{"1", "3", "5"}));
  EXPECT_TRUE(page_number_texts({}).empty());
}

// Tests on one short violin score of 8 bars on a single page. The source is a member, and the test
// framework makes a new fixture object for each test, so the count of builds and the kept scores
// start afresh each time.
struct ScoreExportReading : ::testing::Test {
  static std::shared_ptr<const score_reader::Carried> violin() {
    // Reading the PDF is the slow part, so it is done once and shared; the reading is const, so no
    // test can change it for another.
    static const auto reading = exports::fixture_reading("ly_violin_bare_triplet.pdf");
    return reading;
  }
  ScoreExportSource source = build_score_export_input(violin(), {}, {});
};

// The summary of one reading under each policy, precision and page text.
TEST_F(ScoreExportReading, SummaryLines) {
  // One bar of the eight falls short at 95%, and 7 / 8 is 87.5%. That is under the 95% Strict
  // Reject asks for, but Flag and Annotate goes ahead with it. A precision of 50 is raised to 80,
  // where the eighth bar qualifies too. Page 2 of a one-page score blocks the export through the
  // page error, while the summary still counts the whole score.
  const struct {
    ShortfallPolicy policy;
    std::uint8_t precision;
    std::string pages;
    ExportFormat format;
    std::string summary;
    bool ready;
    std::optional<std::string> message, pages_error;
  } cases[] = {
      {ShortfallPolicy::StrictReject, 95, "", ExportFormat::Mxl, "At 95% precision: 7 of 8 bars exported (87.5%)",
       false,
       "Strict Reject: 87.5% of bars qualify, under the 95% asked. Lower the precision, or choose Flag and Annotate.",
       std::nullopt},
      {ShortfallPolicy::FlagAndAnnotate, 95, "", ExportFormat::Mxl, "At 95% precision: 7 of 8 bars exported (87.5%)",
       true, std::nullopt, std::nullopt},
      {ShortfallPolicy::StrictReject, 50, "", ExportFormat::MusicXml, "At 80% precision: 8 of 8 bars exported (100.0%)",
       true, std::nullopt, std::nullopt},
      // The bar read in doubt is written, but not counted as written whole.
      {ShortfallPolicy::IFeelLucky, 120, "1", ExportFormat::Midi,
       "I Feel Lucky: 7 of 8 bars written whole and 1 in doubt (100.0%)", true, std::nullopt, std::nullopt},
      {ShortfallPolicy::FlagAndAnnotate, 95, "2", ExportFormat::Mxl, "At 95% precision: 7 of 8 bars exported (87.5%)",
       false, std::nullopt, "Page 2 is past the last page (1)."},
  };
  for (const auto& c : cases) {
    ScoreExportSettings settings;
    settings.policy = c.policy;
    settings.precision = c.precision;
    settings.pages = c.pages;
    settings.format = c.format;
    // The source is the same in all rounds, so a score built for one row may serve a later one and
    // must not carry that row's precision or format with it.
    const ScoreExportSummary s = score_availability_text(source, settings);
    EXPECT_EQ(s.heading, "Export");
    EXPECT_EQ(s.summary, c.summary);
    EXPECT_EQ(s.ready, c.ready) << c.summary;
    EXPECT_EQ(s.message, c.message);
    EXPECT_EQ(s.pages_error, c.pages_error);
    EXPECT_EQ(s.extension, export_extension(c.format));
    EXPECT_EQ(s.precision_applies, c.policy != ShortfallPolicy::IFeelLucky);
    EXPECT_FALSE(s.can_split) << "one movement";
  }
  // A source with no reading at all gets a heading of its own and is marked as having nothing to
  // export, apart from merely not being ready.
  ScoreExportSource empty;
  const ScoreExportSummary none = score_availability_text(empty, {});
  EXPECT_EQ(none.heading, "Nothing to Export");
  EXPECT_EQ(none.summary, "The reader found no music in this document to export.");
  EXPECT_TRUE(none.nothing_to_export);
  EXPECT_FALSE(none.ready);
}

// A change of format or precision builds nothing again; a fifth choice of
// source, selection and policy drops the oldest score built.
TEST_F(ScoreExportReading, BuiltScoresAreKept) {
  ScoreExportSettings settings;
  score_availability_text(source, settings);
  settings.format = ExportFormat::Midi;
  settings.precision = 85;
  score_availability_text(source, settings);
  EXPECT_EQ(source.builds, 1u);
  // No selection and an empty selection are different keys: the first stands for the whole score,
  // the second for none of it. With the score already built, these three make four, which fills
  // the store.
  const std::optional<std::vector<std::size_t>> keys[] = {std::nullopt, std::vector<std::size_t>{0},
                                                          std::vector<std::size_t>{}};
  for (const auto& key : keys) cached_export_score(source, ExportSource::RawEngine, key, false);
  EXPECT_EQ(source.builds, 4u);
  EXPECT_EQ(source.built.size(), 4u);
  // Only the last argument differs from a score already held, yet it makes a fifth key. The store
  // stays at four, so the oldest goes, the one from the default settings.
  cached_export_score(source, ExportSource::RawEngine, std::nullopt, true);
  EXPECT_EQ(source.builds, 5u);
  ASSERT_EQ(source.built.size(), 4u);
  EXPECT_EQ(source.built.front().source, ExportSource::RawEngine) << "the first score went";
  // Page 0 was built third and is still held, so asking for it again builds nothing.
  cached_export_score(source, ExportSource::RawEngine, std::vector<std::size_t>{0}, false);
  EXPECT_EQ(source.builds, 5u);
  // An empty selection keeps the page but none of its music.
  const auto emptied = cached_export_score(source, ExportSource::RawEngine, std::vector<std::size_t>{}, false);
  EXPECT_EQ(emptied->pages.size(), 1u);
  EXPECT_TRUE(emptied->verdicts.empty());
}

TEST_F(ScoreExportReading, FilesOfEachFormat) {
  ScoreExportSettings settings;
  // Strict Reject would hold this score back at 95%, since 87.5% of its bars qualify; this policy
  // lets it through.
  settings.policy = ShortfallPolicy::FlagAndAnnotate;
  settings.format = ExportFormat::MusicXml;
  auto xml = export_score_file(source, settings, "Violin Study.pdf");
  ASSERT_TRUE(xml) << xml.error();
  EXPECT_NE(std::string(xml->begin(), xml->end()).find("<score-partwise"), std::string::npos);
  settings.format = ExportFormat::Midi;
  auto midi = export_score_file(source, settings, "Violin Study.pdf");
  ASSERT_TRUE(midi) << midi.error();
  // A standard MIDI file opens with the four letters of its header chunk.
  EXPECT_EQ(std::string(midi->begin(), midi->begin() + 4), "MThd");
  settings.format = ExportFormat::Mxl;
  auto mxl = export_score_file(source, settings, "Violin Study.pdf");
  ASSERT_TRUE(mxl) << mxl.error();
  // In a zip archive the fixed part of the first entry's header takes 30 bytes and its name
  // follows. Finding the 8 letters of "mimetype" at bytes 30 to 37 therefore shows that it is the
  // first entry, not just present.
  EXPECT_EQ(std::string(mxl->begin() + 30, mxl->begin() + 38), "mimetype");
  // The settings that have just exported well are kept, so the page text is the one thing that can
  // cause the refusal.
  settings.pages = "9";
  auto refused = export_score_file(source, settings, "Violin Study.pdf");
  ASSERT_FALSE(refused);
  // The page field's own error, not "no bar qualifies".
  EXPECT_EQ(refused.error(), "Page 9 is past the last page (1).");
}

}  // namespace
}  // namespace tolvarine::client::exports
