// The key signatures of a transposed page: on every staff with a redrawn
// bar, the printed signatures (at the staff's start, at key changes and in
// a courtesy bar at the system's end) are whited out and drawn in the new
// key, with naturals for a change within the staff; the time signature at
// the staff's start moves to follow the new signature, and where the room
// before the first note is short both close up and then narrow.

#include <algorithm>
#include <cmath>
#include <optional>

#include "tolvarine/score_reader/keys/key_alters.hpp"
#include "tolvarine/score_reader/keys/key_arithmetic.hpp"
#include "tolvarine/score_reader/staff/pitch.hpp"
#include "transpose/render_steps.hpp"

namespace tolvarine::core::transpose {
namespace {

namespace sr = score_reader;
using K = sr::SymbolKind;

constexpr std::uint32_t kFlat = 0xE260, kNatural = 0xE261, kSharp = 0xE262;

// The order of a signature's accidentals by letter (C = 0 .. B = 6) and the
// place each takes on a treble staff, as a diatonic number.
constexpr std::array<std::int32_t, 7> kSharpSteps{3, 0, 4, 1, 5, 2, 6};
constexpr std::array<std::int32_t, 7> kSharpPlaces{38, 35, 39, 36, 33, 37, 34};
constexpr std::array<std::int32_t, 7> kFlatSteps{6, 2, 5, 1, 4, 0, 3};
constexpr std::array<std::int32_t, 7> kFlatPlaces{34, 37, 33, 36, 32, 35, 31};

std::int32_t place_of(std::int64_t step, bool sharp) {
  const auto& steps = sharp ? kSharpSteps : kFlatSteps;
  const auto& places = sharp ? kSharpPlaces : kFlatPlaces;
  for (std::size_t k = 0; k < 7; ++k)
    if (steps[k] == step) return places[k];
  return places[0];
}

struct Metrics {
  float width = 1, bearing = 0;
};
Metrics metrics(std::uint32_t code) {
  const auto box = sr::smufl_glyph_data(code);
  if (!box) return {};
  return {(*box)[2] - (*box)[0], (*box)[0]};
}

const sr::MeasureMusic* music_of(const sr::Measure& m) {
  if (m.music) return &*m.music;
  return m.partial ? &*m.partial : nullptr;
}

std::optional<std::int32_t> written_key(const sr::Measure& m) {
  const sr::MeasureMusic* music = music_of(m);
  if (!music || !music->written.key) return std::nullopt;
  return sr::fifths_from_alters(*music->written.key);
}

// The room of a signature and the meter after it: the clef's (or the bar
// line's) right edge, where the key would start, where the signature ends
// with its usual gap before the first note and where it may end at the
// least gap, the staff space across, and the widths at full size of the
// accidentals (their count) and of the meter's widest row (with a meter).
struct Room {
  float clef = 0, start = 0, right = 0, tight_right = 0, u = 0;
  float key = 0;
  std::size_t count = 0;
  float meter = 0;
  bool has_meter = false;
  float least_scale = 0.25f;  // the smallest the glyphs may be drawn
  float meter_gap = 0.4f;     // before the meter after the last gap of the key, in spaces
};

// Where the accidentals start, the gaps after each and before the meter, and
// the key's and the meter's scale.
struct Fit {
  float start = 0, key_gap = 0, meter_gap = 0, fk = 1, ft = 1;
};

// How the signature and the meter fit the room, as an engraver sets them in
// a tight spot: at full size with their usual gaps where they fit; else the
// gaps close up first, the glyphs kept at full size: after the clef, between
// the accidentals, before the meter (from the engraving's own gap there
// down to 0.4 of a space) and before the first note, down to half a space
// from its ink. Then the key shrinks with the meter held at 0.85, down to
// half size. Where even that is too wide, key and meter shrink together in
// that proportion until they end before the note (never below the least
// scale: a quarter, for a reading with no room at all; half size for a
// courtesy signature, which has no note to reach): nothing is drawn over the
// note.
Fit fit_signature(const Room& r) {
  const float u = r.u;
  auto start_at = [&](float t) { return std::min(r.start, r.clef + (0.4f - 0.2f * t) * u); };
  auto key_gap = [&](float t) { return 0.12f * (1 - t) * u; };
  auto meter_gap = [&](float t) { return (std::max(r.meter_gap, 0.4f) * (1 - t) + 0.4f * t) * u; };
  auto room = [&](float t) { return r.right + (r.tight_right - r.right) * t - start_at(t); };
  auto gaps = [&](float t) { return static_cast<float>(r.count) * key_gap(t) + (r.has_meter ? meter_gap(t) : 0.0f); };
  const float full = r.key + (r.has_meter ? r.meter : 0.0f);
  constexpr int kSteps = 16;
  for (int k = 0; k <= kSteps; ++k) {
    const float t = static_cast<float>(k) / kSteps;
    if (full + gaps(t) <= room(t)) return {start_at(t), key_gap(t), meter_gap(t), 1, 1};
  }
  Fit fit{start_at(1), key_gap(1), meter_gap(1), 1, 1};
  const float avail = room(1) - gaps(1);
  const float f = avail / std::max(full, 0.000001f);
  if (f >= 0.85f || r.key <= 0 || !r.has_meter) {
    fit.fk = fit.ft = std::max(f, r.least_scale);
    return fit;
  }
  fit.ft = 0.85f;
  fit.fk = (avail - 0.85f * r.meter) / r.key;
  if (fit.fk >= 0.5f) return fit;
  const float c = std::max(avail / (0.5f * r.key + 0.85f * r.meter), r.least_scale / 0.85f);
  fit.fk = 0.5f * c;
  fit.ft = 0.85f * c;
  return fit;
}

struct Entry {
  float y = 0;
  std::uint32_t code = 0;
  bool natural = false;
};

struct StaffWalk {
  const sr::PageNotation& page;
  const PageGeometry& geo;
  bool prefer_flats;
  std::int8_t semitones;
  const std::vector<RedrawnMeasure>& redrawn;
  TransposedOverlay& overlay;
  std::size_t staff_index;
  std::vector<const PageItem*> items;

