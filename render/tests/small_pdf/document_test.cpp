// The small PDF's layout read back byte by byte: objects in ascending
// number, each entry of the cross-reference stream at its object's opening
// line, the stream itself last; compression kept only where it pays; qpdf
// and MuPDF open what it writes.

#include "tolvarine/render/small_pdf/document.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "qpdf_peer.hpp"
#include "small_pdf/xref_reader.hpp"
#include "support.hpp"
#include "tolvarine/render/context.hpp"

namespace tolvarine::render::small_pdf {
namespace {

std::string text_of(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(SmallPdf, SixObjectsAndTheirCrossReferenceStream) {
  Document doc("1.5");
  // The page must name its parent before the Pages dictionary can list its kids, so the number is
  // taken here and the object is stored under it by store_at once the page exists.
  const std::uint64_t pages = doc.reserve();  // filled last, written first
  // Numbers follow the order of the calls: pages 1, content 2, page 3, catalog 4, info 5, the
  // array 6. The expected texts below spell these numbers out, so an object added in between
  // shifts them all.
  const Reference content = doc.add(make_stream({}, "0 0 1 rg 0 0 10 10 re f"));
  const Reference page = doc.add(Dictionary{{"Type", Name{"Page"}},
                                            {"Parent", Reference{pages}},
                                            {"MediaBox", Array{0, 0, 10.5f, 20.25f}},
                                            {"Contents", content}});
  const Reference catalog = doc.add(Dictionary{{"Type", Name{"Catalog"}}, {"Pages", Reference{pages}}});
  // The parentheses, the backslash and the control byte each need an escape inside a PDF string;
  // the control byte comes out as the octal \001.
  const Reference info = doc.add(Dictionary{{"Producer", Text{"Tolvarine (test) \\ \x01"}}});
  // Nothing refers to this array. It is here for its spelling: the blank in the name is byte 0x20
  // and becomes #20, beside a negative integer and a real.
  doc.add(Array{Name{"A b"}, -7, 0.5f});
  doc.store_at(pages, Dictionary{{"Type", Name{"Pages"}}, {"Kids", Array{page}}, {"Count", 1}});
  doc.trailer().set("Root", catalog);
  doc.trailer().set("Info", info);
  auto saved = doc.save();
  ASSERT_TRUE(saved) << saved.error();
  const std::string file = text_of(*saved);

  EXPECT_TRUE(file.starts_with("%PDF-1.5\n%"));
  // The opening "%PDF-1.5\n%" takes ten characters, so bytes 10 to 13 are the comment's first
  // four. Values of 0x80 and above mark the file as binary for programs that guess from its start.
  for (std::size_t i = 10; i < 14; ++i) EXPECT_GE(static_cast<unsigned char>(file[i]), 0x80) << i;
  EXPECT_TRUE(file.ends_with("%%EOF\n"));
  const auto layout = small_pdf_test::read_layout(file);
  ASSERT_TRUE(layout);
  // Six stored objects and the cross-reference stream, which takes number 7 and lists itself.
  ASSERT_EQ(layout->offsets.size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_TRUE(std::string_view(file).substr(layout->offsets[i]).starts_with(std::to_string(i + 1) + " 0 obj\n"))
        << "entry " << i + 1;
    // Type 1 is an object that stands uncompressed at a byte offset, so the four-byte field is a
    // position in the file.
    EXPECT_EQ(layout->types[i], 1);
    EXPECT_EQ(layout->generations[i], 0);
    if (i > 0) {
      EXPECT_LT(layout->offsets[i - 1], layout->offsets[i]);
    }
  }
  EXPECT_EQ(layout->offsets.back(), layout->xref_offset) << "the last entry is the stream itself";
  // Size is the highest number plus one, 7 + 1 = 8. Each entry takes 1 + 4 + 2 = 7 bytes and there
  // are seven of them, hence Length 49. Index starts at 1, so object 0 has no entry.
  EXPECT_EQ(layout->xref_dictionary,
            "<< /Type /XRef /Size 8 /W [1 4 2] /Index [1 7] /Root 4 0 R /Info 5 0 R /Length 49 >>");
  EXPECT_EQ(small_pdf_test::object_at(file, layout->offsets[0]), "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  // Length counts the 23 characters of the content alone; the line break before endstream is not
  // part of it.
  EXPECT_EQ(small_pdf_test::object_at(file, layout->offsets[1]),
            "<< /Length 23 >>\nstream\n0 0 1 rg 0 0 10 10 re f\nendstream");
  EXPECT_EQ(small_pdf_test::object_at(file, layout->offsets[2]),
            "<< /Type /Page /Parent 1 0 R /MediaBox [0 0 10.5 20.25] /Contents 2 0 R >>");
  EXPECT_EQ(small_pdf_test::object_at(file, layout->offsets[4]), "<< /Producer (Tolvarine \\(test\\) \\\\ \\001) >>");
  EXPECT_EQ(small_pdf_test::object_at(file, layout->offsets[5]), "[/A#20b -7 0.5]");

  support::TempFolder temp("small-pdf");
  support::write_bytes(temp.path / "six.pdf", *saved);
  // The command's errors are folded into its output here, so a warning is found whichever stream
  // qpdf prints it to.
  const auto check = support::run("qpdf --check " + support::quoted(temp.path / "six.pdf"));
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;
  EXPECT_EQ(peer::page_sizes(temp.path / "six.pdf"), (std::vector<PageSize>{{10.5f, 20.25f}}));
  auto context = Context::create();
  ASSERT_TRUE(context);
  auto opened = context->open_bytes(*saved);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->page_count(), 1);
}

TEST(SmallPdf, CompressionIsKeptOnlyWhereItPays) {
  Stream zeros = make_stream({}, std::vector<std::uint8_t>(100, 0));
  ASSERT_TRUE(compress_stream(zeros));
  // A compressed stream needs both changes together: the filter's name, and a Length that counts
  // the compressed bytes instead of the original 100.
  ASSERT_TRUE(zeros.dictionary.find("Filter"));
  EXPECT_EQ(std::get<Name>(zeros.dictionary.find("Filter")->value).text, "FlateDecode");
  EXPECT_EQ(std::get<std::int64_t>(zeros.dictionary.find("Length")->value),
            static_cast<std::int64_t>(zeros.content.size()));
  EXPECT_LT(zeros.content.size(), 100u);
  // Filled with 0xFF so that a result that came out short leaves bytes that differ from the
  // expected zeros.
  std::vector<std::uint8_t> back(100, 0xFF);
  uLongf back_size = back.size();
  ASSERT_EQ(::uncompress(back.data(), &back_size, zeros.content.data(), zeros.content.size()), Z_OK);
  EXPECT_EQ(back, std::vector<std::uint8_t>(100, 0));

  // The fixed seed gives the same ten bytes on every run. Deflate finds nothing to shorten in so
  // few random bytes, while the zlib header and checksum alone add six.
  std::mt19937 random(7);
  std::vector<std::uint8_t> noise(10);
  for (auto& b : noise) b = static_cast<std::uint8_t>(random());
  Stream small = make_stream({}, noise);
  // Keeping the plain bytes counts as success too: the call returns true, with no filter set and
  // Length still 10.
  ASSERT_TRUE(compress_stream(small));
  EXPECT_FALSE(small.dictionary.find("Filter"));
  EXPECT_EQ(small.content, noise);
  EXPECT_EQ(std::get<std::int64_t>(small.dictionary.find("Length")->value), 10);

  // A stream that has its filter already is left as it is.
  Stream jpeg = make_stream(Dictionary{{"Filter", Name{"DCTDecode"}}}, std::vector<std::uint8_t>(100, 0));
  // The same hundred zeros shrank in the first case, so a size still at 100 shows that the filter
  // already present is what stops the compression.
  ASSERT_TRUE(compress_stream(jpeg));
  EXPECT_EQ(jpeg.content.size(), 100u);
}

TEST(SmallPdf, EntriesReplaceInPlaceAndAGapIsRefused) {
  Dictionary d{{"A", 1}, {"B", 2}};
  // A known key keeps its position and only its value changes, while a new key goes to the end: A,
  // B, then C.
  d.set("A", Name{"x"});
  d.set("C", 3);
  ASSERT_EQ(d.entries().size(), 3u);
  EXPECT_EQ(d.entries()[0].first, "A");
  EXPECT_EQ(std::get<Name>(d.entries()[0].second.value).text, "x");
  EXPECT_EQ(d.entries()[2].first, "C");

  Document doc("1.5");
  (void)doc.reserve();
  // This object gets number 2, so the gap lies before a written object. Saving has no offset to
  // give for number 1 and must fail, naming it.
  doc.add(Dictionary{});
  const auto saved = doc.save();
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error(), "object 1 was never written");
}

TEST(SmallPdf, RealsWithoutExponents) {
  // PDF numbers have no exponent form. 2.5e-5 is therefore written out in full, 1e-7 is too small
  // for the digits kept and becomes a plain 0, and whole values carry no decimal point. 0.2448f
  // must not show the extra digits it has when widened to a double.
  const struct {
    float value;
    const char* text;
  } cases[] = {{612, "612"}, {-3, "-3"}, {0.2448f, "0.2448"}, {1e-7f, "0"}, {2.5e-5f, "0.000025"}, {816, "816"}};
  for (const auto& c : cases) EXPECT_EQ(real_text(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace tolvarine::render::small_pdf
