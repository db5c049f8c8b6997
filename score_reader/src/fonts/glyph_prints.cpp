#include "tolvarine/score_reader/fonts/glyph_prints.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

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

namespace {

// Calls `take(key, print)` for each print line of the text, in order.
template <class Take>
void for_each_glyph_print(std::string_view text, Take take) {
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
    take(PrintKey{font, *fp}, p);
  }
}

bool key_before(const PrintKey& a, const PrintKey& b) {
  return a.fingerprint != b.fingerprint ? a.fingerprint < b.fingerprint : a.font < b.font;
}

// MuseScore's own symbol fonts name no font by their prints.
bool indexed_font(std::string_view font) { return font != "MScore" && font != "Type3 Sonata"; }

template <class Prints>
PrintFontIndex index_by_fingerprint(const Prints& prints) {
  PrintFontIndex index;
  index.reserve(prints.size());
  for (const auto& [key, print] : prints)
    if (indexed_font(key.font)) index[key.fingerprint].push_back(key.font);
  return index;
}

// The fonts listed under each fingerprint, as the index has them: a sorted
// column of fingerprints beside their font names, made in one pass over the
// sorted table.
struct FlatFontIndex {
  std::vector<std::uint64_t> fingerprints;
  std::vector<std::string_view> fonts;
  std::span<const std::string_view> fonts_of(std::uint64_t fingerprint) const {
    const auto lo = std::lower_bound(fingerprints.begin(), fingerprints.end(), fingerprint);
    const auto hi = std::upper_bound(lo, fingerprints.end(), fingerprint);
    return {fonts.data() + (lo - fingerprints.begin()), static_cast<std::size_t>(hi - lo)};
  }
};

const FlatFontIndex& flat_font_index() {
  static const FlatFontIndex& index = *[] {
    auto* made = new FlatFontIndex;
    const GlyphPrintTable& table = load_glyph_prints();
    made->fingerprints.reserve(table.size());
    made->fonts.reserve(table.size());
    for (const auto& [key, print] : table)
      if (indexed_font(key.font)) made->fingerprints.push_back(key.fingerprint), made->fonts.push_back(key.font);
    return made;
  }();
  return index;
}

// The font named by the most prints; `fonts_of` gives the fonts listed
// under a fingerprint (none when it is not listed).
template <class FontsOf>
std::optional<std::string_view> identify_font(std::span<const std::uint64_t> prints, FontsOf fonts_of,
                                              std::size_t least) {
  std::vector<std::uint64_t> distinct(prints.begin(), prints.end());
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  std::vector<std::span<const std::string_view>> found;
  std::map<std::string_view, std::size_t> counts;
  for (std::uint64_t p : distinct) {
    const std::span<const std::string_view> fonts = fonts_of(p);
    if (fonts.empty()) continue;
    found.push_back(fonts);
    for (auto name : fonts) ++counts[name];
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
  for (const auto& list : found)
    if (std::find(list.begin(), list.end(), best) == list.end()) return std::nullopt;
  return best;
}

}  // namespace

GlyphPrintsMap parse_glyph_prints(std::string_view text) {
  GlyphPrintsMap out;
  out.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);  // one rehash at most
  for_each_glyph_print(text, [&](const PrintKey& key, const GlyphPrint& print) { out[key] = print; });
  return out;
}

GlyphPrintTable parse_glyph_print_table(std::string_view text) {
  GlyphPrintTable table;
  table.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  for_each_glyph_print(text, [&](const PrintKey& key, const GlyphPrint& print) { table.emplace_back(key, print); });
  std::stable_sort(table.begin(), table.end(),
                   [](const auto& a, const auto& b) { return key_before(a.first, b.first); });
  // Of the entries of one key, the last given stays.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (i + 1 < table.size() && table[i + 1].first == table[i].first) continue;
    table[kept++] = table[i];
  }
  table.resize(kept);
  return table;
}

PrintFontIndex index_prints_by_fingerprint(const GlyphPrintsMap& prints) { return index_by_fingerprint(prints); }

std::string_view glyph_prints_text() { return {kGlyphPrintsText, kGlyphPrintsTextSize}; }

// The tables live as long as the process: freeing their thousands of
// entries at exit would only lengthen the end of a short run.
const GlyphPrintTable& load_glyph_prints() {
  static const GlyphPrintTable& prints = *new GlyphPrintTable(parse_glyph_print_table(glyph_prints_text()));
  return prints;
}

const PrintFontIndex& print_fonts_by_fingerprint() {
  static const PrintFontIndex& index = *new PrintFontIndex(index_by_fingerprint(load_glyph_prints()));
  return index;
}

bool prints_disabled_from(const char* no_prints) { return no_prints && std::string_view(no_prints) == "1"; }

bool prints_disabled() {
  static const bool off = prints_disabled_from(std::getenv("SCORE_READER_NO_PRINTS"));
  return off;
}

const GlyphPrint* lookup_glyph_print(std::string_view font, std::uint64_t fingerprint) {
  if (prints_disabled()) return nullptr;
  const GlyphPrintTable& prints = load_glyph_prints();
  const PrintKey key{font, fingerprint};
  const auto it = std::lower_bound(prints.begin(), prints.end(), key,
                                   [](const auto& entry, const PrintKey& k) { return key_before(entry.first, k); });
  return it == prints.end() || !(it->first == key) ? nullptr : &it->second;
}

std::optional<std::string_view> identify_font_by_prints(std::span<const std::uint64_t> prints,
                                                        const PrintFontIndex& index, std::size_t least) {
  return identify_font(
      prints,
      [&](std::uint64_t p) {
        const auto it = index.find(p);
        return it == index.end() ? std::span<const std::string_view>{} : std::span<const std::string_view>(it->second);
      },
      least);
}

std::optional<std::string_view> identify_font_by_prints(std::span<const std::uint64_t> prints, std::size_t least) {
  const FlatFontIndex& index = flat_font_index();
  return identify_font(
      prints, [&](std::uint64_t p) { return index.fonts_of(p); }, least);
}

}  // namespace tolvarine::score_reader
