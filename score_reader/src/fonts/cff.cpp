/*
 * Reads a CFF font program and turns its glyphs into outline commands. parse_cff_program copies
 * the table, walks its chained INDEXes and DICTs and keeps byte ranges into that copy. The lookup
 * functions map a code, name or CID to a glyph index, and cff_glyph_outline runs that glyph's
 * charstring through Type2Run. Nested subroutine calls share one CffCharstringState, so the stack,
 * pen position and stem count carry through them. cff_glyph_names is a separate, lighter path that
 * reads names without building a program.
 */
#include "tolvarine/score_reader/fonts/cff.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "fonts/bytes.hpp"
#include "fonts/glyph_names.hpp"

namespace tolvarine::score_reader {
namespace {

using namespace font_bytes;

// The CFF table of an OpenType font, or nothing.
std::optional<Bytes> opentype_cff_table(Bytes in) {
  if (in.size() < 6) return std::nullopt;
  const std::size_t n = *u16(in, 4);
  for (std::size_t i = 0; i < n; ++i) {
    // Table records start at byte 12 and take 16 bytes each: tag, checksum, offset and length. The
    // second record is therefore at 28.
    std::size_t at = 12 + 16 * i;
    if (!inside(in, at, 16)) break;
    if (*u32(in, at) != 0x43464620u) continue;  // "CFF "
    std::uint32_t off = *u32(in, at + 8), len = *u32(in, at + 12);
    // A record whose range leaves the file is passed over, and the search goes on to later records
    // with the same tag.
    if (inside(in, off, len)) return in.subspan(off, len);
  }
  return std::nullopt;
}

bool is_otto(Bytes in) { return in.size() >= 4 && in[0] == 'O' && in[1] == 'T' && in[2] == 'T' && in[3] == 'O'; }

std::optional<std::uint64_t> read_offset(Bytes d, std::size_t at, int size) {
  if (!inside(d, at, std::size_t(size))) return std::nullopt;
  std::uint64_t v = 0;
  for (int i = 0; i < size; ++i) v = (v << 8) | d[at + std::size_t(i)];
  return v;
}

// Collects operands until an operator byte arrives, then stores both as one entry; operands left
// at the end without an operator are dropped. With read_reals false a real number is still stepped
// over and counts as 0, which keeps the operand positions right.
CffDict parse_dict(Bytes b, bool read_reals) {
  CffDict out;
  std::vector<float> ops;
  std::size_t i = 0;
  while (i < b.size()) {
    std::uint8_t v = b[i];
    if (v <= 21) {
      std::uint32_t op = v;
      ++i;
      if (v == 12) {
        // Two-byte operators become 1200 plus the second byte, so 12 7 is 1207 and cannot clash
        // with the one-byte operators.
        op = 1200 + (i < b.size() ? b[i] : 0);
        ++i;
      }
      out.push_back({op, std::move(ops)});
      ops.clear();
    } else if (v == 28) {
      auto x = s16(b, i + 1);
      if (!x) break;
      ops.push_back(*x);
      i += 3;
    } else if (v == 29) {
      auto x = u32(b, i + 1);
      if (!x) break;
      ops.push_back(static_cast<float>(static_cast<std::int32_t>(*x)));
      i += 5;
    } else if (v == 30) {
      std::string text;
      ++i;
      bool done = false;
      while (i < b.size() && !done) {
        std::uint8_t byte = b[i++];
        // A real is packed as decimal text, one character or exponent mark per nibble, high nibble
        // first. The bytes E1 A5 FF spell -1.5, and the first F ends the number.
        for (int nib : {byte >> 4, byte & 0xf}) {
          if (done) break;
          if (nib <= 9) text += char('0' + nib);
          else if (nib == 0xa) text += '.';
          else if (nib == 0xb) text += 'E';
          else if (nib == 0xc) text += "E-";
          else if (nib == 0xe) text += '-';
          else if (nib == 0xf) done = true;
        }
      }
      float value = 0;
      if (read_reals) {
        auto r = std::from_chars(text.data(), text.data() + text.size(), value);
        if (r.ec != std::errc() || r.ptr != text.data() + text.size()) value = 0;
      }
      ops.push_back(value);
    } else if (v >= 32 && v <= 246) {
      ops.push_back(float(int(v) - 139));
      ++i;
    } else if (v >= 247 && v <= 250) {
      int w = i + 1 < b.size() ? b[i + 1] : 0;
      // Continues where the one-byte form stops at 107: 247 0 is 108 and 250 255 is 1131. A
      // missing second byte counts as 0 here, but is an error in a charstring.
      ops.push_back(float((int(v) - 247) * 256 + w + 108));
      i += 2;
    } else if (v >= 251 && v <= 254) {
      int w = i + 1 < b.size() ? b[i + 1] : 0;
      ops.push_back(float(-(int(v) - 251) * 256 - w - 108));
      i += 2;
    } else {
      ++i;  // 22..27, 31, 255
    }
  }
  return out;
}

const CffDictEntry* find_entry(const CffDict& d, std::uint32_t op) {
  for (const auto& e : d)
    if (e.op == op) return &e;
  return nullptr;
}

// Makes no check of its own: start <= end <= d.size() must hold, as it does for ranges
// read_cff_index made from the same bytes.
Bytes range_bytes(Bytes d, ByteRange r) { return d.subspan(r.start, r.end - r.start); }

// Subroutines of a Private DICT named by a DICT's Private entry.
std::vector<ByteRange> private_subrs(Bytes d, const CffDict& dict) {
  // A failure here gives an empty list instead of rejecting the font, so glyphs that call no local
  // subroutine can still be drawn.
  const auto* priv = find_entry(dict, 18);
  if (!priv || priv->operands.size() < 2) return {};
  float size = priv->operands[0], off = priv->operands[1];
  // The form !(x >= 0) refuses NaN as well. The upper limits are tested before the casts, because
  // converting an out-of-range float to an integer is undefined.
  if (!(size >= 0) || !(off >= 0) || size > float(d.size()) || off > float(d.size())) return {};
  std::size_t s = static_cast<std::size_t>(size), o = static_cast<std::size_t>(off);
  if (!inside(d, o, s)) return {};
  auto pd = parse_dict(d.subspan(o, s), true);
  auto subrs = cff_dict_offset(pd, 19);
  if (!subrs || *subrs > d.size()) return {};
  // The offset counts from the start of the Private DICT, not of the table: a DICT at 500 with
  // offset 40 puts the INDEX at 540.
  auto index = read_cff_index(d, o + *subrs);
  if (!index) return {};
  return std::move(index->entries);
}

// The SIDs of glyphs 1 onwards of a charset in format 0, 1 or 2 at `offset`,
// handed to `take` one by one until there are `glyph_count` glyphs with
// .notdef; false when the data runs out first or the format is unknown.
template <class Take>
bool walk_cff_charset(Bytes d, std::uint64_t offset, std::size_t glyph_count, Take take) {
  if (offset >= d.size()) return false;
  std::size_t at = offset;
  const std::uint8_t format = d[at++];
  if (format > 2) return false;
  std::size_t count = 1;
  while (count < glyph_count) {
    auto first = u16(d, at);
    if (!first) return false;
    at += 2;
    if (format == 0) {
      take(std::uint32_t{*first});
      ++count;
      continue;
    }
    // Counts the glyphs after the first, so first 10 with left 2 gives 10, 11 and 12. Format 1
    // stores it in one byte, format 2 in two.
    std::optional<std::uint32_t> left;
    if (format == 1) {
      if (auto l = u8(d, at)) left = *l;
      at += 1;
    } else {
      if (auto l = u16(d, at)) left = *l;
      at += 2;
    }
    if (!left) return false;
    for (std::uint32_t k = 0; k <= *left && count < glyph_count; ++k, ++count) take(std::uint32_t{*first} + k);
  }
  return true;
}

// The position in the charset is the glyph index, so the charset must hold one element per glyph.
// If a SID appears twice, the lowest glyph wins.
std::optional<std::uint16_t> charset_position(const std::vector<std::uint16_t>& charset, std::uint32_t sid) {
  for (std::size_t g = 0; g < charset.size() && g < 65536; ++g)
    if (charset[g] == sid) return static_cast<std::uint16_t>(g);
  return std::nullopt;
}

}  // namespace

std::optional<CffIndex> read_cff_index(std::span<const std::uint8_t> d, std::size_t pos) {
  auto count = u16(d, pos);
  if (!count) return std::nullopt;
  CffIndex out;
  if (*count == 0) {
    out.end = pos + 2;
    return out;
  }
  auto off_size = u8(d, pos + 2);
  if (!off_size || *off_size < 1 || *off_size > 4) return std::nullopt;
  std::size_t offsets_at = pos + 3;
  std::size_t data_start = offsets_at + (std::size_t{*count} + 1) * *off_size;
  if (data_start > d.size()) return std::nullopt;
  out.entries.reserve(*count);
  auto prev = read_offset(d, offsets_at, *off_size);
  if (!prev || *prev < 1) return std::nullopt;
  for (std::size_t i = 0; i < *count; ++i) {
    auto next = read_offset(d, offsets_at + (i + 1) * *off_size, *off_size);
    if (!next || *next < *prev) return std::nullopt;
    // Offsets count from the byte before the data. At pos 10 with two entries and one-byte offsets
    // the data starts at 16, so offsets 1, 4, 6 give [16, 19) and [19, 21), and `end` becomes 21.
    std::uint64_t s = data_start + *prev - 1, e = data_start + *next - 1;
    if (e > d.size()) return std::nullopt;
    out.entries.push_back({static_cast<std::uint32_t>(s), static_cast<std::uint32_t>(e)});
    prev = next;
  }
  out.end = out.entries.back().end;
  return out;
}

CffDict parse_cff_dict(std::span<const std::uint8_t> bytes) { return parse_dict(bytes, true); }

std::optional<std::uint64_t> cff_dict_offset(const CffDict& dict, std::uint32_t op) {
  const auto* e = find_entry(dict, op);
  if (!e || e->operands.empty()) return std::nullopt;
  // The last operand is the offset. Negative and NaN values give nothing, and 2^64 or more becomes
  // UINT64_MAX, since the cast would be undefined; the callers' bounds checks then refuse it.
  float v = e->operands.back();
  if (!(v >= 0)) return std::nullopt;
  if (v >= 18446744073709551616.0f) return UINT64_MAX;
  return static_cast<std::uint64_t>(v);
}

std::optional<std::vector<std::uint16_t>> read_cff_charset(std::span<const std::uint8_t> d, std::uint64_t offset,
                                                           std::size_t glyph_count) {
  std::vector<std::uint16_t> cs;
  if (glyph_count == 0) return cs;
  cs.reserve(glyph_count);
  cs.push_back(0);
  if (offset == 0) {
    for (std::size_t i = 1; i < glyph_count; ++i) cs.push_back(static_cast<std::uint16_t>(i));
    return cs;
  }
  if (offset == 1 || offset == 2) {
    // These two built-in charsets are not expanded. The zeros keep one element per glyph, but a
    // search for a nonzero SID finds nothing.
    cs.resize(glyph_count, 0);
    return cs;
  }
  if (!walk_cff_charset(d, offset, glyph_count,
                        [&](std::uint32_t sid) { cs.push_back(static_cast<std::uint16_t>(sid)); }))
    return std::nullopt;
  return cs;
}

std::unordered_map<std::uint8_t, std::uint16_t> read_cff_encoding(std::span<const std::uint8_t> d, std::uint64_t offset,
                                                                  const std::vector<std::uint16_t>& charset) {
  std::unordered_map<std::uint8_t, std::uint16_t> enc;
  // Offsets 0 and 1 name built-in encodings, not positions. The map stays empty for them, and
  // cff_glyph_id turns to the standard encoding.
  if (offset <= 1 || offset >= d.size()) return enc;
  std::size_t at = offset;
  std::uint8_t format_byte = d[at++];
  std::uint8_t format = format_byte & 0x7f;
  if (format == 0) {
    std::size_t n = u8(d, at).value_or(0);
    ++at;
    for (std::size_t i = 0; i < n; ++i, ++at) {
      auto c = u8(d, at);
      if (!c) break;
      enc[*c] = static_cast<std::uint16_t>(i + 1);
    }
    at = offset + 2 + n;
  } else {
    std::size_t n = u8(d, at).value_or(0);
    ++at;
    std::uint32_t gid = 1;
    for (std::size_t i = 0; i < n; ++i, at += 2) {
      auto first = u8(d, at), left = u8(d, at + 1);
      if (!first || !left) continue;
      if (format != 1) continue;
      // Glyph numbers run on across ranges: 65 with left 2, then 97 with left 0, give glyphs 1 to
      // 3 and then 4. A code above 255 is left out but still uses up its glyph number.
      for (std::uint32_t c = *first; c <= std::uint32_t{*first} + *left; ++c, ++gid)
        if (c <= 255) enc[static_cast<std::uint8_t>(c)] = static_cast<std::uint16_t>(gid);
    }
    at = offset + 2 + 2 * n;
  }
  // The high bit announces extra pairs of code and SID after the main list. `at` was set from the
  // count above, so it is right even if the loop stopped early.
  if (format_byte & 0x80) {
    std::size_t n = u8(d, at).value_or(0);
    ++at;
    for (std::size_t i = 0; i < n; ++i, at += 3) {
      auto c = u8(d, at);
      auto sid = u16(d, at + 1);
      if (!c || !sid) break;
      if (auto g = charset_position(charset, *sid)) enc[*c] = *g;
    }
  }
  return enc;
}

std::optional<std::vector<std::uint8_t>> read_cff_fdselect(std::span<const std::uint8_t> d, std::uint64_t offset,
                                                           std::size_t glyph_count) {
  auto format = u8(d, offset);
  if (!format) return std::nullopt;
  if (*format == 0) {
    if (!inside(d, offset + 1, glyph_count)) return std::nullopt;
    auto s = d.subspan(offset + 1, glyph_count);
    return std::vector<std::uint8_t>(s.begin(), s.end());
  }
  if (*format != 3) return std::nullopt;
  auto n = u16(d, offset + 1);
  if (!n) return std::nullopt;
  std::vector<std::uint8_t> out(glyph_count, 0);
  std::size_t at = offset + 3;
  for (std::size_t i = 0; i < *n; ++i, at += 3) {
    auto first = u16(d, at);
    auto fd = u8(d, at + 2);
    // A range stops where the next begins, so this reads the first glyph of the following record;
    // after the last range a closing glyph number stands there. Starts 0 and 5 closed by 9 cover
    // glyphs 0 to 4 and 5 to 8.
    auto next = u16(d, at + 3);
    if (!first || !fd || !next) return std::nullopt;
    for (std::size_t g = *first; g < *next && g < glyph_count; ++g) out[g] = *fd;
  }
  return out;
}

std::optional<CffProgram> parse_cff_program(std::span<const std::uint8_t> bytes) {
  Bytes src = bytes;
  if (is_otto(bytes)) {
    auto t = opentype_cff_table(bytes);
    if (!t) return std::nullopt;
    src = *t;
  }
  if (src.size() <= 2) return std::nullopt;
  CffProgram p;
  // The ranges stored below are offsets into this copy, so the caller's bytes are not needed after
  // parsing.
  p.data.assign(src.begin(), src.end());
  Bytes d(p.data);
  // Byte 2 is the header size, hence the start of the name INDEX. The next three INDEXes are each
  // found from the `end` of the one before, so even the unused names must be read first.
  auto names = read_cff_index(d, d[2]);
  if (!names) return std::nullopt;
  auto top = read_cff_index(d, names->end);
  if (!top || top->entries.empty()) return std::nullopt;
  auto strings = read_cff_index(d, top->end);
  if (!strings) return std::nullopt;
  auto gsubrs = read_cff_index(d, strings->end);
  if (!gsubrs) return std::nullopt;
  p.strings = std::move(strings->entries);
  p.global_subrs = std::move(gsubrs->entries);
  CffDict dict = parse_dict(range_bytes(d, top->entries[0]), true);
  auto cs_off = cff_dict_offset(dict, 17);
  if (!cs_off || *cs_off > d.size()) return std::nullopt;
  auto cs = read_cff_index(d, *cs_off);
  if (!cs) return std::nullopt;
  p.charstrings = std::move(cs->entries);
  std::size_t glyphs = p.charstrings.size();
  p.cid_keyed = find_entry(dict, 1230) != nullptr;
  if (const auto* fm = find_entry(dict, 1207)) p.font_matrix = cff_font_matrix(&fm->operands, kDefaultFontMatrix);
  if (p.cid_keyed) {
    auto fda_off = cff_dict_offset(dict, 1236);
    if (!fda_off || *fda_off > d.size()) return std::nullopt;
    auto fda = read_cff_index(d, *fda_off);
    if (!fda) return std::nullopt;
    // Adds a list even when it is empty, so that a value of fd_select is directly an index into
    // local_subrs.
    for (auto r : fda->entries) p.local_subrs.push_back(private_subrs(d, parse_dict(range_bytes(d, r), true)));
    auto fds_off = cff_dict_offset(dict, 1237);
    if (!fds_off) return std::nullopt;
    auto fds = read_cff_fdselect(d, *fds_off, glyphs);
    if (!fds) return std::nullopt;
    p.fd_select = std::move(*fds);
  } else {
    p.local_subrs.push_back(private_subrs(d, dict));
  }
  // A missing entry means built-in charset 0. This needs the glyph count from the charstrings, and
  // has to come before the encoding, which looks SIDs up in the charset.
  auto charset = read_cff_charset(d, cff_dict_offset(dict, 15).value_or(0), glyphs);
  if (!charset) return std::nullopt;
  p.charset = std::move(*charset);
  if (!p.cid_keyed) p.encoding = read_cff_encoding(d, cff_dict_offset(dict, 16).value_or(0), p.charset);
  return p;
}

// A given name decides alone: if it is not found, the code is not tried. Without a name, the
// font's own encoding comes first and the standard encoding second.
std::optional<std::uint16_t> cff_glyph_id(const CffProgram& p, std::uint32_t code,
                                          std::optional<std::string_view> glyph_name) {
  if (glyph_name) {
    if (p.cid_keyed) return std::nullopt;
    std::optional<std::uint32_t> sid;
    auto std_strings = font_names::cff_standard_strings();
    for (std::size_t i = 0; i < std_strings.size(); ++i)
      if (std_strings[i] == *glyph_name) {
        sid = static_cast<std::uint32_t>(i);
        break;
      }
    if (!sid) {
      Bytes d(p.data);
      // The font's own strings are numbered after the 391 standard ones. The limit keeps the SID
      // within 16 bits: 391 + 65144 = 65535.
      for (std::size_t i = 0; i < p.strings.size() && i <= 65144; ++i) {
        Bytes s = range_bytes(d, p.strings[i]);
        if (std::string_view(reinterpret_cast<const char*>(s.data()), s.size()) == *glyph_name) {
          sid = static_cast<std::uint32_t>(391 + i);
          break;
        }
      }
    }
    if (!sid) return std::nullopt;
    return charset_position(p.charset, *sid);
  }
  if (code > 255) return std::nullopt;
  auto it = p.encoding.find(static_cast<std::uint8_t>(code));
  if (it != p.encoding.end()) return it->second;
  std::uint8_t sid = font_names::cff_standard_encoding_sids()[code];
  if (sid == 0) return std::nullopt;
  return charset_position(p.charset, sid);
}

// In a CID-keyed font the charset holds CIDs in place of SIDs, so the same search serves;
// otherwise the CID is itself the glyph index.
std::optional<std::uint16_t> cff_cid_glyph_id(const CffProgram& p, std::uint32_t cid) {
  if (p.cid_keyed) {
    if (cid > 65535) return std::nullopt;
    if (cid == 0) return 0;
    return charset_position(p.charset, cid);
  }
  if (cid < 65536 && cid < p.charstrings.size()) return static_cast<std::uint16_t>(cid);
  return std::nullopt;
}

std::optional<OutlineCommands> cff_glyph_outline(const CffProgram& p, std::uint32_t glyph_id, std::uint64_t* work) {
  if (glyph_id >= p.charstrings.size()) return std::nullopt;
  std::span<const ByteRange> locals;
  if (p.cid_keyed) {
    if (glyph_id >= p.fd_select.size() || p.fd_select[glyph_id] >= p.local_subrs.size()) return std::nullopt;
    locals = p.local_subrs[p.fd_select[glyph_id]];
  } else if (!p.local_subrs.empty()) {
    locals = p.local_subrs[0];
  }
  ByteRange r = p.charstrings[glyph_id];
  if (r.end < r.start || r.end > p.data.size()) return std::nullopt;
  CffCharstringState st;
  st.data = p.data;
  st.local_subrs = locals;
  st.global_subrs = p.global_subrs;
  // The operation count is handed out before the failure test, so a caller learns the cost of a
  // broken glyph too. The early returns above leave *work untouched.
  const bool failed = run_cff_charstring(st, range_bytes(st.data, r), 0) == CharstringResult::Error;
  if (work) *work = st.operations;
  if (failed) return std::nullopt;
  // A charstring that stops without endchar can leave its last contour open; endchar itself closes
  // it and clears path_open.
  if (st.path_open) st.commands.push_back(OutlineCommand::close());
  return std::move(st.commands);
}

FontMatrix cff_font_matrix(const std::vector<float>* ops, const FontMatrix& fallback) {
  if (!ops || ops->size() != 6) return fallback;
  return {(*ops)[0], (*ops)[1], (*ops)[2], (*ops)[3], (*ops)[4], (*ops)[5]};
}

namespace {

// Subroutine numbers are stored shifted by this amount: with fewer than 1240 entries, -107 calls
// entry 0.
std::uint32_t subr_bias(std::size_t count) { return count < 1240 ? 107 : count < 33900 ? 1131 : 32768; }

// Interprets a charstring and the subroutines it calls over one shared state. Coordinates are
// deltas, so each drawing step must leave s.current at its end point.
struct Type2Run {
  CffCharstringState& s;

