// Chord symbol texts to chords, and the chord symbols of lead sheets
// engraved by LilyPond and MuseScore 3.
#include "marks/chord_symbols.hpp"

#include <gtest/gtest.h>

#include "marks/one_bar_page.hpp"
#include "pdf_test_support.hpp"
#include "reading/chord_kinds.hpp"
#include "tolvarine/score_reader/reading/json.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::read_fixture;

// Writes the degrees in the order the parser stored them, so a case fixes that order too: C7sus4
// must give "sub3 add4", not the reverse. The alteration shrinks to its sign, so a degree raised
// by one and one raised by two print alike.
std::string degrees_text(const std::vector<Degree>& degrees) {
  std::string out;
  for (const Degree& d : degrees) {
    if (!out.empty()) out += ' ';
    out += d.kind == DegreeKind::Add ? "add" : d.kind == DegreeKind::Alter ? "alter" : "sub";
    out += std::to_string(d.value);
    if (d.alter) out += d.alter > 0 ? "+" : "-";
  }
  return out;
}

// root with its alteration, kind, degrees, bass: "Bb major-seventh [] -".
std::string chord_text(const ChordRead& c) {
  // A chord without a bass ends in "-", so a bass that is lost or invented changes the text: Am7/G
  // ends in "G", Am7 alone would end in "-".
  return pitch_text(c.root.step, c.root.alter) + " " + c.kind.str() + " [" + degrees_text(c.degrees) + "] " +
         (c.bass ? pitch_text(c.bass->step, c.bass->alter) : "-");
}

// A text with a part that can't be read is refused whole: C/E7, where more than a note follows the
// slash, does not fall back to C. Whether a degree is added or altered depends on what the kind
// already holds: C7b9 adds a flat ninth because a dominant seventh has no ninth, while C13b9
// alters the one its chord contains.
TEST(ParseHarmony, TextsToChords) {
  const struct {
    const char* text;
    const char* want;  // nullptr: not a chord
    // Null leaves the kind's text unchecked, while "" demands that it be empty, as for G/B, where
    // nothing stands between root and bass.
    const char* kind_text = nullptr;
  } cases[] = {
      {"C", "C major [] -", ""},
      {"C+", "C augmented [] -"},
      {"C7+", "C augmented-seventh [] -"},
      {"C9+", "C augmented-ninth [] -"},
      {"Cmaj7+", "C major-seventh [alter5+] -"},
      {"Csus", "C suspended-fourth [] -"},
      {"Csus4", "C suspended-fourth [] -"},
      {"Csus2", "C suspended-second [] -"},
      {"C7sus4", "C dominant [sub3 add4] -"},
      {"C7sus2", "C dominant [sub3 add2] -"},
      {"Cm7b5", "C minor-seventh [alter5-] -", "m7b5"},
      {"Cm7(\u266D5)", "C minor-seventh [alter5-] -", "m7b5"},
      {"C7b9", "C dominant [add9-] -"},
      {"C7#11", "C dominant [add11+] -"},
      {"C9#11", "C dominant-ninth [add11+] -"},
      {"C13b9", "C dominant-13th [alter9-] -"},
      {"E7(#9)", "E dominant [add9+] -", "7#9"},
      {"Am7/G", "A minor-seventh [] G", "m7"},
      {"G/B", "G major [] B", ""},
      {"Bb/F#", "Bb major [] F#"},
      {"C6/9", "C major-sixth [add9] -", "6/9"},
      {"Cm69", "C minor-sixth [add9] -"},
      {"C/X", nullptr},
      {"C/E7", nullptr},
      {"Do", nullptr},
      {"Dolce", nullptr},
      {"Do7", nullptr},
      {"D\u00B07", "D diminished-seventh [] -"},
      {"D\u00B0", "D diminished [] -"},
      {"Dbo", "Db diminished [] -"},
      {"Cadd", nullptr},
      {"Cadd14", nullptr},
      {"Cadd9", "C major [add9] -"},
      {"C7#", nullptr},
      {"C7#7", nullptr},
      {"Cno3", "C major [sub3] -"},
      {"C7omit5", "C dominant [sub5] -"},
      {"Bbmaj7", "Bb major-seventh [] -", "maj7"},
      {"B\u266Dmaj7", "Bb major-seventh [] -", "maj7"},
      {"F#m7b5", "F# minor-seventh [alter5-] -"},
      {"F\u266F\u00F8", "F# half-diminished [] -"},
      {"C\u03947", "C major-seventh [] -"},
      {"CmM7", "C major-minor [] -"},
      {"C\u22127", "C minor-seventh [] -", "-7"},
      {"Dsus4", "D suspended-fourth [] -"},
      {"Ebm6", "Eb minor-sixth [] -"},
      {"C5", "C power [] -"},
      {"C\U0001D12A", "C## major [] -"},
      {"(C7)", "C dominant [] -"},
      // A bracket after the letter opens the degrees: C with a flat ninth.
      {"C(b9)", "C major [add9-] -", "b9"},
      {"H7", nullptr},
      {"c7", nullptr},
      {"Cxyz", nullptr},
  };
  for (const auto& c : cases) {
    const auto got = parse_harmony(c.text);
    if (!c.want) {
      // gtest evaluates the streamed text only when the check fails, so got holds a chord whenever
      // it is dereferenced here.
      EXPECT_FALSE(got) << c.text << " read as " << chord_text(*got);
      continue;
    }
    ASSERT_TRUE(got) << c.text;
    EXPECT_EQ(chord_text(*got), c.want) << c.text;
    if (c.kind_text) {
      // The text keeps the kind and its degrees but drops root, bass and brackets, with
      // accidentals in ASCII: E7(#9) gives "7#9" and Am7/G gives "m7".
      EXPECT_EQ(got->text, c.kind_text) << c.text;
    }
    // Equal letters are not enough: the kind must be the same copy that chord_kind_constant
    // returns for its name.
    EXPECT_TRUE(got->kind.same_copy(*chord_kind_constant(got->kind.view()))) << c.text;
  }
}

