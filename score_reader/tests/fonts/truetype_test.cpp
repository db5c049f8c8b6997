// TrueType programs built in memory: directory limits, glyph lookup, glyf
// outlines and code metrics.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tolvarine/score_reader/fonts/truetype.hpp"

namespace {

namespace sr = tolvarine::score_reader;
using Bytes = std::vector<std::uint8_t>;

// Writes the low 16 bits of v, high byte first. Negative values come out in two's complement: -100
// becomes FF 9C. Larger magnitudes wrap modulo 65536, which the cmap deltas below depend on.
void be16(Bytes& b, int v) { b.push_back(std::uint8_t(v >> 8)), b.push_back(std::uint8_t(v)); }
void be32(Bytes& b, std::uint32_t v) { be16(b, int(v >> 16)), be16(b, int(v & 0xffff)); }

// Writes the 12-byte header, one 16-byte record per table, then the table bodies without padding.
// Offsets count from the start of the file, so the directory size is added to the position in the
// body. Each tag must have four characters or the later records shift. The map's sorted order is
// also the record order.
Bytes sfnt(const std::map<std::string, Bytes>& tables) {
  Bytes b;
  be32(b, 0x00010000);
  be16(b, int(tables.size()));
  be16(b, 0), be16(b, 0), be16(b, 0);
  std::uint32_t off = 12 + 16 * std::uint32_t(tables.size());
  Bytes body;
  for (const auto& [tag, data] : tables) {
    for (char c : tag) b.push_back(std::uint8_t(c));
    be32(b, 0);
    be32(b, off + std::uint32_t(body.size()));
    be32(b, std::uint32_t(data.size()));
    body.insert(body.end(), data.begin(), data.end());
  }
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

// Only unitsPerEm (bytes 18 and 19) and the low byte of indexToLocFormat (byte 51) are set. The
// default of 0 selects short loca entries, the form glyf_loca writes.
Bytes head(int units_per_em, int long_loca = 0) {
  Bytes h(54, 0);
  h[18] = std::uint8_t(units_per_em >> 8), h[19] = std::uint8_t(units_per_em);
  h[51] = std::uint8_t(long_loca);
  return h;
}

struct Pt {
  int x, y;
  bool on;
};

Bytes simple_glyph(const std::vector<std::vector<Pt>>& contours, std::array<int, 4> box = {0, 0, 0, 0}) {
  Bytes g;
  be16(g, int(contours.size()));
  for (int v : box) be16(g, v);
  // Starts at -1 because the format stores the index of each contour's last point: contours of 2
  // and 3 points give 1 and 4.
  int end = -1;
  for (const auto& c : contours) be16(g, end += int(c.size()));
  be16(g, 0);  // no instructions
  std::vector<Pt> all;
  for (const auto& c : contours) all.insert(all.end(), c.begin(), c.end());
  // Only the on-curve bit is ever set. Without the short-vector, same-value and repeat bits, each
  // point has its own flag byte and a full 16-bit delta on each axis.
  for (const auto& p : all) g.push_back(p.on ? 1 : 0);
  int x = 0, y = 0;
  // Coordinates are differences from the previous point, all x before all y. For x values 0, 100,
  // 100, 0 the words are 0, 100, 0, -100.
  for (const auto& p : all) be16(g, p.x - x), x = p.x;
  for (const auto& p : all) be16(g, p.y - y), y = p.y;
  return g;
}

// The contour count of -1 marks a composite. The offset packs dx in the high half and dy in the
// low half, so 100 << 16 moves a part by (100, 0). The transform bytes must match the caller's
// flags: 0x0008 calls for one 2.14 scale.
Bytes composite(std::vector<std::tuple<int, int, int, Bytes>> parts) {  // flags, glyph, (dx, dy) words, transform
  Bytes g;
  be16(g, -1);
  for (int i = 0; i < 4; ++i) be16(g, 0);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    auto& [flags, glyph, offset, transform] = parts[i];
    // 0x0001 and 0x0002 make the arguments 16-bit x and y offsets; 0x0020 says another part
    // follows, so the last part must not get it.
    be16(g, flags | 0x0001 | 0x0002 | (i + 1 < parts.size() ? 0x0020 : 0));
    be16(g, glyph);
    be16(g, offset >> 16), be16(g, offset & 0xffff);
    g.insert(g.end(), transform.begin(), transform.end());
  }
  return g;
}

// glyf and short loca from glyph bodies (padded to even lengths).
std::pair<Bytes, Bytes> glyf_loca(const std::vector<Bytes>& glyphs) {
  Bytes glyf, loca;
  for (const auto& g : glyphs) {
    // Short loca stores half the byte offset, hence the padding to even lengths. An empty glyph
    // shows as two equal neighbouring entries, and the extra entry after the loop gives the last
    // glyph its end.
    be16(loca, int(glyf.size() / 2));
    glyf.insert(glyf.end(), g.begin(), g.end());
    if (glyf.size() % 2) glyf.push_back(0);
  }
  be16(loca, int(glyf.size() / 2));
  return {glyf, loca};
}

// Replaces any head, glyf or loca passed in extra, and passes other tables through unchanged.
Bytes font(const std::vector<Bytes>& glyphs, std::map<std::string, Bytes> extra = {}, int upem = 1000) {
  auto [glyf, loca] = glyf_loca(glyphs);
  extra["head"] = head(upem);
  extra["glyf"] = glyf;
  extra["loca"] = loca;
  return sfnt(extra);
}

std::string kinds(const sr::OutlineCommands& c) {
  std::string s;
  // The numeric value of kind picks the letter, so values 0 to 3 must stay in the order M, L, C,
  // Z.
  for (const auto& x : c) s += "MLCZ"[int(x.kind)];
  return s;
}

TEST(TrueTypeProgram, DirectoryHeadAndGlyfRules) {
  EXPECT_FALSE(sr::parse_truetype_program(sfnt({{"head", head(1000)}})));  // no glyf, loca
  EXPECT_FALSE(sr::parse_truetype_program(font({}, {}, 0)));               // unitsPerEm 0
  Bytes short_head = font({});
  auto p = sr::parse_truetype_program(font({Bytes{}, Bytes{}}));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->glyph_count, 2u);
  // A record whose table runs past the data ends the directory.
  Bytes b = font({Bytes{}});
  // Byte 27 is the low byte of the first record's length. The glyf table starts at 60 and now
  // claims 255 bytes in a file of 118, and as the first record it leaves no usable table behind
  // it.
  b[12 + 16 * 0 + 15] = 0xff;  // "glyf" (first record, sorted) gets a huge length
  EXPECT_FALSE(sr::parse_truetype_program(b));
  // A directory announcing 300 tables reads at most 256 records.
  Bytes many = font({Bytes{}});
  // Only three records are real. From byte 60 on, further records would be read out of table data,
  // and the three tables found first must still count.
  many[4] = 300 >> 8, many[5] = 300 & 0xff;
  EXPECT_TRUE(sr::parse_truetype_program(many));
}

