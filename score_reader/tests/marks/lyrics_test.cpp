// The lyrics of a song engraved by LilyPond and MuseScore 3, the lines a
// page's words make under a staff, and the tests the reader asks of a word.
#include "marks/lyrics.hpp"

#include <gtest/gtest.h>

#include <map>

#include "marks/one_bar_page.hpp"
#include "pdf_test_support.hpp"
#include "tolvarine/score_reader/reading/json.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::read_fixture;

// Each verse of each staff as one line: "-der" ends a word, "won-" begins
// one, "so_" is held, and "@3:0" names the note (bar 3, note 0; "@-": none).
std::map<std::pair<std::uint64_t, int>, std::string> verses_of(const std::vector<Syllable>& syllables) {
  std::map<std::pair<std::uint64_t, int>, std::string> out;
  for (const Syllable& s : syllables) {
    std::string& line = out[{s.staff, s.verse}];
    if (!line.empty()) line += ' ';
    const bool before = s.syllabic == Syllabic::Middle || s.syllabic == Syllabic::End;
    const bool after = s.syllabic == Syllabic::Begin || s.syllabic == Syllabic::Middle;
    line += (before ? "-" : "") + s.text + (after ? "-" : "") + (s.extend ? "_" : "");
    line += s.note ? "@" + std::to_string(s.note->measure) + ":" + std::to_string(s.note->note) : "@-";
  }
  return out;
}

TEST(ReadLyrics, TwoVersesOverASystemBreak) {
  // marks_sources.py: bars 0-2 on the first system, 3-5 on the second; each
  // verse breaks a word over the system break and holds one syllable.
  const std::map<std::pair<std::uint64_t, int>, std::string> want = {
      {{0, 1}, "Twin-@0:0 -kle@0:1 twin-@0:2 -kle@0:3 lit-@1:0 -tle@1:1 star,@1:2 how@2:0 I@2:1 won-@2:2"},
      {{0, 2}, "When@0:0 the@0:1 bla-@0:2 -zing@0:3 sun@1:0 is@1:1 gone,@1:2 when@2:0 he@2:1 no-@2:2"},
      {{1, 1}, "-der@3:0 at@3:1 you,@3:2 so_@4:0 high@4:2 now.@5:0"},
      {{1, 2}, "-thing@3:0 shines@3:1 on,@3:2 you_@4:0 show@4:2 light.@5:0"},
  };
  for (const char* file : {"ly_song.pdf", "ms_song.pdf"}) {
    const auto bytes = read_fixture(file);
    auto score = open_pdf_document(bytes);
    ASSERT_TRUE(score) << file;
    const NotationReading r = read_notation(*score);
    ASSERT_EQ(r.pages.size(), 1u) << file;
    auto expected = want;
    if (std::string_view(file) == "ly_song.pdf") {
      // LilyPond sets these words closer than a third of their size to the
      // next one; only on MuseScore, Finale and Capella pages are such words
      // given their notes.
      expected[{0, 2}] = "When@- the@- bla-@0:2 -zing@0:3 sun@1:0 is@1:1 gone,@1:2 when@2:0 he@2:1 no-@2:2";
      expected[{1, 2}] = "-thing@- shines@- on,@3:2 you_@4:0 show@4:2 light.@5:0";
    }
    EXPECT_EQ(verses_of(r.pages[0].lyrics), expected) << file;
    const auto back = read_reading_json<PageNotation>(write_reading_json(r.pages[0]));
    ASSERT_TRUE(back) << file;
    EXPECT_EQ(back->lyrics, r.pages[0].lyrics) << file;
  }
}

struct SongPage : testing::OneBarPage {
  // A run 10 points high whose baseline is at `base` points, 6 points a character.
  void text(std::string_view t, float x0, float base = 260, bool italic = false) {
    run(t, x0, base + 2, 10, 6, italic);
  }
  std::string read() const {
    const auto verses = verses_of(read_lyrics(prims, notation));
    std::string out;
    for (const auto& [key, line] : verses) out += (out.empty() ? "" : " | ") + line;
    return out;
  }
};

