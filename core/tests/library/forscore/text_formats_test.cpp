// forScore's text formats: the CSV index read and written, and the setlist
// text of a package.
#include <gtest/gtest.h>

#include "tolvarine/core/library/forscore/readers.hpp"
#include "tolvarine/core/library/helpers.hpp"

namespace tolvarine::core::library {
namespace {

TEST(ForscoreIndexCsv, DelimitersQuotingAndCells) {
  // The delimiter seen most often on the first line with content wins: "a,b;c;d" has one comma and
  // two semicolons.
  EXPECT_EQ(detect_csv_delimiter("\n  \r\na,b;c;d\n"), ';') << "blank lines are passed over";
  // Two tabs against two commas: a tie goes to the tab, and in the next case one semicolon beats
  // one comma. With no candidate at all the comma is taken.
  EXPECT_EQ(detect_csv_delimiter("a\tb\tc,d,e"), '\t');
  EXPECT_EQ(detect_csv_delimiter("a,b;c"), ';');
  EXPECT_EQ(detect_csv_delimiter("abc"), ',');
  // Delimiters inside quotes are not counted, or the two commas here would win over the semicolon.
  EXPECT_EQ(detect_csv_delimiter("\"a,b,c\";d"), ';');
  // Inside a quoted cell a doubled quote stands for one, and commas and line breaks are text. A
  // quote in the middle of a bare cell is kept as it is. The empty line at the end becomes a
  // record of one empty cell, while the end of the text adds none.
  const auto records = parse_csv_records("a,\"x \"\"q\"\", y\nz\",abc\"def\r\n\n", ',');
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], (std::vector<std::string>{"a", "x \"q\", y\nz", "abc\"def"}));
  EXPECT_EQ(records[1], std::vector<std::string>{""});

  // Header names match without the byte order mark, outer spaces or letter case, and the first of
  // two title columns wins, so "ignored" is dropped.
  const auto rows = read_forscore_index_csv(
      "\xEF\xBB\xBF Composer ,TAGS, title ,Rating,Difficulty,Page,Title,Time\n"
      "Bach,\"rock; live\",Air,7,+3,12,ignored,1:02:03\n"
      "Bach,,Gigue,4.5,0,0,,\n"
      ",,,,,,,\n"
      "Short\n");
  // The row of bare commas gives no entry, while "Short", with one cell of eight, is kept and its
  // other fields stay empty.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].title, "Air");
  EXPECT_EQ(rows[0].tags, std::vector<std::string>{"rock; live"}) << "a comma file splits tags at commas only";
  // A rating of 7 is brought down to 5, and "+3" is read as 3.
  EXPECT_EQ(rows[0].rating, 5);
  EXPECT_EQ(rows[0].difficulty, 3);
  // Pages are written from one and held from zero, so 12 becomes index 11; a page of 0 in the next
  // row stays at 0 and does not wrap below it.
  EXPECT_EQ(rows[0].page_index, 11u);
  // 1:02:03 is 3600 + 120 + 3 seconds.
  EXPECT_EQ(rows[0].duration_seconds, 3723u);
  // A fraction such as 4.5 is no rating, and a difficulty of 0 means none.
  EXPECT_FALSE(rows[1].rating);
  EXPECT_FALSE(rows[1].difficulty);
  EXPECT_EQ(rows[1].page_index, 0u);
  EXPECT_EQ(rows[2].composer, "Short");
  EXPECT_TRUE(rows[2].title.empty());
  EXPECT_TRUE(read_forscore_index_csv("Title,Reference\n").empty());
  EXPECT_TRUE(read_forscore_index_csv("").empty());
}

