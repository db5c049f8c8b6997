#include "tolvarine/score_reader/fonts/outline_match.hpp"

#include <cpuid.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "tolvarine/base/tables/linear_probe_map.hpp"
#include "tolvarine/score_reader/engraver/profile.hpp"

namespace tolvarine::score_reader {

extern const OutlineTemplate kOutlineTemplates[];
extern const std::size_t kOutlineTemplateCount;

std::span<const OutlineTemplate> outline_templates() { return {kOutlineTemplates, kOutlineTemplateCount}; }

namespace {

constexpr std::uint64_t kColumn0 = 0x0101010101010101ull;

// Shifts the grid by dr rows (down when positive) and dc columns (right when
// positive), dropping cells that leave it.
CoverageGrid shift(const CoverageGrid& g, int dr, int dc) {
  unsigned __int128 v = (static_cast<unsigned __int128>(g.words[1]) << 64) | g.words[0];
  if (dc > 0) {
    std::uint64_t keep = ~(kColumn0 << 7);  // column 7 leaves
    unsigned __int128 m = (static_cast<unsigned __int128>(keep) << 64) | keep;
    v = (v & m) << 1;
  } else if (dc < 0) {
    std::uint64_t keep = ~kColumn0;
    unsigned __int128 m = (static_cast<unsigned __int128>(keep) << 64) | keep;
    v = (v & m) >> 1;
  }
  if (dr > 0) v <<= 8;
  else if (dr < 0) v >>= 8;
  return {{static_cast<std::uint64_t>(v), static_cast<std::uint64_t>(v >> 64)}};
}

struct Candidate {
  std::uint32_t index;
  unsigned distance;
  float ratio;
  bool preferred;
};

CoverageGrid grid_of(const ShapeRecord& s) { return {s.print}; }

float width_of(const ShapeRecord& s) { return s.box.right - s.box.left; }
float height_of(const ShapeRecord& s) { return s.box.bottom - s.box.top; }

constexpr GlyphSymbol kBlackHead = GlyphSymbol::head_of(HeadKind::Black);

// The templates by subpath count, each run in order of width over height:
// a shape is compared only with the templates of its subpaths whose
// proportions are near its own (the size test below allows 7 %), found by a
// binary search instead of a pass over the library. Templates without a
// positive size never match and are left out.
struct TemplateKey {
  std::uint32_t subpaths;
  float aspect;
  float w, h;
  std::uint32_t index;
};

bool key_before(const TemplateKey& a, const TemplateKey& b) {
  return a.subpaths != b.subpaths ? a.subpaths < b.subpaths : a.aspect < b.aspect;
}

const std::vector<TemplateKey>& templates_by_aspect() {
  static const std::vector<TemplateKey> keys = [] {
    const auto lib = outline_templates();
    std::vector<TemplateKey> k;
    k.reserve(lib.size());
    for (std::size_t i = 0; i < lib.size(); ++i) {
      const OutlineTemplate& t = lib[i];
      const float aspect = t.w / t.h;
      if (t.w > 0 && t.h > 0 && std::isfinite(aspect))
        k.push_back({t.subpaths, aspect, t.w, t.h, static_cast<std::uint32_t>(i)});
    }
    std::sort(k.begin(), k.end(), key_before);
    return k;
  }();
  return keys;
}

// The keys of the templates with these subpaths whose proportions a shape W
// by H can match, with a margin: the exact test follows.
std::span<const TemplateKey> aspect_range(std::uint32_t subpaths, float W, float H) {
  const auto& keys = templates_by_aspect();
  const float a = W / H;
  const auto first = std::lower_bound(keys.begin(), keys.end(), TemplateKey{subpaths, a / 1.07f * 0.99f, 0, 0, 0},
                                      key_before);
  const auto last = std::upper_bound(first, keys.end(), TemplateKey{subpaths, a / 0.93f * 1.01f, 0, 0, 0}, key_before);
  return {first, last};
}

}  // namespace

std::string_view strip_size_suffix(std::string_view s) {
  auto dash = s.rfind('-');
  if (dash == std::string_view::npos || dash + 1 == s.size()) return s;
  for (char c : s.substr(dash + 1))
    if (c < '0' || c > '9') return s;
  return s.substr(0, dash);
}

namespace {

// The cells set in a word, inline: the library's popcount is a call on the
// baseline instruction set, and the template search counts cells millions
// of times a page.
unsigned cells_set(std::uint64_t x) {
  x = x - ((x >> 1) & 0x5555555555555555ull);
  x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
  x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0full;
  return static_cast<unsigned>((x * 0x0101010101010101ull) >> 56);
}

// A shape's grid moved by a row and a column each way, made once for all
// the templates it is compared with.
struct ShiftedGrids {
  std::array<CoverageGrid, 9> grids;
  explicit ShiftedGrids(const CoverageGrid& s) {
    std::size_t i = 0;
    for (int dr = -1; dr <= 1; ++dr)
      for (int dc = -1; dc <= 1; ++dc) grids[i++] = shift(s, dr, dc);
  }
  unsigned distance(const CoverageGrid& t) const {
    unsigned best = std::numeric_limits<unsigned>::max();
    for (const CoverageGrid& g : grids)
      best = std::min(best, cells_set(g.words[0] ^ t.words[0]) + cells_set(g.words[1] ^ t.words[1]));
    return best;
  }
};

// A match is refused past this distance, and a rival counts only within
// two of the best: a template this far or farther decides nothing.
constexpr unsigned kFarthestMatch = 16;
constexpr unsigned kNeverDeciding = kFarthestMatch + 3;

// Whether a shape W by H staff spaces may be a template of the key's size,
// and its scale to it.
bool admits_size(const TemplateKey& key, float W, float H, float& r) {
  // Heights far out of scale are passed over without dividing.
  if (H * 1.01f < 0.45f * key.h || H * 0.99f > 1.15f * key.h) return false;
  r = H / key.h;
  return r >= 0.45f && r <= 1.15f && std::fabs(W / key.w - r) < 0.07f * r;
}

// The templates of the keys whose prints lie near the shape's, with their
// distances and their places among the keys, in the keys' order: the far
// ones are left out, and, with a size given, those it does not admit.
// Built twice: with the processor's own cell count where it has one (every
// x86-64 made since 2008), and with the compiler's portable count elsewhere;
// the first call asks the processor which (one question, where the
// compiler's own choice among clones has the program's start ask it about
// every feature it knows).
using ShapeSize = std::optional<std::array<float, 2>>;  // W by H staff spaces

[[gnu::always_inline]] inline void gather_near_in(std::span<const TemplateKey> keys, std::uint32_t first,
                                                  const CoverageGrid& shape, ShapeSize size,
                                                  std::vector<Candidate>& out) {
  // The shape's grid shifted, made at the first template taken: most
  // shapes have none of their size.
  std::array<CoverageGrid, 9> shifted;
  bool made = false;
  // Two grids differ in at least as many cells as their counts of set cells
  // do: a template whose count lies that far from every shifted grid's is
  // passed over without comparing the grids.
  unsigned fewest = std::numeric_limits<unsigned>::max(), most = 0;
  const auto lib = outline_templates();
  for (std::uint32_t k = 0; k < keys.size(); ++k) {
    float r = 0;
    if (size && !admits_size(keys[k], (*size)[0], (*size)[1], r)) continue;
    if (!made) {
      shifted = ShiftedGrids(shape).grids;
      for (const CoverageGrid& g : shifted) {
        const auto cells = static_cast<unsigned>(__builtin_popcountll(g.words[0]) + __builtin_popcountll(g.words[1]));
        fewest = std::min(fewest, cells);
        most = std::max(most, cells);
      }
      made = true;
    }
    const CoverageGrid& t = lib[keys[k].index].grid;
    const auto cells = static_cast<unsigned>(__builtin_popcountll(t.words[0]) + __builtin_popcountll(t.words[1]));
    if (cells >= most + kNeverDeciding || cells + kNeverDeciding <= fewest) continue;
    unsigned distance = std::numeric_limits<unsigned>::max();
    for (const CoverageGrid& g : shifted)
      distance = std::min(distance, static_cast<unsigned>(__builtin_popcountll(g.words[0] ^ t.words[0]) +
                                                          __builtin_popcountll(g.words[1] ^ t.words[1])));
    if (distance < kNeverDeciding) out.push_back({first + k, distance, 0, false});
  }
}

[[gnu::target("popcnt")]] void gather_near_counting(std::span<const TemplateKey> keys, std::uint32_t first,
                                                    const CoverageGrid& shape, ShapeSize size,
                                                    std::vector<Candidate>& out) {
  gather_near_in(keys, first, shape, size, out);
}

void gather_near_plain(std::span<const TemplateKey> keys, std::uint32_t first, const CoverageGrid& shape,
                       ShapeSize size, std::vector<Candidate>& out) {
  gather_near_in(keys, first, shape, size, out);
}

void gather_near(std::span<const TemplateKey> keys, std::uint32_t first, const CoverageGrid& shape, ShapeSize size,
                 std::vector<Candidate>& out) {
  static const bool counts = [] {
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __get_cpuid(1, &a, &b, &c, &d) != 0 && (c & bit_POPCNT) != 0;
  }();
  if (counts) gather_near_counting(keys, first, shape, size, out);
  else gather_near_plain(keys, first, shape, size, out);
}

// Of the templates near a print, those whose size the shape's, W by H staff
// spaces, admits, with the shape's scale to each.
void near_at_size(std::span<const Candidate> near_print, float W, float H, std::vector<Candidate>& out) {
  const auto& keys = templates_by_aspect();
  for (const Candidate& c : near_print) {
    const TemplateKey& key = keys[c.index];
    if (float r = 0; admits_size(key, W, H, r)) out.push_back({key.index, c.distance, r, false});
  }
}

// What decides a shape's near templates: its size in staff spaces, its
// subpaths and its grid (the sizes compared bit for bit); or, for the
// templates near a print whatever the size, the first and the end of the
// keys of its proportions in place of the size.
struct ShapeKey {
  std::uint32_t w, h, parts;
  std::uint64_t low, high;
  friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
};

struct ShapeKeyHash {
  std::size_t operator()(const ShapeKey& k) const noexcept {
    std::uint64_t x = (std::uint64_t{k.w} << 32 | k.h) ^ k.parts * 0x9e3779b97f4a7c15ull;
    for (const std::uint64_t word : {k.low, k.high}) x = (x ^ word) * 0xff51afd7ed558ccdull, x ^= x >> 33;
    return static_cast<std::size_t>(x);
  }
};

// The near templates of a shape, whatever the caller's filter, nearest first
// and among equal distances in the library's order. The stages of a page ask
// for one shape several times, with other filters, so the lists are kept,
// each thread its own, up to a bound past which they start again. The lists
// lie end to end in one list, each a shape's place in it and its length: a
// list is read before the next shape is added.
class NearTemplates {
 public:
  static constexpr std::size_t kKeptShapes = 4096;

