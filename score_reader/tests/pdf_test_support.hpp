/*
 * Builds small PDFs in memory and loads fixture files as bytes for the page reader tests. make_pdf
 * wraps drawing operators in a stream object, make_pdf_with_content sets the catalogue, page tree
 * and page around it, and pdf_of_objects numbers the objects and writes the cross-reference table.
 * References are plain text such as 4 0 R, so an object's place in the list must match the number
 * used for it.
 */
#pragma once
// Small helpers for the page reader tests: fixture bytes and hand-made PDFs.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "test_paths.hpp"

namespace tolvarine::score_reader::testing {

// A file that cannot be opened gives an empty vector, not an error; the caller sees it only when
// parsing fails.
inline std::vector<std::uint8_t> read_fixture(const std::string& name) {
  std::ifstream in(std::string(TOLVARINE_TEST_DATA) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A PDF of the given objects, numbered from 1 (the catalogue is object 1);
// `trailer_extra` goes into the trailer dictionary.
inline std::string pdf_of_objects(const std::vector<std::string>& objs, const std::string& trailer_extra = "") {
  std::string out = "%PDF-1.5\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objs.size(); ++i) {
    // The offset is taken before the object is appended, since the table must point at the first
    // byte of its "N 0 obj" line.
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objs[i] + "\nendobj\n";
  }
  const std::size_t xref = out.size();
  // The table has one entry more than there are objects, because entry 0 heads the free list.
  out += "xref\n0 " + std::to_string(objs.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t off : offsets) {
    std::string n = std::to_string(off);
    // Each entry must be exactly 20 bytes, so the offset is padded to ten digits (offset 9 becomes
    // 0000000009) and a space stands before the newline.
    out += std::string(10 - n.size(), '0') + n + " 00000 n \n";
  }
  out += "trailer\n<< /Size " + std::to_string(objs.size() + 1) + " /Root 1 0 R" + trailer_extra + " >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return out;
}

// A one-page PDF whose page's content is the stream object `content_object`
// (object 4); `extra` objects (numbered from 5) and page resources may be
// added.
inline std::vector<std::uint8_t> make_pdf_with_content(const std::string& content_object,
                                                       const std::string& resources = "<<>>",
                                                       const std::vector<std::string>& extra = {},
                                                       const std::string& page_extra = "",
                                                       const std::string& catalog_extra = "",
                                                       const std::string& producer = "") {
  std::vector<std::string> objs = {"<< /Type /Catalog /Pages 2 0 R " + catalog_extra + " >>",
                                   "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                   "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] /Contents 4 0 R /Resources " +
                                       resources + " " + page_extra + " >>",
                                   content_object};
  objs.insert(objs.end(), extra.begin(), extra.end());
  std::string info;
  if (!producer.empty()) {
    // The producer goes in after the extra objects so that theirs still start at 5; with one extra
    // object it becomes object 6.
    objs.push_back("<< /Producer (" + producer + ") >>");
    info = " /Info " + std::to_string(objs.size()) + " 0 R";
  }
  const std::string out = pdf_of_objects(objs, info);
  return {out.begin(), out.end()};
}

// A one-page PDF whose page draws `content`.
inline std::vector<std::uint8_t> make_pdf(const std::string& content, const std::string& resources = "<<>>",
                                          const std::vector<std::string>& extra = {},
                                          const std::string& page_extra = "", const std::string& catalog_extra = "",
                                          const std::string& producer = "") {
  // Length counts the content alone, without the newline before endstream.
  return make_pdf_with_content(
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream", resources, extra,
      page_extra, catalog_extra, producer);
}

}  // namespace tolvarine::score_reader::testing
