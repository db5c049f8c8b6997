#pragma once
// The inputs of the voice, tie and slur readers taken from an engraved page
// (LilyPond and MuseScore fixtures), the way the page pass and the staff
// reader will hand them over: staves from the five-line groups of the
// page's horizontal lines, staff symbols from the shown glyphs, stems and
// beams from the vertical lines and thin filled quads, curves from the
// page's arcs, and the bars' voice items from heads, stems, dots and rests.
// Pitches are read in C major under the staff's first clef (treble or bass).
// The fixtures keep to what this reads: no accidentals, no flags; beams
// are only read for the cross-staff groups.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pdf_test_support.hpp"
#include "tolvarine/base/total_order.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"
#include "voices/cross_staff.hpp"
#include "voices/layout.hpp"
#include "voices/slur_pieces.hpp"
#include "voices/ties.hpp"

namespace tolvarine::score_reader::testing {

struct EngravedVoicePage {
  PagePrimitives page;
  float w = 1, h = 1;
  std::vector<StaffLines> staves;
  std::vector<std::vector<StaffSymbol>> symbols;  // per staff, sorted by x
  std::vector<StemLine> segments;                 // stems and bar lines, points
  std::vector<BeamLine> beams;
  std::vector<SlurCurve> curves;  // the page's arcs, each once, points
};

inline std::vector<EngravedVoicePage> read_engraved(const std::string& fixture) {
  const std::vector<std::uint8_t> bytes = read_fixture(fixture);
  auto score = open_pdf_document(bytes);
  std::vector<EngravedVoicePage> out;
  if (!score) return out;
  for (std::size_t i = 0; i < score->page_ids.size(); ++i) {
    EngravedVoicePage p;
    p.page = read_pdf_page(*score, i).value();
    p.w = p.page.page_size[0], p.h = p.page.page_size[1];
    // Five long lines at one spacing make a staff.
    std::vector<float> ys;
    for (const HorizontalLine& l : p.page.horizontal_lines)
      if ((l.x_to - l.x_from) > 0.2f) ys.push_back(l.y * p.h);
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end(), [](float a, float b) { return std::fabs(a - b) < 0.1f; }), ys.end());
    for (std::size_t k = 0; k + 4 < ys.size();) {
      const float sp = ys[k + 1] - ys[k];
      bool even = sp > 2;
      for (std::size_t j = 1; j < 4; ++j) even = even && std::fabs((ys[k + j + 1] - ys[k + j]) - sp) < 0.2f;
      if (!even) {
        ++k;
        continue;
      }
      float x0 = 1e9f, x1 = 0;
      for (const HorizontalLine& l : p.page.horizontal_lines)
        if (std::fabs(l.y * p.h - ys[k]) < 0.1f && l.x_to - l.x_from > 0.2f)
          x0 = std::min(x0, l.x_from * p.w), x1 = std::max(x1, l.x_to * p.w);
      p.staves.push_back({ys[k], ys[k + 4], x0, x1, sp, 5});
      k += 5;
    }
    p.symbols.resize(p.staves.size());
    auto staff_of = [&](float y) -> std::optional<std::size_t> {
      std::optional<std::size_t> best;
      float dist = 1e9f;
      for (std::size_t s = 0; s < p.staves.size(); ++s) {
        const float mid = (p.staves[s].top + p.staves[s].bottom) / 2;
        if (std::fabs(y - mid) < dist) dist = std::fabs(y - mid), best = s;
      }
      if (best && dist > 6 * p.staves[*best].space) return std::nullopt;
      return best;
    };
    for (const TextGlyph& g : p.page.glyphs) {
      const auto unicode = g.unicode == kNoUnicode ? std::nullopt : std::optional<std::uint32_t>(g.unicode);
      const GlyphSymbol symbol = classify_text_glyph(g.font, g.code, unicode, g.glyph_name);
      if (symbol.kind == SymbolKind::Unknown) continue;
      if (auto s = staff_of(g.y * p.h))
        p.symbols[*s].push_back({g.x * p.w, g.extent * p.w, g.y * p.h, g.size * p.h, 0, symbol});
    }
    for (auto& list : p.symbols)
      std::stable_sort(list.begin(), list.end(),
                       [](const StaffSymbol& a, const StaffSymbol& b) { return base::total_less(a.x, b.x); });
    // Vertical lines drawn as three strokes, and thin upright quads, are one segment each.
    std::vector<StemLine> raw;
    for (const VerticalLine& v : p.page.vertical_lines) raw.push_back({v.x * p.w, v.y_from * p.h, v.y_to * p.h});
    for (const FracQuad& q : p.page.quads) {
      float qx0 = 1e9f, qx1 = -1e9f, qy0 = 1e9f, qy1 = -1e9f;
      for (const FracPoint& pt : q.p)
        qx0 = std::min(qx0, pt.x * p.w), qx1 = std::max(qx1, pt.x * p.w), qy0 = std::min(qy0, pt.y * p.h),
        qy1 = std::max(qy1, pt.y * p.h);
      if (qx1 - qx0 < 0.6f && qy1 - qy0 > 3) {
        raw.push_back({(qx0 + qx1) / 2, qy0, qy1});
      } else if (qx1 - qx0 > 5) {
        // A beam: the middle of its left and right ends.
        float left = 0, right = 0;
        int nl = 0, nr = 0;
        for (const FracPoint& pt : q.p) {
          if (std::fabs(pt.x * p.w - qx0) < 0.5f) left += pt.y * p.h, ++nl;
          if (std::fabs(pt.x * p.w - qx1) < 0.5f) right += pt.y * p.h, ++nr;
        }
        if (nl && nr) p.beams.push_back({qx0, left / nl, qx1, right / nr, 0});
      }
    }
    for (const StemLine& v : raw) {
      bool seen = false;
      for (const StemLine& k : p.segments)
        seen = seen || (std::fabs(k.x - v.x) < 0.5f && std::fabs(k.top - v.top) < 0.5f &&
                        std::fabs(k.bottom - v.bottom) < 0.5f);
      if (!seen) p.segments.push_back(v);
    }
    for (const Arc& a : p.page.arcs) {
      SlurCurve c{{a.box.left * p.w, a.box.top * p.h, a.box.right * p.w, a.box.bottom * p.h, a.y_start * p.h},
                  a.y_left * p.h,
                  a.y_right * p.h};
      bool seen = false;
      for (const SlurCurve& k : p.curves) seen = seen || k.curve == c.curve;
      if (!seen) p.curves.push_back(c);
    }
    out.push_back(std::move(p));
  }
  return out;
}