TEST(TrueTypeGlyph, ContoursCompositesAndLimits) {
  // A glyph's position in this list is its id, which the composites use to name their parts.
  std::vector<Bytes> glyphs{
      Bytes{},                                                                               // 0 empty
      simple_glyph({{{0, 0, true}, {100, 0, true}}}),                                        // 1 two on-curve points
      simple_glyph({{{0, 0, false}, {100, 0, false}, {100, 100, false}, {0, 100, false}}}),  // 2 all off-curve
      composite({{0x0008, 1, 100 << 16, Bytes{0x20, 0x00}}}),                                // 3 half size, shifted
      composite({{0, 4, 0, Bytes{}}}),                                                       // 4 refers to itself
  };
  auto p = sr::parse_truetype_program(font(glyphs));
  ASSERT_TRUE(p);
  // An empty glyph gives a result that holds no commands, unlike the missing result expected for a
  // failed lookup.
  auto empty = sr::truetype_glyph_commands(*p, 0);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  auto two = sr::truetype_glyph_commands(*p, 1);
  ASSERT_TRUE(two);
  // The contour is closed by an explicit line back to the start before the Z.
  EXPECT_EQ(kinds(*two), "MLLZ");
  EXPECT_EQ((*two)[2].p[0], (sr::OutlinePoint{0, 0}));
  auto off = sr::truetype_glyph_commands(*p, 2);
  ASSERT_TRUE(off);
  EXPECT_EQ(kinds(*off), "MCCCCZ");
  // With no on-curve point to start from, the outline begins midway between the last point (0,
  // 100) and the first (0, 0).
  EXPECT_EQ((*off)[0].p[0], (sr::OutlinePoint{0, 50}));
  auto half = sr::truetype_glyph_commands(*p, 3);
  ASSERT_TRUE(half);
  // The scale 0x2000 is 0.5 and the offset itself is not scaled: x = 0 goes to 100, and x = 100
  // goes to 50 + 100 = 150.
  EXPECT_EQ((*half)[0].p[0], (sr::OutlinePoint{100, 0}));
  EXPECT_EQ((*half)[1].p[0], (sr::OutlinePoint{150, 0}));
  EXPECT_FALSE(sr::truetype_glyph_commands(*p, 4));
  EXPECT_FALSE(sr::truetype_glyph_commands(*p, 5));  // glyph id equal to the count
}

