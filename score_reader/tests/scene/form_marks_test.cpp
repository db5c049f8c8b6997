// Repeat barlines, voltas and jump marks of a page.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "scene/form_marks.hpp"
#include "staff/engraved_page.hpp"

namespace tolvarine::score_reader {
namespace {

// A page of 500 by 800 points with one staff: lines at y 100 to 120 (space
// 5), x 50 to 450.
struct Page {
  PagePrimitives primitives;
  PagePass pass;
  std::vector<StemLine> bar_lines;

  Page() {
    pass.staves = {{100, 120, 50, 450, 5, 5}};
    pass.page_size = {500, 800};
  }
  // A glyph at (x, y) points, `width` points wide.
  void glyph(float x, float y, float width, std::uint32_t unicode, std::optional<std::string> name = std::nullopt,
             SymbolKind kind = SymbolKind::Unknown, std::string font = "Bravura", std::uint32_t code = 0) {
    TextGlyph g;
    g.font = std::move(font);
    g.glyph_name = std::move(name);
    g.unicode = unicode;
    g.code = code;
    g.x = x / 500;
    g.y = y / 800;
    g.extent = width / 500;
    g.size = 20.0f / 800;
    pass.symbols.push_back({std::size_t{0}, std::nullopt, primitives.glyphs.size(), GlyphSymbol::of(kind)});
    primitives.glyphs.push_back(g);
  }
  void dot(float cx, float y) { glyph(cx - 0.5f, y, 1, kNoUnicode, std::nullopt, SymbolKind::Dot); }
  void bar_line(float x) { bar_lines.push_back({x, 100, 120}); }
  void word(std::string text, float x0, float x1, float baseline, float size = 10) {
    pass.words.push_back({std::nullopt, std::move(text), 0, x0, baseline - size, x1, baseline, size, baseline, 1, 0});
  }
  PageForm read() {
    pass.primitives = &primitives;
    return read_page_form(pass, bar_lines);
  }
};

TEST(PageForm, RepeatBarlinesFromDotsBesideThem) {
  struct Case {
    const char* name;
    std::vector<std::pair<float, float>> dots;  // (centre x, y)
    std::vector<RepeatBar> repeats;
  };
  const Case cases[] = {
      {"two dots left of a thin-thick barline", {{294, 107.5f}, {294, 112.5f}}, {{0, 301.0f / 500, false, true}}},
      {"dots on both sides",
       {{294, 107.5f}, {294, 112.5f}, {305, 107.5f}, {305, 112.5f}},
       {{0, 301.0f / 500, true, true}}},
      {"a single dot", {{294, 107.5f}}, {}},
      {"two dots two spaces apart", {{294, 105.5f}, {294, 115.5f}}, {}},
      {"dots on the staff's outer lines", {{294, 101}, {294, 106}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page page;
    page.bar_line(200);
    page.bar_line(298);  // thin
    page.bar_line(301);  // thick
    for (auto [x, y] : c.dots) page.dot(x, y);
    EXPECT_EQ(page.read().repeats, c.repeats);
  }
}

TEST(PageForm, RepeatGlyphsSnapToTheDrawnBarline) {
  Page page;
  page.bar_line(298);
  page.bar_line(301);
  page.glyph(296, 110, 6, 0xE040);                                  // repeat-left by code point, on the barline
  page.glyph(398, 110, 4, kNoUnicode, std::string("repeatRight"));  // by name, away from any barline
  page.glyph(60, 160, 4, 0xE041);                                   // too far below the staff
  const PageForm form = page.read();
  EXPECT_EQ(form.repeats, (std::vector<RepeatBar>{{0, 301.0f / 500, true, false}, {0, 402.0f / 500, false, true}}));
}

TEST(PageForm, JumpPhrasesAndTheirEnds) {
  using Sign = JumpKind::Sign;
  struct Case {
    std::vector<const char*> words;  // one baseline, left to right
    std::optional<JumpKind> jump;
  };
  const Case cases[] = {
      {{"D.C.", "al", "Fine"}, JumpKind{Sign::DaCapo, JumpEnd::Fine}},
      {{"Da", "Capo"}, JumpKind{Sign::DaCapo, JumpEnd::End}},
      {{"DC"}, std::nullopt},
      {{"D.S.", "al", "Coda"}, JumpKind{Sign::DalSegno, JumpEnd::Coda}},
      {{"Dal", "Segno"}, JumpKind{Sign::DalSegno, JumpEnd::End}},
      {{"D.C.", "al", "Segno"}, std::nullopt},
      {{"To", "Coda"}, JumpKind{Sign::ToCoda, JumpEnd::End}},
      {{"Fine"}, JumpKind{Sign::Fine, JumpEnd::End}},
      {{"fine."}, JumpKind{Sign::Fine, JumpEnd::End}},
      {{"dolce"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.front());
    Page page;
    float x = 300;
    for (const char* w : c.words) {
      const float width = 6 * static_cast<float>(std::string(w).size());
      page.word(w, x, x + width, 135);
      x += width + 4;
    }
    const PageForm form = page.read();
    if (!c.jump) {
      EXPECT_TRUE(form.jumps.empty());
      continue;
    }
    ASSERT_EQ(form.jumps.size(), 1u);
    EXPECT_EQ(form.jumps[0].jump, *c.jump);
    EXPECT_FLOAT_EQ(form.jumps[0].x0, 300.0f / 500);
  }
}

TEST(PageForm, GlyphJumpsFollowTheWordsAndFarPhrasesAreNoMark) {
  Page page;
  page.glyph(100, 90, 8, kNoUnicode, std::string("segno"));
  page.glyph(200, 90, 8, 0xE048);
  page.glyph(250, 90, 8, kNoUnicode, std::nullopt, SymbolKind::Unknown, "TefMusic", ';');
  page.word("Fine", 400, 420, 135);
  page.word("Fine", 400, 420, 300);  // 36 spaces below the staff
  const PageForm form = page.read();
  using Sign = JumpKind::Sign;
  ASSERT_EQ(form.jumps.size(), 4u);
  EXPECT_EQ(form.jumps[0].jump.sign, Sign::Fine);
  EXPECT_EQ(form.jumps[1].jump.sign, Sign::Segno);
  EXPECT_EQ(form.jumps[2].jump.sign, Sign::Coda);
  EXPECT_EQ(form.jumps[3].jump.sign, Sign::Segno);
  EXPECT_FLOAT_EQ(form.jumps[1].x0, 100.0f / 500);
  EXPECT_FLOAT_EQ(form.jumps[1].x1, 108.0f / 500);
}

TEST(PageForm, VoltasKeepTheirPassesInPageFractions) {
  Page page;
  page.pass.voltas = {{{1, 2}, {}, 0, 100, 250, 80, 5, true}};
  const PageForm form = page.read();
  EXPECT_EQ(form.voltas, (std::vector<VoltaMark>{{0, 0.2f, 0.5f, {1, 2}, true}}));
}

// An engraved page as the form reader is handed it, the plain way: its
// staves, every glyph with the staff it lies near, each text run cut into
// words at its spaces, and the vertical lines that span a staff as bar lines.
struct EngravedForm {
  testing::EngravedPage page;
  PagePass pass;
  std::vector<StemLine> bar_lines;
};

EngravedForm engraved_form(const std::string& fixture) {
  EngravedForm e{testing::engraved_page(fixture), {}, {}};
  const float w = e.page.width, h = e.page.height;
  e.pass.page_size = {w, h};
  for (const StaffGeometry& g : e.page.staves) e.pass.staves.push_back({g.top, g.bottom, g.x0, g.x1, g.space, 5});
  for (std::size_t i = 0; i < e.page.page.glyphs.size(); ++i) {
    const TextGlyph& g = e.page.page.glyphs[i];
    e.pass.symbols.push_back({testing::staff_of(e.page.staves, g.y * h), std::nullopt, i, classify_shown_glyph(g)});
  }
  for (const PageText& t : e.page.page.texts) {
    const float x0 = t.box.left * w, x1 = t.box.right * w, per = (x1 - x0) / static_cast<float>(t.text.size());
    for (std::size_t at = 0; at < t.text.size();) {
      const std::size_t end = std::min(t.text.find(' ', at), t.text.size());
      if (end > at)
        e.pass.words.push_back({std::nullopt, t.text.substr(at, end - at), 0, x0 + per * static_cast<float>(at),
                                t.box.top * h, x0 + per * static_cast<float>(end), t.box.bottom * h, t.size * h,
                                t.box.bottom * h, 1, 0});
      at = end + 1;
    }
  }
  for (const auto& v : e.page.page.vertical_lines)
    e.bar_lines.push_back({v.x * w, std::min(v.y_from, v.y_to) * h, std::max(v.y_from, v.y_to) * h});
  for (const auto& v : e.page.page.thick_vertical_lines)
    e.bar_lines.push_back({v.x * w, std::min(v.y_from, v.y_to) * h, std::max(v.y_from, v.y_to) * h});
  return e;
}

// Brackets read without passes run on from the system before: they take the
// passes of an open bracket reaching its staff's end (on this page or, by
// `open`, the page before), and are dropped after a closed or short one.
TEST(PageForm, VoltasRunOnOverTheNextSystem) {
  // Four systems of one staff each, the staves from x 0.1 to 0.9.
  std::vector<Staff> staves;
  for (std::uint64_t k = 0; k < 4; ++k) staves.push_back({0.1f + 0.2f * k, 0.15f + 0.2f * k, 0.1f, 0.9f, k, {}});
  std::vector<VoltaMark> voltas = {
      {0, 0.1f, 0.3f, {}, false},   // runs on from the page before
      {0, 0.7f, 0.9f, {1}, false},  // open at the end of system 0
      {1, 0.15f, 0.4f, {}, true},   // its second half
      {1, 0.4f, 0.6f, {2}, true},   // closed before the end
      {2, 0.15f, 0.3f, {}, false},  // nothing runs on into system 2
      {3, 0.7f, 0.895f, {3}, false},
  };
  std::vector<std::uint8_t> open = {2};
  continue_voltas(voltas, staves, open);
  const std::vector<VoltaMark> expected = {
      {0, 0.1f, 0.3f, {2}, false}, {0, 0.7f, 0.9f, {1}, false},   {1, 0.15f, 0.4f, {1}, true},
      {1, 0.4f, 0.6f, {2}, true},  {3, 0.7f, 0.895f, {3}, false},
  };
  EXPECT_EQ(voltas, expected);
  EXPECT_EQ(open, (std::vector<std::uint8_t>{3}));
}

TEST(PageForm, EngravedPagesOfRepeatsAndJumps) {
  // ly_repeats.ly and ms_repeats.py write the same piece: .|: before bar 2, :|.|:
  // (MuseScore: :|| ||:) between the two repeated sections, :|. after them;
  // Fine, To Coda and D.C. al Fine over the staff; a segno and a coda sign,
  // which LilyPond sets in its music font and MuseScore 3 in its text font.
  using Sign = JumpKind::Sign;
  const std::vector<JumpKind> words = {
      {Sign::Fine, JumpEnd::End}, {Sign::ToCoda, JumpEnd::End}, {Sign::DaCapo, JumpEnd::Fine}};
  const std::vector<JumpKind> signs = {{Sign::Segno, JumpEnd::End}, {Sign::Coda, JumpEnd::End}};
  struct Case {
    const char* fixture;
    std::vector<JumpKind> glyph_jumps;
  };
  // MuseScore's text shows the coda first.
  const Case cases[] = {{"ly_repeats.pdf", signs}, {"ms_repeats.pdf", {signs[1], signs[0]}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    EngravedForm e = engraved_form(c.fixture);
    e.pass.primitives = &e.page.page;
    ASSERT_EQ(e.pass.staves.size(), 1u);
    const PageForm form = read_page_form(e.pass, e.bar_lines);
    std::vector<std::pair<bool, bool>> repeats;
    for (const RepeatBar& r : form.repeats) repeats.push_back({r.start, r.end});
    EXPECT_EQ(repeats, (std::vector<std::pair<bool, bool>>{{true, false}, {true, true}, {false, true}}));
    // Word marks come first, in the order of their lines; then the glyphs.
    ASSERT_EQ(form.jumps.size(), words.size() + c.glyph_jumps.size());
    std::vector<Sign> word_signs, want;
    for (std::size_t k = 0; k < words.size(); ++k) word_signs.push_back(form.jumps[k].jump.sign);
    for (const JumpKind& w : words) want.push_back(w.sign);
    std::sort(word_signs.begin(), word_signs.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(word_signs, want);
    for (std::size_t k = 0; k < words.size(); ++k) {
      if (form.jumps[k].jump.sign == Sign::DaCapo) {
        EXPECT_EQ(form.jumps[k].jump.end, JumpEnd::Fine);
      }
    }
    for (std::size_t k = 0; k < c.glyph_jumps.size(); ++k)
      EXPECT_EQ(form.jumps[words.size() + k].jump, c.glyph_jumps[k]);
  }
}

TEST(PageForm, ThePagePassOfTheEngravedPages) {
  // The same pages through the page pass: its staves, symbols and words.
  for (const char* fixture : {"ly_repeats.pdf", "ms_repeats.pdf"}) {
    SCOPED_TRACE(fixture);
    const EngravedForm e = engraved_form(fixture);
    const PagePass pass = run_page_pass(e.page.page);
    ASSERT_EQ(pass.staves.size(), 1u);
    const PageForm form = read_page_form(pass, e.bar_lines);
    std::vector<std::pair<bool, bool>> repeats;
    for (const RepeatBar& r : form.repeats) repeats.push_back({r.start, r.end});
    EXPECT_EQ(repeats, (std::vector<std::pair<bool, bool>>{{true, false}, {true, true}, {false, true}}));
    std::vector<JumpKind::Sign> signs;
    for (const JumpMark& j : form.jumps) signs.push_back(j.jump.sign);
    std::sort(signs.begin(), signs.end());
    using Sign = JumpKind::Sign;
    std::vector<Sign> want = {Sign::ToCoda, Sign::Fine, Sign::DaCapo, Sign::Segno, Sign::Coda};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(signs, want);
  }
}

TEST(JumpMarkTest, FineAndCodaInBodyTextAreDropped) {
  const auto entry = [](std::string text, float x0, std::optional<std::string> font, float size = 0.02f,
                        std::uint8_t style = 0) {
    return TextEntry{std::move(text), x0, x0 + 0.05f, size, font, style};
  };
  const JumpMark fine{0, 0.5f, 0.55f, {JumpKind::Sign::Fine, JumpEnd::End}};
  const JumpMark coda{0, 0.5f, 0.55f, {JumpKind::Sign::Coda, JumpEnd::End}};
  const JumpMark segno{0, 0.5f, 0.55f, {JumpKind::Sign::Segno, JumpEnd::End}};
  struct Case {
    const char* name;
    JumpMark mark;
    std::vector<TextEntry> texts;
    bool kept;
  };
  // A text with two more in the body font.
  const auto body = [&](TextEntry first) {
    return std::vector<TextEntry>{std::move(first), entry("la", 0.1f, "Times"), entry("lo", 0.2f, "Times")};
  };
  const Case cases[] = {
      {"Fine once in its own font", fine, {entry("Fine.", 0.5f, "Times-Italic")}, true},
      {"Fine and two more texts alike", fine, body(entry("Fine", 0.5f, "Times", 0.022f)), false},
      {"the other texts alike are form words",
       fine,
       {entry("Fine", 0.5f, "Times"), entry("To Coda", 0.1f, "Times"), entry("D.C. al Fine", 0.2f, "Times")},
       true},
      {"the others differ in style",
       fine,
       {entry("Fine", 0.5f, "Times"), entry("la", 0.1f, "Times", 0.02f, 1), entry("lo", 0.2f, "Times", 0.02f, 1)},
       true},
      {"the others differ in size",
       fine,
       {entry("Fine", 0.5f, "Times"), entry("la", 0.1f, "Times", 0.03f), entry("lo", 0.2f, "Times", 0.03f)},
       true},
      {"a text without a font",
       fine,
       {entry("Fine", 0.5f, std::nullopt), entry("la", 0.1f, std::nullopt), entry("lo", 0.2f, std::nullopt)},
       true},
      {"To Coda spells tocoda", coda, body(entry("To Coda", 0.5f, "Times")), true},
      {"Coda in body text", coda, body(entry("CODA", 0.5f, "Times")), false},
      {"the word lies elsewhere", fine, body(entry("Fine", 0.7f, "Times")), true},
      {"a segno always stays", segno, body(entry("Fine", 0.5f, "Times")), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(keep_jump_mark(c.texts, c.mark), c.kept);
  }
  EXPECT_EQ(letters_lower("D.C. al Fine"), "dcalfine");
  EXPECT_EQ(letters_lower("\xC3\x84rger 2"), "rger");
}

TEST(RepeatDotsTest, DotsWellInsideTheLines) {
  struct Case {
    const char* name;
    float y;
    SymbolKind kind;
    std::optional<std::string> glyph_name;
    bool dot;
  };
  const Case cases[] = {
      {"half a space below the top line", 102.5f, SymbolKind::Dot, std::nullopt, false},
      {"a space and a half below it", 107.5f, SymbolKind::Dot, std::nullopt, true},
      {"named repeatDot, classified Unknown", 107.5f, SymbolKind::Unknown, "repeatDot", true},
      {"an Unknown glyph without the name", 107.5f, SymbolKind::Unknown, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page page;
    page.glyph(200, c.y, 2, kNoUnicode, c.glyph_name, c.kind);
    page.pass.primitives = &page.primitives;
    const auto staves = repeat_dots(page.pass);
    ASSERT_EQ(staves.size(), page.pass.staves.size());
    const auto& dots = staves[0];
    ASSERT_EQ(dots.size(), c.dot ? 1u : 0u);
    if (c.dot) {
      EXPECT_FLOAT_EQ(dots[0].x, 201);
      EXPECT_FLOAT_EQ(dots[0].y, c.y);
    }
  }
}

TEST(StaffSpanningLinesTest, ReachBothOuterLines) {
  const StaffLines staff{100, 120, 50, 450, 5, 5};
  const std::vector<StemLine> lines = {
      {200, 100, 119},     // 0.2 space short of the bottom line
      {210, 100, 117.5f},  // 0.5 space short
      {220, 101, 120},     // 0.2 space below the top line
      {48, 100, 120},      // within half a space left of the staff
      {46, 100, 120},      // further left
      {450.9f, 100, 120},  // under a point right of its end
  };
  EXPECT_EQ(staff_spanning_lines(lines, staff), (std::vector<float>{200, 220, 48, 450.9f}));
}

TEST(SortFormRefs, ByStaffThenXUnderTheTotalOrder) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<RepeatBar> bars = {{1, 0.5f, true, false},
                                 {0, nan, false, true},
                                 {0, 0.0f, true, true},
                                 {0, -0.0f, false, false},
                                 {1, 0.2f, false, true}};
  sort_form_refs(bars);
  ASSERT_EQ(bars.size(), 5u);
  EXPECT_EQ(bars[0].staff, 0u);
  EXPECT_TRUE(bars[0].x == 0.0f && std::signbit(bars[0].x));  // -0 before +0
  EXPECT_TRUE(bars[1].x == 0.0f && !std::signbit(bars[1].x));
  EXPECT_TRUE(std::isnan(bars[2].x));  // NaN last on its staff
  EXPECT_EQ(bars[3].x, 0.2f);
  EXPECT_EQ(bars[4].x, 0.5f);
}

}  // namespace
}  // namespace tolvarine::score_reader
