/*
 * Reads TrueType data in two ways. For drawing, parse_truetype_program copies the font,
 * truetype_glyph_id turns a code or name into a glyph id, and truetype_glyph_commands builds the
 * outline, descending into composite glyphs. For measuring, truetype_metric_tables takes spans
 * into the caller's bytes, and the functions after it derive advances and boxes by code or by
 * glyph id. The integer readers return an empty optional past the end of the data; they are
 * dereferenced unchecked where an earlier size test covers the read. A cmap result of glyph 0 is
 * treated as no glyph in both ways.
 */
#include "tolvarine/score_reader/fonts/truetype.hpp"

#include <algorithm>
#include <charconv>
#include <string>
#include <unordered_map>

#include "fonts/bytes.hpp"
#include "fonts/glyph_names.hpp"
#include "tolvarine/score_reader/fonts/glyph_codes.hpp"

namespace tolvarine::score_reader {
namespace {

using namespace font_bytes;

// The offset is widened before the addition, so with a 64-bit size_t two large 32-bit values
// cannot wrap round and appear to fit.
bool range_inside(std::size_t size, TableRange r) { return std::size_t{r.offset} + r.length <= size; }

// Understands names that carry a glyph number: "gid12", "glyph12" and "g12" all mean 12. `decided`
// tells the caller whether the name was of this kind. With 100 glyphs, "g200" is decided but has
// no glyph, while "germandbls" is undecided and goes on to the other lookups.
std::optional<std::uint32_t> glyph_id_name(std::string_view name, std::uint32_t glyph_count, bool& decided) {
  decided = false;
  std::string_view digits;
  // The longer prefixes must be tested first, because "g" would match them as well and leave
  // letters among the digits.
  if (name.starts_with("gid")) digits = name.substr(3);
  else if (name.starts_with("glyph") && name.size() >= 5) digits = name.substr(5);
  else if (name.starts_with("g")) digits = name.substr(1);
  else return std::nullopt;
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  std::uint64_t v = 0;
  for (char c : digits) {
    v = v * 10 + std::uint64_t(c - '0');
    // Checked after each digit, so a long run of digits cannot overflow `v`.
    if (v > 65535) return std::nullopt;
  }
  decided = true;
  if (v < glyph_count) return static_cast<std::uint32_t>(v);
  return std::nullopt;
}

// Searches the names of a version 2 "post" table: an array with one index per glyph, followed by
// strings that each start with a length byte.
std::optional<std::uint16_t> post_glyph(const TrueTypeProgram& p, std::string_view name) {
  auto post = truetype_table(p, table_tag("post"));
  if (!post || post->size() < 34 || *u32(*post, 0) != 0x00020000) return std::nullopt;
  std::uint16_t n = *u16(*post, 32);
  if (!inside(*post, 34, std::size_t{n} * 2)) return std::nullopt;
  std::vector<Bytes> strings;
  std::size_t pos = 34 + std::size_t{n} * 2;
  while (pos < post->size()) {
    std::size_t len = (*post)[pos];
    // One string that is cut short or is not valid UTF-8 discards the whole table, because the
    // later strings are found by stepping over the earlier ones.
    if (!inside(*post, pos + 1, len)) return std::nullopt;
    Bytes s = post->subspan(pos + 1, len);
    if (!base::is_valid_utf8(as_text(s))) return std::nullopt;
    strings.push_back(s);
    pos += 1 + len;
  }
  auto mac = font_names::mac_glyph_names();
  for (std::uint32_t i = 0; i < n; ++i) {
    std::uint16_t idx = *u16(*post, 34 + 2 * i);
    std::string_view gname;
    // Indexes 0 to 257 refer to the standard Macintosh names; from 258 on they count the table's
    // own strings, so 258 is strings[0].
    if (idx < 258) gname = mac[idx];
    else if (std::size_t(idx - 258) < strings.size()) {
      Bytes s = strings[idx - 258];
      gname = std::string_view(reinterpret_cast<const char*>(s.data()), s.size());
    } else continue;
    // The first glyph carrying a name keeps it, so the first match answers.
    if (gname == name) return static_cast<std::uint16_t>(i);
  }
  return std::nullopt;
}

struct CmapRecord {
  std::uint16_t platform, encoding;
  Bytes subtable;
};

std::vector<CmapRecord> cmap_records(const TrueTypeProgram& p) {
  std::vector<CmapRecord> out;
  auto cmap = truetype_table(p, table_tag("cmap"));
  if (!cmap || cmap->size() < 4) return out;
  std::size_t n = std::min<std::size_t>(*u16(*cmap, 2), 64);
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t at = 4 + 8 * i;
    if (!inside(*cmap, at, 8)) continue;
    std::uint32_t off = *u32(*cmap, at + 4);
    // A record pointing outside the table is dropped and the others are kept. A subtable's span
    // runs to the end of the cmap, not to its own stated length.
    if (off > cmap->size()) continue;
    out.push_back({*u16(*cmap, at), *u16(*cmap, at + 2), cmap->subspan(off)});
  }
  return out;
}

// Looks a code up in one cmap subtable of format 0, 4, 6 or 12. Other formats, missing data and
// glyph 0 all give no result, which lets the caller move on to its next choice.
std::optional<std::uint16_t> subtable_lookup(Bytes t, std::uint32_t code) {
  auto fmt = u16(t, 0);
  if (!fmt) return std::nullopt;
  switch (*fmt) {
    case 0: {
      if (code > 255) return std::nullopt;
      auto g = u8(t, 6 + code);
      if (!g || *g == 0) return std::nullopt;
      return *g;
    }
    case 4: {
      if (code > 65535 || t.size() < 8) return std::nullopt;
      std::size_t seg_x2 = *u16(t, 6);
      if (seg_x2 <= 1) return std::nullopt;
      std::size_t segs = seg_x2 / 2;
      // Four parallel arrays follow the 14-byte header, with two bytes of padding after the first.
      // For two segments seg_x2 is 4, and the arrays start at 14, 20, 24 and 28.
      std::size_t ends = 14, starts = 16 + seg_x2, deltas = 16 + 2 * seg_x2, ranges = 16 + 3 * seg_x2;
      // The range array is the last of the four, so its fitting proves that the reads from the
      // other three fit too.
      if (!inside(t, ranges, seg_x2)) return std::nullopt;
      for (std::size_t k = 0; k < segs; ++k) {
        std::uint16_t end = *u16(t, ends + 2 * k), start = *u16(t, starts + 2 * k);
        if (end >= code && start <= code) {
          std::uint16_t delta = *u16(t, deltas + 2 * k), ro = *u16(t, ranges + 2 * k);
          if (ro == 0) {
            // The sum wraps at 65536, which is how a delta expresses a downward shift: code 65
            // with delta 65500 gives 65565, hence glyph 29.
            std::uint16_t g = static_cast<std::uint16_t>((code + delta) & 0xffff);
            if (g == 0) return std::nullopt;
            return g;
          }
          // The range offset counts from the place where it is itself stored, so that position is
          // part of the address.
          auto v = u16(t, ranges + 2 * k + ro + 2 * (code - start));
          if (!v || *v == 0) return std::nullopt;
          std::uint16_t g = static_cast<std::uint16_t>((*v + delta) & 0xffff);
          if (g == 0) return std::nullopt;
          return g;
        }
      }
      return std::nullopt;
    }
    case 6: {
      if (t.size() < 10) return std::nullopt;
      std::uint32_t first = *u16(t, 6), count = *u16(t, 8);
      // `first` and `count` are held in 32 bits so their sum cannot wrap. First 32 with count 3
      // covers 32, 33 and 34.
      if (code < first || code >= first + count) return std::nullopt;
      auto v = u16(t, 10 + 2 * std::size_t(code - first));
      if (!v || *v == 0) return std::nullopt;
      return *v;
    }
    case 12: {
      if (t.size() <= 15) return std::nullopt;
      // The group count comes from the file, so it is capped to bound the loop; running out of
      // bytes ends the loop earlier.
      std::uint32_t groups = std::min<std::uint32_t>(*u32(t, 12), 65536);
      for (std::uint32_t i = 0; i < groups; ++i) {
        std::size_t at = 16 + 12 * std::size_t{i};
        if (!inside(t, at, 12)) break;
        std::uint32_t s = *u32(t, at), e = *u32(t, at + 4), g = *u32(t, at + 8);
        if (s <= code && code <= e) {
          // Added in 64 bits, since a large start glyph could otherwise wrap to a small id that
          // looks valid.
          std::uint64_t r = std::uint64_t{g} + (code - s);
          if (r >= 65536 || r == 0) return std::nullopt;
          return static_cast<std::uint16_t>(r);
        }
      }
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

// Only the first record with this platform and encoding is asked; a later duplicate is not tried
// when it has no answer.
std::optional<std::uint16_t> cmap_lookup(const std::vector<CmapRecord>& recs, std::uint16_t platform,
                                         std::uint16_t encoding, std::uint32_t code) {
  for (const auto& r : recs)
    if (r.platform == platform && r.encoding == encoding) return subtable_lookup(r.subtable, code);
  return std::nullopt;
}

OutlinePoint map_point(const FontMatrix& m, float x, float y) {
  return {m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]};
}

OutlinePoint mid(OutlinePoint a, OutlinePoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Raises a quadratic curve to the equivalent cubic by placing each control point two thirds of the
// way from an end point to `c`. From (0,0) through (3,3) to (6,0), the controls are (2,2) and
// (4,2).
void quad_to(OutlineCommands& out, OutlinePoint p0, OutlinePoint c, OutlinePoint p2) {
  OutlinePoint c1{p0.x + 2.0f / 3.0f * (c.x - p0.x), p0.y + 2.0f / 3.0f * (c.y - p0.y)};
  OutlinePoint c2{p2.x + 2.0f / 3.0f * (c.x - p2.x), p2.y + 2.0f / 3.0f * (c.y - p2.y)};
  out.push_back(OutlineCommand::curve(c1, c2, p2));
}

struct GlyphPoint {
  OutlinePoint p;
  bool on;
};

// Draws one closed contour of on-curve and off-curve points. It must start on the curve: at the
// first point if that is on, else at the last, else midway between the two.
void append_contour(const std::vector<GlyphPoint>& pts, OutlineCommands& out) {
  if (pts.empty()) return;
  std::size_t n = pts.size();
  OutlinePoint start;
  std::size_t first, count;  // walk pts[first .. first+count) then back to start
  if (pts[0].on) {
    start = pts[0].p;
    first = 1;
    count = n - 1;
  } else if (pts[n - 1].on) {
    start = pts[n - 1].p;
    first = 0;
    // The last point is already the start, so it is left out of the walk.
    count = n - 1;
  } else {
    start = mid(pts[0].p, pts[n - 1].p);
    first = 0;
    count = n;
  }
  out.push_back(OutlineCommand::move(start));
  OutlinePoint cur = start;
  OutlinePoint ctrl{};
  bool has_ctrl = false;
  auto visit = [&](GlyphPoint gp) {
    if (gp.on) {
      if (has_ctrl) quad_to(out, cur, ctrl, gp.p);
      else out.push_back(OutlineCommand::line(gp.p));
      has_ctrl = false;
      cur = gp.p;
    } else {
      if (has_ctrl) {
        // Two off-curve points in a row imply an on-curve point halfway between them: controls at
        // (10,0) and (20,0) meet at (15,0).
        OutlinePoint m = mid(ctrl, gp.p);
        quad_to(out, cur, ctrl, m);
        cur = m;
      }
      ctrl = gp.p;
      has_ctrl = true;
    }
  };
  for (std::size_t i = 0; i < count; ++i) visit(pts[first + i]);
  // Going back to the start as an on-curve point uses up a control point still pending; without it
  // the last curve would be lost.
  visit({start, true});
  out.push_back(OutlineCommand::close());
}

// Gives the glyph's start and end within "glyf". The end is the next glyph's entry, so entry id +
// 1 must exist. Short entries hold half the offset: 50 and 80 mean bytes 100 to 160.
std::optional<std::pair<std::uint32_t, std::uint32_t>> loca_span(Bytes loca, bool long_loca, std::uint32_t id) {
  if (long_loca) {
    auto a = u32(loca, 4 * std::size_t{id}), b = u32(loca, 4 * std::size_t{id} + 4);
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
  }
  auto a = u16(loca, 2 * std::size_t{id}), b = u16(loca, 2 * std::size_t{id} + 2);
  if (!a || !b) return std::nullopt;
  return std::pair{std::uint32_t{*a} * 2, std::uint32_t{*b} * 2};
}

}  // namespace

// Copies the font so that the program owns its data. Tables are kept as offsets rather than
// pointers, so they remain right when the program is moved.
std::optional<TrueTypeProgram> parse_truetype_program(std::span<const std::uint8_t> bytes) {
  if (bytes.size() <= 5) return std::nullopt;
  TrueTypeProgram p;
  p.data.assign(bytes.begin(), bytes.end());
  Bytes d(p.data);
  std::size_t n = std::min<std::size_t>(*u16(d, 4), 256);
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t at = 12 + 16 * i;
    if (!inside(d, at, 16)) break;
    TableRange r{*u32(d, at + 8), *u32(d, at + 12)};
    // A bad directory entry ends the reading but keeps the tables found before it; the font fails
    // only if a required one is then missing.
    if (!range_inside(d.size(), r)) break;
    p.tables[*u32(d, at)] = r;
  }
  auto head = truetype_table(p, table_tag("head"));
  if (!head || head->size() < 52) return std::nullopt;
  p.units_per_em = *u16(*head, 18);
  // The outline scale is computed as 1 / units_per_em, so zero has to be refused here.
  if (p.units_per_em == 0) return std::nullopt;
  p.long_loca = *u16(*head, 50) != 0;
  auto g = p.tables.find(table_tag("glyf")), l = p.tables.find(table_tag("loca"));
  if (g == p.tables.end() || l == p.tables.end()) return std::nullopt;
  p.glyf = g->second;
  p.loca = l->second;
  std::uint32_t q = p.loca.length / (p.long_loca ? 4 : 2);
  // "loca" has one entry more than there are glyphs: 202 bytes of short entries make 101 entries
  // and 100 glyphs. An empty table gives 0 rather than wrapping.
  p.glyph_count = q > 0 ? q - 1 : 0;
  return p;
}

// The span points into p.data, so it must not outlive the program or a change to its bytes.
std::optional<std::span<const std::uint8_t>> truetype_table(const TrueTypeProgram& p, std::uint32_t tag) {
  auto it = p.tables.find(tag);
  if (it == p.tables.end() || !range_inside(p.data.size(), it->second)) return std::nullopt;
  return std::span<const std::uint8_t>(p.data).subspan(it->second.offset, it->second.length);
}

// Tries the glyph name first, then the symbol and Macintosh cmaps by code, then the Unicode cmaps.
// The id is not always checked against glyph_count here; append_truetype_glyph refuses one that is
// too large.
std::optional<std::uint16_t> truetype_glyph_id(const TrueTypeProgram& p, std::uint32_t code,
                                               std::optional<std::string_view> glyph_name,
                                               std::optional<std::uint32_t> unicode) {
  std::optional<std::uint32_t> name_unicode;
  if (glyph_name) {
    bool decided = false;
    auto gid = glyph_id_name(*glyph_name, p.glyph_count, decided);
    // A name holding a glyph number settles the matter even when that glyph does not exist;
    // falling through could show an unrelated glyph.
    if (decided) {
      if (gid) return static_cast<std::uint16_t>(*gid);
      return std::nullopt;
    }
    if (auto g = post_glyph(p, *glyph_name)) return g;
    name_unicode = unicode_of_glyph_name(*glyph_name);
  }
  auto recs = cmap_records(p);
  // Symbol fonts often place their codes at 0xF000 and up, so code 0x41 is tried as 0xF041 before
  // it is tried plain.
  if (auto g = cmap_lookup(recs, 3, 0, code + 0xF000)) return g;
  if (auto g = cmap_lookup(recs, 3, 0, code)) return g;
  if (auto g = cmap_lookup(recs, 1, 0, code)) return g;
  // The Unicode value derived from the glyph name outranks the one the caller passed.
  std::optional<std::uint32_t> u = name_unicode ? name_unicode : unicode;
  if (!u) return cmap_lookup(recs, 3, 1, code);
  if (auto g = cmap_lookup(recs, 3, 1, *u)) return g;
  if (auto g = cmap_lookup(recs, 0, 3, *u)) return g;
  return cmap_lookup(recs, 3, 1, code);
}

// Appends a glyph's contours, transformed by `m`, and calls itself for the parts of a composite.
// False means broken data or a limit reached, and `out` may then hold part of the glyph. `work` is
// shared by the whole recursion and should start at zero.
bool append_truetype_glyph(const TrueTypeProgram& p, std::uint32_t glyph_id, const FontMatrix& m, int depth,
                           OutlineCommands& out, TrueTypeGlyphWork& work) {
  // The depth limit also stops a composite that contains itself, directly or through another
  // glyph.
  if (depth > 8 || glyph_id >= p.glyph_count || p.tables.empty()) return false;
  Bytes d(p.data);
  if (!range_inside(d.size(), p.loca) || !range_inside(d.size(), p.glyf)) return false;
  Bytes loca = d.subspan(p.loca.offset, p.loca.length);
  auto span = loca_span(loca, p.long_loca, glyph_id);
  if (!span) return false;
  auto [start, end] = *span;
  // An empty span is a valid glyph without contours, such as a space, and so counts as success.
  if (start >= end) return true;
  if (p.glyf.length < end) return false;
  Bytes g = d.subspan(p.glyf.offset + start, end - start);
  if (g.size() < 2) return false;
  std::int16_t contours = *s16(g, 0);
  if (contours < 0) {
    // Component records start after the 10-byte header, which holds the contour count and the
    // bounding box.
    std::size_t at = 10;
    while (true) {
      auto flags = u16(g, at), index = u16(g, at + 2);
      if (!flags || !index) return false;
      at += 4;
      float dx = 0, dy = 0;
      if (*flags & 0x0001) {
        auto a = s16(g, at), b = s16(g, at + 2);
        if (!a || !b) return false;
        at += 4;
        // Only arguments flagged as x and y values move the component; otherwise they are stepped
        // over and the offset stays 0.
        if (*flags & 0x0002) dx = *a, dy = *b;
      } else {
        auto a = u8(g, at), b = u8(g, at + 1);
        if (!a || !b) return false;
        at += 2;
        if (*flags & 0x0002) dx = static_cast<std::int8_t>(*a), dy = static_cast<std::int8_t>(*b);
      }
      auto f2 = [&](std::size_t off) -> std::optional<float> {
        auto v = s16(g, off);
        if (!v) return std::nullopt;
        // Scales are signed fixed-point numbers with 14 fraction bits, so 16384 stands for 1 and
        // 8192 for 0.5.
        return float(*v) / 16384.0f;
      };
      float P = 1, S = 0, R = 0, Q = 1;
      if (*flags & 0x0008) {
        auto s = f2(at);
        if (!s) return false;
        P = Q = *s;
        at += 2;
      } else if (*flags & 0x0040) {
        auto a = f2(at), b = f2(at + 2);
        if (!a || !b) return false;
        P = *a, Q = *b;
        at += 4;
      } else if (*flags & 0x0080) {
        auto a = f2(at), b = f2(at + 2), c = f2(at + 4), e = f2(at + 6);
        if (!a || !b || !c || !e) return false;
        P = *a, S = *b, R = *c, Q = *e;
        at += 8;
      }
      // The component's own matrix acts first and `m` after it. The offset passes through `m` but
      // not through the component's scale: offset 100 with scale 0.5 under an identity `m` still
      // shifts by 100.
      FontMatrix cm{P * m[0] + S * m[2], P * m[1] + S * m[3],          R * m[0] + Q * m[2],
                    R * m[1] + Q * m[3], dx * m[0] + dy * m[2] + m[4], dx * m[1] + dy * m[3] + m[5]};
      // Depth alone would not bound a glyph whose parts each have many parts, so components are
      // also counted over the whole tree.
      if (++work.components > kMaxGlyphComponents) return false;
      if (!append_truetype_glyph(p, *index, cm, depth + 1, out, work)) return false;
      if (!(*flags & 0x0020)) return true;
    }
  }
  if (contours == 0) return true;
  std::size_t nc = static_cast<std::size_t>(contours);
  // Room is needed for the contour ends and also for the two-byte instruction length behind them,
  // which is read without a further check.
  if (!inside(g, 10, 2 * nc) || g.size() < 12 + 2 * nc) return false;
  std::vector<std::uint16_t> ends(nc);
  for (std::size_t i = 0; i < nc; ++i) {
    ends[i] = *u16(g, 10 + 2 * i);
    // Equal neighbours are let through and give an empty contour; a falling sequence would break
    // the point ranges used below.
    if (i > 0 && ends[i] < ends[i - 1]) return false;
  }
  std::size_t points = std::size_t{ends.back()} + 1;
  // Tested before the vectors are sized. The sum in work.points never passes the limit, so the
  // subtraction cannot wrap.
  if (points > kMaxGlyphPoints - work.points) return false;
  work.points += static_cast<std::uint32_t>(points);
  std::size_t at = 10 + 2 * nc;
  std::size_t ins = *u16(g, at);
  // The hinting instructions are skipped, as they play no part in the outline.
  at += 2 + ins;
  std::vector<std::uint8_t> flags;
  flags.reserve(points);
  while (flags.size() < points) {
    auto f = u8(g, at++);
    if (!f) return false;
    flags.push_back(*f);
    if (*f & 0x08) {
      auto r = u8(g, at++);
      if (!r) return false;
      // A repeat may run past `points`; the surplus flags are never read, because the later loops
      // stop at `points`.
      for (int k = 0; k < *r; ++k) flags.push_back(*f);
    }
  }
  std::vector<std::int32_t> xs(points), ys(points);
  // Coordinates are stored as differences and summed up. With the short bit, one byte gives the
  // size and the other bit the sign: 5 means +5 when it is set and -5 when clear. Without the
  // short bit, the other bit means "unchanged" and takes no bytes.
  auto read_coords = [&](std::vector<std::int32_t>& v, std::uint8_t short_bit, std::uint8_t same_bit) {
    std::int32_t acc = 0;
    for (std::size_t i = 0; i < points; ++i) {
      std::uint8_t f = flags[i];
      if (f & short_bit) {
        auto b = u8(g, at++);
        if (!b) return false;
        acc += (f & same_bit) ? *b : -std::int32_t{*b};
      } else if (!(f & same_bit)) {
        auto w = s16(g, at);
        if (!w) return false;
        at += 2;
        acc += *w;
      }
      v[i] = acc;
    }
    return true;
  };
  // All x values precede the y values and both calls advance the same `at`, so this order must be
  // kept.
  if (!read_coords(xs, 0x02, 0x10) || !read_coords(ys, 0x04, 0x20)) return false;
  std::size_t begin = 0;
  std::vector<GlyphPoint> pts;
  for (std::size_t c = 0; c < nc; ++c) {
    pts.clear();
    for (std::size_t i = begin; i <= ends[c] && i < points; ++i)
      pts.push_back({map_point(m, float(xs[i]), float(ys[i])), (flags[i] & 1) != 0});
    // The next contour starts just after this one's last point: ends of 3 and 7 give points 0 to 3
    // and 4 to 7.
    begin = std::size_t{ends[c]} + 1;
    append_contour(pts, out);
  }
  return true;
}

std::optional<OutlineCommands> truetype_glyph_commands(const TrueTypeProgram& p, std::uint32_t glyph_id,
                                                       std::uint64_t* work) {
  OutlineCommands out;
  TrueTypeGlyphWork done;
  const bool read = append_truetype_glyph(p, glyph_id, FontMatrix{1, 0, 0, 1, 0, 0}, 0, out, done);
  // The work is reported for a failed glyph too, while its partial commands are dropped.
  if (work) *work = std::uint64_t{done.components} + done.points;
  if (!read) return std::nullopt;
  return out;
}

// Stricter than parse_truetype_program: one directory entry out of bounds rejects the font. The
// tables returned are spans into `font`, which must outlive them.
std::optional<TrueTypeMetricTables> truetype_metric_tables(std::span<const std::uint8_t> font) {
  if (font.size() <= 5) return std::nullopt;
  std::size_t n = *u16(font, 4);
  std::unordered_map<std::uint32_t, Bytes> tables;
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t at = 12 + 16 * i;
    if (!inside(font, at, 16)) return std::nullopt;
    std::uint32_t off = *u32(font, at + 8), len = *u32(font, at + 12);
    if (!inside(font, off, len)) return std::nullopt;
    tables[*u32(font, at)] = font.subspan(off, len);
  }
  auto get = [&](std::uint32_t t) -> std::optional<Bytes> {
    auto it = tables.find(t);
    if (it == tables.end()) return std::nullopt;
    return it->second;
  };
  auto head = get(table_tag("head")), hhea = get(table_tag("hhea")), hmtx = get(table_tag("hmtx")),
       loca = get(table_tag("loca")), glyf = get(table_tag("glyf"));
  // The minimum sizes cover the fixed fields read in the next statement, the last of which end at
  // byte 52 of "head" and byte 36 of "hhea".
  if (!head || head->size() < 52 || !hhea || hhea->size() < 36 || !hmtx || !loca || !glyf) return std::nullopt;
  return TrueTypeMetricTables{*loca, *hmtx, *glyf, *u16(*hhea, 34), *u16(*head, 18), *u16(*head, 50) != 0};
}

CodeMap format0_code_map(std::span<const std::uint8_t> subtable) {
  CodeMap map;
  for (std::size_t c = 0; c < 256; ++c) {
    auto g = u8(subtable, 6 + c);
    if (g && *g != 0) map[static_cast<std::uint8_t>(c)] = *g;
  }
  return map;
}

namespace {

// Measures one glyph in thousandths of an em. A glyph without outline data has an advance, but its
// contour count and box keep their defaults.
std::optional<CodeMetrics> glyph_metrics(const TrueTypeMetricTables& t, std::uint32_t g) {
  std::uint32_t off, next;
  if (t.long_loca) {
    if (4 * std::size_t{g} + 8 > t.loca.size()) return std::nullopt;
    off = *u32(t.loca, 4 * std::size_t{g});
    next = *u32(t.loca, 4 * std::size_t{g} + 4);
  } else {
    if (2 * std::size_t{g} + 4 > t.loca.size()) return std::nullopt;
    off = std::uint32_t{*u16(t.loca, 2 * std::size_t{g})} * 2;
    next = std::uint32_t{*u16(t.loca, 2 * std::size_t{g} + 2)} * 2;
  }
  if (t.number_of_hmetrics == 0) return std::nullopt;
  // Glyphs past the last full entry share its advance. With 3 entries, glyph 10 uses index 2, at
  // byte 8.
  std::uint32_t index = std::min<std::uint32_t>(g, t.number_of_hmetrics - 1u);
  auto adv = u16(t.hmtx, 4 * std::size_t{index});
  if (!adv) return std::nullopt;
  bool scale = t.units_per_em != 0 && t.units_per_em != 1000;
  std::uint64_t advance = *adv;
  // Integer division drops the fraction: 1229 units at 2048 per em become 1229000 / 2048 = 600.
  if (scale) advance = advance * 1000 / t.units_per_em;
  if (advance > 65535) return std::nullopt;
  CodeMetrics m;
  m.advance = static_cast<std::uint16_t>(advance);
  if (next > off) {
    if (!inside(t.glyf, off, 10)) return std::nullopt;
    m.contour_count = *u16(t.glyf, off);
    for (int i = 0; i < 4; ++i) {
      std::int64_t v = *s16(t.glyf, off + 2 + 2 * std::size_t(i));
      if (scale) v = v * 1000 / std::int64_t{t.units_per_em};
      // A box value that no longer fits 16 bits after scaling is stored as 0, without failing the
      // glyph.
      m.bbox[i] = (v < -32768 || v > 32767) ? 0 : static_cast<std::int16_t>(v);
    }
  }
  return m;
}

}  // namespace

CodeMetricsMap code_map_metrics(const CodeMap& codes, const TrueTypeMetricTables& t) {
  CodeMetricsMap out;
  // Codes whose glyph cannot be measured are left out of the result.
  for (auto [code, g] : codes)
    if (auto m = glyph_metrics(t, g)) out[code] = *m;
  return out;
}

std::vector<std::optional<CodeMetrics>> gid_range_metrics(const TrueTypeMetricTables& t, std::uint32_t first,
                                                          std::uint32_t end) {
  std::vector<std::optional<CodeMetrics>> out;
  // Unlike the map above, an unmeasurable glyph keeps an empty slot, so that position k always
  // stands for glyph first + k.
  for (std::uint32_t g = first; g < end; ++g) out.push_back(t.hmtx.empty() ? std::nullopt : glyph_metrics(t, g));
  return out;
}

std::optional<CodeMetricsMap> truetype_code_metrics(std::span<const std::uint8_t> font) {
  auto t = truetype_metric_tables(font);
  if (!t) return std::nullopt;
  // The cmap table, found the same way as the metric tables.
  std::size_t n = *u16(font, 4);
  std::optional<Bytes> cmap;
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t at = 12 + 16 * i;
    // These reads need no checks because truetype_metric_tables has already accepted every
    // directory entry and range of this font.
    if (*u32(font, at) == table_tag("cmap")) cmap = font.subspan(*u32(font, at + 8), *u32(font, at + 12));
  }
  if (!cmap || cmap->size() < 4) return std::nullopt;
  std::size_t records = std::min<std::size_t>(*u16(*cmap, 2), (cmap->size() - 4) / 8);
  // The first subtable of format 0, 4 or 6 that is long enough to read supplies all codes,
  // whatever its platform; later ones are not merged in.
  for (std::size_t i = 0; i < records; ++i) {
    std::uint32_t off = *u32(*cmap, 4 + 8 * i + 4);
    // A bad offset fails the whole font, whereas a format not handled here is merely passed over.
    if (off > cmap->size() || cmap->size() - off < 2) return std::nullopt;
    Bytes st = cmap->subspan(off);
    std::uint16_t fmt = *u16(st, 0);
    CodeMap codes;
    if (fmt == 0) {
      codes = format0_code_map(st);
    } else if (fmt == 6) {
      if (st.size() < 10) continue;
      std::uint32_t first = *u16(st, 6), count = *u16(st, 8);
      for (std::uint32_t k = 0; k < count; ++k) {
        auto g = u16(st, 10 + 2 * std::size_t{k});
        if (!g) return std::nullopt;
        if (first + k <= 255 && *g != 0) codes[static_cast<std::uint8_t>(first + k)] = *g;
      }
    } else if (fmt == 4) {
      if (st.size() <= 7) continue;
      std::size_t seg_x2 = *u16(st, 6);
      for (std::size_t k = 0; k < seg_x2 / 2; ++k) {
        std::size_t ro_at = 16 + 3 * seg_x2 + 2 * k;
        auto end = u16(st, 14 + 2 * k), start = u16(st, 16 + seg_x2 + 2 * k), delta = u16(st, 16 + 2 * seg_x2 + 2 * k),
             ro = u16(st, ro_at);
        if (!end || !start || !delta || !ro) return std::nullopt;
        // Keeps the plain codes 0 to 255 and the symbol range 0xF000 to 0xF0FF, both reduced to
        // the low byte, so 0xF041 becomes 0x41. Clipping to these windows also keeps the loop
        // short for wide segments.
        for (auto [lo, hi] : {std::pair<std::uint32_t, std::uint32_t>{0x0000, 0x00ff}, {0xf000, 0xf0ff}}) {
          for (std::uint32_t c = std::max<std::uint32_t>(lo, *start); c <= std::min<std::uint32_t>(hi, *end); ++c) {
            std::uint32_t gid;
            if (*ro == 0) {
              gid = (c + *delta) & 0xffff;
            } else {
              auto v = u16(st, ro_at + *ro + 2 * std::size_t(c - *start));
              if (!v) return std::nullopt;
              if (*v == 0) continue;
              gid = (*v + *delta) & 0xffff;
            }
            // try_emplace keeps the first glyph found for a byte, so within a segment a plain code
            // wins over its 0xF000 twin.
            if (gid != 0) codes.try_emplace(static_cast<std::uint8_t>(c & 0xff), static_cast<std::uint16_t>(gid));
          }
        }
      }
    } else {
      continue;
    }
    return code_map_metrics(codes, *t);
  }
  // A cmap without a usable subtable gives an empty map, which callers can tell from the empty
  // optional of a broken font.
  return CodeMetricsMap{};
}

std::optional<std::vector<std::optional<CodeMetrics>>> truetype_gid_metrics(std::span<const std::uint8_t> font) {
  auto t = truetype_metric_tables(font);
  if (!t) return std::nullopt;
  std::size_t q = t->loca.size() / (t->long_loca ? 4 : 2);
  // One less than the number of "loca" entries, as in parse_truetype_program, and capped so that
  // the glyph ids stay within 16 bits.
  std::uint32_t count = static_cast<std::uint32_t>(std::min<std::size_t>(q > 0 ? q - 1 : 0, 65535));
  return gid_range_metrics(*t, 0, count);
}

// The position in the result is the CID and the value its glyph id: the bytes 00 00 00 05 map CID
// 0 to 0 and CID 1 to 5. An odd last byte is ignored.
std::vector<std::uint16_t> cid_to_gid_values(std::span<const std::uint8_t> stream) {
  std::vector<std::uint16_t> out(stream.size() / 2);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = *u16(stream, 2 * i);
  return out;
}

std::span<const std::string_view> mac_glyph_names() { return font_names::mac_glyph_names(); }

}  // namespace tolvarine::score_reader
