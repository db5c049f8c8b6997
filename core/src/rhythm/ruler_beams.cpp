/*
 * Decides which neighbouring notes of a rail share a beam and redraws those notes over a finished
 * rhythm ruler. Notes are first given start ticks, then default links come from beat windows or
 * tuplet runs, then the overrides are laid over them, and runs of links become groups to draw.
 * Link i joins notes i and i + 1, while an override is keyed by the start tick of the right-hand
 * note, and the toggle and the hit test use that same tick. Drawing and hit testing pair glyphs
 * with notes by tint and order, so both pass over a rail whose counts differ.
 */
#include "tolvarine/core/rhythm/ruler_beams.hpp"

#include <algorithm>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/rhythm/rhythm.hpp"

namespace tolvarine::core {
namespace {

constexpr char32_t kBlackNotehead = 0xE0A4;
constexpr char32_t kAugmentationDot = 0xE1E7;

// The code leans on the enumerators' order: 3 to 6 can be beamed, and the index less 2 is the
// number of beams, so reordering the enum changes the drawing.
std::uint32_t value_index(const RhythmNote& note) { return static_cast<std::uint32_t>(note.value); }

// Where the run of notes of note i's tuplet that ends at i began.
std::uint32_t tuplet_run_start(const std::vector<PlacedNote>& notes, std::size_t i) {
  // Only the kind of tuplet is compared, so two tuplets of one kind standing side by side count as
  // a single run.
  std::size_t first = i;
  while (first > 0 && notes[first - 1].note.tuplet == notes[i].note.tuplet) --first;
  return notes[first].start;
}

const std::vector<BeamOverride>& rail_overrides(const BeamOverrides& overrides, bool bottom) {
  return bottom ? overrides.bottom : overrides.top;
}

// The first note starting at `tick`.
std::optional<std::size_t> note_at(const std::vector<PlacedNote>& notes, std::uint32_t tick) {
  for (std::size_t i = 0; i < notes.size(); ++i)
    if (notes[i].start == tick) return i;
  return std::nullopt;
}

}  // namespace

std::vector<PlacedNote> placed_notes(const std::vector<RhythmNote>& notes) {
  std::vector<PlacedNote> out;
  out.reserve(notes.size());
  std::uint32_t start = 0;
  for (const RhythmNote& note : notes) {
    out.push_back({note, start});
    start += note_ticks(note);
  }
  return out;
}

bool beamable(const RhythmNote& note) { return !note.rest && value_index(note) >= 3 && value_index(note) <= 6; }

// Gives one link fewer than there are notes, and none for zero or one note.
std::vector<bool> default_beam_links(Subdivision subdivision, const std::vector<PlacedNote>& notes) {
  // The width in ticks of the window that two plain notes must share. With 3360, starts 1680 and
  // 2520 both divide to 0 and are linked, while 2520 and 3360 give 0 and 1 and are not.
  const std::uint32_t b = subdivision == Subdivision::Compound ? 5040 : 3360;
  std::vector<bool> links;
  for (std::size_t i = 0; i + 1 < notes.size(); ++i) {
    const PlacedNote &p = notes[i], &q = notes[i + 1];
    bool link = beamable(p.note) && beamable(q.note) && p.note.tuplet == q.note.tuplet;
    if (link && p.note.tuplet == Tuplet::None) {
      link = p.start / b == q.start / b;
    } else if (link) {
      const std::uint32_t k = tuplet_ratio(p.note.tuplet).multiplier;
      // A tuplet of long notes needs a wider window than the beat: should k times either note's
      // base ticks come to 6720, the window grows from 3360 to 6720.
      const std::uint32_t unit = std::max({b, k * base_ticks(p.note.value), k * base_ticks(q.note.value)});
      const std::uint32_t r = tuplet_run_start(notes, i);
      // Windows are counted from the run's start, not the bar's. The run starts at or before p, so
      // the unsigned differences cannot wrap.
      link = (p.start - r) / unit == (q.start - r) / unit;
    }
    links.push_back(link);
  }
  return links;
}

std::vector<bool> beam_links(Subdivision subdivision, const std::vector<PlacedNote>& notes,
                             const BeamOverrides& overrides, bool bottom) {
  std::vector<bool> links = default_beam_links(subdivision, notes);
  for (const auto& [tick, linked] : rail_overrides(overrides, bottom)) {
    const std::optional<std::size_t> i = note_at(notes, tick);
    // An override that fits no gap is passed over: no note at its tick, the first note, or a
    // neighbour that takes no beam. One that fits may join notes across windows and tuplets, and a
    // later entry for the same tick wins.
    if (!i || *i == 0 || !beamable(notes[*i - 1].note) || !beamable(notes[*i].note)) continue;
    links[*i - 1] = linked;
  }
  return links;
}

std::vector<std::pair<std::size_t, std::size_t>> beam_groups(const MetricRulerConfig& config,
                                                             const CustomRhythm& rhythm, const BeamOverrides& overrides,
                                                             bool bottom) {
  const MetricRulerConfig c = effective_ruler_config(config);
  const std::vector<PlacedNote> notes = placed_notes(rail_notes(rhythm, c, bottom));
  const std::vector<bool> links = beam_links(c.subdivision, notes, overrides, bottom);
  std::vector<std::pair<std::size_t, std::size_t>> groups;
  std::size_t a = 0;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    // The size test must come first, as links is one shorter than notes.
    if (i + 1 < notes.size() && links[i]) continue;
    // Groups are half open and hold two notes or more. Five notes with links 1, 1, 0, 1 give (0,
    // 3) and (3, 5).
    if (a < i) groups.emplace_back(a, i + 1);
    a = i + 1;
  }
  return groups;
}

