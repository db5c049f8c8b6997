/*
 * Turns a ruler's settings, and a custom rhythm if there is one, into line segments, note glyphs
 * and text labels. Pulses stay whole-number fractions of the ruler's length until they are drawn,
 * so onsets of two rails can be compared exactly. The x axis runs from 0 to the length, and y is
 * negative above the main line. The layout grows outwards: the lines set layout.top and
 * layout.bottom, the rail notes start from those and move them, and the badges come last, outside
 * everything else. Sizes are multiples of s, a twelfth of the clamped ruler size.
 */
#include "tolvarine/core/rhythm/ruler_layout.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "tolvarine/core/rhythm/rhythm.hpp"

namespace tolvarine::core {
namespace {

// The beam code picks out a rail's glyphs by the values 2 and 3, so they must stay in step with
// it. Marks without a tint of their own pass 0.
constexpr std::uint8_t kGrey = 1, kTopTint = 2, kBottomTint = 3, kBothTint = 4;

// The counting syllables of one beat by subdivision; the first entry is the
// beat's number.
std::vector<std::string_view> syllables(Subdivision subdivision) {
  // Each list needs as many entries as the subdivision has pulses in a beat, because labels are
  // matched to pulses by index and would drift otherwise.
  switch (subdivision) {
    case Subdivision::Quarter: return {""};
    case Subdivision::Eighth: return {"", "&"};
    case Subdivision::Sixteenth: return {"", "e", "&", "a"};
    case Subdivision::ThirtySecond: return {"", "", "e", "", "&", "", "a", ""};
    case Subdivision::Triplet: return {"", "trip", "let"};
    case Subdivision::Sextuplet: return {"", "ta", "la", "&", "ta", "la"};
    case Subdivision::Quintuplet: return {"", "ta", "ka", "di", "mi"};
    case Subdivision::Septuplet: return {"", "ta", "ka", "di", "mi", "ta", "ka"};
    case Subdivision::Compound: return {"", "la", "li"};
  }
  return {""};
}

float pulse_x(const RulerPulse& p, float length) {
  return length * static_cast<float>(p.num) / static_cast<float>(p.den);
}

void line(RulerLayout& layout, float x0, float y0, float x1, float y1, float width, std::uint8_t tint) {
  layout.segments.push_back({x0, y0, x1, y1, width, tint});
}

// Merges two ascending lists of ticks, turning an equal pair into one shared pulse. Top {0, 5040}
// and bottom {0, 3360} give 0 as Both, 3360 as BottomOnly and 5040 as TopOnly.
std::vector<RulerPulse> merged(const std::vector<std::uint32_t>& top, const std::vector<std::uint32_t>& bottom,
                               std::uint32_t den) {
  std::vector<RulerPulse> out;
  std::size_t i = 0, j = 0;
  while (i < top.size() || j < bottom.size()) {
    if (i < top.size() && j < bottom.size() && top[i] == bottom[j]) {
      out.push_back({top[i], den, PulseKind::Both});
      ++i, ++j;
    } else if (j == bottom.size() || (i < top.size() && top[i] < bottom[j])) {
      out.push_back({top[i++], den, PulseKind::TopOnly});
    } else {
      out.push_back({bottom[j++], den, PulseKind::BottomOnly});
    }
  }
  return out;
}

void layout_two_rails(RulerLayout& layout, const std::vector<RulerPulse>& pulses, float length, float s) {
  const float T = -18 * s;
  line(layout, 0, T, length, T, s, kGrey);
  line(layout, 0, 0, length, 0, s, kGrey);
  for (const RulerPulse& p : pulses) {
    const float x = pulse_x(p, length);
    switch (p.kind) {
      case PulseKind::TopOnly:
        line(layout, x, T, x, 0, 0.75f * s, kTopTint);
        line(layout, x, T, x, T - 8 * s, 1.5f * s, kTopTint);
        break;
      case PulseKind::BottomOnly:
        line(layout, x, T, x, 0, 0.75f * s, kBottomTint);
        line(layout, x, 0, x, 8 * s, 1.5f * s, kBottomTint);
        break;
      default:
        // A shared pulse reaches 12s past both rails where a single one reaches 8s past its own.
        line(layout, x, T, x, 0, s, kBothTint);
        line(layout, x, T, x, T - 12 * s, 1.5f * s, kBothTint);
        line(layout, x, 0, x, 12 * s, 1.5f * s, kBothTint);
        break;
    }
  }
  // Room for the longest tick is kept even when no pulse is shared, so the height doesn't depend
  // on the rhythm.
  layout.top = T - 12 * s;
  layout.bottom = 12 * s;
}

// The notes of one rail with their tuplet brackets, going `d` (-1 up, +1
// down) from `y`; the rail's new extent.
float layout_rail_notes(RulerLayout& layout, const MetricRulerConfig& config, const CustomRhythm& rhythm, bool bottom,
                        float y, float length, float s) {
  const float d = bottom ? 1.0f : -1.0f;
  const std::uint8_t tint = bottom ? kBottomTint : kTopTint;
  const float B = static_cast<float>(bar_ticks(config));
  const std::vector<RhythmNote> notes = rail_notes(rhythm, config, bottom);
  // The bracket lies 19s beyond y. With s = 1, the bottom rail's y = 12 puts the glyphs at 15, the
  // bracket at 31 and the returned extent at 39; the top rail's y = -30 gives -33, -49 and -57.
  const float yb = y + 3 * d * s + 16 * d * s;
  std::uint32_t start = 0;
  std::uint32_t span_start = 0;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const RhythmNote& note = notes[i];
    layout.glyphs.push_back({rhythm_note_glyph(note), length * start / B, y + 3 * d * s, 12 * s, bottom, tint});
    // A bracket covers a whole run of notes with the same kind of tuplet, so neighbouring tuplets
    // of one kind share it.
    if (i == 0 || notes[i - 1].tuplet != note.tuplet) span_start = start;
    start += note_ticks(note);
    const bool span_ends = i + 1 == notes.size() || notes[i + 1].tuplet != note.tuplet;
    if (!span_ends || note.tuplet == Tuplet::None) continue;
    // By now start is the end of the current note. The inset of 2s at both ends keeps neighbouring
    // brackets apart.
    const float x0 = length * span_start / B + 2 * s, x1 = length * start / B - 2 * s;
    line(layout, x0, yb, x1, yb, s, tint);
    line(layout, x0, yb, x0, yb - 4 * d * s, s, tint);
    line(layout, x1, yb, x1, yb - 4 * d * s, s, tint);
    layout.labels.push_back({std::to_string(tuplet_ratio(note.tuplet).number), (x0 + x1) / 2,
                             bottom ? yb + s : yb - 8 * s, 7 * s, false, false, tint});
  }
  // The 8s for the number is added even when the rail has no tuplet, which keeps the extent the
  // same for all rhythms.
  return yb + 8 * d * s;
}

void add_brackets(RulerLayout& layout, std::initializer_list<float> fractions, float y, float hook, float length,
                  float s) {
  // Needs at least one fraction, as the loop looks one ahead of a. Three fractions make two
  // brackets: 0, 0.5 and 1 at length 120 with s = 1 run from 2 to 58 and from 62 to 118.
  for (auto a = fractions.begin(); a + 1 != fractions.end(); ++a) {
    const float x0 = length * a[0] + 2 * s, x1 = length * a[1] - 2 * s;
    line(layout, x0, y, x1, y, s, 0);
    line(layout, x0, y, x0, y + hook, s, 0);
    line(layout, x1, y, x1, y + hook, s, 0);
  }
}

void add_ruler_badges(RulerLayout& layout, const MetricRulerConfig& config, float length, float s) {
  // Halves go above and thirds below, with the hooks turned towards the ruler. This comes before
  // the modulation badge so that the badge is stacked over the moved top.
  if (config.hemiola) {
    add_brackets(layout, {0.0f, 0.5f, 1.0f}, layout.top - 4 * s, 4 * s, length, s);
    layout.top -= 4 * s;
    add_brackets(layout, {0.0f, 1.0f / 3, 2.0f / 3, 1.0f}, layout.bottom + 4 * s, -4 * s, length, s);
    layout.bottom += 4 * s;
  }
  if (config.modulation_badge) {
    layout.labels.push_back({*config.modulation_badge, 0, layout.top - 3 * s, 10 * s, true, true, 0});
    layout.top -= 3 * s + 10 * s;
  }
}

}  // namespace

