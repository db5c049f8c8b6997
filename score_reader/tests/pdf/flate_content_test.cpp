// Page content and other streams decoded whole where they are one plain
// zlib stream, and by qpdf where they are not: either way the bytes qpdf's
// own decoding gives, and no content where qpdf finds none.

#include "reading/qpdf_include.hpp"  // first: before any qpdf header

#include <gtest/gtest.h>
#include <qpdf/Pl_Buffer.hh>

#include <optional>
#include <string>
#include <vector>

#include "crafted_pdfs.hpp"
#include "pdf/document.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::deflated;

std::string repeated(const std::string& text, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

std::string stream_of(const std::string& dict, const std::string& body) {
  return "<< " + dict + " /Length " + std::to_string(body.size()) + " >>\nstream\n" + body + "\nendstream";
}

// The page's content as qpdf alone decodes it, its streams joined as
// page_content joins them.
std::optional<std::string> qpdf_content(Obj page) {
  std::vector<Obj> streams;
  Obj contents = page.getKey("/Contents");
  if (contents.isArray())
    for (int i = 0; i < contents.getArrayNItems(); ++i) streams.push_back(contents.getArrayItem(i));
  else streams.push_back(contents);
  std::string out;
  for (Obj& stream : streams) {
    if (!out.empty() && out.back() != '\n') out += '\n';
    Pl_Buffer buffer("content");
    try {
      if (!stream.pipeStreamData(&buffer, 0, qpdf_dl_specialized)) return std::nullopt;
    } catch (...) {
      return std::nullopt;
    }
    const auto data = buffer.getBufferSharedPointer();
    out.append(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
  }
  return out;
}

// A stream as qpdf alone decodes it for the font and form readers.
std::optional<std::string> qpdf_stream(Obj stream) {
  Pl_Buffer buffer("stream");
  try {
    if (!stream.pipeStreamData(&buffer, 0, qpdf_dl_generalized, true, false)) return std::nullopt;
  } catch (...) {
    return std::nullopt;
  }
  const auto data = buffer.getBufferSharedPointer();
  return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

// A drawing as one zlib stream, and that stream with its check value damaged.
struct DeflatedDrawing {
  std::string whole, bad_check;
};
DeflatedDrawing deflated_drawing(const std::string& drawing) {
  DeflatedDrawing d{deflated(drawing), deflated(drawing)};
  d.bad_check.back() = static_cast<char>(d.bad_check.back() ^ 0x5A);
  return d;
}

TEST(FlateContent, DecodedAsQpdfDecodesIt) {
  const std::string drawing = "0 100 m 200 100 l S\n0 300 m 200 300 l S";
  const auto [z, bad_check] = deflated_drawing(drawing);
  struct Case {
    const char* name;
    std::string content;               // object 4
    std::vector<std::string> extra;    // objects 5, ...
    std::string page_contents;         // the page's /Contents
    std::optional<std::size_t> lines;  // horizontal lines read, where decoding succeeds
  };
  const std::vector<Case> cases = {
      {"one zlib stream", stream_of("/Filter /FlateDecode", z), {}, "4 0 R", 2},
      {"the filter in an array", stream_of("/Filter [/FlateDecode]", z), {}, "4 0 R", 2},
      {"parameters that change nothing",
       stream_of("/Filter /FlateDecode /DecodeParms << /Predictor 1 >>", z),
       {},
       "4 0 R",
       2},
      {"bytes after the zlib stream", stream_of("/Filter /FlateDecode", z + "junk"), {}, "4 0 R", 2},
      {"a damaged check value", stream_of("/Filter /FlateDecode", bad_check), {}, "4 0 R", std::nullopt},
      {"a zlib stream cut short",
       stream_of("/Filter /FlateDecode", z.substr(0, z.size() / 2)),
       {},
       "4 0 R",
       std::nullopt},
      {"not zlib at all", stream_of("/Filter /FlateDecode", "this is no zlib stream"), {}, "4 0 R", std::nullopt},
      {"two filters", stream_of("/Filter [/FlateDecode /FlateDecode]", deflated(z)), {}, "4 0 R", 2},
      {"a compressed and a plain stream",
       stream_of("/Filter /FlateDecode", deflated("0 100 m 200 100 l S")),
       {stream_of("", "0 300 m 200 300 l S")},
       "[4 0 R 5 0 R]",
       2},
      // The second decodes to far more than its size foretells: the room
      // grows, with the first's bytes in it, once its decoding runs out.
      {"a short stream, then one that decodes to a megabyte",
       stream_of("/Filter /FlateDecode", deflated("0 100 m 200 100 l S")),
       {stream_of("/Filter /FlateDecode", deflated(repeated("0 300 m 200 300 l S\n", 50'000)))},
       "[4 0 R 5 0 R]",
       2},
  };
  for (const Case& c : cases) {
    const auto bytes = testing::make_pdf_with_content(c.content, "<<>>", c.extra);
    auto score = open_pdf_document(bytes);
    ASSERT_TRUE(score) << c.name;
    QPDF& pdf = *score->document->qpdf;
    Obj page = object_by_id(pdf, score->page_ids[0]);
    if (c.page_contents != "4 0 R")
      page.replaceKey("/Contents", QPDFObjectHandle::newArray({pdf.getObjectByID(4, 0), pdf.getObjectByID(5, 0)}));
    EXPECT_EQ(page_content(page), qpdf_content(page)) << c.name;
    EXPECT_EQ(decode_stream(pdf.getObjectByID(4, 0)), qpdf_stream(pdf.getObjectByID(4, 0))) << c.name;
    if (c.page_contents == "4 0 R" && c.lines) {
      auto read = read_pdf_page(*score, 0);
      ASSERT_TRUE(read) << c.name;
      EXPECT_EQ(read->horizontal_lines.size(), *c.lines) << c.name;
    }
  }
}

// Bytes decoded at the end of a buffer kept from page to page: only a whole
// stream's are added, and a zero follows the bytes, as in a string, even
// where a decoding that failed wrote past them.
TEST(FlateContent, DecodedAfterWhatTheBufferHolds) {
  const std::string drawing = "0 100 m 200 100 l S";
  const auto [z, bad_check] = deflated_drawing(drawing);
  struct Case {
    const char* name;
    std::string data;
    bool decoded;
  };
  const std::vector<Case> cases = {
      {"one zlib stream", z, true},
      {"a damaged check value", bad_check, false},
      {"bytes after the zlib stream", z + "junk", false},
      {"a zlib stream cut short", z.substr(0, z.size() / 2), false},
  };
  for (const Case& c : cases) {
    DecodedBuffer buffer;
    buffer.append("q\n", 2);
    const auto* bytes = reinterpret_cast<const unsigned char*>(c.data.data());
    EXPECT_EQ(inflate_zlib_append({bytes, c.data.size()}, buffer), c.decoded) << c.name;
    EXPECT_EQ(buffer.view(), c.decoded ? "q\n" + drawing : "q\n") << c.name;
    EXPECT_EQ(buffer.view().data()[buffer.size()], '\0') << c.name;
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