// Each subtable is given as platform, encoding and bytes. Offsets count from the start of the cmap
// table, past a 4-byte header and 8 bytes per record; with two subtables the first begins at 20.
Bytes cmap(std::vector<std::tuple<int, int, Bytes>> subtables) {
  Bytes c;
  be16(c, 0);
  be16(c, int(subtables.size()));
  std::uint32_t off = 4 + 8 * std::uint32_t(subtables.size());
  Bytes body;
  for (auto& [pl, en, st] : subtables) {
    be16(c, pl), be16(c, en), be32(c, off + std::uint32_t(body.size()));
    body.insert(body.end(), st.begin(), st.end());
  }
  c.insert(c.end(), body.begin(), body.end());
  return c;
}

// Format 4 subtable from segments (start, end, delta, glyph ids or empty for
// idRangeOffset 0), plus the closing 0xFFFF segment.
Bytes format4(std::vector<std::tuple<int, int, int, std::vector<int>>> segs) {
  segs.push_back({0xffff, 0xffff, 1, {}});
  int n = int(segs.size());
  Bytes t;
  be16(t, 4), be16(t, 0), be16(t, 0), be16(t, 2 * n), be16(t, 0), be16(t, 0), be16(t, 0);
  for (auto& s : segs) be16(t, std::get<1>(s));
  be16(t, 0);
  for (auto& s : segs) be16(t, std::get<0>(s));
  for (auto& s : segs) be16(t, std::get<2>(s));
  Bytes glyph_ids;
  for (int k = 0; k < n; ++k) {
    const auto& ids = std::get<3>(segs[k]);
    if (ids.empty()) {
      be16(t, 0);
    } else {
      // idRangeOffset counts bytes from its own position: the range words still to come, itself
      // included, then the ids already stored. For the second of three segments with no ids before
      // it, that is 2 * (3 - 1) + 0 = 4.
      be16(t, 2 * (n - k) + int(glyph_ids.size()));
      for (int g : ids) be16(glyph_ids, g);
    }
  }
  t.insert(t.end(), glyph_ids.begin(), glyph_ids.end());
  return t;
}

// Indices below 258 refer to the standard Macintosh names, and 258 is the first string in names.
// Each string follows a one-byte length, so it can have at most 255 characters.
Bytes post_v2(std::vector<int> indices, std::vector<std::string> names) {
  Bytes p;
  be32(p, 0x00020000);
  p.resize(32, 0);
  be16(p, int(indices.size()));
  for (int i : indices) be16(p, i);
  for (const auto& n : names) {
    p.push_back(std::uint8_t(n.size()));
    p.insert(p.end(), n.begin(), n.end());
  }
  return p;
}

TEST(TrueTypeGlyphId, NamesPostAndCmap) {
  std::vector<Bytes> glyphs(20, Bytes{});
  // The delta wraps to 0x0FC4, and 0xF041 + 0x0FC4 is 5 modulo 65536.
  Bytes sym = format4({{0xF041, 0xF041, 5 - 0xF041, {}}});
  Bytes uni = format4({{0x41, 0x41, 7 - 0x41, {}}, {0x42, 0x42, 3, {0}}});
  // The post indices name glyph 1 "space" (standard index 3) and glyph 2 "myglyph". With 20 glyphs
  // the highest id is 19, so "g20" finds nothing.
  auto p = sr::parse_truetype_program(
      font(glyphs, {{"cmap", cmap({{3, 0, sym}, {3, 1, uni}})}, {"post", post_v2({0, 3, 258}, {"myglyph"})}}));
  ASSERT_TRUE(p);
  struct Case {
    std::uint32_t code;
    std::optional<std::string> name;
    std::optional<std::uint32_t> unicode;
    std::optional<std::uint16_t> want;
  };
  const Case cases[] = {
      {0, "gid12", {}, 12},   {0, "g12", {}, 12},           {0, "g20", {}, std::nullopt},
      {0, "glyph7", {}, 7},   {0, "space", {}, 1},          {0, "myglyph", {}, 2},
      {65, {}, {}, 5},                                       // symbolic (3,0) subtable through code + 0xF000
      {66, "uni0041", {}, 7},                                // no post name: the name's U+0041 goes to (3,1)
      {0x41, {}, {}, 5},      {0x42, {}, {}, std::nullopt},  // idRangeOffset entry 0 gives no glyph despite idDelta
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.value_or("(no name)") + " " + std::to_string(c.code));
    std::optional<std::string_view> name;
    if (c.name) name = *c.name;
    EXPECT_EQ(sr::truetype_glyph_id(*p, c.code, name, c.unicode), c.want);
  }
}

