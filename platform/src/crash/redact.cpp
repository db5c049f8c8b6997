#include "tolvarine/platform/crash/redact.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
// GCC 12 warns wrongly about std::function inside std::regex's compiled
// states at -O2; the warning is off for this file alone.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::platform {
namespace {

struct Pattern {
  std::regex regex;
  const char* replacement;  // holds no "$": taken as it stands
};

std::regex compile(const char* pattern, std::regex::flag_type flags = std::regex::ECMAScript) {
  try {
    return std::regex(pattern, flags);
  } catch (const std::regex_error&) {
    std::fputs("static redaction pattern is valid\n", stderr);
    std::abort();
  }
}

const std::array<Pattern, 5>& patterns() {
  static const std::array<Pattern, 5> table{{
      // Sources of dependencies fetched into a build tree: the path up to
      // "_deps/" goes, the package folder stays.
      {compile(R"((/[^/\s]+)+/_deps/)"), "<deps>/"},
      // Sources the toolchain found through a build id.
      {compile(R"(/\.build-id/[0-9a-fA-F]+/)"), "<toolchain>/"},
      {compile(R"(/home/[^/\s\(\)\[\]:,]+(/|$))"), "/home/<user>/"},
      {compile(R"(/Users/[^/\s\(\)\[\]:,]+(/|$))"), "/Users/<user>/"},
      {compile(R"([a-z]:\\Users\\[^\/\\\s\(\)\[\]:,]+(\\|$))", std::regex::ECMAScript | std::regex::icase),
       R"(C:\Users\<user>\)"},
  }};
  return table;
}

bool is_cut_delimiter(char32_t c) { return c == '"' || c == '\'' || c == '(' || base::is_white_space(c); }

// Cuts what comes before the repository folder of a path back to the
// nearest delimiter before it.
std::string cut_to_repository(std::string_view line) {
  std::size_t marker = line.find(kRepositoryMarker);
  if (marker == std::string_view::npos || marker == 0) return std::string(line);
  std::string_view before = line.substr(0, marker);
  if (before.find_first_of("/\\") == std::string_view::npos) return std::string(line);
  // The last delimiter before the marker, scalar by scalar.
  std::size_t keep = 0;
  for (std::size_t pos = 0; pos < before.size();) {
    char32_t c = base::next_scalar(before, pos);
    if (is_cut_delimiter(c)) keep = pos;
  }
  return std::string(line.substr(0, keep)) + std::string(line.substr(marker));
}

}  // namespace

std::string redact_crash_text(std::string_view line) {
  std::string text = cut_to_repository(line);
  for (const auto& pattern : patterns()) text = std::regex_replace(text, pattern.regex, pattern.replacement);
  return text;
}

std::string redact_crash_location(std::string_view location) { return redact_crash_text(location); }

std::string redact_crash_lines(std::string_view text) {
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    bool ended = end != std::string_view::npos;
    std::string_view line = text.substr(start, ended ? end - start : std::string_view::npos);
    if (ended && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    out += redact_crash_text(line);
    if (ended) out += '\n';
    start = ended ? end + 1 : text.size();
  }
  return out;
}

}  // namespace tolvarine::platform
