#include "tolvarine/client/toolkit/editor_text.hpp"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::client::toolkit {
namespace {

// Stand-ins are given out downwards from U+F8FF, away from the start of the
// area where fonts of music symbols keep their glyphs.
constexpr char32_t kHighestStandIn = 0xF8FF;
constexpr char32_t kLowestStandIn = 0xE000;

struct StandIns {
  std::mutex mutex;
  std::unordered_map<char32_t, char32_t> of;  // character -> stand-in
  std::vector<char32_t> given;                // index kHighestStandIn - stand-in -> character
};

StandIns& stand_ins() {
  static StandIns table;
  return table;
}

bool is_stand_in_lead(unsigned char b) noexcept { return b == 0xEE || b == 0xEF; }

}  // namespace

char32_t editor_char(char32_t c) {
  if (c <= 0xFFFF) return c;
  auto& t = stand_ins();
  std::lock_guard lock(t.mutex);
  if (auto it = t.of.find(c); it != t.of.end()) return it->second;
  if (t.given.size() > kHighestStandIn - kLowestStandIn) return 0xFFFD;
  const char32_t stand_in = kHighestStandIn - static_cast<char32_t>(t.given.size());
  t.given.push_back(c);
  t.of.emplace(c, stand_in);
  return stand_in;
}

bool needs_editor_form(std::string_view text) noexcept {
  for (unsigned char b : text)
    if (b >= 0xF0) return true;
  return false;
}

std::string to_editor_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t c = base::next_scalar(text, pos);
    if (c > 0xFFFF) base::append_utf8(out, editor_char(c));
    else out.append(text.substr(start, pos - start));
  }
  return out;
}

std::string from_editor_text(std::string_view text) {
  bool any = false;
  for (unsigned char b : text) any = any || is_stand_in_lead(b);
  if (!any) return std::string(text);
  auto& t = stand_ins();
  std::lock_guard lock(t.mutex);
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t c = base::next_scalar(text, pos);
    const std::size_t index = kHighestStandIn - c;
    if (c >= kLowestStandIn && c <= kHighestStandIn && index < t.given.size()) base::append_utf8(out, t.given[index]);
    else out.append(text.substr(start, pos - start));
  }
  return out;
}

}  // namespace tolvarine::client::toolkit