  std::optional<std::span<const Candidate>> find(const ShapeKey& key) const {
    const Range* r = lists_.find(key);
    if (!r) return std::nullopt;
    return std::span<const Candidate>(kept_).subspan(r->first, r->size);
  }
  // Starts the list of a shape not kept yet: what is put on the end of the
  // list handed back, up to the next start, is the shape's.
  std::vector<Candidate>& start(const ShapeKey& key) {
    if (lists_.size() >= kKeptShapes) clear();
    close();
    open_ = &lists_.find_or_add(key, [&] { return Range{static_cast<std::uint32_t>(kept_.size()), 0}; });
    return kept_;
  }
  // The list started last, as it stands.
  std::span<Candidate> last() {
    close();
    return std::span<Candidate>(kept_).subspan(open_->first, open_->size);
  }
  void clear() {
    lists_.clear();
    kept_.clear();
    open_ = nullptr;
  }

 private:
  struct Range {
    std::uint32_t first, size;
  };
  void close() {
    if (open_) open_->size = static_cast<std::uint32_t>(kept_.size()) - open_->first;
  }
  base::LinearProbeMap<ShapeKey, Range, ShapeKeyHash> lists_{32};  // a page's first few dozen shapes
  std::vector<Candidate> kept_;
  Range* open_ = nullptr;  // the list being added to, until the next start
};

// The lists kept for shapes by size, and for prints by the keys of their
// proportions: a glyph drawn at many places has sizes that differ in their
// last bits, and one print.
struct KeptNear {
  NearTemplates by_size, by_print;
};

KeptNear& kept_near_templates() {
  thread_local KeptNear kept;
  return kept;
}

std::span<const Candidate> near_templates(const ShapeRecord& shape, float W, float H) {
  KeptNear& kept = kept_near_templates();
  const ShapeKey key{std::bit_cast<std::uint32_t>(W), std::bit_cast<std::uint32_t>(H), shape.parts, shape.print[0],
                     shape.print[1]};
  if (const auto near = kept.by_size.find(key)) return *near;
  const std::span<const TemplateKey> range = aspect_range(shape.parts, W, H);
  const auto first = static_cast<std::uint32_t>(range.data() - templates_by_aspect().data());
  const ShapeKey print{first, first + static_cast<std::uint32_t>(range.size()), shape.parts, shape.print[0],
                       shape.print[1]};
  // A print met at one size is compared with the templates of that size;
  // met again at another, with those of every size, kept. A print's key
  // marks it met with a place among the keys no range reaches.
  std::optional<std::span<const Candidate>> near_print = kept.by_print.find(print);
  thread_local std::vector<Candidate> at_size;
  if (!near_print) {
    ShapeKey met = print;
    met.w |= 0x80000000u;
    if (kept.by_print.find(met)) {
      gather_near(range, first, grid_of(shape), std::nullopt, kept.by_print.start(print));
      near_print = kept.by_print.last();
    } else {
      kept.by_print.start(met);
      at_size.clear();
      gather_near(range, first, grid_of(shape), std::array{W, H}, at_size);
      near_print = at_size;
    }
  }
  near_at_size(*near_print, W, H, kept.by_size.start(key));
  const std::span<Candidate> list = kept.by_size.last();
  std::sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.index < b.index;
  });
  return list;
}

}  // namespace

