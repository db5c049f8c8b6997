// The dynamics reader: Maestro letters, SMuFL dynamics and text runs joined
// into groups, the accepted texts, and the staff and note of a dynamic.
#include "tolvarine/score_reader/marks/dynamics.hpp"

#include <gtest/gtest.h>

#include "marks/mark_pages.hpp"

namespace tolvarine::score_reader {
namespace {

using namespace testing;

// Keeps the order in which the reader returns the dynamics, so the comparisons below check that
// order as well.
std::vector<std::string> texts_of(const std::vector<Dynamic>& dynamics) {
  std::vector<std::string> out;
  for (const Dynamic& d : dynamics) out.push_back(d.text);
  return out;
}

// One glyph as the font gives it: its Unicode value, its raw code and its glyph name. Most cases
// need just the first, hence the defaults.
struct Letter {
  std::uint32_t unicode;
  std::uint32_t code = 0;
  const char* name = nullptr;
};

// The letters of a group are joined first and the whole text is then accepted or refused.
// Maestro's "F" alone stands for "mf", so "F" and "f" make "mff", which is no accepted text, and
// the result is empty rather than two dynamics. The raw code decides where the Unicode value is
// absent or a control character, and a SMuFL glyph name where the value is an ordinary "x".
TEST(ReadDynamics, GlyphGroups) {
  const struct {
    const char* what;
    const char* font;
    std::vector<Letter> letters;  // set side by side
    std::vector<std::string> want;
  } cases[] = {
      {"Maestro F", "Maestro", {{'F'}}, {"mf"}},
      {"Maestro s f", "Maestro", {{'s'}, {'f'}}, {"sf"}},
      {"Maestro F f", "Maestro", {{'F'}, {'f'}}, {}},
      {"Maestro raw Mac Roman code", "Maestro", {{kNoUnicode, 0xC4}}, {"ff"}},
      {"Maestro control character", "Maestro", {{0x8F, 0xB9}}, {"pp"}},
      {"SMuFL s f z", "Bravura", {{0xE524}, {0xE522}, {0xE525}}, {"sfz"}},
      {"SMuFL pppppp", "Bravura", {{0xE527}}, {}},
      {"SMuFL niente", "Bravura", {{0xE533}}, {}},
      {"SMuFL by glyph name", "Bravura", {{'x', 0, "uniE52C"}}, {"mp"}},
      {"SMuFL by long glyph name", "Bravura", {{'x', 0, "uni+0E52D"}}, {"mf"}},
      {"SMuFL name that is no scalar", "Bravura", {{'x', 0, "uniD800"}}, {}},
      {"ordinary letters", "Times", {{'f'}, {'f'}}, {}},
  };
  for (const auto& c : cases) {
    PagePrimitives prims = blank_page();
    float x = 0.2f;
    for (const Letter& l : c.letters) {
      // A null name has to become nullopt, because building a std::string from a null pointer is
      // undefined.
      prims.glyphs.push_back(glyph_at(c.font, l.unicode, x, 0.33f, 0.01f,
                                      l.name ? std::optional<std::string>(l.name) : std::nullopt, l.code));
      // The step equals the glyph's width, so neighbours touch and count as one group.
      x += 0.01f;
    }
    EXPECT_EQ(texts_of(read_dynamics(prims, one_staff_page())), c.want) << c.what;
  }
}

TEST(ReadDynamics, GlyphsApartAreTwoDynamics) {
  PagePrimitives prims = blank_page();
  // The first two are a tenth of the page apart. The "f" starts close to the second "p" but 0.03
  // lower, so nearness across the page alone does not join them.
  prims.glyphs = {glyph_at("Bravura", 0xE520, 0.2f, 0.33f), glyph_at("Bravura", 0xE520, 0.3f, 0.33f),
                  glyph_at("Bravura", 0xE522, 0.31f, 0.36f)};
  EXPECT_EQ(texts_of(read_dynamics(prims, one_staff_page())), (std::vector<std::string>{"p", "p", "f"}));
}

TEST(ReadDynamics, KernedLettersJoin) {
  // A glyph joins the one before when it starts less than a third of an em
  // (as a width) from its right edge, on either side.
  const float em = 0.02f * 800 / 600;
  const struct {
    // Measured from the first glyph's right edge; a negative gap means overlap. An em is about
    // 0.0267 of the page width and a third of it 0.0089: a gap of 0.25 em (0.0067) joins, one of
    // 0.35 em (0.0093) does not.
    float gap;  // in em
    std::vector<std::string> want;
  } cases[] = {{-0.25f, {"ff"}}, {0.25f, {"ff"}}, {-0.35f, {"f", "f"}}, {0.35f, {"f", "f"}}};
  for (const auto& c : cases) {
    PagePrimitives prims = blank_page();
    // 0.21 is the right edge of the first glyph, which starts at 0.2 and is 0.01 wide.
    prims.glyphs = {glyph_at("Bravura", 0xE522, 0.2f, 0.33f), glyph_at("Bravura", 0xE522, 0.21f + c.gap * em, 0.33f)};
    EXPECT_EQ(texts_of(read_dynamics(prims, one_staff_page())), c.want) << c.gap;
  }
}

// Runs on one line with a tiny gap are joined, and the whole text must then be a dynamic. White
// space is trimmed at the ends but not inside, so "m f" is refused. On two lines "m" and "f" stay
// apart, and since "m" alone is no dynamic, just "f" is left.
TEST(ReadDynamics, TextRuns) {
  const struct {
    const char* what;
    std::vector<std::pair<const char*, FracRect>> runs;
    Engraver engraver;
    std::vector<std::string> want;
  } cases[] = {
      {"one run", {{"mf", {0.2f, 0.32f, 0.22f, 0.335f}}}, Engraver::LilyPond, {"mf"}},
      {"two runs a hair apart",
       {{"m", {0.2f, 0.32f, 0.21f, 0.335f}}, {"f", {0.2105f, 0.32f, 0.22f, 0.335f}}},
       Engraver::MuseScore,
       {"mf"}},
      {"one run with a space", {{"m f", {0.2f, 0.32f, 0.23f, 0.335f}}}, Engraver::Other, {}},
      {"a word", {{"fff.", {0.2f, 0.32f, 0.23f, 0.335f}}}, Engraver::Other, {}},
      {"white space trimmed", {{"\u00A0pp ", {0.2f, 0.32f, 0.23f, 0.335f}}}, Engraver::Other, {"pp"}},
      {"Dorico's texts are words", {{"mf", {0.2f, 0.32f, 0.22f, 0.335f}}}, Engraver::Dorico, {}},
      {"runs on two lines",
       {{"m", {0.2f, 0.32f, 0.21f, 0.335f}}, {"f", {0.2105f, 0.33f, 0.22f, 0.345f}}},
       Engraver::Other,
       {"f"}},
  };
  for (const auto& c : cases) {
    PagePrimitives prims = blank_page();
    for (const auto& [text, box] : c.runs) prims.texts.push_back({text, box, 0.015f});
    PageNotation page = one_staff_page();
    // The reader takes the engraver from this field: the same "mf" run counts under LilyPond and
    // is ignored under Dorico.
    page.slur_engraver = c.engraver;
    EXPECT_EQ(texts_of(read_dynamics(prims, page)), c.want) << c.what;
  }
}

TEST(ReadDynamics, RunsWithoutRealTextAreSkipped) {
  PagePrimitives prims = blank_page();
  prims.texts = {{"p", {0.2f, 0.32f, 0.21f, 0.335f}, 0.015f}, {"f", {0.4f, 0.32f, 0.41f, 0.335f}, 0.015f}};
  // Shorter than the list of runs on purpose: the flag drops the first run, and the second, which
  // has no entry, counts as real text.
  prims.text_identity = {1};
  EXPECT_EQ(texts_of(read_dynamics(prims, one_staff_page())), (std::vector<std::string>{"f"}));
}

// A dynamic needs a staff but not a note: off every staff it is dropped, while in an unread bar or
// far from the heads it is kept without a note.
TEST(ReadDynamics, StaffAndNote) {
  const struct {
    const char* what;
    float x;  // left edge of a Bravura "p" one hundredth wide
    float y;
    std::optional<std::size_t> staff;
    std::optional<NoteRef> note;
  } cases[] = {
      {"under the second head", 0.245f, 0.33f, 0, NoteRef{0, 1}},
      {"far from every head", 0.195f, 0.33f, 0, std::nullopt},
      {"in an unread bar", 0.6f, 0.33f, 0, std::nullopt},
      {"beside the staff's end", 0.9f, 0.33f, 0, std::nullopt},
      {"off every staff", 0.95f, 0.33f, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    PagePrimitives prims = blank_page();
    prims.glyphs = {glyph_at("Bravura", 0xE520, c.x, c.y)};
    const auto got = read_dynamics(prims, one_staff_page());
    // No staff in the case means that no dynamic is expected at all, so the staff is dereferenced
    // further down only where it is set.
    ASSERT_EQ(got.size(), c.staff ? 1u : 0u) << c.what;
    if (got.empty()) continue;
    EXPECT_EQ(got[0].staff, *c.staff) << c.what;
    EXPECT_EQ(got[0].note, c.note) << c.what;
    // The position is the glyph's left edge, although the note is found from its middle: 0.245
    // with a width of 0.01 is centred at 0.25.
    EXPECT_FLOAT_EQ(got[0].x, c.x);
    EXPECT_FLOAT_EQ(got[0].y, c.y);
  }
}

TEST(ReadDynamics, BetweenTheStavesOfASystemTheNearerHeadDecides) {
  // A piano system: staves at 0.25 and 0.40, the dynamic between them, nearer the upper.
  const struct {
    // The dynamic's middle is at 0.21. In the first case the upper head is 0.09 away and the lower
    // one right at it, so the lower staff takes the dynamic although the upper is nearer in
    // height.
    float upper_head, lower_head;
    std::uint64_t staff;
    NoteRef note;
  } cases[] = {
      {0.30f, 0.21f, 1, {1, 0}},
      {0.21f, 0.23f, 0, {0, 0}},
      {0.21f, 0.21f, 0, {0, 0}},  // equally near: the staff first chosen
  };
  for (const auto& c : cases) {
    PageNotation page;
    page.staves = {staff_from(0.25f), staff_from(0.40f)};
    page.measures = {quarters_bar(0, 0.1f, 0.5f, {c.upper_head}, 0.27f),
                     quarters_bar(1, 0.1f, 0.5f, {c.lower_head}, 0.42f)};
    PagePrimitives prims = blank_page();
    prims.glyphs = {glyph_at("Bravura", 0xE520, 0.2f, 0.34f, 0.02f)};
    const auto got = read_dynamics(prims, page);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].staff, c.staff) << c.upper_head << " " << c.lower_head;
    EXPECT_EQ(got[0].note, c.note) << c.upper_head << " " << c.lower_head;
  }
  // Staves of two systems are no neighbours.
  PageNotation page;
  // The heads are those of the first case above, but the second argument puts the staves in
  // different systems. The lower head is no longer considered, and the upper one is too far off,
  // so the dynamic keeps staff 0 and gets no note.
  page.staves = {staff_from(0.25f, 0), staff_from(0.40f, 1)};
  page.measures = {quarters_bar(0, 0.1f, 0.5f, {0.30f}, 0.27f), quarters_bar(1, 0.1f, 0.5f, {0.21f}, 0.42f)};
  PagePrimitives prims = blank_page();
  prims.glyphs = {glyph_at("Bravura", 0xE520, 0.2f, 0.34f, 0.02f)};
  const auto got = read_dynamics(prims, page);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].staff, 0u);
  EXPECT_EQ(got[0].note, std::nullopt);
}

// With no staff to belong to, a valid dynamic glyph gives an empty result.
TEST(ReadDynamics, PageWithoutStaves) {
  PagePrimitives prims = blank_page();
  prims.glyphs = {glyph_at("Bravura", 0xE520, 0.2f, 0.33f)};
  EXPECT_TRUE(read_dynamics(prims, PageNotation{}).empty());
}

}  // namespace
}  // namespace tolvarine::score_reader
