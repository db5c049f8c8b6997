// Measures the ink boxes of the stamp texts as the page painter draws them and
// prints the rows of the stamp ink-box table (kStampInkBoxes in
// core/src/markup/geometry/stamp_extents.cpp), all kinds, in the table's order.
//
// Regenerate (prints the rows and compares them with the table):
//   core/tools/stamp_ink_boxes.sh [BUILD_DIR]
// usage: core_stamp_ink_boxes TEXT_FONT MUSIC_TEXT_FONT SMUFL_FONT
//
// The painter lays a text out with the GUI toolkit and places it by the
// bounds of the glyph images it draws. This program repeats that layout:
// - every font of a family is scaled so that its ascent minus descent (hhea,
//   or the OS/2 typographic values when USE_TYPO_METRICS is set) is the font
//   size times that height over units-per-em, rounded to whole pixels;
// - a glyph image spans its outline's control box scaled, widened outwards
//   to whole pixels;
// - the pen advances by the glyph's advance width and is rounded to a whole
//   pixel after each glyph; no kerning;
// - italics shear each glyph image: its top edge moves right by a quarter of
//   the image's height;
// - the ink box is the union of the images, taken at a stamp size of 200
//   pixels; half-extents are rounded to 3 decimals, halves up.
// Families: the proportional family is the toolkit's Ubuntu Light with Noto
// Music behind it for the musical symbols (the emoji, Arabic and Hebrew fonts
// that stand between them hold none of them: the accidentals, the breath
// mark and the pedal marks measure as Noto Music's); "smufl" is Bravura, then
// Noto Music. Bravura 1.38 and 1.392 give the same rows.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/markup/geometry/stamp_extents.hpp"
#include "tolvarine/core/records/enums.hpp"
#include "tolvarine/core/settings/values.hpp"

namespace core = tolvarine::core;

namespace {

constexpr int kStampPixels = 200;

struct Font {
  FT_Face face = nullptr;
  double height = 0;  // ascent minus descent, font units
  double units_per_em = 0;
};

std::optional<Font> open_font(FT_Library lib, const char* path) {
  Font f;
  if (FT_New_Face(lib, path, 0, &f.face) != 0) return std::nullopt;
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(f.face, FT_SFNT_HHEA));
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f.face, FT_SFNT_OS2));
  if (hhea == nullptr) return std::nullopt;
  f.height = (os2 != nullptr && (os2->fsSelection & 0x80) != 0) ? double(os2->sTypoAscender) - os2->sTypoDescender
                                                                : double(hhea->Ascender) - hhea->Descender;
  f.units_per_em = f.face->units_per_EM;
  return f;
}

std::vector<char32_t> scalars(std::string_view utf8) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < utf8.size();) out.push_back(tolvarine::base::next_scalar(utf8, i));
  return out;
}

// The ink box of a text in quarter pixels (italic shear moves by quarters).
struct Ink {
  long width4 = 0, height4 = 0;
};

