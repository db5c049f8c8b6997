/*
 * Builds JSON text piece by piece in one string, compact or indented. Keys and values pass through
 * before_value, which uses a stack with one flag per open container to decide on commas and line
 * breaks. Containers must be closed in the reverse order of opening, and a key must be followed by
 * its value. write_tree makes the same calls from a finished Value.
 */
#include "tolvarine/base/json_writer.hpp"

#include <charconv>
#include <cmath>

#include "json_utf8.hpp"
#include "tolvarine/base/float_text.hpp"

namespace tolvarine::base::json {
namespace {

// 0: written as it is; 'u': \u00XX; other: the letter after the backslash.
constexpr std::array<char, 256> escape_table = [] {
  std::array<char, 256> t{};
  for (int c = 0; c < 0x20; ++c) t[static_cast<std::size_t>(c)] = 'u';
  t['\b'] = 'b';
  t['\f'] = 'f';
  t['\n'] = 'n';
  t['\r'] = 'r';
  t['\t'] = 't';
  t['"'] = '"';
  t['\\'] = '\\';
  return t;
}();

}  // namespace

void append_string(std::string& out, std::string_view text) {
  out += '"';
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  // Bytes from start up to i need no change and are not yet copied; they go out in one append at
  // the next escape, bad byte or end of text.
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      const char e = escape_table[c];
      if (e == 0) {
        ++i;
        continue;
      }
      out.append(text.data() + start, i - start);
      out += '\\';
      out += e;
      if (e == 'u') {
        static constexpr char hex[] = "0123456789abcdef";
        out += "00";
        out += hex[c >> 4];
        out += hex[c & 0xF];
      }
      start = ++i;
      continue;
    }
    const std::size_t len = detail::utf8_sequence_length(s + i, n - i);
    if (len == 0) {
      out.append(text.data() + start, i - start);
      out += "\xEF\xBF\xBD";  // U+FFFD for a byte that is not valid UTF-8
      // Only one byte is skipped, so the cut-off sequence E2 82 gives two replacement characters.
      start = ++i;
    } else {
      i += len;
    }
  }
  out.append(text.data() + start, n - start);
  out += '"';
}

Writer::Writer(Layout layout) : layout_(layout) { out_.reserve(128); }

void Writer::newline_indent(std::size_t level) {
  out_ += '\n';
  out_.append(2 * level, ' ');
}

// A value after a key follows the colon directly, with no comma or indent. At top level nothing is
// written, so two values there would run together.
void Writer::before_value() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (has_items_.empty()) return;
  if (has_items_.back()) out_ += ',';
  has_items_.back() = true;
  if (layout_ == Layout::pretty) newline_indent(has_items_.size());
}

void Writer::open(char bracket) {
  before_value();
  out_ += bracket;
  has_items_.push_back(false);
}

// Needs an open container, and the caller must pass the matching bracket. An empty one closes on
// the same line, as in [].
void Writer::close(char bracket) {
  const bool had_items = has_items_.back();
  has_items_.pop_back();
  if (had_items && layout_ == Layout::pretty) newline_indent(has_items_.size());
  out_ += bracket;
}

void Writer::begin_object() { open('{'); }
void Writer::end_object() { close('}'); }
void Writer::begin_array() { open('['); }
void Writer::end_array() { close(']'); }

void Writer::key(std::string_view name) {
  before_value();
  append_string(out_, name);
  out_ += layout_ == Layout::pretty ? ": " : ":";
  after_key_ = true;
}

void Writer::string(std::string_view text) {
  before_value();
  append_string(out_, text);
}

void Writer::boolean(bool value) {
  before_value();
  out_ += value ? "true" : "false";
}

void Writer::null() {
  before_value();
  out_ += "null";
}

void Writer::unsigned_integer(std::uint64_t value) {
  before_value();
  // The longest value has 20 digits, so to_chars cannot run out of room.
  char buf[24];
  out_.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

void Writer::signed_integer(std::int64_t value) {
  before_value();
  char buf[24];
  out_.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

void Writer::f32(float value) {
  before_value();
  // JSON has no form for NaN or infinity.
  if (std::isfinite(value)) append_f32(out_, value);
  else out_ += "null";
}

void Writer::f64(double value) {
  before_value();
  if (std::isfinite(value)) append_f64(out_, value);
  else out_ += "null";
}

// The text is neither checked nor escaped, so it must be one complete JSON value.
void Writer::raw(std::string_view json_text) {
  before_value();
  out_ += json_text;
}

namespace detail {

// The recursion goes as deep as the nesting of v.
void write_tree(Writer& w, const Value& v) {
  std::visit(
      [&](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, std::nullptr_t>) w.null();
        else if constexpr (std::is_same_v<X, Value::Array>) {
          w.begin_array();
          for (const auto& e : x) write_tree(w, e);
          w.end_array();
        } else if constexpr (std::is_same_v<X, Value::Object>) {
          w.begin_object();
          for (const auto& [k, e] : x) {
            w.key(k);
            write_tree(w, e);
          }
          w.end_object();
        } else {
          write_value(w, x);
        }
      },
      v.data);
}

}  // namespace detail
}  // namespace tolvarine::base::json
