// JSON texts of a peer's contents (JSON lists, rich-text embeds and
// formats) in the form Yjs writes them back: it keeps them as JavaScript
// values, so what it writes is JSON.stringify(JSON.parse(text)). That form
// has no white space, numbers as JavaScript prints them, strings escaped
// only where they must be, and object members as a JavaScript object holds
// them: integer-like keys first in ascending order, the others in the order
// they first appeared, a repeated key keeping its first place and its last
// value.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json_text.hpp"
#include "tolvarine/base/hex.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::crdt::detail {

namespace {

// A member of an object still being read. The key is kept in UTF-16 code units, so that keys
// compare as JavaScript compares them; text is the value already normalized, so writing the object
// only joins strings.
struct Member {
  std::u16string key;
  std::string text;
  Value value;
};

// Reads one JSON text and writes it in that form; with `values`, also makes
// the value JavaScript's JSON.parse gives (a string's lone surrogates
// becoming U+FFFD).
class Normalizer {
 public:
  // An instance serves one run(): nothing rewinds pos_. The input is held as a view, so the text
  // must outlive the instance.
  Normalizer(std::string_view in, bool values) : in_(in), values_(values) {}

  // One JSON value. Arrays and objects are handled through a list of open
  // containers rather than by recursion.
  bool run() {
    struct Open {
      bool object;
      std::string text;  // arrays: what is written so far
      ValueArray items;  // arrays, with `values_`
      std::vector<Member> members;
      std::size_t target = 0;  // objects: the member the next value belongs to
    };
    std::vector<Open> open;
    // Each turn reads one scalar or empty container, or opens a container and goes round again for
    // its first value. An object's key is read before going round, so the top of the loop sees
    // only values.
    while (true) {
      space();
      if (pos_ >= in_.size()) return false;
      std::optional<std::string> done;
      char c = in_[pos_];
      if (c == '{' || c == '[') {
        ++pos_;
        space();
        char close = c == '{' ? '}' : ']';
        if (pos_ < in_.size() && in_[pos_] == close) {
          ++pos_;
          done = c == '{' ? "{}" : "[]";
          if (values_) value_ = c == '{' ? Value::object({}) : Value::array({});
        } else {
          open.push_back(Open{c == '{', c == '{' ? "" : "[", {}, {}, 0});
          if (c == '{' && !member_key(open.back())) return false;
        }
      } else {
        // out_ may have been moved from, which leaves its content unspecified, so it is cleared
        // before reuse.
        out_.clear();
        if (!scalar()) return false;
        done = std::move(out_);
      }
      // A finished value is attached to the container around it; if that container then closes, it
      // becomes the finished value in turn. In [[1]] the 1 closes both arrays within this loop.
      while (done) {
        if (open.empty()) {
          space();
          out_ = std::move(*done);
          // Only white space may follow the outermost value.
          return pos_ == in_.size();
        }
        Open& o = open.back();
        if (o.object) {
          // The target need not be the last member: {"a":1,"b":2,"a":3} stores the 3 over the 1
          // and gives {"a":3,"b":2}.
          o.members[o.target].text = std::move(*done);
          if (values_) o.members[o.target].value = std::move(value_);
        } else {
          // The text starts as "[", so a size of 1 means that no element has been written yet.
          if (o.text.size() > 1) o.text += ',';
          o.text += *done;
          if (values_) o.items.push_back(std::move(value_));
        }
        done.reset();
        space();
        if (pos_ >= in_.size()) return false;
        if (in_[pos_] == ',') {
          ++pos_;
          if (o.object && !member_key(o)) return false;
          // done is empty now, so the outer loop reads the next value. After the comma of [1,] it
          // finds the closing bracket, which scalar() rejects.
          break;
        }
        if (in_[pos_] != (o.object ? '}' : ']')) return false;
        ++pos_;
        if (o.object) {
          out_.clear();
          write_object(o.members);
          done = std::move(out_);
        } else {
          done = std::move(o.text) + ']';
          if (values_) value_ = Value::array(std::move(o.items));
        }
        // o refers to this entry, so it is removed only after its text and items have been moved
        // out.
        open.pop_back();
      }
    }
  }

  // Meaningful only after run() returned true, and only once, since the result is moved out.
  std::string take() { return std::move(out_); }
  Value take_value() { return std::move(value_); }

