#pragma once
// The strict JSON reader: a pull cursor over one UTF-8 text, read in one pass
// with no intermediate tree. Record readers advance it value by value.
//
// Rules that hold everywhere:
// - Whitespace is exactly space, tab, line feed and carriage return.
// - Every array or object that is read (not skipped) takes one level of the
//   remaining depth, which starts at 128; opening one when the counter would
//   reach zero fails with "recursion limit exceeded", so at most 127 levels
//   nest. The level is given back when the container is closed.
// - Values of unknown keys are skipped: checked to be well-formed JSON and
//   thrown away, without taking levels and without recursion, so any nesting
//   depth is skipped in constant stack space.
// - Every failure is an Error with a message and the line and column where
//   reading stopped. After a failure the reader is spent.
//
// Records are read through a table of their fields (record(), field()): one
// table serves the object form (keys in any order, unknown keys skipped,
// duplicates rejected, missing required keys rejected) and the positional
// array form (values in field order), and json_writer.hpp writes the same
// table back as an object. The hooks are found by argument-dependent lookup
// in the record's own namespace:
//
//   enum class MaskingTapeShape : std::uint8_t { Strip, Box };
//   inline std::span<const std::string_view> json_variant_names(MaskingTapeShape) {
//     static constexpr std::string_view names[] = {"Strip", "Box"};
//     return names;
//   }
//   constexpr auto json_record(std::type_identity<MaskingTapeData>) {
//     using R = MaskingTapeData;
//     using json::field;
//     return json::record<R>("MaskingTapeData", field<&R::id>("id"), field<&R::shape>("shape"),
//                            field<&R::flash_ms>("flash_ms", json::Presence::optional), ...);
//   }
//   auto tape = json::read_document<MaskingTapeData>(text);   // or json::read_value(reader, tape)
//   std::string text = json::to_text(tape, json::Layout::pretty);
//
// A field may name its own reader and writer: field<&R::theme, &read_theme, &write_theme>("theme"),
// with read_theme(Reader&, AppTheme&) -> Result<void> and write_theme(Writer&, const AppTheme&);
// field<&R::pulse, &json::read_lenient<Pulse>>("pulse", Presence::defaulted) reads leniently.
// Any other type can take part through json_read(Reader&, T&) and json_write(Writer&, const T&).

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "tolvarine/base/json_writer.hpp"
#include "tolvarine/base/result.hpp"

namespace tolvarine::base::json {

struct Error {
  std::string message;
  std::uint32_t line = 0;    // from 1
  std::uint32_t column = 0;  // bytes from the start of the line
  // The name, when the value was an enumeration name the reader does not know.
  std::string unknown_name;
  // "<message> at line L column C"
  std::string text() const;
  friend bool operator==(const Error&, const Error&) = default;
};

template <class T>
using Result = tolvarine::Result<T, Error>;

// Returns the error of a failed Result<...> expression from the enclosing
// function, which returns a json::Result.
// Each use names its result apart, so that one inside the expression of
// another (in a lambda) shadows nothing.
#define TOLVARINE_JSON_TRY(expr) TOLVARINE_JSON_TRY_AS(TOLVARINE_JSON_TRY_NAME(tolvarine_json_try_, __COUNTER__), expr)
#define TOLVARINE_JSON_TRY_NAME(prefix, n) TOLVARINE_JSON_TRY_JOIN(prefix, n)
#define TOLVARINE_JSON_TRY_JOIN(prefix, n) prefix##n
#define TOLVARINE_JSON_TRY_AS(name, expr)                                            \
  do {                                                                               \
    if (auto name = (expr); !name) return ::tl::unexpected(std::move(name).error()); \
  } while (false)

inline constexpr std::uint8_t default_depth = 128;

// What the next value is, judged by its first byte.
enum class Kind : std::uint8_t { end, null, boolean, number, string, array, object, other };

// A JSON number as read: an integer without fraction or exponent that fits 64
// bits is unsigned (not negative) or signed (negative); anything else is floating.
struct Number {
  enum class Type : std::uint8_t { unsigned_integer, signed_integer, floating };
  Type type = Type::unsigned_integer;
  std::uint64_t u = 0;
  std::int64_t i = 0;
  double f = 0.0;
};

namespace detail {
// Bytes inside a string: 0 plain ASCII, 1 the closing quotation mark, 2 one
// that needs a closer look (backslash, control character, non-ASCII).
inline constexpr auto string_byte_class = [] {
  std::array<unsigned char, 256> k{};
  for (int c = 0; c < 256; ++c) k[c] = c < 0x20 || c >= 0x80 || c == '\\' ? 2 : c == '"' ? 1 : 0;
  return k;
}();
}  // namespace detail

// Element state of one array or object being read: whether the next item is
// the first (no separator before it).
class Items {
 public:
  Items() = default;

