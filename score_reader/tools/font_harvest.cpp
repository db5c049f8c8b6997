// Measures music fonts and writes the recognition tables the score reader
// embeds: the glyph-prints table, the outline templates and the glyph metric
// rows. Run through tools/harvest_fonts.sh, which names the fonts.
//
// usage: font_harvest OUT_DIR SAMPLES_DIR [prints|templates|metrics SECTION GROUP FONT_FILE]...
// FONT_FILE may be PDF#REF#NAME: the glyphs of the PDF's font NAME, matched with the font file REF;
// or PAGES.fills, the fill log of PAGES.pdf, a page that abcm2ps engraved (templates only).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "reading/qpdf_include.hpp"  // first: before any qpdf header

#include "fonts/pdf_program.hpp"
#include "pdf/font.hpp"
#include "symbols/font_loading.hpp"
#include "tolvarine/score_reader/fonts/cff.hpp"

#include <qpdf/QPDF.hh>

#include "tolvarine/score_reader/fonts/outline.hpp"
#include "tolvarine/score_reader/fonts/outline_match.hpp"
#include "tolvarine/score_reader/fonts/truetype.hpp"
#include "tolvarine/score_reader/fonts/type1.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"

namespace sr = tolvarine::score_reader;
namespace fs = std::filesystem;

