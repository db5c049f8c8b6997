// The signs we draw ourselves, in the atlas of every text family, and the
// marks that take no room.
#include "tolvarine/client/ui/fonts/drawn_glyphs.hpp"

#include <imgui.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include "test_paths.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/ui/bidi/layout.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/texts.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client {
namespace ui {
namespace {

namespace fs = std::filesystem;
using toolkit::HeadlessRunner;

constexpr std::string_view kTextFamilies[] = {ui::kProportional, ui::kMonospace, ui::kSerif, ui::kItalic};

std::string utf8(char32_t c) {
  std::string s;
  base::append_utf8(s, c);
  return s;
}

std::string hex(char32_t c) {
  std::ostringstream s;
  s << "U+" << std::hex << std::uppercase << static_cast<unsigned>(c);
  return s.str();
}

TEST(DrawnGlyphs, EachSignIsItsOwnInkedPictureAboutAnEmWide) {
  const float em = 13;
  std::map<std::vector<std::uint8_t>, char32_t> seen;
  for (char32_t c : ui::drawn_signs()) {
    SCOPED_TRACE(hex(c));
    ASSERT_TRUE(ui::is_drawn_sign(c));
    const auto g = ui::draw_sign(c, em);
    ASSERT_TRUE(g);
    ASSERT_EQ(g->coverage.size(), static_cast<std::size_t>(g->width * g->height));
    EXPECT_NEAR(g->advance, c == 0x23F7 ? 0.72f * em : em, 0.01f);  // a dropdown's mark is narrower
    // It stands on the baseline (dipping a little below it) and reaches
    // above the capitals' height; it stays inside its advance.
    int first = g->width, last = -1;
    for (int y = 0; y < g->height; ++y)
      for (int x = 0; x < g->width; ++x)
        if (g->coverage[static_cast<std::size_t>(y * g->width + x)] > 0)
          first = std::min(first, x), last = std::max(last, x);
    EXPECT_GE(g->left + static_cast<float>(first), 0);
    EXPECT_LE(g->left + static_cast<float>(last + 1), g->advance + 1);
    EXPECT_NEAR(g->top, 0.79f * em, 1.0f);
    EXPECT_NEAR(g->top - static_cast<float>(g->height), -0.07f * em, 1.0f);
    // Ink on a fair share of the box, with soft edges, and no sign a copy
    // of another.
    double ink = 0;
    bool soft = false;
    for (std::uint8_t a : g->coverage) ink += a / 255.0, soft = soft || (a > 0 && a < 255);
    const double share = ink / static_cast<double>(g->coverage.size());
    EXPECT_GT(share, 0.05);
    EXPECT_LT(share, 0.85);
    EXPECT_TRUE(soft);
    const auto [at, fresh] = seen.emplace(g->coverage, c);
    EXPECT_TRUE(fresh) << "the same picture as " << hex(at->second);
  }
  EXPECT_TRUE(std::is_sorted(ui::drawn_signs().begin(), ui::drawn_signs().end()));
  for (char32_t c : {U'a', U'\u26A0', U'\uFE0F', U'\U0001D11E'}) EXPECT_FALSE(ui::draw_sign(c, em)) << hex(c);
  for (float bad : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    EXPECT_FALSE(ui::draw_sign(U'\u23F8', bad));
}

TEST(DrawnGlyphs, TheirShapesAreTheSignsTheyStandFor) {
  // A few pictures read at the points that tell them apart: the pause
  // sign's gap between its bars, the stop sign's full middle, the target's
  // rings around its dot.
  const float em = 40;
  const auto at = [](const ui::DrawnGlyph& g, float u, float v) {
    // u, v across the picture's box, v upwards.
    const int x = std::clamp(static_cast<int>(u * static_cast<float>(g.width)), 0, g.width - 1);
    const int y = std::clamp(static_cast<int>((1 - v) * static_cast<float>(g.height)), 0, g.height - 1);
    return g.coverage[static_cast<std::size_t>(y * g.width + x)];
  };
  const auto pause = ui::draw_sign(U'\u23F8', em), stop = ui::draw_sign(U'\u23F9', em);
  const auto target = ui::draw_sign(U'\U0001F3AF', em);
  ASSERT_TRUE(pause && stop && target);
  EXPECT_EQ(at(*pause, 0.3f, 0.5f), 255);
  EXPECT_EQ(at(*pause, 0.5f, 0.5f), 0);
  EXPECT_EQ(at(*pause, 0.7f, 0.5f), 255);
  EXPECT_EQ(at(*stop, 0.5f, 0.5f), 255);
  EXPECT_EQ(at(*stop, 0.03f, 0.5f), 0);
  EXPECT_EQ(at(*target, 0.5f, 0.5f), 255);   // the dot
  EXPECT_EQ(at(*target, 0.61f, 0.5f), 0);    // the gap around it
  EXPECT_EQ(at(*target, 0.71f, 0.5f), 255);  // the inner ring
  EXPECT_EQ(at(*target, 0.82f, 0.5f), 0);
  EXPECT_EQ(at(*target, 0.93f, 0.5f), 255);  // the outer ring
}

// The atlas's pixels under a glyph: how much ink they hold.
double atlas_ink(const ImFontGlyph& g) {
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  double ink = 0;
  const int x0 = static_cast<int>(g.U0 * static_cast<float>(w)), x1 = static_cast<int>(g.U1 * static_cast<float>(w));
  const int y0 = static_cast<int>(g.V0 * static_cast<float>(h)), y1 = static_cast<int>(g.V1 * static_cast<float>(h));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      ink += pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x) * 4 + 3];
  return ink / 255.0;
}

// Checks the glyph the family's atlas font has for `c` against the font's
// capital H: inked, standing on the same baseline, about as tall, about an
// em wide.
void expect_sign_on_the_line(toolkit::Context& context, std::string_view family, char32_t c) {
  SCOPED_TRACE(std::string(family) + " " + hex(c));
  ImFont* font = context.family(std::string(family));
  ASSERT_NE(font, nullptr);
  const ImFontGlyph* sign = font->FindGlyphNoFallback(static_cast<ImWchar>(context.atlas_char(c)));
  const ImFontGlyph* h = font->FindGlyphNoFallback('H');
  ASSERT_NE(sign, nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(sign->Visible);
  EXPECT_GT(atlas_ink(*sign), 4.0);
  EXPECT_NEAR(sign->Y1, h->Y1, 2.0f);
  EXPECT_GT(sign->Y1 - sign->Y0, h->Y1 - h->Y0);
  EXPECT_LT(sign->Y1 - sign->Y0, 1.6f * (h->Y1 - h->Y0));
  EXPECT_GT(sign->AdvanceX, (c == 0x23F7 ? 0.8f : 1.1f) * (h->X1 - h->X0));
  EXPECT_LE(sign->AdvanceX, 1.05f * font->FontSize);
}

TEST(DrawnGlyphs, EveryTextFamilyHasEverySign) {
  HeadlessRunner runner;
  toolkit::Context& context = runner.context();
  ui::install_font_definitions(context);
  // Those beyond U+FFFF get their stand-ins once a text needs them.
  std::string astral;
  for (char32_t c : ui::drawn_signs())
    if (c > 0xFFFF) astral += utf8(c);
  runner.frame_of([&](toolkit::Context& c) {
    ImGui::Begin("w");
    c.paint({toolkit::TextShape{{0, 0}, astral, 15, {255, 255, 255, 255}}});
    ImGui::End();
  });
  runner.frame_of([](toolkit::Context&) {});
  for (std::string_view family : kTextFamilies)
    for (char32_t c : ui::drawn_signs()) {
      if (c > 0xFFFF) {
        EXPECT_NE(context.atlas_char(c), c) << hex(c);
      }
      if (family == ui::kMonospace && c == 0x2312) continue;  // the font's own, below
      expect_sign_on_the_line(context, family, c);
    }
  // A sign a font of the family has comes from that font: the monospace
  // font's own arc, not our drawing.
  const ImFontGlyph* mono_arc = context.family(std::string(ui::kMonospace))->FindGlyphNoFallback(0x2312);
  const ImFontGlyph* drawn_arc = context.family(std::string(ui::kProportional))->FindGlyphNoFallback(0x2312);
  ASSERT_TRUE(mono_arc && drawn_arc);
  EXPECT_NE(mono_arc->AdvanceX, drawn_arc->AdvanceX);
}

TEST(DrawnGlyphs, AStandInPassesFromALongGoneSymbolToASignNeededNow) {
  HeadlessRunner runner;
  toolkit::Context& context = runner.context();
  ui::install_font_definitions(context);
  ui::InstalledFonts* fonts = ui::installed_fonts(context);
  ASSERT_NE(fonts, nullptr);
  // Musical symbols take every stand-in.
  std::string symbols;
  for (char32_t c = 0x1D100; c < 0x1D100 + 32; ++c) symbols += utf8(c);
  EXPECT_TRUE(fonts->require(symbols));
  ASSERT_EQ(fonts->astral_stand_ins().size(), 32u);
  // While they were needed just now, the speaker waits.
  const char32_t speaker = U'\U0001F50A';
  EXPECT_FALSE(fonts->require(utf8(speaker)));
  EXPECT_EQ(context.atlas_char(speaker), speaker);
  // Long after, the symbol needed longest ago gives its stand-in up; one
  // needed again meanwhile keeps its own.
  for (int i = 0; i < 100; ++i) runner.frame_of([](toolkit::Context&) {});
  const char32_t kept = 0x1D100;
  EXPECT_FALSE(fonts->require(utf8(kept)));
  for (int i = 0; i < 100; ++i) runner.frame_of([](toolkit::Context&) {});
  EXPECT_TRUE(fonts->require(utf8(speaker)));
  EXPECT_NE(context.atlas_char(speaker), speaker);
  EXPECT_NE(context.atlas_char(kept), kept);
  expect_sign_on_the_line(context, ui::kProportional, speaker);
  std::set<std::uint16_t> given;
  for (const auto& [c, stand_in] : fonts->astral_stand_ins()) given.insert(stand_in);
  EXPECT_EQ(given.size(), 32u);
  EXPECT_EQ(fonts->astral_stand_ins().size(), 32u);
}

TEST(DrawnGlyphs, TextsAreMeasuredAsTheyAreDrawn) {
  // A sign beyond U+FFFF is measured by its stand-in's glyph, not by the
  // atlas's missing-glyph box.
  HeadlessRunner runner;
  toolkit::Context& context = runner.context();
  ui::install_font_definitions(context);
  const std::string text = "\U0001F50A Playing audio";
  runner.frame_of([&](toolkit::Context& c) {
    ImGui::Begin("w");
    c.paint({toolkit::TextShape{{0, 0}, text, 15, {255, 255, 255, 255}}});
    ImGui::End();
  });
  float extent = 0, width = 0, missing = 0;
  runner.frame_of([&](toolkit::Context&) {
    extent = ui::text_extent(text, 15).x;
    width = ui::text_width(text, 15);
    missing = ui::text_extent("? Playing audio", 15).x;
  });
  const float drawn = context.lay_out_text(text, 15, std::string(ui::kProportional)).layout.width();
  EXPECT_NEAR(extent, drawn, 0.01f);
  EXPECT_NEAR(width, drawn, 1.0f);  // rounded up to whole pixels
  EXPECT_GT(drawn, missing + 2);
}

// Wrapped lines break where the glyphs as drawn fill the width: a character
// beyond U+FFFF takes its own glyph's room, not the missing-glyph box's.
TEST(DrawnGlyphs, WrappedLinesBreakWhereTheDrawnGlyphsFillTheWidth) {
  HeadlessRunner runner;
  toolkit::Context& context = runner.context();
  ui::install_font_definitions(context);
  const std::string kSpeaker = "\U0001F50A", kClef = "\U0001D11E", kBass = "\U0001D122";
  const std::string texts[] = {
      "Listen to the bass here and there",                                                 // the plane below U+FFFF
      kSpeaker + kSpeaker + " " + kSpeaker + kSpeaker + " " + kSpeaker + kSpeaker,         // drawn signs beyond it
      kClef + kBass + kClef + " " + kClef + kBass + " " + kBass + kClef + kBass,           // music symbols
      "e\u0301te\u0301 " + kClef + " cafe\u0301 " + kSpeaker + kSpeaker + " na\u0308ive",  // combining marks
  };
  const std::string family(ui::kProportional);
  // Each character gets its glyph once a painted text needs it.
  runner.frame_of([&](toolkit::Context& c) {
    ImGui::Begin("w");
    for (const std::string& text : texts) c.paint({toolkit::TextShape{{0, 0}, text, 15, {255, 255, 255, 255}}});
    ImGui::End();
  });
  const auto drawn = [&](std::string_view s) { return context.lay_out_text(s, 15, family).layout.width(); };
  const auto split = [](std::string_view s) {
    std::vector<std::string> words;
    for (std::size_t at = 0; at <= s.size();) {
      const std::size_t end = std::min(s.find(' ', at), s.size());
      if (end > at) words.emplace_back(s.substr(at, end - at));
      at = end + 1;
    }
    return words;
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const std::vector<std::string> words = split(text);
    ASSERT_GE(words.size(), 3u);
    // Room for the first two words as drawn, and not for a third.
    const float width = drawn(words[0] + " " + words[1]) + 1;
    ui::TextLines lines;
    runner.frame_of([&](toolkit::Context& c) { lines = ui::wrap_text(text, 15, width, c.family(family)); });
    ASSERT_GE(lines.lines.size(), 2u);
    EXPECT_EQ(lines.lines[0], words[0] + " " + words[1]);
    std::vector<std::string> rejoined;
    for (std::size_t i = 0; i < lines.lines.size(); ++i) {
      const std::vector<std::string> in_line = split(lines.lines[i]);
      if (in_line.size() > 1) {
        EXPECT_LE(drawn(lines.lines[i]), width) << lines.lines[i];
      }
      // The next line's first word would not have fitted.
      if (i + 1 < lines.lines.size()) {
        EXPECT_GT(drawn(lines.lines[i] + " " + split(lines.lines[i + 1]).front()), width) << lines.lines[i];
      }
      rejoined.insert(rejoined.end(), in_line.begin(), in_line.end());
    }
    EXPECT_EQ(rejoined, words);
  }
  // Right-to-left text wraps in the bidirectional layout, measured by the
  // same glyphs: each row no wider than the wrap width and as wide as drawn.
  const std::string hebrew = "\u05E9\u05DC\u05D5\u05DD " + kSpeaker + kSpeaker + " \u05E2\u05D5\u05DC\u05DD " + kClef +
                             kBass + " \u05D8\u05D5\u05D1";
  runner.frame_of([&](toolkit::Context& c) {
    ImGui::Begin("w");
    c.paint({toolkit::TextShape{{0, 0}, hebrew, 15, {255, 255, 255, 255}}});
    ImGui::End();
  });
  const float rtl_width = drawn("\u05E9\u05DC\u05D5\u05DD " + kSpeaker + kSpeaker) + 1;
  runner.frame_of([&](toolkit::Context& c) {
    const auto block = ui::layout_bidi_text(ui::font_advance(c.family(family), 15), hebrew, rtl_width);
    ASSERT_GE(block->rows.size(), 2u);
    std::size_t line_start = 0;
    for (const ui::TextRow& row : block->rows) {
      const std::size_t line_end = std::min(block->display.find('\n', line_start), block->display.size());
      const std::string line = block->display.substr(line_start, line_end - line_start);
      line_start = line_end + 1;
      EXPECT_LE(row.right - row.left, rtl_width) << line;
      EXPECT_NEAR(row.right - row.left, drawn(line), 0.5f) << line;
    }
  });
}

// Emoji that no font of the program has come from the system's emoji font,
// in every text family, standing on the line like the other signs; our own
// drawn signs stay ours.
TEST(DrawnGlyphs, EmojiNoOtherFontHasComeFromTheSystemsEmojiFont) {
  if (ui::emoji_fallback_fonts().empty()) GTEST_SKIP() << "no emoji font on this system";
  const char32_t emoji[] = {U'\U0001F914', U'\U0001F3B5', U'\U0001F3BC'};
  const char32_t speaker = U'\U0001F50A';  // one of our drawn signs
  std::string text = utf8(speaker);
  for (char32_t c : emoji) text += utf8(c);
  float speaker_advance[2] = {0, 0};
  for (int with = 0; with < 2; ++with) {
    SCOPED_TRACE(with ? "with the emoji font" : "without it");
    HeadlessRunner runner;
    toolkit::Context& context = runner.context();
    ui::InstalledFonts fonts(
        context, ui::build_font_definitions({}, with ? ui::emoji_fallback_fonts() : std::vector<ui::FallbackFont>{}));
    EXPECT_TRUE(fonts.require(text));  // outside a frame the atlas grows at once
    for (std::string_view family : kTextFamilies)
      for (char32_t c : emoji) {
        ImFont* font = context.family(std::string(family));
        ASSERT_NE(font, nullptr);
        const ImFontGlyph* glyph = font->FindGlyphNoFallback(static_cast<ImWchar>(context.atlas_char(c)));
        if (!with) {
          EXPECT_EQ(glyph, nullptr) << family << " " << hex(c);
          continue;
        }
        const ImFontGlyph* h = font->FindGlyphNoFallback('H');
        ASSERT_TRUE(glyph && h) << family << " " << hex(c);
        EXPECT_TRUE(glyph->Visible) << family << " " << hex(c);
        EXPECT_GT(atlas_ink(*glyph), 4.0) << family << " " << hex(c);
        EXPECT_NEAR(glyph->Y1, h->Y1, 0.25f * font->FontSize) << family << " " << hex(c);
        EXPECT_GT(glyph->AdvanceX, 0.6f * (h->X1 - h->X0)) << family << " " << hex(c);
        EXPECT_GT(glyph->Y1 - glyph->Y0, 0.9f * (h->Y1 - h->Y0)) << family << " " << hex(c);
        EXPECT_LE(glyph->AdvanceX, 1.6f * font->FontSize) << family << " " << hex(c);
      }
    const ImFontGlyph* sign = context.family(std::string(ui::kProportional))
                                  ->FindGlyphNoFallback(static_cast<ImWchar>(context.atlas_char(speaker)));
    ASSERT_NE(sign, nullptr);
    speaker_advance[with] = sign->AdvanceX;
  }
  EXPECT_EQ(speaker_advance[0], speaker_advance[1]);
}

TEST(DrawnGlyphs, MarksTakeNoRoomAndTheWarningHasNoMissingGlyph) {
  HeadlessRunner runner;
  toolkit::Context& context = runner.context();
  ui::install_font_definitions(context);
  for (std::string_view family : {ui::kProportional, ui::kMonospace, ui::kSerif, ui::kItalic, ui::kSmufl}) {
    ImFont* font = context.family(std::string(family));
    ASSERT_NE(font, nullptr);
    for (char32_t mark : ui::invisible_marks()) {
      SCOPED_TRACE(std::string(family) + " " + hex(mark));
      const ImFontGlyph* g = font->FindGlyphNoFallback(static_cast<ImWchar>(mark));
      ASSERT_NE(g, nullptr);
      EXPECT_EQ(g->AdvanceX, 0.0f);
      EXPECT_FALSE(g->Visible);
      const std::string both = "a" + utf8(mark) + "b";
      EXPECT_EQ(font->CalcTextSizeA(15, FLT_MAX, 0, both.c_str()).x, font->CalcTextSizeA(15, FLT_MAX, 0, "ab").x);
    }
  }
  const std::string warning = "\u26A0\uFE0F No input audio device found.";
  for (std::string_view family : kTextFamilies) {
    SCOPED_TRACE(family);
    ImFont* font = context.family(std::string(family));
    for (std::size_t at = 0; at < warning.size();) {
      const char32_t c = base::next_scalar(warning, at);
      EXPECT_NE(font->FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr) << hex(c);
    }
    // Laid out as the sign alone would be, and the same by ImGui's measure.
    const std::string bare = "\u26A0 No input audio device found.";
    const toolkit::TextLayout with = context.lay_out_text(warning, 13, std::string(family));
    const toolkit::TextLayout without = context.lay_out_text(bare, 13, std::string(family));
    EXPECT_EQ(with.layout, without.layout);
    EXPECT_EQ(with.ink, without.ink);
    EXPECT_EQ(font->CalcTextSizeA(13, FLT_MAX, 0, warning.c_str()).x,
              font->CalcTextSizeA(13, FLT_MAX, 0, bare.c_str()).x);
  }
}

// The contents of the string literals of a C++ source: comments, character
// literals and raw strings are told apart; \u and \U escapes are read.
std::vector<std::string> string_literals(const std::string& source) {
  std::vector<std::string> out;
  const auto hex_value = [&](std::size_t at, std::size_t n) {
    return static_cast<char32_t>(std::stoul(source.substr(at, n), nullptr, 16));
  };
  for (std::size_t i = 0; i < source.size();) {
    if (source.compare(i, 2, "//") == 0) {
      i = source.find('\n', i);
      if (i == std::string::npos) break;
    } else if (source.compare(i, 2, "/*") == 0) {
      i = source.find("*/", i + 2);
      if (i == std::string::npos) break;
      i += 2;
    } else if (source[i] == 'R' && i + 1 < source.size() && source[i + 1] == '"') {
      const std::size_t open = source.find('(', i + 2);
      if (open == std::string::npos) break;
      const std::string close = ")" + source.substr(i + 2, open - i - 2) + "\"";
      const std::size_t end = source.find(close, open + 1);
      if (end == std::string::npos) break;
      out.push_back(source.substr(open + 1, end - open - 1));
      i = end + close.size();
    } else if (source[i] == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(source[i - 1])))) {
      // A character literal (a quote after a digit separates digits).
      for (++i; i < source.size() && source[i] != '\''; ++i)
        if (source[i] == '\\') ++i;
      ++i;
    } else if (source[i] == '"') {
      std::string text;
      for (++i; i < source.size() && source[i] != '"' && source[i] != '\n'; ++i) {
        if (source[i] != '\\') {
          text += source[i];
          continue;
        }
        const char e = i + 1 < source.size() ? source[i + 1] : '\0';
        if ((e == 'u' || e == 'U') && i + (e == 'u' ? 6 : 10) <= source.size()) {
          const std::size_t n = e == 'u' ? 4 : 8;
          text += utf8(hex_value(i + 2, n));
          i += 1 + n;
        } else {
          ++i;  // other escapes stand for ASCII or raw bytes
        }
      }
      ++i;
      out.push_back(std::move(text));
    } else {
      ++i;
    }
  }
  return out;
}

