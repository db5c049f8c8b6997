/*
 * Turns the bytes of a Type 1 font into glyph outlines in two stages. Decoding joins the PFB
 * segments, splits the result at eexec, takes font matrix and encoding from the clear part, and
 * decrypts the rest to reach the subroutines and named charstrings, which carry a second layer of
 * encryption unless lenIV is negative. The outline stage then interprets one charstring from that
 * Type1Program, with a fresh Type1State that nested subroutine calls share. Parsing works by
 * searching for keywords, not by running PostScript, so positions must step over binary data.
 */
#include "tolvarine/score_reader/fonts/type1.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "fonts/bytes.hpp"
#include "tolvarine/base/hex.hpp"

namespace tolvarine::score_reader {
namespace {

using font_bytes::Bytes;
using font_bytes::lossy_text;

bool is_space(std::uint8_t c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }
int hex_value(std::uint8_t c) { return base::hex_digit_value(static_cast<char>(c)); }
bool is_hex(std::uint8_t c) { return hex_value(c) >= 0; }
bool is_digit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// Searches the half-open range from..to and returns an offset from the start of hay, not from the
// start of the range. A match must end by to.
std::size_t find(Bytes hay, std::string_view needle, std::size_t from = 0, std::size_t to = std::string_view::npos) {
  to = std::min(to, hay.size());
  // Testing the needle size first keeps the subtraction from wrapping below zero, and also rejects
  // a start that lies beyond the range.
  if (needle.size() > to || from > to - needle.size()) return std::string_view::npos;
  auto it = std::search(hay.begin() + static_cast<std::ptrdiff_t>(from), hay.begin() + static_cast<std::ptrdiff_t>(to),
                        needle.begin(), needle.end());
  if (it == hay.begin() + static_cast<std::ptrdiff_t>(to)) return std::string_view::npos;
  return static_cast<std::size_t>(it - hay.begin());
}

// Splits text at Unicode whitespace (the ASCII set and the usual wide spaces).
std::vector<std::string> split_whitespace(const std::string& s) {
  std::vector<std::string> out;
  std::string cur;
  std::size_t i = 0;
  auto flush = [&] {
    if (!cur.empty()) out.push_back(std::move(cur));
    // A moved-from string has an unspecified value, so it is cleared before the next token is
    // collected.
    cur.clear();
  };
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || (c >= 0x09 && c <= 0x0d)) {
      flush();
      ++i;
      continue;
    }
    // Wide spaces are matched as whole UTF-8 sequences, since their single bytes also occur inside
    // other characters.
    std::string_view rest(s.data() + i, s.size() - i);
    static constexpr std::string_view kWide[] = {
        "\xc2\x85",     "\xc2\xa0",     "\xe1\x9a\x80", "\xe2\x80\x80", "\xe2\x80\x81", "\xe2\x80\x82", "\xe2\x80\x83",
        "\xe2\x80\x84", "\xe2\x80\x85", "\xe2\x80\x86", "\xe2\x80\x87", "\xe2\x80\x88", "\xe2\x80\x89", "\xe2\x80\x8a",
        "\xe2\x80\xa8", "\xe2\x80\xa9", "\xe2\x80\xaf", "\xe2\x81\x9f", "\xe3\x80\x80"};
    bool wide = false;
    for (auto w : kWide)
      if (rest.starts_with(w)) {
        flush();
        i += w.size();
        wide = true;
        break;
      }
    if (wide) continue;
    cur += s[i++];
  }
  flush();
  return out;
}

// Joins the payloads of PFB segments. Each has a six-byte header: 0x80, a type, and a
// little-endian length, so length bytes 00 02 00 00 mean 512. Input that does not start with 0x80
// is copied unchanged.
std::vector<std::uint8_t> unwrap_pfb(Bytes in) {
  if (in.empty() || in[0] != 0x80) return {in.begin(), in.end()};
  std::vector<std::uint8_t> out;
  std::size_t at = 0;
  while (at + 6 <= in.size() && in[at] == 0x80 && (in[at + 1] == 1 || in[at + 1] == 2)) {
    std::size_t len = std::size_t{in[at + 2]} | (std::size_t{in[at + 3]} << 8) | (std::size_t{in[at + 4]} << 16) |
                      (std::size_t{in[at + 5]} << 24);
    // A segment that claims more bytes than remain ends the loop, and the segments gathered so far
    // are still returned. Comparing with the remainder avoids overflow in at + 6 + len.
    if (len > in.size() - at - 6) break;
    out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(at + 6),
               in.begin() + static_cast<std::ptrdiff_t>(at + 6 + len));
    at += 6 + len;
  }
  return out;
}

