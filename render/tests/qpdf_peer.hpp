#pragma once
// What qpdf, read as an independent peer, says a PDF's pages are: the page
// count its page tree claims and each page's shown size (the crop box, or the
// media box without one, turned by the page's rotation).

#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <filesystem>
#include <utility>
#include <vector>

#include "tolvarine/render/document.hpp"

namespace peer {

inline int claimed_page_count(const std::filesystem::path& path) {
  QPDF pdf;
  pdf.processFile(path.c_str());
  return static_cast<int>(pdf.getRoot().getKey("/Pages").getKey("/Count").getIntValue());
}

inline std::vector<tolvarine::render::PageSize> page_sizes(const std::filesystem::path& path) {
  QPDF pdf;
  pdf.processFile(path.c_str());
  std::vector<tolvarine::render::PageSize> out;
  for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
    const auto box = page.getCropBox(false, true).getArrayAsRectangle();
    auto rotate = page.getAttribute("/Rotate", false);
    const long long quarter = rotate.isInteger() ? ((rotate.getIntValue() % 360 + 360) % 360) / 90 : 0;
    auto width = static_cast<float>(box.urx - box.llx), height = static_cast<float>(box.ury - box.lly);
    if (quarter % 2 == 1) std::swap(width, height);
    out.push_back({width, height});
  }
  return out;
}

}  // namespace peer
