/*
 * Builds a PdfFont from a PDF font dictionary and turns character codes into Unicode with it.
 * load_pdf_font fills the record from the encoding, widths and font matrix, and the name tests
 * above it settle what the font is called and whether it holds music. The steps depend on their
 * order: renaming comes before the music test, and the size factors come last because they look at
 * the final name. decode_code then only reads the finished record.
 */
#include "pdf/pdf_font.hpp"

#include "pdf/font_names.hpp"

#include "tolvarine/score_reader/music_fonts.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

namespace tolvarine::score_reader {

// Removes one subset tag, and only a real one of six capitals and a plus: "ABCDEF+Opus" gives
// "Opus", while "Foo+Bar" stays whole.
std::string strip_font_subset_prefix(const std::string& name) {
  if (name.size() >= 7 && name[6] == '+' &&
      std::all_of(name.begin(), name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; }))
    return name.substr(7);
  return name;
}

// Stronger than strip_font_subset_prefix: everything up to the first plus goes, whatever it is,
// and then each further subset tag. "Foo+Bar" gives "Bar", and "ABCDEF+GHIJKL+Opus" gives "Opus".
std::string strip_base_font_prefixes(const std::string& name) {
  std::string n = name;
  if (auto plus = n.find('+'); plus != std::string::npos) n = n.substr(plus + 1);
  while (n.size() >= 7 && n[6] == '+' &&
         std::all_of(n.begin(), n.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; }))
    n = n.substr(7);
  return n;
}

bool is_music_font_name(const std::string& name) {
  std::string n;
  for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const char* const kWords[] = {
      "bravura", "petaluma", "leland", "emmentaler", "feta", "opus", "helsinki", "maestro",
      "sonata", "petrucci", "engraver", "mscore", "gonville", "gootville", "abc2svg", "aruvarb",
      "leipzig", "finale", "jazz", "november", "sebastian", "musisync", "musical", "fiati",
      "toccata", "broadway", "reprise", "ashmusic", "golden age", "kousaku", "metdemo", "capella",
      "tef", "nwcv", "texmusix", "tex-musix", "texxsl", "tex-xsl", "ttkstava", "aloisennew",
      "betvnfin", "stemsfin", "extrasymbols"};
  bool candidate = false;
  for (const char* w : kWords) candidate = candidate || n.find(w) != std::string::npos;
  // all_of holds for an empty range, so plain "harp" passes as "harp12" does, while "harpsichord"
  // fails.
  if (n.rfind("harp", 0) == 0 &&
      std::all_of(n.begin() + 4, n.end(), [](char c) { return c >= '0' && c <= '9'; }))
    candidate = true;
  // The Type 1 MusiXTeX fonts of TeX distributions (musix20, musixspx20).
  if (musixtex_font_kind(name)) candidate = true;
  if (!candidate) return false;
  // The veto comes last and overrides every match above: "OpusText" contains "opus" but is
  // refused.
  return n.find("text") == std::string::npos && n.find("lyrics") == std::string::npos;
}

// One matching glyph name is enough; the prefix must stand at the start of the name.
bool has_feta_glyph_names(const std::unordered_map<std::uint8_t, std::string>& names) {
  static const char* const kPrefixes[] = {"noteheads.", "rests.", "clefs.", "flags.",
                                          "accidentals.", "timesig.", "dots."};
  for (const auto& [code, name] : names)
    for (const char* p : kPrefixes)
      if (name.rfind(p, 0) == 0) return true;
  return false;
}

namespace {

// Only 0x80 to 0x9F differ from Unicode here, so other values pass unchanged: 0x93 becomes 0x201C.
// A zero in the table marks an unassigned code, which decode_code turns into no result.
std::uint32_t win_ansi_char(std::uint32_t b) {
  static const std::uint16_t k80[32] = {0x20AC, 0, 0x201A, 0x192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x2C6, 0x2030, 0x160, 0x2039, 0x152, 0, 0x17D, 0,
                                        0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x2DC, 0x2122, 0x161, 0x203A, 0x153, 0, 0x17E, 0x178};
  if (b >= 0x80 && b < 0xA0) return k80[b - 0x80];
  return b;
}

// A Finale font renamed by its family: "Opus (RepriseStd)".
std::optional<std::string> finale_opus_name(const std::string& name) {
  std::string n;
  for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Both family names have seven letters, which the substr(7) below relies on.
  if (n.size() < 7 || !(n.rfind("reprise", 0) == 0 || n.rfind("inkpen2", 0) == 0)) return std::nullopt;
  std::string rest = n.substr(7);
  while (rest.size() >= 3 && rest.compare(rest.size() - 3, 3, "std") == 0) rest.resize(rest.size() - 3);
  // "RepriseStd" leaves nothing after the family and "RepriseSpecialStd" leaves "special"; any
  // other remainder keeps its own name. For the "inkpen2" family the added "Opus" is what gives
  // is_music_font_name a word to find.
  if (rest.empty()) return "Opus (" + name + ")";
  if (rest == "special") return "OpusSpecial (" + name + ")";
  return std::nullopt;
}

}  // namespace