bool is_delimiter(std::uint8_t c) {
  return is_space(c) || c == '(' || c == ')' || c == '/' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' ||
         c == '}';
}

}  // namespace

// Both encryption layers use this routine and differ only in the starting key. The output is as
// long as the input, and callers drop the leading filler bytes themselves.
std::vector<std::uint8_t> decrypt_type1(std::span<const std::uint8_t> cipher, std::uint16_t key) {
  std::vector<std::uint8_t> out(cipher.size());
  std::uint32_t r = key;
  for (std::size_t i = 0; i < cipher.size(); ++i) {
    std::uint8_t c = cipher[i];
    out[i] = static_cast<std::uint8_t>(c ^ (r >> 8));
    // The next key depends on the cipher byte, not the plain one, so decryption has to start at
    // the first byte. With key 4330 the first byte is XORed with 0x10; if that byte is 0x10, the
    // key becomes 48945 and the second byte is XORed with 0xBF.
    r = ((c + r) * 52845u + 22719u) & 0xffffu;
  }
  return out;
}

// Reads the integer that follows the first occurrence of key, as in "/lenIV 4 def". Just the next
// 16 bytes are examined, and their first token must be a number in full: "4" is accepted, "4x"
// gives nullopt.
std::optional<std::int64_t> find_type1_integer_key(std::span<const std::uint8_t> text, std::string_view key) {
  std::size_t at = find(text, key);
  if (at == std::string_view::npos) return std::nullopt;
  std::size_t from = at + key.size();
  auto tail = text.subspan(from, std::min<std::size_t>(16, text.size() - from));
  auto tokens = split_whitespace(lossy_text(tail));
  if (tokens.empty()) return std::nullopt;
  std::string_view t = tokens[0];
  // std::from_chars does not accept a leading plus sign, so it is removed first.
  if (!t.empty() && t[0] == '+') t.remove_prefix(1);
  std::int64_t v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || t.empty()) return std::nullopt;
  return v;
}

// Reads a length, a token such as RD, one separator and then that many raw bytes. pos must be at
// the first digit. For "5 RD " at offset 0 the data starts at 5 and next is 10, where the caller
// resumes its search.
std::optional<Type1String> read_type1_binary_string(std::span<const std::uint8_t> text, std::size_t pos,
                                                    std::int64_t len_iv) {
  std::size_t i = pos;
  std::uint64_t len = 0;
  bool any = false;
  while (i < text.size() && is_digit(text[i])) {
    len = len * 10 + (text[i] - '0');
    if (len > text.size()) return std::nullopt;  // overflow or longer than the text
    ++i;
    any = true;
  }
  if (!any) return std::nullopt;
  while (i < text.size() && text[i] == ' ') ++i;
  while (i < text.size() && !is_space(text[i])) ++i;
  // Exactly one separator is skipped, because the binary data may itself begin with a byte that
  // looks like whitespace.
  ++i;
  // The skip above can leave i one past the end, so that is tested before the subtraction, which
  // would otherwise wrap.
  if (i > text.size() || len > text.size() - i) return std::nullopt;
  auto raw = text.subspan(i, static_cast<std::size_t>(len));
  Type1String out;
  out.next = i + static_cast<std::size_t>(len);
  // A negative lenIV means the charstrings are not encrypted, so the bytes are taken as they are.
  if (len_iv < 0) {
    out.bytes.assign(raw.begin(), raw.end());
    return out;
  }
  if (raw.size() < static_cast<std::uint64_t>(len_iv)) return std::nullopt;
  auto plain = decrypt_type1(raw, 4330);
  // The first len_iv bytes are filler. They are dropped only after decryption, since the key for
  // the later bytes depends on them.
  out.bytes.assign(plain.begin() + static_cast<std::ptrdiff_t>(len_iv), plain.end());
  return out;
}

