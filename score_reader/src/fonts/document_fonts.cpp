#include "tolvarine/score_reader/qpdf_include.hpp"  // first: before any qpdf header
#include "tolvarine/score_reader/fonts/document_fonts.hpp"

#include <algorithm>

#include <qpdf/QPDF.hh>

namespace tolvarine::score_reader {
namespace {

// Drops everything up to the first "+", then every further leading subset
// tag of six capital letters and a "+".
std::string strip_subset_tags(std::string name) {
  auto plus = name.find('+');
  if (plus != std::string::npos) name.erase(0, plus + 1);
  while (name.size() >= 7 && name[6] == '+' &&
         std::all_of(name.begin(), name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; }))
    name.erase(0, 7);
  return name;
}

}  // namespace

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
        names.push_back(strip_subset_tags(utf8_lossy(
            std::span(reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size()))));
      } catch (...) {
      }
    }
  } catch (...) {
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace tolvarine::score_reader
