// Glyph prints, font identification by prints, the reader switches, outline
// matching and glyph identification by metrics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "../pdf_test_support.hpp"
#include "fonts/glyph_metrics.hpp"
#include "pdf/rest_blocks.hpp"
#include "reading/qpdf_include.hpp"  // first: before any qpdf header
#include "symbols/text_showing.hpp"
#include "test_paths.hpp"
#include "tolvarine/score_reader/fonts/cff.hpp"
#include "tolvarine/score_reader/fonts/glyph_prints.hpp"
#include "tolvarine/score_reader/fonts/outline.hpp"
#include "tolvarine/score_reader/fonts/outline_match.hpp"
#include "tolvarine/score_reader/fonts/truetype.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

namespace {

namespace sr = tolvarine::score_reader;

TEST(GlyphPrints, ParsingRules) {
  const char* text =
      "# header\r\n"
      "0000000000000001 5|0041|before 1\n"
      "!1 Dot\r\n"
      "!2 Head(Black)\n"
      "00000000000000aa 7|0041|beforefont 1\n"
      "@Font A\r\n"
      "00000000000000AB 3||flags.ugrace 2\r\n"
      "+00000000000000ac 22|D800|uniD800 1\n"
      "00000000000000ad x1|0041|bad 1\n"
      "00000000000000ae 9|0031| 9\n"
      "00000000000000af 9|0031 1\n"
      "nothex 9|0031|n 1\n"
      "@MScore\n"
      "00000000000000b0 49|0031| 1\n";
  auto m = sr::parse_glyph_prints(text);
  EXPECT_EQ(m.size(), 4u);
  auto get = [&](std::string_view font, std::uint64_t fp) -> const sr::GlyphPrint* {
    auto it = m.find({font, fp});
    return it == m.end() ? nullptr : &it->second;
  };
  ASSERT_TRUE(get("", 0xaa));  // before any section line: the empty font name
  const auto* grace = get("Font A", 0xab);
  ASSERT_TRUE(grace);
  EXPECT_EQ(grace->code, 3u);
  EXPECT_FALSE(grace->unicode);
  EXPECT_EQ(grace->name, "flags.ugrace");
  EXPECT_EQ(grace->symbol, "Head(Black)");
  const auto* surrogate = get("Font A", 0xac);
  ASSERT_TRUE(surrogate);
  EXPECT_FALSE(surrogate->unicode);
  EXPECT_FALSE(get("Font A", 0xad));  // code not decimal
  EXPECT_FALSE(get("Font A", 0xae));  // unknown symbol index
  EXPECT_FALSE(get("Font A", 0xaf));  // fewer than two bars
  EXPECT_FALSE(get("", 1));           // before any symbol line
}

TEST(GlyphPrints, EmbeddedTableHasEverySymbolAndHarvestedSections) {
  auto text = sr::glyph_prints_text();
  for (int i = 0; i < 86; ++i) EXPECT_NE(text.find("\r\n!" + std::to_string(i) + " "), std::string_view::npos) << i;
  const auto& prints = sr::load_glyph_prints();
  std::set<std::string_view> fonts;
  for (const auto& [k, v] : prints) fonts.insert(k.font);
  for (const char* f : {"Bravura", "Emmentaler-11", "Emmentaler-20", "Emmentaler-26", "Leland", "FinaleMaestro",
                        "Sebastian", "MScoreBC", "MScoreTabulature", "musix20"})
    EXPECT_TRUE(fonts.count(f)) << f;
  EXPECT_GT(prints.size(), 1500u);
  EXPECT_TRUE(std::none_of(prints.begin(), prints.end(),
                           [](const auto& e) { return e.first.fingerprint == sr::kEmptyOutlineFingerprint; }));
  // MuseScore's own symbol fonts are in the table but name no font.
  std::vector<std::uint64_t> mscore;
  for (const auto& [key, print] : prints)
    if (key.font == "MScore") mscore.push_back(key.fingerprint);
  ASSERT_GE(mscore.size(), sr::kPrintsNamingAFont);
  EXPECT_NE(sr::identify_font_by_prints(mscore, sr::kPrintsNamingAMusicFont),
            std::optional<std::string_view>("MScore"));
}

// A table of fingerprints and the fonts listed under each, as the naming
// asks it.
using PrintIndex = std::map<std::uint64_t, std::vector<std::string_view>>;
sr::PrintFonts fonts_in(const PrintIndex& index) {
  return [&index](std::uint64_t p) {
    const auto it = index.find(p);
    return it == index.end() ? std::vector<std::string_view>{} : it->second;
  };
}

// The sorted table the reader searches holds what the map parse holds, a
// key given twice with its last print, and each print is found by the
// lookup under its own font and fingerprint.
TEST(GlyphPrints, SortedTableHoldsTheMapsEntries) {
  const char* text =
      "!1 Dot\n!2 Head(Black)\n@B\n0000000000000002 5|0041|b 1\n@A\n0000000000000002 6|0042|a 2\n"
      "0000000000000001 7|0043|first 1\n0000000000000001 8|0043|second 2\n";
  const auto map = sr::parse_glyph_prints(text);
  const auto table = sr::parse_glyph_print_table(text);
  ASSERT_EQ(table.size(), map.size());
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0].first, (sr::PrintKey{"A", 1}));
  EXPECT_EQ(table[0].second.code, 8u);  // the later of the two lines
  EXPECT_EQ(table[0].second.symbol, "Head(Black)");
  EXPECT_EQ(table[1].first, (sr::PrintKey{"A", 2}));
  EXPECT_EQ(table[2].first, (sr::PrintKey{"B", 2}));
  for (const auto& [key, print] : table) EXPECT_EQ(map.at(key).code, print.code) << key.font;

  // The embedded table, sorted while compiling, is what reading its text
  // now gives.
  const auto prints = sr::load_glyph_prints();
  const auto read_now = sr::parse_glyph_print_table(sr::glyph_prints_text());
  ASSERT_EQ(prints.size(), read_now.size());
  for (std::size_t i = 0; i < prints.size(); ++i) {
    const auto& [key, print] = prints[i];
    const auto& [now_key, now] = read_now[i];
    ASSERT_TRUE(key == now_key && print.name == now.name && print.symbol == now.symbol && print.code == now.code &&
                print.unicode == now.unicode)
        << i << " " << key.font;
  }
  EXPECT_TRUE(std::is_sorted(prints.begin(), prints.end(), [](const auto& a, const auto& b) {
    return a.first.fingerprint != b.first.fingerprint ? a.first.fingerprint < b.first.fingerprint
                                                      : a.first.font < b.first.font;
  }));
  for (std::size_t i = 0; i < prints.size(); i += 97) {
    const auto& [key, print] = prints[i];
    const auto found = sr::lookup_glyph_print(key.font, key.fingerprint);
    ASSERT_TRUE(found) << key.font;
    EXPECT_TRUE(found->name == print.name && found->symbol == print.symbol && found->code == print.code &&
                found->unicode == print.unicode)
        << key.font;
  }
  EXPECT_FALSE(sr::lookup_glyph_print("No such font", prints.front().first.fingerprint));
}