TEST(ForscoreIndexCsv, WrittenIndexReadsBack) {
  ScoreRecord s = new_score_record("s", "/music/Ave, Maria.pdf", "");
  // The leading space survives writing but not reading, so the title is the one field that does
  // not come back exactly.
  s.title = " Ave \"Maria\"";
  s.composers = {"Bach", "Gounod"};
  s.tags = {"choir", "Advent"};
  s.duration_seconds = 605;
  s.key_signature = "C major";
  s.rating = 4;
  s.bookmarks = {{"bm_1", "Coda", 4, 3, 0}, {"bm_2", "End", 9, std::nullopt, 0}};
  const std::string text = write_forscore_index_csv(&s);
  // The score itself comes first, at page 1, then one row per bookmark with its page index plus
  // one: 4 becomes 5 and 9 becomes 10. Bookmark rows repeat composer, tags, rating and key but
  // leave the time empty. Cells with a comma or a quote are quoted.
  EXPECT_EQ(text,
            "Title,Composer,Genre,Tags,Rating,Difficulty,Time,Key,Page,Reference\r\n"
            "\" Ave \"\"Maria\"\"\",Bach; Gounod,,\"choir, Advent\",4,,10:05,C major,1,\"Ave, Maria.pdf\"\r\n"
            "Coda,Bach; Gounod,,\"choir, Advent\",4,,,C major,5,\"Ave, Maria.pdf\"\r\n"
            "End,Bach; Gounod,,\"choir, Advent\",4,,,C major,10,\"Ave, Maria.pdf\"\r\n");
  const auto rows = read_forscore_index_csv(text);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].title, "Ave \"Maria\"") << "cells are trimmed as they are read";
  EXPECT_EQ(rows[0].composer, "Bach; Gounod");
  EXPECT_EQ(rows[0].tags, (std::vector<std::string>{"choir", "Advent"}));
  EXPECT_EQ(rows[0].duration_seconds, 605u);
  EXPECT_EQ(rows[1].page_index, 4u);
  EXPECT_EQ(rows[2].file, "Ave, Maria.pdf");
  // A null score is allowed and gives the header line alone.
  EXPECT_EQ(write_forscore_index_csv(nullptr),
            "Title,Composer,Genre,Tags,Rating,Difficulty,Time,Key,Page,Reference\r\n");
  ScoreRecord bare = new_score_record("b", "/x/Song.pdf", "");
  // With no title given the record takes the file's stem, and forscore_csv_line adds no line
  // ending.
  EXPECT_EQ(forscore_csv_line(forscore_index_rows(bare)[0]), "Song,,,,,,,,1,Song.pdf");
}

TEST(ForscoreSetlistText, ReadsTheItemsOfItsElement) {
  // Items come back sorted by sequence, and equal numbers keep their text order, so c.pdf stays
  // before d.pdf. The item ahead of the setlist element is left out.
  const auto s = parse_forscore_setlist(
      "<item file='before.pdf'/><setlist name = 'Rock &amp;amp; Roll'>"
      "<item sequence=\"3\" file=\"c.pdf\" title=\"A &lt;B&gt;\" composer=\"  \" pages=\"3\"/>"
      "<item sequence='1' file='a.pdf' page='0' title='has page=\"7\" inside' pages='two'/>"
      "<item sequence=x file=\"b.pdf\" page=9/>"
      "<items sequence=\"3\" file=\"d.pdf\" pages=\"0\"");
  ASSERT_TRUE(s);
  // Entities are decoded once only, so "&amp;amp;" ends as "&amp;" and not as a bare ampersand.
  EXPECT_EQ(s->name, "Rock &amp; Roll");
  ASSERT_EQ(s->items.size(), 4u);
  EXPECT_EQ(s->items[0].file, "a.pdf");
  // A page below 1 is raised to 1, and the page="7" inside the quoted title is not taken for an
  // attribute.
  EXPECT_EQ(s->items[0].page, 1u);
  EXPECT_FALSE(s->items[0].pages);
  EXPECT_EQ(s->items[1].file, "b.pdf");
  // The unquoted sequence is not read either, so the item takes its place counted from zero: it is
  // the third, hence 2.
  EXPECT_EQ(s->items[1].sequence, 2u);
  EXPECT_EQ(s->items[1].page, 1u) << "a value without quotes is not read";
  EXPECT_EQ(s->items[2].title, "A <B>");
  EXPECT_FALSE(s->items[2].composer);
  EXPECT_EQ(s->items[2].page, 1u);
  EXPECT_EQ(s->items[2].pages, 3u);
  EXPECT_EQ(s->items[3].file, "d.pdf") << "an unterminated tag at the end is read";
  EXPECT_EQ(s->items[3].pages, 0u);
  // A setlist tag cut off before its end is refused, although a cut-off item is still read.
  EXPECT_FALSE(parse_forscore_setlist("<setlist name='x'"));
  EXPECT_FALSE(parse_forscore_setlist("<list/>"));
  EXPECT_EQ(parse_forscore_setlist("<setlist>")->name, "");
}