// The sources are tried by rank: the ToUnicode map, the glyph name from /Differences, then the
// base encoding. Once a glyph name exists its result is final, and the base encoding is not
// consulted.
std::optional<std::uint32_t> decode_code(const PdfFont& font, std::uint32_t code) {
  if (auto it = font.tounicode.find(code); it != font.tounicode.end()) return it->second;
  // Two-byte codes have no source but the ToUnicode map, and the check also makes the narrowing to
  // eight bits below lossless.
  if (font.two_byte_codes || code > 0xFF) return std::nullopt;
  const auto b = static_cast<std::uint8_t>(code);
  if (auto g = font.glyph_name_by_code.find(b); g != font.glyph_name_by_code.end())
    return unicode_of_glyph_name(g->second);
  switch (font.base_encoding) {
    case PdfFont::BaseEncoding::WinAnsi:
      if (code >= 0x20) {
        const std::uint32_t u = win_ansi_char(code);
        if (u) return u;
      }
      return std::nullopt;
    case PdfFont::BaseEncoding::MacRoman:
      if (code >= 0x20) return mac_roman_char(code);
      return std::nullopt;
    case PdfFont::BaseEncoding::Standard:
    case PdfFont::BaseEncoding::None:
      // StandardEncoding has curly quotes at 0x27 and 0x60, where ASCII has straight ones. Fonts
      // without a known encoding are read the same way, and codes from 0x7F up stay undecoded.
      if (code >= 0x20 && code < 0x7F) return code == 0x27 ? 0x2019u : code == 0x60 ? 0x2018u : code;
      return std::nullopt;
  }
  return std::nullopt;
}