// Naming a font from the embedded table gives what an index of the same
// table's text (MuseScore's own fonts left out) gives, for each font's own
// prints and for prints of two fonts.
TEST(FontIdentification, EmbeddedTableNamesAsItsIndexDoes) {
  PrintIndex by_print;
  for (const auto& [key, print] : sr::parse_glyph_prints(sr::glyph_prints_text()))
    if (key.font != "MScore" && key.font != "Type3 Sonata") by_print[key.fingerprint].push_back(key.font);
  const sr::PrintFonts index = fonts_in(by_print);
  std::map<std::string_view, std::vector<std::uint64_t>> by_font;
  for (const auto& [key, print] : sr::load_glyph_prints()) by_font[key.font].push_back(key.fingerprint);
  std::vector<std::uint64_t> mixed;
  for (const auto& [font, prints] : by_font) {
    for (std::size_t least : {sr::kPrintsNamingAMusicFont, sr::kPrintsNamingAFont})
      EXPECT_EQ(sr::identify_font_by_prints(prints, least), sr::identify_font_by_prints(prints, index, least)) << font;
    if (mixed.size() < 40)
      mixed.insert(mixed.end(), prints.begin(), prints.begin() + std::min<std::size_t>(prints.size(), 7));
    EXPECT_EQ(sr::identify_font_by_prints(mixed), sr::identify_font_by_prints(mixed, index)) << font;
  }
  EXPECT_EQ(sr::identify_font_by_prints(by_font.at("Bravura")), std::optional<std::string_view>("Bravura"));
}

