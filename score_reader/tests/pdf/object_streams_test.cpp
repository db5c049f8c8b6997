// Files unpacked before opening (objects of object streams made plain, the
// annotation lists of pages made objects of their own): every object the
// file names reads the same through qpdf from the unpacked bytes as from the
// file itself (qpdf reading the cross-reference streams and tables and the
// object streams on its own), over engraved scores as they were written and
// packed by qpdf, hand-made files with every PNG predictor and incremental
// updates; files it should not touch are left to qpdf's own reading and
// repairs.

#include "pdf/object_streams.hpp"
#include "reading/qpdf_include.hpp"  // first: before any qpdf header
#include "reading/store.hpp"

#include <gtest/gtest.h>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdlib>
#include <memory>

#include "crafted_pdfs.hpp"
#include "pdf_test_support.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::deflated;
using testing::read_fixture;

std::vector<std::uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

std::unique_ptr<QPDF> qpdf_of(const std::vector<std::uint8_t>& bytes) {
  auto pdf = std::make_unique<QPDF>();
  pdf->setSuppressWarnings(true);
  pdf->processMemoryFile("test.pdf", reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return pdf;
}

// The file written again by qpdf with its objects packed into object
// streams and a cross-reference stream.
std::vector<std::uint8_t> packed_by_qpdf(const std::vector<std::uint8_t>& bytes) {
  auto pdf = qpdf_of(bytes);
  QPDFWriter w(*pdf);
  w.setOutputMemory();
  w.setObjectStreamMode(qpdf_o_generate);
  w.write();
  const std::unique_ptr<Buffer> out(w.getBuffer());
  return {out->getBuffer(), out->getBuffer() + out->getSize()};
}

// An object as qpdf reads it: streams by their dictionary and raw data, an
// /Annots list of a dictionary by its value wherever it stands.
std::string described(QPDFObjectHandle o) {
  if (o.isStream()) {
    const auto data = o.getRawStreamData();
    return "stream " + described(o.getDict()) +
           std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
  }
  if (!o.isDictionary()) return o.unparse();
  std::string out = "<<";
  for (const std::string& key : o.getKeys()) {
    QPDFObjectHandle value = o.getKey(key);
    if (key == "/Annots" && value.isIndirect()) value = value.shallowCopy();
    out += " " + key + " " + value.unparse();
  }
  return out + " >>";
}

// Every object of the file, read through the unpacked bytes, is what it is
// in the file; the pages and their fingerprint are the same.
void expect_same_objects(const std::vector<std::uint8_t>& file, const std::vector<std::uint8_t>& unpacked) {
  auto original = qpdf_of(file);
  auto copy = qpdf_of(unpacked);
  int compared = 0;
  for (QPDFObjectHandle o : original->getAllObjects()) {
    const QPDFObjGen og = o.getObjGen();
    ASSERT_EQ(described(copy->getObjectByObjGen(og)), described(o)) << og.unparse(' ');
    ++compared;
  }
  EXPECT_GT(compared, 3);
  std::vector<QPDFObjGen> pages, copy_pages;
  for (auto& p : original->getAllPages()) pages.push_back(p.getObjGen());
  for (auto& p : copy->getAllPages()) copy_pages.push_back(p.getObjGen());
  EXPECT_EQ(copy_pages, pages);
  EXPECT_EQ(page_tree_print(*copy), page_tree_print(*original));
  EXPECT_EQ(pdf_producer_text(*copy), pdf_producer_text(*original));
}

TEST(ObjectStreams, EngravedScoresUnpackToTheSameObjects) {
  // Two files qpdf packed when they were engraved (the LilyPond one with a
  // link annotation for every note), and files of the three engravers with
  // plain cross-reference tables packed here.
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files = {
      {"long/ly_long.pdf", read_fixture("long/ly_long.pdf")},
      {"long/ms_long.pdf", read_fixture("long/ms_long.pdf")},
      {"long/ly_unreadable.pdf", read_fixture("long/ly_unreadable.pdf")}};
  for (const char* name : {"ly_piano.pdf", "ms_piece.pdf", "abc_tune.pdf", "encrypted_empty.pdf"})
    files.emplace_back(std::string(name) + " packed", packed_by_qpdf(read_fixture(name)));
  // As LilyPond's Ghostscript wrote them, with plain cross-reference tables:
  // the pages' lists of links are lifted ("/Annots[7 0 R" against its key).
  for (const char* name : {"ly_piano.pdf", "ly_choir.pdf"}) files.emplace_back(name, read_fixture(name));
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    const auto unpacked = unpack_object_streams(bytes);
    if (name.starts_with("encrypted")) {
      // Encrypted objects stay with the library, which decrypts them.
      EXPECT_FALSE(unpacked);
      continue;
    }
    ASSERT_TRUE(unpacked);
    expect_same_objects(bytes, *unpacked);
  }
}

