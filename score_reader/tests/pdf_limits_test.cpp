// Streams that decode past the 64 MiB limit.

#include <gtest/gtest.h>
#include <zlib.h>

#include "pdf_test_support.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"

namespace tolvarine::score_reader {
namespace {

// compress2 takes the buffer's capacity in size and writes back the length used, so the string is
// cut to it afterwards; compressBound covers the worst case.
std::string deflate(const std::string& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
            static_cast<uLong>(data.size()), 9);
  out.resize(size);
  return out;
}

TEST(PdfLimits, OversizedFormIsSkipped) {
  // 67,108,865 is 64 * 1024 * 1024 + 1, so the spaces alone pass the limit. The line is drawn
  // before them, so keeping a cut-off form would show up as a second line.
  const std::string bomb = deflate("0 100 m 100 100 l S" + std::string(67'108'865, ' '));
  const std::string form = "<< /Type /XObject /Subtype /Form /BBox [0 0 600 800] /Filter /FlateDecode /Length " +
                           std::to_string(bomb.size()) + " >>\nstream\n" + bomb + "\nendstream";
  auto score = open_pdf_document(
      testing::make_pdf("0 200 m 100 200 l S /F Do", "<< /XObject << /F 5 0 R >> >>", {form}));
  ASSERT_TRUE(score);
  PagePrimitives p = read_pdf_page(*score, 0);
  ASSERT_EQ(p.horizontal_lines.size(), 1u);  // the page's own line only
  EXPECT_NEAR(p.horizontal_lines[0].y, 600.0f / 800, 1e-5);
}

}  // namespace
}  // namespace tolvarine::score_reader
