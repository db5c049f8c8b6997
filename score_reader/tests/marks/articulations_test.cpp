// The articulation reader: the signs of the Feta, Opus, Maestro and SMuFL
// fonts, the staccato dot of a text font near a head, the note a sign
// belongs to, and the order the kinds are written in.
#include "tolvarine/score_reader/marks/articulations.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "marks/mark_pages.hpp"

namespace tolvarine::score_reader {
namespace {

using namespace testing;

std::vector<std::string> kinds_of(const Articulation& a) {
  std::vector<std::string> out;
  for (const SharedText& k : a.kinds) out.push_back(k.str());
  return out;
}

TEST(ReadArticulations, SignsOfEachFontFamily) {
  using K = std::vector<std::string>;
  const struct {
    const char* font;
    std::uint32_t unicode;
    const char* name;
    std::uint32_t code;
    K want;  // empty: no articulation
  } cases[] = {
      {"Emmentaler-20", kNoUnicode, "scripts.dportato", 0, {"tenuto", "staccato"}},
      {"Emmentaler-20", kNoUnicode, "scripts.ushortfermata", 0, {"fermata"}},
      {"Emmentaler-20", kNoUnicode, "scripts.dfermata", 0, {"fermata"}},
      {"Emmentaler-20", kNoUnicode, "scripts.sforzato", 0, {"accent"}},
      {"Emmentaler-20", kNoUnicode, "scripts.umarcato", 0, {"marcato"}},
      {"Emmentaler-20", kNoUnicode, "scripts.dstaccatissimo", 0, {"staccatissimo"}},
      {"feta20", kNoUnicode, "scripts.staccato", 0, {"staccato"}},
      {"Emmentaler-20", kNoUnicode, "scripts.espr", 0, {}},
      {"Emmentaler-20", kNoUnicode, "scripts.fermata", 0, {}},  // no u or d
      {"Emmentaler-20", 0xE4A0, "accentAbove", 0, {}},          // not tried as SMuFL
      {"OpusStd-Regular (embedded)", '-', nullptr, 0, {"tenuto"}},
      {"Helsinki", '>', nullptr, 0, {"accent"}},
      {"Opus", 0xF05E, nullptr, 0, {"marcato"}},  // the symbol block's low byte
      {"Opus", 0xFFFD, nullptr, 'U', {"fermata"}},
      {"OpusText", '-', nullptr, 0, {}},
      {"OpusOrnaments", '-', nullptr, 0, {}},
      {"Maestro", '^', nullptr, 0, {"marcato"}},
      {"Maestro", 'v', nullptr, 0, {"marcato"}},
      {"Maestro", kNoUnicode, nullptr, 0xA8, {"staccatissimo"}},  // Mac Roman registered sign
      {"Maestro", 0xFB02, nullptr, 0, {"accent"}},
      {"Maestro", 'x', nullptr, 0, {}},
      {"Bravura", 0xE4B2, nullptr, 0, {"tenuto", "staccato"}},
      {"Bravura", 0xE4AE, nullptr, 0, {"marcato", "staccato"}},
      {"Bravura", 0xE4A8, nullptr, 0, {"staccatissimo"}},
      {"Bravura", 0xE4C4, nullptr, 0, {"fermata"}},
      {"Bravura", 'a', "uniE4AD", 0, {"marcato"}},
      {"Bravura", 0xE4B6, nullptr, 0, {}},
      {"Times", '.', nullptr, 0, {}},
  };
  for (const auto& c : cases) {
    PagePrimitives prims = blank_page();
    // Centred over the first head, one space above it.
    prims.glyphs = {glyph_at(c.font, c.unicode, 0.145f, 0.27f - kSpace, 0.01f,
                             c.name ? std::optional<std::string>(c.name) : std::nullopt, c.code)};
    const auto got = read_articulations(prims, one_staff_page());
    const std::string what = std::string(c.font) + " " + (c.name ? c.name : std::to_string(c.unicode));
    ASSERT_EQ(got.size(), c.want.empty() ? 0u : 1u) << what;
    if (got.empty()) continue;
    EXPECT_EQ(kinds_of(got[0]), c.want) << what;
    EXPECT_EQ(got[0].staff, 0u);
    EXPECT_FLOAT_EQ(got[0].x, 0.15f);
    EXPECT_EQ(got[0].note, (NoteRef{0, 0})) << what;
  }
}

TEST(ReadArticulations, TextFontDotIsAStaccatoOnlyNearAHead) {
  const struct {
    float dx, dy;  // from the first head, in staff spaces
    bool want;
  } cases[] = {
      {0, 1, true}, {0, -1, true}, {0, 5, false}, {0, 0.3f, false}, {0.6f, 1, false}, {0.3f, 3.5f, true},
  };
  for (const auto& c : cases) {
    for (const char* font : {"Maestro", "Opus"}) {
      PagePrimitives prims = blank_page();
      prims.glyphs = {glyph_at(font, '.', 0.145f + c.dx * kUnit, 0.27f + c.dy * kSpace)};
      const auto got = read_articulations(prims, one_staff_page());
      EXPECT_EQ(got.size(), c.want ? 1u : 0u) << font << " " << c.dx << " " << c.dy;
    }
    // A font's own staccato needs no head.
    PagePrimitives prims = blank_page();
    prims.glyphs = {glyph_at("Bravura", 0xE4A2, 0.145f + c.dx * kUnit, 0.27f + c.dy * kSpace)};
    EXPECT_EQ(read_articulations(prims, one_staff_page()).size(), 1u);
  }
}

TEST(ReadArticulations, FermataOverAChordTakesTheNearestHeadBelowIt) {
  PageNotation page;
  page.staves = {staff_from(0.25f)};
  page.measures = {quarters_bar(0, 0.1f, 0.5f, {0.15f, 0.155f, 0.25f}, 0.27f)};
  page.measures[0].music->heads[1].y = 0.26f;  // the upper note of the chord
  PagePrimitives prims = blank_page();
  prims.glyphs = {glyph_at("Bravura", 0xE4C0, 0.14f, 0.235f, 0.02f)};
  const auto got = read_articulations(prims, page);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].note, (NoteRef{0, 1}));

  // A head past the bar's notes gives no note; nor does an unread bar.
  page.measures[0].music->notes.resize(1);
  EXPECT_EQ(read_articulations(prims, page)[0].note, std::nullopt);
  prims.glyphs[0].x = 0.6f;
  EXPECT_EQ(read_articulations(prims, one_staff_page())[0].note, std::nullopt);
  EXPECT_TRUE(read_articulations(prims, PageNotation{}).empty());
}

}  // namespace
}  // namespace tolvarine::score_reader