  const RedrawnMeasure* redrawn_of(std::size_t m) const {
    for (const RedrawnMeasure& r : redrawn)
      if (r.measure == m) return &r;
    return nullptr;
  }

  float y_of(std::size_t m, std::int32_t position, float top, float s) const {
    const auto clef = sr::clef_at_measure(page, m);
    const std::int32_t r = clef ? clef->top_step : 38;
    const auto n = static_cast<std::int32_t>(std::round(static_cast<double>(r - 38) / 7.0));
    return top + 0.5f * s * static_cast<float>(r - position - 7 * n);
  }

  void draw(std::size_t m, std::int32_t key, std::size_t t, bool seen, std::int32_t kf, bool courtesy) {
    const sr::Staff& staff = page.staves[staff_index];
    const sr::Measure& measure = page.measures[m];
    const float s = staff_space(staff), k = geo.aspect, u = s / k, middle = staff.top + 2 * s;
    const sr::KeyShift shift = sr::transpose_key(static_cast<std::int8_t>(key), prefer_flats, semitones);

    std::vector<base::Point> heads;
    if (const RedrawnMeasure* r = redrawn_of(m)) {
      for (const PlacedNote& n : r->notes) heads.push_back({n.reading_x, n.reading_y});
    } else {
      if (const sr::MeasureMusic* music = music_of(measure)) heads = music->heads;
      heads.insert(heads.end(), measure.left_out.begin(), measure.left_out.end());
    }
    float w = measure.x1;
    for (const base::Point& h : heads) w = std::min(w, h.x);
    float P = measure.x0;
    bool clef_found = false;
    // A staff's first bar may be read as beginning after the staff's clef
    // and meter (at the lines of a start repeat set after them): its key
    // still follows that clef.
    for (const PageItem* item : items)
      if (item->symbol.kind == K::Clef && item->x0 < w && (t == 0 || item->x0 >= measure.x0 - 0.5f * u)) {
        P = clef_found ? std::max(P, item->x1) : item->x1;
        clef_found = true;
      }
    auto belongs = [&](const sr::AccidentalBox& b) {
      return std::any_of(heads.begin(), heads.end(), [&](base::Point h) {
        return std::fabs(h.y - b.origin.y) < 0.5f * s && h.x > b.x0 && (h.x - b.x1) * k < 3 * s;
      });
    };
    std::vector<const sr::AccidentalBox*> old;
    float R = INFINITY;
    for (const sr::AccidentalBox& b : geo.symbol_boxes) {
      if (b.staff != staff_index) continue;
      const bool owned = belongs(b);
      if (!owned && b.origin.x >= P - 0.2f * u && b.origin.x < w) old.push_back(&b);
      if (owned && b.origin.x >= P && b.origin.x < w) R = std::min(R, b.x0 - 0.5f * u);
    }

    std::vector<const PageItem*> time;
    if (t == 0) {
      std::vector<const PageItem*> candidates;
      for (const PageItem* item : items)
        if (item->x0 > P && item->x0 < w) candidates.push_back(item);
      for (const PageItem* item : candidates)
        if ((item->symbol.kind == K::CommonTime || item->symbol.kind == K::CutTime) && std::fabs(item->y - middle) < s)
          time.push_back(item);
      if (time.empty()) {
        std::optional<float> largest;
        for (const PageItem* item : items)
          if (item->symbol.kind == K::Head) largest = std::max(largest.value_or(item->size), item->size);
        if (largest) {
          std::vector<const PageItem*> digits;
          for (const PageItem* item : candidates)
            if (item->symbol.kind == K::Digit && item->size >= 0.8f * *largest && item->y > staff.top - 0.5f * s &&
                item->y < staff.bottom + 0.5f * s)
              digits.push_back(item);
          if (!digits.empty()) {
            const auto [lo, hi] = std::minmax_element(digits.begin(), digits.end(),
                                                      [](const PageItem* a, const PageItem* b) { return a->y < b->y; });
            if ((*hi)->y - (*lo)->y >= s) time = digits;
          }
        }
      }
    }
    // Q stands a space and a fifth before the first note's point; in a
    // tight spot the key and meter may reach nearer, up to the ink of the
    // first note where its head is read (Q_ink).
    const bool head_read = std::any_of(items.begin(), items.end(), [&](const PageItem* item) {
      return item->symbol.kind == K::Head && item->x0 <= w && item->x1 >= w;
    });
    // A courtesy signature has no note after it: it may reach the staff's
    // end.
    float Q = w - 1.2f * u, Q_ink = head_read ? w : (courtesy ? measure.x1 : Q);
    for (const PageItem* item : items) {
      if (item->x0 <= P + 0.1f * u || item->symbol.kind == K::Accidental) continue;
      if (std::find(time.begin(), time.end(), item) != time.end()) continue;
      if (item->symbol.kind == K::Digit && !(item->y > staff.top - 0.5f * s && item->y < staff.bottom + 0.5f * s))
        continue;
      Q = std::min(Q, item->x0);
      Q_ink = std::min(Q_ink, item->x0);
    }
    // There the key and the meter end before the bar's lines.
    const float bar = P < measure.x0 ? measure.x0 : INFINITY;
    const float E = std::min({Q, R, bar}), E_ink = std::min({Q_ink, R, bar});

    if (t > 0 && old.empty()) return;
    for (const sr::AccidentalBox* b : old)
      overlay.whiteouts.push_back({b->x0 - 0.15f * u, b->y0 - 0.2f * s, b->x1 + 0.15f * u, b->y1 + 0.2f * s});
    std::vector<Entry> entries;
    if (t > 0 && seen) {
      const std::int8_t prev = sr::transpose_fifths(static_cast<std::int8_t>(kf), prefer_flats, semitones);
      const auto alters = sr::key_alters_from_fifths(shift.fifths);
      for (const sr::KeyStep& ks : sr::key_signature_steps(prev)) {
        if (ks.step < 0 || ks.step > 6 || ks.alteration == alters[static_cast<std::size_t>(ks.step)]) continue;
        entries.push_back({y_of(m, place_of(ks.step, ks.alteration > 0), staff.top, s), kNatural, true});
      }
    }
    for (const sr::KeyStep& ks : sr::key_signature_steps(shift.fifths))
      entries.push_back(
          {y_of(m, place_of(ks.step, ks.alteration > 0), staff.top, s), ks.alteration > 0 ? kSharp : kFlat, false});

    float S = P + 0.4f * u;
    for (const sr::AccidentalBox* b : old) S = std::min(S, b->x0);
    auto key_width = [&] {
      float total = 0;
      for (const Entry& e : entries) total += metrics(e.code).width * u + 0.12f * u;
      return total;
    };
    if (courtesy && 0.75f * key_width() > E - 0.35f * u - S)
      std::erase_if(entries, [](const Entry& e) { return e.natural; });

    struct Row {
      float y = 0;
      std::vector<std::uint32_t> codes;
    };
    std::vector<Row> rows;
    for (const PageItem* item : time) {
      std::uint32_t code = 0;
      float row_y = middle;
      if (item->symbol.kind == K::Digit) {
        if (item->symbol.number > 9) continue;
        code = 0xE080 + item->symbol.number;
        row_y = item->y < middle + 0.1f * s ? staff.top + s : staff.top + 3 * s;
      } else {
        code = item->symbol.kind == K::CommonTime ? 0xE08A : 0xE08B;
      }
      overlay.whiteouts.push_back(
          {item->x0 - 0.1f * u, staff.top - 0.2f * s, item->x1 + 0.1f * u, staff.top + 4.2f * s});
      auto row = std::find_if(rows.begin(), rows.end(),
                              [&](const Row& r) { return std::fabs(r.y - row_y) < 0.5f * s; });
      if (row == rows.end()) rows.push_back({row_y, {code}});
      else row->codes.push_back(code);
    }
    float glyphs = 0;
    for (const Entry& e : entries) glyphs += metrics(e.code).width * u;
    std::vector<float> row_widths;
    float W = 0;
    for (const Row& r : rows) {
      float rw = 0;
      for (std::uint32_t c : r.codes) rw += metrics(c).width * u;
      row_widths.push_back(rw);
      W = std::max(W, rw);
    }
    if (glyphs + W <= 0) return;
    // The engraving's own gap between its signature and its meter, kept
    // where the room lets it be (at least the usual 0.12 and 0.4 of a space).
    float printed_gap = 0.52f;
    if (!old.empty() && !time.empty()) {
      float old_right = -INFINITY, meter_left = INFINITY;
      for (const sr::AccidentalBox* b : old) old_right = std::max(old_right, b->x1);
      for (const PageItem* item : time) meter_left = std::min(meter_left, item->x0);
      printed_gap = std::clamp((meter_left - old_right) / u, 0.52f, 1.5f);
    }
    const float least_gap = courtesy ? 0.2f : 0.5f;
    const Fit fit = fit_signature({P, S, E - 0.35f * u, std::max(E - 0.35f * u, E_ink - least_gap * u), u, glyphs,
                                   entries.size(), W, !rows.empty(), courtesy ? 0.5f : 0.25f, printed_gap - 0.12f});
    float kx = fit.start;
    for (const Entry& e : entries) {
      const Metrics mt = metrics(e.code);
      overlay.glyphs.push_back({static_cast<char32_t>(e.code), kx - mt.bearing * u * fit.fk, e.y, s, fit.fk});
      kx += mt.width * u * fit.fk + fit.key_gap;
    }
    // A courtesy signature kept at half size runs past the staff's end into
    // the margin, on staff lines drawn on to hold it.
    if (courtesy && kx > measure.x1)
      for (int line = 0; line < 5; ++line) {
        const float y = staff.top + static_cast<float>(line) * s;
        overlay.lines.push_back({measure.x1, y, kx + 0.2f * u, y, geo.staff_line_thickness.value_or(0.13f * s)});
      }
    const float xt = kx + fit.meter_gap;
    const float ft = fit.ft;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      float x = xt + (W - row_widths[r]) * ft / 2;
      for (std::uint32_t c : rows[r].codes) {
        const Metrics mt = metrics(c);
        overlay.glyphs.push_back({static_cast<char32_t>(c), x - mt.bearing * u * ft, rows[r].y, s, ft});
        x += mt.width * u * ft;
      }
    }
  }
};

}  // namespace