// The curves near a staff (centre within 6 spaces of its lines).
inline std::vector<SlurCurve> curves_of(const EngravedVoicePage& p, std::size_t s) {
  std::vector<SlurCurve> out;
  const StaffLines& st = p.staves[s];
  for (const SlurCurve& c : p.curves) {
    const float mid = (c.curve.y0 + c.curve.y1) / 2;
    if (mid > st.top - 6 * st.space && mid < st.bottom + 6 * st.space) out.push_back(c);
  }
  return out;
}

inline std::vector<TieCurve> tie_curves_of(const EngravedVoicePage& p, std::size_t s) {
  std::vector<TieCurve> out;
  for (const SlurCurve& c : curves_of(p, s)) out.push_back(c.curve);
  return out;
}

// The bars of one staff read into voice items; heads are the staff's head
// symbols (HeadId = index in the staff's symbol list).
struct EngravedStaff {
  EngravedStaff() = default;
  // The bars point into the store: moved, never copied.
  EngravedStaff(const EngravedStaff&) = delete;
  EngravedStaff& operator=(const EngravedStaff&) = delete;
  EngravedStaff(EngravedStaff&&) = default;
  EngravedStaff& operator=(EngravedStaff&&) = default;

  const EngravedVoicePage* page = nullptr;
  std::size_t staff = 0;
  std::deque<VoiceItem> store;
  std::deque<std::vector<HeadId>> head_store;  // the items' heads
  std::vector<VoiceItems> bars;
  std::vector<std::pair<float, float>> bar_x;  // each bar's x range
  HeadPitches pitches;
  std::map<HeadId, std::int32_t> steps;
  std::map<HeadId, std::optional<StemEnd>> stems;

  float hw() const { return page->staves[staff].space * 0.5f; }
  HeadPosition head_position() const {
    return [this](HeadId h) {
      const StaffSymbol& s = page->symbols[staff][h];
      return PagePoint{(s.x + s.width / 2) / page->w, s.y / page->h};
    };
  }
  std::vector<std::optional<StemEnd>> stem_table() const {
    std::vector<std::optional<StemEnd>> out(page->symbols[staff].size());
    for (const auto& [h, stem] : stems) out[h] = stem;
    return out;
  }
};

