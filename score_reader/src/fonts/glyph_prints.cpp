#include "tolvarine/score_reader/fonts/glyph_prints.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>
#include <string>

namespace tolvarine::score_reader {

extern const char* const kGlyphPrintsText;
extern const std::size_t kGlyphPrintsTextSize;

namespace {

template <class T>
std::optional<T> parse_unsigned(std::string_view s, int base) {
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  T v{};
  auto r = std::from_chars(s.data(), s.data() + s.size(), v, base);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

GlyphPrintsMap parse_glyph_prints(std::string_view text) {
  GlyphPrintsMap out;
  out.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);  // one rehash at most
  std::unordered_map<std::string_view, std::string_view> symbols;
  std::string_view font;
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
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
      std::size_t sp = rest.find(' ');
      if (sp == std::string_view::npos) continue;
      symbols[rest.substr(0, sp)] = rest.substr(sp + 1);
      continue;
    }
    std::size_t first = line.find(' ');
    if (first == std::string_view::npos) continue;
    std::string_view fp_text = line.substr(0, first), rest = line.substr(first + 1);
    std::size_t last = rest.rfind(' ');
    if (last == std::string_view::npos) continue;
    std::string_view middle = rest.substr(0, last), index = rest.substr(last + 1);
    auto sym = symbols.find(index);
    if (sym == symbols.end()) continue;
    auto fp = parse_unsigned<std::uint64_t>(fp_text, 16);
    if (!fp) continue;
    std::size_t bar1 = middle.find('|');
    if (bar1 == std::string_view::npos) continue;
    std::size_t bar2 = middle.find('|', bar1 + 1);
    if (bar2 == std::string_view::npos) continue;
    auto code = parse_unsigned<std::uint32_t>(middle.substr(0, bar1), 10);
    if (!code) continue;
    GlyphPrint p;
    p.code = *code;
    p.symbol = sym->second;
    auto u = parse_unsigned<std::uint32_t>(middle.substr(bar1 + 1, bar2 - bar1 - 1), 16);
    if (u && *u <= 0x10ffff && !(*u >= 0xd800 && *u <= 0xdfff)) p.unicode = *u;
    std::string_view name = middle.substr(bar2 + 1);
    if (!name.empty()) p.name = name;
    out[{font, *fp}] = p;
  }
  return out;
}

PrintFontIndex index_prints_by_fingerprint(const GlyphPrintsMap& prints) {
  PrintFontIndex index;
  index.reserve(prints.size());
  for (const auto& [key, print] : prints)
    if (key.font != "MScore" && key.font != "Type3 Sonata") index[key.fingerprint].push_back(key.font);
  return index;
}

std::string_view glyph_prints_text() { return {kGlyphPrintsText, kGlyphPrintsTextSize}; }

// Both tables live as long as the process: freeing their thousands of
// entries at exit would only lengthen the end of a short run.
const GlyphPrintsMap& load_glyph_prints() {
  static const GlyphPrintsMap& prints = *new GlyphPrintsMap(parse_glyph_prints(glyph_prints_text()));
  return prints;
}

const PrintFontIndex& print_fonts_by_fingerprint() {
  static const PrintFontIndex& index = *new PrintFontIndex(index_prints_by_fingerprint(load_glyph_prints()));
  return index;
}

bool prints_disabled_from(const char* no_prints) { return no_prints && std::string_view(no_prints) == "1"; }

bool prints_disabled() {
  static const bool off = prints_disabled_from(std::getenv("SCORE_READER_NO_PRINTS"));
  return off;
}

const GlyphPrint* lookup_glyph_print(std::string_view font, std::uint64_t fingerprint) {
  if (prints_disabled()) return nullptr;
  const auto& prints = load_glyph_prints();
  auto it = prints.find({font, fingerprint});
  return it == prints.end() ? nullptr : &it->second;
}

std::optional<std::string_view> identify_font_by_prints(std::span<const std::uint64_t> prints,
                                                        const PrintFontIndex& index, std::size_t least) {
  std::vector<std::uint64_t> distinct(prints.begin(), prints.end());
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  std::vector<const std::vector<std::string_view>*> found;
  std::map<std::string_view, std::size_t> counts;
  for (std::uint64_t p : distinct) {
    auto it = index.find(p);
    if (it == index.end()) continue;
    found.push_back(&it->second);
    for (auto name : it->second) ++counts[name];
  }
  if (found.empty()) return std::nullopt;
  std::string_view best;
  std::size_t best_count = 0;
  bool tie = false;
  for (const auto& [name, n] : counts) {
    if (n > best_count) best = name, best_count = n, tie = false;
    else if (n == best_count) tie = true;
  }
  if (best_count < least || tie) return std::nullopt;
  for (const auto* list : found)
    if (std::find(list->begin(), list->end(), best) == list->end()) return std::nullopt;
  return best;
}

}  // namespace tolvarine::score_reader