 private:
  friend class Reader;
  bool first_ = true;
};

// An enumeration value's name as read: the variant's index, and whether it
// came as the key of a one-key object (whose value and closing brace follow).
struct VariantHead {
  std::size_t index = 0;
  bool in_object = false;
};

// Reads from a text that must outlive the reader.
class Reader {
 public:
  explicit Reader(std::string_view input, std::uint8_t depth = default_depth) : in_(input), depth_(depth) {}

  std::string_view input() const { return in_; }
  std::size_t position() const { return pos_; }
  std::uint8_t remaining_depth() const { return depth_; }

  // Names of a newer version. Given a list, the reader takes an enumeration
  // name it does not know as missing from what holds it: a record field that
  // is not required keeps the value it had, an element of a list, set or map
  // is left out, and anything else (a required field, one half of a pair)
  // passes the name on to what holds it in turn. Each such name is added to
  // the list. Without a list (the default) the name fails the read.
  void keep_unknown_names(std::vector<std::string>* names) { unknown_names_ = names; }
  std::vector<std::string>* unknown_names() const { return unknown_names_; }

  // Skips whitespace and returns the next byte (0 to 255), or -1 at the end.
  int peek() {
    skip_ws();
    return pos_ < in_.size() ? static_cast<unsigned char>(in_[pos_]) : -1;
  }
  Kind peek_kind();
  // The whole-document end: only whitespace may follow ("trailing characters").
  Result<void> finish();

  // An error with the given message at the next byte.
  Error error(std::string_view message) const;
  // Reads the value at the cursor to name it: "invalid type: <found>, expected
  // <expected>" (or the syntax error met while reading it).
  Error invalid_type(std::string_view expected);
  // "invalid length <count>, expected <expected>"
  Error invalid_length(std::size_t count, std::string_view expected) const;

  // Scalars. Each skips leading whitespace; a value of another kind gives an
  // invalid-type error.
  // The view stays valid until the next string or key is read.
  Result<std::string_view> string_view() {
    if (peek() == '"') return read_string_body();
    return string_view_other();
  }
  Result<std::string> string();
  Result<bool> boolean();
  Result<void> null();  // expected text "unit"
  Result<Number> number(std::string_view expected) {
    const int c = peek();
    if (c == '-' || (c >= '0' && c <= '9')) return read_number();
    return number_other(expected);
  }
  // An integer in the range of Int: a fraction or exponent is an invalid type,
  // an integer outside the range an invalid value.
  template <class Int>
  Result<Int> integer();
  Result<std::uint8_t> u8() { return integer<std::uint8_t>(); }
  Result<std::uint16_t> u16() { return integer<std::uint16_t>(); }
  Result<std::uint32_t> u32() { return integer<std::uint32_t>(); }
  Result<std::uint64_t> u64() { return integer<std::uint64_t>(); }
  Result<std::int8_t> i8() { return integer<std::int8_t>(); }
  Result<std::int16_t> i16() { return integer<std::int16_t>(); }
  Result<std::int32_t> i32() { return integer<std::int32_t>(); }
  Result<std::int64_t> i64() { return integer<std::int64_t>(); }
  // Any number, to the nearest float (numbers with fraction or exponent go
  // through the nearest double; beyond the float range they become infinite).
  Result<float> f32();
  Result<double> f64();
  // A string holding exactly one character.
  Result<char32_t> character();

  // Any well-formed value, thrown away; takes no levels.
  Result<void> skip();
  // Any well-formed value, taking levels like a read value; returns its text.
  Result<std::string_view> capture();

