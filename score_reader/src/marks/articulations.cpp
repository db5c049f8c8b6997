/*
 * Turns the glyphs of a page into articulation marks tied to a staff and, where possible, to a
 * note. sign_of sorts a glyph by its font family and looks it up in that family's table, by glyph
 * name, character or code point. read_articulations then places the glyph's centre on a staff,
 * finds the measure around it and picks the closest head there. Dots from the Opus, Helsinki and
 * Maestro fonts must first pass a test against the page's noteheads.
 */
#include "tolvarine/score_reader/marks/articulations.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>
#include <string>

#include "marks/mark_place.hpp"

namespace tolvarine::score_reader {
namespace {

constexpr std::string_view kAccent = "accent", kMarcato = "marcato", kStaccato = "staccato", kTenuto = "tenuto",
                           kStaccatissimo = "staccatissimo", kFermata = "fermata";

// One glyph can stand for two articulations at once: a portato sign gives tenuto and staccato, and
// read_articulations lists both in that order.
struct Kinds {
  std::string_view first, second;  // second empty for a sign of one kind
};

struct NamedSign {
  std::string_view name;
  Kinds kinds;
};
// LilyPond's Feta scripts by glyph name (the fermatas are matched apart).
constexpr NamedSign kFetaSigns[] = {
    {"scripts.tenuto", {kTenuto, {}}},
    {"scripts.staccato", {kStaccato, {}}},
    {"scripts.sforzato", {kAccent, {}}},
    {"scripts.umarcato", {kMarcato, {}}},
    {"scripts.dmarcato", {kMarcato, {}}},
    {"scripts.uportato", {kTenuto, kStaccato}},
    {"scripts.dportato", {kTenuto, kStaccato}},
    {"scripts.ustaccatissimo", {kStaccatissimo, {}}},
    {"scripts.dstaccatissimo", {kStaccatissimo, {}}},
};

struct CharSign {
  std::uint32_t c;
  Kinds kinds;
};
constexpr CharSign kOpusSigns[] = {
    {U'-', {kTenuto, {}}},  {U'.', {kStaccato, {}}}, {U'>', {kAccent, {}}},
    {U'U', {kFermata, {}}}, {U'u', {kFermata, {}}},  {U'^', {kMarcato, {}}},
};
constexpr CharSign kMaestroSigns[] = {
    {U'\'', {kStaccatissimo, {}}}, {0x00AE, {kStaccatissimo, {}}}, {U'-', {kTenuto, {}}},   {U'.', {kStaccato, {}}},
    {U'>', {kAccent, {}}},         {0x02D8, {kAccent, {}}},        {0xFB02, {kAccent, {}}}, {U'U', {kFermata, {}}},
    {U'u', {kFermata, {}}},        {U'^', {kMarcato, {}}},         {U'v', {kMarcato, {}}},
};

struct CodeRange {
  std::uint32_t from, to;
  Kinds kinds;
};
constexpr CodeRange kSmuflSigns[] = {
    {0xE4A0, 0xE4A1, {kAccent, {}}},        {0xE4A2, 0xE4A3, {kStaccato, {}}},
    {0xE4A4, 0xE4A5, {kTenuto, {}}},        {0xE4A6, 0xE4AB, {kStaccatissimo, {}}},
    {0xE4AC, 0xE4AD, {kMarcato, {}}},       {0xE4AE, 0xE4AF, {kMarcato, kStaccato}},
    {0xE4B0, 0xE4B1, {kAccent, kStaccato}}, {0xE4B2, 0xE4B3, {kTenuto, kStaccato}},
    {0xE4B4, 0xE4B5, {kTenuto, kAccent}},   {0xE4C0, 0xE4C5, {kFermata, {}}},
};

bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

std::optional<Kinds> char_kinds(std::span<const CharSign> table, std::optional<std::uint32_t> c) {
  if (!c) return std::nullopt;
  for (const CharSign& s : table)
    if (s.c == *c) return s.kinds;
  return std::nullopt;
}

// "OpusStd-Regular (embedded)" and "Helsinki" are the families; "OpusText"
// is not.
bool opus_family(std::string_view lower) {
  // Each cut leaves the text whole when its mark is absent, since find then gives npos.
  // "opusstd-regular (embedded)" shrinks to "opusstd-regular", "opusstd" and "opus", while
  // "opustext" stays as it is and fails the comparison. The input must already be in lower case.
  std::string_view family = trim_white_space(lower.substr(0, lower.find('(')));
  family = family.substr(0, family.find("-regular"));
  family = family.substr(0, family.find("std"));
  return family == "opus" || family == "helsinki";
}

struct Sign {
  Kinds kinds;
  bool text_dot = false;  // a "." of a text font, taken only near a head
};

// The font tests run in order, and a font that enters one branch never falls through to the next.
// A glyph of an Opus text face is therefore refused outright instead of being tried as a SMuFL
// code point.
std::optional<Sign> sign_of(const TextGlyph& g) {
  const std::string font = lower_font_name(g.font);
  if (starts_with(font, "emmentaler") || starts_with(font, "feta")) {
    if (!g.glyph_name || !starts_with(*g.glyph_name, "scripts.")) return std::nullopt;
    const std::string_view name = *g.glyph_name;
    for (const NamedSign& s : kFetaSigns)
      if (s.name == name) return Sign{s.kinds};
    // Takes any fermata variant with a u or d after the prefix, such as "scripts.ushortfermata".
    // The length of 15 is "scripts." plus "fermata", which keeps name[8] and the seven-character
    // tail inside the string.
    const bool fermata = name.size() >= 15 && (name[8] == 'u' || name[8] == 'd') &&
                         name.substr(name.size() - 7) == "fermata";
    if (fermata) return Sign{{kFermata, {}}};
    return std::nullopt;
  }
  if (starts_with(font, "opus") || starts_with(font, "helsinki")) {
    if (!opus_family(font)) return std::nullopt;
    const auto k = char_kinds(kOpusSigns, text_font_char(g, true));
    if (!k) return std::nullopt;
    return Sign{*k, k->first == kStaccato};
  }
  if (font.find("maestro") != std::string::npos) {
    const auto k = char_kinds(kMaestroSigns, text_font_char(g, false));
    if (!k) return std::nullopt;
    return Sign{*k, k->first == kStaccato};
  }
  const auto c = smufl_code_point(g);
  if (!c) return std::nullopt;
  for (const CodeRange& r : kSmuflSigns)
    if (r.from <= *c && *c <= r.to) return Sign{r.kinds};
  return std::nullopt;
}

}  // namespace

// A head's space is a quarter of its staff's height, the gap between two lines of a five-line
// staff. Measures without music, or with a staff index past the end, give no heads.
std::vector<NoteheadMark> notehead_marks(const PageNotation& page) {
  std::vector<NoteheadMark> out;
  for (const Measure& m : page.measures) {
    const MeasureMusic* music = read_music(m);
    if (!music || m.staff >= page.staves.size()) continue;
    const Staff& s = page.staves[m.staff];
    for (const PagePoint& h : music->heads) out.push_back({h.x, h.y, (s.bottom - s.top) / 4});
  }
  return out;
}

std::vector<Articulation> read_articulations(const PagePrimitives& page, const PageNotation& so_far) {
  std::vector<Articulation> out;
  if (so_far.staves.empty()) return out;
  const float aspect = page_aspect(page);
  std::optional<std::vector<NoteheadMark>> heads;  // made at the first text-font dot

  for (const TextGlyph& g : page.glyphs) {
    const auto sign = sign_of(g);
    if (!sign) continue;
    const float c = g.x + g.extent / 2, y = g.y;
    if (sign->text_dot) {
      // A full stop of a text music font is a staccato only where a head is.
      if (!heads) heads = notehead_marks(so_far);
      // Horizontal limits are scaled by aspect because x and y are in different units. With a
      // space of 0.01 and an aspect of 1.4, the dot must lie within 0.0063 sideways and between
      // 0.006 and 0.04 above or below the head, so a dot level with the head does not count.
      const bool near_head = std::any_of(heads->begin(), heads->end(), [&](const NoteheadMark& h) {
        const float dy = std::fabs(y - h.y);
        return std::fabs(c - h.x) < 0.45f * h.space * aspect && 0.6f * h.space < dy && dy < 4 * h.space;
      });
      if (!near_head) continue;
    }
    const auto staff = mark_staff(so_far.staves, c, y, 0.01f);
    if (!staff) continue;

    Articulation a;
    a.staff = *staff;
    a.kinds.push_back(SharedText::literal(sign->kinds.first));
    if (!sign->kinds.second.empty()) a.kinds.push_back(SharedText::literal(sign->kinds.second));
    a.x = c;
    a.y = y;
    const Staff& s = so_far.staves[*staff];
    for (std::size_t i = 0; i < so_far.measures.size(); ++i) {
      const Measure& m = so_far.measures[i];
      // The range is half open, so a mark exactly on a shared barline goes to the measure that
      // starts there. The first match ends the search, whether or not it yields a note.
      if (m.staff != *staff || !(m.x0 <= c && c < m.x1)) continue;
      const MeasureMusic* music = read_music(m);
      if (music && !music->heads.empty()) {
        const float w = 0.8f * aspect * (s.bottom - s.top) / 4;
        std::optional<std::size_t> best;
        for (std::size_t h = 0; h < music->heads.size(); ++h) {
          if (!(std::fabs(music->heads[h].x - c) < w)) continue;
          // Among heads within 0.8 of a space sideways the vertically closest wins, and a tie
          // keeps the earlier one.
          if (!best || std::fabs(music->heads[h].y - y) < std::fabs(music->heads[*best].y - y)) best = h;
        }
        // The head's index doubles as the note's index, hence the bound check. Without a usable
        // head the articulation is still reported, with no note.
        if (best && *best < music->notes.size()) a.note = note_ref(i, *best);
      }
      break;
    }
    out.push_back(std::move(a));
  }
  return out;
}

}  // namespace tolvarine::score_reader