TEST(ParseHarmony, PartsOfTheParser) {
  // Brackets, commas and spaces go, and the minus sign U+2212 becomes a hyphen. With its bracket
  // gone, C(b9) looks like C flat with a ninth, so the root has to be taken off before this step.
  EXPECT_EQ(normalize_chord_text("C (b9), [x]\u2212"), "Cb9x-");
  EXPECT_EQ(ascii_accidentals("B\u266D7\u266F9"), "Bb7#9");
  const auto root = read_chord_root("E\u266D\U0001D12Bm");
  ASSERT_TRUE(root);
  // The flat counts -1 and the double flat -2, which add up to -3. The root ends at the first
  // character that is no accidental, leaving "m" for the kind.
  EXPECT_EQ(root->pitch, (Pitch{U'E', -3}));
  EXPECT_EQ(root->rest, "m");
  EXPECT_FALSE(read_chord_root("e"));
  EXPECT_FALSE(read_chord_root(std::string("C") + std::string(200, 'b')));  // past a signed byte
  // Leading zeros don't count, and the number ends at the first character that is no digit.
  EXPECT_EQ(read_degree_number("0013x")->value, 13);
  EXPECT_EQ(read_degree_number("0013x")->rest, "x");
  // 13 is accepted above, 14 and 1 are not. The twenty-digit number is larger than 64 bits can
  // hold and must be refused, not wrapped round to a small value.
  for (const char* bad : {"1", "14", "", "x9", "99999999999999999999"}) EXPECT_FALSE(read_degree_number(bad)) << bad;
}

TEST(ChordKinds, TonesAndPrefixesComeFromOneTable) {
  // Tones are semitones above the root, folded into one octave: the ninth is 14 semitones up and
  // stands as 2, after the seventh's 10.
  EXPECT_EQ(
      std::vector<std::uint8_t>(chord_kind_tones("dominant-ninth")->begin(), chord_kind_tones("dominant-ninth")->end()),
      (std::vector<std::uint8_t>{0, 4, 7, 10, 2}));
  EXPECT_FALSE(chord_kind_tones("Major"));
  const struct {
    const char* text;
    const char* kind;
    std::size_t length;
  } cases[] = {{"mmaj7", "major-minor", 5},  {"maj13", "major-13th", 5},      {"maj", "major", 3},
               {"m7b5", "minor-seventh", 2}, {"6/9", "major-sixth", 3},       {"69", "major-sixth", 2},
               {"7", "dominant", 1},         {"\u00F8", "half-diminished", 2}};
  for (const auto& c : cases) {
    const auto m = match_kind_prefix(c.text);
    ASSERT_TRUE(m) << c.text;
    EXPECT_EQ(m->kind, std::string_view(c.kind)) << c.text;
    EXPECT_EQ(m->length, c.length) << c.text;
  }
  // Suspensions are not in the prefix table, though parse_harmony does read Csus4 as a suspended
  // fourth.
  EXPECT_FALSE(match_kind_prefix("sus4"));
}

