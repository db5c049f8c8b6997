/*
 * Lays out a stretch of staff with clef, time signature, notes, rests and bar lines in a frame
 * whose x starts at the staff's left end and whose y is 0 on the middle line and grows downwards.
 * layout_staff_bar works left to right with one cursor and calls Builder::note or Builder::rest
 * for each event, which append to a shared StaffLayout. Event widths are first measured in staff
 * spaces and then scaled to the room left. staff_bar_bounds and hit_test_staff_bar both rebuild
 * that layout, so they follow what is drawn.
 */
#include "tolvarine/core/markup/geometry/staff_bar.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "markup/geometry/detail.hpp"

namespace tolvarine::core {

namespace {

// Glyph boxes of the music font, in staff spaces.
struct GlyphMetrics {
  const char* text;
  // The descent is how far the box reaches below the glyph's baseline; adding it to the baseline's
  // y gives the box bottom that Builder::glyph takes.
  float width, height, descent;
};

constexpr GlyphMetrics kGClef{"\uE050", 2.684f, 7.024f, 2.632f};
constexpr GlyphMetrics kFClef{"\uE062", 2.756f, 3.588f, 2.54f};
constexpr GlyphMetrics kCClef{"\uE05C", 2.796f, 4.048f, 2.024f};

GlyphMetrics accidental_glyph(StaffAccidental a) {
  switch (a) {
    case StaffAccidental::Sharp: return {"\uE262", 0.996f, 2.792f, 1.392f};
    case StaffAccidental::Flat: return {"\uE260", 0.904f, 2.456f, 0.7f};
    default: return {"\uE261", 0.672f, 2.704f, 1.34f};
  }
}

constexpr const char* kNoteheads[] = {"\uE0A2", "\uE0A3", "\uE0A4"};
constexpr const char* kDot = "\uE1E7";

// Eighth to sixty-fourth: stem up and stem down.
constexpr GlyphMetrics kFlagsUp[] = {
    {"\uE240", 0, 3.28f, 0}, {"\uE242", 0, 3.28f, 0}, {"\uE244", 0, 3.9f, 0}, {"\uE246", 0, 4.6f, 0}};
constexpr GlyphMetrics kFlagsDown[] = {
    {"\uE241", 0, 3.29f, 0}, {"\uE243", 0, 3.29f, 0}, {"\uE245", 0, 3.9f, 0}, {"\uE247", 0, 4.6f, 0}};

// Whole to sixty-fourth: the glyph, its height and the y of its box bottom
// (of its top for the hanging whole rest), in spaces.
constexpr struct {
  const char* text;
  float height, y;
} kRests[] = {{"\uE4E3", 0.576f, -1.036f}, {"\uE4E4", 0.576f, 0.008f}, {"\uE4E5", 2.992f, 1.5f},
              {"\uE4E6", 1.7f, 1.004f},    {"\uE4E7", 2.716f, 2.0f},   {"\uE4E8", 3.72f, 2.0f},
              {"\uE4E9", 4.72f, 3.0f}};

// Caps the index at 6, the last entry of kRests. The same index is the shift in staff_event_ticks.
std::size_t value_index(NoteValue v) { return std::min<std::size_t>(static_cast<std::size_t>(v), 6); }

bool has_accidental(const StaffEvent& e) {
  return std::any_of(e.heads.begin(), e.heads.end(),
                     [](const StaffHead& h) { return h.accidental != StaffAccidental::None; });
}

bool has_second(const StaffEvent& e) {
  for (std::size_t k = 1; k < e.heads.size(); ++k)
    if (std::abs(e.heads[k].step - e.heads[k - 1].step) == 1) return true;
  return false;
}

float notehead_width(NoteValue v, float s) { return (v == NoteValue::Whole ? 1.688f : 1.18f) * s; }

struct Builder {
  const StaffBarData& bar;
  float s;
  StaffLayout out;

  // Step 0 is the bottom line and each step is half a space, so step 8, the top line, gives -2 *
  // s.
  float y_of(int step) const { return static_cast<float>(4 - step) * s / 2; }

