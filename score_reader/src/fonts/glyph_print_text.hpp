#pragma once
// Reading the glyph-prints table's text, written for constant evaluation so
// that the embedded table is read and sorted when the reader is compiled.

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "tolvarine/score_reader/fonts/glyph_prints.hpp"

namespace tolvarine::score_reader::print_text {

// The first place of `c` at or after `from`, or npos; searched by hand, as
// the library's search is no constant expression in a sanitized build.
constexpr std::size_t find_char(std::string_view s, char c, std::size_t from = 0) {
  for (std::size_t i = from; i < s.size(); ++i)
    if (s[i] == c) return i;
  return std::string_view::npos;
}

// The last place of `c`, or npos.
constexpr std::size_t find_last_char(std::string_view s, char c) {
  for (std::size_t i = s.size(); i-- > 0;)
    if (s[i] == c) return i;
  return std::string_view::npos;
}

// A whole unsigned number in the base, as std::from_chars reads one, after
// one "+" it may start with; none on any other character or on overflow.
template <class T>
constexpr std::optional<T> parse_unsigned(std::string_view s, unsigned base) {
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  T v = 0;
  for (const char c : s) {
    unsigned d = base;
    if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'z') d = static_cast<unsigned>(c - 'a') + 10;
    else if (c >= 'A' && c <= 'Z') d = static_cast<unsigned>(c - 'A') + 10;
    if (d >= base) return std::nullopt;
    if (v > (std::numeric_limits<T>::max() - d) / base) return std::nullopt;
    v = static_cast<T>(v * base + d);
  }
  return v;
}

// Calls `take(key, print)` for each print line of the text, in order. A
// symbol index given twice means its last text.
template <class Take>
constexpr void for_each_glyph_print(std::string_view text, Take take) {
  std::vector<std::pair<std::string_view, std::string_view>> symbols;
  const auto symbol_of = [&](std::string_view index) -> std::optional<std::string_view> {
    for (auto it = symbols.rbegin(); it != symbols.rend(); ++it)
      if (it->first == index) return it->second;
    return std::nullopt;
  };
  std::string_view font;
  while (!text.empty()) {
    std::size_t nl = find_char(text, '\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '@') {
      font = line.substr(1);
      continue;
    }
    if (line[0] == '!') {
      std::string_view rest = line.substr(1);
      std::size_t sp = find_char(rest, ' ');
      if (sp == std::string_view::npos) continue;
      symbols.emplace_back(rest.substr(0, sp), rest.substr(sp + 1));
      continue;
    }
    std::size_t first = find_char(line, ' ');
    if (first == std::string_view::npos) continue;
    std::string_view fp_text = line.substr(0, first), rest = line.substr(first + 1);
    std::size_t last = find_last_char(rest, ' ');
    if (last == std::string_view::npos) continue;
    std::string_view middle = rest.substr(0, last), index = rest.substr(last + 1);
    const auto sym = symbol_of(index);
    if (!sym) continue;
    auto fp = parse_unsigned<std::uint64_t>(fp_text, 16);
    if (!fp) continue;
    std::size_t bar1 = find_char(middle, '|');
    if (bar1 == std::string_view::npos) continue;
    std::size_t bar2 = find_char(middle, '|', bar1 + 1);
    if (bar2 == std::string_view::npos) continue;
    auto code = parse_unsigned<std::uint32_t>(middle.substr(0, bar1), 10);
    if (!code) continue;
    GlyphPrint p;
    p.code = *code;
    p.symbol = *sym;
    auto u = parse_unsigned<std::uint32_t>(middle.substr(bar1 + 1, bar2 - bar1 - 1), 16);
    if (u && *u <= 0x10ffff && !(*u >= 0xd800 && *u <= 0xdfff)) p.unicode = *u;
    std::string_view name = middle.substr(bar2 + 1);
    if (!name.empty()) p.name = name;
    take(PrintKey{font, *fp}, p);
  }
}

constexpr bool key_before(const PrintKey& a, const PrintKey& b) {
  return a.fingerprint != b.fingerprint ? a.fingerprint < b.fingerprint : a.font < b.font;
}

using PrintEntry = std::pair<PrintKey, GlyphPrint>;

// The prints in order of key, of the entries of one key the last given,
// written to the front of `out`; the count written.
template <class Out>
constexpr std::size_t sort_keeping_last(const std::vector<PrintEntry>& given, Out& out) {
  std::vector<std::size_t> order;
  order.reserve(given.size());
  for (std::size_t i = 0; i < given.size(); ++i) order.push_back(i);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (key_before(given[a].first, given[b].first)) return true;
    if (key_before(given[b].first, given[a].first)) return false;
    return a < b;
  });
  std::size_t kept = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i + 1 < order.size() && given[order[i + 1]].first == given[order[i]].first) continue;
    out[kept++] = given[order[i]];
  }
  return kept;
}

}  // namespace tolvarine::score_reader::print_text
