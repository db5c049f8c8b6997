/*
 * Finds the dynamics printed on a page, such as mf or sfz, and ties them to staves and notes.
 * read_dynamics first builds strings from neighbouring music glyphs, spelled out by letters_of,
 * and then, unless the engraver sets dynamics in the music font only, from neighbouring text runs.
 * Both kinds end in one list, glyph groups first, and a group that is not an accepted dynamic as a
 * whole is dropped. The rest get a staff from mark_staff and, through dynamic_note, the nearest
 * head within reach; the staff across the gap can take the mark over.
 */
#include "tolvarine/score_reader/marks/dynamics.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

#include "engraver/habits.hpp"
#include "marks/mark_place.hpp"

namespace tolvarine::score_reader {
namespace {

struct Letters {
  std::uint32_t code;
  std::string_view text;
};

// The letters of the Maestro font, by the character they are set with.
constexpr Letters kMaestroLetters[] = {
    {U'f', "f"},  {U'p', "p"},    {U's', "s"},     {U'z', "z"},    {U'F', "mf"},    {U'P', "mp"},    {U'S', "sf"},
    {U'Z', "fz"}, {0x0192, "ff"}, {0x00CF, "fff"}, {0x03C0, "pp"}, {0x220F, "ppp"}, {0x00DF, "sfz"},
};

// The dynamics of SMuFL, U+E520 on; U+E533 (a niente circle) spells nothing.
constexpr std::uint32_t kSmuflFirst = 0xE520;
// The index is the code point's distance from kSmuflFirst, so no entry may be moved or left out:
// U+E52F is entry 15, "ff". The empty string holds the place of U+E533 and makes letters_of report
// no letters for it.
constexpr std::string_view kSmuflLetters[] = {
    "p",  "m",   "f",    "r",     "s", "z",  "n",  "pppppp", "ppppp", "pppp", "ppp", "pp",   "mp",   "mf", "pf",
    "ff", "fff", "ffff", "fffff", "",  "fp", "fz", "sf",     "sfp",   "sfpp", "sfz", "sfzp", "sffz", "rf", "rfz"};

// The dynamics the reader accepts, by length.
constexpr std::string_view kAccepted[] = {"f",   "p",    "n",    "pp",   "mp",   "mf",   "ff",    "fp",
                                          "fz",  "sf",   "rf",   "pf",   "ppp",  "fff",  "sfp",   "sfz",
                                          "rfz", "pppp", "ffff", "sfpp", "sffz", "sfzp", "ppppp", "fffff"};

// An empty result means the glyph spells no dynamic. The views point into the constant tables, so
// they outlive the glyph. A font taken for Maestro does not go on to the SMuFL lookup when its
// character is unknown.
std::string_view letters_of(const TextGlyph& g) {
  const bool maestro = lower_font_name(g.font).find("maestro") != std::string::npos;
  if (maestro) {
    const auto c = text_font_char(g, false);
    if (!c) return {};
    for (const Letters& l : kMaestroLetters)
      if (l.code == *c) return l.text;
    return {};
  }
  const auto c = smufl_code_point(g);
  if (!c || *c < kSmuflFirst || *c >= kSmuflFirst + std::size(kSmuflLetters)) return {};
  return kSmuflLetters[*c - kSmuflFirst];
}

// The pieces joined so far: x and y are those of the first piece, while right moves on with each
// piece added and is what the next gap is measured from.
struct DynamicGroup {
  std::string text;
  float x = 0, y = 0;
  float right = 0;
};

// How far the head at (measure, head index) lies from x: the largest float
// for a bar not read or an index past its heads.
float head_distance(const PageNotation& page, std::pair<std::size_t, std::size_t> at, float x) {
  const MeasureMusic* music = read_music(page.measures[at.first]);
  if (!music || at.second >= music->heads.size()) return std::numeric_limits<float>::max();
  return std::fabs(music->heads[at.second].x - x);
}

}  // namespace

bool is_accepted_dynamic(std::string_view text) {
  return std::find(std::begin(kAccepted), std::end(kAccepted), text) != std::end(kAccepted);
}

// The bar and head index nearest to x on one staff, or none when the staff index is out of range,
// no bar covers x, the bar has no music or its heads are all out of reach. Bars are half-open, so
// an x on a shared barline belongs to the bar on its right.
std::optional<std::pair<std::size_t, std::size_t>> dynamic_note(const PageNotation& page, std::size_t staff, float x,
                                                                float aspect) {
  if (staff >= page.staves.size() || page.measures.empty()) return std::nullopt;
  std::size_t m = 0;
  while (m < page.measures.size() &&
         !(page.measures[m].staff == staff && page.measures[m].x0 <= x && x < page.measures[m].x1))
    ++m;
  if (m == page.measures.size()) return std::nullopt;
  const MeasureMusic* music = read_music(page.measures[m]);
  if (!music || music->heads.empty()) return std::nullopt;
  const Staff& s = page.staves[staff];
  // Two staff spaces, turned from a height into a width: a staff from 0.10 to 0.14 at aspect 1.4
  // gives 2 * 0.04 * 0.25 * 1.4 = 0.028.
  const float reach = 2 * (s.bottom - s.top) * 0.25f * aspect;
  std::optional<std::size_t> best;
  float best_distance = 0;
  // The head index is handed out as a note index too, so only indices present in both lists count.
  const std::size_t n = std::min(music->heads.size(), music->notes.size());
  for (std::size_t h = 0; h < n; ++h) {
    const float d = std::fabs(music->heads[h].x - x);
    if (d <= reach && (!best || d < best_distance)) best = h, best_distance = d;
  }
  if (!best) return std::nullopt;
  return std::pair{m, *best};
}

std::vector<Dynamic> read_dynamics(const PagePrimitives& page, const PageNotation& so_far) {
  std::vector<Dynamic> out;
  if (so_far.staves.empty()) return out;
  const float aspect = page_aspect(page);

  std::vector<DynamicGroup> groups;
  std::optional<DynamicGroup> open;
  for (const TextGlyph& g : page.glyphs) {
    const std::string_view letters = letters_of(g);
    // A glyph that spells nothing is skipped without closing the open group.
    if (letters.empty()) continue;
    if (open) {
      // A third of an em as a width: the size is a height, so it is
      // multiplied by the aspect (divided, the tolerance halves on a
      // portrait page and splits MuseScore's kerned "ff" into two "f").
      const float s = 0.3f * g.size * aspect;
      // Negative when kerned glyphs overlap; the test below allows as much overlap as it allows
      // space.
      const float gap = g.x - open->right;
      if (std::fabs(open->y - g.y) < 0.1f * g.size && -s <= gap && gap < s) {
        open->text += letters;
        open->right = g.x + g.extent;
        continue;
      }
      groups.push_back(std::move(*open));
    }
    open = DynamicGroup{std::string(letters), g.x, g.y, g.x + g.extent};
  }
  if (open) groups.push_back(std::move(*open));
  // The moved-from group still counts as present in the optional; without the reset the first text
  // run would be compared with it and it would be pushed a second time.
  open.reset();

  // Dorico sets its dynamics in the music font only; its texts are words.
  if (!sets_dynamics_in_music_font_only(so_far.slur_engraver)) {
    for (std::size_t i = 0; i < page.texts.size(); ++i) {
      // The flag list may be shorter than the texts; a run without a flag is read.
      if (i < page.text_identity.size() && page.text_identity[i]) continue;
      const PageText& r = page.texts[i];
      std::string text(trim_white_space(r.text));
      if (text.empty()) continue;
      if (open) {
        const float gap = r.box.left - open->right;
        if (std::fabs(open->y - r.box.bottom) < 0.003f && r.box.left >= open->right - 0.003f &&
            gap < 0.35f * std::max(r.size, 0.004f)) {
          // Joined without a space and judged only when complete: a "p" closely followed by a run
          // "oco" becomes "poco" and is refused, instead of leaving a false p.
          open->text += text;
          open->right = r.box.right;
          continue;
        }
        groups.push_back(std::move(*open));
      }
      open = DynamicGroup{std::move(text), r.box.left, r.box.bottom, r.box.right};
    }
    if (open) groups.push_back(std::move(*open));
  }

  for (DynamicGroup& g : groups) {
    if (!is_accepted_dynamic(g.text)) continue;
    const float c = (g.x + g.right) / 2;
    auto staff = mark_staff(so_far.staves, c, g.y, 0.01f);
    if (!staff) continue;
    const Staff& chosen = so_far.staves[*staff];
    // Between two staves of one system the dynamic may belong to either.
    std::optional<std::size_t> neighbour;
    // The neighbour counts only when the mark lies strictly between the two staves. Taking the
    // index before or after relies on the staves being listed from top to bottom.
    if (g.y<chosen.top&& * staff> 0) {
      const Staff& above = so_far.staves[*staff - 1];
      if (above.system == chosen.system && g.y > above.bottom) neighbour = *staff - 1;
    } else if (g.y > chosen.bottom && *staff + 1 < so_far.staves.size()) {
      const Staff& below = so_far.staves[*staff + 1];
      if (below.system == chosen.system && g.y < below.top) neighbour = *staff + 1;
    }
    auto note = dynamic_note(so_far, *staff, c, aspect);
    if (neighbour) {
      const auto other = dynamic_note(so_far, *neighbour, c, aspect);
      // The neighbour wins only with a strictly nearer head or when the first staff has none, so a
      // tie stays with the staff that mark_staff chose. Without a note on either, the dynamic is
      // still reported on its staff.
      if (other && (!note || head_distance(so_far, *other, c) < head_distance(so_far, *note, c)))
        note = other, staff = neighbour;
    }
    Dynamic d;
    d.staff = *staff;
    d.text = std::move(g.text);
    d.x = g.x;
    d.y = g.y;
    if (note) d.note = note_ref(note->first, note->second);
    out.push_back(std::move(d));
  }
  return out;
}

}  // namespace tolvarine::score_reader