 private:
  void space() {
    while (pos_ < in_.size() && (in_[pos_] == ' ' || in_[pos_] == '\t' || in_[pos_] == '\n' || in_[pos_] == '\r'))
      ++pos_;
  }

  // A template because Open is local to run() and cannot be named here. Reads the key and its
  // colon and sets the target for the value that follows.
  template <class Open>
  bool member_key(Open& o) {
    space();
    std::u16string key;
    if (!string(key)) return false;
    space();
    if (pos_ >= in_.size() || in_[pos_] != ':') return false;
    ++pos_;
    // A repeated key keeps its place; its value is the one that follows.
    for (std::size_t i = 0; i < o.members.size(); ++i) {
      if (o.members[i].key == key) {
        o.target = i;
        return true;
      }
    }
    o.target = o.members.size();
    o.members.push_back(Member{std::move(key), std::string(), Value()});
    return true;
  }

  bool scalar() {
    char c = in_[pos_];
    if (c == '"') {
      std::u16string s;
      if (!string(s)) return false;
      write_string(s);
      if (values_) value_ = Value::text(utf8(s));
      return true;
    }
    for (std::string_view word : {"true", "false", "null"}) {
      // No check of what follows the word is needed: in "truex" the x is left over, and run()
      // fails on it.
      if (in_.substr(pos_, word.size()) == word) {
        pos_ += word.size();
        out_ += word;
        if (values_) value_ = word == "null" ? Value::null() : Value::boolean(word == "true");
        return true;
      }
    }
    return number();
  }

  // Checks JSON's grammar by hand before converting, since from_chars accepts forms that JSON
  // forbids, such as "01" or "1.". Any other character that starts no value also ends up here and
  // fails for want of digits.
  bool number() {
    std::size_t start = pos_;
    if (pos_ < in_.size() && in_[pos_] == '-') ++pos_;
    auto digits = [&] {
      std::size_t from = pos_;
      while (pos_ < in_.size() && in_[pos_] >= '0' && in_[pos_] <= '9') ++pos_;
      return pos_ - from;
    };
    std::size_t int_start = pos_;
    std::size_t n = digits();
    if (n == 0 || (n > 1 && in_[int_start] == '0')) return false;
    if (pos_ < in_.size() && in_[pos_] == '.') {
      ++pos_;
      if (digits() == 0) return false;
    }
    bool negative_exponent = false;
    if (pos_ < in_.size() && (in_[pos_] == 'e' || in_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < in_.size() && (in_[pos_] == '+' || in_[pos_] == '-')) negative_exponent = in_[pos_++] == '-';
      if (digits() == 0) return false;
    }
    double d = 0;
    auto [ptr, ec] = std::from_chars(in_.data() + start, in_.data() + pos_, d);
    if (ec == std::errc::result_out_of_range) {
      d = negative_exponent ? 0.0 : HUGE_VAL;
      if (in_[start] == '-') d = -d;
    } else if (ec != std::errc() || ptr != in_.data() + pos_) {
      return false;
    }
    write_number(d);
    // An integral number as an integer, as a peer writes one.
    if (values_)
      value_ = std::trunc(d) == d && std::fabs(d) <= 9007199254740992.0 && !(d == 0 && std::signbit(d))
                   ? Value::integer(static_cast<std::int64_t>(d))
                   : Value::number(d);
    return true;
  }

  bool hex4(std::uint32_t& v) {
    if (pos_ + 4 > in_.size()) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) {
      int h = base::hex_digit_value(in_[pos_++]);
      if (h < 0) return false;
      v = v * 16 + static_cast<std::uint32_t>(h);
    }
    return true;
  }