TEST(DrawnGlyphs, LiteralsAreReadFromTheSourceAsTheCompilerSees) {
  const std::string source =
      "// \"\u2603 in a comment\"\n"
      "/* \"\u2604\" */ auto a = '\"'; auto n = 1'000; auto b = \"x\\u00e9\\\"y\";\n"
      "auto c = R\"t(raw \"\u00fc\")t\"; auto d = \"\\U0001F50A\";\n";
  EXPECT_EQ(string_literals(source), (std::vector<std::string>{"x\u00e9y", "raw \"\u00fc\"", "\U0001F50A"}));
}

TEST(DrawnGlyphs, EveryCharacterOfTheProgramsTextsHasAGlyph) {
  // Every string literal of the client and the core, as the program shows
  // them: each character has a glyph in the proportional atlas, or is one
  // the atlas takes in once text needs it (the system's CJK fonts, the music
  // font's symbols and our signs beyond U+FFFF).
  HeadlessRunner runner;
  toolkit::Context& context = runner.context();
  ui::install_font_definitions(context);
  ImFont* font = context.family(std::string(ui::kProportional));
  ImFont* smufl = context.family(std::string(ui::kSmufl));
  ASSERT_TRUE(font && smufl);
  std::map<char32_t, std::string> lacking;
  std::size_t files = 0;
  for (const char* folder : {"client/src", "core/src"})
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(TOLVARINE_SOURCE_DIR) / folder)) {
      const auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".hpp") continue;
      ++files;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (const std::string& text : string_literals(source))
        for (std::size_t at = 0; at < text.size();) {
          const char32_t c = base::next_scalar(text, at);
          if (c < 0x80) continue;
          const bool cjk = (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
                           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
          // The music font's own symbols are set in its family.
          const bool smufl_symbol = c >= 0xE000 && c <= 0xF8FF &&
                                    smufl->FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr;
          const bool music = c >= 0x1D100 && c <= 0x1D1FF;
          const bool found = c > 0xFFFF ? music || ui::is_drawn_sign(c)
                                        : cjk || smufl_symbol || font->FindGlyphNoFallback(static_cast<ImWchar>(c));
          if (!found) lacking.emplace(c, fs::relative(entry.path(), TOLVARINE_SOURCE_DIR).string());
        }
    }
  EXPECT_GT(files, 100u);
  for (const auto& [c, file] : lacking) ADD_FAILURE() << hex(c) << " " << utf8(c) << " in " << file;
}

}  // namespace
}  // namespace ui
}  // namespace tolvarine::client