TEST(ReadLyrics, LinesUnderAStaff) {
  const struct {
    const char* name;
    std::vector<std::tuple<const char*, float, float>> runs;  // text, left edge, baseline
    const char* want;
  } cases[] = {
      {"words on notes",
       {{"Ah", 94, 260}, {"see", 191, 260}, {"the", 291, 260}, {"sky", 391, 260}},
       "Ah@0:0 see@0:1 the@0:2 sky@0:3"},
      {"a verse label of its own and one set before a word",
       {{"1.", 60, 260}, {"Ah", 94, 260}, {"2.so", 185, 260}},
       "Ah@0:0 2.so@0:1"},
      {"a tempo goes, A stays",
       {{"Ah", 94, 260}, {"a", 150, 260}, {"tempo", 160, 260}, {"see", 191, 260}},
       "Ah@0:0 see@0:1"},
      {"capital A", {{"Ah", 94, 260}, {"A", 150, 260}, {"tempo", 160, 260}, {"see", 191, 260}}, "Ah@0:0 A@- see@0:1"},
      {"one word is no line", {{"Ah", 94, 260}}, ""},
      {"chord names are no lyrics", {{"C", 94, 260}, {"G7", 191, 260}, {"Am", 291, 260}, {"F", 391, 260}}, ""},
      {"more numbers than words", {{"Ah", 94, 260}, {"3", 191, 260}, {"12", 291, 260}}, ""},
      {"drawn twice", {{"Ah", 94, 260}, {"Ah", 94.3f, 260.2f}, {"see", 191, 260}}, "Ah@0:0 see@0:1"},
      {"one glyph at a time, comma too",
       {{"s", 191, 260}, {"e", 197.1f, 260}, {"e", 203.2f, 260}, {",", 208, 260}, {"Ah", 94, 260}},
       "Ah@0:0 see,@0:1"},
      {"two verses",
       {{"Ah", 94, 260}, {"see", 191, 260}, {"Oh", 94, 272}, {"hear", 188, 272}},
       "Ah@0:0 see@0:1 | Oh@0:0 hear@0:1"},
      {"a line too far below the first",
       {{"Ah", 94, 260}, {"see", 191, 260}, {"Oh", 94, 300}, {"hear", 188, 300}},
       "Ah@0:0 see@0:1"},
      {"hyphen between syllables",
       {{"Hal", 91, 260}, {"-", 150, 260}, {"le", 194, 260}, {"lu", 294, 260}},
       "Hal-@0:0 -le@0:1 lu@0:2"},
      {"extender", {{"Ah", 94, 260}, {"__", 130, 260}, {"see", 291, 260}}, "Ah_@0:0 see@0:2"},
      {"far from every head", {{"Ah", 94, 260}, {"see", 140, 260}}, "Ah@0:0 see@-"},
  };
  for (const auto& c : cases) {
    SongPage page;
    for (const auto& [t, x, base] : c.runs) page.text(t, x, base);
    EXPECT_EQ(page.read(), c.want) << c.name;
  }
  SongPage italic;
  italic.text("Ah", 94, 260, true);
  italic.text("see", 191, 260, true);
  EXPECT_EQ(italic.read(), "");
}

TEST(ReadLyrics, WordsOverOneNote) {
  // Two words under the first head, the second set close to the first: one
  // syllable on MuseScore pages; elsewhere neither word is given a note.
  for (const auto& [engraver, want] :
       {std::pair{Engraver::MuseScore, "of the@0:0 see@0:1"}, std::pair{Engraver::LilyPond, "of@- the@- see@0:1"}}) {
    SongPage page;
    page.notation.slur_engraver = engraver;
    page.text("of", 88, 260);
    page.text("the", 101, 260);
    page.text("see", 191, 260);
    EXPECT_EQ(page.read(), want) << static_cast<int>(engraver);
  }
}

TEST(ReadLyrics, WordTests) {
  const struct {
    const char* text;
    bool stray;
  } digits[] = {{"3", true},    {"12", true},    {"2nd", true},   {"2a", true},  {"1.", false},
                {"2a)", false}, {"1.so", false}, {"1.so2", true}, {"so", false}, {"", false}};
  for (const auto& d : digits) EXPECT_EQ(has_stray_digit(d.text), d.stray) << d.text;

  const struct {
    std::vector<std::string_view> words;
    bool chords;
  } lines[] = {{{"C", "G7", "Am", "F"}, true}, {{"N.C.", "Bbmaj7", "Ah"}, true},  {{"Ah", "see", "C", "G"}, false},
               {{"Glory", "be"}, false},       {{"F#m7b5", "Dsus4", "oh"}, true}, {{"Cmaj7(#11)/G", "x"}, false}};
  for (const auto& l : lines) EXPECT_EQ(is_chord_line(l.words), l.chords) << l.words.front();
}

TEST(ReadLyrics, SyllableNotes) {
  // A chord and two single notes: the chord is found through its highest note.
  MeasureMusic music;
  music.notes = {{60, {0, 1}, {1, 2}, 0}, {67, {0, 1}, {1, 2}, 0}, {64, {1, 2}, {1, 2}, 0}};
  music.heads = {{0.20f, 0.5f}, {0.21f, 0.5f}, {0.40f, 0.5f}};
  Measure bar;
  bar.x0 = 0.1f, bar.x1 = 0.6f, bar.music = music;
  Measure unread;
  unread.x0 = 0.6f, unread.x1 = 0.9f, unread.music = tl::unexpected(Culprit::DoesNotFill);
  const std::vector<Measure> measures = {bar, unread};
  const struct {
    std::size_t staff;
    float x;
    std::optional<std::uint64_t> note;
  } cases[] = {{0, 0.21f, 1},
               {0, 0.28f, 1},
               {0, 0.30f, std::nullopt},
               {0, 0.35f, 2},
               {0, 0.65f, std::nullopt},
               {1, 0.21f, std::nullopt},
               {0, 0.05f, std::nullopt}};
  for (const auto& c : cases) {
    const auto got = find_syllable_note(measures, c.staff, c.x, 0.05f);
    EXPECT_EQ(got ? std::optional(got->note) : std::nullopt, c.note) << c.x;
    if (got) {
      EXPECT_EQ(got->measure, 0u);
    }
  }
  // A lone onset takes a syllable only within the tolerance.
  Measure lone = bar;
  lone.music->notes.resize(1), lone.music->heads.resize(1);
  EXPECT_TRUE(find_syllable_note({lone}, 0, 0.24f, 0.05f));
  EXPECT_FALSE(find_syllable_note({lone}, 0, 0.26f, 0.05f));
}

}  // namespace
}  // namespace tolvarine::score_reader