  // A string as UTF-16 code units, as JavaScript holds it.
  bool string(std::u16string& s) {
    if (pos_ >= in_.size() || in_[pos_] != '"') return false;
    ++pos_;
    while (true) {
      if (pos_ >= in_.size()) return false;
      unsigned char c = static_cast<unsigned char>(in_[pos_]);
      if (c == '"') {
        ++pos_;
        return true;
      }
      // JSON allows control characters in a string only as escapes.
      if (c < 0x20) return false;
      if (c == '\\') {
        if (++pos_ >= in_.size()) return false;
        char e = in_[pos_++];
        switch (e) {
          case '"': s += u'"'; break;
          case '\\': s += u'\\'; break;
          case '/': s += u'/'; break;
          case 'b': s += u'\b'; break;
          case 'f': s += u'\f'; break;
          case 'n': s += u'\n'; break;
          case 'r': s += u'\r'; break;
          case 't': s += u'\t'; break;
          case 'u': {
            std::uint32_t v;
            if (!hex4(v)) return false;
            s += static_cast<char16_t>(v);
            break;
          }
          default: return false;
        }
        continue;
      }
      char32_t scalar;
      if (!base::next_scalar_strict(in_, pos_, scalar)) return false;
      if (scalar >= 0x10000) {
        // Splits a scalar beyond 16 bits into a surrogate pair: U+1F600 leaves 0xf600, whose upper
        // bits 0x3d give 0xd83d and whose lower ten bits 0x200 give 0xde00.
        scalar -= 0x10000;
        s += static_cast<char16_t>(0xd800 + (scalar >> 10));
        s += static_cast<char16_t>(0xdc00 + (scalar & 0x3ff));
      } else {
        s += static_cast<char16_t>(scalar);
      }
    }
  }

