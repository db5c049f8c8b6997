// Outline extraction and print matching for a page of 1,000 shown glyphs of
// an embedded music font (LilyPond's Emmentaler, the CFF program of a
// CID-keyed font), with the document's font program cache: cold (a new document: the program is parsed once and every
// distinct glyph built once) and warm (the same document, a later page).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "tolvarine/score_reader/fonts/glyph_prints.hpp"
#include "tolvarine/score_reader/fonts/program.hpp"

namespace {

namespace sr = tolvarine::score_reader;

// LilyPond's Emmentaler as a PDF embeds it: the OpenType CFF program of a
// CID-keyed font, known to the cache under one identity.
struct Font {
  std::vector<std::uint8_t> bytes;
  Font() {
    std::ifstream in(std::filesystem::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/data/fonts/emmentaler-20.otf",
                     std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  sr::SharedFontProgram read() const {
    auto program = sr::parse_cff_program(bytes);
    if (!program) return nullptr;
    return std::make_shared<const sr::FontProgram>(sr::CffFontProgram{std::move(*program), true});
  }
};

// One page: 1,000 glyphs cycling over 200 codes; each outline is
// fingerprinted and looked up in the prints table, and the font is
// identified by its prints.
std::size_t read_page(sr::FontProgramCache& cache, const Font& font) {
  const std::function<sr::SharedFontProgram()> read = [&] { return font.read(); };
  std::vector<std::uint64_t> prints;
  prints.reserve(1000);
  std::size_t hits = 0;
  for (std::uint32_t i = 0; i < 1000; ++i) {
    auto outline = cache.glyph(1, read, 1 + (i * 37) % 200, std::nullopt, std::nullopt);
    if (!outline) continue;
    std::uint64_t fp = sr::glyph_fingerprint(*outline);
    prints.push_back(fp);
    hits += sr::lookup_glyph_print("Emmentaler-20", fp).has_value();
  }
  auto name = sr::identify_font_by_prints(prints);
  return hits + (name ? 1 : 0);
}

void BM_PageOfGlyphsNewDocument(benchmark::State& state) {
  const Font font;
  (void)sr::load_glyph_prints();  // the table is parsed once per process
  for (auto _ : state) {
    sr::FontProgramCache cache;
    benchmark::DoNotOptimize(read_page(cache, font));
  }
}
BENCHMARK(BM_PageOfGlyphsNewDocument)->Unit(benchmark::kMillisecond);

void BM_PageOfGlyphsCachedDocument(benchmark::State& state) {
  const Font font;
  sr::FontProgramCache cache;
  read_page(cache, font);
  for (auto _ : state) benchmark::DoNotOptimize(read_page(cache, font));
}
BENCHMARK(BM_PageOfGlyphsCachedDocument)->Unit(benchmark::kMillisecond);

}  // namespace

#include "tolvarine/score_reader/fonts/outline_match.hpp"

namespace {

// Matching 1,000 path-drawn shapes against the template library.
void BM_MatchThousandShapes(benchmark::State& state) {
  auto lib = sr::outline_templates();
  std::vector<sr::ShapeRecord> shapes;
  for (std::size_t i = 0; shapes.size() < 1000; i = (i + 7) % lib.size()) {
    const auto& t = lib[i];
    sr::ShapeRecord s;
    s.box = {0.1f, 0.1f, 0.1f + t.w * 0.009f, 0.1f + t.h * 0.009f};
    s.print = t.grid.words;
    s.print[0] ^= 0x0101;  // a little unlike the template
    s.parts = t.subpaths;
    shapes.push_back(s);
  }
  auto all = [](const sr::OutlineTemplate&) { return true; };
  for (auto _ : state) {
    std::size_t found = 0;
    for (const auto& s : shapes) found += sr::match_outline_templates(s, 1000, 1000, 10, all).has_value();
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_MatchThousandShapes)->Unit(benchmark::kMillisecond);

}  // namespace
