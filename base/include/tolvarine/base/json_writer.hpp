#pragma once
// The JSON writer: a streaming builder of one JSON text, in the compact form
// (no blanks, no line breaks) or the pretty form (two-space indentation, one
// member or element per line, "[]" and "{}" for empty containers, no line
// break after the last bracket).
//
// Strings are written as UTF-8 with the standard escapes: quotation mark,
// backslash, \b \f \n \r \t and \u00XX for the other control characters.
// Bytes that are not valid UTF-8 are written as U+FFFD, so the text always
// reads back. Floats use the shortest round-trip texts of float_text.hpp; a
// float that is not finite is written as null.
//
// write_value(writer, v) writes any value that read_value (json_reader.hpp)
// reads: bool, integers, float, double, char32_t, std::string, optional,
// vector, set, map with text keys, pair, tuple, array, Value, enumerations
// with json_variant_names (the names in the order of the values 0, 1, 2...),
// records with json_record and types with json_write.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "tolvarine/base/boxed_optional.hpp"

namespace tolvarine::base::json {

enum class Layout : std::uint8_t { compact, pretty };

class Writer {
 public:
  explicit Writer(Layout layout = Layout::compact);

  void begin_object();
  void end_object();
  void begin_array();
  void end_array();
  // The key of the next object member; the member's value follows.
  void key(std::string_view name);

  void string(std::string_view text);
  void boolean(bool value);
  void null();
  void unsigned_integer(std::uint64_t value);
  void signed_integer(std::int64_t value);
  template <class Int>
  requires std::is_integral_v<Int> &&(!std::is_same_v<Int, bool>)void integer(Int value) {
    if constexpr (std::is_signed_v<Int>) signed_integer(value);
    else unsigned_integer(value);
  }
  void f32(float value);
  void f64(double value);
  // A value that is already a complete JSON text.
  void raw(std::string_view json_text);

  // Makes room for `bytes` of text before anything is written.
  void reserve(std::size_t bytes) { out_.reserve(bytes); }

  const std::string& text() const { return out_; }
  std::string take() { return std::move(out_); }

 private:
  void before_value();
  void open(char bracket);
  void close(char bracket);
  void newline_indent(std::size_t level);

  std::string out_;
  std::vector<bool> has_items_;  // one per open container
  Layout layout_;
  bool after_key_ = false;
};

// Appends text as a JSON string (quotes included) to out.
void append_string(std::string& out, std::string_view text);

// A JSON value tree: any well-formed JSON value kept whole. An integer that
// fits 64 bits is kept as an integer (unsigned when not negative); any other
// number as a 64-bit float. Object members are kept in key order; a key given
// twice keeps its last value.
struct Value {
  using Array = std::vector<Value>;
  using Object = std::map<std::string, Value>;
  std::variant<std::nullptr_t, bool, std::uint64_t, std::int64_t, double, std::string, Array, Object> data = nullptr;

  bool is_null() const { return std::holds_alternative<std::nullptr_t>(data); }
  friend bool operator==(const Value&, const Value&) = default;
};

template <class T>
void write_value(Writer& w, const T& v);

namespace detail {

template <class T>
struct is_optional : std::false_type {};
template <class T>
struct is_optional<std::optional<T>> : std::true_type {};
template <class T>
struct is_optional<BoxedOptional<T>> : std::true_type {};
template <class T>
struct is_vector : std::false_type {};
template <class T, class A>
struct is_vector<std::vector<T, A>> : std::true_type {};
template <class T>
struct is_set : std::false_type {};
template <class T, class C, class A>
struct is_set<std::set<T, C, A>> : std::true_type {};
template <class T>
struct is_text_map : std::false_type {};
template <class T, class C, class A>
struct is_text_map<std::map<std::string, T, C, A>> : std::true_type {};
template <class T>
struct is_pair : std::false_type {};
template <class A, class B>
struct is_pair<std::pair<A, B>> : std::true_type {};
template <class T>
struct is_tuple : std::false_type {};
template <class... T>
struct is_tuple<std::tuple<T...>> : std::true_type {};
template <class T>
struct is_array : std::false_type {};
template <class T, std::size_t N>
struct is_array<std::array<T, N>> : std::true_type {};

template <class T>
concept has_json_write = requires(Writer& w, const T& v) {
  json_write(w, v);
};
template <class T>
concept has_json_record = requires {
  json_record(std::type_identity<T>{});
};
template <class T>
concept has_variant_names = std::is_enum_v<T> && requires(T v) {
  { json_variant_names(v) } -> std::convertible_to<std::span<const std::string_view>>;
};

template <class T>
inline constexpr auto record_table = json_record(std::type_identity<T>{});

void write_tree(Writer& w, const Value& v);

}  // namespace detail

template <class T>
void write_value(Writer& w, const T& v) {
  if constexpr (detail::has_json_write<T>) {
    json_write(w, v);
  } else if constexpr (detail::has_json_record<T>) {
    w.begin_object();
    for (const auto& f : detail::record_table<T>.fields) {
      w.key(f.name);
      f.write(w, v);
    }
    w.end_object();
  } else if constexpr (detail::has_variant_names<T>) {
    const std::span<const std::string_view> names = json_variant_names(v);
    const auto index = static_cast<std::size_t>(v);
    w.string(index < names.size() ? names[index] : std::string_view{});
  } else if constexpr (std::is_same_v<T, bool>) {
    w.boolean(v);
  } else if constexpr (std::is_same_v<T, char32_t>) {
    std::string s;
    const auto c = static_cast<std::uint32_t>(v);
    if (c < 0x80) {
      s += static_cast<char>(c);
    } else if (c < 0x800) {
      s += static_cast<char>(0xC0 | (c >> 6));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      s += static_cast<char>(0xE0 | (c >> 12));
      s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (c >> 18));
      s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    }
    w.string(s);
  } else if constexpr (std::is_integral_v<T>) {
    w.integer(v);
  } else if constexpr (std::is_same_v<T, float>) {
    w.f32(v);
  } else if constexpr (std::is_same_v<T, double>) {
    w.f64(v);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    w.string(v);
  } else if constexpr (std::is_same_v<T, Value>) {
    detail::write_tree(w, v);
  } else if constexpr (detail::is_optional<T>::value) {
    if (v) write_value(w, *v);
    else w.null();
  } else if constexpr (detail::is_vector<T>::value || detail::is_set<T>::value || detail::is_array<T>::value) {
    w.begin_array();
    for (const auto& e : v) write_value(w, e);
    w.end_array();
  } else if constexpr (detail::is_text_map<T>::value) {
    w.begin_object();
    for (const auto& [k, e] : v) {
      w.key(k);
      write_value(w, e);
    }
    w.end_object();
  } else if constexpr (detail::is_pair<T>::value || detail::is_tuple<T>::value) {
    w.begin_array();
    std::apply([&](const auto&... e) { (write_value(w, e), ...); }, v);
    w.end_array();
  } else {
    static_assert(sizeof(T) == 0, "no JSON form for this type");
  }
}

// Writes the values as one array, the form of a type kept as a tuple.
template <class... T>
void write_tuple(Writer& w, const T&... members) {
  w.begin_array();
  (write_value(w, members), ...);
  w.end_array();
}

// The whole JSON text of one value.
template <class T>
std::string to_text(const T& v, Layout layout = Layout::compact) {
  Writer w(layout);
  write_value(w, v);
  return w.take();
}

}  // namespace tolvarine::base::json