Bytes hhea(int n) {
  Bytes h(36, 0);
  h[34] = std::uint8_t(n >> 8), h[35] = std::uint8_t(n);
  return h;
}

TEST(TrueTypeMetrics, CodeMapsScalingAndLimits) {
  std::vector<Bytes> glyphs{Bytes{}, simple_glyph({{{0, 0, true}, {10, 0, true}, {10, 10, true}}}, {-100, 0, 2048, 10}),
                            Bytes{}};
  Bytes hmtx;
  // Two advance and bearing pairs for three glyphs: glyph 2 has none of its own and takes the last
  // advance, 1024.
  be16(hmtx, 2048), be16(hmtx, 0), be16(hmtx, 1024), be16(hmtx, 0);
  Bytes f0(6 + 256, 0);
  f0[1] = 0;
  f0[6 + 65] = 1, f0[6 + 66] = 2, f0[6 + 67] = 3;
  auto m = sr::truetype_code_metrics(
      font(glyphs, {{"cmap", cmap({{1, 0, f0}})}, {"hhea", hhea(2)}, {"hmtx", hmtx}}, 2048));
  ASSERT_TRUE(m);
  ASSERT_TRUE(m->count(65));
  // Values scale by 1000 / 2048 and lose their fraction toward zero: -100 gives -48, 10 gives 4,
  // and the advance 1024 gives 500.
  EXPECT_EQ((*m)[65], (sr::CodeMetrics{{-48, 0, 1000, 4}, 1, 500}));
  EXPECT_EQ((*m)[66], (sr::CodeMetrics{{0, 0, 0, 0}, 0, 500}));  // empty glyph, last hmtx entry
  // Code 67 maps to glyph 3, but three glyphs have ids 0 to 2 and loca holds four entries, so
  // glyph 3 has no end offset.
  EXPECT_FALSE(m->count(67));                                    // loca entry past the table
  // A format 0 subtable of 100 bytes maps codes up to 93.
  Bytes short0(100, 1);
  auto map = sr::format0_code_map(short0);
  // 100 bytes less the 6-byte header leave 94 codes.
  EXPECT_EQ(map.size(), 94u);
  // An advance of 65535 at 500 units per em drops the code.
  sr::TrueTypeMetricTables t;
  Bytes loca{0, 0, 0, 0, 0, 0}, big{0xff, 0xff, 0, 0};
  t.loca = loca, t.hmtx = big, t.number_of_hmetrics = 1, t.units_per_em = 500;
  // 65535 * 1000 / 500 is 131070, more than 16 bits hold. At 1000 units per em the advance stays
  // 65535 and is kept.
  EXPECT_TRUE(sr::code_map_metrics({{1, 0}}, t).empty());
  t.units_per_em = 1000;
  EXPECT_EQ(sr::code_map_metrics({{1, 0}}, t).at(1).advance, 65535);
  // Big-endian pairs give the glyph ids; the odd last byte is ignored.
  EXPECT_EQ(sr::cid_to_gid_values(Bytes{0, 1, 0, 2, 9}), (std::vector<std::uint16_t>{1, 2}));
}

TEST(TrueTypeMetrics, Format4UsesLowSegmentFirst) {
  std::vector<Bytes> glyphs(4, simple_glyph({{{0, 0, true}, {10, 0, true}, {10, 10, true}}}, {0, 0, 10, 10}));
  Bytes hmtx;
  for (int i = 0; i < 4; ++i) be16(hmtx, 100 * (i + 1)), be16(hmtx, 0);
  // Both segments cover the same low bytes, but the first sends 0x20 to glyph 1 and the second
  // sends 0xF020 to glyph 2. If the second won, the advance at 0x20 would be 300.
  Bytes sub = format4({{0x20, 0x7e, 1 - 0x20, {}}, {0xF020, 0xF07E, 2 - 0xF020, {}}});
  auto m = sr::truetype_code_metrics(font(glyphs, {{"cmap", cmap({{3, 0, sub}})}, {"hhea", hhea(4)}, {"hmtx", hmtx}}));
  ASSERT_TRUE(m);
  EXPECT_EQ(m->at(0x20).advance, 200);  // glyph 1 from the 0x00xx segment, not glyph 2
  // Codes 0x20 to 0x22 reach glyphs 1 to 3. 0x23 would need glyph 4, which this font of four
  // glyphs lacks.
  EXPECT_EQ(m->size(), 3u);             // codes whose glyph ids lie in loca
  EXPECT_EQ(m->at(0x22).advance, 400);
}

}  // namespace