// A hand-made file: the catalog, the page tree, the page and the document
// information packed in one object stream; the content a plain stream.
struct Made {
  bool flate_objects = true;
  bool flate_xref = true;
  std::optional<int> row_filter;  // one PNG filter for every row, or by turns
  bool cycle_filters = false;
  int objstm_length_delta = 0;
  bool drop_info_from_header = false;
  int content_offset_delta = 0;
  bool prev_to_itself = false;
  // Two free objects (8 and 9) first in the stream, their unused fields
  // such that a pixel of the second row has the Paeth predictor choose the
  // byte above over the one above left on a tie: a wrong choice there
  // carries into every row after it.
  bool free_rows_first = false;
  std::string trailer_extra;
};

struct Built {
  std::string bytes;
  std::size_t xref_at = 0;
  std::size_t size = 0;
};

std::string png_rows(const std::string& raw, std::size_t columns, const Made& m) {
  std::string out;
  std::string above(columns, '\0');
  for (std::size_t r = 0; r * columns < raw.size(); ++r) {
    const std::string row = raw.substr(r * columns, columns);
    const int type = m.cycle_filters ? static_cast<int>(r % 5) : *m.row_filter;
    out += static_cast<char>(type);
    for (std::size_t i = 0; i < columns; ++i) {
      const int x = static_cast<unsigned char>(row[i]);
      const int left = i > 0 ? static_cast<unsigned char>(row[i - 1]) : 0;
      const int up = static_cast<unsigned char>(above[i]);
      const int up_left = i > 0 ? static_cast<unsigned char>(above[i - 1]) : 0;
      int guess = 0;
      if (type == 1) guess = left;
      if (type == 2) guess = up;
      if (type == 3) guess = (left + up) / 2;
      if (type == 4) {
        const int p = left + up - up_left;
        const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - up_left);
        guess = pa <= pb && pa <= pc ? left : pb <= pc ? up : up_left;
      }
      out += static_cast<char>((x - guess) & 0xFF);
    }
    above = row;
  }
  return out;
}

// Rows of /W [1 2 1].
void put_row(std::string& rows, int type, std::size_t a, int b) {
  rows += static_cast<char>(type);
  testing::put16(rows, static_cast<unsigned>(a));
  rows += static_cast<char>(b);
}

std::string xref_stream(const Made& m, std::size_t number, const std::string& rows, const std::string& entries) {
  std::string dict = "/Type /XRef /W [1 2 1] " + entries;
  std::string data = rows;
  if (m.row_filter || m.cycle_filters) {
    data = png_rows(rows, 4, m);
    dict += " /DecodeParms << /Predictor 12 /Columns 4 >>";
  }
  return std::to_string(number) + " 0 obj\n" + testing::stream_object(dict, data, m.flate_xref) + "\nendobj\n";
}