// An exception while reading ends the work early, and the caller gets the font with the fields set
// up to that point.
PdfFont load_pdf_font(Obj dict) {
  PdfFont font;
  font.dictionary = dict;
  try {
    if (auto base = dict_get(dict, "/BaseFont"); base && base->isName())
      font.name = strip_base_font_prefixes(base->getName().substr(1));
    std::string subtype;
    if (auto st = dict_get(dict, "/Subtype"); st && st->isName()) subtype = st->getName().substr(1);
    const bool type0 = subtype == "Type0", type3 = subtype == "Type3";
    font.two_byte_codes = type0;
    if (!type0) {
      if (auto enc = dict_get(dict, "/Encoding"); enc && enc->isDictionary()) {
        if (auto diff = dict_get(*enc, "/Differences"); diff && diff->isArray()) {
          // A number sets the code and each name takes the next one: [65 /A /B 97 /a] names the
          // codes 65, 66 and 97.
          std::int64_t code = 0;
          for (Obj e : diff->getArrayAsVector()) {
            if (e.isInteger()) {
              code = e.getIntValue();
            } else if (e.isName()) {
              // The range is tested before narrowing, since 256 would otherwise wrap round and
              // overwrite code 0. The code still advances past a name that is not stored.
              if (code >= 0 && code < 256)
                font.glyph_name_by_code[static_cast<std::uint8_t>(code)] = e.getName().substr(1);
              ++code;
            }
          }
        }
      }
    }
    if (auto enc = dict_get(dict, "/Encoding")) {
      std::string base;
      if (enc->isName()) base = enc->getName();
      else if (auto be = dict_get(*enc, "/BaseEncoding"); be && be->isName()) base = be->getName();
      if (base == "/WinAnsiEncoding") font.base_encoding = PdfFont::BaseEncoding::WinAnsi;
      else if (base == "/MacRomanEncoding") font.base_encoding = PdfFont::BaseEncoding::MacRoman;
      else if (base == "/StandardEncoding") font.base_encoding = PdfFont::BaseEncoding::Standard;
    }
    font.tounicode = read_tounicode_map(dict);
    if (auto w = dict_get(dict, "/Widths"); w && w->isArray())
      for (Obj e : w->getArrayAsVector()) font.widths.push_back(number_value(e));
    if (auto fc = dict_get(dict, "/FirstChar"); fc && fc->isInteger()) font.first_char = fc->getIntValue();
    if (type0) {
      if (auto desc = dict_get(dict, "/DescendantFonts"); desc && desc->isArray() && desc->getArrayNItems() > 0) {
        Obj d = desc->getArrayItem(0);
        if (d.isDictionary()) {
          if (auto dw = dict_get(d, "/DW"); dw && is_number(*dw)) font.default_width = number_value(*dw);
          if (auto w = dict_get(d, "/W"); w && w->isArray()) {
            auto items = w->getArrayAsVector();
            // Converting a float outside the target range is undefined, so the value is limited
            // first. The negated test also sends NaN to 0.
            auto to_cid = [](float v) -> std::uint32_t {
              if (!(v > 0)) return 0;
              if (v >= 4294967295.0f) return 4294967295u;
              return static_cast<std::uint32_t>(v);
            };
            std::size_t i = 0;
            // /W mixes two forms: a first CID with a list of widths, or first CID, last CID and
            // one width. [10 [500 600] 20 22 700] gives 10 the width 500, 11 the width 600, and 20
            // to 22 the width 700. A malformed entry ends the loop, and the widths read so far
            // stay.
            while (i + 1 < items.size()) {
              if (!is_number(items[i])) break;
              const std::uint32_t c = to_cid(number_value(items[i]));
              if (items[i + 1].isArray()) {
                auto ws = items[i + 1].getArrayAsVector();
                // An entry that is no number is skipped but still uses up its CID, so later widths
                // keep their places.
                for (std::size_t k = 0; k < ws.size() && k < 70000; ++k)
                  if (is_number(ws[k])) font.width_by_cid[c + static_cast<std::uint32_t>(k)] = number_value(ws[k]);
                i += 2;
              } else if (is_number(items[i + 1])) {
                const std::uint32_t l = to_cid(number_value(items[i + 1]));
                if (i + 2 >= items.size() || !is_number(items[i + 2])) break;
                const float wv = number_value(items[i + 2]);
                // The 64-bit counter can step past 4294967295; a 32-bit one would wrap to 0 and
                // write over the low CIDs. The cap on n bounds the work for a huge range.
                for (std::uint64_t cid = c, n = 0; cid <= l && n < 70000; ++cid, ++n)
                  font.width_by_cid[static_cast<std::uint32_t>(cid)] = wv;
                i += 3;
              } else {
                break;
              }
            }
          }
        }
      }
    }
    // Name rules: Finale families, and Feta glyph names under another name.
    if (auto opus = finale_opus_name(font.name)) font.name = *opus;
    if (classify_music_font(font.name) != MusicFontFamily::Feta && has_feta_glyph_names(font.glyph_name_by_code)) {
      const auto dash = font.name.rfind('-');
      const std::string tail = dash == std::string::npos ? std::string() : font.name.substr(dash + 1);
      // The empty tail is excluded because all_of would accept it. "Foo-20" becomes
      // "Emmentaler-20", while "Foo-Bar" and "Foo" become "Emmentaler".
      const bool digits = !tail.empty() && std::all_of(tail.begin(), tail.end(), [](char c) { return c >= '0' && c <= '9'; });
      font.name = digits ? "Emmentaler-" + tail : "Emmentaler";
    }
    if (type0) {
      font.unicode_by_cid = font.tounicode;
      // A font with a ToUnicode map is not marked as identity, even when its encoding is.
      if (auto enc = dict.getKey("/Encoding"); enc.isName() && enc.getName().size() >= 9 &&
                                               enc.getName().rfind("/Identity", 0) == 0)
        font.is_identity = font.unicode_by_cid.empty();
    }
    // A Type 3 font counts as music whatever its name, so this can precede the naming of nameless
    // ones.
    font.is_music_font = type3 || is_music_font_name(font.name);
    Type3Name t3;
    if (type3 && font.name.empty()) {
      t3 = name_type3_font(font.glyph_name_by_code, font.first_char, font.widths);
      font.name = t3.name;
    }
    // Here a is the horizontal glyph scale, by default the usual 1/1000, and r the vertical scale
    // relative to it. The matrix [0.01 0 0 -0.02 0 0] gives a = 0.01, r = 2 and a y_direction of
    // -1.
    float a = 0.001f, r = 1;
    std::vector<float> fm;
    if (type3)
      if (auto m = dict_get(dict, "/FontMatrix"); m && m->isArray()) fm = numbers_in_array(*m);
    if (!fm.empty()) {
      a = fm[0];
      if (fm.size() >= 4) {
        if (a > 0) r = fm[3] == 0 ? 1 : std::fabs(fm[3]) / a;
        else a = 0.001f;
      } else if (a <= 0) {
        a = 0.001f;
      }
    }
    font.size_multiplier = t3.width_signature ? t3.scale * a : 1.0f;
    // Zero, infinity and NaN all fall back to 1, because the next line divides by this value.
    if (!(font.size_multiplier != 0) || !std::isfinite(font.size_multiplier)) font.size_multiplier = 1;
    // The product of width_scale and size_multiplier is a in either case, so a changed multiplier
    // does not alter the advance widths.
    font.width_scale = a / font.size_multiplier;
    font.y_direction = fm.size() >= 4 && fm[3] < 0 ? -1.0f : 1.0f;
    font.size_factor = classify_music_font(font.name) == MusicFontFamily::Mup ? r * 0.36231884f : r;
  } catch (const std::exception&) {
  }
  return font;
}

}  // namespace tolvarine::score_reader