std::optional<Ink> measure(const std::vector<const Font*>& family, std::string_view text, double font_pixels,
                           bool italic) {
  double pen = 0;
  bool any = false;
  double min_x = 0, max_x = 0, min_y = 0, max_y = 0;  // pixels; max_x may hold a quarter
  for (const char32_t c : scalars(text)) {
    const Font* font = nullptr;
    FT_UInt glyph = 0;
    for (const Font* f : family)
      if ((glyph = FT_Get_Char_Index(f->face, c)) != 0) {
        font = f;
        break;
      }
    if (font == nullptr) {
      std::fprintf(stderr, "no font holds U+%04X\n", unsigned(c));
      return std::nullopt;
    }
    if (FT_Load_Glyph(font->face, glyph, FT_LOAD_NO_SCALE) != 0) return std::nullopt;
    const float pixels = std::round(float(font_pixels) * float(font->height / font->units_per_em));
    const double scale = double(pixels) / font->height;  // pixels per font unit
    const FT_GlyphSlot slot = font->face->glyph;
    if (slot->outline.n_points > 0) {
      FT_BBox box;
      FT_Outline_Get_CBox(&slot->outline, &box);
      const double x0 = std::floor(box.xMin * scale), x1 = std::ceil(box.xMax * scale);
      const double y0 = std::floor(-box.yMax * scale), y1 = std::ceil(-box.yMin * scale);
      if (x1 > x0 && y1 > y0) {
        const double left = std::round(pen + x0);
        const double right = left + (x1 - x0) + (italic ? 0.25 * (y1 - y0) : 0.0);
        min_x = any ? std::min(min_x, left) : left;
        max_x = any ? std::max(max_x, right) : right;
        min_y = any ? std::min(min_y, y0) : y0;
        max_y = any ? std::max(max_y, y1) : y1;
        any = true;
      }
    }
    pen = std::round(pen + double(slot->advance.x) * scale);
  }
  if (!any) return std::nullopt;
  return Ink{std::lround((max_x - min_x) * 4), std::lround((max_y - min_y) * 4)};
}

// A half-extent in thousandths of the stamp size, halves rounded up.
long thousandths(long length4) { return (length4 * 1000 * 2 + 8 * kStampPixels) / (16 * kStampPixels); }