unsigned shifted_grid_distance(const CoverageGrid& t, const CoverageGrid& s) { return ShiftedGrids(s).distance(t); }

void forget_near_templates() {
  kept_near_templates().by_size.clear();
  kept_near_templates().by_print.clear();
}

std::optional<TemplateMatch> match_outline_templates(const ShapeRecord& shape, float page_width, float page_height,
                                                     float staff_space, const TemplateFilter& filter,
                                                     const TemplateFilter* prefer) {
  float W = page_width * width_of(shape) / staff_space;
  float H = page_height * height_of(shape) / staff_space;
  auto lib = outline_templates();
  if (!(W > 0 && H > 0 && std::isfinite(W / H))) return std::nullopt;  // no template scales to it
  const std::span<const Candidate> near = near_templates(shape, W, H);
  const auto decide = [&](const Candidate& best, unsigned rival) -> std::optional<TemplateMatch> {
    if (best.distance > kFarthestMatch || (rival != std::numeric_limits<unsigned>::max() && rival < best.distance + 3))
      return std::nullopt;
    const OutlineTemplate& bt = lib[best.index];
    return TemplateMatch{bt.symbol, bt.source.name(), staff_space * bt.center_offset * best.ratio, best.ratio};
  };
  if (!prefer) {
    // The kept list is in the order wanted: the first template the filter
    // takes is the best, and the first after it of another symbol at a like
    // scale is its rival, which decides nothing three or more farther.
    const Candidate* best = nullptr;
    for (const Candidate& c : near) {
      if (best && c.distance >= best->distance + 3) break;
      const OutlineTemplate& t = lib[c.index];
      if (!filter(t)) continue;
      if (!best) {
        if (c.distance > kFarthestMatch) return std::nullopt;
        best = &c;
      } else if (t.symbol != lib[best->index].symbol && std::fabs(c.ratio - best->ratio) < 0.1f) {
        return decide(*best, c.distance);
      }
    }
    if (!best) return std::nullopt;
    return decide(*best, std::numeric_limits<unsigned>::max());
  }
  // The near templates the caller's filter takes, in a list each thread
  // keeps (the filters never match templates themselves); nearest first,
  // among equal distances the preferred templates, then those nearer their
  // own size, then the library's order.
  thread_local std::vector<Candidate> cands;
  cands.clear();
  for (const Candidate& c : near) {
    const OutlineTemplate& t = lib[c.index];
    if (!filter(t)) continue;
    cands.push_back(c);
    cands.back().preferred = (*prefer)(t);
  }
  if (cands.empty()) return std::nullopt;
  std::sort(cands.begin(), cands.end(), [](const Candidate& a, const Candidate& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    if (a.preferred != b.preferred) return a.preferred;
    const float da = std::fabs(a.ratio - 1), db = std::fabs(b.ratio - 1);
    if (da < db || db < da) return da < db;
    return a.index < b.index;
  });
  const Candidate& best = cands.front();
  unsigned rival = std::numeric_limits<unsigned>::max();
  for (const auto& c : cands)
    if (lib[c.index].symbol != lib[best.index].symbol && std::fabs(c.ratio - best.ratio) < 0.1f) {
      rival = c.distance;
      break;
    }
  return decide(best, rival);
}