Built made_pdf(const Made& m) {
  const std::string content = "0 0 m 300 400 l S";
  const std::vector<std::string> packed = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] /Contents 4 0 R /Annots [ 5 0 R ] >>",
      "<< /Producer (hand made) >>"};
  const int numbers[] = {1, 2, 3, 5};
  std::string header, body;
  for (std::size_t i = 0; i < packed.size(); ++i) {
    if (!(m.drop_info_from_header && numbers[i] == 5))
      header += std::to_string(numbers[i]) + " " + std::to_string(body.size()) + " ";
    body += packed[i] + "\n";
  }
  const std::size_t listed = m.drop_info_from_header ? 3 : 4;
  Built b;
  b.bytes = "%PDF-1.5\n";
  const std::size_t content_at = b.bytes.size();
  b.bytes += "4 0 obj\n<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
             "\nendstream\nendobj\n";
  const std::size_t objstm_at = b.bytes.size();
  const std::string data = m.flate_objects ? deflated(header + body) : header + body;
  b.bytes += "6 0 obj\n<< /Type /ObjStm /N " + std::to_string(listed) + " /First " + std::to_string(header.size()) +
             (m.flate_objects ? " /Filter /FlateDecode" : "") + " /Length " +
             std::to_string(static_cast<int>(data.size()) + m.objstm_length_delta) + " >>\nstream\n" + data +
             "\nendstream\nendobj\n";
  b.xref_at = b.bytes.size();
  std::string rows;
  if (m.free_rows_first) {
    put_row(rows, 0, 10 * 256 + 8, 0);
    put_row(rows, 0, 11 * 256 + 50, 0);
  }
  put_row(rows, 0, 0, 255);
  put_row(rows, 2, 6, 0);
  put_row(rows, 2, 6, 1);
  put_row(rows, 2, 6, 2);
  put_row(rows, 1, content_at + m.content_offset_delta, 0);
  put_row(rows, 2, 6, 3);
  put_row(rows, 1, objstm_at, 0);
  put_row(rows, 1, b.xref_at, 0);
  b.size = m.free_rows_first ? 10 : 8;
  std::string entries = "/Size " + std::to_string(b.size) + (m.free_rows_first ? " /Index [8 2 0 8]" : "") +
                        " /Root 1 0 R /Info 5 0 R /ID [<00ff> <00ff>]" + m.trailer_extra;
  if (m.prev_to_itself) entries += " /Prev " + std::to_string(b.xref_at);
  b.bytes += xref_stream(m, 7, rows, entries);
  b.bytes += "startxref\n" + std::to_string(b.xref_at) + "\n%%EOF\n";
  return b;
}