  void line(float dx, float dy) {
    s.current = {s.current.x + dx, s.current.y + dy};
    s.commands.push_back(OutlineCommand::line(s.current));
  }
  void curve(float dx1, float dy1, float dx2, float dy2, float dx3, float dy3) {
    OutlinePoint c1{s.current.x + dx1, s.current.y + dy1};
    OutlinePoint c2{c1.x + dx2, c1.y + dy2};
    OutlinePoint e{c2.x + dx3, c2.y + dy3};
    s.commands.push_back(OutlineCommand::curve(c1, c2, e));
    s.current = e;
  }
  void move(float dx, float dy) {
    if (s.path_open) s.commands.push_back(OutlineCommand::close());
    s.current = {s.current.x + dx, s.current.y + dy};
    s.commands.push_back(OutlineCommand::move(s.current));
    s.path_open = true;
  }
  // Alternating curves of vhcurveto (vertical first) and hvcurveto.
  void alternating(const std::vector<float>& a, bool vertical) {
    std::size_t i = 0, n = a.size();
    while (i + 4 <= n) {
      // A single value left over belongs to this curve and tilts its otherwise axis-aligned end.
      // Nine values make two curves: the first takes values 0 to 3, the second 4 to 8.
      bool last = n - (i + 4) == 1;
      float f = last ? a[i + 4] : 0;
      if (vertical) curve(0, a[i], a[i + 1], a[i + 2], a[i + 3], f);
      else curve(a[i], 0, a[i + 1], a[i + 2], f, a[i + 3]);
      i += 4 + (last ? 1 : 0);
      vertical = !vertical;
    }
  }

