// Recognition where names fail, through the page reader: a page of 1,000
// glyphs shown in LilyPond's Emmentaler under the generated name
// TT5F1CA0B1t00, without glyph names (the font identified by its prints, each
// glyph named by the prints table), read from a new document (font programs
// parsed and outlines built) and again from the same document (the program
// cache warm); and a page of about 1,000 path-drawn glyphs (verovio's page
// through cairo, tiled 20 times) read and matched against the outline
// templates. The pages are built from the test fixtures in memory.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// The pages are built with qpdf itself, without its deprecated PointerHolder.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "tolvarine/score_reader/fonts/outline_match.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"

namespace {

namespace sr = tolvarine::score_reader;

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(TOLVARINE_SOURCE_DIR) + "/score_reader/tests/data/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fixture with its first page's content replaced by `content(page)`.
std::vector<std::uint8_t> with_content(const std::string& file, std::string (*content)(QPDF&, QPDFObjectHandle page)) {
  const std::string bytes = fixture(file);
  QPDF pdf;
  pdf.processMemoryFile(file.c_str(), bytes.data(), bytes.size());
  QPDFObjectHandle page = QPDFPageDocumentHelper(pdf).getAllPages().at(0).getObjectHandle();
  page.replaceKey("/Contents", pdf.makeIndirectObject(QPDFObjectHandle::newStream(&pdf, content(pdf, page))));
  QPDFWriter w(pdf);
  w.setOutputMemory();
  w.write();
  std::unique_ptr<Buffer> out(w.getBuffer());  // ours to free
  return {out->getBuffer(), out->getBuffer() + out->getSize()};
}

// 20 lines of 50 glyphs cycling over the codes that the disguised font holds.
std::string thousand_glyphs(QPDF&, QPDFObjectHandle page) {
  std::string name;
  for (auto [key, font] : page.getKey("/Resources").getKey("/Font").getDictAsMap())
    if (font.getKey("/BaseFont").isName() && font.getKey("/BaseFont").getName() == "/TT5F1CA0B1t00") name = key;
  static const char* const kCodes[] = {"00", "01", "02", "03", "04", "05", "33", "34", "66", "6D", "70"};
  std::string s = "BT " + name + " 12 Tf\n";
  for (int line = 0, n = 0; line < 20; ++line) {
    s += "1 0 0 1 40 " + std::to_string(780 - 36 * line) + " Tm <";
    for (int k = 0; k < 50; ++k, ++n) s += kCodes[n % 11];
    s += "> Tj\n";
  }
  return s + "ET\n";
}

// The verovio page 20 times, one copy above the other.
std::string tiled_path_page(QPDF&, QPDFObjectHandle page) {
  std::string one;
  QPDFObjectHandle contents = page.getKey("/Contents");
  std::vector<QPDFObjectHandle> streams = contents.isArray() ? contents.getArrayAsVector()
                                                             : std::vector<QPDFObjectHandle>{contents};
  for (auto& stream : streams) {
    auto data = stream.getStreamData();
    one.append(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
  }
  const float height = static_cast<float>(page.getKey("/MediaBox").getArrayItem(3).getNumericValue());
  page.replaceKey(
      "/MediaBox",
      QPDFObjectHandle::parse("[0 0 " + std::to_string(page.getKey("/MediaBox").getArrayItem(2).getNumericValue()) +
                              " " + std::to_string(20 * height) + "]"));
  std::string s;
  for (int k = 0; k < 20; ++k) s += "q 1 0 0 1 0 " + std::to_string(k * height) + " cm\n" + one + "\nQ\n";
  return s;
}

std::size_t named_glyphs(const sr::PagePrimitives& page) {
  std::size_t n = 0;
  for (const auto& g : page.glyphs) n += g.glyph_name.has_value();
  return n;
}

void BM_ThousandDisguisedGlyphsNewDocument(benchmark::State& state) {
  const auto bytes = with_content("ly_violin_disguised.pdf", thousand_glyphs);
  for (auto _ : state) {
    auto score = sr::open_pdf_document(bytes);
    benchmark::DoNotOptimize(named_glyphs(sr::read_pdf_page(*score, 0).value()));
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandDisguisedGlyphsNewDocument)->Unit(benchmark::kMillisecond);

void BM_ThousandDisguisedGlyphsCachedDocument(benchmark::State& state) {
  const auto bytes = with_content("ly_violin_disguised.pdf", thousand_glyphs);
  auto score = sr::open_pdf_document(bytes);
  if (named_glyphs(sr::read_pdf_page(*score, 0).value()) != 1000) {
    state.SkipWithError("the disguised font was not identified");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(named_glyphs(sr::read_pdf_page(*score, 0).value()));
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandDisguisedGlyphsCachedDocument)->Unit(benchmark::kMillisecond);

void BM_ThousandPathDrawnGlyphs(benchmark::State& state) {
  const auto bytes = with_content("vrv_piece.pdf", tiled_path_page);
  auto score = sr::open_pdf_document(bytes);
  std::size_t shapes = 0;
  for (auto _ : state) {
    const sr::PagePrimitives page = sr::read_pdf_page(*score, 0).value();
    std::size_t found = 0;
    for (const auto& s : page.shapes)
      found +=
          sr::match_outline_templates(s, page.page_size[0], page.page_size[1], 5.4f, [](const sr::OutlineTemplate&) {
            return true;
          }).has_value();
    shapes = page.shapes.size();
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(shapes));
}
BENCHMARK(BM_ThousandPathDrawnGlyphs)->Unit(benchmark::kMillisecond);

}  // namespace
