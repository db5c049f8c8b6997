#include "fonts/document_fonts.hpp"
#include "reading/qpdf_include.hpp"  // first: before any qpdf header

#include <algorithm>

#include "pdf/document.hpp"
#include "pdf/font.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::score_reader {
std::vector<std::string> list_document_fonts(QPDF& pdf) {
  std::vector<std::string> names;
  try {
    for (auto& obj : pdf.getAllObjects()) {
      try {
        if (!obj.isDictionary() || obj.isStream()) continue;
        // Entries are taken as they stand: references are not followed.
        auto map = obj.getDictAsMap();
        auto type = map.find("/Type"), base = map.find("/BaseFont");
        if (type == map.end() || base == map.end()) continue;
        if (type->second.isIndirect() || base->second.isIndirect()) continue;
        if (!type->second.isNameAndEquals("/Font") || !base->second.isName()) continue;
        std::string raw = base->second.getName().substr(1);
        names.push_back(strip_base_font_prefixes(base::utf8_lossy(raw)));
      } catch (...) {
      }
    }
  } catch (...) {
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::vector<std::string> list_document_fonts(const PdfScore& score) {
  if (!score.document || !score.document->qpdf) return {};
  std::lock_guard guard(score.document->lock);
  return list_document_fonts(*score.document->qpdf);
}

}  // namespace tolvarine::score_reader