bool template_source_matches_producer(std::string_view source, const EngraverProfile& engraver) {
  return engraver.fits_template_font(strip_size_suffix(source));
}

bool is_engraver_specific_template(const OutlineTemplate& t) { return t.group >= 1 && t.group <= 9; }

TemplateFilter producer_template_filter(const EngraverProfile& engraver) {
  // Whether the engraver fits a source, told at the first question about
  // it (0 not yet, 1 no, 2 yes) and kept for the filter's later ones.
  return
      [engraver, fits = std::array<std::uint8_t, TemplateSource::kNames.size()>{}](const OutlineTemplate& t) mutable {
        if (!is_engraver_specific_template(t)) return false;
        std::uint8_t& known = fits[t.source.index()];
        if (known == 0) known = engraver.fits_template_font(strip_size_suffix(t.source.name())) ? 2 : 1;
        return known == 2;
      };
}

TemplateFilter page_template_filter(bool accept_all, const EngraverProfile& page, const EngraverProfile& document) {
  return [accept_all, page, maestro = document.asks_maestro_templates()](const OutlineTemplate& t) {
    if (accept_all) return true;
    if (is_engraver_specific_template(t)) return page.fits_template_font(strip_size_suffix(t.source.name()));
    if (t.source == "Maestro") return maestro;
    return true;
  };
}

