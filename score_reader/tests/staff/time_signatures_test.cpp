// Time signatures of engraved pages and of hand-placed digit groups.

#include "staff/time_signatures.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engraved_page.hpp"
#include "source_notes.hpp"
#include "staff/clefs.hpp"

namespace tolvarine::score_reader {
namespace {

// Checks how time signatures are read from the symbols of a staff, first on whole engraved pages,
// then on digits placed by hand. On the pages read_clefs runs first: it gives the typical head
// height and flags the symbols it takes in claimed, and read_time_signatures goes on with both.
// What is found is held against meters given by hand or taken by lilypond_meters from the page's
// LilyPond source. The hand-placed cases share one made-up staff and also pin down which symbols
// end up claimed: a refused group leaves its digits unclaimed.
WrittenMeter common(bool cut) {
  WrittenMeter m;
  m.len = {1, 1};
  m.cut = cut;
  m.common = !cut;
  return m;
}

// The meters a LilyPond source writes with \time, common and cut time after
// \defaultTimeSignature.
std::vector<WrittenMeter> lilypond_meters(const std::string& text) {
  std::vector<WrittenMeter> out;
  // Once set, this stays set to the end of the text, so a 4/4 before the command is a plain
  // meter_of(4, 4) and one after it is common time.
  bool symbols = false;
  for (std::size_t at = 0; (at = text.find('\\', at)) != std::string::npos; ++at) {
    if (text.compare(at, 21, "\\defaultTimeSignature") == 0) symbols = true;
    if (text.compare(at, 6, "\\time ") != 0) continue;
    const std::size_t slash = text.find('/', at);
    // For \time 12/8 the count slash - at - 6 is 2 and cuts out the 12; the next stoul gets the
    // whole rest of the text and stops at the first character that is no digit.
    const auto n = static_cast<std::uint32_t>(std::stoul(text.substr(at + 6, slash - at - 6)));
    const auto d = static_cast<std::uint32_t>(std::stoul(text.substr(slash + 1)));
    // Of the meters only 4/4 and 2/2 have a symbol; a 3/4 under the same setting keeps its digits.
    // For 2/2 the argument n == 2 is true and gives cut time.
    out.push_back(symbols && n == d && (n == 4 || n == 2) ? common(n == 2) : meter_of(n, d));
  }
  return out;
}

TEST(TimeSignatures, EngravedSignaturesMeanWhatTheSourcesWrite) {
  const WrittenMeter four = meter_of(4, 4);
  struct Case {
    std::string fixture;
    std::vector<WrittenMeter> meters;  // of all staves, top to bottom
  } cases[] = {
      {"ly_meters.pdf", lilypond_meters(testing::source_text("ly_meters.ly"))},
      {"ly_piano.pdf", {common(false), common(false)}},
      {"ms_piece.pdf", {four}},
      {"ms_clefs.pdf", {four, four}},
      {"ms_dense.pdf", {four, four}},  // the second system does not repeat it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const auto e = testing::engraved_page(c.fixture);
    std::vector<WrittenMeter> meters;
    for (std::size_t s = 0; s < e.staves.size(); ++s) {
      std::vector<std::uint8_t> claimed(e.symbols[s].size(), 0);
      // The clefs have to be read before the signatures, which need the head height found here and
      // the flags of the symbols already taken.
      const float h = read_clefs(e.symbols[s], e.staves[s], claimed).typical_head_height;
      const auto marks = read_time_signatures(e.symbols[s], e.staves[s], h, claimed);
      for (const MeterMark& m : marks) meters.push_back(*m.meter);
      // Every digit on the page belongs to a signature.
      for (std::size_t i = 0; i < e.symbols[s].size(); ++i)
        if (e.symbols[s][i].symbol.kind == SymbolKind::Digit) {
          EXPECT_TRUE(claimed[i]) << "staff " << s << " " << i;
        }
    }
    EXPECT_EQ(meters, c.meters);
  }
  // A helper that found no \time at all would return an empty list, which a reader that found
  // nothing would match; the fixed count rules that out.
  EXPECT_EQ(lilypond_meters(testing::source_text("ly_meters.ly")).size(), 11u);
}

TEST(TimeSignatures, OnlyTheMetersDigitsStandWhereATimeSignatureStands) {
  // ly_violin: a 3/4 and a fingering over nearly every note, all in the
  // music font; ly_meters: eleven signatures and no other digit.
  const struct {
    const char* fixture;
    std::size_t fingerings;  // digits off the staff (fingerings above it), at least
  } cases[] = {{"ly_violin.pdf", 5}, {"ly_meters.pdf", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    const auto e = testing::engraved_page(c.fixture);
    std::size_t signature_digits = 0, others = 0;
    for (std::size_t s = 0; s < e.staves.size(); ++s) {
      std::vector<std::uint8_t> claimed(e.symbols[s].size(), 0);
      const float h = read_clefs(e.symbols[s], e.staves[s], claimed).typical_head_height;
      // Copied before read_time_signatures adds its own flags, so that digits taken with a clef
      // can be left out of both counts below.
      const std::vector<std::uint8_t> by_clefs = claimed;
      read_time_signatures(e.symbols[s], e.staves[s], h, claimed);
      for (std::size_t i = 0; i < e.symbols[s].size(); ++i) {
        if (e.symbols[s][i].symbol.kind != SymbolKind::Digit || by_clefs[i]) continue;
        const bool stands = is_time_signature_digit(e.symbols[s][i], e.staves[s], h);
        // A digit a signature takes stands where signatures stand.
        if (claimed[i]) {
          EXPECT_TRUE(stands) << "staff " << s << " digit " << i;
        }
        ++(stands ? signature_digits : others);
      }
    }
    EXPECT_GE(signature_digits, 2u);
    EXPECT_GE(others, c.fingerings);
    // An unsigned count is at least 0 whatever happens, so for a page without fingerings the check
    // above says nothing and the count has to be exactly 0.
    if (c.fingerings == 0) {
      EXPECT_EQ(others, 0u);
    }
  }
}

// A staff of space 10 from y 100 to 140; digits of height 20 at the staff's
// typical head height 20.
const StaffGeometry kStaff{100, 140, 0, 600, 10, false};
// The y is the middle of the digit: at 110 with height 20 it fills the staff from 100 to 120, the
// upper half. The 8 is its width, so digits at x 50 and 63 leave 13 - 8 = 5, half a space.
StaffSymbol digit(std::uint8_t d, float x, float y, float height = 20) {
  return {x, 8, y, height, 0, GlyphSymbol::digit(d)};
}
std::vector<StaffSymbol> stacked(std::uint8_t n, std::uint8_t d, float x = 50) {
  return {digit(n, x, 110), digit(d, x, 130)};
}

TEST(TimeSignatures, DigitGroups) {
  // The numerals are kept as printed: 6/8 is no 3/4 counted in threes.
  const WrittenMeter six_eight = meter_of(6, 8);
  EXPECT_EQ(six_eight.len, (Frac{3, 4}));
  // 6/8 and 3/4 are equally long, so the length cannot tell them apart and in_threes is checked as
  // well.
  EXPECT_EQ(six_eight.in_threes, (Frac{1, 8}));
  const WrittenMeter twelve_eight = meter_of(12, 8);
  EXPECT_EQ(twelve_eight.len, (Frac{3, 2}));
  struct Case {
    std::string name;
    std::vector<StaffSymbol> symbols;
    // An x and a meter for each signature. For the 12 over 8 the x is 58, that of the digit listed
    // first, though the number is read from the left. Unlike denominators are brought together:
    // 2/4 and 3/8 give 4/8 + 3/8 = 7/8.
    std::vector<MeterMark> marks;
    std::vector<std::uint8_t> claimed;
  } cases[] = {
      {"6 over 8", stacked(6, 8), {{50, six_eight}}, {1, 1}},
      {"3 over 4", stacked(3, 4), {{50, meter_of(3, 4)}}, {1, 1}},
      {"2 over 2 is neither cut nor common time", stacked(2, 2), {{50, meter_of(2, 2)}}, {1, 1}},
      {"12 over 8 read from the left even when the 2 is drawn first",
       {digit(2, 58, 110), digit(1, 50, 110), digit(8, 54, 130)},
       {{58, twelve_eight}},
       {1, 1, 1}},
      {"3 over 0", stacked(3, 0), {}, {0, 0}},
      {"3 over 6", stacked(3, 6), {}, {0, 0}},
      {"0 over 4", stacked(0, 4), {}, {0, 0}},
      {"7 and 8 side by side are a number", {digit(7, 50, 120), digit(8, 58, 120)}, {}, {0, 0}},
      {"3+2 over 8: the plus sign no digit, the numerators summed",
       {digit(3, 50, 110), digit(2, 74, 110), digit(8, 62, 130)},
       {{50, meter_of(5, 8)}},
       {1, 1, 1}},
      {"2+2+3 over 8, the 8 under the middle 2",
       {digit(2, 50, 110), digit(8, 74, 130), digit(2, 74, 110), digit(3, 98, 110)},
       {{50, meter_of(7, 8)}},
       {1, 1, 1, 1}},
      {"2/4 and 3/8 side by side are one bar of 7/8",
       {digit(2, 50, 110), digit(4, 50, 130), digit(3, 66, 110), digit(8, 66, 130)},
       {{50, meter_of(7, 8)}},
       {1, 1, 1, 1}},
      {"2/4 and 3/8 half a space apart, as abcm2ps sets them with a space between",
       {digit(2, 50, 110), digit(4, 50, 130), digit(3, 63, 110), digit(8, 63, 130)},
       {{50, meter_of(7, 8)}},
       {1, 1, 1, 1}},
      {"two meters that pair no way are none",
       {digit(2, 50, 110), digit(3, 66, 110), digit(4, 50, 130), digit(8, 66, 130), digit(1, 82, 130)},
       {},
       {0, 0, 0, 0, 0}},
      {"a digit group three spaces off a signature stays apart",
       {digit(6, 50, 110), digit(8, 50, 130), digit(4, 100, 120)},
       {{50, meter_of(6, 8)}},
       {1, 1, 0}},
      {"a digit drawn twice counts once, both copies claimed",
       {digit(3, 50, 110), digit(3, 50.5f, 110.5f), digit(4, 50, 130)},
       {{50, meter_of(3, 4)}},
       {1, 1, 1}},
      {"small digits are no signature", {digit(3, 50, 110, 10), digit(4, 50, 130, 10)}, {}, {0, 0}},
      {"common time off the middle line by a space is ignored",
       {{50, 10, 130, 20, 0, GlyphSymbol::of(SymbolKind::CommonTime)}},
       {},
       {0}},
      {"signatures at one x keep their order, digit groups first",
       {{50, 10, 120, 20, 0, GlyphSymbol::of(SymbolKind::CutTime)}, digit(3, 50, 110), digit(4, 50, 130)},
       {{50, meter_of(3, 4)}, {50, common(true)}},
       {1, 1, 1}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> claimed(c.symbols.size(), 0);
    EXPECT_EQ(read_time_signatures(c.symbols, kStaff, 20, claimed), c.marks) << c.name;
    EXPECT_EQ(claimed, c.claimed) << c.name;
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