void redraw_key_signatures(const sr::PageNotation& page, const PageGeometry& geometry, bool prefer_flats,
                           std::int8_t semitones, const std::vector<RedrawnMeasure>& redrawn,
                           TransposedOverlay& overlay) {
  auto staff_measures = [&](std::size_t i) {
    std::vector<std::size_t> out;
    for (std::size_t m = 0; m < page.measures.size(); ++m)
      if (page.measures[m].staff == i) out.push_back(m);
    std::stable_sort(out.begin(), out.end(),
                     [&](std::size_t a, std::size_t b) { return page.measures[a].x0 < page.measures[b].x0; });
    return out;
  };
  for (std::size_t i = 0; i < page.staves.size(); ++i) {
    const std::vector<std::size_t> measures = staff_measures(i);
    if (measures.empty()) continue;
    StaffWalk walk{page, geometry, prefer_flats, semitones, redrawn, overlay, i, {}};
    for (const PageItem& item : geometry.page_items)
      if (item.staff == i) walk.items.push_back(&item);
    if (std::none_of(measures.begin(), measures.end(), [&](std::size_t m) { return walk.redrawn_of(m) != nullptr; }))
      continue;
    const sr::Staff& staff = page.staves[i];
    const float s = staff_space(staff);

    std::optional<std::int32_t> first;
    for (std::size_t m : measures)
      if ((first = written_key(page.measures[m]))) break;
    std::optional<std::int32_t> next_system;
    std::size_t place = 0;
    for (std::size_t j = 0; j < i; ++j)
      if (page.staves[j].system == staff.system) ++place;
    for (std::size_t j = 0, seen_place = 0; j < page.staves.size(); ++j) {
      if (page.staves[j].system != staff.system + 1) continue;
      if (seen_place++ != place) continue;
      for (std::size_t m : staff_measures(j))
        if ((next_system = written_key(page.measures[m]))) break;
      break;
    }
    std::optional<std::size_t> courtesy;
    if (measures.size() >= 2) {
      const std::size_t last = measures.back();
      const sr::Measure& lm = page.measures[last];
      const bool empty = !lm.music && lm.music.error() == sr::Culprit::Empty && lm.left_out.empty();
      const bool clear = std::none_of(walk.items.begin(), walk.items.end(), [&](const PageItem* item) {
        const bool sounding = item->symbol.kind == K::Head || item->symbol.kind == K::Rest ||
                              item->symbol.kind == K::Note;
        return sounding && item->x1 > lm.x0 && item->x0 < lm.x1 && item->y > staff.top - 8 * s &&
               item->y < staff.bottom + 8 * s;
      });
      if (empty && clear) courtesy = last;
    }

    std::int32_t kf = 0;
    bool seen = false;
    for (std::size_t t = 0; t < measures.size(); ++t) {
      const std::size_t m = measures[t];
      const bool is_courtesy = courtesy == m;
      const auto own = written_key(page.measures[m]);
      std::optional<std::int32_t> key = t == 0 ? (own ? own : first) : own;
      if (is_courtesy && !own) key = next_system;
      if (!walk.redrawn_of(m) && t > 0 && !is_courtesy) {
        if (key) kf = *key, seen = true;
        continue;
      }
      if (!key) continue;
      if (t > 0 && seen && *key == kf) continue;
      walk.draw(m, *key, t, seen, kf, is_courtesy);
      kf = *key;
      seen = true;
    }
  }
}

}  // namespace tolvarine::core::transpose
