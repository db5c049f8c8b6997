// The bytes of a font program stream as qpdf gives them: decoded through
// its filters, its stored bytes when qpdf does not decode the filter or the
// output passes 64 MiB, none for a value that is no stream.
#include <gtest/gtest.h>

#include <string>

#include "crafted_pdfs.hpp"
#include "pdf/font_names.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"

namespace tolvarine::score_reader {
namespace {

std::string stream(const std::string& dict_extra, const std::string& data) {
  return "<< /Length " + std::to_string(data.size()) + dict_extra + " >>\nstream\n" + data + "\nendstream";
}

TEST(FontStreamBytes, DecodedStoredOrNone) {
  const std::string small = testing::deflated("true font program");
  const std::string huge = testing::deflated(std::string(67'108'864 + 1, '\0'));
  const std::string descriptor =
      "<< /Type /FontDescriptor /FontFile2 5 0 R /FontFile3 << /Length 3 >> /FontFile 6 0 R /Plain 7 0 R"
      " /Huge 8 0 R /Missing 12 0 R >>";
  auto pdf = testing::make_pdf("", "<<>>",
                               {stream(" /Filter /FlateDecode", small), stream(" /Filter /DCTDecode", "JPEGDATA"),
                                stream("", "PLAIN"), stream(" /Filter /FlateDecode", huge), descriptor});
  auto score = open_pdf_document(pdf);
  ASSERT_TRUE(score);
  Obj d = object_by_id(*score->document->qpdf, {9, 0});
  ASSERT_TRUE(d.isDictionary());
  const struct {
    const char* key;
    std::optional<std::string> want;
  } cases[] = {
      {"FontFile2", "true font program"},
      {"FontFile3", std::nullopt},
      {"FontFile", "JPEGDATA"},
      {"Plain", "PLAIN"},
      {"Huge", huge},
      {"Missing", std::nullopt},
      {"Absent", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto got = font_stream_bytes(d, c.key);
    EXPECT_TRUE(got == c.want) << c.key << ": " << (got ? std::to_string(got->size()) + " bytes" : "none");
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