namespace {

// Notation symbols (text form) of the SMuFL code points the reader uses.
std::optional<std::string> smufl_symbol(std::uint32_t u) {
  static const std::map<std::uint32_t, std::string> table = [] {
    std::map<std::uint32_t, std::string> t{
        {0xE050, "Clef(G)"},
        {0xE052, "Clef(G8vb)"},
        {0xE053, "Clef(G8va)"},
        {0xE05C, "Clef(C)"},
        {0xE062, "Clef(F)"},
        {0xE064, "Clef(F8vb)"},
        {0xE065, "Clef(F8va)"},
        {0xE069, "PercussionClef"},
        {0xE07D, "ClefOctave"},
        {0xE08A, "CommonTime"},
        {0xE08B, "CutTime"},
        {0xE0A0, "Head(Breve)"},
        {0xE0A2, "Head(Whole)"},
        {0xE0A3, "Head(Half)"},
        {0xE0A4, "Head(Black)"},
        {0xE0D8, "Head(HollowDiamond)"},
        {0xE0D9, "Head(HollowDiamond)"},
        {0xE0DB, "Head(BlackDiamond)"},
        {0xE1D3, "Note { head: Half, up: true, flags: 0 }"},
        {0xE1D4, "Note { head: Half, up: false, flags: 0 }"},
        {0xE1D5, "Note { head: Black, up: true, flags: 0 }"},
        {0xE1D6, "Note { head: Black, up: false, flags: 0 }"},
        {0xE1D7, "Note { head: Black, up: true, flags: 1 }"},
        {0xE1D8, "Note { head: Black, up: false, flags: 1 }"},
        {0xE1E7, "Dot"},
        {0xE044, "RepeatDot"},
        {0xE500, "BarRepeat"},
        {0xE4EE, "BarRest"},
        {0xE260, "Accidental(Flat)"},
        {0xE261, "Accidental(Natural)"},
        {0xE262, "Accidental(Sharp)"},
        {0xE263, "Accidental(DoubleSharp)"},
        {0xE264, "Accidental(DoubleFlat)"},
        {0xE26A, "Paren"},
        {0xE26B, "Paren"},
        {0xE4E2, "BreveRest"},
        {0xE4E3, "Rest(Whole)"},
        {0xE4E4, "Rest(Half)"},
        {0xE4E5, "Rest(Quarter)"},
        {0xE4E6, "Rest(Eighth)"},
        {0xE4E7, "Rest(Sixteenth)"},
        {0xE4E8, "Rest(ThirtySecond)"},
        {0xE4E9, "Rest(SixtyFourth)"},
        {0xE566, "Ornament(Trill)"},
        {0xE567, "Ornament(Turn)"},
        {0xE568, "Ornament(ReverseTurn)"},
        {0xE56C, "Ornament(Prall)"},
        {0xE56D, "Ornament(Mordent)"},
        {0xE510, "Ottava { octaves: 1, down: None }"},
        {0xE511, "Ottava { octaves: 1, down: Some(false) }"},
        {0xE512, "Ottava { octaves: 1, down: Some(true) }"},
        {0xE517, "Ottava { octaves: 2, down: Some(false) }"},
    };
    for (std::uint32_t i = 0; i < 10; ++i) {
      t[0xE080 + i] = "Digit(" + std::to_string(i) + ")";
      t[0xE880 + i] = "TupletDigit(" + std::to_string(i) + ")";
    }
    for (std::uint32_t k = 0; k < 4; ++k) {
      t[0xE240 + 2 * k] = "Flag { up: true, count: " + std::to_string(k + 1) + " }";
      t[0xE241 + 2 * k] = "Flag { up: false, count: " + std::to_string(k + 1) + " }";
    }
    // Dynamics, articulations and fermatas carry no notation for the reader.
    for (std::uint32_t c = 0xE4A0; c <= 0xE4DF; ++c) t[c] = "Ignored";
    for (std::uint32_t c = 0xE520; c <= 0xE54F; ++c) t[c] = "Ignored";
    return t;
  }();
  auto it = table.find(u);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

// Notation symbols of the glyph names of LilyPond's music font.
std::optional<std::string> feta_symbol(const std::string& n) {
  if (n.starts_with("fattened.fixedwidth.")) return "Ignored";
  {
    std::string d = n;
    if (d.starts_with("fattened.")) d = d.substr(9);
    if (d.ends_with(".alt")) d.resize(d.size() - 4);
    static const char* words[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    for (int i = 0; i < 10; ++i)
      if (d == words[i]) return "Digit(" + std::to_string(i) + ")";
  }
  static const std::map<std::string, std::string> fixed{{"noteheads.s0", "Head(Whole)"},
                                                        {"noteheads.s1", "Head(Half)"},
                                                        {"noteheads.s2", "Head(Black)"},
                                                        {"noteheads.sM1", "Head(Breve)"},
                                                        {"noteheads.sM1neomensural", "Head(Breve)"},
                                                        {"noteheads.srM1neomensural", "Head(Breve)"},
                                                        {"rests.0", "Rest(Whole)"},
                                                        {"rests.0o", "Rest(Whole)"},
                                                        {"rests.1", "Rest(Half)"},
                                                        {"rests.1o", "Rest(Half)"},
                                                        {"rests.2", "Rest(Quarter)"},
                                                        {"rests.2classical", "Rest(Quarter)"},
                                                        {"rests.3", "Rest(Eighth)"},
                                                        {"rests.4", "Rest(Sixteenth)"},
                                                        {"rests.5", "Rest(ThirtySecond)"},
                                                        {"rests.6", "Rest(SixtyFourth)"},
                                                        {"rests.M1", "BarRest"},
                                                        {"rests.M2", "BarRest"},
                                                        {"rests.M3", "BarRest"},
                                                        {"clefs.G", "Clef(G)"},
                                                        {"clefs.G_change", "Clef(G)"},
                                                        {"clefs.F", "Clef(F)"},
                                                        {"clefs.F_change", "Clef(F)"},
                                                        {"clefs.C", "Clef(C)"},
                                                        {"clefs.C_change", "Clef(C)"},
                                                        {"accidentals.sharp", "Accidental(Sharp)"},
                                                        {"accidentals.2", "Accidental(Sharp)"},
                                                        {"accidentals.flat", "Accidental(Flat)"},
                                                        {"accidentals.M2", "Accidental(Flat)"},
                                                        {"accidentals.natural", "Accidental(Natural)"},
                                                        {"accidentals.0", "Accidental(Natural)"},
                                                        {"accidentals.doublesharp", "Accidental(DoubleSharp)"},
                                                        {"accidentals.4", "Accidental(DoubleSharp)"},
                                                        {"accidentals.flatflat", "Accidental(DoubleFlat)"},
                                                        {"accidentals.M4", "Accidental(DoubleFlat)"},
                                                        {"accidentals.leftparen", "Paren"},
                                                        {"accidentals.rightparen", "Paren"},
                                                        {"dots.dot", "Dot"},
                                                        {"timesig.C44", "CommonTime"},
                                                        {"timesig.C22", "CutTime"},
                                                        {"flags.ugrace", "GraceSlash"},
                                                        {"flags.dgrace", "GraceSlash"},
                                                        {"scripts.prall", "Ornament(Prall)"},
                                                        {"scripts.mordent", "Ornament(Mordent)"},
                                                        {"scripts.turn", "Ornament(Turn)"},
                                                        {"scripts.haydnturn", "Ornament(Turn)"},
                                                        {"scripts.slashturn", "Ornament(Turn)"},
                                                        {"scripts.reverseturn", "Ornament(ReverseTurn)"}};
  if (auto it = fixed.find(n); it != fixed.end()) return it->second;
  for (const char* t :
       {"scripts.trill", "scripts.prallprall", "scripts.prallmordent", "scripts.upprall", "scripts.prallup",
        "scripts.downprall", "scripts.upmordent", "scripts.downmordent", "scripts.lineprall", "scripts.pralldown"})
    if (n == t) return "Ornament(Trill)";
  if (n.starts_with("noteheads.s") && (n.ends_with("harmonic") || n.ends_with("diamond")) && n.size() > 11) {
    char k = n[11];
    return k == '0' || k == '1' ? "Head(HollowDiamond)" : k == '2' ? "Head(BlackDiamond)" : "Head(Diamond)";
  }
  if (n.starts_with("flags.u") || n.starts_with("flags.d")) {
    std::string rest = n.substr(7);
    if (rest.size() == 1 && rest[0] >= '3' && rest[0] <= '6')
      return std::string("Flag { up: ") + (n[6] == 'u' ? "true" : "false") +
             ", count: " + std::to_string(rest[0] - '0' - 2) + " }";
    return std::nullopt;
  }
  for (const char* p : {"scripts.", "brackettips.", "pedal.", "ties.", "figbass.", "brace"})
    if (n.starts_with(p)) return "Ignored";
  if (n.ends_with(".figbass")) return "Ignored";
  for (const char* w :
       {"plus", "space", "comma", "period", "hyphen", "endash", "arpeggio", "f", "m", "p", "r", "s", "z"})
    if (n == w) return "Ignored";
  return std::nullopt;
}

struct Glyph {
  std::uint32_t gid = 0;
  std::optional<std::string> name;
  std::optional<std::uint32_t> unicode;
  sr::GlyphOutline outline;
  float advance = 0;                                      // font units
  std::optional<sr::CodeMetrics> metrics = std::nullopt;  // TrueType programs only
  std::optional<std::string> symbol = std::nullopt;       // known from the source itself
};

struct Font {
  std::vector<Glyph> glyphs;
  float units_per_em = 1000;
};

std::vector<std::uint8_t> read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The sfnt table directory of an OpenType or TrueType file, for cmap lookups.
sr::TrueTypeProgram sfnt_directory(const std::vector<std::uint8_t>& bytes) {
  sr::TrueTypeProgram p;
  p.data = bytes;
  if (bytes.size() < 12) return p;
  auto be16 = [&](std::size_t o) { return std::uint32_t(bytes[o] << 8 | bytes[o + 1]); };
  auto be32 = [&](std::size_t o) { return be16(o) << 16 | be16(o + 2); };
  for (std::uint32_t i = 0; i < be16(4) && 12 + 16 * i + 16 <= bytes.size(); ++i)
    p.tables[be32(12 + 16 * i)] = {be32(12 + 16 * i + 8), be32(12 + 16 * i + 12)};
  p.glyph_count = 0xffff;
  return p;
}

std::map<std::uint32_t, std::uint32_t> unicode_by_gid(const sr::TrueTypeProgram& dir) {
  std::map<std::uint32_t, std::uint32_t> out;
  auto scan = [&](std::uint32_t lo, std::uint32_t hi) {
    for (std::uint32_t u = lo; u <= hi; ++u)
      if (auto g = sr::truetype_glyph_id(dir, u, std::nullopt, u)) out.try_emplace(*g, u);
  };
  scan(0x20, 0x7e);
  scan(0xE000, 0xF8FF);
  scan(0x2000, 0x27FF);
  return out;
}

std::vector<float> hmtx_advances(const sr::TrueTypeProgram& dir) {
  std::vector<float> adv;
  auto hhea = sr::truetype_table(dir, sr::table_tag("hhea"));
  auto hmtx = sr::truetype_table(dir, sr::table_tag("hmtx"));
  if (!hhea || !hmtx || hhea->size() < 36) return adv;
  std::size_t n = std::size_t((*hhea)[34] << 8 | (*hhea)[35]);
  for (std::size_t i = 0; i < n && 4 * i + 2 <= hmtx->size(); ++i)
    adv.push_back(float((*hmtx)[4 * i] << 8 | (*hmtx)[4 * i + 1]));
  return adv;
}

std::optional<Font> load_font(const fs::path& path) {
  auto bytes = read_file(path);
  if (bytes.size() < 4) return std::nullopt;
  Font f;
  bool otto = bytes[0] == 'O' && bytes[1] == 'T' && bytes[2] == 'T' && bytes[3] == 'O';
  bool sfnt = bytes[0] == 0 && bytes[1] == 1 && bytes[2] == 0 && bytes[3] == 0;
  if (otto) {
    auto p = sr::parse_cff_program(bytes);
    auto names = sr::cff_glyph_names(bytes);
    if (!p) return std::nullopt;
    auto dir = sfnt_directory(bytes);
    auto uni = unicode_by_gid(dir);
    auto adv = hmtx_advances(dir);
    f.units_per_em = 1.0f / p->font_matrix[0];
    for (std::uint32_t g = 0; g < p->charstrings.size(); ++g) {
      auto cmds = sr::cff_glyph_outline(*p, g);
      if (!cmds) continue;
      Glyph gl{g, std::nullopt, std::nullopt, {std::move(*cmds), p->font_matrix}, 0};
      if (names && g < names->glyph_names.size()) gl.name = names->glyph_names[g];
      if (auto it = uni.find(g); it != uni.end()) gl.unicode = it->second;
      if (!adv.empty()) gl.advance = adv[std::min<std::size_t>(g, adv.size() - 1)];
      f.glyphs.push_back(std::move(gl));
    }
    return f;
  }
  if (sfnt) {
    auto p = sr::parse_truetype_program(bytes);
    if (!p) return std::nullopt;
    auto uni = unicode_by_gid(*p);
    auto adv = hmtx_advances(*p);
    auto metrics = sr::truetype_gid_metrics(bytes);
    f.units_per_em = p->units_per_em;
    float s = 1.0f / float(p->units_per_em);
    for (std::uint32_t g = 0; g < p->glyph_count; ++g) {
      auto cmds = sr::truetype_glyph_commands(*p, g);
      if (!cmds) continue;
      Glyph gl{g, std::nullopt, std::nullopt, {std::move(*cmds), {s, 0, 0, s, 0, 0}}, 0};
      if (auto it = uni.find(g); it != uni.end()) gl.unicode = it->second;
      if (!adv.empty()) gl.advance = adv[std::min<std::size_t>(g, adv.size() - 1)];
      if (metrics && g < metrics->size()) gl.metrics = (*metrics)[g];
      f.glyphs.push_back(std::move(gl));
    }
    return f;
  }
  auto p = sr::decode_type1_charstrings(bytes);
  if (!p) return std::nullopt;
  f.units_per_em = 1.0f / p->font_matrix[0];
  std::map<std::string, std::uint32_t> code_of;
  for (const auto& [code, name] : p->encoding) code_of.try_emplace(name, code);
  for (const auto& [name, cs] : p->charstrings) {
    auto cmds = sr::type1_glyph_outline(*p, name);
    if (!cmds) continue;
    // A glyph the encoding leaves out has no code to be shown by.
    if (!code_of.count(name)) continue;
    Glyph gl{code_of[name], name, std::nullopt, {std::move(*cmds), p->font_matrix}, 0};
    f.glyphs.push_back(std::move(gl));
  }
  return f;
}

// The drum and slash heads and the percussion clef of LilyPond's and MuseScore's fonts,
// as templates only: the reader's glyph names leave LilyPond's unknown, and
// a MuseScore page whose font names are hidden has no print for them, so on
// a page they are read from their outlines.
std::optional<std::string> drum_symbol(const std::string& section, const Glyph& g) {
  if (section.starts_with("Emmentaler")) {
    if (!g.name) return std::nullopt;
    static const std::map<std::string, std::string> names{
        {"noteheads.s0cross", "XHead(DrumHead { shape: X, fill: Whole })"},
        {"noteheads.s1cross", "XHead(DrumHead { shape: X, fill: Half })"},
        {"noteheads.s2cross", "XHead(DrumHead { shape: X, fill: Black })"},
        {"noteheads.s2xcircle", "XHead(DrumHead { shape: CircleX, fill: Black })"},
        {"noteheads.s0slash", "SlashHead(Whole)"},
        {"noteheads.s1slash", "SlashHead(Half)"},
        {"noteheads.s2slash", "SlashHead(Black)"},
        {"clefs.percussion", "PercussionClef"},
        {"clefs.percussion_change", "PercussionClef"}};
    const auto it = names.find(*g.name);
    return it == names.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  if (section != "MScore" || !g.unicode) return std::nullopt;
  switch (*g.unicode) {
    case 0xE0A7: return "XHead(DrumHead { shape: X, fill: Whole })";
    case 0xE0A8: return "XHead(DrumHead { shape: X, fill: Half })";
    case 0xE0A9: return "XHead(DrumHead { shape: X, fill: Black })";
    case 0xE0B3: return "XHead(DrumHead { shape: CircleX, fill: Black })";
    case 0xE100:
    case 0xE101: return "SlashHead(Black)";
    case 0xE102: return "SlashHead(Whole)";
    case 0xE103: return "SlashHead(Half)";
    default: return std::nullopt;
  }
}

std::optional<std::string> symbol_of(const std::string& section, const Glyph& g) {
  if (g.symbol) return g.symbol;
  if (section.starts_with("Emmentaler") || section.starts_with("feta")) {
    if (g.name) return feta_symbol(*g.name);
    return std::nullopt;
  }
  if (g.unicode) return smufl_symbol(*g.unicode);
  return std::nullopt;
}

// Closed polygons of an outline in glyph units, curves flattened.
std::vector<std::vector<std::array<float, 2>>> polygons(const sr::OutlineCommands& cmds) {
  std::vector<std::vector<std::array<float, 2>>> out;
  sr::OutlinePoint cur{0, 0};
  for (const auto& c : cmds) {
    switch (c.kind) {
      case sr::OutlineKind::MoveTo:
        out.push_back({{c.p[0].x, c.p[0].y}});
        cur = c.p[0];
        break;
      case sr::OutlineKind::LineTo:
        if (out.empty()) out.push_back({{cur.x, cur.y}});
        out.back().push_back({c.p[0].x, c.p[0].y});
        cur = c.p[0];
        break;
      case sr::OutlineKind::CurveTo: {
        if (out.empty()) out.push_back({{cur.x, cur.y}});
        for (int k = 1; k <= 16; ++k) {
          float t = float(k) / 16, u = 1 - t;
          float x = u * u * u * cur.x + 3 * u * u * t * c.p[0].x + 3 * u * t * t * c.p[1].x + t * t * t * c.p[2].x;
          float y = u * u * u * cur.y + 3 * u * u * t * c.p[0].y + 3 * u * t * t * c.p[1].y + t * t * t * c.p[2].y;
          out.back().push_back({x, y});
        }
        cur = c.p[2];
        break;
      }
      case sr::OutlineKind::Close: break;
    }
  }
  std::erase_if(out, [](const auto& p) { return p.size() < 3; });
  return out;
}

std::string cpp_string(const std::string& s) {
  std::string o = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') o += '\\';
    o += c;
  }
  return o + "\"";
}

void write_atomically(const fs::path& path, const std::string& text) {
  fs::path tmp = path;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary);
    out << text;
  }
  fs::rename(tmp, path);
}

std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Outline commands of SVG path data (M, L, H, V, C, S, Z, absolute and
// relative), each point mapped by `map`.
template <class Map>
sr::OutlineCommands svg_path_commands(const std::string& d, Map map) {
  std::vector<std::string> tokens;
  for (std::size_t i = 0; i < d.size();) {
    char c = d[i];
    if (std::isalpha(static_cast<unsigned char>(c))) {
      tokens.emplace_back(1, c);
      ++i;
    } else if (c == '-' || c == '.' || std::isdigit(static_cast<unsigned char>(c))) {
      std::size_t j = i + 1;
      bool dot = c == '.';
      while (j < d.size() && (std::isdigit(static_cast<unsigned char>(d[j])) || (d[j] == '.' && !dot) ||
                              ((d[j] == 'e' || d[j] == 'E') && j + 1 < d.size() &&
                               (std::isdigit(static_cast<unsigned char>(d[j + 1])) || d[j + 1] == '-')))) {
        dot |= d[j] == '.';
        if (d[j] == 'e' || d[j] == 'E') j += 1;
        ++j;
      }
      tokens.push_back(d.substr(i, j - i));
      i = j;
    } else {
      ++i;
    }
  }
  sr::OutlineCommands cmds;
  float x = 0, y = 0, sx = 0, sy = 0, cx = 0, cy = 0;  // current, subpath start, last second control
  char cmd = 'M', last = 0;
  std::size_t i = 0;
  auto num = [&] { return i < tokens.size() ? std::strtof(tokens[i++].c_str(), nullptr) : 0.0f; };
  while (i < tokens.size()) {
    if (std::isalpha(static_cast<unsigned char>(tokens[i][0]))) cmd = tokens[i++][0];
    bool rel = std::islower(static_cast<unsigned char>(cmd));
    char op = char(std::tolower(static_cast<unsigned char>(cmd)));
    switch (op) {
      case 'm': {
        float a = num(), b = num();
        x = rel ? x + a : a, y = rel ? y + b : b;
        if (!cmds.empty() && cmds.back().kind != sr::OutlineKind::Close) cmds.push_back(sr::OutlineCommand::close());
        cmds.push_back(sr::OutlineCommand::move(map(x, y)));
        sx = x, sy = y;
        cmd = rel ? 'l' : 'L';
        break;
      }
      case 'l': {
        float a = num(), b = num();
        x = rel ? x + a : a, y = rel ? y + b : b;
        cmds.push_back(sr::OutlineCommand::line(map(x, y)));
        break;
      }
      case 'h': x = rel ? x + num() : num(), cmds.push_back(sr::OutlineCommand::line(map(x, y))); break;
      case 'v': y = rel ? y + num() : num(), cmds.push_back(sr::OutlineCommand::line(map(x, y))); break;
      case 'c':
      case 's': {
        float v[6];
        if (op == 's') {
          v[0] = last == 'c' || last == 's' ? 2 * x - cx : x;
          v[1] = last == 'c' || last == 's' ? 2 * y - cy : y;
          for (int k = 2; k < 6; ++k) v[k] = num();
          if (rel) v[2] += x, v[3] += y, v[4] += x, v[5] += y;
        } else {
          for (float& k : v) k = num();
          if (rel) v[0] += x, v[1] += y, v[2] += x, v[3] += y, v[4] += x, v[5] += y;
        }
        cmds.push_back(sr::OutlineCommand::curve(map(v[0], v[1]), map(v[2], v[3]), map(v[4], v[5])));
        cx = v[2], cy = v[3], x = v[4], y = v[5];
        break;
      }
      case 'z': cmds.push_back(sr::OutlineCommand::close()), x = sx, y = sy; break;
      default: i = tokens.size(); break;
    }
    last = op;
  }
  if (!cmds.empty() && cmds.back().kind != sr::OutlineKind::Close) cmds.push_back(sr::OutlineCommand::close());
  return cmds;
}

// The SMuFL glyphs that verovio's toolkit carries as SVG paths in font units
// (1000 to the em), keyed by code point.
std::optional<Font> load_verovio_glyphs(const fs::path& bundle, const std::string& font_name) {
  std::string text = read_text(bundle);
  Font f;
  f.units_per_em = 1000;
  std::string key = "/data/" + font_name + "/";
  for (std::size_t at = 0; (at = text.find(key, at)) != std::string::npos; at += key.size()) {
    std::size_t name_end = text.find(".xml", at);
    if (name_end == std::string::npos || name_end - at - key.size() != 4) continue;
    std::uint32_t cp = std::uint32_t(std::stoul(text.substr(at + key.size(), 4), nullptr, 16));
    std::size_t g_end = text.find("</g>", name_end);
    std::size_t next = text.find(key, name_end);
    if (g_end == std::string::npos || (next != std::string::npos && next < g_end)) continue;
    std::string g = text.substr(name_end, g_end - name_end);
    sr::OutlineCommands cmds;
    for (std::size_t d = 0; (d = g.find(" d=\"", d)) != std::string::npos;) {
      std::size_t e = g.find('"', d + 4);
      auto part = svg_path_commands(g.substr(d + 4, e - d - 4), [](float px, float py) {
        return sr::OutlinePoint{px, py};
      });
      cmds.insert(cmds.end(), part.begin(), part.end());
      d = e;
    }
    if (cmds.empty()) continue;
    Glyph gl{cp, std::nullopt, cp, {std::move(cmds), sr::kDefaultFontMatrix}, 0};
    f.glyphs.push_back(std::move(gl));
  }
  return f;
}

// The glyphs of a font as a PDF embeds it (programs rewritten by the
// producer, as Qt rescales MuseScore's fonts), each given the Unicode value
// of the glyph of the original font (REF) whose outline it matches within
// five thousandths of the em, or else the private-use (SMuFL) value that the
// PDF's own ToUnicode map gives its code: Qt draws most outlines anew, beyond
// that tolerance.
std::optional<Font> load_pdf_font(const fs::path& pdf_path, const std::string& section, const fs::path& ref_path) {
  auto ref = load_font(ref_path);
  if (!ref) return std::nullopt;
  auto em_points = [](const sr::GlyphOutline& o) {
    std::vector<float> v;
    const auto& m = o.font_matrix;
    for (const auto& c : o.commands) {
      v.push_back(float(int(c.kind)) * 1e6f);
      int n = c.kind == sr::OutlineKind::CurveTo ? 3 : c.kind == sr::OutlineKind::Close ? 0 : 1;
      for (int k = 0; k < n; ++k)
        v.push_back(m[0] * c.p[k].x + m[2] * c.p[k].y), v.push_back(m[1] * c.p[k].x + m[3] * c.p[k].y);
    }
    return v;
  };
  std::vector<std::vector<float>> ref_points;
  for (const auto& g : ref->glyphs) ref_points.push_back(em_points(g.outline));
  Font f;
  f.units_per_em = ref->units_per_em;
  try {
    QPDF pdf;
    pdf.processFile(pdf_path.c_str());
    sr::FontProgramCache cache;
    for (auto& font : pdf.getAllObjects()) {
      if (!font.isDictionary() || !font.getKey("/Type").isNameAndEquals("/Font") || !font.getKey("/BaseFont").isName())
        continue;
      std::string name = font.getKey("/BaseFont").getName().substr(1);
      if (name.substr(name.find('+') + 1) != section || font.getKey("/Subtype").getName().starts_with("/CIDFont"))
        continue;
      const sr::PdfFont named = sr::load_pdf_font(font);
      const auto& by_code = named.two_byte_codes ? named.unicode_by_cid : named.tounicode;
      for (std::uint32_t code = 0; code < 4096; ++code) {
        auto outline = sr::load_font_program(cache, font, code, std::nullopt, std::nullopt);
        if (!outline || outline->commands.empty()) continue;
        auto pts = em_points(*outline);
        std::optional<std::uint32_t> unicode;
        for (std::size_t r = 0; r < ref_points.size() && !unicode; ++r) {
          const auto& q = ref_points[r];
          if (q.size() != pts.size()) continue;
          bool same = true;
          for (std::size_t k = 0; k < q.size() && same; ++k) same = std::fabs(q[k] - pts[k]) <= 0.005f;
          if (same) unicode = ref->glyphs[r].unicode;
        }
        if (auto u = by_code.find(code); !unicode && u != by_code.end() && u->second >= 0xE000 && u->second <= 0xF8FF)
          unicode = u->second;
        if (unicode) f.glyphs.push_back({code, std::nullopt, unicode, *outline, 0});
      }
    }
  } catch (...) {
    return std::nullopt;
  }
  return f;
}

// The glyphs that abcm2ps defines in its SVG output: a path per glyph
// (relative and absolute m, l, h, v, c commands), placed by a <use> with a
// translate and a scale. Glyph space is SVG space with y turned up; six
// units are one staff space. Names map to symbols below.
std::optional<Font> load_abcm2ps_svg(const fs::path& path) {
  std::string text = read_text(path);
  auto attr = [](const std::string& tag, const std::string& name) -> std::optional<std::string> {
    auto at = tag.find(" " + name + "=\"");
    if (at == std::string::npos) return std::nullopt;
    at += name.size() + 3;
    return tag.substr(at, tag.find('"', at) - at);
  };
  std::map<std::string, std::string> paths;                                  // id -> d
  std::map<std::string, std::pair<std::string, std::array<float, 3>>> uses;  // id -> (href, tx, ty, scale)
  for (std::size_t at = 0; (at = text.find('<', at)) != std::string::npos; ++at) {
    std::string tag = text.substr(at, text.find('>', at) - at);
    for (char& c : tag)
      if (c == '\n' || c == '\t') c = ' ';
    auto id = attr(tag, "id");
    if (!id) continue;
    if (tag.starts_with("<path")) {
      if (auto d = attr(tag, "d")) paths[*id] = *d;
    } else if (tag.starts_with("<use")) {
      auto tr = attr(tag, "transform");
      auto href = attr(tag, "xlink:href");
      if (!tr || !href) continue;
      float tx = 0, ty = 0, sc = 1;
      std::sscanf(tr->c_str(), "translate(%f,%f) scale(%f)", &tx, &ty, &sc);
      uses[*id] = {href->substr(1), {tx, ty, sc}};
    }
  }
  static const std::map<std::string, std::string> symbols{
      {"tclef", "Clef(G)"},        {"bclef", "Clef(F)"},           {"cclef", "Clef(C)"},   {"sh0", "Accidental(Sharp)"},
      {"ft0", "Accidental(Flat)"}, {"nt0", "Accidental(Natural)"}, {"csig", "CommonTime"}, {"HD", "Head(Whole)"}};
  Font f;
  f.units_per_em = 24;  // four staff spaces of six units
  std::uint32_t n = 0;
  for (const auto& [id, symbol] : symbols) {
    std::string href = id;
    std::array<float, 3> t{0, 0, 1};
    if (auto u = uses.find(id); u != uses.end()) href = u->second.first, t = u->second.second;
    auto p = paths.find(href);
    if (p == paths.end()) continue;
    auto cmds = svg_path_commands(p->second, [&](float px, float py) {
      return sr::OutlinePoint{t[0] + t[2] * px, -(t[1] + t[2] * py)};
    });
    if (!cmds.empty() && cmds.back().kind != sr::OutlineKind::Close) cmds.push_back(sr::OutlineCommand::close());
    Glyph g{n++, id, std::nullopt, {std::move(cmds), {1, 0, 0, 1, 0, 0}}, 0};
    g.symbol = symbol;
    f.glyphs.push_back(std::move(g));
  }
  return f;
}

// The symbols TuxGuitar paints, as tools/tuxguitar_glyphs.java writes them
// from TuxGuitar's own layout and PDF writer: a line "space S", then lines
// "SYMBOL|PATH" in layout units, y up, origin at y = 0.
std::optional<Font> load_tuxguitar_glyphs(const fs::path& path) {
  std::istringstream in(read_text(path));
  std::string line;
  float space = 0;
  if (!std::getline(in, line) || std::sscanf(line.c_str(), "space %f", &space) != 1 || space <= 0) return std::nullopt;
  Font f;
  f.units_per_em = 4 * space;
  std::uint32_t n = 0;
  while (std::getline(in, line)) {
    auto bar = line.find('|');
    if (bar == std::string::npos) continue;
    auto cmds = svg_path_commands(line.substr(bar + 1), [](float x, float y) { return sr::OutlinePoint{x, y}; });
    Glyph g{n++, std::nullopt, std::nullopt, {std::move(cmds), {1, 0, 0, 1, 0, 0}}, 0};
    g.symbol = line.substr(0, bar);
    f.glyphs.push_back(std::move(g));
  }
  return f;
}

const char* kSymbols[86] = {"Accidental(DoubleFlat)",
                            "Accidental(DoubleSharp)",
                            "Accidental(Flat)",
                            "Accidental(Natural)",
                            "Accidental(Sharp)",
                            "BarRepeat",
                            "BarRest",
                            "BreveRest",
                            "Clef(C)",
                            "Clef(F)",
                            "Clef(F8va)",
                            "Clef(F8vb)",
                            "Clef(G)",
                            "Clef(G8va)",
                            "Clef(G8vb)",
                            "ClefOctave",
                            "CommonTime",
                            "CutTime",
                            "Digit(0)",
                            "Digit(1)",
                            "Digit(2)",
                            "Digit(3)",
                            "Digit(4)",
                            "Digit(5)",
                            "Digit(6)",
                            "Digit(7)",
                            "Digit(8)",
                            "Digit(9)",
                            "Dot",
                            "Flag { up: false, count: 1 }",
                            "Flag { up: false, count: 2 }",
                            "Flag { up: false, count: 3 }",
                            "Flag { up: false, count: 4 }",
                            "Flag { up: true, count: 1 }",
                            "Flag { up: true, count: 2 }",
                            "Flag { up: true, count: 3 }",
                            "Flag { up: true, count: 4 }",
                            "GraceHead",
                            "GraceSlash",
                            "Head(Black)",
                            "Head(BlackDiamond)",
                            "Head(Breve)",
                            "Head(Diamond)",
                            "Head(Half)",
                            "Head(HollowDiamond)",
                            "Head(Square)",
                            "Head(Whole)",
                            "Ignored",
                            "Note { head: Black, up: false, flags: 0 }",
                            "Note { head: Black, up: false, flags: 1 }",
                            "Note { head: Black, up: true, flags: 0 }",
                            "Note { head: Black, up: true, flags: 1 }",
                            "Note { head: Half, up: false, flags: 0 }",
                            "Note { head: Half, up: true, flags: 0 }",
                            "Ornament(Mordent)",
                            "Ornament(Prall)",
                            "Ornament(ReverseTurn)",
                            "Ornament(Trill)",
                            "Ornament(Turn)",
                            "Ottava { octaves: 1, down: None }",
                            "Ottava { octaves: 1, down: Some(false) }",
                            "Ottava { octaves: 1, down: Some(true) }",
                            "Ottava { octaves: 2, down: Some(false) }",
                            "OttavaBassa",
                            "Paren",
                            "PercussionClef",
                            "RepeatDot",
                            "Rest(Eighth)",
                            "Rest(Half)",
                            "Rest(Quarter)",
                            "Rest(Sixteenth)",
                            "Rest(SixtyFourth)",
                            "Rest(ThirtySecond)",
                            "Rest(Whole)",
                            "StringNumber",
                            "TupletDigit(0)",
                            "TupletDigit(1)",
                            "TupletDigit(2)",
                            "TupletDigit(3)",
                            "TupletDigit(4)",
                            "TupletDigit(5)",
                            "TupletDigit(6)",
                            "TupletDigit(7)",
                            "TupletDigit(8)",
                            "TupletDigit(9)",
                            "XHead"};

int symbol_index(const std::string& s) {
  for (int i = 0; i < 86; ++i)
    if (s == kSymbols[i]) return i;
  return -1;
}

// The symbol of a text form, among the symbols templates can carry, and the
// C++ expression that builds it in the templates table. The enumerator names
// are the names of the text forms.
struct SymbolCode {
  sr::GlyphSymbol symbol;
  std::string expression;
};

std::optional<SymbolCode> symbol_code(const std::string& text) {
  static const std::map<std::string, SymbolCode> table = [] {
    using S = sr::GlyphSymbol;
    std::map<std::string, SymbolCode> t;
    auto inner = [](const S& s) {  // "Head(Black)" -> "Black"
      std::string x = sr::symbol_text(s);
      return x.substr(x.find('(') + 1, x.size() - x.find('(') - 2);
    };
    auto add = [&](const S& s, const std::string& e) { t.emplace(sr::symbol_text(s), SymbolCode{s, e}); };
    auto tf = [](bool b) { return std::string(b ? "true" : "false"); };
    for (int k = 0; k <= int(sr::SymbolKind::LostHead); ++k) {
      S s = S::of(sr::SymbolKind(k));
      std::string name = sr::symbol_text(s);
      if (name.find_first_of("( ") == std::string::npos) add(s, "S::of(SymbolKind::" + name + ")");
    }
    for (int h = 0; h <= int(sr::HeadKind::Hollow); ++h) {
      S s = S::head_of(sr::HeadKind(h));
      add(s, "S::head_of(HeadKind::" + inner(s) + ")");
      for (bool up : {false, true})
        for (std::uint8_t f : {0, 1})
          add(S::note(sr::HeadKind(h), up, f),
              "S::note(HeadKind::" + inner(s) + ", " + tf(up) + ", " + std::to_string(f) + ")");
    }
    for (int r = 0; r <= int(sr::RestKind::SixtyFourth); ++r) {
      S s = S::rest_of(sr::RestKind(r));
      add(s, "S::rest_of(RestKind::" + inner(s) + ")");
    }
    for (int a = 0; a <= int(sr::AccidentalKind::DoubleFlat); ++a) {
      S s = S::accidental_of(sr::AccidentalKind(a));
      add(s, "S::accidental_of(AccidentalKind::" + inner(s) + ")");
    }
    for (int c = 0; c <= int(sr::ClefKind::PercussionOneLine); ++c) {
      S s = S::clef_of(sr::ClefKind(c));
      add(s, "S::clef_of(ClefKind::" + inner(s) + ")");
    }
    for (int o = 0; o <= int(sr::OrnamentKind::ReverseTurn); ++o) {
      S s = S::ornament_of(sr::OrnamentKind(o));
      add(s, "S::ornament_of(OrnamentKind::" + inner(s) + ")");
    }
    for (std::uint8_t d = 0; d < 10; ++d) {
      add(S::digit(d), "S::digit(" + std::to_string(d) + ")");
      add(S::tuplet_digit(d), "S::tuplet_digit(" + std::to_string(d) + ")");
    }
    for (bool up : {false, true})
      for (std::uint8_t n = 1; n <= 8; ++n) add(S::flag(up, n), "S::flag(" + tf(up) + ", " + std::to_string(n) + ")");
    for (std::uint8_t n = 1; n <= 3; ++n) {
      add(S::ottava(n, std::nullopt), "S::ottava(" + std::to_string(n) + ", std::nullopt)");
      for (bool down : {false, true}) add(S::ottava(n, down), "S::ottava(" + std::to_string(n) + ", " + tf(down) + ")");
    }
    for (int h = 0; h <= int(sr::HeadKind::Hollow); ++h) {
      const S s = S::slash_head(sr::HeadKind(h));
      add(s, "S::slash_head(HeadKind::" + inner(S::head_of(sr::HeadKind(h))) + ")");
    }
    static const char* const kShapes[] = {"Normal", "X", "CircleX", "Triangle", "InvertedTriangle", "Slash"};
    for (int d = 0; d <= int(sr::DrumShape::Slash); ++d)
      for (int h = 0; h <= int(sr::HeadKind::Hollow); ++h) {
        const S s = S::x_head(sr::DrumShape(d), sr::HeadKind(h));
        add(s, std::string("S::x_head(DrumShape::") + kShapes[d] + ", HeadKind::" + inner(S::head_of(sr::HeadKind(h))) +
                   ")");
      }
    return t;
  }();
  auto it = table.find(text);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

// A fill that Ghostscript logged while it turned abcm2ps's PostScript into
// PDF (tools/abcm2ps_log_fills.ps and abcm2ps_log_glyphs.ps): its box in PDF
// points and the glyph procedure that drew it, with that call's anchor (the
// point of its two top operands) when it had one.
struct LoggedFill {
  std::string glyph;
  std::array<float, 4> box{};
  std::optional<std::array<float, 2>> anchor;
  float staff_space = 0;  // points
};

// The fills of each page of a log: lines "G NAME X Y NX NY S" (a glyph call
// and the staff space there; "-" for a missing number), "F NAME X0 Y0 X1 Y1"
// (a fill) and "P" (a page ends).
std::vector<std::vector<LoggedFill>> read_fill_log(const fs::path& path) {
  std::vector<std::vector<LoggedFill>> pages(1);
  std::optional<std::array<float, 2>> anchor;
  float space = 0;
  std::istringstream in(read_text(path));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream row(line);
    std::string kind, name, a, b, na, nb;
    row >> kind;
    if (kind == "P") {
      pages.emplace_back();
    } else if (kind == "G") {
      row >> name >> a >> b >> na >> nb >> space;
      anchor.reset();
      if (a != "-" && b != "-") anchor = std::array<float, 2>{std::stof(a), std::stof(b)};
    } else if (kind == "F") {
      LoggedFill f;
      row >> f.glyph;
      for (float& v : f.box) row >> v;
      if (!row) continue;
      f.anchor = anchor;
      f.staff_space = space;
      pages.back().push_back(std::move(f));
    }
  }
  return pages;
}

// The symbols of abcm2ps's glyph procedures. Shapes that two procedures
// draw alike keep one name: the breve head (the whole head and two strokes),
// cut time (common time and a stroke), the lower mordent (the upper one and a
// stroke), and the hooks of the shorter rests (each the eighth rest's hook;
// abcm2ps draws a 16th rest as two hooks on one stroke, and a flag of n beams
// as n one-flag pieces, as TuxGuitar does). Grace flags are left out.
std::optional<std::string> abcm2ps_symbol(const std::string& glyph) {
  static const std::map<std::string, std::string> table{{"hd", "Head(Black)"},
                                                        {"Hd", "Head(Half)"},
                                                        {"HD", "Head(Whole)"},
                                                        {"ghd", "GraceHead"},
                                                        {"r4", "Rest(Quarter)"},
                                                        {"r8", "Rest(Eighth)"},
                                                        {"sfu", "Flag { up: true, count: 1 }"},
                                                        {"sfd", "Flag { up: false, count: 1 }"},
                                                        {"dt", "Dot"},
                                                        {"stc", "Dot"},
                                                        {"sh0", "Accidental(Sharp)"},
                                                        {"ft0", "Accidental(Flat)"},
                                                        {"nt0", "Accidental(Natural)"},
                                                        {"dsh0", "Accidental(DoubleSharp)"},
                                                        {"dft0", "Accidental(DoubleFlat)"},
                                                        {"tclef", "Clef(G)"},
                                                        {"stclef", "Clef(G)"},
                                                        {"bclef", "Clef(F)"},
                                                        {"sbclef", "Clef(F)"},
                                                        {"cclef", "Clef(C)"},
                                                        {"scclef", "Clef(C)"},
                                                        {"csig", "CommonTime"},
                                                        {"umrd", "Ornament(Prall)"},
                                                        {"turn", "Ornament(Turn)"},
                                                        {"turnx", "Ornament(Turn)"},
                                                        {"hld", "Ignored"},
                                                        {"sgno", "Ignored"},
                                                        {"coda", "Ignored"},
                                                        {"dnb", "Ignored"},
                                                        {"arp", "Ignored"},
                                                        {"cpu", "Ignored"},
                                                        {"emb", "Ignored"},
                                                        {"srep", "Ignored"},
                                                        {"rdots", "RepeatDot"},
                                                        {"mrep", "Ignored"}};
  auto it = table.find(glyph);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

// Template rows measured from the pages of an abcm2ps PDF as the reader sees
// them: each shape takes the symbol of the logged fill whose box it has (a
// quarter point either way), its print, parts and size (in the staff spaces
// logged with the fill) as they stand. The
// origin is the glyph call's anchor (a head's or a rest's position, an
// accidental's note, a clef's line); a dot's, and that of a repeat sign's
// two dots (one path), is its centre and a flag's its stem end. A shape
// drawn again elsewhere on the page gives no second row; a piece of a mark
// without notation that has the shape of a symbol (the dots of the segno)
// gives none, since it would stand against that symbol.
std::optional<std::vector<std::string>> abcm2ps_page_templates(const fs::path& pdf_path, const fs::path& log_path,
                                                               int group, const std::string& section) {
  const auto bytes = read_file(pdf_path);
  auto score = sr::open_pdf_document(bytes);
  if (!score) return std::nullopt;
  const auto fills = read_fill_log(log_path);
  struct Row {
    sr::ShapeRecord shape;
    float w, h, offset;
    std::string symbol;
  };
  std::vector<Row> found;
  std::size_t unlabelled = 0;
  for (std::size_t p = 0; p < score->page_ids.size() && p < fills.size(); ++p) {
    auto read = sr::read_pdf_page(*score, p);
    if (!read) continue;
    const sr::PagePrimitives page = std::move(*read);
    const float W = page.page_size[0], H = page.page_size[1];
    for (const auto& shape : page.shapes) {
      const std::array<float, 4> box{shape.box.left * W, H - shape.box.bottom * H, shape.box.right * W,
                                     H - shape.box.top * H};
      const LoggedFill* best = nullptr;
      float best_miss = 0.25f;
      for (const auto& f : fills[p]) {
        float miss = 0;
        for (int k = 0; k < 4; ++k) miss = std::max(miss, std::fabs(f.box[k] - box[k]));
        if (miss <= best_miss) best = &f, best_miss = miss;
      }
      if (!best) {
        ++unlabelled;
        continue;
      }
      auto symbol = abcm2ps_symbol(best->glyph);
      const float space = best->staff_space;
      if (!symbol || !(space > 0)) continue;
      const float mid = (box[1] + box[3]) / 2;
      float origin = mid;
      if (best->glyph == "sfu") origin = box[3];
      else if (best->glyph == "sfd") origin = box[1];
      else if (best->glyph != "dt" && best->glyph != "stc" && best->glyph != "rdots" && best->anchor)
        origin = (*best->anchor)[1];
      // The inverted turn is the turn drawn upside down, below its anchor.
      if (best->glyph == "turn" && mid < origin) symbol = "Ornament(ReverseTurn)";
      found.push_back({shape, (box[2] - box[0]) / space, (box[3] - box[1]) / space, (mid - origin) / space, *symbol});
    }
  }
  auto alike = [](const Row& a, const Row& b) {
    return a.shape.print == b.shape.print && a.shape.parts == b.shape.parts && std::fabs(a.w - b.w) <= 0.02f * b.w &&
           std::fabs(a.h - b.h) <= 0.02f * b.h;
  };
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < found.size(); ++i) {
    const Row& r = found[i];
    bool dropped = false;
    for (std::size_t j = 0; j < found.size() && !dropped; ++j) {
      if (!alike(r, found[j])) continue;
      if (j < i && found[j].symbol == r.symbol) dropped = true;
      if (r.symbol == "Ignored" && found[j].symbol != "Ignored") dropped = true;
    }
    if (dropped) continue;
    auto code = symbol_code(r.symbol);
    if (!code) return std::nullopt;
    char buf[320];
    std::snprintf(buf, sizeof buf, "    {g(0x%016llxull, 0x%016llxull), %.3ff, %.3ff, %u, %.3ff, %s, %s, %d},",
                  (unsigned long long)r.shape.print[1], (unsigned long long)r.shape.print[0], r.w, r.h, r.shape.parts,
                  r.offset, code->expression.c_str(), cpp_string(section).c_str(), group);
    rows.push_back(buf);
  }
  std::cerr << "templates " << section << ": " << unlabelled << " shapes of " << pdf_path.filename()
            << " match no logged fill\n";
  return rows;
}

// A print is accepted only when the reader's own classifier, given the
// print's code, Unicode value and glyph name, names the print's symbol: prints
// are labelled by that classifier, and by the font's own tables where it
// knows the glyph not (such prints still tell the font).
std::optional<std::string> print_symbol_of(const std::string& section, const Glyph& g) {
  const sr::GlyphSymbol s = sr::classify_text_glyph(section, g.gid, g.unicode, g.name);
  if (s.kind != sr::SymbolKind::Unknown && symbol_index(sr::symbol_text(s)) >= 0) return sr::symbol_text(s);
  return symbol_of(section, g);
}

// Sample rows kept from measurements of fonts that cannot be had here, read
// from SAMPLES_DIR: glyph_prints.txt (print lines under "@" sections, symbol
// indices as above), outline_templates.txt and glyph_metrics.txt (C++ rows).
struct Job {
  std::string table, section;
  int group;
  fs::path file;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || (argc - 3) % 4 != 0) {
    std::cerr << "usage: font_harvest OUT_DIR SAMPLES_DIR [prints|templates|metrics SECTION GROUP FONT_FILE]...\n";
    return 2;
  }
  fs::path out_dir = argv[1], samples = argv[2];
  std::vector<Job> jobs;
  for (int i = 3; i + 3 < argc; i += 4) jobs.push_back({argv[i], argv[i + 1], std::stoi(argv[i + 2]), argv[i + 3]});

  // Prints: sections in table order; harvested rows then sample rows.
  std::map<std::string, std::vector<std::string>> print_rows;
  std::vector<std::string> section_order;
  // Templates by group (1 to 10), in order.
  std::map<int, std::vector<std::string>> template_rows;
  std::vector<std::string> metric_rows;
  std::map<std::string, std::set<std::uint64_t>> printed;  // fingerprints per section

  for (const auto& job : jobs) {
    if (job.table == "templates" && job.file.extension() == ".fills") {
      // PAGES.fills: the log of PAGES.pdf, engraved by abcm2ps.
      fs::path pdf = job.file;
      pdf.replace_extension(".pdf");
      auto rows = abcm2ps_page_templates(pdf, job.file, job.group, job.section);
      if (!rows) {
        std::cerr << "cannot read " << pdf << "\n";
        return 1;
      }
      auto& group_rows = template_rows[job.group];
      for (const auto& r : *rows)
        if (std::find(group_rows.begin(), group_rows.end(), r) == group_rows.end()) group_rows.push_back(r);
      std::cerr << "templates " << job.section << ": " << rows->size() << " rows from " << pdf.filename() << "\n";
      continue;
    }
    std::optional<Font> font;
    if (auto hash = job.file.string().find('#'); hash != std::string::npos) {
      // PDF#REF#FONT: the font named FONT in the PDF, matched with REF.
      std::string rest = job.file.string().substr(hash + 1);
      auto second = rest.find('#');
      font = load_pdf_font(job.file.string().substr(0, hash), rest.substr(second + 1), rest.substr(0, second));
    } else if (job.file.extension() == ".svg") font = load_abcm2ps_svg(job.file);
    else if (job.file.extension() == ".glyphs") font = load_tuxguitar_glyphs(job.file);
    else if (job.file.extension() == ".js") font = load_verovio_glyphs(job.file, job.section);
    else font = load_font(job.file);
    if (!font) {
      std::cerr << "cannot read " << job.file << "\n";
      return 1;
    }
    std::size_t rows = 0;
    auto& seen = printed[job.section];
    for (const auto& g : font->glyphs) {
      auto sym = job.table == "prints" ? print_symbol_of(job.section, g) : symbol_of(job.section, g);
      if (!sym && job.table == "templates") sym = drum_symbol(job.section, g);
      if (!sym) continue;
      if (job.table == "prints") {
        int idx = symbol_index(*sym);
        // An empty outline (a space) tells no font from another.
        if (idx < 0 || g.outline.commands.empty()) continue;
        std::uint64_t fp = sr::glyph_fingerprint(g.outline);
        if (!seen.insert(fp).second) continue;  // identical outlines: the first glyph keeps the print
        char buf[64];
        std::snprintf(buf, sizeof buf, "%016llx ", (unsigned long long)fp);
        std::string row = buf + std::to_string(g.gid) + "|";
        if (g.unicode) {
          std::snprintf(buf, sizeof buf, "%04X", *g.unicode);
          row += buf;
        }
        row += "|" + g.name.value_or("") + " " + std::to_string(idx);
        print_rows[job.section].push_back(row);
        ++rows;
      } else if (job.table == "templates" || job.table == "metrics") {
        if (*sym == "Ignored" && job.table == "metrics") continue;
        auto polys = polygons(g.outline.commands);
        if (polys.empty()) continue;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& p : polys)
          for (auto [x, y] : p) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        if (job.table == "templates") {
          // A page's shape box spans every path point, curve control points included.
          for (const auto& c : g.outline.commands) {
            int n = c.kind == sr::OutlineKind::CurveTo ? 3 : c.kind == sr::OutlineKind::Close ? 0 : 1;
            for (int k = 0; k < n; ++k)
              x0 = std::min(x0, c.p[k].x), y0 = std::min(y0, c.p[k].y), x1 = std::max(x1, c.p[k].x),
              y1 = std::max(y1, c.p[k].y);
          }
          float space = font->units_per_em / 4;
          auto grid = sr::coverage_grid(polys, x0, y0, x1, y1);
          auto code = symbol_code(*sym);
          if (!code) {
            std::cerr << "no template symbol for " << *sym << "\n";
            return 1;
          }
          char buf[320];
          std::snprintf(buf, sizeof buf, "    {g(0x%016llxull, 0x%016llxull), %.3ff, %.3ff, %zu, %.3ff, %s, %s, %d},",
                        (unsigned long long)grid.words[1], (unsigned long long)grid.words[0], (x1 - x0) / space,
                        (y1 - y0) / space, polys.size(), (y0 + y1) / 2 / space, code->expression.c_str(),
                        cpp_string(job.section).c_str(), job.group);
          // A symbol an engraver paints many times gives one template.
          auto& group_rows = template_rows[job.group];
          if (std::find(group_rows.begin(), group_rows.end(), buf) != group_rows.end()) continue;
          group_rows.push_back(buf);
        } else if (g.unicode && g.metrics) {
          const auto& m = *g.metrics;
          char buf[160];
          std::snprintf(buf, sizeof buf, "    {{{%d, %d, %d, %d}, %d, %d}, 0x%04X},", m.bbox[0], m.bbox[1], m.bbox[2],
                        m.bbox[3], int(static_cast<std::int16_t>(m.contour_count)), int(m.advance), *g.unicode);
          metric_rows.push_back(buf);
        } else {
          continue;
        }
        ++rows;
      }
    }
    if (job.table == "prints" &&
        std::find(section_order.begin(), section_order.end(), job.section) == section_order.end())
      section_order.push_back(job.section);
    std::cerr << job.table << " " << job.section << ": " << rows << " rows from " << job.file.filename() << "\n";
  }

