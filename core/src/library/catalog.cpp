/*
 * Turns catalogue references in free text into one fixed spelling per catalogue. The regex finds a
 * prefix, a number and an optional sub-number, and the canonical function maps these to a string,
 * so "Opus 27, nr 2" gives "Op. 27 No. 2". Repeats stay in the result.
 */
#include "tolvarine/core/library/catalog.hpp"

#include "library/unicode_regex.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core::library {
namespace {

// Compiled once on first use and shared by later calls.
const detail::UnicodeRegex& catalog_pattern() {
  static const detail::UnicodeRegex pattern(
      uR"(\b (bwv|kv|k|rv|hwv|woo|hob|d|op|opus) \.? \s* ([0-9]+[a-z]?)
          (?: \s* ,? \s* (?:no|nr|n) \.? \s* ([0-9]+) )?)",
      detail::kCaseInsensitive | detail::kExtended, "catalog regex");
  return pattern;
}

}  // namespace

// "op", "opus" and unlisted prefixes end as "Op.", the one form that keeps a sub-number; "kv" with
// "331" gives "K. 331".
std::optional<std::string> canonical_catalog_number(std::string_view prefix, std::string_view number,
                                                    std::optional<std::string_view> sub_number) {
  if (prefix.empty() || number.empty()) return std::nullopt;
  const std::string p = base::to_lower(prefix);
  std::string canonical;
  if (p == "bwv") canonical = "BWV";
  else if (p == "k" || p == "kv") canonical = "K.";
  else if (p == "rv") canonical = "RV";
  else if (p == "hwv") canonical = "HWV";
  else if (p == "woo") canonical = "WoO";
  else if (p == "hob") canonical = "Hob.";
  else if (p == "d") canonical = "D.";
  else canonical = "Op.";
  std::string out = canonical + " " + std::string(number);
  if (canonical == "Op." && sub_number) out += " No. " + std::string(*sub_number);
  return out;
}

std::vector<std::string> catalog_numbers_in_text(std::string_view input) {
  std::vector<std::string> out;
  // Match offsets index the text that was searched, so the repaired copy must outlive the views
  // cut from it.
  const std::string lossy = base::is_valid_utf8(input) ? std::string() : base::utf8_lossy(input);
  const std::string_view text = lossy.empty() ? input : std::string_view(lossy);
  for (const auto& m : catalog_pattern().find_all(text)) {
    auto group = [&](std::size_t g) -> std::optional<std::string_view> {
      if (g >= m.groups.size() || !m.groups[g].matched) return std::nullopt;
      return text.substr(m.groups[g].begin, m.groups[g].end - m.groups[g].begin);
    };
    if (auto c = canonical_catalog_number(group(1).value_or(""), group(2).value_or(""), group(3))) out.push_back(*c);
  }
  return out;
}

}  // namespace tolvarine::core::library