// NaN and infinity are caught before the clamp and give 12, which makes s equal to 1.
float ruler_size(float size) { return std::isfinite(size) ? clamp_metric_ruler_size(size) : 12.0f; }

// A negative length is drawn as its positive counterpart, and one that is not finite as zero.
float ruler_length(float length) { return std::isfinite(length) ? std::fabs(length) : 0.0f; }

std::vector<RulerPulse> plain_pulses(std::uint32_t beats, Subdivision subdivision) {
  const std::uint32_t k = pulses_per_beat(subdivision);
  const std::uint32_t T = std::clamp<std::uint32_t>(beats, 1, 12) * k;
  std::vector<RulerPulse> out;
  out.reserve(T + 1);
  for (std::uint32_t i = 0; i < T; ++i) {
    PulseKind kind = PulseKind::Pulse;
    if (i % k == 0) kind = PulseKind::Beat;
    else if (k % 2 == 0 && i % k == k / 2) kind = PulseKind::HalfBeat;
    out.push_back({i, T, kind});
  }
  // The closing line at the full length makes T + 1 pulses in all.
  out.push_back({T, T, PulseKind::Beat});
  return out;
}

std::vector<RulerPulse> ruler_pulses(std::uint32_t beats, Subdivision subdivision,
                                     const std::optional<PolyrhythmRatio>& polyrhythm) {
  if (!polyrhythm) return plain_pulses(beats, subdivision);
  const std::uint32_t a = std::clamp<std::uint32_t>(polyrhythm->top, 1, 12);
  const std::uint32_t b = std::clamp<std::uint32_t>(polyrhythm->bottom, 1, 12);
  std::vector<RulerPulse> out;
  std::uint32_t l = 0, h = 0;
  while (l <= a && h <= b) {
    // Compares l / a with h / b by cross-multiplying, so equality is exact. A ratio of 3 to 2
    // gives 0 as Both, 1/3 top, 1/2 bottom, 2/3 top and 1 as Both. Both sides reach their end in
    // that last step, so the loop drops no pulse.
    if (l * b == h * a) out.push_back({l++, a, PulseKind::Both}), ++h;
    else if (l * b < h * a) out.push_back({l++, a, PulseKind::TopOnly});
    else out.push_back({h++, b, PulseKind::BottomOnly});
  }
  return out;
}