TemplateFilter plain_engraver_template_filter(const EngraverProfile& engraver) {
  return [engraver](const OutlineTemplate& t) {
    return (t.source == "score" || t.source == "abcm2ps") &&
           engraver.fits_template_font(strip_size_suffix(t.source.name()));
  };
}

bool glyph_shapes_look_like_music(std::span<const ShapeRecord> glyphs, float page_width, float page_height, float em) {
  if (glyphs.size() < 5) return false;
  const auto every = [](const OutlineTemplate&) { return true; };
  std::vector<float> ratios;
  std::uint32_t kinds = 0;  // bit per SymbolKind
  for (const ShapeRecord& g : glyphs) {
    auto m = match_outline_templates(g, page_width, page_height, em / 4, every);
    if (!m) continue;
    ratios.push_back(m->scale_ratio);
    switch (m->symbol.kind) {
      // Shapes that text fonts have too: digits, letters (the C of common
      // time), dots, brackets, slashes, dashes.
      case SymbolKind::Digit:
      case SymbolKind::TupletDigit:
      case SymbolKind::TupletColon:
      case SymbolKind::Dot:
      case SymbolKind::RepeatDot:
      case SymbolKind::Paren:
      case SymbolKind::StringNumber:
      case SymbolKind::GraceSlash:
      case SymbolKind::ClefOctave:
      case SymbolKind::CommonTime:
      case SymbolKind::CutTime:
      case SymbolKind::SlurPiece:
      case SymbolKind::Ignored:
      case SymbolKind::Unknown: break;
      default: kinds |= 1u << static_cast<unsigned>(m->symbol.kind);
    }
  }
  if (5 * ratios.size() < 3 * glyphs.size() || std::popcount(kinds) < 3) return false;
  std::sort(ratios.begin(), ratios.end());
  const float median = ratios[ratios.size() / 2];
  const auto near = std::count_if(ratios.begin(), ratios.end(), [&](float r) { return std::fabs(r - median) <= 0.1f; });
  return std::fabs(median - 1) <= 0.1f && 5 * static_cast<std::size_t>(near) >= 4 * ratios.size();
}