  // A JavaScript string in UTF-8; a lone surrogate becomes U+FFFD.
  static std::string utf8(const std::u16string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
      char16_t c = s[i];
      if (c >= 0xd800 && c <= 0xdbff && i + 1 < s.size() && s[i + 1] >= 0xdc00 && s[i + 1] <= 0xdfff) {
        base::append_utf8(out, 0x10000 + ((static_cast<char32_t>(c) - 0xd800) << 10) + (s[i + 1] - 0xdc00));
        ++i;
      } else {
        base::append_utf8(out, c >= 0xd800 && c <= 0xdfff ? char32_t{0xfffd} : char32_t{c});
      }
    }
    return out;
  }

  void write_string(const std::u16string& s) {
    static const char* hex = "0123456789abcdef";
    out_ += '"';
    for (std::size_t i = 0; i < s.size(); ++i) {
      char16_t c = s[i];
      switch (c) {
        // Inside the switch, continue goes on to the next unit of the loop and skips the general
        // case below.
        case u'"': out_ += "\\\""; continue;
        case u'\\': out_ += "\\\\"; continue;
        case u'\b': out_ += "\\b"; continue;
        case u'\f': out_ += "\\f"; continue;
        case u'\n': out_ += "\\n"; continue;
        case u'\r': out_ += "\\r"; continue;
        case u'\t': out_ += "\\t"; continue;
        default: break;
      }
      bool high = c >= 0xd800 && c <= 0xdbff, low = c >= 0xdc00 && c <= 0xdfff;
      if (high && i + 1 < s.size() && s[i + 1] >= 0xdc00 && s[i + 1] <= 0xdfff) {
        base::append_utf8(out_, 0x10000 + ((static_cast<char32_t>(c) - 0xd800) << 10) + (s[i + 1] - 0xdc00));
        ++i;
      } else if (c < 0x20 || high || low) {
        out_ += "\\u";
        // Four hex digits from the highest down: 0x1f gives 001f.
        for (int shift = 12; shift >= 0; shift -= 4) out_ += hex[(c >> shift) & 15];
      } else {
        base::append_utf8(out_, c);
      }
    }
    out_ += '"';
  }

  // Number::toString of JavaScript.
  void write_number(double d) {
    // JSON has no infinity, and JSON.stringify writes null for it.
    if (!std::isfinite(d)) {
      out_ += "null";
      return;
    }
    // Also catches -0, which JavaScript prints without its sign.
    if (d == 0) {
      out_ += '0';
      return;
    }
    char buf[64];
    // Without a precision, to_chars gives the shortest digits that read back as the same double,
    // which are the digits JavaScript prints; only their layout differs and is redone below.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    (void)ec;
    std::string_view sci(buf, static_cast<std::size_t>(end - buf));
    if (sci[0] == '-') {
      out_ += '-';
      sci.remove_prefix(1);
    }
    std::size_t e_at = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e_at))
      if (c != '.') digits += c;
    int exponent = 0;
    std::string_view exp_text = sci.substr(e_at + 1);
    bool negative = exp_text[0] == '-';
    // The exponent always carries a sign here, and from_chars takes no plus, so the sign is
    // skipped and applied by hand.
    std::from_chars(exp_text.data() + 1, exp_text.data() + exp_text.size(), exponent);
    if (negative) exponent = -exponent;
    // k is the count of digits and n the place of the decimal point among them. 1500 arrives as
    // 1.5e+03, so the digits are 15, k is 2 and n is 4, and two zeros are appended.
    int k = static_cast<int>(digits.size()), n = exponent + 1;
    if (k <= n && n <= 21) {
      out_ += digits;
      // Whole numbers below 1e21 are written in full.
      out_.append(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
      // The point falls inside the digits: 12.5 has the digits 125 and n = 2.
      out_ += digits.substr(0, static_cast<std::size_t>(n));
      out_ += '.';
      out_ += digits.substr(static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
      // Small fractions down to 1e-6: 0.00001 has n = -4, so four zeros stand before the 1.
      out_ += "0.";
      out_.append(static_cast<std::size_t>(-n), '0');
      out_ += digits;
    } else {
      // The rest take an exponent without padding: 1e21 gives 1e+21 and 1e-7 gives 1e-7.
      out_ += digits[0];
      if (k > 1) {
        out_ += '.';
        out_ += digits.substr(1);
      }
      out_ += 'e';
      out_ += n - 1 < 0 ? '-' : '+';
      out_ += std::to_string(std::abs(n - 1));
    }
  }

  // An array index key of JavaScript: a canonical integer below 2^32 - 1.
  static std::optional<std::uint32_t> index_key(const std::u16string& k) {
    // Ten digits are enough for the largest index and cannot overflow the 64-bit sum. "0" is an
    // index, "01" is an ordinary name.
    if (k.empty() || k.size() > 10 || (k.size() > 1 && k[0] == u'0')) return std::nullopt;
    std::uint64_t v = 0;
    for (char16_t c : k) {
      if (c < u'0' || c > u'9') return std::nullopt;
      v = v * 10 + (c - u'0');
    }
    // 4294967294 is the last index; 4294967295 is sorted among the names.
    if (v >= 0xffffffffull) return std::nullopt;
    return static_cast<std::uint32_t>(v);
  }

  // Writes the members in JavaScript's order: {"b":1,"10":2,"2":3} becomes {"2":3,"10":2,"b":1}.
  // Values are moved out of the members, so the list is spent afterwards.
  void write_object(std::vector<Member>& members) {
    std::vector<std::pair<std::uint32_t, std::size_t>> indexed;
    std::vector<std::size_t> named;
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (auto ix = index_key(members[i].key)) indexed.emplace_back(*ix, i);
      else named.push_back(i);
    }
    // Sorts by number, not by text, so 2 comes before 10. Keys are distinct by now, so no two
    // indexes tie.
    std::sort(indexed.begin(), indexed.end());
    out_ += '{';
    bool first = true;
    ValueObject object;
    // Writes the text and fills the value in the same pass, which keeps both in the same order.
    auto member = [&](std::size_t i) {
      if (!first) out_ += ',';
      first = false;
      write_string(members[i].key);
      out_ += ':';
      out_ += members[i].text;
      if (values_) object.emplace_back(utf8(members[i].key), std::move(members[i].value));
    };
    for (const auto& [ix, i] : indexed) member(i);
    for (std::size_t i : named) member(i);
    out_ += '}';
    if (values_) value_ = Value::object(std::move(object));
  }

  std::string_view in_;
  bool values_;
  std::size_t pos_ = 0;
  std::string out_;
  // The value finished last, set only with values_; run() moves it into its container before the
  // next one is read.
  Value value_;
};

}  // namespace

std::optional<std::string> normalize_json(std::string_view text) {
  // Without values only the text is built.
  Normalizer n(text, false);
  if (!n.run()) return std::nullopt;
  return n.take();
}

Value json_value(std::string_view text) {
  // The bare word is not JSON, so it is caught before parsing. A text that fails to parse gives
  // the same result, so callers cannot tell the two apart.
  if (text == "undefined") return Value::undefined();
  Normalizer n(text, true);
  return n.run() ? n.take_value() : Value::undefined();
}

}  // namespace tolvarine::crdt::detail