  void line(std::vector<StaffLine>& to, std::optional<std::size_t> owner, float x0, float y0, float x1, float y1,
            float width, StaffLineKind kind) {
    to.push_back({owner, x0, y0, x1, y1, width, kind});
  }
  // y is the bottom of the glyph's box, or its top when hang is set.
  void glyph(std::optional<std::size_t> owner, std::optional<std::size_t> head, std::string text, float x, float y,
             float height, bool hang, StaffGlyphKind kind) {
    out.glyphs.push_back({owner, head, std::move(text), x, y, 4 * s, height, hang, kind});
  }
  void barline(float x) { line(out.lines, std::nullopt, x, -2 * s, x, 2 * s, 0.16f * s, StaffLineKind::Barline); }

  void note(std::size_t i, const StaffEvent& e, float head_x);
  void rest(std::size_t i, const StaffEvent& e, float head_x);
};

// Needs at least one head, with the heads in ascending step order; layout_staff_bar sends events
// without heads to rest. An event beyond the end of bar.stems counts as Auto.
void Builder::note(std::size_t i, const StaffEvent& e, float head_x) {
  const auto dir = i < bar.stems.size() ? bar.stems[i] : StemDirection::Auto;
  const bool up = staff_event_stem_up(e, dir);
  const std::size_t n = e.heads.size();
  const float w = notehead_width(e.value, s);

  // A second puts one of its heads on the other side of the stem.
  std::vector<bool> moved(n, false);
  // A head that has already moved does not push the next one. With steps 0, 1, 2 and the stem up,
  // 1 goes to the right and 2 stays; with the stem down the walk starts at the top, 1 goes to the
  // left and 0 stays.
  if (up) {
    for (std::size_t k = 0; k + 1 < n; ++k)
      if (e.heads[k + 1].step == e.heads[k].step + 1 && !moved[k]) moved[k + 1] = true;
  } else {
    for (std::size_t k = n - 1; k > 0; --k)
      if (e.heads[k - 1].step == e.heads[k].step - 1 && !moved[k]) moved[k - 1] = true;
  }
  std::vector<float> xs(n);
  // The shift is a head's width less the stem's 0.12 * s, so the heads on both sides touch the
  // same stem.
  for (std::size_t k = 0; k < n; ++k) xs[k] = moved[k] ? head_x + (up ? 1 : -1) * (w - 0.12f * s) : head_x;
  const float min_x = *std::min_element(xs.begin(), xs.end()), max_x = *std::max_element(xs.begin(), xs.end());
  int lowest = e.heads[0].step, highest = e.heads[0].step;
  for (const StaffHead& h : e.heads) lowest = std::min<int>(lowest, h.step), highest = std::max<int>(highest, h.step);

  std::vector<int> ledgers;
  for (const StaffHead& h : e.heads) {
    // Ledger lines stand on even steps outside 0 to 8. A head on 13 needs 10 and 12; one on 9 or
    // -1 needs none.
    for (int st = -2; st >= h.step; st -= 2) ledgers.push_back(st);
    for (int st = 10; st <= h.step; st += 2) ledgers.push_back(st);
  }
  std::sort(ledgers.begin(), ledgers.end());
  ledgers.erase(std::unique(ledgers.begin(), ledgers.end()), ledgers.end());
  for (int st : ledgers)
    line(out.lines, i, min_x - w / 2 - 0.4f * s, y_of(st), max_x + w / 2 + 0.4f * s, y_of(st), 0.16f * s,
         StaffLineKind::Ledger);

  const char* head_text = kNoteheads[std::min<std::size_t>(value_index(e.value), 2)];
  for (std::size_t k = 0; k < n; ++k)
    glyph(i, k, head_text, xs[k], y_of(e.heads[k].step) + 0.5f * s, s, false, StaffGlyphKind::Notehead);

  if (e.value != NoteValue::Whole) {
    const float length = e.value == NoteValue::ThirtySecond ? 4.25f : e.value == NoteValue::SixtyFourth ? 5.0f : 3.5f;
    const float x = up ? head_x + w / 2 - 0.06f * s : head_x - w / 2 + 0.06f * s;
    const float from = up ? y_of(lowest) - 0.168f * s : y_of(highest) + 0.168f * s;
    float to = up ? y_of(highest) - length * s : y_of(lowest) + length * s;
    // A stem that would stop short of the middle line is carried on to it: a head on step -4 has y
    // = 4 * s, and a stem of 3.5 spaces would end at 0.5 * s.
    if (up ? to > 0 : to < 0) to = 0;
    line(out.lines, i, x, from, x, to, 0.12f * s, StaffLineKind::Stem);
    if (e.value >= NoteValue::Eighth) {
      // Eighth is index 3, where the flag tables start; the test above keeps the subtraction from
      // wrapping.
      const GlyphMetrics& flag = (up ? kFlagsUp : kFlagsDown)[value_index(e.value) - 3];
      glyph(i, std::nullopt, flag.text, x + 0.49f * s, to, flag.height * s, up, StaffGlyphKind::Flag);
    }
  }

  // Accidentals from the highest head down, each in the first column free of
  // accidentals less than 6 steps from it.
  std::vector<std::pair<int, std::size_t>> placed;  // step, column
  // With accidentals on steps 7, 4 and 0, the 7 takes column 0, the 4 is only 3 steps away and
  // takes column 1, and the 0 is 7 steps below the first and shares column 0.
  for (std::size_t k = n; k-- > 0;) {
    const StaffHead& h = e.heads[k];
    if (h.accidental == StaffAccidental::None) continue;
    std::size_t c = 0;
    while (std::any_of(placed.begin(), placed.end(),
                       [&](const auto& p) { return p.second == c && std::abs(p.first - h.step) < 6; }))
      ++c;
    placed.emplace_back(h.step, c);
    const GlyphMetrics g = accidental_glyph(h.accidental);
    glyph(i, k, g.text, min_x - w / 2 - 0.25f * s - g.width * s / 2 - 1.1f * s * static_cast<float>(c),
          y_of(h.step) + g.descent * s, g.height * s, false, StaffGlyphKind::Accidental);
  }

  if (e.dotted) {
    std::optional<int> last;
    for (const StaffHead& h : e.heads) {
      // Dots stand in spaces, so a head on a line takes the space above. Heads on steps 4 and 5
      // both ask for 5 and share one dot.
      const int dot = h.step % 2 != 0 ? h.step : h.step + 1;
      if (last == dot) continue;
      last = dot;
      glyph(i, std::nullopt, kDot, max_x + w / 2 + 0.65f * s, y_of(dot) + 0.2f * s, 0.4f * s, false,
            StaffGlyphKind::Dot);
    }
  }
}

void Builder::rest(std::size_t i, const StaffEvent& e, float head_x) {
  const auto& r = kRests[value_index(e.value)];
  glyph(i, std::nullopt, r.text, head_x, r.y * s, r.height * s, e.value == NoteValue::Whole, StaffGlyphKind::Rest);
  // A box bottom at -0.3 * s and a height of 0.4 * s centre the dot at -0.5 * s, in the space
  // above the middle line.
  if (e.dotted) glyph(i, std::nullopt, kDot, head_x + 1.2f * s, -0.3f * s, 0.4f * s, false, StaffGlyphKind::Dot);
}

}  // namespace

// staff_bar_breaks divides by den and relies on this check to rule out zero.
bool is_valid_time_sig(std::uint8_t num, std::uint8_t den) {
  return num >= 1 && num <= 16 && (den == 1 || den == 2 || den == 4 || den == 8 || den == 16);
}

std::uint32_t staff_event_ticks(const StaffEvent& event) {
  const std::uint32_t ticks = kTicksPerWhole >> value_index(event.value);
  return event.dotted ? ticks + ticks / 2 : ticks;
}

bool staff_event_stem_up(const StaffEvent& event, StemDirection direction) {
  if (direction == StemDirection::Up) return true;
  if (direction == StemDirection::Down || event.heads.empty()) return false;
  const auto [lo, hi] = std::minmax_element(event.heads.begin(), event.heads.end(),
                                            [](const StaffHead& a, const StaffHead& b) { return a.step < b.step; });
  // Compares twice the mean of the outer heads with twice the middle line's step 4. Heads on 2 and
  // 6 add up to 8 and get a stem down, heads on 1 and 6 a stem up.
  return lo->step + hi->step < 8;
}

std::vector<std::size_t> staff_bar_breaks(const StaffBarData& bar) {
  std::vector<std::size_t> breaks;
  if (!bar.time || !is_valid_time_sig(bar.time->num, bar.time->den)) return breaks;
  const std::uint64_t bar_ticks = std::uint64_t{bar.time->num} * kTicksPerWhole / bar.time->den;
  std::uint64_t sum = 0, previous_bar = 0;
  // An event belongs to the bar in which it starts. Five quarters in 4/4 put the fifth at the
  // start of the second bar, so the break is before index 4. An event that spans several bars
  // still gives a single break before its successor.
  for (std::size_t i = 0; i < bar.events.size(); ++i) {
    const std::uint64_t this_bar = sum / bar_ticks;
    if (i > 0 && this_bar != previous_bar) breaks.push_back(i);
    previous_bar = this_bar;
    sum += staff_event_ticks(bar.events[i]);
  }
  return breaks;
}

std::string time_sig_digits(unsigned number) {
  std::string out;
  // U+E080 + d in UTF-8.
  for (char c : std::to_string(number)) out += {'\xEE', '\x82', static_cast<char>(0x80 + (c - '0'))};
  return out;
}

StaffLayout layout_staff_bar(const StaffBarData& bar) {
  const float s = bar.space, len = bar.length;
  Builder b{bar, s, {}};
  for (int step : {8, 6, 4, 2, 0})
    b.line(b.out.staff_lines, std::nullopt, 0, b.y_of(step), len, b.y_of(step), 0.13f * s, StaffLineKind::Staff);

  float cursor = 0.5f * s;
  // The baseline is the step on which the glyph's baseline sits; the advance runs from the clef's
  // left edge to the next item, in spaces.
  auto clef = [&](const GlyphMetrics& g, int baseline, float advance) {
    b.glyph(std::nullopt, std::nullopt, g.text, 0.5f * s + g.width * s / 2, b.y_of(baseline) + g.descent * s,
            g.height * s, false, StaffGlyphKind::Clef);
    cursor = 0.5f * s + advance * s;
  };
  switch (bar.clef) {
    case StaffClef::Treble: clef(kGClef, 2, 3.484f); break;
    case StaffClef::Bass: clef(kFClef, 6, 3.556f); break;
    case StaffClef::Alto: clef(kCClef, 4, 3.596f); break;
    case StaffClef::Tenor: clef(kCClef, 6, 3.596f); break;
    case StaffClef::None: break;
  }
  if (bar.time && is_valid_time_sig(bar.time->num, bar.time->den)) {
    std::string num = time_sig_digits(bar.time->num), den = time_sig_digits(bar.time->den);
    // Three bytes per digit.
    const float w = static_cast<float>(std::max(num.size(), den.size()) / 3) * 1.8f;
    const float x = cursor + w * s / 2;
    b.glyph(std::nullopt, std::nullopt, std::move(num), x, 0, 2 * s, false, StaffGlyphKind::TimeDigits);
    b.glyph(std::nullopt, std::nullopt, std::move(den), x, 2 * s, 2 * s, false, StaffGlyphKind::TimeDigits);
    cursor += (w + 0.8f) * s;
  }
  if (bar.clef == StaffClef::None && !bar.time) cursor = 0.8f * s;
  b.out.content_start = cursor;

  const std::vector<std::size_t> breaks = staff_bar_breaks(bar);
  std::vector<float> natural;
  natural.reserve(bar.events.size());
  float total = 0;
  for (const StaffEvent& e : bar.events) {
    // The width grows with the square root of the duration: 3360 ticks give 3 spaces, four times
    // as many give 4.4.
    float w = std::sqrt(static_cast<float>(staff_event_ticks(e)) / 3360) * 1.4f + 1.6f;
    if (has_accidental(e)) w += 1.3f;
    if (e.dotted) w += 0.8f;
    if (has_second(e)) w += 1.18f;
    natural.push_back(w);
    total += w;
  }
  float scale = 1;
  if (total * s > 0) {
    // The gaps for inner bar lines keep their full width and are taken off before scaling, so 1.2
    // * s here must match the gap opened in the loop below.
    const float room = std::max(len - 0.8f * s - cursor, 0.0f) - 1.2f * s * static_cast<float>(breaks.size());
    // With s = 10 and a total of 12 the events want 120 units: 60 units of room give 0.5, 180 give
    // 1.5, and from 240 up the factor stays at 2.
    scale = std::min(std::max(room, 0.0f) / (total * s), 2.0f);
  }
  const float head_scale = std::min(1.0f, scale);

  std::size_t next_break = 0;
  for (std::size_t i = 0; i < bar.events.size(); ++i) {
    const StaffEvent& e = bar.events[i];
    float start = cursor;
    if (next_break < breaks.size() && breaks[next_break] == i) {
      ++next_break;
      b.barline(cursor + 0.6f * s);
      start = cursor + 1.2f * s;
    }
    const float head_x = start + (has_accidental(e) ? 2.2f : 0.9f) * s * head_scale;
    cursor = start + natural[i] * s * scale;
    // One column per event and in the same order, since hit_test_staff_bar indexes the columns by
    // event.
    b.out.columns.push_back({head_x, start, cursor});
    if (e.heads.empty()) b.rest(i, e, head_x);
    else b.note(i, e, head_x);
  }
  b.barline(len - 0.08f * s);

  const float r = std::max(1.1f * s, 4.0f);
  b.out.left_handle = {-0.6f * s - r, 0};
  b.out.right_handle = {len + r + 0.6f * s, 0};
  b.out.scale_handle = {len, -4 * s};
  b.out.corner_handle = {r, -5 * s - r};
  b.out.handle_radius = r;
  return std::move(b.out);
}

ShapeBounds staff_bar_bounds(const StaffBarData& bar) {
  const StaffLayout layout = layout_staff_bar(bar);
  const float s = bar.space;
  // Starts from the staff itself, so a bar without events still has a box. Each glyph is taken as
  // 3 spaces wide, and the handles are not included.
  ShapeBounds b{0, -2 * s, bar.length, 2 * s};
  // std::fmin and std::fmax skip a NaN operand.
  auto add = [&](float x, float y) {
    b.min_x = std::fmin(b.min_x, x), b.max_x = std::fmax(b.max_x, x);
    b.min_y = std::fmin(b.min_y, y), b.max_y = std::fmax(b.max_y, y);
  };
  for (const StaffLine& l : layout.lines) add(l.x0, l.y0), add(l.x1, l.y1);
  for (const StaffGlyph& g : layout.glyphs) {
    add(g.x - 1.5f * s, g.hang ? g.y : g.y - g.height);
    add(g.x + 1.5f * s, g.hang ? g.y + g.height : g.y);
  }
  return b;
}

// The first match wins: handles when they are live, then heads, rests and the staff.
StaffHit hit_test_staff_bar(const StaffBarData& bar, float x, float y, float t, bool handles_live) {
  const StaffLayout layout = layout_staff_bar(bar);
  const float s = bar.space;
  StaffHit hit;
  if (handles_live) {
    const std::pair<StaffHandle, ShapePoint> handles[] = {{StaffHandle::Corner, layout.corner_handle},
                                                          {StaffHandle::Left, layout.left_handle},
                                                          {StaffHandle::Right, layout.right_handle},
                                                          {StaffHandle::Scale, layout.scale_handle}};
    for (const auto& [handle, centre] : handles)
      if (markup_detail::distance({x, y}, centre) <= layout.handle_radius + t) {
        hit.kind = StaffHitKind::Handle, hit.handle = handle, hit.centre = centre;
        return hit;
      }
  }
  // The inverse of y_of: with s = 10, y = -12 gives 2.4, which rounds to 2 and makes step 6.
  const float rounded = std::round(-y / std::max(s / 2, 0.01f)) + 4;
  // A point that is not a number reads as the lowest step.
  const auto step = static_cast<std::int8_t>(!(rounded >= -6) ? -6 : rounded > 14 ? 14 : rounded);
  for (const StaffGlyph& g : layout.glyphs) {
    if (g.kind != StaffGlyphKind::Notehead || !g.owner || !g.head) continue;
    const StaffEvent& e = bar.events[*g.owner];
    // The tolerance widens the head sideways only; the step must match exactly, which keeps the
    // heads of a chord apart.
    if (std::fabs(g.x - x) <= notehead_width(e.value, s) / 2 + t && e.heads[*g.head].step == step) {
      hit.kind = StaffHitKind::Head, hit.event = *g.owner, hit.head = *g.head;
      return hit;
    }
  }
  if (std::fabs(y) <= 2 * s + t)
    for (std::size_t i = 0; i < bar.events.size(); ++i)
      if (bar.events[i].heads.empty() && std::fabs(layout.columns[i].head_x - x) <= 0.8f * s + t) {
        hit.kind = StaffHitKind::Rest, hit.event = i;
        return hit;
      }
  if (-t <= x && x <= bar.length + t && -5.5f * s - t <= y && y <= 5.5f * s + t) {
    hit.kind = StaffHitKind::Staff, hit.step = step;
    // Counts the events whose head lies left of x, which is the index at which a new event would
    // go in.
    hit.insertion = static_cast<std::size_t>(std::count_if(layout.columns.begin(), layout.columns.end(),
                                                           [&](const StaffColumn& c) { return c.head_x < x; }));
  }
  return hit;
}

}  // namespace tolvarine::core