TEST(ObjectStreams, CrossReferenceStreamsOfEveryFilterAndPredictor) {
  struct Case {
    const char* name;
    void (*change)(Made&);
  };
  const std::vector<Case> cases = {
      {"plain data",
       [](Made& m) {
         m.flate_objects = false;
         m.flate_xref = false;
       }},
      {"zlib", [](Made&) {}},
      {"no predictor in the rows", [](Made& m) { m.row_filter = 0; }},
      {"left", [](Made& m) { m.row_filter = 1; }},
      {"up", [](Made& m) { m.row_filter = 2; }},
      {"average", [](Made& m) { m.row_filter = 3; }},
      {"paeth", [](Made& m) { m.row_filter = 4; }},
      {"each by turns", [](Made& m) { m.cycle_filters = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Made made;
    made.free_rows_first = true;
    c.change(made);
    const auto bytes = bytes_of(made_pdf(made).bytes);
    const auto unpacked = unpack_object_streams(bytes);
    ASSERT_TRUE(unpacked);
    expect_same_objects(bytes, *unpacked);
    auto score = open_pdf_document(bytes);
    ASSERT_TRUE(score) << score.error().message;
    ASSERT_EQ(score->page_ids.size(), 1u);
    EXPECT_EQ(score->page_ids[0].number, 3u);
    EXPECT_EQ(pdf_producer_text(*score), "hand made");
    EXPECT_TRUE(read_pdf_page(*score, 0));
  }
}

// An update appended to a packed file: a new document information dictionary
// in place of the packed one, an annotation freed, a page box changed; the
// newest section of each number holds, as in qpdf.
TEST(ObjectStreams, IncrementalUpdatesHoldOverThePackedObjects) {
  const Made m;
  const Built base = made_pdf(m);
  const auto update = [&](const std::string& objects_text, std::size_t second_number, int second_generation) {
    std::string bytes = base.bytes;
    const std::size_t info_at = bytes.size();
    bytes += "5 0 obj\n<< /Producer (updated) >>\nendobj\n";
    const std::size_t second_at = bytes.size();
    bytes += objects_text;
    const std::size_t xref_at = bytes.size();
    std::string rows;
    put_row(rows, 1, info_at, 0);
    put_row(rows, objects_text.empty() ? 0 : 1, objects_text.empty() ? 0 : second_at, second_generation);
    put_row(rows, 1, xref_at, 0);
    bytes += xref_stream(m, 9, rows,
                         "/Size 10 /Index [5 1 " + std::to_string(second_number) +
                             " 1 9 1] /Root 1 0 R /Info 5 0 R /Prev " + std::to_string(base.xref_at));
    bytes += "startxref\n" + std::to_string(xref_at) + "\n%%EOF\n";
    return bytes_of(bytes);
  };

  // The page's box changed by a new page object, the content freed.
  const auto changed = update(
      "3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 500 700] /Contents 4 0 R /Annots [ 5 0 R ] >>\nendobj\n", 3,
      0);
  const auto unpacked = unpack_object_streams(changed);
  ASSERT_TRUE(unpacked);
  expect_same_objects(changed, *unpacked);
  auto score = open_pdf_document(changed);
  ASSERT_TRUE(score);
  EXPECT_EQ(pdf_producer_text(*score), "updated");
  EXPECT_EQ(page_box(*score, score->page_ids[0]).width, 500);

  // The content stream freed: the page has none, as qpdf reads it.
  const auto freed = update("", 4, 0);
  ASSERT_TRUE(unpack_object_streams(freed));
  expect_same_objects(freed, *unpack_object_streams(freed));

  // A second generation of a packed number is a second object, which the
  // unpacked table could not name beside the first: the file is left to
  // qpdf.
  const auto regenerated = update("3 1 obj\n<< /Type /Page >>\nendobj\n", 3, 1);
  EXPECT_FALSE(unpack_object_streams(regenerated));
  EXPECT_TRUE(open_pdf_document(regenerated));
}

// Files the unpacking leaves to qpdf, which opens them as it always has (or
// cannot, as it always could not).
TEST(ObjectStreams, WhatDoesNotHoldIsLeftToTheLibrary) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool opens;
  };
  const auto with = [](void (*change)(Made&)) {
    Made m;
    change(m);
    return bytes_of(made_pdf(m).bytes);
  };
  auto moved_startxref = read_fixture("long/ly_long.pdf");
  {
    const std::string text(moved_startxref.begin(), moved_startxref.end());
    const std::size_t at = text.rfind("startxref\n") + 10;
    moved_startxref[at] = moved_startxref[at] == '1' ? '2' : '1';
  }
  auto cut = read_fixture("long/ly_long.pdf");
  cut.resize(cut.size() * 9 / 10);
  // A page with a link, its table then written with entries of nineteen
  // bytes, or naming a cross-reference stream too.
  const std::string linked = testing::pdf_of_objects(
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] /Contents 4 0 R /Annots [5 0 R] >>",
       "<< /Length 17 >>\nstream\n0 0 m 300 400 l S\nendstream",
       "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] >>"});
  ASSERT_TRUE(unpack_object_streams(bytes_of(linked)));
  std::string short_entries = linked;
  for (std::size_t at = short_entries.find(" n \n"); at != std::string::npos; at = short_entries.find(" n \n", at))
    short_entries.erase(at + 2, 1);
  std::string hybrid = linked;
  hybrid.insert(hybrid.find("/Root 1 0 R"), "/XRefStm 9 ");
  const std::vector<Case> cases = {
      {"a plain cross-reference table", testing::make_pdf("0 0 m 1 1 l S", "<< /Note /ObjStm >>"), true},
      {"entries of nineteen bytes", bytes_of(short_entries), true},
      {"a table that names a stream too", bytes_of(hybrid), true},
      {"a wrong object stream length", with([](Made& m) { m.objstm_length_delta = 5; }), true},
      {"an object its stream does not hold", with([](Made& m) { m.drop_info_from_header = true; }), true},
      {"a plain object off its offset", with([](Made& m) { m.content_offset_delta = 3; }), true},
      {"a section that follows itself", with([](Made& m) { m.prev_to_itself = true; }), true},
      {"encrypted", with([](Made& m) { m.trailer_extra = " /Encrypt << /Filter /Standard >>"; }), false},
      // qpdf's own recovery finds no catalog outside the object streams.
      {"the cross-reference moved", moved_startxref, false},
      {"cut short", cut, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(unpack_object_streams(c.bytes));
    auto score = open_pdf_document(c.bytes);
    EXPECT_EQ(static_cast<bool>(score), c.opens);
    if (score) {
      EXPECT_TRUE(read_pdf_page(*score, 0));
    }
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
