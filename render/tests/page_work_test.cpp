// The bound on the work of one page, tried on pages crafted here: forms
// nested and fanned out, one filled path of 50,000 segments, content that
// draws nothing for hundreds of megabytes, saves never restored. The budgets
// are small ones set by the tests, so each abort comes at once.

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "tolvarine/base/channel.hpp"
#include "tolvarine/render/context.hpp"
#include "tolvarine/render/pages/render_worker.hpp"

using namespace tolvarine::render;

namespace {

// A PDF of the given objects, numbered from 1: the catalog, the page tree and
// the page (600 x 800 points, its content object 4) come first.
std::vector<std::uint8_t> pdf_of(const std::vector<std::string>& objects) {
  std::string out = "%PDF-1.5\n";
  std::string xref = "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const std::string offset = std::to_string(out.size());
    xref += std::string(10 - offset.size(), '0') + offset + " 00000 n \n";
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t start = out.size();
  out += xref + "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(start) + "\n%%EOF\n";
  return {out.begin(), out.end()};
}

std::string stream(const std::string& dict, const std::string& data) {
  return "<< " + dict + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// Page objects 1 to 3 of a page with `resources`, followed by its content.
std::vector<std::string> page_with(const std::string& resources, const std::string& content) {
  return {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] /Contents 4 0 R /Resources << " + resources + " >> >>",
          stream("", content)};
}

// Forms nested `depth` deep, each drawing the next `fan_out` times; the
// innermost fills a small square: fan_out^depth squares in all.
std::vector<std::uint8_t> nested_forms(int depth, int fan_out) {
  std::string names;
  for (int level = 0; level < depth; ++level)
    names += "/F" + std::to_string(level) + " " + std::to_string(5 + level) + " 0 R ";
  auto objects = page_with("/XObject << " + names + ">>", "/F0 Do");
  for (int level = 0; level < depth; ++level) {
    std::string content;
    if (level + 1 == depth) {
      content = "1 0 0 rg 0 0 4 4 re f";
    } else {
      for (int i = 0; i < fan_out; ++i) content += "/F" + std::to_string(level + 1) + " Do ";
    }
    objects.push_back(stream(
        "/Type /XObject /Subtype /Form /BBox [0 0 600 800] /Resources << /XObject << " + names + ">> >>", content));
  }
  return pdf_of(objects);
}

// One path of `segments` lines zigzagging over the whole page, filled.
std::vector<std::uint8_t> zigzag_path(int segments) {
  std::string content = "0 0 1 rg 0 0 m\n";
  for (int i = 1; i <= segments; ++i) content += std::to_string(i % 600) + " " + (i % 2 == 1 ? "800" : "0") + " l\n";
  content += "f";
  return pdf_of(page_with("", content));
}

std::string deflated(const std::string& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                      static_cast<uLong>(data.size()), 9),
            Z_OK);
  out.resize(size);
  return out;
}

// A page whose content is `block` (deflated) `times` over: one stream named
// that many times in the page's content array.
std::vector<std::uint8_t> repeated_content(const std::string& block, int times) {
  std::string refs;
  for (int i = 0; i < times; ++i) refs += "4 0 R ";
  return pdf_of({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                 "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] /Contents [" + refs + "] >>",
                 stream("/Filter /FlateDecode", deflated(block))});
}