std::vector<RulerPulse> rhythm_onsets(const MetricRulerConfig& config, const CustomRhythm& rhythm) {
  const MetricRulerConfig c = effective_ruler_config(config);
  const std::uint32_t B = bar_ticks(c);
  auto onsets = [&](bool bottom) {
    std::vector<std::uint32_t> out;
    std::uint32_t start = 0;
    for (const RhythmNote& note : rail_notes(rhythm, c, bottom)) {
      // A rest makes no onset but still moves the start of the notes after it.
      if (!note.rest) out.push_back(start);
      start += note_ticks(note);
    }
    return out;
  };
  std::vector<RulerPulse> out = merged(onsets(false), onsets(true), B);
  out.push_back({B, B, PulseKind::Both});
  return out;
}

RulerLayout layout_metric_ruler(const MetricRulerConfig& config, float length, float size) {
  const MetricRulerConfig c = effective_ruler_config(config);
  const float s = ruler_size(size) / 12, L = ruler_length(length);
  RulerLayout layout;
  const std::vector<RulerPulse> pulses = ruler_pulses(bar_beats(c), c.subdivision, c.polyrhythm);
  // A polyrhythm is drawn on two rails and gets no syllables, even with show_labels set.
  if (c.polyrhythm) {
    layout_two_rails(layout, pulses, L, s);
    add_ruler_badges(layout, c, L, s);
    return layout;
  }
  line(layout, 0, 0, L, 0, s, kGrey);
  for (const RulerPulse& p : pulses) {
    const float x = pulse_x(p, L);
    const auto [h, w] = p.kind == PulseKind::Beat       ? std::pair{12.0f, 1.5f}
                        : p.kind == PulseKind::HalfBeat ? std::pair{8.0f, 1.0f}
                                                        : std::pair{5.0f, 0.75f};
    line(layout, x, 0, x, -h * s, w * s, 0);
  }
  layout.top = -12 * s;
  layout.bottom = 0;
  if (c.show_labels) {
    const std::vector<std::string_view> entries = syllables(c.subdivision);
    // Leaves out the closing pulse, which would otherwise be numbered as one more beat.
    const std::size_t count = bar_beats(c) * entries.size();
    for (std::size_t i = 0; i < count && i < pulses.size(); ++i) {
      const std::size_t within = i % entries.size();
      // With four syllables to a beat, i = 4 is the number 2 and i = 6 is the "&" of that beat.
      std::string text = within == 0 ? std::to_string(i / entries.size() + 1) : std::string(entries[within]);
      // An entry without text still uses up its pulse, so the later syllables stay in place.
      if (text.empty()) continue;
      layout.labels.push_back({std::move(text), pulse_x(pulses[i], L), 3 * s, 7 * s, false, false, 0});
    }
    layout.bottom = 10 * s;
  }
  add_ruler_badges(layout, c, L, s);
  return layout;
}

RulerLayout layout_rhythm_ruler(const MetricRulerConfig& config, const CustomRhythm& rhythm, float length, float size) {
  const MetricRulerConfig c = effective_ruler_config(config);
  const float s = ruler_size(size) / 12, L = ruler_length(length);
  RulerLayout layout;
  layout_two_rails(layout, rhythm_onsets(c, rhythm), L, s);
  // Must follow layout_two_rails, whose extents are the starting points here. The glyphs are added
  // note by note, rests included, and the beam code relies on that order.
  layout.top = layout_rail_notes(layout, c, rhythm, false, layout.top, L, s);
  layout.bottom = layout_rail_notes(layout, c, rhythm, true, layout.bottom, L, s);
  add_ruler_badges(layout, c, L, s);
  return layout;
}

}  // namespace tolvarine::core
