/*
 * Cleans font names of subset tags, six capital letters and a plus sign, in a strict and a looser
 * way.
 */
#include "pdf/font.hpp"

#include <algorithm>

namespace tolvarine::score_reader {

std::string strip_font_subset_prefix(const std::string& name) {
  if (name.size() >= 7 && name[6] == '+' &&
      std::all_of(name.begin(), name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; }))
    return name.substr(7);
  return name;
}

std::string strip_base_font_prefixes(const std::string& name) {
  std::string n = name;
  // Whatever precedes the first plus goes, tag or not: "Ab+ABCDEF+Name" becomes "ABCDEF+Name",
  // then "Name".
  if (auto plus = n.find('+'); plus != std::string::npos) n = n.substr(plus + 1);
  while (n.size() >= 7 && n[6] == '+' &&
         std::all_of(n.begin(), n.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; }))
    n = n.substr(7);
  return n;
}

}  // namespace tolvarine::score_reader