std::optional<BeamOverrides> toggle_beam_link(const MetricRulerConfig& config, const CustomRhythm& rhythm,
                                              const BeamOverrides& overrides, bool bottom, std::uint32_t tick) {
  const MetricRulerConfig c = effective_ruler_config(config);
  const std::vector<PlacedNote> notes = placed_notes(rail_notes(rhythm, c, bottom));
  const std::optional<std::size_t> i = note_at(notes, tick);
  if (!i || *i == 0 || !beamable(notes[*i - 1].note) || !beamable(notes[*i].note)) return std::nullopt;
  const bool d = default_beam_links(c.subdivision, notes)[*i - 1];
  const bool current = beam_links(c.subdivision, notes, overrides, bottom)[*i - 1];
  BeamOverrides out = overrides;
  std::vector<BeamOverride>& list = bottom ? out.bottom : out.top;
  std::erase_if(list, [&](const BeamOverride& e) { return e.first == tick; });
  // Only a departure from the default is stored. With a linked default, the first toggle stores
  // false; the second wants true again, so the erase above is all that happens and the list is
  // back without an entry.
  if (!current != d) {
    list.emplace_back(tick, !current);
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  return out;
}

std::optional<std::pair<bool, std::uint32_t>> hit_beam_gap(const MetricRulerConfig& config, const CustomRhythm& rhythm,
                                                           float length, float size, float px, float py) {
  const MetricRulerConfig c = effective_ruler_config(config);
  const RulerLayout layout = layout_rhythm_ruler(c, rhythm, length, size);
  const float s = ruler_size(size) / 12;
  for (const bool bottom : {false, true}) {
    const std::vector<PlacedNote> notes = placed_notes(rail_notes(rhythm, c, bottom));
    std::vector<const NoteGlyph*> glyphs;
    for (const NoteGlyph& g : layout.glyphs)
      if (g.tint == (bottom ? 3 : 2)) glyphs.push_back(&g);
    // Glyph i must belong to note i for the tests below, and a gap needs two notes.
    if (glyphs.size() != notes.size() || notes.size() < 2) continue;
    const float y = glyphs.front()->y;
    // The band reaches 14s to the outer side of the glyphs and 2s to the inner one. With s = 1 the
    // top glyphs lie at y = -33, so py from -47 to -31 counts.
    const bool within = bottom ? py >= y - 2 * s && py <= y + 14 * s : py >= y - 14 * s && py <= y + 2 * s;
    if (!within) continue;
    for (std::size_t i = 0; i + 1 < glyphs.size(); ++i)
      if (glyphs[i]->x < px && px < glyphs[i + 1]->x && beamable(notes[i].note) && beamable(notes[i + 1].note))
        return std::pair{bottom, notes[i + 1].start};
  }
  return std::nullopt;
}

RulerLayout layout_ruler_beams(const MetricRulerConfig& config, const CustomRhythm& rhythm,
                               const BeamOverrides& overrides, float length, float size) {
  const MetricRulerConfig c = effective_ruler_config(config);
  RulerLayout layout = layout_rhythm_ruler(c, rhythm, length, size);
  const float l = ruler_size(size), m = l / 4;
  const float nw = 1.18f * m, hs = 0.06f * m;
  std::string notehead, dot;
  base::append_utf8(notehead, kBlackNotehead);
  base::append_utf8(dot, kAugmentationDot);
  // Dots wait here because adding to layout.glyphs inside the loop could move its storage and
  // leave the pointers in glyphs dangling.
  std::vector<NoteGlyph> dots;
  for (const bool bottom : {false, true}) {
    const std::uint8_t tint = bottom ? 3 : 2;
    const std::vector<PlacedNote> notes = placed_notes(rail_notes(rhythm, c, bottom));
    std::vector<NoteGlyph*> glyphs;
    for (NoteGlyph& g : layout.glyphs)
      if (g.tint == tint) glyphs.push_back(&g);
    if (glyphs.size() != notes.size()) continue;
    for (const auto& [a, b] : beam_groups(c, rhythm, overrides, bottom)) {
      const float Y = glyphs[a]->y;
      // Stems go up on both rails: h is the height of the heads and F that of the beam. With l =
      // 12, the top rail's Y = -33 gives heads at -33 and F = -45; the bottom rail's Y = 15 gives
      // F = 15 and heads at 27.
      const float h = bottom ? Y + l : Y, F = bottom ? Y : Y - l;
      std::vector<float> stems;
      std::uint32_t K = 0;
      for (std::size_t i = a; i < b; ++i) {
        const float xi = glyphs[i]->x;
        *glyphs[i] = {notehead, xi, h, l, false, tint};
        if (notes[i].note.dotted) dots.push_back({dot, xi + nw / 2 + 0.5f * m, h - 0.3f * m, l, false, tint});
        // Moved in by half the stem's width, so the stem's right edge meets the notehead's.
        const float x = xi + nw / 2 - hs;
        layout.segments.push_back({x, h - 0.6f * m, x, F, 0.12f * m, tint});
        stems.push_back(x);
        // Each grouped note is beamable, so its index is at least 3 and the subtraction cannot
        // wrap.
        K = std::max(K, value_index(notes[i].note) - 2);
      }
      for (std::uint32_t j = 0; j < K; ++j) {
        // Beams are 0.5m thick and 0.75m apart, which leaves a gap of 0.25m. With m = 3 the first
        // covers F to F + 1.5 and the second F + 2.25 to F + 3.75.
        const float y = F + 0.25f * m + 0.75f * m * static_cast<float>(j);
        std::size_t i = a;
        while (i < b) {
          if (value_index(notes[i].note) - 2 <= j) {
            ++i;
            continue;
          }
          // Stretches over the neighbours that also have a beam at this level. Indexes 3, 4, 4, 3
          // give one beam over all four notes at j = 0 and one over the middle two at j = 1.
          std::size_t e = i;
          while (e + 1 < b && value_index(notes[e + 1].note) - 2 > j) ++e;
          const float x1 = stems[i - a], x2 = stems[e - a];
          // A run of one note gets a stub as long as a notehead, pointing into the group: to the
          // right from the first note, to the left from any other.
          if (e > i) layout.segments.push_back({x1 - hs, y, x2 + hs, y, 0.5f * m, tint});
          else if (i == a) layout.segments.push_back({x1 - hs, y, x1 - hs + nw, y, 0.5f * m, tint});
          else layout.segments.push_back({x1 + hs - nw, y, x1 + hs, y, 0.5f * m, tint});
          i = e + 1;
        }
      }
    }
  }
  layout.glyphs.insert(layout.glyphs.end(), dots.begin(), dots.end());
  return layout;
}

}  // namespace tolvarine::core