bool matches_clef_template(std::span<const OutlineTemplate> first, std::span<const OutlineTemplate> second,
                           const ClefShape& shape) {
  for (const auto list : {first, second})
    for (const OutlineTemplate& t : list) {
      if (t.symbol.kind != SymbolKind::Clef || t.subpaths != shape.subpaths) continue;
      if (!(std::fabs(shape.height - t.h) < 0.04f * t.h) || !(std::fabs(shape.width - t.w) < 0.06f * t.w)) continue;
      if (shifted_grid_distance(t.grid, shape.print) < 7) return true;
    }
  return false;
}

bool looks_like_abcm2ps_page(std::span<const ShapeRecord> shapes, float page_width, float page_height) {
  auto lib = outline_templates();
  std::vector<OutlineTemplate> abc;
  for (const auto& t : lib)
    if (t.group == 5 || t.group == 6) abc.push_back(t);
  std::optional<float> reference;
  for (int g : {5, 6}) {
    for (const auto& t : abc)
      if (t.group == g && t.symbol == kBlackHead) {
        reference = t.h;
        break;
      }
    if (reference) break;
  }
  if (!reference) return false;
  std::vector<float> heights;
  for (const auto& s : shapes) {
    if (s.parts != 1 || !s.curved) continue;
    float bw = page_width * width_of(s), bh = page_height * height_of(s);
    if (!(std::fabs(bw - bh) < 0.03f * bh)) continue;
    bool near = false;
    for (const auto& t : abc)
      if (t.symbol == kBlackHead && shifted_grid_distance(t.grid, grid_of(s)) < 5) {
        near = true;
        break;
      }
    if (near) heights.push_back(bh);
  }
  if (heights.size() < 8) return false;
  std::sort(heights.begin(), heights.end(), [](float a, float b) {
    auto key = [](float f) {
      std::int32_t i = std::bit_cast<std::int32_t>(f);
      return i < 0 ? std::int32_t(i ^ 0x7fffffff) : i;
    };
    return key(a) < key(b);
  });
  float staff_space = heights[heights.size() / 2] / *reference;
  std::vector<OutlineTemplate> abc5, abc6;
  for (const auto& t : abc) (t.group == 5 ? abc5 : abc6).push_back(t);
  for (const auto& s : shapes) {
    float w = page_width * width_of(s) / staff_space, h = page_height * height_of(s) / staff_space;
    if (matches_clef_template(abc5, abc6, {grid_of(s), s.parts, w, h})) return true;
  }
  return false;
}

CoverageGrid coverage_grid(std::span<const std::vector<std::array<float, 2>>> polygons, float x0, float y0, float x1,
                           float y1) {
  CoverageGrid g;
  for (int i = 0; i < 16; ++i) {
    float y = y1 - (float(i) + 0.5f) * (y1 - y0) / 16;
    for (int j = 0; j < 8; ++j) {
      float x = x0 + (float(j) + 0.5f) * (x1 - x0) / 8;
      bool inside = false;
      for (const auto& poly : polygons) {
        std::size_t n = poly.size();
        for (std::size_t k = 0; k < n; ++k) {
          const auto& a = poly[k];
          const auto& b = poly[(k + 1) % n];
          if ((y < a[1]) != (y < b[1]) && x < a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1])) inside = !inside;
        }
      }
      if (inside) {
        int bit = i * 8 + j;
        g.words[bit / 64] |= std::uint64_t{1} << (bit % 64);
      }
    }
  }
  return g;
}

}  // namespace tolvarine::score_reader