TEST(ForscoreSetlistText, WrittenSetlistReadsBack) {
  ScoreRecord a = new_score_record("a", "/x/a.pdf", "");
  a.title = "Air";
  a.composers = {"Bach", "Handel"};
  a.bookmarks = {{"bm_1", "Gigue", 4, 3, 0}};
  SetlistRecord set;
  set.name = "Tom & Jerry's <Best>";
  // The last number of each item sets its place, not its position in this list. The item "gone"
  // matches no score and is left out, and the written numbers still run 0, 1, 2.
  set.items = {{"a", "bm_1", std::nullopt, std::nullopt, 2},
               {"a", std::nullopt, std::nullopt, std::nullopt, 0},
               {"gone", std::nullopt, std::nullopt, std::nullopt, 1},
               {"a", "bm_none", "Custom \"one\"", std::nullopt, 1}};
  const std::string text = write_forscore_setlist(set, {a}, {{"a", "Air.pdf"}});
  // The title is the item's own, else the bookmark's, else the score's. Bookmark page index 4 is
  // written as page 5 with its 3 pages; the unknown bm_none falls back to page 1 without a page
  // count.
  EXPECT_EQ(text,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<setlist name=\"Tom &amp; Jerry&apos;s &lt;Best&gt;\" version=\"1\">\n"
            "  <item sequence=\"0\" file=\"Air.pdf\" title=\"Air\" composer=\"Bach; Handel\" page=\"1\"/>\n"
            "  <item sequence=\"1\" file=\"Air.pdf\" title=\"Custom &quot;one&quot;\" composer=\"Bach; Handel\" "
            "page=\"1\"/>\n"
            "  <item sequence=\"2\" file=\"Air.pdf\" title=\"Gigue\" composer=\"Bach; Handel\" page=\"5\" "
            "pages=\"3\"/>\n"
            "</setlist>\n");
  const auto read = parse_forscore_setlist(text);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->name, set.name);
  ASSERT_EQ(read->items.size(), 3u);
  EXPECT_EQ(read->items[1].title, "Custom \"one\"");
  EXPECT_EQ(read->items[2].page, 5u);
  // Without scores each item is dropped, yet the setlist is still written with its name.
  EXPECT_EQ(write_forscore_setlist(set, {}, {}),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<setlist name=\"Tom &amp; Jerry&apos;s &lt;Best&gt;\" "
            "version=\"1\">\n</setlist>\n");
}

TEST(ForscoreText, TitlesComposersAndLists) {
  // Parentheses with a catalogue number or a year name no composer, and neither do parentheses
  // with no title before them.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"Clair de lune (Debussy)", "Debussy"}, {"Prelude in C (BWV 846)", std::nullopt},
      {"Sonata (Op. 13)", std::nullopt},      {"Dance (1920)", std::nullopt},
      {"Suite (k. 331)", std::nullopt},       {"(Chopin)", std::nullopt},
      {" Etude (Chopin) ", "Chopin"},         {"Air (\u00c9mile Durand)", "\u00c9mile Durand"},
  };
  for (const auto& [text, composer] : cases) EXPECT_EQ(split_title_composer(text).second, composer) << text;
  EXPECT_EQ(split_title_composer(" Etude (Chopin) ").first, "Etude");
  EXPECT_EQ(split_semicolon_list(std::string(" Bach ;; H\u00e4ndel ;")),
            (std::vector<std::string>{"Bach", "H\u00e4ndel"}));
  // The letter and its combining accent become one character, so texts that look the same also
  // compare equal.
  EXPECT_EQ(clean_text(" e\u0301 "), "\u00e9");
  UniqueTexts list;
  // Texts are compared trimmed and without letter case, accented letters included; the first
  // spelling is kept and empty text is dropped. Sorting ignores case too, as "Jazz" would
  // otherwise come before "bach".
  for (const char* t : {"Jazz", " jazz ", "JAZZ", "Étude", "étude", "", "bach"}) list.push(t);
  EXPECT_EQ(std::move(list).sorted(), (std::vector<std::string>{"bach", "Jazz", "Étude"}));
}

}  // namespace
}  // namespace tolvarine::core::library
