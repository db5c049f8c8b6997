#pragma once
// ICU's regular expressions over UTF-8 texts, with match positions in bytes.
// A pattern is compiled once and shared read-only by every thread; each
// search makes its own matcher.

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tolvarine::core::library::detail {

struct Group {
  std::size_t begin = 0, end = 0;
  bool matched = false;
};
struct Match {
  std::vector<Group> groups;  // 0 is the whole match
};

class UnicodeRegex {
 public:
  // Stops the program with `what` when the fixed pattern does not compile.
  UnicodeRegex(std::u16string_view pattern, unsigned flags, const char* what);
  ~UnicodeRegex();
  UnicodeRegex(const UnicodeRegex&) = delete;
  UnicodeRegex& operator=(const UnicodeRegex&) = delete;

  // Every non-overlapping match in a valid UTF-8 text, left to right (at
  // most `limit`).
  std::vector<Match> find_all(std::string_view text, std::size_t limit = static_cast<std::size_t>(-1)) const;
  std::optional<Match> find_first(std::string_view text) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

inline constexpr unsigned kCaseInsensitive = 1;
inline constexpr unsigned kExtended = 2;

}  // namespace tolvarine::core::library::detail
