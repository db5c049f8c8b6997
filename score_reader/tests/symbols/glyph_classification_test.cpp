// The notation vocabulary, music-font families, glyph classification and
// ToUnicode maps.

#include <gtest/gtest.h>

#include "pdf/tounicode.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"

namespace tolvarine::score_reader {
namespace {

// Gives the text form instead of the symbol, so the name table further down can hold plain strings
// and a failing row prints something readable.
std::string feta(std::string_view name) { return symbol_text(feta_glyph_symbol(name)); }

TEST(GlyphSymbol, TextForm) {
  using S = GlyphSymbol;
  // Most tables in this test compare these strings, so their exact spelling is fixed here: the
  // spaces inside the braces, lower-case true and false, and Some or None for an optional
  // direction. A change to symbol_text that alters the spelling fails those tables too, even when
  // the classification is still right.
  const std::vector<std::pair<GlyphSymbol, std::string>> cases = {
      {S::of(SymbolKind::Dot), "Dot"},
      {S::head_of(HeadKind::Black), "Head(Black)"},
      {S::accidental_of(AccidentalKind::DoubleFlat), "Accidental(DoubleFlat)"},
      {S::clef_of(ClefKind::G8vb), "Clef(G8vb)"},
      {S::tuplet_digit(3), "TupletDigit(3)"},
      {S::flag(true, 2), "Flag { up: true, count: 2 }"},
      {S::note(HeadKind::Black, false, 1), "Note { head: Black, up: false, flags: 1 }"},
      {S::ottava(1, true), "Ottava { octaves: 1, down: Some(true) }"},
      {S::ottava(1, std::nullopt), "Ottava { octaves: 1, down: None }"},
      {S::x_head(DrumShape::X, HeadKind::Half), "XHead(DrumHead { shape: X, fill: Half })"},
  };
  for (const auto& [s, text] : cases) EXPECT_EQ(symbol_text(s), text);
  // An ottava of unknown direction is a value of its own. Comparing the direction as a plain bool
  // would make nullopt and false equal and lose that third state.
  EXPECT_NE(S::ottava(1, std::nullopt), S::ottava(1, false));
  EXPECT_EQ(S::flag(true, 2), S::flag(true, 2));
}

TEST(GlyphSymbol, FetaNames) {
  // A flag's count is the number in its name less 2: u3 gives 1, d6 gives 4 and d10 gives 8, while
  // u2, u11 and a missing number give Unknown. The decorations "fattened." and ".alt" are dropped
  // from a digit's name, but either one alone leaves no digit to read and gives Unknown. For
  // triangle and slash heads the digit after the letter picks the fill: 0 whole, 1 half, 2 black.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"one.alt", "Digit(1)"},
      {"fattened.one.alt", "Digit(1)"},
      {"fattened.", "Unknown"},
      {".alt", "Unknown"},
      {"fattened.fixedwidth.one", "Ignored"},
      {"flags.u3", "Flag { up: true, count: 1 }"},
      {"flags.d6", "Flag { up: false, count: 4 }"},
      {"flags.u7", "Flag { up: true, count: 5 }"},
      {"flags.d10", "Flag { up: false, count: 8 }"},
      {"flags.u11", "Unknown"},
      {"flags.u2", "Unknown"},
      {"flags.u", "Unknown"},
      {"noteheads.s2harmonic", "Head(BlackDiamond)"},
      {"noteheads.s0diamond", "Head(HollowDiamond)"},
      {"noteheads.sMharmonic", "Head(Diamond)"},
      {"noteheads.s0cross", "Unknown"},
      // Triangles of each value, the black one also drawn for a stem up.
      {"noteheads.s0triangle", "XHead(DrumHead { shape: Triangle, fill: Whole })"},
      {"noteheads.s1triangle", "XHead(DrumHead { shape: Triangle, fill: Half })"},
      {"noteheads.u2triangle", "XHead(DrumHead { shape: Triangle, fill: Black })"},
      {"noteheads.s0slash", "SlashHead(Whole)"},
      {"noteheads.s1slash", "SlashHead(Half)"},
      {"noteheads.s2slash", "SlashHead(Black)"},
      {"rests.7", "Rest(HundredTwentyEighth)"},
      {"rests.10", "Rest(ThousandTwentyFourth)"},
      {"rests.11", "Unknown"},
      {"rests.M2", "BarRest"},
      {"scripts.ufermata", "Ignored"},
      {"scripts.downmordent", "Ornament(Trill)"},
      {"accidentals.sharp.x", "Unknown"},
      {"timesig.C22", "CutTime"},
      {"p", "Ignored"},
      {"brace178", "Ignored"},
  };
  for (const auto& [name, text] : cases) EXPECT_EQ(feta(name), text) << name;
}

// The flags and rests of the shortest values by their standard names and
// code points, both ends of each range and the first code past it.
TEST(GlyphSymbol, StandardNamesOfTheShortestValues) {
  // The count follows from the note value: an eighth, 2 to the power 3, has one flag, so a 128th,
  // 2 to the power 7, has five and a 1024th, 2 to the power 10, has eight.
  const std::vector<std::pair<std::string, std::string>> names = {
      {"flag128thUp", "Flag { up: true, count: 5 }"},
      {"flag1024thDown", "Flag { up: false, count: 8 }"},
      {"rest128th", "Rest(HundredTwentyEighth)"},
      {"rest1024th", "Rest(ThousandTwentyFourth)"},
  };
  for (const auto& [name, text] : names) EXPECT_EQ(symbol_text(smufl_name_symbol(name)), text) << name;
  // Four flag counts, 5 to 8, in two directions fill the eight codes E248 to E24F, so the first is
  // 5 up and the last 8 down. The four rests from 128th to 1024th fill E4EA to E4ED.
  const std::vector<std::pair<std::uint32_t, std::string>> codes = {
      {0xE248, "Flag { up: true, count: 5 }"}, {0xE24F, "Flag { up: false, count: 8 }"}, {0xE250, "Unknown"},
      {0xE4EA, "Rest(HundredTwentyEighth)"},   {0xE4ED, "Rest(ThousandTwentyFourth)"},
  };
  // The code is streamed in hexadecimal so that a failure shows it as it is written in the table.
  for (const auto& [code, text] : codes) EXPECT_EQ(symbol_text(smufl_code_symbol(code)), text) << std::hex << code;
}

// The tie check is a template instantiated with this type, so the member names must stay those the
// template reads. The rows below are built by position, which fixes the member order as well.
struct Item {
  GlyphSymbol symbol;
  float x, w, y, space;
};

TEST(GlyphSymbol, TieAccidentals) {
  const auto sharp = GlyphSymbol::accidental_of(AccidentalKind::Sharp);
  const auto flat = GlyphSymbol::accidental_of(AccidentalKind::Flat);
  const auto head = GlyphSymbol::head_of(HeadKind::Black);
  // The checks below name items by index. Heads 1, 4 and 6 each follow an accidental closely: the
  // sharp at 10, the flat at 60 and the sharp at 82. Head 2, at 40, has none of its own. Inserting
  // an item would shift these indices.
  const std::vector<Item> items = {{sharp, 10, 4, 50, 5}, {head, 16, 6, 50, 5}, {head, 40, 6, 50, 5},
                                   {flat, 60, 4, 50, 5},  {head, 66, 6, 50, 5}, {sharp, 82, 4, 50, 5},
                                   {head, 88, 6, 50, 5}};
  EXPECT_EQ(accidental_before_note(items, 1), sharp);
  // Head 2 must not pick up the sharp at 10, which belongs to head 1. An accidental earlier in the
  // list is not enough; it has to stand close before the head.
  EXPECT_FALSE(accidental_before_note(items, 2));
  using P = std::pair<std::size_t, std::size_t>;
  // The answer is the pair itself when the tie may stand and empty when it may not. An accidental
  // missing on the second head is no conflict, since a tied note need not repeat it; one that
  // appears only on the second head is, as the pair 2 and 6 shows.
  EXPECT_EQ(tie_pair_accidentals_agree(P{1, 2}, items), (P{1, 2}));  // no accidental on the second
  EXPECT_FALSE(tie_pair_accidentals_agree(P{1, 4}, items));          // sharp then flat
  EXPECT_EQ(tie_pair_accidentals_agree(P{1, 6}, items), (P{1, 6}));  // sharp then sharp
  EXPECT_FALSE(tie_pair_accidentals_agree(P{2, 6}, items));          // none then sharp
  // With no pair to compare the result is empty too, so an absent pair passes through without the
  // items being consulted by index.
  EXPECT_FALSE(tie_pair_accidentals_agree<Item>(std::nullopt, items));
}

TEST(GlyphSymbol, SmuflBoxes) {
  // A code without box data gives an empty optional and not a box of zeros, so callers have to
  // test the result before reading it.
  EXPECT_FALSE(smufl_glyph_data(0xE0A5));
  auto b = smufl_glyph_data(0xE0A4);
  ASSERT_TRUE(b);
  // The numbers are in staff spaces: the black head is 1.18 wide and reaches half a space to
  // either side of its origin. They are compared exactly, so the stored values must be these same
  // float constants.
  EXPECT_EQ(*b, (std::array<float, 4>{0, -0.5f, 1.18f, 0.5f}));
}

TEST(MusicFonts, Families) {
  using F = MusicFontFamily;
  // Names with the same beginning land in different families, so the longer, special names must
  // not be caught by a plain prefix: OpusStd is Legacy, but OpusSpecialStd, OpusChords and
  // OpusFiguredBassStd have other families and OpusNoteheadsStd is Other. Near misses such as
  // mscor, ttkstava2 and HarpX must stay Other. Letter case does not matter for the rows that mix
  // it, as with TeXmusix20 and texmusixspx10.
  const std::vector<std::pair<std::string, F>> cases = {
      {"MScore", F::MScore},
      {"MScore1-20", F::MScoreText},
      {"MScoreText", F::MScoreText},
      {"MScore20", F::MScoreVariant},
      {"MScore-20", F::MScore},  // the name MScore's prints give it as Qt embeds it
      {"MScoreBC", F::FiguredBass},
      {"mscor", F::Other},
      {"Feta", F::Feta},
      {"Emmentaler-20", F::Feta},
      {"PFAEmmentaler", F::Feta},
      {"TTKStava", F::TtkStava},
      {"ttkstava2", F::Other},
      {"Type3 Mup", F::Mup},
      {"TeXmusix20", F::MusixTex},
      {"texmusixspx10", F::MusixTexSpecial},
      {"texxsl10", F::MusixTexSlurs},
      {"musix20", F::MusixTex},
      {"musixspx20", F::MusixTexSpecial},
      {"OpusFiguredBassStd", F::FiguredBass},
      {"OpusFiguredBassExtrasStd", F::Other},
      {"OpusNoteheadsStd", F::Other},
      {"OpusStd", F::Legacy},
      {"OpusSpecialStd", F::OpusSpecial},
      {"HelsinkiSpecialStd", F::OpusSpecial},
      {"OpusChords", F::OpusChords},
      {"BravuraText", F::Smufl},
      {"Finale Maestro", F::Smufl},
      {"Maestro", F::Legacy},
      {"Harp", F::Legacy},
      {"Harp2", F::Legacy},
      {"HarpX", F::Other},
      {"Times-Roman", F::Other},
  };
  for (const auto& [name, family] : cases) EXPECT_EQ(classify_music_font(name), family) << name;
}

TEST(MusicFonts, ClassifyTextGlyph) {
  // One call of classify_text_glyph and the text form it should give. The three sources, code,
  // Unicode value and glyph name, can be absent or contradict one another, and the rows settle
  // which of them counts.
  struct Case {
    std::string font;
    // Left at 0 where the Unicode value or the name is meant to decide. The texxsl10 and musix20
    // rows do the reverse: they give a code and neither of the others.
    std::uint32_t code;
    std::optional<std::uint32_t> unicode;
    std::optional<std::string> name;
    std::string want;
  };
  // In Bravura a private-use Unicode value beats the name, so E0A4 with noteheadHalf is a black
  // head, while an ordinary value such as 0x41 or 0x2022 gives way to a name that can be read. A
  // known role after the override prefix beats both, even in Times-Roman; an unknown role, banana,
  // falls back to the usual reading. The same value can differ by font: F4BE is a black head in
  // Bravura but Unknown in Bravura Text.
  const std::vector<Case> cases = {
      {"Bravura", 0, 0xE0A4, std::nullopt, "Head(Black)"},
      {"Bravura", 0, 0xE262, std::nullopt, "Accidental(Sharp)"},
      {"Bravura", 0, std::nullopt, "uniE0A4", "Head(Black)"},
      {"Bravura", 0, 0x41, "noteheadBlack", "Head(Black)"},
      {"Bravura", 0, 0xE0A4, "noteheadHalf", "Head(Black)"},
      {"Bravura", 0, 0x2022, "uniE262", "Accidental(Sharp)"},
      {"Bravura", 0, std::nullopt, "noteheadBlack.salt01", "Head(Black)"},
      {"Bravura", 0, std::nullopt, "noteheadBlackLegacy", "Head(Black)"},
      {"Bravura", 0, std::nullopt, "articStaccatoAbove", "Dot"},
      {"Bravura", 0, std::nullopt, "articStaccatissimoAbove", "Ignored"},
      {"Bravura", 0, std::nullopt, "noteheadDiamondWhole", "Head(HollowDiamond)"},
      {"Bravura", 0, std::nullopt, "noteheadDiamondBlack", "Head(BlackDiamond)"},
      {"Bravura", 0, std::nullopt, "noteheadDiamondWhite", "Head(Diamond)"},
      {"Bravura", 0, std::nullopt, "noteheadDiamondDoubleWhole", "Head(Diamond)"},
      {"MScore", 0, 0xE0BB, std::nullopt, "XHead(DrumHead { shape: Triangle, fill: Whole })"},
      {"MScore", 0, 0xE0BC, std::nullopt, "XHead(DrumHead { shape: Triangle, fill: Half })"},
      {"Bravura", 0, 0xE0BD, std::nullopt, "XHead(DrumHead { shape: Triangle, fill: Hollow })"},
      {"MScore", 0, 0xE0D8, std::nullopt, "Head(HollowDiamond)"},
      {"MScore", 0, 0xE0D9, std::nullopt, "Head(HollowDiamond)"},
      {"Bravura", 0, 0xE0DA, std::nullopt, "Head(HollowDiamond)"},
      {"MScore", 0, 0xE0DB, std::nullopt, "Head(BlackDiamond)"},
      {"Bravura", 0, 0xE0DC, std::nullopt, "Head(BlackDiamond)"},
      {"Bravura", 0, 0xE0DD, std::nullopt, "Head(Diamond)"},
      {"MScore", 0, 0xE101, std::nullopt, "SlashHead(Black)"},
      {"MScore", 0, 0xE103, std::nullopt, "SlashHead(Half)"},
      {"Bravura", 0, std::nullopt, "wiggleTrillFast", "Ignored"},
      {"Bravura", 0, std::nullopt, "wiggleVibrato", "Unknown"},
      {"Bravura", 0, 0xF4BE, std::nullopt, "Head(Black)"},
      {"Bravura Text", 0, 0xF4BE, std::nullopt, "Unknown"},
      {"Petaluma", 0, 0xF4BC, std::nullopt, "Head(Whole)"},
      {"Leland", 0, 0xF412, std::nullopt, "Flag { up: true, count: 2 }"},
      {"Times-Roman", 0, 0xE0A4, std::string("tolvarine-override:clef-g"), "Clef(G)"},
      {"Bravura", 0, 0xE0A4, std::string("tolvarine-override:text"), "Ignored"},
      {"Bravura", 0, 0xE0A4, std::string("tolvarine-override:banana"), "Head(Black)"},
      {"Harp2", 0, 0xDC, std::nullopt, "Accidental(DoubleSharp)"},
      {"Times-Roman", 0, 0xE0A4, std::nullopt, "Unknown"},
      {"texxsl10", 12, std::nullopt, std::nullopt, "SlurPiece"},
      {"Maestro", 0x21, std::nullopt, std::nullopt, "Rest(Whole)"},
      {"Maestro", 0, std::nullopt, "g177", "Head(Black)"},
      {"Maestro", 0, std::nullopt, "g10", "Unknown"},
      {"Maestro", 0, std::nullopt, "g+6", "Accidental(Sharp)"},
      {"Petrucci", 0x26, std::nullopt, "g10", "Clef(G)"},
      {"Maestro", 0x3F, 0x3F, std::nullopt, "Clef(F)"},
      {"Type3 Sonata", 0, std::nullopt, "exclam", "Clef(G8vb)"},
      {"Type3 Sonata", 0x71, 0x71, std::nullopt, "Note { head: Black, up: true, flags: 0 }"},
      {"Type3 Sonata", 0, 0x221E, std::nullopt, "TupletDigit(5)"},
      {"NWCV15", 0x61, 0x2022, std::nullopt, "Clef(G)"},
      {"NWCV15", 0x73, 0x201A, std::nullopt, "Flag { up: true, count: 1 }"},
      {"OpusSpecialStd", 0xAA, std::nullopt, std::nullopt, "Dot"},
      {"OpusSpecialStd", 0, 0xF0AA, std::nullopt, "Dot"},
      {"Type3 Mup", 0x41, std::nullopt, std::nullopt, "Clef(G)"},
      {"Type3 Mup", 0x141, std::nullopt, std::nullopt, "Unknown"},
      {"MScore20", 0, 0xE12D, std::nullopt, "Head(Black)"},
      {"MScore20", 0, 0xE4E5, std::nullopt, "Unknown"},
      {"MScore20", 0, 0xE4A0, std::nullopt, "Ignored"},
      {"MScoreText", 0, 0xE510, std::nullopt, "Ottava { octaves: 1, down: None }"},
      {"MScoreText", 0, 0xE51D, std::nullopt, "Ottava { octaves: 2, down: Some(true) }"},
      {"MScoreText", 0, 0xE51A, std::nullopt, "Ignored"},
      {"MScoreText", 0, 0x41, std::nullopt, "Ignored"},
      {"MScoreText", 0, 0xFFFF, std::nullopt, "Unknown"},  // found by its print: the print tells
      {"musix20", 9, std::nullopt, std::nullopt, "Head(Whole)"},
      {"musix20", 130, std::nullopt, std::nullopt, "Ignored"},
  };
  // The message gives the font, the code in decimal and the name, but not the Unicode value. Rows
  // that differ only in that value have to be told apart by the expected text.
  for (const auto& c : cases)
    EXPECT_EQ(symbol_text(classify_text_glyph(c.font, c.code, c.unicode, c.name)), c.want)
        << c.font << " " << c.code << " " << c.name.value_or("");
}

TEST(MusicFonts, CharacterHelpers) {
  EXPECT_EQ(mac_roman_char(0xF0), 0xF8FFu);
  // Code 0xDB is read as the euro sign and not as the older currency sign, in line with the
  // standard glyph name "currency", which also gives 20AC.
  EXPECT_EQ(mac_roman_char(0xDB), 0x20ACu);
  // Only the low byte counts here: 0x141 is read as 0x41. The Type3 Mup row above shows the
  // opposite for font codes, where 0x141 is Unknown although 0x41 is a clef.
  EXPECT_EQ(mac_roman_char(0x141), 0x41u);
  EXPECT_EQ(unicode_of_glyph_name("uniE0A4"), 0xE0A4u);
  // A plus sign is accepted as one of the four places after "uni", so +0A4 reads as A4. The glyph
  // numbers below take a plus in the same way but refuse a minus.
  EXPECT_EQ(unicode_of_glyph_name("uni+0A4"), 0xA4u);
  // D800 is a surrogate and no character by itself, so the name gives nothing even though its four
  // hexadecimal digits are well formed.
  EXPECT_FALSE(unicode_of_glyph_name("uniD800"));
  EXPECT_FALSE(unicode_of_glyph_name("uniE0A"));
  EXPECT_EQ(unicode_of_glyph_name("Aring"), 0xC5u);
  EXPECT_EQ(unicode_of_glyph_name("space"), 0x20u);
  EXPECT_EQ(unicode_of_glyph_name("apple"), 0xF8FFu);
  EXPECT_FALSE(glyph_number("g"));
  EXPECT_FALSE(glyph_number("g-3"));
  EXPECT_EQ(glyph_number("g+12"), 12u);
  // Role names and roles are converted in both directions; these are the words that may follow the
  // override prefix in a glyph name.
  EXPECT_EQ(parse_role_name("flag-down-3"), SymbolRole::FlagDown3);
  EXPECT_EQ(role_name(SymbolRole::Rest16th), "rest-16th");
}

TEST(MusicFonts, CapellaCodes) {
  // The font name's suffix selects how a glyph number becomes a code. Here g36 gives 0x48, which
  // is 72 or 36 more; with glyph order B, g20 gives 0x41, which is 65 or 45 more.
  EXPECT_EQ(capella_code("capella3 (Identity-H)", 0, std::nullopt, std::string("g36")), 0x48u);
  EXPECT_EQ(capella_code("capella3 (Identity-H) (glyph order B)", 0, std::nullopt, std::string("g20")), 0x41u);
  EXPECT_EQ(capella_code("capella3", 0, 0x41, std::nullopt), 0x41u);
  // The bullet, 2022, goes back to its Mac Roman code A5, whereas 0x41 is the same in both. With
  // neither a Unicode value nor a name the result is empty, although a code of 0 was passed.
  EXPECT_EQ(capella_code("capella3", 0, 0x2022, std::nullopt), 0xA5u);
  EXPECT_FALSE(capella_code("capella3", 0, std::nullopt, std::nullopt));
}

TEST(ToUnicode, Sections) {
  // The adjacent literals form one text with a codespace, a bfchar and a bfrange section. The
  // codespace bounds must not become entries. Keys are numbers, so the width they are written in
  // makes no difference.
  const auto map = parse_tounicode_text(
      "1 begincodespacerange <00> <FF> endcodespacerange\n"
      "2 beginbfchar <0041> <0042> <41> <0043> <05> <D83DDE00> <06> /name <07> <0044> endbfchar\n"
      "beginbfrange <0000> <0002> <1D15F> <20> <22> [<0041> <zz> <0043>] <30><31>[<61><62><63>]\n"
      "<10> <12> <D7FF> <41> <41> <0058> endbfrange");
  EXPECT_EQ(map.at(0x41), 0x58u);  // the range wins, and 0041 is the same key as 41
  EXPECT_FALSE(map.count(5));      // two UTF-16 units
  EXPECT_EQ(map.at(6), 0x44u);     // the name shifts the pairing
  EXPECT_EQ(map.at(0), 0x1D15Fu);
  // A range adds the offset of the code to its first value: 1D15F plus 2 is 1D161. The five digits
  // are taken as one number and not as UTF-16 units.
  EXPECT_EQ(map.at(2), 0x1D161u);
  EXPECT_EQ(map.at(0x20), 0x41u);
  // An unreadable array entry leaves its code without a value but keeps its place, so 0x22 still
  // gets the third entry, 43.
  EXPECT_FALSE(map.count(0x21));
  EXPECT_EQ(map.at(0x22), 0x43u);
  EXPECT_EQ(map.at(0x31), 0x62u);
  // The range 30 to 31 has two codes, so the third entry of its array, 63, is left over and must
  // not spill onto 0x32.
  EXPECT_FALSE(map.count(0x32));
  EXPECT_EQ(map.at(0x10), 0xD7FFu);
  EXPECT_FALSE(map.count(0x11));  // surrogates are skipped
  // A range over the whole 32-bit span must not be expanded in full. It stops after 70000 codes, 0
  // to 69999, and the 2048 codes whose values would fall on D800 to DFFF are left out, so 67952
  // entries remain.
  const auto wide = parse_tounicode_text("beginbfrange <00000000> <FFFFFFFF> <0041> endbfrange");
  EXPECT_EQ(wide.size(), 70000u - 2048u);  // surrogate values are skipped
  EXPECT_TRUE(wide.count(69999));
  EXPECT_FALSE(wide.count(70000));
  // This function gathers each hexadecimal string in the order of the text, in or out of a
  // section, and keeps repeats: 26 appears twice, once as key and once as value.
  EXPECT_EQ(tounicode_code_points("<00> <FF> beginbfchar <26> <0026> endbfchar"),
            (std::vector<std::uint32_t>{0, 0xFF, 0x26, 0x26}));
}

}  // namespace
}  // namespace tolvarine::score_reader
