// Pictures made by ImageMagick turned into PDFs, checked by qpdf and by
// MuPDF's own renderer (mutool draw).

#include "tolvarine/render/picture/picture_pdf.hpp"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "small_pdf/xref_reader.hpp"
#include "test_paths.hpp"
#include "tolvarine/render/context.hpp"

namespace tolvarine::render {
namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const fs::path kPictures = fs::path(TOLVARINE_TEST_DATA) / "pictures";

// Reads raw bytes, white space included. A file that can't be opened gives an empty vector and no
// error of its own.
Bytes read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An empty needle counts as found in any haystack that isn't empty, so what is looked for must
// really have been read.
bool contains(const Bytes& haystack, const Bytes& needle) {
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}
bool contains(const Bytes& haystack, std::string_view needle) {
  return contains(haystack, Bytes(needle.begin(), needle.end()));
}

// A page as mutool draws it: three bytes a pixel and no alpha. at() does not check its range, so
// tests look at the width first or stay near the corner.
struct Rendered {
  int width = 0, height = 0;
  Bytes rgb;
  std::array<int, 3> at(int x, int y) const {
    std::size_t i = (std::size_t(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

// The converted PDF written out, checked by qpdf and drawn at 72 dpi by
// mutool.
class PicturePdf : public testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test programs running at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("tolvarine-picture-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Converts one test picture and leaves the result as out.pdf, the file draw() reads. Each call
  // overwrites the last, so a test with several pictures must draw each before converting the
  // next. A failure is recorded and gives empty bytes; ASSERT_TRUE can't be used here because it
  // needs a function that returns nothing.
  Bytes convert(const char* name) {
    auto pdf = image_file_to_pdf(read_bytes(kPictures / name));
    EXPECT_TRUE(pdf) << name << ": " << (pdf ? "" : image_to_pdf_error_text(pdf.error()));
    if (!pdf) return {};
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before qpdf opens it.
    std::ofstream(dir_ / "out.pdf", std::ios::binary)
        .write(reinterpret_cast<const char*>(pdf->data()), static_cast<std::streamsize>(pdf->size()));
    // qpdf also ends with a non-zero status when it only has warnings, so the file has to pass
    // without any.
    EXPECT_EQ(std::system(("qpdf --check " + (dir_ / "out.pdf").string() + " >/dev/null").c_str()), 0) << name;
    return *pdf;
  }
  PageSize page_size(const Bytes& pdf) {
    auto context = Context::create();
    auto doc = context->open_bytes(pdf);
    EXPECT_TRUE(doc);
    if (!doc) return {};
    EXPECT_EQ(doc->page_count(), 1);
    return doc->page_size(0).value_or(PageSize{});
  }
  // At 72 dpi one pixel is one point, so tests can use page measures as pixel positions. If the
  // header can't be read, the pixels stay empty.
  Rendered draw() {
    fs::path out = dir_ / "page.ppm";
    std::string command = "mutool draw -q -r 72 -o " + out.string() + " " + (dir_ / "out.pdf").string() + " 1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    Bytes ppm = read_bytes(out);
    Rendered r;
    int max = 0, used = 0;
    // %n stores how many characters were read but is not counted in the result, so 3 means width,
    // height and maximum were all found.
    if (std::sscanf(reinterpret_cast<const char*>(ppm.data()), "P6 %d %d %d%n", &r.width, &r.height, &max, &used) != 3)
      return r;
    // Exactly one white space byte separates the header from the pixels. For "P6 40 30 255" used
    // is 12 and the pixels start at byte 13; skipping all white space instead could swallow pixels
    // with such values.
    r.rgb.assign(ppm.begin() + used + 1, ppm.end());
    return r;
  }
  fs::path dir_;
};

// Colours may be off by up to 12 a channel, since JPEG compression and colour conversion don't
// give values back exactly.
void expect_near(std::array<int, 3> got, std::array<int, 3> want, const char* what) {
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 12) << what << " channel " << c;
}

TEST_F(PicturePdf, TransparentPixelsComeOutWhite) {
  Bytes pdf = convert("halves.png");
  // A small picture gets one point a pixel, so the page is as large in points as the picture is in
  // pixels.
  EXPECT_EQ(page_size(pdf), (PageSize{40, 30}));
  EXPECT_TRUE(contains(pdf, "/FlateDecode"));
  EXPECT_TRUE(contains(pdf, "Tolvarine"));
  Rendered page = draw();
  ASSERT_EQ(page.width, 40);
  expect_near(page.at(5, 15), {255, 0, 0}, "opaque half");
  expect_near(page.at(35, 15), {255, 255, 255}, "transparent half");
}

TEST_F(PicturePdf, UprightJpegIsEmbeddedByteForByte) {
  struct Case {
    const char* name;
    const char* color_space;
    PageSize size;
    std::array<int, 3> left;
  } cases[] = {
      {"halves.jpg", "/DeviceRGB", {60, 40}, {0, 0, 255}},
      {"grey.jpg", "/DeviceGray", {32, 24}, {128, 128, 128}},
  };
  for (const auto& c : cases) {
    Bytes jpeg = read_bytes(kPictures / c.name);
    Bytes pdf = convert(c.name);
    // The JPEG's own bytes stand in the PDF unchanged, so it loses nothing to a second
    // compression; the colour space then has to match what the JPEG holds, grey or RGB.
    EXPECT_TRUE(contains(pdf, jpeg)) << c.name;
    EXPECT_TRUE(contains(pdf, "/DCTDecode")) << c.name;
    EXPECT_TRUE(contains(pdf, c.color_space)) << c.name;
    EXPECT_EQ(page_size(pdf), c.size) << c.name;
    expect_near(draw().at(2, 2), c.left, c.name);
  }
}

// The one-page file's objects, in the order they are made: the picture, the
// page tree (reserved before the page names it), the page's content, the
// page, the catalog, the information and the cross-reference stream.
TEST_F(PicturePdf, TheFileIsLaidOutInItsSevenObjects) {
  const Bytes jpeg = read_bytes(kPictures / "halves.jpg");
  const Bytes pdf = convert("halves.jpg");
  const std::string file(pdf.begin(), pdf.end());
  const auto layout = small_pdf_test::read_layout(file);
  ASSERT_TRUE(layout);
  ASSERT_EQ(layout->offsets.size(), 7u);
  for (std::size_t i = 0; i < 7; ++i)
    EXPECT_TRUE(std::string_view(file).substr(layout->offsets[i]).starts_with(std::to_string(i + 1) + " 0 obj\n"));
  // The cross-reference stream is itself the seventh object and lists its own place.
  EXPECT_EQ(layout->offsets.back(), layout->xref_offset);
  // Size is the highest object number plus one, as number 0 counts too. Each entry takes 1 + 4 + 2
  // = 7 bytes, and 7 entries make the length of 49.
  EXPECT_EQ(layout->xref_dictionary,
            "<< /Type /XRef /Size 8 /W [1 4 2] /Index [1 7] /Root 5 0 R /Info 6 0 R /Length 49 >>");
  // Objects are numbered from 1, the offsets from 0.
  const auto object = [&](std::size_t n) { return small_pdf_test::object_at(file, layout->offsets[n - 1]); };
  EXPECT_EQ(object(1),
            "<< /Type /XObject /Subtype /Image /Width 60 /Height 40 /ColorSpace /DeviceRGB "
            "/BitsPerComponent 8 /Filter /DCTDecode /Length " +
                std::to_string(jpeg.size()) + " >>\nstream\n" + std::string(jpeg.begin(), jpeg.end()) + "\nendstream");
  EXPECT_EQ(object(2), "<< /Type /Pages /Kids [4 0 R] /Count 1 >>");
  // The matrix stretches the unit square in which an image is drawn to 60 by 40 points. The length
  // of 28 counts from "q" to "Q", without the line break before endstream.
  EXPECT_EQ(object(3), "<< /Length 28 >>\nstream\nq 60 0 0 40 0 0 cm /Im0 Do Q\nendstream");
  EXPECT_EQ(object(4),
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 60 40] /Resources << /XObject << /Im0 1 0 R >> "
            ">> /Contents 3 0 R >>");
  EXPECT_EQ(object(5), "<< /Type /Catalog /Pages 2 0 R >>");
  EXPECT_EQ(object(6), "<< /Producer (Tolvarine) >>");
  EXPECT_EQ(file.find("/ID"), std::string::npos);

  // Decoded pixels are deflated and the page scaled into 17 inches.
  const Bytes wide = convert("wide.png");
  const std::string wide_file(wide.begin(), wide.end());
  const auto wide_layout = small_pdf_test::read_layout(wide_file);
  ASSERT_TRUE(wide_layout);
  EXPECT_TRUE(small_pdf_test::object_at(wide_file, wide_layout->offsets[0])
                  .starts_with("<< /Type /XObject /Subtype /Image /Width 2448 /Height 100 /ColorSpace /DeviceRGB "
                               "/BitsPerComponent 8 /Length "))
      << "the filter was set by the compression, after Length";
  EXPECT_NE(small_pdf_test::object_at(wide_file, wide_layout->offsets[0]).find("/Filter /FlateDecode >>"),
            std::string::npos);
  // 2448 pixels are scaled by half to 1224 points, which is 17 * 72, and the height of 100 goes to
  // 50 by the same factor. "1224" has two digits more than "60", so the length is 30.
  EXPECT_EQ(small_pdf_test::object_at(wide_file, wide_layout->offsets[2]),
            "<< /Length 30 >>\nstream\nq 1224 0 0 50 0 0 cm /Im0 Do Q\nendstream");
}

TEST_F(PicturePdf, JpegWithAnOrientationIsTurnedUpright) {
  Bytes pdf = convert("turned.jpg");
  // Embedded as stored, the picture would lie on its side; it is decoded, turned and deflated
  // instead. The quarter turn also swaps the sides, giving a page 40 wide and 60 high.
  EXPECT_FALSE(contains(pdf, read_bytes(kPictures / "turned.jpg")));
  EXPECT_TRUE(contains(pdf, "/FlateDecode"));
  EXPECT_EQ(page_size(pdf), (PageSize{40, 60}));
  // Stored red above blue; turned a quarter clockwise, red is on the right.
  Rendered page = draw();
  expect_near(page.at(35, 30), {255, 0, 0}, "right");
  expect_near(page.at(4, 30), {0, 0, 255}, "left");
}

TEST_F(PicturePdf, OtherLayoutsBecomeRgb) {
  struct Case {
    const char* name;
    PageSize size;
    std::array<int, 3> color;
  } cases[] = {
      {"palette.gif", {20, 10}, {255, 255, 0}},
      {"cmyk.jpg", {16, 16}, {0, 174, 239}},
  };
  for (const auto& c : cases) {
    Bytes pdf = convert(c.name);
    // A JPEG is not always embedded: the CMYK one is decoded too, like the GIF.
    EXPECT_FALSE(contains(pdf, "/DCTDecode")) << c.name;
    EXPECT_EQ(page_size(pdf), c.size) << c.name;
    Rendered page = draw();
    ASSERT_GT(page.width, 2) << c.name;
    // CMYK cyan is shown by the colour management of the decoder; only
    // its hue is checked.
    auto got = page.at(page.width / 2, page.height / 2);
    // The colour listed for this file is therefore never compared: little red and much blue is
    // enough.
    if (std::string(c.name) == "cmyk.jpg") {
      EXPECT_LT(got[0], 80);
      EXPECT_GT(got[2], 180);
    } else {
      expect_near(got, c.color, c.name);
    }
  }
}

TEST_F(PicturePdf, LargePicturesGetAPageOfAtMostSeventeenInches) {
  Bytes pdf = convert("wide.png");
  PageSize size = page_size(pdf);
  EXPECT_FLOAT_EQ(size.width, 1224);
  EXPECT_NEAR(size.height, 50, 0.01);
  // Only the page is scaled down; the picture keeps all of its 2448 pixels across.
  EXPECT_TRUE(contains(pdf, "/Width 2448"));
}

// A PNG of one IHDR chunk claiming the given size (and no pixels).
Bytes png_header(std::uint32_t width, std::uint32_t height) {
  // The eight signature bytes, then the chunk's length of 13 and its type.
  Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // PNG numbers have their highest byte first: 12470 is written as 00 00 30 B6.
  for (std::uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(v >> shift));
  // Eight bits a channel, RGB, the standard compression and filter, not interlaced.
  for (std::uint8_t b : {8, 2, 0, 0, 0}) png.push_back(b);
  // The checksum covers the type and the data but not the length before them: 4 + 13 = 17 bytes
  // from offset 12. It has to be right, or a decoder could refuse the chunk as damaged before its
  // size matters.
  std::uint32_t crc = static_cast<std::uint32_t>(::crc32(0, png.data() + 12, 17));
  for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(crc >> shift));
  return png;
}

TEST(ImageFileToPdf, FailuresSayWhatWentWrong) {
  EXPECT_EQ(image_to_pdf_error_text(image_file_to_pdf({}).error()), "That file is empty");
  std::string text = "just some text, no picture";
  auto not_a_picture = image_file_to_pdf(Bytes(text.begin(), text.end()));
  ASSERT_FALSE(not_a_picture);
  // Searching backwards from position 0 can match only at the very start, so this tests the
  // beginning of the text and leaves the reason in the brackets open.
  EXPECT_EQ(image_to_pdf_error_text(not_a_picture.error()).rfind("That image could not be read (", 0), 0u);
  // This is 178,969,440 pixels; the 13000 by 13700 further down makes 178,100,000. The two lie on
  // either side of the pixel limit, yet both are told as too large, with the size from the header.
  auto too_large = image_file_to_pdf(png_header(12470, 14352));
  ASSERT_FALSE(too_large);
  EXPECT_EQ(image_to_pdf_error_text(too_large.error()), "That image is too large to open (12470x14352 pixels)");
  // Just under the pixel limit, but more than the memory may hold once
  // decoded: told from the header, before any decoding.
  auto under_the_limit = image_file_to_pdf(png_header(13000, 13700));
  ASSERT_FALSE(under_the_limit);
  EXPECT_EQ(image_to_pdf_error_text(under_the_limit.error()), "That image is too large to open (13000x13700 pixels)");
  // A header and no pixels is no blank page.
  auto header_only = image_file_to_pdf(png_header(300, 200));
  ASSERT_FALSE(header_only);
  EXPECT_EQ(image_to_pdf_error_text(header_only.error()),
            "That image could not be read (it has a header but no pixel data)");
  // The last two errors are built by hand to check the wording alone. Their width and height of 0
  // do not appear in it, as these kinds only quote the detail.
  EXPECT_EQ(image_to_pdf_error_text({ImageToPdfError::Kind::Unreadable, "it has no area (0x600)", 0, 0}),
            "That image could not be read (it has no area (0x600))");
  EXPECT_EQ(image_to_pdf_error_text({ImageToPdfError::Kind::PdfFailed, "disk", 0, 0}),
            "That image could not be turned into a PDF (disk)");
}

}  // namespace
}  // namespace tolvarine::render
