#pragma once
// Hand-made PDFs for the page-content writers, and what the tests read back
// from the PDFs they write: content streams, resources, `qpdf --check` and
// MuPDF's rendering.

#include "reading/qpdf_include.hpp"  // first: before any qpdf header

#include <gtest/gtest.h>
#include <unistd.h>
#include <qpdf/QPDFObjectHandle.hh>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "pdf_test_support.hpp"

namespace tolvarine::score_reader::testing {

inline std::string stream_object(const std::string& content) {
  return "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream";
}

// One page (object 3) with `page_keys`, content stream object 4 drawing a
// grey square; `extra` objects follow from 5.
inline std::string one_page_pdf(const std::string& page_keys, const std::vector<std::string>& extra = {}) {
  std::vector<std::string> objs = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                   "<< /Type /Page /Parent 2 0 R " + page_keys + " >>",
                                   stream_object("0.5 g 100 100 50 50 re f")};
  objs.insert(objs.end(), extra.begin(), extra.end());
  return pdf_of_objects(objs);
}

struct ReadBack {
  std::string bytes;
  QPDF pdf;
};

inline std::unique_ptr<ReadBack> read_back(const std::string& bytes) {
  auto r = std::make_unique<ReadBack>();
  r->bytes = bytes;
  r->pdf.processMemoryFile("written.pdf", r->bytes.data(), r->bytes.size());
  return r;
}

inline QPDFObjectHandle page_of(ReadBack& r, std::size_t index) { return r.pdf.getAllPages().at(index); }

// The decoded streams of a page's Contents, in order.
inline std::vector<std::string> content_streams(ReadBack& r, std::size_t page) {
  std::vector<std::string> out;
  QPDFObjectHandle contents = page_of(r, page).getKey("/Contents");
  std::vector<QPDFObjectHandle> items = contents.isArray() ? contents.getArrayAsVector() : std::vector{contents};
  for (QPDFObjectHandle& s : items) {
    auto data = s.getStreamData(qpdf_dl_generalized);
    out.emplace_back(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
  }
  return out;
}

inline std::string temp_path(const std::string& stem) {
  return std::string(::testing::TempDir()) + "/" + stem + "_" + std::to_string(::getpid());
}

inline void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The exit code of `qpdf --check` on the bytes: 0 when it finds neither
// errors nor warnings.
inline int qpdf_check(const std::string& bytes, const std::string& stem) {
  const std::string path = temp_path(stem) + ".pdf";
  write_file(path, bytes);
  const int rc = std::system(("qpdf --check " + path + " >/dev/null 2>&1").c_str());
  std::remove(path.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// Page 1 rendered by MuPDF at 100 dots per inch in grey, as rows of bytes.
struct GreyPicture {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
};

inline GreyPicture render_first_page(const std::string& pdf_bytes, const std::string& stem) {
  const std::string base = temp_path(stem);
  write_file(base + ".pdf", pdf_bytes);
  GreyPicture pic;
  const std::string cmd = "mutool draw -q -r 100 -c gray -o " + base + ".pgm " + base + ".pdf 1 >/dev/null 2>&1";
  if (std::system(cmd.c_str()) == 0) {
    std::ifstream in(base + ".pgm", std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> pic.width >> pic.height >> maxval;
    in.get();
    pic.pixels.resize(static_cast<std::size_t>(pic.width) * static_cast<std::size_t>(pic.height));
    in.read(reinterpret_cast<char*>(pic.pixels.data()), static_cast<std::streamsize>(pic.pixels.size()));
    if (magic != "P5" || !in) pic = {};
  }
  std::remove((base + ".pdf").c_str());
  std::remove((base + ".pgm").c_str());
  return pic;
}

// The text MuPDF extracts from page 1, in UTF-8.
inline std::string first_page_text(const std::string& pdf_bytes, const std::string& stem) {
  const std::string base = temp_path(stem);
  write_file(base + ".pdf", pdf_bytes);
  std::string text;
  if (std::system(("mutool draw -q -F txt -o " + base + ".txt " + base + ".pdf 1 >/dev/null 2>&1").c_str()) == 0) {
    std::ifstream in(base + ".txt", std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::remove((base + ".pdf").c_str());
  std::remove((base + ".txt").c_str());
  return text;
}

// Pixels whose grey differs by more than `level`.
inline std::size_t differing_pixels(const GreyPicture& a, const GreyPicture& b, int level = 64) {
  if (a.width != b.width || a.height != b.height) return static_cast<std::size_t>(-1);
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i)
    if (std::abs(int(a.pixels[i]) - int(b.pixels[i])) > level) ++n;
  return n;
}

}  // namespace tolvarine::score_reader::testing