TEST(ReadChordSymbols, LeadSheets) {
  // One symbol over the first of four quarters in each bar (marks_sources.py).
  // LilyPond prints the half-diminished chord as "F♯ø", MuseScore as "F♯m7♭5".
  const std::vector<std::string> common = {
      "C dominant [] -",       "Bb major-seventh [] -",   "",
      "G major [] B",          "D suspended-fourth [] -", "E dominant [add9+] -",
      "A minor [] -",          "Eb minor-sixth [] -",     "C diminished-seventh [] -",
      "F dominant-ninth [] -", "A dominant [add9-] -",    "D minor-seventh [] C"};
  const struct {
    const char* file;
    const char* half_diminished;
  } cases[] = {{"ly_chords.pdf", "F# half-diminished [] -"}, {"ms_chords.pdf", "F# minor-seventh [alter5-] -"}};
  for (const auto& c : cases) {
    const auto bytes = read_fixture(c.file);
    auto score = open_pdf_document(bytes);
    ASSERT_TRUE(score) << c.file;
    const NotationReading r = read_notation(*score);
    ASSERT_EQ(r.pages.size(), 1u) << c.file;
    const PageNotation& page = r.pages[0];
    // One slot for each bar, so a bar whose symbol was missed stays empty and shows up in the
    // comparison with want.
    std::vector<std::string> got(common.size());
    for (const ChordSymbol& chord : page.chords) {
      ASSERT_TRUE(chord.note) << c.file << " " << format_chord_symbol(chord.chord);
      // Must come before the measure is used as an index into got below.
      ASSERT_LT(chord.note->measure, got.size()) << c.file;
      EXPECT_EQ(chord.note->note, 0u) << c.file << " " << format_chord_symbol(chord.chord);
      EXPECT_EQ(page.measures[chord.note->measure].staff, chord.staff) << c.file;
      got[chord.note->measure] = chord_text(chord.chord);
    }
    std::vector<std::string> want = common;
    // Fills the slot left empty in common, the one bar the two engravers write differently.
    want[2] = c.half_diminished;
    EXPECT_EQ(got, want) << c.file;
    // A second symbol in a bar would overwrite the first in got and could go unnoticed; the count
    // catches it.
    EXPECT_EQ(page.chords.size(), want.size()) << c.file;
    // The symbols keep through the reading's JSON form, kinds as constants.
    const auto back = read_reading_json<PageNotation>(write_reading_json(page));
    ASSERT_TRUE(back) << c.file;
    EXPECT_EQ(back->chords, page.chords) << c.file;
    for (const ChordSymbol& chord : back->chords)
      EXPECT_TRUE(chord.chord.kind.same_copy(*chord_kind_constant(chord.chord.kind.view()))) << c.file;
  }
}

// The one-bar page with the page pass's symbols beside it.
struct SheetPage : testing::OneBarPage {
  // The third value of a symbol is the index of its glyph in prims.glyphs, so symbols have to
  // follow the order of the glyph() calls.
  std::vector<PageSymbol> symbols;
  // A run 12 points high with its lower edge at `bottom`, 8 points a character.
  void text(const char* t, float x0, float bottom = 190) { run(t, x0, bottom, 12, 8); }
  // A glyph at (x, y) points, `extent` points wide.
  void glyph(float x, float y, float extent) {
    TextGlyph g;
    // Points become fractions of a page 600 wide and 800 high, with y growing downwards.
    g.x = x / 600, g.y = y / 800, g.extent = extent / 600;
    prims.glyphs.push_back(g);
  }
  std::vector<std::string> read() const {
    std::vector<std::string> out;
    // The number after "@" is the note's index in its bar, "@-" a symbol without a note: "G/B@2"
    // stands over the third note.
    for (const ChordSymbol& c : read_chord_symbols(prims, symbols, notation))
      out.push_back(format_chord_symbol(c.chord) + (c.note ? "@" + std::to_string(c.note->note) : "@-"));
    return out;
  }
};

TEST(ReadChordSymbols, WordsLinesAndStaves) {
  {
    SheetPage page;
    page.text("C7", 95);
    page.text("G/B", 295);
    page.text("Bb", 195, 100);  // far above the staff: no staff takes it
    EXPECT_EQ(page.read(), (std::vector<std::string>{"C7@0", "G/B@2"}));
  }
  {
    SheetPage page;  // as many words as chords on the line
    page.text("Allegro", 60);
    page.text("C", 195);
    EXPECT_TRUE(page.read().empty());
  }
  {
    SheetPage page;  // symbols on every onset of the staff are its own text
    // The words start at 95, 195, 295 and 395 points, one for each note of the bar.
    for (const char* t : {"A", "B", "C", "D"}) page.text(t, 95 + 100 * static_cast<float>(t[0] - 'A'));
    EXPECT_TRUE(page.read().empty());
  }
  {
    SheetPage page;  // a head drawn inside the word, and one below it
    page.text("Dm", 95);
    page.text("E7", 295);
    // "Dm" covers 95 to 111 points across and 178 to 190 down, so the head at 185 falls inside it
    // and the word is dropped. The other head, at 205, is 15 points below the lower edge of "E7",
    // which stays.
    page.glyph(100, 185, 10);
    page.glyph(300, 205, 10);
    page.symbols.push_back({std::nullopt, std::nullopt, 0, GlyphSymbol::head_of(HeadKind::Black)});
    page.symbols.push_back({std::nullopt, std::nullopt, 1, GlyphSymbol::head_of(HeadKind::Black)});
    EXPECT_EQ(page.read(), (std::vector<std::string>{"E7@2"}));
  }
  {
    SheetPage page;  // flats from the music font join the letters
    page.text("B", 95);
    page.text("m7", 110);
    // "B" ends at 103 points, where the flat begins; the flat ends at 109, one point before "m7".
    // It bridges the two runs, and the three parts read as one word.
    page.glyph(103, 186, 6);
    page.symbols.push_back({std::nullopt, std::nullopt, 0, GlyphSymbol::accidental_of(AccidentalKind::Flat)});
    EXPECT_EQ(page.read(), (std::vector<std::string>{"Bbm7@0"}));
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