// Returns nullopt if eexec is absent, the encrypted part is too short or no glyph can be read.
// Problems in the subroutines, matrix or encoding do not fail the font; what was read up to then
// is kept.
std::optional<Type1Program> decode_type1_charstrings(std::span<const std::uint8_t> font_file) {
  std::vector<std::uint8_t> all = unwrap_pfb(font_file);
  Bytes b(all);
  if (b.size() < 5) return std::nullopt;
  std::size_t ee = find(b, "eexec");
  if (ee == std::string_view::npos) return std::nullopt;
  Bytes clear = b.subspan(0, ee);
  std::size_t at = ee + 5;
  while (at < b.size() && is_space(b[at])) ++at;
  Bytes rest = b.subspan(at);
  std::vector<std::uint8_t> cipher;
  // The encrypted part may be binary or hex text. Four hex digits at its start select hex, where
  // other characters such as line breaks are skipped and an unpaired last digit is dropped.
  if (rest.size() >= 4 && is_hex(rest[0]) && is_hex(rest[1]) && is_hex(rest[2]) && is_hex(rest[3])) {
    int pending = -1;
    for (std::uint8_t c : rest) {
      if (!is_hex(c)) continue;
      if (pending < 0) pending = hex_value(c);
      else {
        cipher.push_back(static_cast<std::uint8_t>(pending * 16 + hex_value(c)));
        pending = -1;
      }
    }
  } else {
    cipher.assign(rest.begin(), rest.end());
  }
  if (cipher.empty()) return std::nullopt;
  std::vector<std::uint8_t> section = decrypt_type1(cipher, 55665);
  if (section.size() <= 3) return std::nullopt;
  // The first four decrypted bytes are filler and precede the private text.
  Bytes priv = Bytes(section).subspan(std::min<std::size_t>(4, section.size()));
  std::int64_t len_iv = find_type1_integer_key(priv, "/lenIV").value_or(4);

  Type1Program p;
  std::size_t subrs_at = find(priv, "/Subrs");
  if (section.size() >= 10 && subrs_at != std::string_view::npos) {
    auto count = find_type1_integer_key(priv, "/Subrs");
    if (count && *count >= 0) {
      // The declared count is capped so that a huge number cannot force a huge allocation. Entries
      // that are not defined later stay empty.
      p.subrs.resize(static_cast<std::size_t>(std::min<std::int64_t>(*count, 65536)));
      std::size_t stop = find(priv, "/CharStrings");
      if (stop == std::string_view::npos) stop = priv.size();
      std::size_t pos = subrs_at;
      while (true) {
        // Entries look like "dup 5 9 RD ...", with index 5 and length 9. The search stops at
        // /CharStrings so that glyph data is not scanned for "dup ".
        std::size_t d = find(priv, "dup ", pos, stop);
        if (d == std::string_view::npos) break;
        std::size_t k = d + 4;
        std::uint64_t n = 0;
        bool digits = false;
        while (k < priv.size() && is_digit(priv[k])) {
          // Clamping keeps a long run of digits from overflowing; an index that large fails the
          // range test below and its entry is ignored.
          n = std::min<std::uint64_t>(n * 10 + (priv[k] - '0'), UINT32_MAX);
          ++k;
          digits = true;
        }
        if (!digits) {
          pos = d + 4;
          continue;
        }
        auto s = read_type1_binary_string(priv, k + 1, len_iv);
        if (!s) break;
        if (n < p.subrs.size()) p.subrs[n] = std::move(s->bytes);
        // Resuming after the binary data keeps bytes inside it from being taken for another "dup
        // ".
        pos = s->next;
      }
    }
  }

  std::size_t cs_at = find(priv, "/CharStrings");
  if (section.size() <= 15 || cs_at == std::string_view::npos) return std::nullopt;
  // 12 is the length of "/CharStrings", so the search for glyph names starts behind the key
  // itself.
  std::size_t pos = cs_at + 12;
  while (true) {
    std::size_t slash = find(priv, "/", pos);
    if (slash == std::string_view::npos) break;
    std::size_t e = slash + 1;
    while (e < priv.size() && !is_delimiter(priv[e])) ++e;
    std::string name = lossy_text(priv.subspan(slash + 1, e - slash - 1));
    std::size_t k = e;
    while (k < priv.size() && priv[k] == ' ') ++k;
    if (k < priv.size() && is_digit(priv[k])) {
      auto s = read_type1_binary_string(priv, k, len_iv);
      if (!s) break;
      p.charstrings[name] = std::move(s->bytes);
      pos = s->next;
    } else {
      // Names without a length are skipped until the first glyph has been read; after that, such a
      // name marks the end of the dictionary.
      if (!p.charstrings.empty()) break;
      pos = e;
    }
  }
  if (p.charstrings.empty()) return std::nullopt;

  if (clear.size() > 10) {
    std::size_t fm = find(clear, "/FontMatrix");
    if (fm != std::string_view::npos) {
      std::size_t open = std::string_view::npos;
      for (std::size_t i = fm; i < clear.size(); ++i)
        if (clear[i] == '[' || clear[i] == '{') {
          open = i;
          break;
        }
      std::size_t close = std::string_view::npos;
      if (open != std::string_view::npos)
        for (std::size_t i = open + 1; i < clear.size(); ++i)
          if (clear[i] == ']' || clear[i] == '}') {
            close = i;
            break;
          }
      if (close != std::string_view::npos) {
        std::vector<float> nums;
        for (const auto& t : split_whitespace(lossy_text(clear.subspan(open + 1, close - open - 1)))) {
          std::string_view tv = t;
          if (!tv.empty() && tv[0] == '+') tv.remove_prefix(1);
          float v;
          auto r = std::from_chars(tv.data(), tv.data() + tv.size(), v);
          if (!tv.empty() && r.ec == std::errc() && r.ptr == tv.data() + tv.size()) nums.push_back(v);
        }
        // Tokens that are not numbers were left out, so the matrix is replaced only when exactly
        // six numbers remain.
        if (nums.size() == 6) p.font_matrix = {nums[0], nums[1], nums[2], nums[3], nums[4], nums[5]};
      }
    }
  }

  if (clear.size() >= 9) {
    std::size_t en = find(clear, "/Encoding");
    if (en != std::string_view::npos) {
      // A slash begins a PostScript name wherever it stands, so "dup 0/grave put"
      // (as the MusiXTeX fonts of TeX distributions write it) holds three tokens.
      std::string text;
      for (char c : lossy_text(clear.subspan(en))) {
        if (c == '/') text += ' ';
        text += c;
      }
      auto tokens = split_whitespace(text);
      bool any = false;
      for (std::size_t i = 0; i < tokens.size(); ++i) {
        const auto& t = tokens[i];
        if (t == "readonly") break;
        if (t == "def") {
          // A def before the first entry does not end the scan. Once an entry has been stored, def
          // closes the array, so later dup sequences in the font are not read as encoding.
          if (any) break;
          continue;
        }
        if (t != "dup" || i + 2 >= tokens.size()) continue;
        std::string_view code = tokens[i + 1];
        const std::string& name = tokens[i + 2];
        if (!code.empty() && code[0] == '+') code.remove_prefix(1);
        unsigned v = 0;
        auto r = std::from_chars(code.data(), code.data() + code.size(), v);
        if (code.empty() || r.ec != std::errc() || r.ptr != code.data() + code.size() || v > 255) continue;
        if (name.empty() || name[0] != '/') continue;
        p.encoding[static_cast<std::uint8_t>(v)] = name.substr(1);
        any = true;
        // Steps over the code and the name; the loop increment then moves on to the token after
        // them.
        i += 2;
      }
    }
  }
  return p;
}