  // Sample print rows, by section.
  {
    std::istringstream in(read_text(samples / "glyph_prints.txt"));
    std::string line, section;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      if (line[0] == '@') {
        section = line.substr(1);
        if (std::find(section_order.begin(), section_order.end(), section) == section_order.end())
          section_order.push_back(section);
        continue;
      }
      auto& rows = print_rows[section];
      if (std::find(rows.begin(), rows.end(), line) == rows.end()) rows.push_back(line);
    }
  }
  std::string prints =
      "# Glyph prints: fingerprint code|unicode|glyph name symbol-index; generated by tools/harvest_fonts.sh\r\n";
  for (int i = 0; i < 86; ++i) prints += "!" + std::to_string(i) + " " + kSymbols[i] + "\r\n";
  for (const auto& s : section_order) {
    prints += "@" + s + "\r\n";
    for (const auto& r : print_rows[s]) prints += r + "\r\n";
  }
  write_atomically(out_dir / "glyph_prints.txt", prints);
  {
    std::string cpp =
        "// Generated by score_reader/tools/harvest_fonts.sh from glyph_prints.txt; do not edit.\n"
        "#pragma once\n\nnamespace tolvarine::score_reader {\n\ninline constexpr char kGlyphPrintsSource[] =\n";
    std::size_t start = 0;
    while (start < prints.size()) {
      std::size_t end = prints.find("\r\n", start);
      std::string line = prints.substr(start, end - start);
      cpp += "    " + cpp_string(line).insert(cpp_string(line).size() - 1, "\\r\\n") + "\n";
      start = end + 2;
    }
    cpp += "    ;\n\n}  // namespace tolvarine::score_reader\n";
    write_atomically(out_dir / "glyph_prints_data.hpp", cpp);
  }

  // Templates: harvested and sample rows, grouped in library order.
  {
    std::istringstream in(read_text(samples / "outline_templates.txt"));
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      int group = std::stoi(line.substr(line.rfind(',') + 1));
      // The sample rows name their symbol in its text form, the first quoted field.
      auto open = line.find('"'), close = line.find('"', open + 1);
      auto code = symbol_code(line.substr(open + 1, close - open - 1));
      if (open == std::string::npos || close == std::string::npos || !code) {
        std::cerr << "bad sample template row: " << line << "\n";
        return 1;
      }
      line.replace(open, close - open + 1, code->expression);
      template_rows[group].insert(template_rows[group].begin(), "    " + line + ",");
    }
    std::string cpp =
        "// Generated by score_reader/tools/harvest_fonts.sh; do not edit.\n"
        "// grid (high word, low word), w, h, subpaths, center_offset, symbol, source, group\n"
        "// constinit: built by the compiler, with no start-up code (which sanitizer builds would\n"
        "// otherwise emit for every row, slowly).\n"
        "#include \"tolvarine/score_reader/fonts/outline_match.hpp\"\n\n"
        "namespace tolvarine::score_reader {\nnamespace {\n"
        "constexpr CoverageGrid g(std::uint64_t high, std::uint64_t low) { return {{low, high}}; }\n"
        "using S = GlyphSymbol;\n}  // namespace\n\n"
        "extern constinit const OutlineTemplate kOutlineTemplates[] = {\n";
    for (const auto& [group, rows] : template_rows)
      for (const auto& r : rows) cpp += r + "\n";
    cpp +=
        "};\n\nextern const std::size_t kOutlineTemplateCount = sizeof kOutlineTemplates / sizeof "
        "kOutlineTemplates[0];\n\n"
        "}  // namespace tolvarine::score_reader\n";
    write_atomically(out_dir / "outline_templates_data.cpp", cpp);
  }

  // Bravura metric rows: harvested rows after the sample rows.
  {
    std::string cpp = read_text(samples / "glyph_metrics.txt");
    std::string rows;
    for (const auto& r : metric_rows) rows += r + "\n";
    auto at = cpp.find("@BRAVURA_ROWS@");
    if (at != std::string::npos) cpp.replace(at, 14, rows);
    write_atomically(out_dir / "glyph_metrics_data.cpp", cpp);
  }
  return 0;
}
