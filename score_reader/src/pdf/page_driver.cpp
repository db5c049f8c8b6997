// The page driver: one page's content through the interpreter, then the
// page-level passes over its paths.

#include "pdf/page_paths.hpp"
#include "reading/qpdf_include.hpp"  // first: before any qpdf header

#include "pdf/path_geometry.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <unordered_map>

#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader {

namespace {

void dashed_slurs(PageContext& ctx) {
  auto& c = ctx.dash_candidates;
  base::sort_stable(c.begin(), c.end(), [](const Box& a, const Box& b) { return base::total_less(a.x0, b.x0); });
  std::vector<bool> used(c.size(), false);
  auto mid = [](const Box& b) { return (b.y0 + b.y1) / 2; };
  std::size_t pairs = 0;  // dashes weighed, at most kMaxPassPairs
  for (std::size_t w = 0; w < c.size(); ++w) {
    if (used[w]) continue;
    std::vector<std::size_t> chain{w};
    std::size_t last = w;
    for (;;) {
      std::optional<std::size_t> q;
      // Sorted by x0: past the reach of a dash, every later one is out of
      // reach too.
      for (std::size_t k = last + 1; k < c.size() && !(c[k].x0 > c[last].x1 + 3); ++k) {
        if (++pairs > kMaxPassPairs) return;
        if (!used[k] && c[k].x0 >= c[last].x1 && std::fabs(mid(c[k]) - mid(c[last])) <= 2) {
          q = k;
          break;
        }
      }
      if (!q || c[*q].x0 > c[last].x1 + 3) break;
      chain.push_back(*q);
      last = *q;
    }
    if (chain.size() < 3) continue;
    Box u = c[chain[0]];
    for (std::size_t k : chain) {
      used[k] = true;
      u.x0 = std::min(u.x0, c[k].x0), u.y0 = std::min(u.y0, c[k].y0);
      u.x1 = std::max(u.x1, c[k].x1), u.y1 = std::max(u.y1, c[k].y1);
    }
    const float y = (ctx.top - mid(c[chain[0]])) / ctx.height;
    ctx.page->arcs.push_back({ctx.frac(u), y, y, y});
    ctx.page->arc_profiles.emplace_back();
  }
}

void hatched_thin_lines(PageContext& ctx) {
  struct Rec {
    bool vertical;
    float low, high, position;
  };
  std::vector<Rec> recs;
  for (const Box& s : ctx.thin_segments) {
    const float dx = std::fabs(s.x1 - s.x0), dy = std::fabs(s.y1 - s.y0);
    if (dx >= 0.02f && dy < 0.02f)
      recs.push_back({false, std::min(s.x0, s.x1), std::max(s.x0, s.x1), (s.y0 + s.y1) / 2});
    else if (dx < 0.02f && dy >= 0.02f)
      recs.push_back({true, std::min(s.y0, s.y1), std::max(s.y0, s.y1), (s.x0 + s.x1) / 2});
  }
  std::sort(recs.begin(), recs.end(), [](const Rec& a, const Rec& b) {
    if (a.vertical != b.vertical) return a.vertical;
    if (base::total_less(a.low, b.low) || base::total_less(b.low, a.low)) return base::total_less(a.low, b.low);
    if (base::total_less(a.high, b.high) || base::total_less(b.high, a.high)) return base::total_less(a.high, b.high);
    return base::total_less(a.position, b.position);
  });
  std::vector<Segment> out;
  std::size_t g = 0;
  while (g < recs.size()) {
    std::size_t e = g + 1;
    while (e < recs.size() && recs[e].vertical == recs[g].vertical && std::fabs(recs[e].low - recs[g].low) < 0.02f &&
           std::fabs(recs[e].high - recs[g].high) < 0.02f)
      ++e;
    std::vector<Rec> group(recs.begin() + static_cast<std::ptrdiff_t>(g),
                           recs.begin() + static_cast<std::ptrdiff_t>(e));
    base::sort_stable(group.begin(), group.end(),
                      [](const Rec& a, const Rec& b) { return base::total_less(a.position, b.position); });
    std::size_t r = 0;
    while (r < group.size()) {
      std::size_t t = r + 1;
      bool wide_step = false;
      while (t < group.size() && group[t].position - group[t - 1].position <= 0.25f) {
        wide_step = wide_step || group[t].position - group[t - 1].position > 0.1f;
        ++t;
      }
      const float thick = group[t - 1].position - group[r].position;
      bool used = t - r >= 3 && (!wide_step || (thick > 0.4f && thick < 1));
      if (used && group[r].vertical && !(thick < 1)) used = false;
      if (used) {
        const float m = (group[r].position + group[t - 1].position) / 2;
        const Rec& f = group[r];
        out.push_back(f.vertical ? Segment{{m, f.low}, {m, f.high}} : Segment{{f.low, m}, {f.high, m}});
      }
      r = t;
    }
    g = e;
  }
  push_axis_lines(ctx, out);
}

std::int32_t saturating_round(float v) {
  if (std::isnan(v)) return 0;
  const float r = std::round(v);
  if (r >= 2147483647.0f) return std::numeric_limits<std::int32_t>::max();
  if (r <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}

// NoteWorthy fills beams with rows of single strokes: bucket them by their
// horizontal extent, find the rows, then merge collinear pieces.
void noteworthy_beams(PageContext& ctx) {
  std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, std::vector<Box>>> buckets;
  for (Box l : ctx.single_lines) {
    if (l.x1 < l.x0) l = {l.x1, l.y1, l.x0, l.y0};
    const std::pair key{saturating_round(20 * l.x0), saturating_round(20 * l.x1)};
    auto it = std::find_if(buckets.begin(), buckets.end(), [&](const auto& b) { return b.first == key; });
    if (it == buckets.end()) buckets.push_back({key, {l}});
    else it->second.push_back(l);
  }
  std::vector<FracQuad> found;
  for (const auto& [key, lines] : buckets)
    for (const auto& q : hatched_beam_quads(lines, 0.45f, StepRule::SameSign, 4))
      found.push_back({{ctx.frac(q[0]), ctx.frac(q[1]), ctx.frac(q[2]), ctx.frac(q[3])}});
  sort_by_first_x(found);
  std::vector<FracQuad> kept;
  auto rightwards = [](const FracQuad& q) { return q.p[1].x > q.p[0].x; };
  auto slope = [](const FracQuad& q) { return (q.p[1].y - q.p[0].y) / (q.p[1].x - q.p[0].x); };
  std::size_t pairs = 0;  // at most kMaxPassPairs
  for (const FracQuad& q : found) {
    bool merged = false;
    if (rightwards(q)) {
      if ((pairs += kept.size()) > kMaxPassPairs) break;
      for (FracQuad& k : kept) {
        if (!rightwards(k) || std::fabs(slope(k) - slope(q)) > 0.02f) continue;
        if (q.p[0].x < k.p[0].x - 0.0006f || q.p[0].x > k.p[1].x + 0.0006f) continue;
        const float line_y = k.p[0].y + (q.p[0].x - k.p[0].x) * slope(k);
        if (std::fabs(q.p[0].y - line_y) > 0.0006f) continue;
        if (q.p[1].x > k.p[1].x) {
          k.p[1] = q.p[1];
          k.p[2] = q.p[2];
        }
        merged = true;
        break;
      }
    }
    if (!merged) kept.push_back(q);
  }
  ctx.page->quads.insert(ctx.page->quads.end(), kept.begin(), kept.end());
}

void hatched_beams(PageContext& ctx) {
  for (const auto& g : ctx.page->glyphs)
    if (g.font.size() > 3 && g.font.rfind("NWCV", 0) == 0) {
      noteworthy_beams(ctx);
      return;
    }
  for (const auto& q : hatched_beam_quads(ctx.short_thin_segments, 0.3f, StepRule::Constant, 6))
    ctx.page->quads.push_back({{ctx.frac(q[0]), ctx.frac(q[1]), ctx.frac(q[2]), ctx.frac(q[3])}});
}

void lilypond_bracket_hooks(PageContext& ctx, float steepest_slope) {
  // The short vertical lines, found through a grid of 0.6-point cells by
  // their ends: a hook's end lies within 0.6 of a corner in both axes, so
  // within two cells of the corner's (one, but for the division's rounding).
  // Lines heaped on one spot could still pair every line with every other:
  // the pass ends after kMaxPassPairs pairs.
  constexpr float kCell = 0.6f;
  auto cell = [](float v) { return static_cast<std::int32_t>(std::floor(v / kCell)); };
  auto cell_key = [](std::int32_t x, std::int32_t y) {
    return (std::uint64_t{static_cast<std::uint32_t>(x)} << 32) | static_cast<std::uint32_t>(y);
  };
  // Beyond a billion points nothing is on a page.
  auto in_grid = [](float v) { return std::isfinite(v) && std::fabs(v) < 1e9f; };
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> ends;
  for (std::size_t i = 0; i < ctx.single_lines.size(); ++i) {
    const Box& v = ctx.single_lines[i];
    const float vy = std::fabs(v.y1 - v.y0);
    if (!(std::fabs(v.x1 - v.x0) < 0.25f && vy >= 1 && vy <= 8)) continue;
    if (!in_grid(v.x0) || !in_grid(v.y0) || !in_grid(v.x1) || !in_grid(v.y1)) continue;  // near nothing
    ends[cell_key(cell(v.x0), cell(v.y0))].push_back(static_cast<std::uint32_t>(i));
    ends[cell_key(cell(v.x1), cell(v.y1))].push_back(static_cast<std::uint32_t>(i));
  }
  std::vector<std::uint32_t> near_lines;
  std::size_t pairs = 0;
  for (const Box& h : ctx.single_lines) {
    // LilyPond slopes a tuplet bracket with its notes: each piece is taken
    // at the height of its end toward the number.
    if (!(std::fabs(h.y0 - h.y1) < std::max(0.25f, steepest_slope * std::fabs(h.x1 - h.x0)) &&
          std::fabs(h.x1 - h.x0) > 2))
      continue;
    const Pt l = h.x0 <= h.x1 ? Pt{h.x0, h.y0} : Pt{h.x1, h.y1};
    const Pt r = h.x0 <= h.x1 ? Pt{h.x1, h.y1} : Pt{h.x0, h.y0};
    near_lines.clear();
    for (const Pt corner : {l, r}) {
      if (!in_grid(corner.x) || !in_grid(corner.y)) continue;
      const std::int32_t cx = cell(corner.x), cy = cell(corner.y);
      for (std::int32_t dx = -2; dx <= 2; ++dx)
        for (std::int32_t dy = -2; dy <= 2; ++dy)
          if (auto it = ends.find(cell_key(cx + dx, cy + dy)); it != ends.end())
            near_lines.insert(near_lines.end(), it->second.begin(), it->second.end());
    }
    // In page order, each line once, as a walk over every line would meet them.
    std::sort(near_lines.begin(), near_lines.end());
    near_lines.erase(std::unique(near_lines.begin(), near_lines.end()), near_lines.end());
    if ((pairs += near_lines.size()) > kMaxPassPairs) return;
    for (const std::uint32_t index : near_lines) {
      const Box& v = ctx.single_lines[index];
      const float vy = std::fabs(v.y1 - v.y0);
      const Pt ends_of[2] = {{v.x0, v.y0}, {v.x1, v.y1}};
      for (int k = 0; k < 2; ++k) {
        const Pt touch = ends_of[k], far = ends_of[1 - k];
        auto near = [&](Pt p) { return std::fabs(touch.x - p.x) <= 0.6f && std::fabs(touch.y - p.y) <= 0.6f; };
        if (!near(l) && !near(r)) continue;
        const float inner_y = near(l) ? r.y : l.y;
        // A piece runs on past its hook; over a tuplet of two values side
        // by side (an eighth and a quarter) it is shorter than the hook.
        if (r.x - l.x > 0.5f * vy)
          ctx.page->bracket_hooks.push_back({(ctx.top - inner_y) / ctx.height, (l.x - ctx.left) / ctx.width,
                                             (r.x - ctx.left) / ctx.width, (touch.x - ctx.left) / ctx.width,
                                             (ctx.top - far.y) / ctx.height, (l.y - r.y) / (r.x - l.x)});
        break;
      }
    }
  }
}

// The lists a page's drawing fills most, in the order of the document's
// kept lengths (`PdfDocument::page_list_lengths`).
template <class Each>
void for_each_long_list(PagePrimitives& page, PageContext& ctx, Each&& each) {
  each(page.horizontal_lines);
  each(page.vertical_lines);
  each(page.horizontal_line_widths);
  each(page.vertical_line_widths);
  each(page.quads);
  each(page.shapes);
  each(page.medium_shapes);
  each(page.glyphs);
  each(ctx.single_lines);
  each(ctx.block_rectangles);
}

// At most this many items of a list are reserved from the page before: a
// page of far more drawing does not make the next one take its room.
constexpr std::size_t kMostReservedItems = 1 << 14;

}  // namespace

Result<PagePrimitives, PageReadError> collect_page_paths(const PdfScore& score, std::size_t page_index,
                                                         std::string producer, const EngraverProfile& engraver,
                                                         bool blind, TextShower show_text) {
  auto fail = [&](std::string why) { return tolvarine::unexpected(PageReadError{page_index, std::move(why)}); };
  PagePrimitives page;
  if (page_index >= score.page_ids.size()) return fail("the document has no such page");
  if (!score.document || !score.document->qpdf) return fail("the document is not open");
  std::lock_guard guard(score.document->lock);
  QPDF& pdf = *score.document->qpdf;
  const PageBox box = page_box(pdf, score.page_ids[page_index]);
  page.producer = std::move(producer);
  page.engraver = engraver;
  page.page_size = {box.width, box.height};
  try {
    Obj page_obj = object_by_id(pdf, score.page_ids[page_index]);
    if (!page_obj.isDictionary()) return fail("the page cannot be found in the file");
    DecodedBuffer& content = score.document->page_content;
    // A page far larger than the others does not keep its room.
    struct Trim {
      DecodedBuffer& content;
      ~Trim() { content.trim(); }
    } trim{content};
    if (!page_content(page_obj, content)) return fail("the page's content cannot be decoded");
    std::vector<Obj> chain;
    if (auto res = inherited_page_attribute(pdf, score.page_ids[page_index], "/Resources"); res && res->isDictionary())
      chain.push_back(*res);
    PageContext ctx;
    ctx.pdf = &pdf;
    ctx.doc = score.document.get();
    ctx.score = &score;
    ctx.page = &page;
    ctx.engraver = engraver;
    ctx.left = 0;
    ctx.top = box.height;
    ctx.width = std::max(box.width, 1.0f);
    ctx.height = std::max(box.height, 1.0f);
    ctx.glyph_mode = blind ? 1 : 0;
    ctx.show_text = show_text;
    auto& lengths = score.document->page_list_lengths;
    std::size_t list = 0;
    for_each_long_list(page, ctx, [&](auto& items) {
      if (list < lengths.size()) items.reserve(std::min(lengths[list++], kMostReservedItems));
    });
    interpret_content_stream(ctx, content.view(), chain, box.to_view, 0);
    list = 0;
    for_each_long_list(page, ctx, [&](auto& items) {
      if (list < lengths.size()) lengths[list++] = items.size();
    });
    dashed_slurs(ctx);
    hatched_thin_lines(ctx);
    hatched_beams(ctx);
    if (engraver.brackets_follow_their_notes()) lilypond_bracket_hooks(ctx, engraver.steepest_bracket_slope());
    // SCORE's flat rectangles become shapes in the joining.
    if (engraver.glyphs_from_stroked_figures()) join_score_shapes(page, ctx.stroked_figures);
    else rest_block_shapes(ctx);
  } catch (const std::exception& e) {
    return fail(std::string("the page's content could not be read: ") + e.what());
  } catch (...) {
    return fail("the page's content could not be read");
  }
  return page;
}

}  // namespace tolvarine::score_reader