  // Arrays. begin_array takes a level; next_element tells whether an element
  // follows (handling separators; false at the closing bracket); end_array
  // closes and gives the level back. After a fixed number of elements a
  // further one gives "trailing characters".
  Result<void> begin_array(std::string_view expected = "a sequence") {
    if (peek() == '[' && depth_ > 1) {
      --depth_;
      ++pos_;
      return {};
    }
    return open_other('[', expected);
  }
  Result<bool> next_element(Items& items) {
    skip_ws();
    if (pos_ < in_.size()) {
      const char c = in_[pos_];
      if (c == ']') return false;
      if (items.first_) {
        items.first_ = false;
        return true;
      }
      if (c == ',') {
        const std::size_t p = after_ws(pos_ + 1);
        if (p < in_.size() && in_[p] != ']') {
          pos_ = p;
          return true;
        }
      }
    }
    return next_element_other(items);
  }
  Result<void> end_array() {
    if (peek() == ']') {
      ++pos_;
      ++depth_;
      return {};
    }
    return end_array_other();
  }

  // Objects. next_key reads the next key (no value after the closing brace);
  // colon then consumes the `:` before the member's value.
  Result<void> begin_object(std::string_view expected = "a map") {
    if (peek() == '{' && depth_ > 1) {
      --depth_;
      ++pos_;
      return {};
    }
    return open_other('{', expected);
  }
  Result<std::optional<std::string_view>> next_key(Items& items) {
    skip_ws();
    if (pos_ < in_.size()) {
      const char c = in_[pos_];
      if (c == '}') return std::optional<std::string_view>{};
      if (items.first_) {
        if (c == '"') {
          items.first_ = false;
          return key_body();
        }
      } else if (c == ',') {
        const std::size_t p = after_ws(pos_ + 1);
        if (p < in_.size() && in_[p] == '"') {
          pos_ = p;
          return key_body();
        }
      }
    }
    return next_key_other(items);
  }
  Result<void> colon() {
    if (peek() == ':') {
      ++pos_;
      return {};
    }
    return colon_other();
  }
  Result<void> end_object() {
    if (peek() == '}') {
      ++pos_;
      ++depth_;
      return {};
    }
    return end_object_other();
  }

  // Enumerations. unit_variant reads a variant carrying nothing: its name as a
  // string, or a one-key object whose value is null. variant_head reads only
  // the name (string form, or the key and `:` of the object form); the caller
  // reads what the variant carries, then calls variant_end.
  Result<std::size_t> unit_variant(std::span<const std::string_view> names);
  Result<VariantHead> variant_head(std::span<const std::string_view> names);
  Result<void> variant_end(const VariantHead& head);
  // "invalid type: unit variant, expected <expected>" for a variant that must
  // carry a value ("newtype variant", "struct variant") given by name only.
  Error unit_variant_given(std::string_view expected) const;