std::string repeat(std::string_view text, std::size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

Document open(const Context& ctx, const std::vector<std::uint8_t>& bytes) {
  auto doc = ctx.open_bytes(bytes);
  EXPECT_TRUE(doc) << doc.error().message;
  return std::move(*doc);
}

TEST(PageWork, APageBeyondItsBudgetIsNotDrawnAndSaysWhy) {
  auto ctx = Context::create();
  ASSERT_TRUE(ctx);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> pdf;
    RenderBudget budget;
    const char* message;
  };
  const Case cases[] = {
      // 8^7 squares: two million fills without the bound.
      {"nested forms",
       nested_forms(7, 8),
       {std::chrono::milliseconds(60'000), 2'000, 1e12},
       "the page is too complex to draw: it holds more than 2000 drawing operations"},
      {"one path of 50,000 segments",
       zigzag_path(50'000),
       {std::chrono::milliseconds(60'000), 1'000'000, 1e6},
       "the page is too complex to draw: its paths and clipping areas are too large to draw"},
      {"no time at all",
       nested_forms(2, 2),
       {std::chrono::milliseconds(0), 1'000'000, 1e12},
       "the page is too complex to draw: it takes longer than 0 ms"},
      // Content that never draws still spends the page's time: 256 MB of
      // blanks (one token to the interpreter), 64 million operators that
      // only set the line width.
      {"blanks",
       repeated_content(std::string(std::size_t{4} << 20, '\0'), 64),
       {std::chrono::milliseconds(20), 1'000'000, 1e12},
       "the page is too complex to draw: it takes longer than 20 ms"},
      {"line widths",
       repeated_content(repeat("1 w ", std::size_t{1} << 20), 64),
       {std::chrono::milliseconds(20), 1'000'000, 1e12},
       "the page is too complex to draw: it takes longer than 20 ms"},
  };
  for (const Case& c : cases) {
    Document doc = open(*ctx, c.pdf);
    auto image = doc.render_page(0, 300, 400, c.budget);
    ASSERT_FALSE(image) << c.what;
    EXPECT_EQ(image.error().kind, ErrorKind::page) << c.what;
    EXPECT_EQ(image.error().message, c.message) << c.what;
  }

  // Within its budget the same kind of page is drawn whole: 4 x 4 squares
  // under the default budget, the path's fill in the middle of the page.
  Document small = open(*ctx, nested_forms(3, 4));
  auto drawn = small.render_page(0, 600, 800);
  ASSERT_TRUE(drawn) << drawn.error().message;
  const auto& px = drawn->pixels;
  const std::size_t corner = (static_cast<std::size_t>(798) * 600 + 1) * 4;  // inside the square at the origin
  EXPECT_EQ((std::vector<int>{px[corner], px[corner + 1], px[corner + 2], px[corner + 3]}),
            (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(px[(400 * 600 + 300) * 4 + 1], 255) << "white away from the square";
  Document path = open(*ctx, zigzag_path(200));
  auto filled = path.render_page(0, 300, 400);
  ASSERT_TRUE(filled) << filled.error().message;
}

// Saves nested deeper than kMaxNestedSaves are ignored with their restores,
// so four million of them take no memory: the page draws as a viewer shows
// it.
TEST(PageWork, SavesBeyondTheDepthBoundAreIgnored) {
  auto ctx = Context::create();
  ASSERT_TRUE(ctx);
  auto corner = [](const RgbaImage& image) {
    const std::size_t at = (static_cast<std::size_t>(image.height - 2) * image.width + 1) * 4;
    return std::vector<int>{image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
  };
  const struct {
    std::size_t saves;
    std::vector<int> colour;  // of a square filled after the colour was set and one save restored
  } cases[] = {
      {kMaxNestedSaves, {0, 0, 0}},        // the restore brings black back
      {kMaxNestedSaves + 1, {255, 0, 0}},  // the last save and its restore were ignored
      {std::size_t{4'000'000}, {255, 0, 0}},
  };
  for (const auto& c : cases) {
    Document doc = open(*ctx, repeated_content(repeat("q ", c.saves) + "1 0 0 rg Q 0 0 20 20 re f", 1));
    auto image = doc.render_page(0, 300, 400);
    ASSERT_TRUE(image) << c.saves << ": " << image.error().message;
    EXPECT_EQ(corner(*image), c.colour) << c.saves;
  }
}

// In a render job the page too complex to draw is named as such and the
// others are drawn.
TEST(PageWork, TheRenderJobGoesOnPastAPageTooComplexToDraw) {
  std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>",
                                      "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>",
                                      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] /Contents 4 0 R >>",
                                      "",
                                      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] /Contents 6 0 R >>",
                                      stream("", "0 0 0 rg 10 10 100 100 re f")};
  std::string zigzag = "0 0 m\n";
  for (int i = 1; i <= 50'000; ++i) zigzag += std::to_string(i % 600) + (i % 2 == 1 ? " 800" : " 0") + " l\n";
  objects[3] = stream("", zigzag + "f");
  const auto bytes = pdf_of(objects);
  auto [tx, rx] = tolvarine::base::make_channel<PdfRenderMsg>();
  ASSERT_TRUE(open_and_render_pdf(bytes, 1.0f, tx, {}, false, nullptr));
  std::vector<std::string> errors;
  std::vector<std::uint64_t> drawn;
  while (auto msg = rx.try_recv()) {
    if (auto* e = std::get_if<PdfRenderMsg::PageError>(&msg->value)) {
      EXPECT_EQ(e->page_index, 0u);
      errors.push_back(e->text);
    }
    if (auto* p = std::get_if<PdfRenderMsg::PageImage>(&msg->value)) drawn.push_back(p->page_index);
  }
  EXPECT_EQ(errors, std::vector<std::string>{
                        "the page is too complex to draw: its paths and clipping areas are too large to draw"});
  EXPECT_EQ(drawn, std::vector<std::uint64_t>{1});
}

}  // namespace