inline EngravedStaff read_staff_items(const EngravedVoicePage& p, std::size_t s) {
  EngravedStaff out;
  out.page = &p, out.staff = s;
  const StaffLines& st = p.staves[s];
  const std::vector<StaffSymbol>& sym = p.symbols[s];
  bool bass = false;
  for (const StaffSymbol& c : sym)
    if (c.symbol.kind == SymbolKind::Clef) {
      bass = c.symbol.clef == ClefKind::F;
      break;
    }
  // Bar lines: segments spanning the staff.
  std::vector<float> lines{st.x0};
  for (const StemLine& v : p.segments)
    if (std::fabs(v.top - st.top) < 0.5f && std::fabs(v.bottom - st.bottom) < 0.5f) lines.push_back(v.x);
  lines.push_back(st.x1 + 1);
  std::sort(lines.begin(), lines.end());
  for (std::size_t k = 0; k + 1 < lines.size(); ++k)
    if (lines[k + 1] - lines[k] > st.space) out.bar_x.push_back({lines[k], lines[k + 1]});
  out.bars.resize(out.bar_x.size());
  auto bar_of = [&](float x) -> std::optional<std::size_t> {
    for (std::size_t b = 0; b < out.bar_x.size(); ++b)
      if (out.bar_x[b].first <= x && x < out.bar_x[b].second) return b;
    return std::nullopt;
  };
  const int semis[7] = {0, 2, 4, 5, 7, 9, 11};
  const int bottom_line = bass ? 2 * 7 + 4 : 4 * 7 + 2;  // G2 or E4
  struct Stem {
    StemLine seg;
    bool up;
    std::vector<HeadId> heads;
  };
  std::vector<Stem> stems;
  std::vector<HeadId> stemless;
  for (HeadId i = 0; i < sym.size(); ++i) {
    const StaffSymbol& hd = sym[i];
    if (hd.symbol.kind != SymbolKind::Head) continue;
    const int step = static_cast<int>(std::lround((st.bottom - hd.y) / (st.space / 2)));
    const int index = bottom_line + step;
    out.pitches[i] = static_cast<std::uint8_t>(12 * (index / 7 + 1) + semis[index % 7]);
    out.steps[i] = index;
    if (hd.symbol.head == HeadKind::Whole) {
      stemless.push_back(i);
      continue;
    }
    std::optional<std::size_t> found;
    bool up = false;
    for (std::size_t k = 0; k < p.segments.size() && !found; ++k) {
      const StemLine& v = p.segments[k];
      if (v.bottom - v.top > 4.5f * st.space) continue;  // a bar line
      // Two voices' heads drawn at one place take one stem each.
      bool taken = false;
      for (const auto& [other, stem] : out.stems)
        taken = taken || (sym[other].x == hd.x && sym[other].y == hd.y && stem && stem->x == v.x);
      if (taken) continue;
      const bool at_right = std::fabs(v.x - (hd.x + hd.width)) < 0.8f, at_left = std::fabs(v.x - hd.x) < 0.8f;
      if (at_right && std::fabs(v.bottom - hd.y) < st.space) found = k, up = true;
      else if (at_left && std::fabs(v.top - hd.y) < st.space) found = k, up = false;
    }
    if (!found) {
      stemless.push_back(i);
      continue;
    }
    const StemLine& seg = p.segments[*found];
    out.stems[i] = StemEnd{seg.x, up ? seg.top : seg.bottom};
    bool joined = false;
    for (Stem& x : stems)
      if (std::fabs(x.seg.x - seg.x) < 0.5f && x.up == up) x.heads.push_back(i), joined = true;
    if (!joined) stems.push_back({seg, up, {i}});
  }
  auto dotted = [&](HeadId i) {
    const StaffSymbol& hd = sym[i];
    for (const StaffSymbol& d : sym)
      if (d.symbol.kind == SymbolKind::Dot && d.x > hd.x + hd.width && d.x < hd.x + hd.width + 2 * st.space &&
          std::fabs(d.y - hd.y) < st.space)
        return true;
    return false;
  };
  auto add = [&](VoiceItem item, float x) {
    if (auto b = bar_of(x)) {
      out.store.push_back(std::move(item));
      out.bars[*b].push_back(&out.store.back());
    }
  };
  auto dur_of = [&](HeadId first) {
    const HeadKind k = sym[first].symbol.head;
    Frac d = k == HeadKind::Whole ? Frac{1, 1} : k == HeadKind::Half ? Frac{1, 2} : Frac{1, 4};
    if (dotted(first)) d = reduce_frac(d.num * 3, d.den * 2);
    return d;
  };
  // Items in x order: chords by their stems, stemless heads, rests.
  struct Pending {
    float x;
    VoiceItem item;
  };
  std::vector<Pending> pending;
  for (const Stem& x : stems) {
    VoiceItem item;
    item.kind.tag = VoiceItemKind::Tag::Chord;
    item.heads = out.head_store.emplace_back(x.heads);
    item.up = x.up;
    float left = 1e9f;
    for (HeadId hd : x.heads) left = std::min(left, sym[hd].x);
    item.x = left;
    item.dur = dur_of(x.heads.front());
    pending.push_back({left, item});
  }
  for (HeadId i : stemless) {
    VoiceItem item;
    item.kind.tag = VoiceItemKind::Tag::Chord;
    item.heads = out.head_store.emplace_back(1, i);
    item.x = sym[i].x;
    item.dur = dur_of(i);
    pending.push_back({item.x, item});
  }
  for (const StaffSymbol& r : sym) {
    if (r.symbol.kind != SymbolKind::Rest) continue;
    VoiceItem item;
    const RestKind k = r.symbol.rest;
    item.kind = {VoiceItemKind::Tag::Rest, k == RestKind::Whole};
    item.dur = k == RestKind::Whole ? Frac{1, 1} : k == RestKind::Half ? Frac{1, 2} : Frac{1, 4};
    item.x = r.x;
    pending.push_back({item.x, item});
  }
  std::stable_sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) { return a.x < b.x; });
  for (Pending& q : pending) add(std::move(q.item), q.x);
  return out;
}

}  // namespace tolvarine::score_reader::testing