std::string decimal(long milli) {
  std::string s = std::to_string(milli / 1000) + "." + std::to_string(1000 + milli % 1000).substr(1);
  while (s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
  return s + "f";
}

struct Job {
  std::string key;
  std::string text;
  double scale;
  int family;  // 0 proportional, 1 proportional italic, 2 smufl
};

// A key as a C++ string literal body: non-ASCII characters escaped.
std::string escaped(std::string_view utf8) {
  std::string out;
  char buf[16];
  for (const char32_t c : scalars(utf8)) {
    if (c < 0x80) {
      out += char(c);
    } else {
      std::snprintf(buf, sizeof buf, c < 0x10000 ? "\\u%04X" : "\\U%08X", unsigned(c));
      out += buf;
    }
  }
  return out;
}

std::string cp(std::initializer_list<char32_t> cs) {
  std::string s;
  for (char32_t c : cs) tolvarine::base::append_utf8(s, c);
  return s;
}

// What each notation symbol draws, in variant order: its text, the factor on
// the stamp size and the family.
struct NotationDrawing {
  std::string text;
  double scale;
  int family;
};

std::vector<NotationDrawing> notation_drawings() {
  constexpr int T = 0, I = 1, M = 2;
  const auto dotted = [](char32_t c) { return cp({c, U' ', 0xE1E7}); };
  return {
      {cp({0x1D110}), 1.0, T},
      {">", 1.0, T},
      {"^", 1.0, T},
      {cp({0x2014}), 1.0, T},
      {cp({0x00B7}), 1.0, T},
      {cp({0x1D14F}), 1.0, T},
      {cp({0x1D196}), 1.0, T},
      {cp({0x1D19C, 0x1D19D}), 1.0, T},
      {cp({0x1D197}), 1.0, T},
      {cp({0x1D113}), 1.0, T},
      {cp({0x1D112}), 1.0, T},
      {cp({0x1D10B}), 1.0, T},
      {cp({0x1D10C}), 1.0, T},
      {cp({0x00B0}), 1.0, T},
      {cp({0x1D183}), 1.0, T},
      {cp({0x266F}), 1.0, T},
      {cp({0x266D}), 1.0, T},
      {cp({0x266E}), 1.0, T},
      {cp({0x1D12A}), 1.0, T},
      {cp({0x1D12B}), 1.0, T},
      // Notes, stem up then down.
      {cp({0xE1D2}), 1.0, M},
      {cp({0xE1D3}), 1.0, M},
      {cp({0xE1D5}), 1.0, M},
      {cp({0xE1D7}), 1.0, M},
      {cp({0xE1D9}), 1.0, M},
      {cp({0xE1DB}), 1.0, M},
      {cp({0xE1DD}), 1.0, M},
      {cp({0xE1D4}), 1.0, M},
      {cp({0xE1D6}), 1.0, M},
      {cp({0xE1D8}), 1.0, M},
      {cp({0xE1DA}), 1.0, M},
      {cp({0xE1DC}), 1.0, M},
      {cp({0xE1DE}), 1.0, M},
      // Dotted notes and rests.
      {dotted(0xE1D2), 1.0, M},
      {dotted(0xE1D3), 1.0, M},
      {dotted(0xE1D4), 1.0, M},
      {dotted(0xE1D5), 1.0, M},
      {dotted(0xE1D6), 1.0, M},
      {dotted(0xE1D7), 1.0, M},
      {dotted(0xE1D8), 1.0, M},
      {dotted(0xE1D9), 1.0, M},
      {dotted(0xE1DA), 1.0, M},
      {dotted(0xE4E4), 1.0, M},
      {dotted(0xE4E5), 1.0, M},
      {dotted(0xE4E6), 1.0, M},
      // Rests.
      {cp({0xE4E3}), 1.0, M},
      {cp({0xE4E4}), 1.0, M},
      {cp({0xE4E5}), 1.0, M},
      {cp({0xE4E6}), 1.0, M},
      {cp({0xE4E7}), 1.0, M},
      {cp({0xE4E8}), 1.0, M},
      {cp({0xE4E9}), 1.0, M},
      // Dynamics.
      {cp({0xE52A}), 1.3, M},
      {cp({0xE52B}), 1.3, M},
      {cp({0xE520}), 1.3, M},
      {cp({0xE52C}), 1.3, M},
      {cp({0xE52D}), 1.3, M},
      {cp({0xE522}), 1.3, M},
      {cp({0xE52F}), 1.3, M},
      {cp({0xE530}), 1.3, M},
      {cp({0xE534}), 1.3, M},
      {cp({0xE536}), 1.3, M},
      {cp({0xE539}), 1.3, M},
      {cp({0xE53D}), 1.3, M},
      {cp({0x1D192}), 1.0, T},
      {cp({0x1D193}), 1.0, T},
      // Words.
      {"cresc.", 0.6, I},
      {"dim.", 0.6, I},
      {"rit.", 0.6, I},
      {"rall.", 0.6, I},
      {"accel.", 0.6, I},
      {"a tempo", 0.6, I},
      {"rubato", 0.6, I},
      {"poco a poco", 0.6, I},
      {"molto", 0.6, I},
      {"dolce", 0.6, I},
      {"espress.", 0.6, I},
      {"legato", 0.6, I},
      {"cantabile", 0.6, I},
      {"simile", 0.6, I},
      {cp({0xE56D}), 1.0, M},
      {cp({0x1D106}), 1.0, T},
      {cp({0x1D107}), 1.0, T},
      {"D.C.", 0.6, I},
      {"D.S.", 0.6, I},
      {"D.C. al Fine", 0.6, I},
      {"D.S. al Coda", 0.6, I},
      {"Fine", 0.6, I},
      {"To Coda", 0.6, I},
      // Clefs and time.
      {cp({0x1D11E}), 0.8, T},
      {cp({0x1D122}), 0.8, T},
      {cp({0x1D121}), 0.8, T},
      {cp({0x1D134}), 1.0, T},
      {cp({0x1D135}), 1.0, T},
      // Octave marks.
      {"8va", 0.6, I},
      {"8vb", 0.6, I},
      {"15ma", 0.6, I},
      {"15mb", 0.6, I},
      {"loco", 0.6, I},
  };
}

// The drawing scale of each violin label, by symbol id from 2.
double violin_label_scale(std::size_t id) {
  static constexpr double kScales[] = {1.0, 0.6, 0.6, 0.55, 0.7, 0.7,  0.7,  0.7,  0.7,  0.7,
                                       0.7, 0.5, 0.5, 0.5,  0.5, 0.55, 0.55, 0.55, 0.55, 1.0};
  return id >= 2 && id < 2 + std::size(kScales) ? kScales[id - 2] : 0.55;
}

std::vector<Job> jobs() {
  std::vector<Job> out;
  const char* rh[] = {"p", "i", "m", "a", "X"};
  for (std::size_t i = 0; i < std::size(rh); ++i)
    out.push_back({"zelk:" + std::string(core::enum_name(static_cast<core::RightHandFinger>(i))), rh[i], 1.0, 0});
  const char* lh[] = {"1", "2", "3", "4", "0", "X"};
  for (std::size_t i = 0; i < std::size(lh); ++i)
    out.push_back({"lh:" + std::string(core::enum_name(static_cast<core::LeftHandFinger>(i))), lh[i], 1.0, 0});
  out.push_back({"string:X", "X", 1.2, 0});
  const std::string accidentals[] = {cp({0x266F}), cp({0x266D}), cp({0x266E})};
  for (std::size_t i = 0; i < 3; ++i)
    out.push_back(
        {"accidental:" + std::string(core::enum_name(static_cast<core::AccidentalKind>(i))), accidentals[i], 1.0, 0});
  for (char n = '1'; n <= '5'; ++n)
    for (const std::string hand : {"", "R", "L"})
      for (const bool editorial : {false, true}) {
        const std::string text = editorial ? "(" + hand + n + ")" : hand + n;
        out.push_back({"piano:" + text, text, 0.8, 0});
      }
  for (const std::string& pedal : {cp({0x1D1AE}), cp({0x1D1AF})}) out.push_back({"piano:" + pedal, pedal, 1.6, 0});
  for (const char* word : {"U.C.", "T.C.", "Sost."}) out.push_back({std::string("piano:") + word, word, 0.55, 0});
  for (std::size_t id = 0; id < core::enum_count<core::ViolinSymbol>(); ++id) {
    const std::string_view label = core::violin_symbol_label(static_cast<core::ViolinSymbol>(id));
    if (!label.empty()) out.push_back({"violin:" + std::string(label), std::string(label), violin_label_scale(id), 0});
  }
  const std::vector<NotationDrawing> drawings = notation_drawings();
  for (std::size_t i = 0; i < core::enum_count<core::NotationSymbol>(); ++i)
    out.push_back({"notation:" + std::string(core::enum_names<core::NotationSymbol>[i]), drawings.at(i).text,
                   drawings[i].scale, drawings[i].family});
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s TEXT_FONT MUSIC_TEXT_FONT SMUFL_FONT\n", argv[0]);
    return 2;
  }
  FT_Library lib;
  if (FT_Init_FreeType(&lib) != 0) return 1;
  std::optional<Font> fonts[3];
  for (int i = 0; i < 3; ++i)
    if (!(fonts[i] = open_font(lib, argv[i + 1]))) {
      std::fprintf(stderr, "cannot read %s\n", argv[i + 1]);
      return 1;
    }
  const std::vector<const Font*> text = {&*fonts[0], &*fonts[1]}, smufl = {&*fonts[2], &*fonts[1]};
  if (core::enum_count<core::NotationSymbol>() != notation_drawings().size()) {
    std::fprintf(stderr, "the notation drawings do not match the symbols\n");
    return 1;
  }
  for (const Job& job : jobs()) {
    const auto ink = measure(job.family == 2 ? smufl : text, job.text, job.scale * kStampPixels, job.family == 1);
    if (!ink) {
      std::fprintf(stderr, "%s: no ink\n", job.key.c_str());
      return 1;
    }
    std::printf("    {\"%s\", %s, %s},\n", escaped(job.key).c_str(), decimal(thousandths(ink->width4)).c_str(),
                decimal(thousandths(ink->height4)).c_str());
  }
  FT_Done_FreeType(lib);
  return 0;
}
