/*
 * Checks the text the document writer makes from staves, options and withheld bars, and the note
 * that lists doubtful bars. Small helpers build a QualityOutput from numbered bars, a test changes
 * the fields under trial, and the result is compared as a string or searched by position.
 * Positions carry meaning here: whether a find lands before or after the start of a part or bar
 * tells where an element was written. The header, joining and measure tests also pass their
 * documents to expect_valid, so matching text alone is not enough.
 */
#include "tolvarine/score_reader/musicxml_writer/document_writer.hpp"

#include <gtest/gtest.h>

#include "musicxml/document_check.hpp"
#include "musicxml/measure_fixtures.hpp"

namespace tolvarine::score_reader::musicxml {
namespace {

using namespace measure_fixtures;

// Kept byte for byte, since the header and empty-frame tests compare it with the start of the
// document.
const std::string DECLARATION =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
    "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 4.0 Partwise//EN\" "
    "\"http://www.musicxml.org/dtds/partwise.dtd\">\n"
    "<score-partwise version=\"4.0\">\n";

// Bars are numbered from 1, so part_of(3) holds bars 1, 2 and 3; without a name the part stays
// unnamed.
ExportPart part_of(std::size_t bars, std::optional<std::string> name = std::nullopt) {
  ExportPart p;
  for (std::size_t i = 0; i < bars; ++i) p.measures.push_back(bar(i + 1));
  p.name = std::move(name);
  return p;
}

// Each group is a half-open range of staff indexes: {0, 2} joins staves 0 and 1. The 4 set as
// divisions is the value the measures test looks for.
QualityOutput output_of(std::vector<ExportPart> parts, std::vector<std::pair<std::size_t, std::size_t>> groups = {}) {
  QualityOutput o;
  o.parts = std::move(parts);
  o.part_groups = std::move(groups);
  o.divisions = 4;
  return o;
}

// Without a part list, find gives npos and the whole document comes back, so the comparison fails
// with the full text shown.
std::string header_of(const std::string& document) { return document.substr(0, document.find("  <part-list>\n")); }

TEST(DocumentWriter, HeaderFromTheOptions) {
  struct Case {
    const char* name;
    std::optional<std::string> title, composer, movement;
    std::vector<std::uint64_t> withheld;
    std::string expected;  // after the declaration
  };
  const std::string software = "    <encoding>\n      <software>Tolvarine score_reader</software>\n    </encoding>\n";
  // Trimming covers Unicode spaces too: a composer of U+00A0 and U+3000 counts as blank and leaves
  // no creator element, as if unset. The order is fixed as work, movement title, identification,
  // and withheld bars are joined by spaces inside the last.
  const std::vector<Case> cases = {
      {"nothing set",
       std::nullopt,
       std::nullopt,
       std::nullopt,
       {},
       "  <identification>\n" + software + "  </identification>\n"},
      {"title trimmed",
       " \u00c9tude  ",
       std::nullopt,
       std::nullopt,
       {},
       "  <work>\n    <work-title>\u00c9tude</work-title>\n  </work>\n  <identification>\n" + software +
           "  </identification>\n"},
      {"blank texts", "   ", "\u00a0\u3000", "\t\n", {}, "  <identification>\n" + software + "  </identification>\n"},
      {"all three",
       "Sonata",
       "Bach & Sons",
       "I. Allegro <vivace>",
       {},
       "  <work>\n    <work-title>Sonata</work-title>\n  </work>\n"
       "  <movement-title>I. Allegro &lt;vivace&gt;</movement-title>\n  <identification>\n"
       "    <creator type=\"composer\">Bach &amp; Sons</creator>\n" +
           software + "  </identification>\n"},
      {"withheld bars",
       std::nullopt,
       std::nullopt,
       std::nullopt,
       {3, 17, 18},
       "  <identification>\n" + software +
           "    <miscellaneous>\n      <miscellaneous-field name=\"tolvarine-withheld-bars\">3 17 18"
           "</miscellaneous-field>\n    </miscellaneous>\n  </identification>\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QualityOutput parts = output_of({part_of(1)});
    // The movement title travels with the output, the work title and composer with the options.
    parts.movement_title = c.movement;
    QualitySettings options;
    options.title = c.title;
    options.composer = c.composer;
    const std::string doc = write_musicxml_document(parts, options, c.withheld);
    EXPECT_EQ(header_of(doc), DECLARATION + c.expected);
    document_check::expect_valid(doc);
  }
}

// (id, name, staves) of every part of the document.
std::vector<std::string> parts_listed(const std::string& doc) {
  std::vector<std::string> listed;
  const std::string open = "<score-part id=\"";
  for (std::size_t at = doc.find(open); at != std::string::npos; at = doc.find(open, at)) {
    at += open.size();
    const std::string id = doc.substr(at, doc.find('"', at) - at);
    const std::string name_open = "\">\n      <part-name>";
    // A score-part whose name does not follow its id at once is left out, and the shorter list
    // then fails the comparison.
    if (doc.compare(at + id.size(), name_open.size(), name_open) != 0) continue;
    const std::size_t name_at = at + id.size() + name_open.size();
    const std::string name = doc.substr(name_at, doc.find("</part-name>", name_at) - name_at);
    const std::size_t part = doc.find("<part id=\"" + id + "\">");
    const std::size_t staves = doc.find("<staves>", part);
    const std::size_t next = doc.find("</part>", part);
    // A staves element counts only if it lies before the end of this part. With one staff in P1
    // and two in P2, the search from P1 lands beyond P1's end, so P1 gets 1. The 8 is the length
    // of the opening tag.
    const std::string count = staves < next ? doc.substr(staves + 8, doc.find('<', staves + 8) - staves - 8) : "1";
    listed.push_back(id + " " + name + " " + count);
  }
  return listed;
}

TEST(DocumentWriter, JoinedStavesMakeOnePart) {
  struct Case {
    const char* name;
    std::vector<std::optional<std::string>> names;
    std::vector<std::pair<std::size_t, std::size_t>> groups;
    std::vector<std::string> expected;
  };
  // In the third case {1, 1} is empty, {1, 3} joins B and C, and {1, 2} is ignored because its
  // start is taken. In the last case the literal is split after \x01 because the d would otherwise
  // be read as part of the hex escape.
  const std::vector<Case> cases = {
      {"a pair and a single", {"Piano", std::nullopt, "Flute"}, {{0, 2}}, {"P1 Piano 2", "P2 Flute 1"}},
      {"no pairs", {"A", "B", "C"}, {}, {"P1 A 1", "P2 B 1", "P3 C 1"}},
      {"empty pair ignored, the first pair of a start wins",
       {"A", "B", "C"},
       {{1, 1}, {1, 3}, {1, 2}},
       {"P1 A 1", "P2 B 2"}},
      {"the name of the first named staff", {std::nullopt, "Organ", "Pedal"}, {{0, 3}}, {"P1 Organ 3"}},
      {"unnamed runs by number", {"Voice", std::nullopt, std::nullopt}, {{1, 3}}, {"P1 Voice 1", "P2 Part 2 2"}},
      {"names escaped", {"Violin & Viola <I>"}, {}, {"P1 Violin &amp; Viola &lt;I&gt; 1"}},
      {"tab and line feed stay, other controls go",
       {std::string("a\tb\nc\x01"
                    "d")},
       {},
       {"P1 a\tb\ncd 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ExportPart> parts;
    for (const auto& name : c.names) parts.push_back(part_of(2, name));
    const std::string doc = write_musicxml_document(output_of(parts, c.groups), QualitySettings{}, {});
    EXPECT_EQ(parts_listed(doc), c.expected);
    document_check::expect_valid(doc);
  }
}

TEST(DocumentWriter, NoPartsStillMakesTheFrame) {
  const std::string doc = write_musicxml_document(output_of({}), QualitySettings{}, {});
  // Compared as a whole, so nothing more may be written: the part list opens and closes with
  // nothing inside.
  EXPECT_EQ(doc, DECLARATION +
                     "  <identification>\n    <encoding>\n      <software>Tolvarine score_reader</software>\n"
                     "    </encoding>\n  </identification>\n  <part-list>\n  </part-list>\n</score-partwise>\n");
  EXPECT_TRUE(document_check::well_formed(doc));
  // Not valid MusicXML: which is why the export refuses to write it.
  EXPECT_EQ(document_check::structure_faults(doc),
            "document: <score-partwise> without <part>\npart-list: <part-list> without <score-part>\n");
}

TEST(DocumentWriter, MeasuresOfEveryStaffOfARun) {
  // Group {0, 2} puts the first two staves into P1, and the third becomes P2.
  QualityOutput parts = output_of({part_of(3, "Piano"), part_of(3), part_of(3, "Clarinet in B\u266d")}, {{0, 2}});
  // Set on the run's second staff, so it must come out as clef number 2 of P1.
  parts.parts[1].measures[0].clef = ClefOnLine{Clef::F, 4};
  parts.parts[2].transposition = PartTransposition{1, -1, -2, 0};
  parts.parts[1].transposition = PartTransposition{1, 5, 9, 0};  // not the run's first staff: unused
  parts.parts[0].measures[2].final_bar = true;
  const std::string doc = write_musicxml_document(parts, QualitySettings{}, {});
  const std::size_t p2 = doc.find("<part id=\"P2\">");
  // The first transpose of the document must not come before P2, so the value set on the second
  // staff stays out of P1.
  EXPECT_EQ(doc.find("<transpose>"), doc.find("<transpose>", p2));
  EXPECT_EQ(doc.find("<transpose>", doc.find("<transpose>") + 1), std::string::npos);
  const std::size_t p1_at = doc.find("<part id=\"P1\">");
  const std::string p1 = doc.substr(p1_at, p2 - p1_at);
  std::size_t measures = 0;
  // The two staves share their measures, so P1 holds 3 and not 6.
  for (std::size_t at = p1.find("<measure "); at != std::string::npos; at = p1.find("<measure ", at + 1)) ++measures;
  EXPECT_EQ(measures, 3u);
  EXPECT_NE(p1.find("<clef number=\"2\">\n          <sign>F</sign>"), std::string::npos);
  // Searching from bar 2 of P1, the next divisions must already be P2's: P1 does not repeat the
  // value in later bars.
  EXPECT_EQ(doc.find("<divisions>4</divisions>", doc.find("<measure number=\"2\"")), doc.find("<divisions>", p2));
  document_check::expect_valid(doc);
}

PartMeasure with_notes(std::size_t number, std::vector<std::string> notes) {
  PartMeasure m = bar(number);
  m.quality_notes = std::move(notes);
  return m;
}

TEST(DocumentWriter, DoubtNoteListsTheRangesOfTheFirstPart) {
  const std::string rest = "nothing read, written as a rest";
  const std::string chords = "chord symbols read, not checked";
  struct Case {
    const char* name;
    std::vector<PartMeasure> bars;
    std::string expected;
  };
  std::vector<PartMeasure> many;
  // The odd numbers 1 to 81 leave a gap between bars, so their equal notes do not merge and 41
  // separate ranges come out. The expected text lists forty, up to bar 79, and counts the last as
  // 1 more.
  for (std::size_t i = 0; i < 41; ++i) many.push_back(with_notes(2 * i + 1, {"x"}));
  std::string forty = "Tolvarine, I Feel Lucky. In doubt: ";
  for (std::size_t i = 0; i < 40; ++i) forty += (i ? "; bar " : "bar ") + std::to_string(2 * i + 1) + " (x)";
  // Bars merge when their numbers follow each other and their notes are equal: 3 and 4 become one
  // range, while 5 and 6 differ in notes and 5 and 7 are not neighbours. A semicolon parts the
  // ranges and also the notes within one bar.
  const std::vector<Case> cases = {
      {"nothing in doubt", {bar(1), bar(2)}, "Tolvarine, I Feel Lucky. Nothing in doubt"},
      {"ranges and a single bar",
       {bar(2), with_notes(3, {rest}), with_notes(4, {rest}), bar(5), with_notes(9, {chords})},
       "Tolvarine, I Feel Lucky. In doubt: bars 3\u20134 (nothing read, written as a rest); bar 9 (chord symbols "
       "read, not checked)"},
      {"neighbours with other notes",
       {with_notes(5, {"a"}), with_notes(6, {"a", "b"})},
       "Tolvarine, I Feel Lucky. In doubt: bar 5 (a); bar 6 (a; b)"},
      {"equal notes not next to each other",
       {with_notes(5, {"a"}), with_notes(7, {"a"})},
       "Tolvarine, I Feel Lucky. In doubt: bar 5 (a); bar 7 (a)"},
      {"more than forty ranges", many, forty + "; and 1 more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExportPart p;
    p.measures = c.bars;
    EXPECT_EQ(doubt_note(p), c.expected);
  }
  // Equal ends give the singular form, and an empty list leaves empty parentheses.
  EXPECT_EQ(format_doubt_range(3, 3, {}), "bar 3 ()");

  // Only a document of doubtful bars kept carries it, on the first bar of P1.
  QualityOutput parts = output_of({part_of(2), part_of(2)});
  // The second note holds markup characters, so the text must be escaped on its way into the words
  // element.
  parts.parts[0].measures[1].quality_notes = {"reading not checked", "<&>"};
  // Font size 8 marks the note in these searches. With flagged not set, the same bars must not
  // produce it.
  EXPECT_EQ(write_musicxml_document(parts, QualitySettings{}, {}).find("font-size=\"8\""), std::string::npos);
  parts.flagged = true;
  const std::string doc = write_musicxml_document(parts, QualitySettings{}, {});
  const std::string note =
      "<words font-size=\"8\">Tolvarine, I Feel Lucky. In doubt: bar 2 (reading not checked; "
      "&lt;&amp;&gt;)</words>";
  ASSERT_NE(doc.find(note), std::string::npos) << doc;
  // P1 is written first, so a place before the first bar 2 means bar 1 of P1. The next check keeps
  // the note from appearing again, for instance in P2.
  EXPECT_LT(doc.find(note), doc.find("<measure number=\"2\""));
  EXPECT_EQ(doc.find("font-size=\"8\"", doc.find(note) + note.size()), std::string::npos);
  document_check::expect_valid(doc);
}

// A bar of the wrong length or an ending left open is in doubt even when no
// reading note says so; a pickup and the bars that complete it are not.
TEST(DocumentWriter, DoubtNoteTellsABarsDoubtfulForm) {
  // Works on a copy of the bar, so changed bars can be written straight into the table.
  const auto with = [](PartMeasure m, auto&& change) {
    change(m);
    return m;
  };
  const auto length = [](std::uint32_t num, std::uint32_t den) {
    return [=](PartMeasure& m) { m.length = reduce_frac(num, den); };
  };
  // A pickup is both implicit and short; this 1/4 needs a 3/4 bar to fill the 4/4.
  const auto pickup = [](PartMeasure& m) {
    m.implicit = true;
    m.length = Frac{1, 4};
  };
  // A null start or stop leaves that field unset, which lets an ending run over several bars or
  // stay open.
  const auto ending = [](const char* start, const char* stop) {
    return [=](PartMeasure& m) {
      m.ending = std::vector<std::uint8_t>{1};
      if (start) m.ending_start = start;
      if (stop) m.ending_stop = stop;
    };
  };
  const auto backward = [](PartMeasure& m) { m.repeat_backward = true; };
  const std::string short_bar = "bar read as 3/4 in a meter of 4/4, not checked";
  struct Case {
    const char* name;
    std::vector<PartMeasure> bars;
    std::string expected;
  };
  // A 3/4 bar is let off when a 1/4 pickup came before and it stands where it can complete it: as
  // the last bar, at a backward repeat or in an ending, since 1/4 + 3/4 = 4/4. Without a pickup
  // the short bar is in doubt, and so is one in the middle of the music. An ending may be closed
  // by a later bar; one left open is reported on the bar that starts it.
  const std::vector<Case> cases = {
      {"a first ending a beat short",
       {bar(1), with(bar(2), [&](PartMeasure& m) { length(3, 4)(m), ending("1", "1")(m); }), with(bar(3), backward),
        bar(4)},
       "Tolvarine, I Feel Lucky. In doubt: bar 2 (" + short_bar + ")"},
      {"a bar too long, next to a bar in doubt with the same note",
       {with(bar(1), length(5, 4)), with_notes(2, {"reading not checked"})},
       "Tolvarine, I Feel Lucky. In doubt: bar 1 (bar read as 5/4 in a meter of 4/4, not checked); bar 2 (reading "
       "not checked)"},
      {"a short bar keeps its reading notes first",
       {bar(1), with(with_notes(2, {"reading not checked"}), length(3, 4))},
       "Tolvarine, I Feel Lucky. In doubt: bar 2 (reading not checked; " + short_bar + ")"},
      {"a pickup completed by the last bar",
       {with(bar(0), pickup), bar(1), with(bar(2), length(3, 4))},
       "Tolvarine, I Feel Lucky. Nothing in doubt"},
      {"a pickup completed before a repeat and in an ending",
       {with(bar(0), pickup), with(bar(1), [&](PartMeasure& m) { length(3, 4)(m), backward(m); }),
        with(bar(2), [&](PartMeasure& m) { length(3, 4)(m), ending("1", "1")(m); }), bar(3)},
       "Tolvarine, I Feel Lucky. Nothing in doubt"},
      {"a short last bar with no pickup",
       {bar(1), with(bar(2), length(3, 4))},
       "Tolvarine, I Feel Lucky. In doubt: bar 2 (" + short_bar + ")"},
      {"a short bar in the middle after a pickup",
       {with(bar(0), pickup), with(bar(1), length(3, 4)), bar(2)},
       "Tolvarine, I Feel Lucky. In doubt: bar 1 (" + short_bar + ")"},
      {"an ending closed two bars on",
       {with(bar(1), ending("1", nullptr)), with(bar(2), ending(nullptr, "1")), bar(3)},
       "Tolvarine, I Feel Lucky. Nothing in doubt"},
      {"an ending never closed",
       {with(bar(1), ending("1", nullptr)), with(bar(2), ending(nullptr, nullptr)), with(bar(3), ending("2", "2"))},
       "Tolvarine, I Feel Lucky. In doubt: bar 1 (ending 1 not closed, not checked)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExportPart p;
    p.measures = c.bars;
    EXPECT_EQ(doubt_note(p), c.expected);
  }
}

}  // namespace
}  // namespace tolvarine::score_reader::musicxml