namespace {

// Handles a call whose stack holds the arguments, their count and, on top, the routine number.
// Results go to ps_stack, from which operator 12 17 takes them back one at a time.
Type1Result othersubr(Type1State& s) {
  auto& st = s.stack;
  if (st.size() < 2) return Type1Result::Failure;
  float fnum = st.back();
  st.pop_back();
  float fcount = st.back();
  st.pop_back();
  if (!std::isfinite(fnum) || !std::isfinite(fcount)) return Type1Result::Failure;
  double number = std::trunc(double(fnum)), count = std::trunc(double(fcount));
  if (count < 0 || count > double(st.size())) return Type1Result::Failure;
  std::size_t n = static_cast<std::size_t>(count);
  std::vector<float> args(st.end() - static_cast<std::ptrdiff_t>(n), st.end());
  st.resize(st.size() - n);
  if (number == 0) {
    // Flex needs seven collected points. The first is a reference point that is not drawn; the
    // last six form two curves.
    if (!s.flex || s.flex->size() < 7 || !s.subpath_open) return Type1Result::Failure;
    const auto& f = *s.flex;
    std::size_t k = f.size();
    s.path.push_back(OutlineCommand::curve(f[k - 6], f[k - 5], f[k - 4]));
    s.path.push_back(OutlineCommand::curve(f[k - 3], f[k - 2], f[k - 1]));
    s.current = f[k - 1];
    // Stored as y then x because values are taken from the back, so x returns first.
    s.ps_stack = {s.current.y, s.current.x};
    s.flex.reset();
  } else if (number == 1) {
    // From here on, moves add points to flex instead of starting subpaths, until routine 0 draws
    // the curves.
    s.flex.emplace();
  } else if (number == 2) {
  } else if (number == 3) {
    s.ps_stack = {3};
  } else {
    // For other routines the arguments become the results: a stack of 7 8 2 9 calls routine 9 with
    // two arguments, and the first value taken back is 8.
    s.ps_stack = std::move(args);
  }
  return Type1Result::Continue;
}

}  // namespace

