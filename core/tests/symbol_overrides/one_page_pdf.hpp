/*
 * Assembles a small PDF by hand, counting byte offsets as it goes so that the cross-reference
 * table matches the text.
 */
#pragma once
// A PDF of one 600 by 800 point page drawing `content` with the fonts of
// `fonts` (the entries of a /Font dictionary).

#include <cstdint>
#include <string>
#include <vector>

namespace page_pdf_test {

inline std::vector<std::uint8_t> one_page_pdf(const std::string& fonts, const std::string& content) {
  // The order is fixed: object numbers are index plus one, and the references 2 0 R to 4 0 R rely
  // on it.
  const std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] /Contents 4 0 R /Resources << /Font << " + fonts +
          " >> >> >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"};
  std::string out = "%PDF-1.5\n";
  std::string xref = "xref\n0 5\n0000000000 65535 f \n";
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const std::string offset = std::to_string(out.size());
    // Offsets are padded to ten digits because a PDF table entry is exactly 20 bytes long.
    xref += std::string(10 - offset.size(), '0') + offset + " 00000 n \n";
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t start = out.size();
  out += xref + "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + std::to_string(start) + "\n%%EOF\n";
  return {out.begin(), out.end()};
}

}  // namespace page_pdf_test