TEST(FontIdentification, CountsTiesAndAgreement) {
  PrintIndex index;
  for (std::uint64_t p = 1; p <= 6; ++p) index[p] = {"A"};
  index[6].push_back("B");
  index[7] = {"B"};
  for (std::uint64_t p = 20; p <= 24; ++p) index[p] = {"C", "D"};
  struct Case {
    std::vector<std::uint64_t> prints;
    std::optional<std::string_view> want;
  };
  const Case cases[] = {
      {{1, 2, 3, 4}, std::nullopt},
      {{1, 2, 3, 4, 5}, "A"},
      {{1, 1, 2, 2, 3, 4}, std::nullopt},    // duplicates count once
      {{20, 21, 22, 23, 24}, std::nullopt},  // tie
      {{1, 2, 3, 4, 5, 6}, "A"},
      {{1, 2, 3, 4, 5, 6, 7}, std::nullopt},  // a print listed only under B
      {{1, 2, 3, 4, 5, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109}, "A"},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(sr::identify_font_by_prints(c.prints, fonts_in(index)), c.want);
}

// A font of a page of few symbols: three prints name it, on the same rules of
// agreement and ties; two do not.
TEST(FontIdentification, ThreePrintsNameAFontOfFewSymbols) {
  PrintIndex index;
  for (std::uint64_t p = 1; p <= 4; ++p) index[p] = {"A"};
  index[4].push_back("B");
  index[7] = {"B"};
  for (std::uint64_t p = 20; p <= 22; ++p) index[p] = {"C", "D"};
  struct Case {
    std::vector<std::uint64_t> prints;
    std::optional<std::string_view> want;
  };
  const Case cases[] = {
      {{1, 2, 3}, "A"},
      {{1, 2, 100, 101}, std::nullopt},  // two found
      {{1, 1, 2, 2}, std::nullopt},      // duplicates count once
      {{1, 2, 3, 100, 101, 102}, "A"},   // prints of no known font beside them
      {{20, 21, 22}, std::nullopt},      // tie
      {{1, 2, 3, 7}, std::nullopt},      // a print listed only under B
  };
  for (const auto& c : cases)
    EXPECT_EQ(sr::identify_font_by_prints(c.prints, fonts_in(index), sr::kPrintsNamingAMusicFont), c.want);
}

TEST(ReaderSwitches, ExactlyOneSwitchesOn) {
  struct Case {
    const char *blind, *shape_unknown;
    int mode;
  };
  for (auto c : {Case{nullptr, nullptr, 0}, Case{"1", nullptr, 1}, Case{"yes", nullptr, 0}, Case{nullptr, "1", 2},
                 Case{"1", "1", 1}, Case{"0", "1", 2}, Case{"11", "1 ", 0}})
    EXPECT_EQ(sr::classifier_mode_from(c.blind, c.shape_unknown), c.mode);
  EXPECT_TRUE(sr::prints_disabled_from("1"));
  EXPECT_FALSE(sr::prints_disabled_from("true"));
  EXPECT_FALSE(sr::prints_disabled_from(nullptr));
}

TEST(ReaderSwitches, NoPrintsSwitchesTheLookupOff) {
  // A fresh child process, so that the once-per-process read sees the variable.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto& [key, print] = *sr::load_glyph_prints().begin();
  EXPECT_EXIT(
      {
        setenv("SCORE_READER_NO_PRINTS", "1", 1);
        std::exit(!sr::lookup_glyph_print(key.font, key.fingerprint) ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        unsetenv("SCORE_READER_NO_PRINTS");
        std::exit(sr::lookup_glyph_print(key.font, key.fingerprint) ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

sr::CoverageGrid grid_with_bits(std::initializer_list<int> bits) {
  sr::CoverageGrid g;
  for (int b : bits) g.words[std::size_t(b / 64)] |= 1ull << (b % 64);
  return g;
}

TEST(OutlineMatching, GridDistanceShiftsWithoutWrapping) {
  auto a = grid_with_bits({0, 9, 127});
  EXPECT_EQ(sr::shifted_grid_distance(a, a), 0u);
  // One column right is free; column 7 does not wrap into the next row.
  EXPECT_EQ(sr::shifted_grid_distance(grid_with_bits({1, 10}), grid_with_bits({0, 9})), 0u);
  EXPECT_EQ(sr::shifted_grid_distance(grid_with_bits({8}), grid_with_bits({7})), 1u);    // shifted out, not wrapped
  EXPECT_EQ(sr::shifted_grid_distance(grid_with_bits({64}), grid_with_bits({56})), 0u);  // row 7 to row 8
}

// A shape standing for a template at scale 1 on a page of one point per
// staff space, with its grid at the given distance from the template's.
sr::ShapeRecord shape_like(const sr::OutlineTemplate& t, int flipped_bits) {
  sr::ShapeRecord s;
  s.box = {0, 0, t.w / 100, t.h / 100};
  s.print = t.grid.words;
  s.parts = t.subpaths;
  for (int b = 0; b < flipped_bits; ++b) s.print[std::size_t(b / 64)] ^= 1ull << (b % 64);
  return s;
}

const sr::GlyphSymbol kFlat = sr::GlyphSymbol::accidental_of(sr::AccidentalKind::Flat);
const sr::GlyphSymbol kBlackHead = sr::GlyphSymbol::head_of(sr::HeadKind::Black);

TEST(OutlineMatching, LibraryThresholdsAndSources) {
  auto lib = sr::outline_templates();
  ASSERT_GT(lib.size(), 700u);
  for (std::size_t i = 1; i < lib.size(); ++i) ASSERT_LE(lib[i - 1].group, lib[i].group);
  const auto* flat = &lib[0];
  for (const auto& t : lib)
    if (t.source == "Bravura" && t.symbol == kFlat) {
      flat = &t;
      break;
    }
  auto all = [](const sr::OutlineTemplate&) { return true; };
  auto m = sr::match_outline_templates(shape_like(*flat, 0), 100, 100, 1, all);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->symbol, kFlat);
  EXPECT_NEAR(m->origin_offset, flat->center_offset, 1e-4);
  sr::ShapeRecord eight = shape_like(*flat, 0);
  eight.parts = 8;
  EXPECT_FALSE(sr::match_outline_templates(eight, 100, 100, 1, all));
  EXPECT_FALSE(
      sr::match_outline_templates(shape_like(*flat, 0), 100, 100, 1, [](const sr::OutlineTemplate&) { return false; }));
  // Only one template admitted: distance 16 matches, 17 does not.
  auto only = [flat](const sr::OutlineTemplate& t) { return &t == flat; };
  sr::ShapeRecord far = shape_like(*flat, 0);
  auto distance = [&] { return sr::shifted_grid_distance(flat->grid, {far.print}); };
  for (int b = 0; b < 128 && distance() < 16; b += 2) far.print[std::size_t(b / 64)] ^= 1ull << (b % 64);
  ASSERT_EQ(distance(), 16u);
  EXPECT_TRUE(sr::match_outline_templates(far, 100, 100, 1, only));
  for (int b = 1; b < 128 && distance() < 17; b += 2) far.print[std::size_t(b / 64)] ^= 1ull << (b % 64);
  EXPECT_FALSE(sr::match_outline_templates(far, 100, 100, 1, only));
}

// A shape asked about with one filter after another gets, from each, what it
// gets when asked with that filter alone; and a template the filter takes of
// another symbol within three of the nearest refuses the match.
TEST(OutlineMatching, EachFilterAnsweredAlike) {
  auto lib = sr::outline_templates();
  const std::vector<sr::TemplateFilter> filters = {
      [](const sr::OutlineTemplate&) { return true; },
      [](const sr::OutlineTemplate& t) { return t.group <= 4; },
      [](const sr::OutlineTemplate& t) { return t.group > 4; },
      [](const sr::OutlineTemplate& t) { return t.symbol.kind == sr::SymbolKind::Head; },
      [](const sr::OutlineTemplate& t) { return t.source == "abcm2ps"; },
  };
  using Answer = std::optional<std::tuple<sr::GlyphSymbol, std::string_view, float, float>>;
  const auto ask = [](const sr::ShapeRecord& shape, const sr::TemplateFilter& filter) -> Answer {
    const auto m = sr::match_outline_templates(shape, 100, 100, 1, filter);
    if (!m) return std::nullopt;
    return std::tuple{m->symbol, m->source, m->origin_offset, m->scale_ratio};
  };
  std::size_t matched = 0;
  for (std::size_t i = 0; i < lib.size(); i += 7)
    for (int flipped : {0, 6}) {
      const sr::ShapeRecord shape = shape_like(lib[i], flipped);
      std::vector<Answer> alone;
      for (const auto& filter : filters) {
        sr::forget_near_templates();
        alone.push_back(ask(shape, filter));
        matched += alone.back().has_value();
      }
      for (std::size_t k = filters.size(); k-- > 0;) EXPECT_EQ(ask(shape, filters[k]), alone[k]) << i << " " << k;
    }
  EXPECT_GT(matched, lib.size() / 7);
  // Past the number of shapes kept the matcher starts again and answers as
  // before.
  const sr::ShapeRecord first = shape_like(lib[0], 0);
  const Answer before = ask(first, filters[0]);
  for (int k = 0; k < 5000; ++k) {
    sr::ShapeRecord other = shape_like(lib[static_cast<std::size_t>(k) % lib.size()], k % 5);
    other.box.bottom *= 1 + static_cast<float>(k) * 1e-6f;
    ask(other, filters[k % filters.size()]);
  }
  EXPECT_EQ(ask(first, filters[0]), before);
  // Two templates of other symbols, of like size, one count of subpaths and
  // near in grid: the shape of the first is refused when the filter takes both.
  bool rivals = false;
  for (std::size_t i = 0; i < lib.size() && !rivals; ++i)
    for (std::size_t j = 0; j < lib.size() && !rivals; ++j) {
      const sr::OutlineTemplate &a = lib[i], &b = lib[j];
      if (a.symbol == b.symbol || a.subpaths != b.subpaths || !(a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0)) continue;
      const float r = a.h / b.h;
      if (std::fabs(r - 1) >= 0.09f || std::fabs(a.w / b.w - r) >= 0.06f * r) continue;
      if (sr::shifted_grid_distance(b.grid, a.grid) >= 3) continue;
      rivals = true;
      sr::forget_near_templates();
      const sr::ShapeRecord shape = shape_like(a, 0);
      EXPECT_TRUE(sr::match_outline_templates(shape, 100, 100, 1, [&](const auto& t) { return &t == &a; }));
      EXPECT_FALSE(
          sr::match_outline_templates(shape, 100, 100, 1, [&](const auto& t) { return &t == &a || &t == &b; }));
    }
  EXPECT_TRUE(rivals);
}

// One print at sizes asked one after another (a glyph drawn at places that
// round its size otherwise, or drawn larger, wider or narrower) gets at each
// size what it gets there when asked alone.
TEST(OutlineMatching, EachSizeOfOnePrintAnsweredAlike) {
  auto lib = sr::outline_templates();
  const auto all = [](const sr::OutlineTemplate&) { return true; };
  using Answer = std::optional<std::tuple<sr::GlyphSymbol, std::string_view, float, float>>;
  const auto ask = [&](const sr::ShapeRecord& shape) -> Answer {
    const auto m = sr::match_outline_templates(shape, 100, 100, 1, all);
    if (!m) return std::nullopt;
    return std::tuple{m->symbol, m->source, m->origin_offset, m->scale_ratio};
  };
  // Factors of the width and the height.
  const std::pair<float, float> sizes[] = {{1, 1},     {1 + 1e-6f, 1 - 1e-6f}, {0.8f, 0.8f}, {1.1f, 1}, {0.9f, 1},
                                           {1, 1.12f}, {0.5f, 0.5f},           {1.3f, 1.3f}};
  std::size_t matched = 0, differing = 0;
  for (std::size_t i = 0; i < lib.size(); i += 5) {
    std::vector<sr::ShapeRecord> shapes;
    std::vector<Answer> alone;
    for (const auto& [fw, fh] : sizes) {
      sr::ShapeRecord shape = shape_like(lib[i], 0);
      shape.box.right *= fw;
      shape.box.bottom *= fh;
      sr::forget_near_templates();
      shapes.push_back(shape);
      alone.push_back(ask(shape));
      matched += alone.back().has_value();
      differing += alone.back() != alone.front();
    }
    sr::forget_near_templates();
    for (std::size_t k = 0; k < shapes.size(); ++k) EXPECT_EQ(ask(shapes[k]), alone[k]) << i << " " << k;
  }
  EXPECT_GT(matched, lib.size() / 5);
  EXPECT_GT(differing, lib.size() / 5);  // the sizes reach other templates
}

TEST(OutlineMatching, WholeRestBlockAndProducerRules) {
  // Blocks from 1 to 1.5 spaces wide, half a space high: the widest, 1.5
  // spaces, are LilyPond's and MuseScore's half and whole rests.
  for (auto [width, block_rule] :
       {std::pair{1.0f, true}, {1.2f, true}, {1.45f, true}, {1.49f, true}, {1.5f, true}, {0.95f, false}, {1.6f, false}})
    EXPECT_EQ(sr::rest_block_size(width, 0.5f), block_rule) << width;
  struct Case {
    const char *source, *producer;
    bool want;
  };
  for (auto c :
       {Case{"Emmentaler-20", "LilyPond 2.24", true}, Case{"Emmentaler-x1", "LilyPond", false},
        Case{"Emmentaler-x1", "MuseScore 3", true}, Case{"score", "SCORE 4", true}, Case{"Leland", "cairo 1.16", true},
        Case{"Gonville", "Skia/PDF m90", true}, Case{"abcm2ps", "x abcm2ps", false},
        Case{"guitarpro", "Guitar Pro 7", true}, Case{"Bravura", "Dorico", false}})
    EXPECT_EQ(sr::template_source_matches_producer(c.source, sr::EngraverProfile::of(c.producer)), c.want)
        << c.source << " / " << c.producer;
}

// TuxGuitar draws its symbols as paths; its own PDF writer engraved this page
// (data/engrave.sh). With the producer's templates every symbol is told but
// the two hollow heads, which no template covers; the half rest is the whole
// rest's block (only its position tells it).
TEST(OutlineMatching, TuxGuitarPageShapesMatchTheirTemplates) {
  auto score = sr::open_pdf_document(tolvarine::score_reader::testing::read_fixture("tuxguitar_piece.pdf"));
  ASSERT_TRUE(score);
  sr::PagePrimitives page = sr::read_pdf_page(*score, 0).value();
  ASSERT_EQ(page.producer.rfind("iText", 0), 0u) << page.producer;
  const float space = 7;  // TuxGuitar's print layout sets its staff lines 7 points apart
  auto filter = sr::producer_template_filter(page.engraver);
  std::map<std::string, int> symbols;
  int unmatched = 0;
  for (const auto& s : page.shapes) {
    auto m = sr::match_outline_templates(s, page.page_size[0], page.page_size[1], space, filter);
    if (!m) {
      ++unmatched;
      continue;
    }
    EXPECT_EQ(m->source, "tuxguitar");
    ++symbols[sr::symbol_text(m->symbol)];
  }
  const std::map<std::string, int> want = {{"Head(Black)", 16},
                                           {"Accidental(Natural)", 13},
                                           {"Accidental(Flat)", 5},
                                           {"Accidental(Sharp)", 5},
                                           {"Clef(G)", 1},
                                           {"Digit(2)", 1},
                                           {"Digit(3)", 1},
                                           {"Digit(4)", 6},
                                           {"Digit(6)", 1},
                                           {"Digit(8)", 1},
                                           {"Dot", 1},
                                           {"Flag { up: false, count: 1 }", 3},
                                           {"Flag { up: true, count: 1 }", 2},
                                           {"Rest(Eighth)", 1},
                                           {"Rest(Quarter)", 1},
                                           {"Rest(Sixteenth)", 1},
                                           {"Rest(Whole)", 2}};
  EXPECT_EQ(symbols, want);
  EXPECT_EQ(unmatched, 2);
}

TEST(OutlineMatching, AbcPageNeedsEightHeadsAndAClef) {
  const sr::OutlineTemplate* head = nullptr;
  for (const auto& t : sr::outline_templates())
    if (t.group == 5 && t.symbol == kBlackHead) head = &t;
  ASSERT_TRUE(head);
  sr::ShapeRecord s;
  s.box = {0.1f, 0.1f, 0.1177f, 0.1177f}, s.print = head->grid.words, s.parts = 1, s.curved = true;
  std::vector<sr::ShapeRecord> seven(7, s);
  const sr::OutlineTemplate* clef = nullptr;
  for (const auto& t : sr::outline_templates())
    if (t.group == 6 && t.symbol == sr::GlyphSymbol::clef_of(sr::ClefKind::G)) clef = &t;
  ASSERT_TRUE(clef);
  // At a staff space of 10 points on a 1000-point page.
  sr::ShapeRecord c;
  c.box = {0.3f, 0.3f, 0.3f + clef->w / 100, 0.3f + clef->h / 100}, c.print = clef->grid.words;
  c.parts = clef->subpaths;
  seven.push_back(c);
  EXPECT_FALSE(sr::looks_like_abcm2ps_page(seven, 1000, 1000));
  seven.push_back(s);
  EXPECT_TRUE(sr::looks_like_abcm2ps_page(seven, 1000, 1000));
}

TEST(GlyphMetrics, ExactTolerantAndBravuraRules) {
  sr::CodeMetrics helsinki{{10, -249, 275, 585}, 65535, 338};
  auto sym = [](std::uint32_t cp) { return cp == 0xE1E7 ? std::string("Dot") : std::string("RepeatDot"); };
  EXPECT_EQ(sr::identify_glyph_by_metrics("Helsinki", helsinki, sym), 0xF04A);
  EXPECT_FALSE(sr::identify_glyph_by_metrics("HelsinkiStd", helsinki, sym));
  sr::CodeMetrics tilde{{-31, 2, 306, 141}, 1, 310};  // 2 away from the HelsinkiStd row
  EXPECT_EQ(sr::identify_glyph_by_metrics("HelsinkiStd", tilde, sym), 0x007E);
  tilde.bbox[0] = -36;
  EXPECT_FALSE(sr::identify_glyph_by_metrics("HelsinkiStd", tilde, sym));
  sr::CodeMetrics brace{{-1, 0, 70, 999}, 1, 69};
  EXPECT_EQ(sr::identify_glyph_by_metrics("Bravura", brace, sym), 0xE000);
  EXPECT_FALSE(sr::identify_glyph_by_metrics("bravura", brace, sym));
  brace.contour_count = 2;
  EXPECT_FALSE(sr::identify_glyph_by_metrics("Bravura", brace, sym));
  // The Bravura dot and repeat dot rows share their metrics: the Dot wins.
  const sr::BravuraMetricRow* dot = nullptr;
  for (const auto& r : sr::bravura_metrics())
    if (r.code_point == 0xE1E7) dot = &r;
  ASSERT_TRUE(dot);
  sr::CodeMetrics dm{dot->m.bbox, std::uint16_t(dot->m.contours), dot->m.advance};
  EXPECT_EQ(sr::identify_glyph_by_metrics("Bravura", dm, sym), 0xE1E7);
}

TEST(GlyphMetrics, Nwcv15Detection) {
  const auto rows = sr::nwcv15_metrics();
  auto metrics = [&](char ch) {
    for (const auto& r : rows)
      if (r.character == ch) return sr::CodeMetrics{r.m.bbox, std::uint16_t(r.m.contours), r.m.advance};
    return sr::CodeMetrics{};
  };
  auto codes = [&](int matched, int examined) {
    sr::CodeMetricsMap m;
    const char chars[] = "kijabdefgl";
    for (int i = 0; i < examined; ++i)
      m[std::uint8_t(i)] = i < matched ? metrics(chars[i]) : sr::CodeMetrics{{1, 1, 1, 1}, 9, 1};
    return m;
  };
  EXPECT_TRUE(sr::detect_nwcv15_font("TT1A2Bt00", codes(8, 10)));
  EXPECT_FALSE(sr::detect_nwcv15_font("TT1A2Bt00", codes(7, 10)));
  EXPECT_TRUE(sr::detect_nwcv15_font("TT1A2Bt00", codes(4, 5)));
  EXPECT_FALSE(sr::detect_nwcv15_font("TT1A2Bt00", codes(3, 3)));
  EXPECT_FALSE(sr::detect_nwcv15_font("TTxyt00", codes(8, 10)));
}

}  // namespace

// A font that nothing names a music font is music when its glyphs look like
// music: real fonts' glyphs as the text reader shapes them, one em to a point.
TEST(OutlineMatching, GlyphsOfMusicFontsLookLikeMusic) {
  const auto file = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), {}};
  };
  sr::PageContext frame;  // y up from the top at 0: one point to the em
  const auto shape_of = [&](const sr::GlyphOutline& o) {
    return sr::place_glyph_outline(o, 0, 1, 1, {1, 0}, {0, 1}, {0, 0}, frame);
  };
  // Emmentaler's glyphs by name, as a LilyPond page's subset holds them.
  const auto emmentaler = file(std::string(TOLVARINE_TEST_DATA) + "/fonts/emmentaler-20.otf");
  auto cff = sr::parse_cff_program(emmentaler);
  auto names = sr::cff_glyph_names(emmentaler);
  ASSERT_TRUE(cff && names);
  const auto feta = [&](std::initializer_list<const char*> wanted) {
    std::vector<sr::ShapeRecord> shapes;
    for (const char* w : wanted)
      for (std::size_t g = 0; g < names->glyph_names.size(); ++g)
        if (names->glyph_names[g] == w)
          if (auto c = sr::cff_glyph_outline(*cff, static_cast<std::uint32_t>(g)))
            if (auto s = shape_of({*c, cff->font_matrix})) shapes.push_back(*s);
    return shapes;
  };
  // FreeSerif's glyphs by character.
  const auto serif = file("/usr/share/fonts/truetype/freefont/FreeSerif.ttf");
  auto tt = sr::parse_truetype_program(serif);
  ASSERT_TRUE(tt);
  const auto text = [&](std::u32string chars) {
    std::vector<sr::ShapeRecord> shapes;
    for (char32_t ch : chars)
      if (auto g = sr::truetype_glyph_id(*tt, ch, std::nullopt, ch))
        if (auto c = sr::truetype_glyph_commands(*tt, *g)) {
          const float s = 1.0f / tt->units_per_em;
          if (auto shape = shape_of({*c, {s, 0, 0, s, 0, 0}})) shapes.push_back(*shape);
        }
    return shapes;
  };
  struct Case {
    const char* what;
    std::vector<sr::ShapeRecord> glyphs;
    bool music;
  };
  const std::vector<Case> cases = {
      {"a piano page's Emmentaler",
       feta({"noteheads.s2", "noteheads.s1", "noteheads.s0", "clefs.G", "clefs.F", "accidentals.sharp", "rests.2",
             "timesig.C44", "dots.dot", "scripts.ufermata"}),
       true},
      {"four Emmentaler glyphs", feta({"noteheads.s2", "noteheads.s1", "clefs.G", "accidentals.sharp"}), false},
      {"Emmentaler's digits and dots", feta({"zero", "one", "two", "three", "four", "dots.dot"}), false},
      {"a title in FreeSerif", text(U"Little Piano Pece"), false},
      {"FreeSerif's digits", text(U"0123456789"), false},
      {"chord symbols in FreeSerif", text(U"ACDEFGm7\u266F\u266D"), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sr::glyph_shapes_look_like_music(c.glyphs, 1, 1, 1), c.music) << c.what << ", " << c.glyphs.size();
  }
}
