// Loading a page's font dictionaries: their names told as music fonts,
// their widths, codes and Unicode values, the metrics of known fonts.
#include "symbols/font_loading.hpp"

#include "pdf/font.hpp"
#include "pdf/font_names.hpp"
#include "symbols/text_showing.hpp"

#include "fonts/glyph_metrics.hpp"
#include "pdf/name_text.hpp"
#include "tolvarine/score_reader/fonts/cff.hpp"
#include "tolvarine/score_reader/fonts/truetype.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

namespace tolvarine::score_reader {

// The name is lower-cased and needs one of the known words anywhere in it, or one of the two extra
// rules below. "OpusStd" passes, while "OpusText" is turned down by the last test although it
// contains "opus".
bool is_music_font_name(const std::string& name) {
  std::string n;
  for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const char* const kWords[] = {
      "bravura",  "petaluma", "leland",      "emmentaler", "feta",       "opus",      "helsinki", "maestro",
      "sonata",   "petrucci", "engraver",    "mscore",     "gonville",   "gootville", "abc2svg",  "aruvarb",
      "leipzig",  "finale",   "jazz",        "november",   "sebastian",  "musisync",  "musical",  "fiati",
      "toccata",  "broadway", "reprise",     "ashmusic",   "golden age", "kousaku",   "metdemo",  "capella",
      "tef",      "nwcv",     "texmusix",    "tex-musix",  "texxsl",     "tex-xsl",   "ttkstava", "aloisennew",
      "betvnfin", "stemsfin", "extrasymbols"};
  bool candidate = false;
  for (const char* w : kWords) candidate = candidate || n.find(w) != std::string::npos;
  // A bare "harp" passes because all_of holds for an empty range, and so does "harp12", but
  // "harpsichord" does not. recognise_font_name relies on this when it names a font "Harp".
  if (n.rfind("harp", 0) == 0 && std::all_of(n.begin() + 4, n.end(), [](char c) { return c >= '0' && c <= '9'; }))
    candidate = true;
  // The Type 1 MusiXTeX fonts of TeX distributions (musix20, musixspx20).
  if (musixtex_font_kind(name)) candidate = true;
  if (!candidate) return false;
  // This comes last so that it overrides every way of becoming a candidate.
  return n.find("text") == std::string::npos && n.find("lyrics") == std::string::npos;
}

// LilyPond sets fingerings and figures in a font of their number glyphs
// alone (fattened.two ...): with its name hidden, those names still say
// Emmentaler.
bool has_feta_glyph_names(const std::unordered_map<std::uint8_t, std::string>& names) {
  static const char* const kPrefixes[] = {"noteheads.",   "rests.",   "clefs.", "flags.",
                                          "accidentals.", "timesig.", "dots.",  "fattened."};
  // One matching name is enough here, whereas has_feta_brace_names needs all names to fit.
  for (const auto& [code, name] : names)
    for (const char* p : kPrefixes)
      if (name.rfind(p, 0) == 0) return true;
  return false;
}

bool has_feta_brace_names(const std::unordered_map<std::uint8_t, std::string>& names) {
  bool any = false;
  for (const auto& [code, name] : names) {
    if (name == ".notdef") continue;
    if (name.size() <= 5 || name.rfind("brace", 0) != 0 ||
        !std::all_of(name.begin() + 5, name.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
    any = true;
  }
  return any;
}

namespace {

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F, so just those bytes go through the
// table: 0x93 gives U+201C. A zero marks an undefined byte, which decode_code turns into no value.
std::uint32_t win_ansi_char(std::uint32_t b) {
  static const std::uint16_t k80[32] = {0x20AC, 0,      0x201A, 0x192,  0x201E, 0x2026, 0x2020, 0x2021,
                                        0x2C6,  0x2030, 0x160,  0x2039, 0x152,  0,      0x17D,  0,
                                        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x2DC,  0x2122, 0x161,  0x203A, 0x153,  0,      0x17E,  0x178};
  if (b >= 0x80 && b < 0xA0) return k80[b - 0x80];
  return b;
}

// A Finale font renamed by its family: "Opus (RepriseStd)".
std::optional<std::string> finale_opus_name(const std::string& name) {
  std::string n;
  for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Both family prefixes are seven letters long, which is what the substr below counts on.
  if (n.size() < 7 || !(n.rfind("reprise", 0) == 0 || n.rfind("inkpen2", 0) == 0)) return std::nullopt;
  std::string rest = n.substr(7);
  while (rest.size() >= 3 && rest.compare(rest.size() - 3, 3, "std") == 0) rest.resize(rest.size() - 3);
  // "RepriseStd" loses its "std", leaves nothing and becomes "Opus (RepriseStd)". A remainder of
  // "special" gives OpusSpecial, and any other remainder leaves the font's name alone.
  if (rest.empty()) return "Opus (" + name + ")";
  if (rest == "special") return "OpusSpecial (" + name + ")";
  return std::nullopt;
}

float code_width(const PdfFont& f, std::int64_t code) {
  // widths[0] belongs to first_char. The signed 64-bit difference makes a code below it negative
  // instead of wrapping, and a code outside the array has width 0.
  const std::int64_t i = code - f.first_char;
  return i >= 0 && i < static_cast<std::int64_t>(f.widths.size()) ? f.widths[static_cast<std::size_t>(i)] : 0.0f;
}

// Widths by private-use code point, which recognise_font_name compares with the font's own. No
// value means the code point is not in the table, which is different from a width that disagrees.
std::optional<float> opus_width(std::uint32_t cp) {
  static const std::pair<std::uint32_t, float> kRows[] = {
      {0xF031, 273}, {0xF032, 416}, {0xF033, 395}, {0xF034, 423}, {0xF035, 400}, {0xF036, 407}, {0xF037, 395},
      {0xF038, 397}, {0xF039, 414}, {0xF03E, 462}, {0xF03F, 773}, {0xF042, 772}, {0xF043, 437}, {0xF04A, 338},
      {0xF04B, 337}, {0xF04D, 555}, {0xF04F, 375}, {0xF052, 338}, {0xF054, 573}, {0xF055, 677}, {0xF057, 776},
      {0xF062, 293}, {0xF063, 435}, {0xF06A, 245}, {0xF06D, 564}, {0xF06E, 254}, {0xF072, 256}, {0xF075, 680},
      {0xF077, 540}, {0xF07E, 188}, {0xF0A1, 999}, {0xF0A8, 435}, {0xF0AE, 181}, {0xF0B2, 245}, {0xF0B3, 366},
      {0xF0B5, 780}, {0xF0B7, 361}, {0xF0C5, 423}, {0xF0CE, 291}, {0xF0CF, 423}, {0xF0D9, 469}, {0xF0DD, 648},
      {0xF0E4, 337}, {0xF0EE, 365}, {0xF0EF, 358}, {0xF0FA, 435}, {0xF025, 698}, {0xF022, 415}, {0xF023, 324},
      {0xF026, 800}, {0xF027, 239}, {0xF02D, 428}, {0xF02B, 382}, {0xF02C, 215}, {0xF030, 435}, {0xF02E, 179},
      {0xF02F, 425}};
  for (auto [c, w] : kRows)
    if (c == cp) return w;
  return std::nullopt;
}

// The same kind of table for OpusSpecial. Some code points stand in both tables with different
// widths: 0xF03E is 462 in Opus and 240 here, so the widths can tell the two fonts apart.
std::optional<float> opus_special_width(std::uint32_t cp) {
  static const std::pair<std::uint32_t, float> kRows[] = {
      {0xF025, 405}, {0xF03A, 111}, {0xF03B, 168}, {0xF03C, 159}, {0xF03D, 1180}, {0xF03E, 240}, {0xF03F, 583},
      {0xF061, 431}, {0xF062, 495}, {0xF065, 317}, {0xF072, 794}, {0xF073, 795},  {0xF07B, 189}, {0xF07E, 473},
      {0xF088, 400}, {0xF08C, 400}, {0xF0A1, 504}, {0xF0A2, 424}, {0xF0A4, 649},  {0xF0A6, 114}, {0xF0A9, 573},
      {0xF0AA, 133}, {0xF0AE, 434}, {0xF0B4, 753}, {0xF0B5, 209}, {0xF0B7, 332},  {0xF0B8, 227}, {0xF0BA, 611},
      {0xF0BC, 167}, {0xF0BD, 165}, {0xF0BE, 392}, {0xF0BF, 328}, {0xF0C0, 96},   {0xF0C5, 768}, {0xF0CF, 294},
      {0xF0D2, 392}, {0xF0D3, 387}, {0xF0D4, 384}, {0xF0DC, 316}, {0xF0DE, 434},  {0xF0E0, 520}, {0xF0E1, 520},
      {0xF0E2, 520}, {0xF0E3, 520}, {0xF0E4, 520}, {0xF0E5, 520}, {0xF0E6, 520},  {0xF0EA, 260}, {0xF0F2, 228},
      {0xF0F3, 227}, {0xF0F7, 447}};
  for (auto [c, w] : kRows)
    if (c == cp) return w;
  return std::nullopt;
}

// Recognises the font by its glyph widths, since a driver name says nothing of the typeface. Names
// outside the table do not reject the font at once but count against the share required at the
// end.
bool is_nwcv_pscript_font(const PdfFont& f) {
  if (!name_text::is_truetype_driver_name(f.name) || f.name.substr(f.name.size() - 3) != "t00" ||
      f.glyph_name_by_code.empty())
    return false;
  static const std::pair<const char*, float> kRows[] = {{"a", 535},
                                                        {"b", 564},
                                                        {"d", 191},
                                                        {"e", 144},
                                                        {"f", 166},
                                                        {"i", 318},
                                                        {"j", 244},
                                                        {"k", 244},
                                                        {"l", 342},
                                                        {"m", 342},
                                                        {"n", 243},
                                                        {"o", 214},
                                                        {"y", 448},
                                                        {"z", 93},
                                                        {"D", 316},
                                                        {"I", 140},
                                                        {"J", 93},
                                                        {"M", 136},
                                                        {"quotesinglbase", 210},
                                                        {"daggerdbl", 208},
                                                        {"two", 307},
                                                        {"three", 296},
                                                        {"four", 307},
                                                        {"six", 305},
                                                        {"eight", 296},
                                                        {"nine", 302},
                                                        {"A", 236},
                                                        {"C", 267},
                                                        {"R", 369},
                                                        {"S", 663},
                                                        {"T", 622},
                                                        {"U", 359},
                                                        {"V", 597}};
  std::size_t matched = 0;
  bool letter = false;
  for (const auto& [code, name] : f.glyph_name_by_code)
    for (auto [n, w] : kRows)
      if (name == n) {
        // A single listed glyph whose width is off by 1.5 or more rejects the font. The negated
        // comparison rejects NaN as well.
        if (!(std::fabs(w - code_width(f, code)) < 1.5f)) return false;
        ++matched;
        letter = letter || name == "i" || name == "j" || name == "k";
      }
  // At least five glyphs must match, one of them i, j or k, and matches must make up four fifths
  // of all names: with 10 names, 8 matches pass (40 >= 40) and 7 do not (35 < 40).
  return matched >= 5 && letter && 5 * matched >= 4 * f.glyph_name_by_code.size();
}

// Names given to fonts whose BaseFont hides what they are.
void recognise_font_name(PdfFont& f, const std::vector<std::uint32_t>& points) {
  if (name_text::is_truetype_driver_name(f.name)) {
    std::vector<std::string> names;
    for (const auto& [c, n] : f.glyph_name_by_code) names.push_back(n);
    // A few characters of the ToUnicode map are added under their glyph names, so a font without
    // those names can pass the same tests below.
    for (std::uint32_t p : points) {
      if (p == '!') names.push_back("exclam");
      if (p == '&') names.push_back("ampersand");
      if (p == '?') names.push_back("question");
      if (p == 0x153) names.push_back("oe");
    }
    auto has = [&](const char* n) { return std::find(names.begin(), names.end(), n) != names.end(); };
    std::optional<std::string> candidate;
    if (has("uniF0CF") && (has("uniF026") || has("uniF03F"))) candidate = "Opus";
    else if (has("oe") && (has("exclam") || has("question") || has("ampersand"))) candidate = "Type3 Sonata";
    if (!candidate && !f.glyph_name_by_code.empty()) {
      // `all` stays true only while each glyph has an Opus width within 5 units. `special` counts
      // the glyphs that fit OpusSpecial. A name without a Unicode value ends the comparison and
      // rules out both answers.
      bool all = true, dropped = false;
      int special = 0;
      for (const auto& [code, name] : f.glyph_name_by_code) {
        auto cp = unicode_of_glyph_name(name);
        if (!cp) {
          dropped = true;
          break;
        }
        const float w = code_width(f, code);
        auto ow = opus_width(*cp);
        if (!ow || std::fabs(*ow - w) > 5) all = false;
        if (auto sw = opus_special_width(*cp)) {
          // One wrong width sets -1 for good, since counting goes on only from zero up. A code
          // point that OpusSpecial does not list leaves the count as it is.
          if (std::fabs(*sw - w) > 5) special = -1;
          else if (special >= 0) ++special;
        }
      }
      if (!dropped) {
        // Opus is preferred because it needs every glyph to fit, while OpusSpecial needs one fit
        // and no misfit.
        if (all) candidate = "Opus";
        else if (special >= 1) candidate = "OpusSpecial";
      }
    }
    // The widths of this table are tried only when no earlier rule named the font, and a font that
    // no rule names keeps its driver name.
    if (!candidate && is_nwcv_pscript_font(f)) candidate = "NWCV (PScript)";
    if (candidate) f.name = *candidate;
  }
  // "F" and digits alone is too weak a sign, so the private-use characters tested below must also
  // be in the ToUnicode text before the font is called Sonata.
  if (f.name.size() > 1 && f.name[0] == 'F' &&
      std::all_of(f.name.begin() + 1, f.name.end(), [](char c) { return c >= '0' && c <= '9'; }) && !points.empty()) {
    auto has = [&](std::uint32_t p) { return std::find(points.begin(), points.end(), p) != points.end(); };
    if (has(0xF0CF) && (has(0xF03F) || has(0xF026))) f.name = "Sonata";
  }
  // Twelve characters mean "font" and at least eight hexadecimal digits. Since the glyph names
  // tell nothing here, the decision rests on the values of the ToUnicode map.
  if (f.name.size() >= 12 && f.name.rfind("font", 0) == 0 && name_text::all_hex(std::string_view(f.name).substr(4)) &&
      !f.tounicode.empty()) {
    bool cf = false, amp = false, vowel = false;
    for (const auto& [code, v] : f.tounicode) {
      cf = cf || v == 0xCF;
      amp = amp || v == '&' || v == '?';
      vowel = vowel || v == 'a' || v == 'e' || v == 'i' || v == 'o' || v == 't';
    }
    // The map must hold 0xCF and one of the clef characters & or ?. Any of a, e, i, o or t speaks
    // for ordinary text and prevents the renaming. is_music_font_name accepts the new name.
    if (cf && amp && !vowel) f.name = "Harp";
  }
}

// The glyph names of the TeX T1 (Cork) encoding, codes 0 to 31 and 127 to 255.
const char* const kT1Low[32] = {"grave",
                                "acute",
                                "circumflex",
                                "tilde",
                                "dieresis",
                                "hungarumlaut",
                                "ring",
                                "caron",
                                "breve",
                                "macron",
                                "dotaccent",
                                "cedilla",
                                "ogonek",
                                "quotesinglbase",
                                "guilsinglleft",
                                "guilsinglright",
                                "quotedblleft",
                                "quotedblright",
                                "quotedblbase",
                                "guillemotleft",
                                "guillemotright",
                                "endash",
                                "emdash",
                                "cwm",
                                "perthousand",
                                "dotlessi",
                                "dotlessj",
                                "ff",
                                "fi",
                                "fl",
                                "ffi",
                                "ffl"};
// Entry i stands for code 127 + i, so the 129 entries end at code 255 with "germandbls". The order
// is the data: moving an entry changes the codes.
const char* const kT1High[129] = {
    "sfthyphen", "Abreve",    "Aogonek", "Cacute",      "Ccaron",      "Dcaron",      "Ecaron",     "Eogonek",
    "Gbreve",    "Lacute",    "Lcaron",  "Lslash",      "Nacute",      "Ncaron",      "Eng",        "Ohungarumlaut",
    "Racute",    "Rcaron",    "Sacute",  "Scaron",      "Scedilla",    "Tcaron",      "Tcedilla",   "Uhungarumlaut",
    "Uring",     "Ydieresis", "Zacute",  "Zcaron",      "Zdotaccent",  "IJ",          "Idotaccent", "dcroat",
    "section",   "abreve",    "aogonek", "cacute",      "ccaron",      "dcaron",      "ecaron",     "eogonek",
    "gbreve",    "lacute",    "lcaron",  "lslash",      "nacute",      "ncaron",      "eng",        "ohungarumlaut",
    "racute",    "rcaron",    "sacute",  "scaron",      "scedilla",    "tcaron",      "tcedilla",   "uhungarumlaut",
    "uring",     "ydieresis", "zacute",  "zcaron",      "zdotaccent",  "ij",          "exclamdown", "questiondown",
    "sterling",  "Agrave",    "Aacute",  "Acircumflex", "Atilde",      "Adieresis",   "Aring",      "AE",
    "Ccedilla",  "Egrave",    "Eacute",  "Ecircumflex", "Edieresis",   "Igrave",      "Iacute",     "Icircumflex",
    "Idieresis", "Eth",       "Ntilde",  "Ograve",      "Oacute",      "Ocircumflex", "Otilde",     "Odieresis",
    "OE",        "Oslash",    "Ugrave",  "Uacute",      "Ucircumflex", "Udieresis",   "Yacute",     "Thorn",
    "SS",        "agrave",    "aacute",  "acircumflex", "atilde",      "adieresis",   "aring",      "ae",
    "ccedilla",  "egrave",    "eacute",  "ecircumflex", "edieresis",   "igrave",      "iacute",     "icircumflex",
    "idieresis", "eth",       "ntilde",  "ograve",      "oacute",      "ocircumflex", "otilde",     "odieresis",
    "oe",        "oslash",    "ugrave",  "uacute",      "ucircumflex", "udieresis",   "yacute",     "thorn",
    "germandbls"};

// Finds the T1 code by the name's place in the two tables: "endash" is entry 21 of the low one and
// gives 21, "germandbls" is entry 128 of the high one and gives 255. Names of codes 32 to 126 are
// in neither table and give no value.
std::optional<std::int32_t> t1_code_of_name(std::string_view name) {
  for (int i = 0; i < 32; ++i)
    if (name == kT1Low[i]) return i;
  for (int i = 0; i < 129; ++i)
    if (name == kT1High[i]) return 127 + i;
  return std::nullopt;
}

std::optional<std::int32_t> t1_code_of_char(std::uint32_t ch) {
  // In these ranges T1 and Latin-1 hold the same letters at the same codes. 0xD7, 0xDF, 0xF7 and
  // 0xFF are left out because they differ: 0xDF and 0xFF are found by name below, and the
  // multiplication and division signs have no T1 code.
  if ((ch >= 0xC0 && ch <= 0xD6) || (ch >= 0xD8 && ch <= 0xDE) || (ch >= 0xE0 && ch <= 0xF6) ||
      (ch >= 0xF8 && ch <= 0xFE))
    return static_cast<std::int32_t>(ch);
  static const std::pair<std::uint32_t, const char*> kChars[] = {{0x60, "grave"},
                                                                 {0xA1, "exclamdown"},
                                                                 {0xA3, "sterling"},
                                                                 {0xA7, "section"},
                                                                 {0xA8, "dieresis"},
                                                                 {0xAB, "guillemotleft"},
                                                                 {0xAF, "macron"},
                                                                 {0xB4, "acute"},
                                                                 {0xB8, "cedilla"},
                                                                 {0xBB, "guillemotright"},
                                                                 {0xBF, "questiondown"},
                                                                 {0xDF, "germandbls"},
                                                                 {0xFF, "ydieresis"},
                                                                 {0x131, "dotlessi"},
                                                                 {0x141, "Lslash"},
                                                                 {0x142, "lslash"},
                                                                 {0x152, "OE"},
                                                                 {0x153, "oe"},
                                                                 {0x160, "Scaron"},
                                                                 {0x161, "scaron"},
                                                                 {0x178, "Ydieresis"},
                                                                 {0x17D, "Zcaron"},
                                                                 {0x17E, "zcaron"},
                                                                 {0x2C6, "circumflex"},
                                                                 {0x2C7, "caron"},
                                                                 {0x2D8, "breve"},
                                                                 {0x2D9, "dotaccent"},
                                                                 {0x2DA, "ring"},
                                                                 {0x2DB, "ogonek"},
                                                                 {0x2DC, "tilde"},
                                                                 {0x2DD, "hungarumlaut"},
                                                                 {0x2013, "endash"},
                                                                 {0x2014, "emdash"},
                                                                 {0x201A, "quotesinglbase"},
                                                                 {0x201C, "quotedblleft"},
                                                                 {0x201D, "quotedblright"},
                                                                 {0x201E, "quotedblbase"},
                                                                 {0x2030, "perthousand"},
                                                                 {0x2039, "guilsinglleft"},
                                                                 {0x203A, "guilsinglright"},
                                                                 {0xFB01, "fi"},
                                                                 {0xFB02, "fl"}};
  // Going through the glyph name keeps the code numbers in one place. U+00DF leads to "germandbls"
  // and so to 255.
  for (auto [c, name] : kChars)
    if (c == ch) return t1_code_of_name(name);
  return std::nullopt;
}

}  // namespace

// Sources are asked from the most to the least specific: the ToUnicode map, the glyph name from
// /Differences, then the base encoding. load_pdf_font calls this while the font is still being
// filled, so those three must be set before the first call.
std::optional<std::uint32_t> decode_code(const PdfFont& font, std::uint32_t code) {
  if (auto it = font.tounicode.find(code); it != font.tounicode.end()) return it->second;
  // The names and encodings below describe single bytes, so a two-byte font can only be decoded by
  // its map.
  if (font.two_byte_codes || code > 0xFF) return std::nullopt;
  const auto b = static_cast<std::uint8_t>(code);
  // A name decides even when it has no Unicode value; the base encoding is not asked then, as
  // /Differences replaces the glyph at that code.
  if (auto g = font.glyph_name_by_code.find(b); g != font.glyph_name_by_code.end())
    return unicode_of_glyph_name(g->second);
  switch (font.base_encoding) {
    case PdfFont::BaseEncoding::WinAnsi:
      if (code >= 0x20) {
        // Zero means the byte is undefined in the encoding and ends in no value.
        const std::uint32_t u = win_ansi_char(code);
        if (u) return u;
      }
      return std::nullopt;
    case PdfFont::BaseEncoding::MacRoman:
      if (code >= 0x20) return mac_roman_char(code);
      return std::nullopt;
    case PdfFont::BaseEncoding::Standard:
    case PdfFont::BaseEncoding::None:
      // StandardEncoding has curly quotes where ASCII has the straight apostrophe and the grave
      // accent. Other printable codes are taken as ASCII, and codes from 0x7F up give no value.
      if (code >= 0x20 && code < 0x7F) return code == 0x27 ? 0x2019u : code == 0x60 ? 0x2018u : code;
      return std::nullopt;
  }
  return std::nullopt;
}

namespace {

// The result is a view into the string, so the string must outlive it. The callers below keep the
// font program in a local variable while its bytes are parsed.
std::span<const std::uint8_t> as_bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// "F" and one or more decimal digits: the name some drivers give an embedded font.
bool is_numbered_font_name(const std::string& name) {
  return name.size() >= 2 && name[0] == 'F' &&
         std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Builds the font in stages that depend on each other: dictionary entries first, then the rules
// that correct the name, then the music flag that follows from the name, then Unicode values,
// sizes and code remapping. Fields are filled in place, so an exception on the way ends the stages
// but keeps what was already set, and the byte table at the end is built from that.
PdfFont load_pdf_font(Obj dict) {
  PdfFont font;
  font.dictionary = dict;
  try {
    if (auto base = dict_get(dict, "/BaseFont"); base && base->isName())
      font.name = strip_base_font_prefixes(base->getName().substr(1));
    // The stripped name as the file gives it is kept here, because the rules below may replace
    // `name` several times.
    font.base_name = font.name;
    std::string subtype;
    if (auto st = dict_get(dict, "/Subtype"); st && st->isName()) subtype = st->getName().substr(1);
    const bool type0 = subtype == "Type0", type3 = subtype == "Type3";
    font.two_byte_codes = type0;
    if (!type0) {
      if (auto enc = dict_get(dict, "/Encoding"); enc && enc->isDictionary()) {
        // A number sets the current code and each name takes it and moves on by one: [39 /a /b 65
        // /c] assigns 39, 40 and 65. A name at a code outside 0 to 255 is not stored but still
        // advances the count, so later names stay in place.
        if (auto diff = dict_get(*enc, "/Differences"); diff && diff->isArray()) {
          std::int64_t code = 0;
          for (Obj e : diff->getArrayAsVector()) {
            if (e.isInteger()) {
              code = e.getIntValue();
            } else if (e.isName()) {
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
      // The encoding is either a name itself or a dictionary that may carry a /BaseEncoding. An
      // encoding with another name, or with none, leaves base_encoding as it was.
      if (enc->isName()) base = enc->getName();
      else if (auto be = dict_get(*enc, "/BaseEncoding"); be && be->isName()) base = be->getName();
      if (base == "/WinAnsiEncoding") font.base_encoding = PdfFont::BaseEncoding::WinAnsi;
      else if (base == "/MacRomanEncoding") font.base_encoding = PdfFont::BaseEncoding::MacRoman;
      else if (base == "/StandardEncoding") font.base_encoding = PdfFont::BaseEncoding::Standard;
    }
    font.tounicode = read_tounicode_map(dict);
    // Each array element adds one entry, because code_width finds a width by its distance from
    // first_char and a skipped element would shift the rest.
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
            // Converting a negative, NaN or too large float to an unsigned integer is undefined,
            // so the value is clamped first. The negated test catches NaN, and 4294967295.0f
            // rounds up to 2^32, which leaves only values that fit.
            auto to_cid = [](float v) -> std::uint32_t {
              if (!(v > 0)) return 0;
              if (v >= 4294967295.0f) return 4294967295u;
              return static_cast<std::uint32_t>(v);
            };
            std::size_t i = 0;
            // The array mixes two forms, a start with a list of widths and a range with one width:
            // [10 [500 600] 20 22 700] gives 500 to 10, 600 to 11 and 700 to 20, 21 and 22. An
            // element that fits neither form ends the loop, and the widths read so far remain.
            while (i + 1 < items.size()) {
              if (!is_number(items[i])) break;
              const std::uint32_t c = to_cid(number_value(items[i]));
              if (items[i + 1].isArray()) {
                auto ws = items[i + 1].getArrayAsVector();
                // The limit bounds the work for an oversized list while leaving room for all 65536
                // two-byte codes.
                for (std::size_t k = 0; k < ws.size() && k < 70000; ++k)
                  if (is_number(ws[k])) font.width_by_cid[c + static_cast<std::uint32_t>(k)] = number_value(ws[k]);
                i += 2;
              } else if (is_number(items[i + 1])) {
                const std::uint32_t l = to_cid(number_value(items[i + 1]));
                if (i + 2 >= items.size() || !is_number(items[i + 2])) break;
                const float wv = number_value(items[i + 2]);
                // A 64-bit counter is needed because the last CID can be 4294967295, which a
                // 32-bit one could never exceed. `n` stops a huge range after 70000 entries.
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
    // Name rules: disguised names, Finale families, and Feta glyph names
    // under another name.
    recognise_font_name(font, tounicode_code_points(tounicode_text(dict)));
    // This runs before the Feta and music tests, so they see the family name. The old name
    // survives in the parentheses.
    if (auto opus = finale_opus_name(font.name)) font.name = *opus;
    if (classify_music_font(font.name) != MusicFontFamily::Feta && has_feta_glyph_names(font.glyph_name_by_code)) {
      // The last number of a name that a producer generated (CairoFont-12-0)
      // is no design size.
      const auto dash = font.name.rfind('-');
      // A name without a dash gives an empty tail, and the test for digits then fails instead of
      // passing on an empty range.
      const std::string tail = dash == std::string::npos ? std::string() : font.name.substr(dash + 1);
      const bool digits = !tail.empty() &&
                          std::all_of(tail.begin(), tail.end(), [](char c) { return c >= '0' && c <= '9'; });
      // A name ending in "-20" becomes "Emmentaler-20". With a generated name, or a tail that is
      // not a number, the size is left off.
      font.name = digits && !is_generated_font_name(font.name) ? "Emmentaler-" + tail : "Emmentaler";
    } else if (classify_music_font(font.name) != MusicFontFamily::Feta &&
               has_feta_brace_names(font.glyph_name_by_code)) {
      font.name = "Emmentaler-Brace";
    }
    // The next block may put the embedded program's name in place of this one. The music flag is
    // set if either name qualifies, so the name must be saved before that.
    const std::string name_after_rules = font.name;
    if (type0) {
      // The ToUnicode entries go in first, and the names from the font program are added with
      // emplace, which does not overwrite them.
      font.unicode_by_cid = font.tounicode;
      // The embedded CFF program's glyph names fill what the ToUnicode map
      // leaves out (CID and glyph index taken as equal), and give the real
      // name of a font written as "F" and a number.
      if (auto program = read_descendant_font_program(dict))
        if (auto names = cff_glyph_names(as_bytes(*program))) {
          for (std::size_t g = 0; g < names->glyph_names.size(); ++g)
            if (const auto& gn = names->glyph_names[g])
              if (auto cp = unicode_of_glyph_name(*gn)) font.unicode_by_cid.emplace(static_cast<std::uint32_t>(g), *cp);
          if (is_numbered_font_name(font.name) && !names->font_name.empty()) {
            // A subset tag is cut off, so "ABCDEF+Maestro" becomes "Maestro".
            const auto plus = names->font_name.find('+');
            font.name = plus == std::string::npos ? names->font_name : names->font_name.substr(plus + 1);
          }
        }
    }
    // Type 3 fonts are flagged whatever their name is. The flag opens the music-only steps below,
    // so it must be settled before them.
    font.is_music_font = type3 || is_music_font_name(name_after_rules) || is_music_font_name(font.name);
    const bool truetype = subtype == "TrueType";
    // These tell whether the keys are present at all, which is not the same as an empty
    // `tounicode`: a map that is present but gives no entries leaves that one empty too.
    const bool has_encoding = dict.hasKey("/Encoding"), has_tounicode = dict.hasKey("/ToUnicode");
    // Type 0 music fonts without usable Unicode values: glyphs by metrics.
    if (type0 && font.is_music_font &&
        std::all_of(font.unicode_by_cid.begin(), font.unicode_by_cid.end(),
                    [](const auto& e) { return e.second == 0xFFFD || e.second == e.first; }))
      if (auto program = read_descendant_font_program(dict))
        if (auto gids = truetype_gid_metrics(as_bytes(*program))) {
          // This point is reached with an empty map as well as with one whose values are all
          // U+FFFD or equal to their CID. The callback gives the metrics search the symbol text
          // that a Bravura code point stands for.
          const BravuraSymbolOf bravura = [](std::uint32_t cp) {
            return symbol_text(classify_text_glyph("Bravura", cp, cp, std::nullopt));
          };
          // Assignment is used instead of emplace so that a glyph identified by its metrics
          // replaces the useless value. Glyphs that stay unidentified keep what they had.
          for (std::size_t g = 0; g < gids->size(); ++g)
            if (const auto& m = (*gids)[g])
              if (auto cp = identify_glyph_by_metrics(font.name, *m, bravura))
                font.unicode_by_cid[static_cast<std::uint32_t>(g)] = *cp;
        }
    if (truetype) {
      std::optional<CodeMetricsMap> codes;
      // The font file is read on the first call only, and both users below share the result.
      // `codes` is set before reading, so a missing or unreadable file gives an empty map and is
      // not tried again.
      auto code_metrics = [&]() -> const CodeMetricsMap* {
        if (!codes) {
          codes.emplace();
          if (auto file = read_truetype_font_file(dict))
            if (auto m = truetype_code_metrics(as_bytes(*file))) codes = std::move(*m);
        }
        return &*codes;
      };
      // TrueType glyphs by the metrics of known fonts, when the ToUnicode
      // map says nothing of the font's codes.
      auto char_bound = [&](const char* key) -> std::optional<std::int64_t> {
        // A bound that is missing, not an integer or outside 32 bits counts as absent, so the
        // comparison with the map's codes makes sense.
        auto v = dict_get(dict, key);
        if (!v || !v->isInteger()) return std::nullopt;
        const long long i = v->getIntValue();
        if (i < 0 || i > 4294967295LL) return std::nullopt;
        return i;
      };
      const auto first = char_bound("/FirstChar"), last = char_bound("/LastChar");
      // Without both bounds any ToUnicode entry means the map covers the font. With them only an
      // entry inside counts: for bounds 33 and 60, a map holding just code 200 leaves the font
      // uncovered.
      bool uncovered = font.tounicode.empty();
      if (first && last) {
        uncovered = true;
        for (const auto& [code, v] : font.tounicode)
          if (code >= *first && code <= *last) uncovered = false;
      }
      if (uncovered) font.unicode_by_code = map_known_font_metrics(font.name, *code_metrics());
      // NoteWorthy Composer's NWCV15 under a printer-driver name.
      if (font.glyph_name_by_code.empty() && !has_encoding)
        if (auto nwc = detect_nwcv15_font(font.name, *code_metrics())) {
          // Values found by the search above are dropped so that two identifications do not mix in
          // one map.
          font.unicode_by_code.clear();
          // The cast keeps characters above 127 from turning into huge values where char is
          // signed.
          for (const auto& [code, ch] : *nwc) font.unicode_by_code[code] = static_cast<unsigned char>(ch);
          font.name = "NWCV15";
          font.is_music_font = true;
        }
    }
    // The steps in this block run in a deliberate order. Those using emplace only fill gaps and
    // respect the metrics found above, while those using assignment replace earlier values.
    if (font.is_music_font) {
      // Private-use glyph names of TrueType music fonts.
      if (truetype && !has_tounicode)
        for (const auto& [code, name] : font.glyph_name_by_code)
          if (name.rfind("uni", 0) == 0)
            if (auto cp = unicode_of_glyph_name(name); cp && *cp >= 0xF020 && *cp <= 0xF0FF)
              font.unicode_by_code.emplace(code, *cp);
      // SMuFL code points named by the glyph names.
      if (!type0) {
        bool smufl_names = false;
        for (const auto& [code, name] : font.glyph_name_by_code)
          smufl_names = smufl_names || name.rfind("uniE", 0) == 0;
        // One "uniE" name is not enough: the family must be a SMuFL one too, as other fonts use
        // the private area with meanings of their own.
        if (smufl_names && classify_music_font(font.name) == MusicFontFamily::Smufl) {
          for (const auto& [code, name] : font.glyph_name_by_code) {
            // `current` is the value the code would have without this step: its own entry, or else
            // what decode_code finds.
            std::optional<std::uint32_t> current;
            if (auto it = font.unicode_by_code.find(code); it != font.unicode_by_code.end()) current = it->second;
            else current = decode_code(font, code);
            auto cp = unicode_of_glyph_name(name);
            // The glyph name wins only if it gives a private-use code point and the current value
            // is not one already.
            if (cp && *cp >= 0xE000 && *cp <= 0xF8FF && !(current && *current >= 0xE000 && *current <= 0xF8FF))
              font.unicode_by_code[code] = *cp;
          }
        }
      }
      // Opus and Helsinki: the values are Mac OS Roman codes.
      {
        // Reduces the name to its family for the exact comparison below: "ABCDEF+OpusStd-Regular"
        // loses the tag, the part from the dash and the "std", and becomes "opus". A name such as
        // "opustext" does not match and is left alone.
        std::string n;
        for (char c : font.name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (auto plus = n.rfind('+'); plus != std::string::npos) n = n.substr(plus + 1);
        if (auto dash = n.find('-'); dash != std::string::npos) n.resize(dash);
        while (n.size() >= 3 && n.compare(n.size() - 3, 3, "std") == 0) n.resize(n.size() - 3);
        const auto& work = type0 ? font.unicode_by_cid : font.tounicode;
        if ((n == "opus" || n == "helsinki" || n == "opusspecial" || n == "helsinkispecial") && !work.empty()) {
          bool small = true, high = false;
          // Values that all fit a byte, with at least one above 127, are taken for raw Mac OS
          // Roman codes. A single value above 255 shows that the map holds real Unicode, and
          // nothing is converted.
          for (const auto& [code, v] : work) small = small && v <= 255, high = high || v > 127;
          if (small && high) {
            // For a Type 0 font `work` refers to the map that the loop writes to, so the loop
            // walks a copy.
            const auto copy = work;
            for (const auto& [code, v] : copy) {
              // Mac OS Roman agrees with ASCII up to 127. For simple fonts the converted value
              // goes to unicode_by_code, which the byte table below prefers to the unchanged
              // ToUnicode entry.
              if (v <= 127) continue;
              if (type0) font.unicode_by_cid[code] = mac_roman_char(v);
              else if (code <= 255) font.unicode_by_code[static_cast<std::uint8_t>(code)] = mac_roman_char(v);
            }
          }
        }
      }
      // Symbolic TrueType fonts without an encoding read their codes as Mac OS Roman.
      if (truetype && !has_encoding && !has_tounicode)
        if (auto fd = dict_get(dict, "/FontDescriptor"); fd && fd->isDictionary())
          if (auto flags = dict_get(*fd, "/Flags"); flags && flags->isInteger() && (flags->getIntValue() & 4))
            for (std::uint32_t c = 32; c <= 255; ++c)
              font.unicode_by_code.emplace(static_cast<std::uint8_t>(c), mac_roman_char(c));
    }
    // This must follow the steps that fill unicode_by_cid: an Identity-encoded font is flagged
    // only if none of them found a value.
    if (type0)
      if (auto enc = dict.getKey("/Encoding");
          enc.isName() && enc.getName().size() >= 9 && enc.getName().rfind("/Identity", 0) == 0)
        font.is_identity = font.unicode_by_cid.empty();
    // The default stays in place unless a Type 3 font has no name. Then glyph names and widths
    // suggest one, and the same result supplies the scale used for size_multiplier.
    Type3Name t3;
    if (type3 && font.name.empty()) {
      t3 = name_type3_font(font.glyph_name_by_code, font.first_char, font.widths);
      font.name = t3.name;
    }
    // capella fonts in their second glyph order.
    if (classify_music_font(font.name) == MusicFontFamily::Capella) {
      // Simple fonts give their glyph numbers through the names and Type 0 fonts through the CIDs
      // that have widths, so both are collected.
      std::vector<std::uint32_t> numbers;
      for (const auto& [code, name] : font.glyph_name_by_code)
        if (auto n = glyph_number(name)) numbers.push_back(*n);
      for (const auto& [cid, w] : font.width_by_cid) numbers.push_back(cid);
      bool marker = false, high = false;
      for (std::uint32_t n : numbers) {
        // The second order shows by one of these numbers together with none from 150 up: 96 and
        // 120 select it, while 96 and 150 do not.
        marker = marker || n == 96 || n == 97 || n == 101 || n == 127 || n == 128;
        high = high || n >= 150;
      }
      if (marker && !high) font.name += " (glyph order B)";
    }
    // Glyph space is a thousandth of text space unless a Type 3 font brings its own matrix.
    float a = 0.001f, r = 1;
    std::vector<float> fm;
    if (type3)
      if (auto m = dict_get(dict, "/FontMatrix"); m && m->isArray()) fm = numbers_in_array(*m);
    // From [0.01 0 0 -0.02 0 0] come a = 0.01, r = 0.02 / 0.01 = 2 and, further down, a y
    // direction of -1. A first element that is zero or negative cannot serve as a scale, so a
    // returns to 0.001 and r stays 1.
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
    // A zero, infinite or NaN multiplier is replaced before the division in the next line. NaN
    // passes the comparison with zero, so isfinite is needed as well.
    if (!(font.size_multiplier != 0) || !std::isfinite(font.size_multiplier)) font.size_multiplier = 1;
    // The two factors multiply back to a: with a = 0.01 and a signature scale of 2 the multiplier
    // is 0.02 and the width scale 0.5.
    font.width_scale = a / font.size_multiplier;
    font.y_direction = fm.size() >= 4 && fm[3] < 0 ? -1.0f : 1.0f;
    font.size_factor = classify_music_font(font.name) == MusicFontFamily::Mup ? r * 0.36231884f : r;
    // TeX-musix fonts: codes in the T1 layout.
    {
      std::string n;
      for (char c : font.name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (n.rfind("texmusix", 0) == 0 || (n.size() >= 9 && n.rfind("tex-musix", 0) == 0)) {
        // Codes with a glyph name are remapped by that name. The second pass below skips every
        // named code, even when the name has no T1 code.
        for (const auto& [code, name] : font.glyph_name_by_code)
          if (auto t1 = t1_code_of_name(name)) font.code_remap[code] = *t1;
        std::string base;
        if (auto enc = dict.getKey("/Encoding"); enc.isName()) base = enc.getName();
        else if (enc.isDictionary() && enc.getKey("/BaseEncoding").isName())
          base = enc.getKey("/BaseEncoding").getName();
        // Unnamed codes from 96 up go through Unicode: with WinAnsi and no ToUnicode entry, 0x93
        // decodes to U+201C, whose name "quotedblleft" is T1 code 16. A code without a T1
        // counterpart gets no entry.
        if (base == "/WinAnsiEncoding" || base == "/MacRomanEncoding")
          for (std::uint32_t c = 96; c <= 255; ++c) {
            const auto b = static_cast<std::uint8_t>(c);
            if (font.glyph_name_by_code.count(b)) continue;
            if (auto ch = decode_code(font, b))
              if (auto t1 = t1_code_of_char(*ch)) font.code_remap[b] = *t1;
          }
      }
    }
  } catch (const std::exception&) {
  }
  // The Unicode value of each byte of a simple font, as the text reader takes
  // it: the code's entry, else the string decoder's.
  if (!font.two_byte_codes)
    for (std::uint32_t b = 0; b < 256; ++b) {
      // This stands outside the try block, so it also runs after a load that stopped early. A byte
      // for which neither source has a value is not written.
      if (auto u = font.unicode_by_code.find(static_cast<std::uint8_t>(b)); u != font.unicode_by_code.end())
        font.byte_unicode[b] = u->second;
      else if (auto d = decode_code(font, b)) font.byte_unicode[b] = *d;
    }
  return font;
}

}  // namespace tolvarine::score_reader
