/*
 * Compiles one ICU pattern in the constructor and searches text with it through find_all, on which
 * find_first is built with a limit of one. A search lays a UText over the caller's bytes, so the
 * offsets ICU gives are byte positions in that text. An ICU error while searching ends the search
 * with the matches found so far, whereas a failed compile stops the program.
 */
#include "library/unicode_regex.hpp"

#include <unicode/regex.h>
#include <unicode/utext.h>

#include <cstdio>
#include <cstdlib>

namespace tolvarine::core::library::detail {

struct UnicodeRegex::Impl {
  std::unique_ptr<icu::RegexPattern> pattern;
};

UnicodeRegex::UnicodeRegex(std::u16string_view pattern, unsigned flags, const char* what) : impl_(new Impl) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError parse{};
  std::uint32_t icu_flags = 0;
  if (flags & kCaseInsensitive) icu_flags |= UREGEX_CASE_INSENSITIVE;
  if (flags & kExtended) icu_flags |= UREGEX_COMMENTS;
  const icu::UnicodeString text(pattern.data(), static_cast<int32_t>(pattern.size()));
  impl_->pattern.reset(icu::RegexPattern::compile(text, icu_flags, parse, status));
  if (U_FAILURE(status) || !impl_->pattern) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
  }
}

UnicodeRegex::~UnicodeRegex() = default;

std::vector<Match> UnicodeRegex::find_all(std::string_view input, std::size_t limit) const {
  std::vector<Match> out;
  const std::string_view text = input;
  UErrorCode status = U_ZERO_ERROR;
  UText* ut = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
  if (U_FAILURE(status)) return out;
  std::unique_ptr<icu::RegexMatcher> m(impl_->pattern->matcher(status));
  if (U_FAILURE(status) || !m) {
    utext_close(ut);
    return out;
  }
  m->reset(ut);
  const int32_t groups = m->groupCount();
  while (out.size() < limit && m->find(status) && U_SUCCESS(status)) {
    Match match;
    for (int32_t g = 0; g <= groups; ++g) {
      const int64_t b = m->start64(g, status);
      const int64_t e = m->end64(g, status);
      Group group;
      // ICU gives -1 for a group that took no part; it is still pushed, unmatched, so a group
      // keeps its number: (a)|(b) on "b" yields group 1 unmatched and group 2 at 0 to 1.
      if (b >= 0 && e >= b) group = {static_cast<std::size_t>(b), static_cast<std::size_t>(e), true};
      match.groups.push_back(group);
    }
    out.push_back(std::move(match));
  }
  utext_close(ut);
  return out;
}

std::optional<Match> UnicodeRegex::find_first(std::string_view text) const {
  auto all = find_all(text, 1);
  if (all.empty()) return std::nullopt;
  return std::move(all.front());
}

}  // namespace tolvarine::core::library::detail