  CharstringResult run(Bytes cs, int depth) {
    // A subroutine can call itself, so nesting is cut off here. The operation limit below also
    // bounds many shallow calls, as its count runs on through nested runs.
    if (depth > 10) return CharstringResult::Error;
    auto& st = s.stack;
    std::size_t i = 0;
    while (i < cs.size()) {
      if (++s.operations > 20000) return CharstringResult::Error;
      if (st.size() > 48) return CharstringResult::Error;
      std::uint8_t v = cs[i];
      if (v >= 32 && v <= 246) {
        st.push_back(float(int(v) - 139));
        ++i;
        continue;
      }
      if (v >= 247 && v <= 254) {
        if (i + 1 >= cs.size()) return CharstringResult::Error;
        int w = cs[i + 1];
        st.push_back(v <= 250 ? float((v - 247) * 256 + w + 108) : float(-(v - 251) * 256 - w - 108));
        i += 2;
        continue;
      }
      if (v == 28) {
        auto x = s16(cs, i + 1);
        if (!x) return CharstringResult::Error;
        st.push_back(*x);
        i += 3;
        continue;
      }
      if (v == 255) {
        auto x = u32(cs, i + 1);
        if (!x) return CharstringResult::Error;
        st.push_back(float(static_cast<std::int32_t>(*x)) / 65536.0f);
        i += 5;
        continue;
      }
      ++i;
      // An advance width may stand before the operands of the first stem, mask, move or endchar
      // operator. The caller tells from the operand count if it is there. Setting width_seen keeps
      // later operators from losing an operand.
      auto take_width = [&](bool has_width) {
        if (!s.width_seen && has_width && !st.empty()) st.erase(st.begin());
        s.width_seen = true;
      };
      switch (v) {
        case 1:
        case 3:
        case 18:
        case 23:
          // Stem hints come in pairs, so an odd count means a width in front. They are not drawn,
          // but their number sets the mask length.
          take_width(st.size() % 2 == 1);
          s.stems += static_cast<std::uint32_t>(st.size() / 2);
          st.clear();
          break;
        case 19:
        case 20: {
          take_width(st.size() % 2 == 1);
          s.stems += static_cast<std::uint32_t>(st.size() / 2);
          st.clear();
          // Values still on the stack were stems without an operator of their own, so they are
          // counted first. The mask has one bit per stem: 9 stems take 2 bytes. A wrong count
          // would read mask bytes as operators.
          std::size_t mask = (std::size_t{s.stems} + 7) / 8;
          if (cs.size() - i < mask) return CharstringResult::Error;
          i += mask;
          break;
        }
        case 21:
          take_width(st.size() > 2);
          if (st.size() < 2) return CharstringResult::Error;
          move(st[0], st[1]);
          st.clear();
          break;
        case 22:
        case 4:
          take_width(st.size() > 1);
          if (st.empty()) return CharstringResult::Error;
          move(v == 22 ? st[0] : 0, v == 22 ? 0 : st[0]);
          st.clear();
          break;
        case 5:
          for (std::size_t k = 0; k + 2 <= st.size(); k += 2) line(st[k], st[k + 1]);
          st.clear();
          break;
        case 6:
        case 7: {
          bool horizontal = v == 6;
          for (float d : st) {
            horizontal ? line(d, 0) : line(0, d);
            horizontal = !horizontal;
          }
          st.clear();
          break;
        }
        case 8:
          for (std::size_t k = 0; k + 6 <= st.size(); k += 6)
            curve(st[k], st[k + 1], st[k + 2], st[k + 3], st[k + 4], st[k + 5]);
          st.clear();
          break;
        case 24: {
          if (st.size() < 8) return CharstringResult::Error;
          std::size_t k = 0;
          // The last two values are kept for the closing line: 14 values make two curves and one
          // line.
          while (k + 6 <= st.size() - 2) {
            curve(st[k], st[k + 1], st[k + 2], st[k + 3], st[k + 4], st[k + 5]);
            k += 6;
          }
          line(st[k], st[k + 1]);
          st.clear();
          break;
        }
        case 25: {
          if (st.size() < 8) return CharstringResult::Error;
          // Rounds down to an even count. The last six values are the curve and earlier pairs are
          // lines, so 10 values make two lines and a curve.
          std::size_t n = st.size() & ~std::size_t{1};
          std::size_t k = 0;
          for (; k + 6 < n; k += 2) line(st[k], st[k + 1]);
          k = n - 6;
          curve(st[k], st[k + 1], st[k + 2], st[k + 3], st[k + 4], st[k + 5]);
          st.clear();
          break;
        }
        case 26:
        case 27: {
          std::size_t k = 0;
          float first = 0;
          // One value beyond a multiple of four tilts the start of the first curve; later curves
          // start straight, hence the reset to 0.
          if (st.size() % 4 == 1) first = st[k++];
          for (; k + 4 <= st.size(); k += 4) {
            if (v == 26) curve(first, st[k], st[k + 1], st[k + 2], 0, st[k + 3]);
            else curve(st[k], first, st[k + 1], st[k + 2], st[k + 3], 0);
            first = 0;
          }
          st.clear();
          break;
        }
        case 30:
        case 31:
          alternating(st, v == 30);
          st.clear();
          break;
        case 10:
        case 29: {
          if (st.empty()) return CharstringResult::Error;
          float raw = st.back();
          st.pop_back();
          std::span<const ByteRange> list = v == 10 ? s.local_subrs : s.global_subrs;
          // The arithmetic operators can produce infinity or NaN, which must not reach the cast.
          // The bias is added in double, so the range is checked before converting to an index.
          if (!std::isfinite(raw)) return CharstringResult::Error;
          double index = std::trunc(double(raw)) + subr_bias(list.size());
          if (index < 0 || index >= double(list.size())) return CharstringResult::Error;
          ByteRange r = list[static_cast<std::size_t>(index)];
          if (r.end < r.start || r.end > s.data.size()) return CharstringResult::Error;
          auto res = run(s.data.subspan(r.start, r.end - r.start), depth + 1);
          // An endchar inside a subroutine ends the whole glyph, so End must travel up through the
          // callers, as Error does.
          if (res != CharstringResult::Continue) return res;
          break;
        }
        case 11: return CharstringResult::Continue;
        case 14:
          if (st.size() > 3) return CharstringResult::Error;
          // endchar can be the first operator, as in a blank glyph, so it may carry the width too.
          take_width(!st.empty());
          if (s.path_open) s.commands.push_back(OutlineCommand::close());
          s.path_open = false;
          st.clear();
          return CharstringResult::End;
        case 12: {
          if (i >= cs.size()) return CharstringResult::Error;
          std::uint8_t e = cs[i++];
          auto need = [&](std::size_t n) { return st.size() >= n; };
          switch (e) {
            case 0: st.clear(); break;
            case 9:
            case 14:
              if (!need(1)) return CharstringResult::Error;
              st.back() = e == 9 ? std::fabs(st.back()) : -st.back();
              break;
            case 10:
            case 11:
            case 12:
            case 24: {
              if (!need(2)) return CharstringResult::Error;
              float b = st.back();
              st.pop_back();
              float& a = st.back();
              if (e == 10) a = a + b;
              else if (e == 11) a = a - b;
              else if (e == 24) a = a * b;
              else {
                if (b == 0) return CharstringResult::Error;
                a = a / b;
              }
              break;
            }
            case 18:
              if (!need(1)) return CharstringResult::Error;
              st.pop_back();
              break;
            case 27:
              if (!need(1)) return CharstringResult::Error;
              st.push_back(st.back());
              break;
            case 28:
              if (!need(2)) return CharstringResult::Error;
              std::swap(st[st.size() - 1], st[st.size() - 2]);
              break;
            case 34: {
              if (!need(7)) return CharstringResult::Error;
              float y0 = s.current.y;
              curve(st[0], 0, st[1], st[2], st[3], 0);
              // The first curve has already moved s.current, so this difference brings the second
              // one back to the starting height.
              curve(st[4], 0, st[5], y0 - s.current.y, st[6], 0);
              st.clear();
              break;
            }
            case 35:
              // Twelve values form the two curves; the thirteenth, the flex depth, must be present
              // but does not affect the drawing.
              if (!need(13)) return CharstringResult::Error;
              curve(st[0], st[1], st[2], st[3], st[4], st[5]);
              curve(st[6], st[7], st[8], st[9], st[10], st[11]);
              st.clear();
              break;
            case 36: {
              if (!need(9)) return CharstringResult::Error;
              float y0 = s.current.y;
              curve(st[0], st[1], st[2], st[3], st[4], 0);
              OutlinePoint c3{s.current.x + st[5], s.current.y};
              OutlinePoint c4{c3.x + st[6], c3.y + st[7]};
              OutlinePoint e2{c4.x + st[8], y0};
              s.commands.push_back(OutlineCommand::curve(c3, c4, e2));
              s.current = e2;
              st.clear();
              break;
            }
            case 37: {
              if (!need(11)) return CharstringResult::Error;
              OutlinePoint start = s.current;
              float sx = 0, sy = 0;
              // The sums show the main direction. The last value moves along the larger axis, and
              // the other coordinate returns to the start: sums 50 and 3 with last value 10 end 60
              // to the right, at the starting height.
              for (int k = 0; k < 5; ++k) sx += st[2 * k], sy += st[2 * k + 1];
              curve(st[0], st[1], st[2], st[3], st[4], st[5]);
              OutlinePoint c3{s.current.x + st[6], s.current.y + st[7]};
              OutlinePoint c4{c3.x + st[8], c3.y + st[9]};
              OutlinePoint e2 = std::fabs(sx) > std::fabs(sy) ? OutlinePoint{c4.x + st[10], start.y}
                                                              : OutlinePoint{start.x, c4.y + st[10]};
              s.commands.push_back(OutlineCommand::curve(c3, c4, e2));
              s.current = e2;
              st.clear();
              break;
            }
            default: return CharstringResult::Error;
          }
          break;
        }
        default: return CharstringResult::Error;
      }
    }
    return CharstringResult::Continue;
  }
};

}  // namespace

// The caller must set data and both subroutine lists first, and use a fresh state per glyph, since
// nothing is reset here.
CharstringResult run_cff_charstring(CffCharstringState& state, std::span<const std::uint8_t> charstring, int depth) {
  return Type2Run{state}.run(charstring, depth);
}

// SID 391 is entry 0 of the font's own strings. `data` must be the bytes that INDEX was read from.
std::optional<std::string> cff_sid_name(std::uint32_t sid, std::span<const std::uint8_t> data,
                                        const CffIndex& strings) {
  auto std_strings = font_names::cff_standard_strings();
  if (sid < std_strings.size()) return std::string(std_strings[sid]);
  if (sid <= 390) return std::nullopt;
  std::size_t k = sid - 391;
  if (k >= strings.entries.size()) return std::nullopt;
  return lossy_text(range_bytes(data, strings.entries[k]));
}

// Follows the same chain of INDEXes as parse_cff_program, but on the caller's bytes. Real numbers
// are not decoded, as the two offsets it takes from the DICT are integers.
std::optional<CffGlyphNames> cff_glyph_names(std::span<const std::uint8_t> program) {
  if (program.size() <= 2) return std::nullopt;
  Bytes d = program;
  if (is_otto(program)) {
    auto table = opentype_cff_table(program);
    if (!table || table->size() <= 2) return std::nullopt;
    d = *table;
  }
  auto names = read_cff_index(d, d[2]);
  if (!names || names->entries.empty()) return std::nullopt;
  auto top = read_cff_index(d, names->end);
  if (!top || top->entries.empty()) return std::nullopt;
  auto strings = read_cff_index(d, top->end);
  if (!strings) return std::nullopt;
  CffDict dict = parse_dict(range_bytes(d, top->entries[0]), false);
  auto cs_off = cff_dict_offset(dict, 17);
  if (!cs_off || *cs_off > d.size()) return std::nullopt;
  auto cs = read_cff_index(d, *cs_off);
  if (!cs) return std::nullopt;
  std::size_t glyphs = cs->entries.size();
  CffGlyphNames out;
  out.font_name = lossy_text(range_bytes(d, names->entries[0]));
  out.glyph_names.push_back(std::string(".notdef"));
  auto charset = cff_dict_offset(dict, 15);
  if (!charset || *charset == 0) {
    for (std::size_t g = 1; g < glyphs; ++g) out.glyph_names.push_back(cff_sid_name(std::uint32_t(g), d, *strings));
  } else if (*charset == 1 || *charset == 2) {
    // Expert charsets: no names beyond .notdef.
  } else if (!walk_cff_charset(d, *charset, glyphs, [&](std::uint32_t sid) {
               // An unnamed glyph still takes a slot, so positions stay glyph indexes. A range can
               // count past 65535, and such SIDs get no name.
               out.glyph_names.push_back(sid > 65535 ? std::nullopt : cff_sid_name(sid, d, *strings));
             })) {
    return std::nullopt;
  }
  // .notdef was added without looking at the glyph count; this removes it again for a font with no
  // glyphs.
  if (out.glyph_names.size() > glyphs) out.glyph_names.resize(glyphs);
  return out;
}

}  // namespace tolvarine::score_reader
