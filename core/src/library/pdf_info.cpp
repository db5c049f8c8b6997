/*
 * Pulls a few facts out of a PDF by searching its raw bytes for markers, without parsing objects
 * or decompressing streams. Text held in compressed parts is therefore not seen, and the page
 * count is an estimate. Info strings are first unescaped or read from hex and then pass through
 * decode_pdf_text_bytes, which returns UTF-8. XMP values take a separate path that decodes XML
 * entities instead.
 */
#include "tolvarine/core/library/pdf_info.hpp"

#include <algorithm>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core::library {
namespace {

std::string_view as_text(PdfBytes bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

bool is_space(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }
bool is_alnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// p must point just past the opening parenthesis. Nested pairs are kept, so "(a(b)c)" gives
// "a(b)c"; a string that is never closed runs to the end of the data.
std::string literal_string(std::string_view d, std::size_t p) {
  std::string out;
  int depth = 0;
  while (p < d.size()) {
    const char c = d[p++];
    if (c == '(') {
      ++depth;
      out.push_back(c);
    } else if (c == ')') {
      if (depth == 0) break;
      --depth;
      out.push_back(c);
    } else if (c == '\\') {
      if (p >= d.size()) break;
      const char e = d[p++];
      if (e == '\n' || e == '\r') continue;
      if (e == 'n') out.push_back('\n');
      else if (e == 'r') out.push_back('\r');
      else if (e == 't') out.push_back('\t');
      else if (e >= '0' && e <= '7') {
        unsigned v = static_cast<unsigned>(e - '0');
        // An octal escape takes up to three digits: \101 gives 1, then 8, then 65, which is "A".
        // Values above 255 are cut to their low byte.
        for (int k = 0; k < 2 && p < d.size() && d[p] >= '0' && d[p] <= '7'; ++k) v = v * 8 + (d[p++] - '0');
        out.push_back(static_cast<char>(v & 0xFF));
      } else {
        // Escaped parentheses arrive here and so do not change depth.
        out.push_back(e);
      }
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

// The order matters: a byte order mark settles the encoding, then valid UTF-8 is taken as it is,
// and only the rest is read as one character per byte.
std::string decode_pdf_text_bytes(std::string_view b) {
  if (b.size() >= 2 && static_cast<unsigned char>(b[0]) == 0xFE && static_cast<unsigned char>(b[1]) == 0xFF) {
    std::string out;
    std::size_t i = 2;
    // Needs a whole two-byte unit, so an odd last byte is dropped.
    while (i + 1 < b.size()) {
      const char32_t u = (static_cast<unsigned char>(b[i]) << 8) | static_cast<unsigned char>(b[i + 1]);
      i += 2;
      if (u >= 0xD800 && u <= 0xDBFF && i + 1 < b.size()) {
        const char32_t lo = (static_cast<unsigned char>(b[i]) << 8) | static_cast<unsigned char>(b[i + 1]);
        if (lo >= 0xDC00 && lo <= 0xDFFF) {
          i += 2;
          // Joins a surrogate pair: D834 DD1E gives 0x10000 + 0xD000 + 0x11E = U+1D11E.
          base::append_utf8(out, 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
          continue;
        }
      }
      // A surrogate without its partner becomes U+FFFD, and the unit after it is still decoded by
      // itself.
      base::append_utf8(out, u >= 0xD800 && u <= 0xDFFF ? char32_t{0xFFFD} : u);
    }
    return out;
  }
  if (b.size() >= 3 && b.substr(0, 3) == "\xEF\xBB\xBF") return base::utf8_lossy(b.substr(3));
  if (base::is_valid_utf8(b)) return std::string(b);
  std::string out;
  // The cast keeps bytes from 0x80 up positive where char is signed: 0xE9 becomes U+00E9.
  for (const char c : b) base::append_utf8(out, static_cast<unsigned char>(c));
  return out;
}

std::optional<std::string> pdf_info_string(PdfBytes bytes, std::string_view key) {
  const std::string_view d = as_text(bytes);
  if (key.empty()) return std::nullopt;
  for (std::size_t at = d.find(key); at != std::string_view::npos; at = d.find(key, at + 1)) {
    std::size_t p = at + key.size();
    // The key must end here: a search for "/Title" passes over "/TitleFont".
    if (p >= d.size() || is_alnum(d[p])) continue;
    while (p < d.size() && is_space(d[p])) ++p;
    if (p >= d.size()) continue;
    if (d[p] == '(') return decode_pdf_text_bytes(literal_string(d, p + 1));
    // "<<" opens a dictionary, not a hex string, so the search goes on to the next occurrence of
    // the key.
    if (d[p] == '<' && (p + 1 >= d.size() || d[p + 1] != '<')) {
      const std::size_t close = d.find('>', p + 1);
      if (close == std::string_view::npos) return std::nullopt;
      std::string raw;
      int high = -1;
      for (std::size_t i = p + 1; i < close; ++i) {
        const int v = hex_value(d[i]);
        // Characters that are not hex digits, such as spaces, are skipped: <FE FF 00 41> gives
        // four bytes, which decode to "A".
        if (v < 0) continue;
        if (high < 0) {
          high = v;
        } else {
          raw.push_back(static_cast<char>(high * 16 + v));
          high = -1;
        }
      }
      if (high >= 0) raw.push_back(static_cast<char>(high));
      return decode_pdf_text_bytes(raw);
    }
  }
  return std::nullopt;
}

// Returns the first rdf:li inside the first element found. A missing tag or invalid UTF-8 in that
// stretch gives nullopt.
std::optional<std::string> xmp_first_value(PdfBytes bytes, std::string_view name) {
  const std::string_view d = as_text(bytes);
  const std::string open = "<" + std::string(name);
  const std::size_t start = d.find(open);
  if (start == std::string_view::npos) return std::nullopt;
  const std::string close = "</" + std::string(name) + ">";
  const std::size_t end = d.find(close, start);
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view segment = d.substr(start, end - start);
  if (!base::is_valid_utf8(segment)) return std::nullopt;
  const std::size_t li = segment.find("<rdf:li");
  if (li == std::string_view::npos) return std::nullopt;
  const std::size_t gt = segment.find('>', li);
  const std::size_t li_end = segment.find("</rdf:li>", li);
  if (gt == std::string_view::npos || li_end == std::string_view::npos || li_end <= gt) return std::nullopt;
  const std::string_view value = segment.substr(gt + 1, li_end - gt - 1);
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string out;
  for (std::size_t i = 0; i < value.size();) {
    bool replaced = false;
    if (value[i] == '&')
      for (const auto& [entity, c] : kEntities)
        if (value.substr(i).starts_with(entity)) {
          out.push_back(c);
          i += entity.size();
          replaced = true;
          break;
        }
    if (!replaced) out.push_back(value[i++]);
  }
  return out;
}

std::uint64_t count_pdf_pages(PdfBytes bytes) {
  const std::string_view d = as_text(bytes);
  std::uint64_t pages = 0;
  for (std::size_t at = d.find("/Type"); at != std::string_view::npos; at = d.find("/Type", at)) {
    std::size_t p = at + 5;
    if (p >= d.size()) break;
    while (p < d.size() && is_space(d[p])) ++p;
    // The character after "/Page" is checked so that "/Pages", the type of page tree nodes, is not
    // counted.
    if (d.substr(p).starts_with("/Page") && (p + 5 >= d.size() || !is_alnum(d[p + 5]))) ++pages;
    // p is at least five past the old position, so the loop always moves forward.
    at = p;
  }
  return pages;
}

}  // namespace tolvarine::core::library