// Interprets one charstring, calling itself for subroutines with the same state. Continue means
// the caller carries on, End finishes the whole glyph, and Failure abandons it.
Type1Result run_type1_charstring(Type1State& s, std::span<const std::uint8_t> cs, int depth) {
  if (depth > 10) return Type1Result::Failure;
  auto& st = s.stack;
  auto move = [&](float dx, float dy) {
    s.current = {s.current.x + dx, s.current.y + dy};
    st.clear();
    if (s.flex) {
      s.flex->push_back(s.current);
      return;
    }
    if (s.subpath_open) s.path.push_back(OutlineCommand::close());
    s.path.push_back(OutlineCommand::move(s.current));
    s.subpath_open = true;
  };
  auto line = [&](float dx, float dy) {
    s.current = {s.current.x + dx, s.current.y + dy};
    s.path.push_back(OutlineCommand::line(s.current));
    st.clear();
  };
  auto curve = [&](float dx1, float dy1, float dx2, float dy2, float dx3, float dy3) {
    OutlinePoint c1{s.current.x + dx1, s.current.y + dy1};
    OutlinePoint c2{c1.x + dx2, c1.y + dy2};
    OutlinePoint e{c2.x + dx3, c2.y + dy3};
    s.path.push_back(OutlineCommand::curve(c1, c2, e));
    s.current = e;
    st.clear();
  };
  std::size_t i = 0;
  while (i < cs.size()) {
    // The counter lives in the shared state, so the limit covers the glyph with all its subroutine
    // calls. Depth alone would not bound the work, as subroutines can call others repeatedly.
    if (++s.tokens > 20000) return Type1Result::Failure;
    if (st.size() > 48) return Type1Result::Failure;
    std::uint8_t v = cs[i++];
    if (v >= 32) {
      if (v <= 246) {
        // One byte covers -107 to 107, with 139 standing for 0. The two-byte forms below extend
        // this to 1131 either way: 248 followed by 0 gives 364, and 251 followed by 0 gives -108.
        st.push_back(float(int(v) - 139));
      } else if (v <= 254) {
        if (i >= cs.size()) return Type1Result::Failure;
        int w = cs[i++];
        st.push_back(v <= 250 ? float((v - 247) * 256 + w + 108) : float(-(v - 251) * 256 - w - 108));
      } else {
        auto x = font_bytes::u32(cs, i);
        if (!x) return Type1Result::Failure;
        i += 4;
        st.push_back(float(static_cast<std::int32_t>(*x)));
      }
      continue;
    }
    auto need = [&](std::size_t n) { return st.size() >= n; };
    switch (v) {
      case 1:
      case 3: st.clear(); break;
      case 4:
        if (!need(1)) return Type1Result::Failure;
        move(0, st[0]);
        break;
      case 5:
        if (!need(2)) return Type1Result::Failure;
        // Drawing operators read operands from the bottom of the stack, and the helper then clears
        // it, so surplus values are dropped.
        line(st[0], st[1]);
        break;
      case 6:
        if (!need(1)) return Type1Result::Failure;
        line(st[0], 0);
        break;
      case 7:
        if (!need(1)) return Type1Result::Failure;
        line(0, st[0]);
        break;
      case 8:
        if (!need(6)) return Type1Result::Failure;
        curve(st[0], st[1], st[2], st[3], st[4], st[5]);
        break;
      case 9:
        if (s.subpath_open) {
          s.path.push_back(OutlineCommand::close());
          s.subpath_open = false;
        }
        st.clear();
        break;
      case 10: {
        if (!need(1)) return Type1Result::Failure;
        // The index comes from the top of the stack and the values beneath stay in place, so the
        // subroutine can use them as operands.
        float f = st.back();
        st.pop_back();
        if (!std::isfinite(f) || !s.subrs) return Type1Result::Failure;
        double n = std::trunc(double(f));
        if (n < 0 || n >= double(s.subrs->size())) return Type1Result::Failure;
        auto r = run_type1_charstring(s, (*s.subrs)[static_cast<std::size_t>(n)], depth + 1);
        // Passing End upwards lets a subroutine finish the glyph without the caller running its
        // remaining bytes.
        if (r != Type1Result::Continue) return r;
        break;
      }
      case 11: return Type1Result::Continue;
      case 13:
        if (!need(1)) return Type1Result::Failure;
        s.current = {st[0], 0};
        st.clear();
        break;
      case 14:
        if (s.subpath_open) {
          s.path.push_back(OutlineCommand::close());
          s.subpath_open = false;
        }
        return Type1Result::End;
      case 21:
        if (!need(2)) return Type1Result::Failure;
        move(st[0], st[1]);
        break;
      case 22:
        if (!need(1)) return Type1Result::Failure;
        move(st[0], 0);
        break;
      case 30:
        if (!need(4)) return Type1Result::Failure;
        // Leaves vertically and arrives horizontally. Operands 10 20 30 40 from the origin give
        // control points (0,10) and (20,40) and the end point (60,40). The next operator is the
        // mirrored case.
        curve(0, st[0], st[1], st[2], st[3], 0);
        break;
      case 31:
        if (!need(4)) return Type1Result::Failure;
        curve(st[0], 0, st[1], st[2], 0, st[3]);
        break;
      case 12: {
        if (i >= cs.size()) return Type1Result::Failure;
        std::uint8_t e = cs[i++];
        switch (e) {
          case 0:
          case 1:
          case 2:
          case 33: st.clear(); break;
          case 7:
            if (!need(2)) return Type1Result::Failure;
            s.current = {st[0], st[1]};
            st.clear();
            break;
          case 12: {
            if (!need(2)) return Type1Result::Failure;
            float b = st.back();
            st.pop_back();
            if (b == 0) return Type1Result::Failure;
            // The quotient replaces both operands, which lets integers express fractions: 3 and 2
            // become 1.5.
            st.back() = st.back() / b;
            break;
          }
          case 16:
            if (othersubr(s) == Type1Result::Failure) return Type1Result::Failure;
            break;
          case 17:
            if (s.ps_stack.empty()) return Type1Result::Failure;
            st.push_back(s.ps_stack.back());
            s.ps_stack.pop_back();
            break;
          default: return Type1Result::Failure;
        }
        break;
      }
      default: return Type1Result::Failure;
    }
  }
  return Type1Result::Continue;
}

// Returns nullopt for an unknown glyph, leaving work untouched, and for a failed charstring, whose
// partial path is discarded. In the failed case work still receives the number of tokens used.
std::optional<OutlineCommands> type1_glyph_outline(const Type1Program& p, std::string_view glyph_name,
                                                   std::uint64_t* work) {
  auto it = p.charstrings.find(glyph_name);
  if (it == p.charstrings.end()) return std::nullopt;
  Type1State s;
  s.subrs = &p.subrs;
  const bool failed = run_type1_charstring(s, it->second, 0) == Type1Result::Failure;
  if (work) *work = s.tokens;
  if (failed) return std::nullopt;
  // A charstring may run out of bytes without the end operator, which would have closed the last
  // subpath.
  if (s.subpath_open) s.path.push_back(OutlineCommand::close());
  return std::move(s.path);
}

}  // namespace tolvarine::score_reader