 private:
  Error error_at(std::size_t position, std::string message) const;
  Error eof_value() const;
  Result<void> take_level();
  // The string whose opening quotation mark is at the cursor. Short plain
  // ASCII strings, the most common, are found here; anything else goes on
  // out of line from where this scan stopped.
  // (Results are built in place: a small value assembled apart and then
  // copied whole stalls on the copy.)
  Result<std::string_view> read_string_body() {
    const std::size_t start = pos_ + 1;
    if (const std::size_t end = short_string_end(start); end != npos_)
      return Result<std::string_view>(tl::in_place, in_.data() + start, end - start);
    return read_string_rest(start);
  }
  Result<std::optional<std::string_view>> key_body() {
    using Key = Result<std::optional<std::string_view>>;
    const std::size_t start = pos_ + 1;
    if (const std::size_t end = short_string_end(start); end != npos_)
      return Key(tl::in_place, std::in_place, in_.data() + start, end - start);
    auto key = read_string_rest(start);
    if (!key) return tl::unexpected(std::move(key).error());
    return Key(tl::in_place, std::in_place, key->data(), key->size());
  }
  // Where a string of at most 16 plain ASCII bytes from start ends (its
  // closing quotation mark, after which the cursor is left), or npos_ with
  // the cursor where a closer look is due.
  std::size_t short_string_end(std::size_t start) {
    const std::size_t limit = std::min(in_.size(), start + 16);
    std::size_t p = start;
    for (; p < limit; ++p) {
      const unsigned char k = detail::string_byte_class[static_cast<unsigned char>(in_[p])];
      if (k == 0) continue;
      if (k == 1) {
        pos_ = p + 1;
        return p;
      }
      break;
    }
    pos_ = p;
    return npos_;
  }
  static constexpr std::size_t npos_ = static_cast<std::size_t>(-1);
  Result<std::string_view> read_string_rest(std::size_t start);
  Result<std::string_view> string_view_other();
  Result<Number> number_other(std::string_view expected);
  Result<void> open_other(char open, std::string_view expected);
  Result<bool> next_element_other(Items& items);
  Result<void> end_array_other();
  Result<std::optional<std::string_view>> next_key_other(Items& items);
  Result<void> colon_other();
  Result<void> end_object_other();
  static bool is_ws(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
  std::size_t after_ws(std::size_t p) const {
    while (p < in_.size() && is_ws(in_[p])) ++p;
    return p;
  }
  Result<void> skip_string();
  Result<Number> read_number() {
    Result<Number> out;
    if (const char* message = scan_number(*out)) out = tl::unexpected(error(message));
    return out;
  }
  // Reads the number at the cursor into out; the message of a failure.
  const char* scan_number(Number& out);
  Result<void> literal(std::string_view rest);
  Result<void> skip_any(bool counted);
  Result<std::size_t> match_variant(std::string_view name, std::span<const std::string_view> names) const;
  void skip_ws() {
    // Compact text has no whitespace: one look at a byte above space ends it.
    if (pos_ < in_.size() && static_cast<unsigned char>(in_[pos_]) > ' ') return;
    pos_ = after_ws(pos_);
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  std::string scratch_;
  std::uint8_t depth_;
  std::vector<std::string>* unknown_names_ = nullptr;
};

// "invalid type: <the number>, expected <expected>" and "invalid value: ...".
std::string invalid_type_text(const Number& n, std::string_view expected);
// "unknown variant `x`, expected one of `A`, `B`, `C`" ("expected `A` or
// `B`" with two names): the error of a name no variant has.
std::string unknown_variant_text(std::string_view given, std::span<const std::string_view> names);
std::string invalid_value_text(const Number& n, std::string_view expected);

template <class Int>
Result<Int> Reader::integer() {
  static_assert(std::is_integral_v<Int> && !std::is_same_v<Int, bool>);
  constexpr std::string_view expected = std::is_signed_v<Int> ? (sizeof(Int) == 1   ? "i8"
                                                                 : sizeof(Int) == 2 ? "i16"
                                                                 : sizeof(Int) == 4 ? "i32"
                                                                                    : "i64")
                                                              : (sizeof(Int) == 1   ? "u8"
                                                                 : sizeof(Int) == 2 ? "u16"
                                                                 : sizeof(Int) == 4 ? "u32"
                                                                                    : "u64");
  const int c = peek();
  if (c != '-' && (c < '0' || c > '9')) return tl::unexpected(number_other(expected).error());
  Number n;
  if (const char* message = scan_number(n)) return tl::unexpected(error(message));
  switch (n.type) {
    case Number::Type::unsigned_integer:
      if (n.u <= static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return static_cast<Int>(n.u);
      break;
    case Number::Type::signed_integer:
      if constexpr (std::is_signed_v<Int>) {
        if (n.i >= static_cast<std::int64_t>(std::numeric_limits<Int>::min())) return static_cast<Int>(n.i);
      }
      break;
    case Number::Type::floating: return tl::unexpected(error(invalid_type_text(n, expected)));
  }
  return tl::unexpected(error(invalid_value_text(n, expected)));
}

// ---------------------------------------------------------------------------
// Record tables.

enum class Presence : std::uint8_t {
  // Object form: a missing key is an error. Array form: the element must stand.
  required,
  // Object form: a missing key leaves the field as it was (none for an
  // optional value). Array form: the element must stand (null for none).
  optional,
  // Both forms: a missing key, or an array that ends before the field, leaves
  // the field at the value it had on entry (the default).
  defaulted,
};

template <class R>
struct Field {
  std::string_view name;
  Presence presence;
  Result<void> (*read)(Reader&, R&);
  void (*write)(Writer&, const R&);
};

template <class R, std::size_t N>
struct Record {
  std::string_view kind;  // "struct" or "struct variant"
  std::string_view name;
  std::array<Field<R>, N> fields;
};

// The record's table: record<R>("MaskingTapeData", field<&R::id>("id"), ...).
template <class R, class... F>
constexpr Record<R, sizeof...(F)> record(std::string_view name, F... fields) {
  return {"struct", name, {fields...}};
}
// The fields of an enumeration variant that carries named fields, as in
// struct_variant<R>("PatchOperation::InsertNote", ...).
template <class R, class... F>
constexpr Record<R, sizeof...(F)> struct_variant(std::string_view name, F... fields) {
  return {"struct variant", name, {fields...}};
}

template <class T>
Result<void> read_value(Reader& r, T& v);

namespace detail {
template <class M>
struct member;
template <class R, class V>
struct member<V R::*> {
  using record = R;
  using value = V;
};
template <auto M, auto Read>
Result<void> read_member(Reader& r, typename member<decltype(M)>::record& rec) {
  if (r.unknown_names() == nullptr) return Read(r, rec.*M);
  // A read that may end on an unknown name leaves the field as it was.
  auto value = rec.*M;
  TOLVARINE_JSON_TRY(Read(r, value));
  rec.*M = std::move(value);
  return {};
}

// Reads one value through read(trial), on a copy of the reader. When the
// reader keeps unknown names and the read failed on one, the value is
// skipped, the name noted and false given; any other failure is returned.
template <class F>
Result<bool> read_or_skip_unknown(Reader& r, F&& read) {
  Reader trial = r;
  Result<void> status = read(trial);
  if (status) {
    r = std::move(trial);
    return true;
  }
  if (status.error().unknown_name.empty() || r.unknown_names() == nullptr)
    return tl::unexpected(std::move(status).error());
  TOLVARINE_JSON_TRY(r.skip());
  r.unknown_names()->push_back(std::move(status.error().unknown_name));
  return false;
}
template <auto M, auto Write>
void write_member(Writer& w, const typename member<decltype(M)>::record& rec) {
  Write(w, rec.*M);
}
}  // namespace detail

template <auto M>
using member_value_t = typename detail::member<decltype(M)>::value;

// One field of a record: the member, its key and presence; the value is read
// by Read and written by Write (by default read_value and write_value of the
// member's type).
template <auto M, auto Read = &read_value<member_value_t<M>>, auto Write = &write_value<member_value_t<M>>>
constexpr Field<typename detail::member<decltype(M)>::record> field(std::string_view name,
                                                                    Presence presence = Presence::required) {
  return {name, presence, &detail::read_member<M, Read>, &detail::write_member<M, Write>};
}

namespace detail {
// The record reading frame, shared by every record type.
struct RecordAccess {
  std::string_view kind;
  std::string_view name;
  std::size_t count;
  const void* table;
  std::string_view (*name_of)(const void* table, std::size_t index);
  Presence (*presence_of)(const void* table, std::size_t index);
  Result<void> (*read_field)(Reader& r, const void* table, std::size_t index, void* record);
};
Result<void> read_record_frame(Reader& r, const RecordAccess& access, void* record);
}  // namespace detail

// Reads a record in its object or array form into rec. Fields that are not
// given keep the values rec has on entry; after a failure rec is undefined.
template <class R, std::size_t N>
Result<void> read_record(Reader& r, const Record<R, N>& table, R& rec);

// A lenient value: read whole as any well-formed JSON value (a syntax error,
// or nesting beyond the remaining depth, is an error), then interpreted as T
// by T's own rules, starting from T{}; when the interpretation fails, v is
// left as it was (its fallback) and reading goes on.
template <class T>
Result<void> read_lenient(Reader& r, T& v) {
  auto text = r.capture();
  if (!text) return tl::unexpected(std::move(text).error());
  Reader inner(*text, r.remaining_depth());
  inner.keep_unknown_names(r.unknown_names());
  T parsed{};
  if (auto status = read_value(inner, parsed)) v = std::move(parsed);
  else if (r.unknown_names() && !status.error().unknown_name.empty())
    r.unknown_names()->push_back(std::move(status.error().unknown_name));
  return {};
}

// A whole document: one value, whitespace around it and nothing else. The
// value is read into initial (which holds the defaults of unset fields).
template <class T>
Result<T> read_document(std::string_view text, T initial = T{}) {
  Reader r(text);
  TOLVARINE_JSON_TRY(read_value(r, initial));
  TOLVARINE_JSON_TRY(r.finish());
  return initial;
}

// Calls element(r) for each element of an array.
template <class F>
Result<void> read_list(Reader& r, F&& element) {
  TOLVARINE_JSON_TRY(r.begin_array());
  Items items;
  for (;;) {
    auto more = r.next_element(items);
    if (!more) return tl::unexpected(std::move(more).error());
    if (!*more) break;
    TOLVARINE_JSON_TRY(element(r));
  }
  return r.end_array();
}

// Calls member(key, r) for each member of an object, with the cursor at the
// member's value; the key view is valid until member reads a string.
template <class F>
Result<void> read_members(Reader& r, F&& member) {
  TOLVARINE_JSON_TRY(r.begin_object());
  Items items;
  for (;;) {
    auto key = r.next_key(items);
    if (!key) return tl::unexpected(std::move(key).error());
    if (!*key) break;
    TOLVARINE_JSON_TRY(r.colon());
    TOLVARINE_JSON_TRY(member(**key, r));
  }
  return r.end_object();
}

namespace detail {
template <class T>
concept has_json_read = requires(Reader& r, T& v) {
  { json_read(r, v) } -> std::same_as<Result<void>>;
};
Result<void> read_tree(Reader& r, Value& v);

template <class T, std::size_t... I>
Result<void> read_tuple_items(Reader& r, T& v, std::string_view expected, std::index_sequence<I...>) {
  Items items;
  Result<void> status;
  auto one = [&](auto& e, std::size_t index) -> bool {
    auto more = r.next_element(items);
    if (!more) {
      status = tl::unexpected(std::move(more).error());
      return false;
    }
    if (!*more) {
      status = tl::unexpected(r.invalid_length(index, expected));
      return false;
    }
    status = read_value(r, e);
    return status.has_value();
  };
  (void)(one(std::get<I>(v), I) && ...);
  return status;
}

template <class R, std::size_t N>
std::string_view field_name(const void* table, std::size_t index) {
  return static_cast<const Record<R, N>*>(table)->fields[index].name;
}
template <class R, std::size_t N>
Presence field_presence(const void* table, std::size_t index) {
  return static_cast<const Record<R, N>*>(table)->fields[index].presence;
}
template <class R, std::size_t N>
Result<void> read_field(Reader& r, const void* table, std::size_t index, void* rec) {
  return static_cast<const Record<R, N>*>(table)->fields[index].read(r, *static_cast<R*>(rec));
}
}  // namespace detail

// Reads a fixed array of values into the given members, as for a type kept
// as a tuple: read_tuple(r, "a tuple of size 2", point.x, point.y). Fewer
// elements give an invalid length with the expected text, more "trailing
// characters". write_tuple (json_writer.hpp) writes it back.
template <class... T>
Result<void> read_tuple(Reader& r, std::string_view expected, T&... members) {
  TOLVARINE_JSON_TRY(r.begin_array(expected));
  auto refs = std::tie(members...);
  TOLVARINE_JSON_TRY(detail::read_tuple_items(r, refs, expected, std::index_sequence_for<T...>{}));
  return r.end_array();
}

template <class R, std::size_t N>
Result<void> read_record(Reader& r, const Record<R, N>& table, R& rec) {
  const detail::RecordAccess access{table.kind,
                                    table.name,
                                    N,
                                    &table,
                                    &detail::field_name<R, N>,
                                    &detail::field_presence<R, N>,
                                    &detail::read_field<R, N>};
  return detail::read_record_frame(r, access, &rec);
}

template <class T>
Result<void> read_value(Reader& r, T& v) {
  if constexpr (detail::has_json_read<T>) {
    return json_read(r, v);
  } else if constexpr (detail::has_json_record<T>) {
    return read_record(r, detail::record_table<T>, v);
  } else if constexpr (detail::has_variant_names<T>) {
    auto index = r.unit_variant(json_variant_names(v));
    if (!index) return tl::unexpected(std::move(index).error());
    v = static_cast<T>(*index);
    return {};
  } else if constexpr (std::is_same_v<T, bool>) {
    auto b = r.boolean();
    if (!b) return tl::unexpected(std::move(b).error());
    v = *b;
    return {};
  } else if constexpr (std::is_same_v<T, char32_t>) {
    auto c = r.character();
    if (!c) return tl::unexpected(std::move(c).error());
    v = *c;
    return {};
  } else if constexpr (std::is_integral_v<T>) {
    auto n = r.integer<T>();
    if (!n) return tl::unexpected(std::move(n).error());
    v = *n;
    return {};
  } else if constexpr (std::is_same_v<T, float>) {
    auto f = r.f32();
    if (!f) return tl::unexpected(std::move(f).error());
    v = *f;
    return {};
  } else if constexpr (std::is_same_v<T, double>) {
    auto f = r.f64();
    if (!f) return tl::unexpected(std::move(f).error());
    v = *f;
    return {};
  } else if constexpr (std::is_same_v<T, std::string>) {
    auto s = r.string_view();
    if (!s) return tl::unexpected(std::move(s).error());
    v.assign(s->data(), s->size());
    return {};
  } else if constexpr (std::is_same_v<T, Value>) {
    return detail::read_tree(r, v);
  } else if constexpr (detail::is_optional<T>::value) {
    if (r.peek() == 'n') {
      TOLVARINE_JSON_TRY(r.null());
      v.reset();
      return {};
    }
    typename T::value_type inner{};
    TOLVARINE_JSON_TRY(read_value(r, inner));
    v = std::move(inner);
    return {};
  } else if constexpr (detail::is_vector<T>::value || detail::is_set<T>::value) {
    v.clear();
    return read_list(r, [&](Reader& rr) -> Result<void> {
      typename T::value_type e{};
      if (rr.unknown_names() == nullptr) {
        TOLVARINE_JSON_TRY(read_value(rr, e));
      } else {
        auto read = detail::read_or_skip_unknown(rr, [&](Reader& t) { return read_value(t, e); });
        if (!read) return tl::unexpected(std::move(read).error());
        if (!*read) return {};  // an entry of a newer version is left out
      }
      if constexpr (detail::is_vector<T>::value) v.push_back(std::move(e));
      else v.insert(std::move(e));
      return {};
    });
  } else if constexpr (detail::is_text_map<T>::value) {
    v.clear();
    return read_members(r, [&](std::string_view key, Reader& rr) -> Result<void> {
      std::string k(key);
      typename T::mapped_type e{};
      if (rr.unknown_names() == nullptr) {
        TOLVARINE_JSON_TRY(read_value(rr, e));
      } else {
        auto read = detail::read_or_skip_unknown(rr, [&](Reader& t) { return read_value(t, e); });
        if (!read) return tl::unexpected(std::move(read).error());
        if (!*read) return {};
      }
      v.insert_or_assign(std::move(k), std::move(e));
      return {};
    });
  } else if constexpr (detail::is_pair<T>::value || detail::is_tuple<T>::value || detail::is_array<T>::value) {
    constexpr std::size_t n = std::tuple_size_v<T>;
    static constexpr auto expected = [] {
      // "a tuple of size N" / "an array of length N" (N below 100)
      std::array<char, 24> text{};
      const std::string_view head = detail::is_array<T>::value ? "an array of length " : "a tuple of size ";
      std::size_t k = 0;
      for (char c : head) text[k++] = c;
      if (n >= 10) text[k++] = static_cast<char>('0' + n / 10);
      text[k++] = static_cast<char>('0' + n % 10);
      return std::pair{text, k};
    }();
    const std::string_view expected_text(expected.first.data(), expected.second);
    TOLVARINE_JSON_TRY(r.begin_array(expected_text));
    TOLVARINE_JSON_TRY(detail::read_tuple_items(r, v, expected_text, std::make_index_sequence<n>{}));
    return r.end_array();
  } else {
    static_assert(sizeof(T) == 0, "no JSON form for this type");
  }
}

}  // namespace tolvarine::base::json
