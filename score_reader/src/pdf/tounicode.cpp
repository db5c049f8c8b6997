/*
 * Turns the text of a ToUnicode CMap into a map from character codes to Unicode code points. The
 * text is cut into sections by keyword, and each section into hex tokens. The bfchar sections are
 * stored before the bfrange ones, so a range replaces a single entry for the same code. Malformed
 * entries are passed over, and a font that cannot be read gives an empty map. A looser scan lists
 * the hex strings in the text without regard to sections.
 */
#include "pdf/tounicode.hpp"

#include <exception>

#include "pdf/name_text.hpp"

namespace tolvarine::score_reader {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<std::uint32_t> parse_inner_hex(std::string_view t) {
  if (!t.empty() && t[0] == '+') t.remove_prefix(1);
  return name_text::hex_number(t);
}

// Surrogate halves are no characters by themselves and are refused along with values beyond
// Unicode's end.
bool is_scalar(std::uint32_t v) { return v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF); }

// The pieces after each begin keyword, each cut at its end keyword.
std::vector<std::string_view> sections(std::string_view text, std::string_view begin, std::string_view end) {
  // A piece never runs past the next begin keyword, so a section without its end keyword does not
  // swallow the one after it.
  std::vector<std::string_view> out;
  std::size_t at = text.find(begin);
  while (at != std::string_view::npos) {
    const std::size_t start = at + begin.size();
    const std::size_t next = text.find(begin, start);
    std::string_view piece = text.substr(start, next == std::string_view::npos ? std::string_view::npos : next - start);
    if (std::size_t e = piece.find(end); e != std::string_view::npos) piece = piece.substr(0, e);
    out.push_back(piece);
    at = next;
  }
  return out;
}

}  // namespace

// The angle brackets are required: <0041> gives 0x41, while a bare 0041 or a bracket token gives
// none.
std::optional<std::uint32_t> parse_cmap_hex(std::string_view token) {
  token = trim(token);
  if (token.size() < 2 || token.front() != '<' || token.back() != '>') return std::nullopt;
  return parse_inner_hex(token.substr(1, token.size() - 2));
}

ToUnicodeMap parse_tounicode_text(std::string_view text) {
  ToUnicodeMap map;
  for (std::string_view sec : sections(text, "beginbfchar", "endbfchar")) {
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    // Cuts after each '>', so pairs written without a space, as in <01><0041>, still come apart.
    while (from < sec.size()) {
      std::size_t gt = sec.find('>', from);
      std::size_t to = gt == std::string_view::npos ? sec.size() : gt + 1;
      std::string_view p = trim(sec.substr(from, to - from));
      if (!p.empty() && p.front() == '<') pieces.push_back(p);
      from = to;
    }
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
      auto src = parse_cmap_hex(pieces[i]);
      auto dst = parse_cmap_hex(pieces[i + 1]);
      // Only a target of one 16-bit value is kept. A ligature's <00660069> reads as 0x660069 and
      // is left out.
      if (src && dst && *dst <= 0xFFFF && !(*dst >= 0xD800 && *dst <= 0xDFFF)) map[*src] = *dst;
    }
  }
  for (std::string_view sec : sections(text, "beginbfrange", "endbfrange")) {
    // Brackets and '>' get spaces around or after them, so that splitting at white space separates
    // tokens written back to back.
    std::string spaced;
    for (char c : sec) {
      if (c == '[') spaced += " [ ";
      else if (c == ']') spaced += " ] ";
      else if (c == '>') spaced += "> ";
      else spaced += c;
    }
    std::vector<std::string> tokens;
    std::string cur;
    for (char c : spaced) {
      if (is_space(c)) {
        // A moved-from string has no guaranteed content; clear() makes it empty for the next
        // token.
        if (!cur.empty()) tokens.push_back(std::move(cur)), cur.clear();
      } else {
        cur += c;
      }
    }
    if (!cur.empty()) tokens.push_back(cur);
    std::size_t i = 0;
    while (i + 3 <= tokens.size()) {
      auto lo = parse_cmap_hex(tokens[i]);
      auto hi = parse_cmap_hex(tokens[i + 1]);
      const std::string& target = tokens[i + 2];
      if (!lo || !hi) {
        i += 3;
        continue;
      }
      // The k-th array element belongs to code lo + k. Elements past hi are stepped over, not
      // stored, so the loop still reaches the closing bracket and the next entry starts after it.
      if (target == "[") {
        std::size_t j = i + 3;
        std::uint64_t k = 0;
        for (; j < tokens.size() && tokens[j] != "]"; ++j, ++k) {
          const std::uint64_t code = std::uint64_t{*lo} + k;
          if (k >= 70000 || code > *hi) continue;
          auto v = parse_cmap_hex(tokens[j]);
          if (v && *v <= 0xFFFF && !(*v >= 0xD800 && *v <= 0xDFFF)) map[static_cast<std::uint32_t>(code)] = *v;
        }
        i = j + 1;
        continue;
      }
      auto base = parse_cmap_hex(target);
      if (base) {
        // Counts up from the base: <20> <22> <0041> maps 0x20, 0x21 and 0x22 to 0x41, 0x42 and
        // 0x43. The 64-bit sum cannot wrap when hi is 0xFFFFFFFF, and the cap of 70000 bounds the
        // work for a huge range.
        for (std::uint64_t k = 0; k < 70000 && std::uint64_t{*lo} + k <= *hi; ++k) {
          const std::uint32_t v = static_cast<std::uint32_t>(*base + k);
          if (is_scalar(v)) map[static_cast<std::uint32_t>(*lo + k)] = v;
        }
      }
      i += 3;
    }
  }
  return map;
}

std::string tounicode_text(Obj font) {
  auto tu = dict_get(font, "/ToUnicode");
  if (!tu || !tu->isStream()) return {};
  auto bytes = stream_bytes_or_raw(*tu);
  return bytes ? *bytes : std::string();
}

ToUnicodeMap read_tounicode_map(Obj font) {
  try {
    return parse_tounicode_text(tounicode_text(font));
  } catch (const std::exception&) {
    return {};
  }
}

// Sources and targets both appear, in text order: <01> <0041> gives 1 and then 0x41. A '<' with no
// '>' before the next '<' adds nothing.
std::vector<std::uint32_t> tounicode_code_points(std::string_view text) {
  std::vector<std::uint32_t> out;
  std::size_t at = text.find('<');
  while (at != std::string_view::npos) {
    const std::size_t next = text.find('<', at + 1);
    std::string_view piece = text.substr(at + 1,
                                         next == std::string_view::npos ? std::string_view::npos : next - at - 1);
    if (std::size_t gt = piece.find('>'); gt != std::string_view::npos)
      if (auto v = parse_inner_hex(piece.substr(0, gt)); v && is_scalar(*v)) out.push_back(*v);
    at = next;
  }
  return out;
}

}  // namespace tolvarine::score_reader
