/*
 * Fetches the embedded program behind a font dictionary or descriptor, and picks a name for a Type
 * 3 font from its glyph names and widths. The fetchers walk the dictionaries step by step and give
 * none at the first missing or mistyped entry. The naming runs its tests in a fixed order, from
 * specific width tables down to a plain fallback, and they read widths through one bounds-checked
 * lookup. Nothing is kept between calls.
 */
#include "pdf/font_names.hpp"

#include "pdf/name_text.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>

namespace tolvarine::score_reader {

std::optional<std::string> read_descendant_font_program(Obj font) {
  try {
    auto desc = dict_get(font, "/DescendantFonts");
    if (!desc || !desc->isArray() || desc->getArrayNItems() == 0) return std::nullopt;
    Obj d = desc->getArrayItem(0);
    if (!d.isDictionary()) return std::nullopt;
    // Nothing is returned when CIDs go through a map of their own, since the program alone would
    // not tell which glyph a CID selects; a missing map passes like /Identity.
    if (auto map = dict_get(d, "/CIDToGIDMap"); map && !(map->isName() && map->getName() == "/Identity"))
      return std::nullopt;
    auto fd = dict_get(d, "/FontDescriptor");
    if (!fd || !fd->isDictionary()) return std::nullopt;
    auto file = dict_get(*fd, "/FontFile2");
    if (!file) file = dict_get(*fd, "/FontFile3");
    if (!file || !file->isStream()) return std::nullopt;
    return stream_bytes_or_raw(*file);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<std::string> font_stream_bytes(Obj descriptor, const char* key) {
  try {
    const std::string k = std::string("/") + key;
    auto file = dict_get(descriptor, k.c_str());
    if (!file || !file->isStream()) return std::nullopt;
    return stream_bytes_or_raw(*file);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<std::string> read_truetype_font_file(Obj font) {
  try {
    auto fd = dict_get(font, "/FontDescriptor");
    if (!fd || !fd->isDictionary()) return std::nullopt;
    auto file = dict_get(*fd, "/FontFile2");
    if (!file || !file->isStream()) return std::nullopt;
    return stream_bytes_or_raw(*file);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

namespace {

std::optional<float> width_of(std::int64_t code, std::int64_t first_char, const std::vector<float>& widths) {
  // Widths start at first_char: with 50, code 52 reads widths[2], and code 49 gives -1 and so
  // none.
  const std::int64_t i = code - first_char;
  if (i < 0 || i >= static_cast<std::int64_t>(widths.size())) return std::nullopt;
  return widths[static_cast<std::size_t>(i)];
}

// References are fractions of the font's scale: at scale 1000, code 51 is expected near 510. None
// of these codes is a zero-width one, so a positive width can be asked of them all.
std::optional<float> reference_of(std::uint8_t code) {
  switch (code) {
    case 50:
    case 52:
    case 53:
    case 54: return 0.3f;
    case 51: return 0.51f;
    case 60:
    case 61: return 0.372f;
    case 71:
    case 73: return 0.8f;
    case 72:
    case 74: return 0.7f;
    default: return std::nullopt;
  }
}

bool zero_width_code(std::uint8_t c) { return c == 0 || c == 7 || c == 8 || c == 9 || (c >= 40 && c <= 47); }

bool is_type3_mup_font(const GlyphNames& names, std::int64_t first_char, const std::vector<float>& widths) {
  struct Row {
    const char* name;
    float least, greatest;
    int cls;
  };
  static const Row kRows[] = {
      {"exclam", 840, 860, 3}, {"at", 840, 860, 3},          {"A", 1790, 1800, 6},      {"B", 1840, 1840, 6},
      {"C", 1540, 1540, 6},    {"colon", 1380, 1380, 2},     {"E", 1080, 1080, 2},      {"F", 880, 900, 2},
      {"G", 840, 860, 2},      {"H", 640, 650, 4},           {"I", 640, 650, 4},        {"M", 650, 650, 3},
      {"N", 750, 760, 3},      {"O", 830, 840, 3},           {"P", 940, 940, 3},        {"T", 280, 280, 13},
      {"U", 520, 520, 5},      {"V", 700, 700, 5},           {"W", 580, 590, 5},        {"t", 1100, 1110, 10},
      {"u", 1110, 1110, 11},   {"asterisk", 1440, 1440, 30}, {"three", 1640, 1640, 30}, {"seven", 1320, 1320, 30},
      {"nine", 0, 0, 30}};
  int matched = 0;
  bool group = false;
  for (const auto& [code, name] : names) {
    for (const Row& r : kRows) {
      if (name != r.name || !(r.least > 0)) continue;
      // A code outside the widths counts as 0, below every range tried here, so one listed glyph
      // without a width rejects the font, as does one 6 units out of range.
      const float w = width_of(code, first_char, widths).value_or(0);
      if (w < r.least - 5 || w > r.greatest + 5) return false;
      ++matched;
      group = group || r.cls == 2;
    }
  }
  // Besides three matches, one must be of class 2: colon, E, F or G.
  return matched >= 3 && group;
}

bool is_texmusix_type3_widths(const GlyphNames& names, std::int64_t first_char, const std::vector<float>& widths) {
  if (names.empty()) return false;
  for (const auto& [code, name] : names)
    if (name.size() < 2 || name.size() > 3 || name[0] != 'x' || !name_text::all_hex(std::string_view(name).substr(1)))
      return false;
  static const std::pair<int, float> kWants[] = {{50, 300}, {51, 510}, {52, 300}, {53, 300}, {54, 300}, {71, 800},
                                                 {72, 700}, {73, 800}, {74, 700}, {7, 0},    {8, 0}};
  // The codes are looked up whether or not a glyph is named there, so the widths must cover codes
  // 50 to 54 and 71 to 74 as well as 7 and 8.
  for (auto [code, want] : kWants) {
    auto w = width_of(code, first_char, widths);
    if (!w || !(std::fabs(*w - want) < 1)) return false;
  }
  return true;
}

}  // namespace

std::pair<bool, float> match_musixtex_type3_widths(const GlyphNames& names, std::int64_t first_char,
                                                   const std::vector<float>& widths) {
  std::vector<std::pair<float, float>> kept;  // (reference, width)
  bool has_zero_code = false;
  for (const auto& [code, name] : names) {
    auto w = width_of(code, first_char, widths);
    if (!w) continue;
    if (zero_width_code(code)) {
      if (!(*w == 0)) return {false, 0};
      has_zero_code = true;
    }
    if (auto ref = reference_of(code)) kept.push_back({*ref, *w});
  }
  if (kept.empty()) return {false, 0};
  std::vector<float> ratios;
  for (auto [ref, w] : kept) {
    if (!(w > 0)) return {false, 0};
    ratios.push_back(w / ref);
  }
  std::sort(ratios.begin(), ratios.end());
  // With an even count this takes the upper of the middle two: ratios 990 and 1000 give 1000.
  const float m = ratios[ratios.size() / 2];
  std::set<unsigned> refs;
  for (auto [ref, w] : kept) {
    // The tolerance is 3 percent, or 0.75 where that is larger: at scale 1000, reference 0.3
    // accepts about 291 to 309.
    if (!(std::fabs(w - m * ref) <= std::max(0.03f * ref * m, 0.75f))) return {false, 0};
    refs.insert(static_cast<unsigned>(ref * 1000));
  }
  // Distinct references count, not codes: 50, 52 and 53 share 0.3 and make one. The scale is
  // returned even when the signature is false here, while the rejections above return 0.
  return {refs.size() >= 3 || has_zero_code, m};
}

Type3Name name_type3_font(const GlyphNames& names, std::int64_t first_char, const std::vector<float>& widths) {
  Type3Name out;
  std::tie(out.width_signature, out.scale) = match_musixtex_type3_widths(names, first_char, widths);
  // Mup is tried first, and its name can stand beside a true width_signature, which is filled in
  // before.
  if (is_type3_mup_font(names, first_char, widths)) {
    out.name = "Type3 Mup";
  } else if (is_texmusix_type3_widths(names, first_char, widths) || out.width_signature) {
    out.name = "TeX-musix (Type3)";
  } else {
    bool xsl = !names.empty();
    for (const auto& [code, name] : names)
      xsl = xsl && (name.size() == 2 || name.size() == 3) && name[0] == 'x' &&
            name_text::all_hex(std::string_view(name).substr(1));
    // Needs a zero width at each code from 0 to 99, so a first_char above 0 already fails at code
    // 0.
    for (int code = 0; xsl && code < 100; ++code) {
      auto w = width_of(code, first_char, widths);
      xsl = w && *w == 0;
    }
    if (xsl) {
      out.name = "TeX-xsl (Type3)";
    } else {
      bool oe = false, other = false;
      for (const auto& [code, name] : names) {
        oe = oe || name == "oe";
        other = other || name == "exclam" || name == "question" || name == "ampersand";
      }
      out.name = oe && other ? "Type3 Sonata" : "Type3";
    }
  }
  return out;
}

}  // namespace tolvarine::score_reader
