#pragma once
// The compact binary encoding: fixed-width little-endian numbers, u64-counted
// texts, byte lists, lists and maps, one tag byte for optional values, u32
// variant indexes for enumerations, records as their fields back to back.
// The bytes carry no names, tags or lengths of records: only a reader that
// knows the layout can read them.
//
// A type takes part by a `Codec<T>` specialisation. Records take part by
// listing their members in layout order (TOLVARINE_FIELDS); enumerations by
// TOLVARINE_ENUM. That one description drives the size pass, the write pass
// and the read pass. The annotation records declare their codecs with
// TOLVARINE_DECLARE_CODEC, so that the passes of each are compiled once, in
// the source of its family, and not by every user of the record.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/records/variant_names.hpp"

namespace tolvarine::core {

static_assert(std::endian::native == std::endian::little, "the compact encoding is written with little-endian copies");

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// ---------------------------------------------------------------------------
// Errors

struct DecodeError {
  enum class Kind { UnexpectedEnd, InvalidTag, InvalidBool, InvalidUtf8, Message };
  Kind kind = Kind::UnexpectedEnd;
  std::uint8_t value = 0;                 // the bad byte of InvalidTag and InvalidBool
  std::size_t valid_up_to = 0;            // InvalidUtf8: valid bytes before the bad sequence
  std::optional<std::uint8_t> error_len;  // InvalidUtf8: length of the bad sequence when known
  std::string message;                    // Message

  static DecodeError unexpected_end() { return {}; }
  static DecodeError invalid_tag(std::uint8_t tag) { return {Kind::InvalidTag, tag, 0, {}, {}}; }
  static DecodeError invalid_bool(std::uint8_t b) { return {Kind::InvalidBool, b, 0, {}, {}}; }
  static DecodeError invalid_utf8(std::size_t valid, std::optional<std::uint8_t> len) {
    return {Kind::InvalidUtf8, 0, valid, len, {}};
  }
  static DecodeError text(std::string m) { return {Kind::Message, 0, 0, {}, std::move(m)}; }
  // "invalid value: integer `5`, expected variant index 0 <= i < 5"
  static DecodeError variant_out_of_range(std::uint32_t index, std::uint32_t count);
  static DecodeError bytes_remaining();

  // A one-line description for logs and error texts.
  std::string description() const;

  friend bool operator==(const DecodeError&, const DecodeError&) = default;
};

inline constexpr std::string_view kBytesRemainingText = "Slice had bytes remaining after deserialization";

template <class T>
using Decoded = Result<T, DecodeError>;

// Lists and maps read from bytes reserve at most this many bytes' worth of
// elements before the elements have actually been read.
inline constexpr std::size_t kReserveCapBytes = 1 << 20;

template <class T>
constexpr std::size_t reserve_count(std::uint64_t claimed) {
  constexpr std::size_t cap = kReserveCapBytes / (sizeof(T) == 0 ? 1 : sizeof(T));
  return claimed < cap ? static_cast<std::size_t>(claimed) : cap;
}

// Index of the first byte of the first bad UTF-8 sequence and its length
// (none when the text ends inside a sequence), or none when all is valid.
struct Utf8Fault {
  std::size_t valid_up_to;
  std::optional<std::uint8_t> error_len;
};
std::optional<Utf8Fault> find_utf8_fault(const std::uint8_t* p, std::size_t n);

// ---------------------------------------------------------------------------
// Cursor over the caller's bytes. Reads check the count first and never pass
// the end; the first failure is kept and ends the decode.

class Reader {
 public:
  explicit Reader(ByteView bytes) : p_(bytes.data()), end_(bytes.data() + bytes.size()), begin_(p_) {}

  std::size_t remaining() const { return static_cast<std::size_t>(end_ - p_); }
  std::size_t position() const { return static_cast<std::size_t>(p_ - begin_); }
  bool failed() const { return failed_; }
  const DecodeError& error() const { return error_; }

  // Takes n bytes or fails with UnexpectedEnd, consuming nothing.
  bool take(std::size_t n, const std::uint8_t*& out) {
    if (remaining() < n) return fail(DecodeError::unexpected_end());
    out = p_;
    p_ += n;
    return true;
  }
  bool fail(DecodeError e) {
    if (!failed_) {
      failed_ = true;
      error_ = std::move(e);
    }
    return false;
  }
  // Drops the failure of a field that may be missing or unreadable.
  void forgive() {
    failed_ = false;
    error_ = {};
    ++forgiven_;
  }
  // How many failures were dropped so far: a record read with a field
  // missing may be a cut or damaged one.
  std::size_t forgiven() const { return forgiven_; }

 private:
  const std::uint8_t* p_;
  const std::uint8_t* end_;
  const std::uint8_t* begin_;
  bool failed_ = false;
  std::size_t forgiven_ = 0;
  DecodeError error_;
};

// Writes into a region sized by the size pass. A write past the region is
// refused and remembered, so a size pass that disagrees with the write pass
// is caught instead of overrunning the buffer.
class Writer {
 public:
  Writer(std::uint8_t* begin, std::size_t size) : cur_(begin), end_(begin + size) {}
  void put(const void* data, std::size_t n) {
    if (n > static_cast<std::size_t>(end_ - cur_)) {
      overflow_ = true;
      return;
    }
    if (n != 0) std::memcpy(cur_, data, n);
    cur_ += n;
  }
  void byte(std::uint8_t b) { put(&b, 1); }
  template <class T>
  void raw(T v) {
    put(&v, sizeof v);
  }
  // True when the region was filled exactly.
  bool exact() const { return !overflow_ && cur_ == end_; }

 private:
  std::uint8_t* cur_;
  std::uint8_t* end_;
  bool overflow_ = false;
};

// ---------------------------------------------------------------------------
// Codecs

inline constexpr std::size_t kVariable = std::numeric_limits<std::size_t>::max();

template <class T, class = void>
struct Codec;

template <class T>
using CodecOf = Codec<std::remove_cvref_t<T>>;

template <class T>
std::size_t encoded_len(const T& v) {
  return CodecOf<T>::size(v);
}
template <class T>
void write_value(Writer& w, const T& v) {
  CodecOf<T>::write(w, v);
}
template <class T>
bool read_value(Reader& r, T& v) {
  return CodecOf<T>::read(r, v);
}

// Types whose encoding is their little-endian bytes in memory, with no value
// that fails to read: such lists are copied in one block.
template <class T>
inline constexpr bool is_raw_v = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;
template <class T, std::size_t N>
inline constexpr bool is_raw_v<std::array<T, N>> = is_raw_v<T> && sizeof(std::array<T, N>) == N * sizeof(T);

template <class T>
constexpr std::size_t fixed_size_v = Codec<T>::fixed;

// Integers and floats.
template <class T>
struct Codec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr std::size_t fixed = sizeof(T);
  static std::size_t size(const T&) { return sizeof(T); }
  static void write(Writer& w, const T& v) { w.put(&v, sizeof(T)); }
  static bool read(Reader& r, T& v) {
    const std::uint8_t* p = nullptr;
    if (!r.take(sizeof(T), p)) return false;
    std::memcpy(&v, p, sizeof(T));
    return true;
  }
};

template <>
struct Codec<bool> {
  static constexpr std::size_t fixed = 1;
  static std::size_t size(bool) { return 1; }
  static void write(Writer& w, bool v) { w.byte(v ? 1 : 0); }
  static bool read(Reader& r, bool& v) {
    const std::uint8_t* p = nullptr;
    if (!r.take(1, p)) return false;
    if (*p > 1) return r.fail(DecodeError::invalid_bool(*p));
    v = *p == 1;
    return true;
  }
};

namespace detail {
bool read_length(Reader& r, std::uint64_t& n);
// Reads a u64 length and that many bytes, failing before any allocation when
// fewer bytes remain.
bool read_block(Reader& r, const std::uint8_t*& p, std::size_t& n);
}  // namespace detail

template <>
struct Codec<std::string> {
  static constexpr std::size_t fixed = kVariable;
  static std::size_t size(const std::string& s) { return 8 + s.size(); }
  static void write(Writer& w, const std::string& s) {
    w.raw(static_cast<std::uint64_t>(s.size()));
    w.put(s.data(), s.size());
  }
  static bool read(Reader& r, std::string& s) {
    const std::uint8_t* p = nullptr;
    std::size_t n;
    if (!detail::read_block(r, p, n)) return false;
    if (auto fault = find_utf8_fault(p, n))
      return r.fail(DecodeError::invalid_utf8(fault->valid_up_to, fault->error_len));
    s.assign(reinterpret_cast<const char*>(p), n);
    return true;
  }
};

// Lists (byte lists included).
template <class T, class A>
struct Codec<std::vector<T, A>> {
  static constexpr std::size_t fixed = kVariable;
  static std::size_t size(const std::vector<T, A>& v) {
    if constexpr (Codec<T>::fixed != kVariable) {
      return 8 + v.size() * Codec<T>::fixed;
    } else {
      std::size_t n = 8;
      for (const auto& e : v) n += Codec<T>::size(e);
      return n;
    }
  }
  static void write(Writer& w, const std::vector<T, A>& v) {
    w.raw(static_cast<std::uint64_t>(v.size()));
    if constexpr (is_raw_v<T>) {
      w.put(v.data(), v.size() * sizeof(T));
    } else {
      for (const auto& e : v) Codec<T>::write(w, e);
    }
  }
  static bool read(Reader& r, std::vector<T, A>& v) {
    std::uint64_t n;
    if (!detail::read_length(r, n)) return false;
    v.clear();
    if constexpr (is_raw_v<T>) {
      // The whole block must be present: a huge count fails before any allocation.
      if (n > r.remaining() / sizeof(T)) return r.fail(DecodeError::unexpected_end());
      const std::uint8_t* p = nullptr;
      r.take(static_cast<std::size_t>(n) * sizeof(T), p);
      if constexpr (sizeof(T) == 1) {
        v.assign(reinterpret_cast<const T*>(p), reinterpret_cast<const T*>(p) + n);
      } else {
        v.resize(static_cast<std::size_t>(n));
        if (n != 0) std::memcpy(v.data(), p, static_cast<std::size_t>(n) * sizeof(T));
      }
      return true;
    } else {
      v.reserve(reserve_count<T>(n));
      for (std::uint64_t i = 0; i < n; ++i) {
        T e{};
        if (!Codec<T>::read(r, e)) return false;
        v.push_back(std::move(e));
      }
      return true;
    }
  }
};

template <class T, std::size_t N>
struct Codec<std::array<T, N>> {
  static constexpr std::size_t fixed = Codec<T>::fixed == kVariable ? kVariable : N * Codec<T>::fixed;
  static std::size_t size(const std::array<T, N>& a) {
    if constexpr (fixed != kVariable) {
      return fixed;
    } else {
      std::size_t n = 0;
      for (const auto& e : a) n += Codec<T>::size(e);
      return n;
    }
  }
  static void write(Writer& w, const std::array<T, N>& a) {
    if constexpr (is_raw_v<std::array<T, N>>) {
      w.put(a.data(), sizeof a);
    } else {
      for (const auto& e : a) Codec<T>::write(w, e);
    }
  }
  static bool read(Reader& r, std::array<T, N>& a) {
    if constexpr (is_raw_v<std::array<T, N>>) {
      const std::uint8_t* p = nullptr;
      if (!r.take(sizeof a, p)) return false;
      std::memcpy(a.data(), p, sizeof a);
      return true;
    } else {
      for (auto& e : a)
        if (!Codec<T>::read(r, e)) return false;
      return true;
    }
  }
};

template <class T>
struct Codec<std::optional<T>> {
  static constexpr std::size_t fixed = kVariable;
  static std::size_t size(const std::optional<T>& o) { return 1 + (o ? Codec<T>::size(*o) : 0); }
  static void write(Writer& w, const std::optional<T>& o) {
    w.byte(o ? 1 : 0);
    if (o) Codec<T>::write(w, *o);
  }
  static bool read(Reader& r, std::optional<T>& o) {
    const std::uint8_t* p = nullptr;
    if (!r.take(1, p)) return false;
    if (*p == 0) {
      o.reset();
      return true;
    }
    if (*p != 1) return r.fail(DecodeError::invalid_tag(*p));
    T v{};
    if (!Codec<T>::read(r, v)) return false;
    o = std::move(v);
    return true;
  }
};

namespace detail {
template <class... T>
constexpr std::size_t sum_fixed() {
  if constexpr (((Codec<T>::fixed == kVariable) || ...)) {
    return kVariable;
  } else {
    return (std::size_t{0} + ... + Codec<T>::fixed);
  }
}
}  // namespace detail

template <class A, class B>
struct Codec<std::pair<A, B>> {
  static constexpr std::size_t fixed = detail::sum_fixed<A, B>();
  static std::size_t size(const std::pair<A, B>& p) { return Codec<A>::size(p.first) + Codec<B>::size(p.second); }
  static void write(Writer& w, const std::pair<A, B>& p) {
    Codec<A>::write(w, p.first);
    Codec<B>::write(w, p.second);
  }
  static bool read(Reader& r, std::pair<A, B>& p) { return Codec<A>::read(r, p.first) && Codec<B>::read(r, p.second); }
};

// Maps and sets: u64 count, then the entries in the container's order. On
// reading, a repeated key keeps the later value.
namespace detail {
template <class M, class K, class V>
struct MapCodec {
  static constexpr std::size_t fixed = kVariable;
  static std::size_t size(const M& m) {
    std::size_t n = 8;
    for (const auto& [k, v] : m) n += Codec<K>::size(k) + Codec<V>::size(v);
    return n;
  }
  static void write(Writer& w, const M& m) {
    w.raw(static_cast<std::uint64_t>(m.size()));
    for (const auto& [k, v] : m) {
      Codec<K>::write(w, k);
      Codec<V>::write(w, v);
    }
  }
  static bool read(Reader& r, M& m) {
    std::uint64_t n;
    if (!read_length(r, n)) return false;
    m.clear();
    if constexpr (requires { m.reserve(std::size_t{}); }) m.reserve(reserve_count<std::pair<K, V>>(n));
    for (std::uint64_t i = 0; i < n; ++i) {
      K k{};
      V v{};
      if (!Codec<K>::read(r, k) || !Codec<V>::read(r, v)) return false;
      m.insert_or_assign(std::move(k), std::move(v));
    }
    return true;
  }
};
template <class S, class K>
struct SetCodec {
  static constexpr std::size_t fixed = kVariable;
  static std::size_t size(const S& s) {
    std::size_t n = 8;
    for (const auto& k : s) n += Codec<K>::size(k);
    return n;
  }
  static void write(Writer& w, const S& s) {
    w.raw(static_cast<std::uint64_t>(s.size()));
    for (const auto& k : s) Codec<K>::write(w, k);
  }
  static bool read(Reader& r, S& s) {
    std::uint64_t n;
    if (!read_length(r, n)) return false;
    s.clear();
    s.reserve(reserve_count<K>(n));
    for (std::uint64_t i = 0; i < n; ++i) {
      K k{};
      if (!Codec<K>::read(r, k)) return false;
      s.insert(std::move(k));
    }
    return true;
  }
};
}  // namespace detail

template <class K, class V, class H, class E, class A>
struct Codec<std::unordered_map<K, V, H, E, A>> : detail::MapCodec<std::unordered_map<K, V, H, E, A>, K, V> {};
template <class K, class V, class C, class A>
struct Codec<std::map<K, V, C, A>> : detail::MapCodec<std::map<K, V, C, A>, K, V> {};
template <class K, class H, class E, class A>
struct Codec<std::unordered_set<K, H, E, A>> : detail::SetCodec<std::unordered_set<K, H, E, A>, K> {};

// ---------------------------------------------------------------------------
// Enumerations without data: TOLVARINE_ENUM(Name, A, B, C) declares
// `enum class Name : std::uint32_t { A, B, C }` with its variant count and
// names (variant_names.hpp). The wire index is the declaration position.

#define TOLVARINE_ENUM(Name, ...)                                                                 \
  enum class Name : std::uint32_t { __VA_ARGS__ };                                                \
  [[maybe_unused]] constexpr std::uint32_t variant_count(Name) {                                  \
    return static_cast<std::uint32_t>(::tolvarine::core::enum_detail::count_names(#__VA_ARGS__)); \
  }                                                                                               \
  [[maybe_unused]] constexpr std::string_view variant_name_list(Name) { return #__VA_ARGS__; }

template <class T>
concept WireEnum = NamedEnum<T> && requires(T t) {
  { variant_count(t) } -> std::convertible_to<std::uint32_t>;
};

template <WireEnum T>
constexpr std::uint32_t variant_count_v = variant_count(T{});

// The declared name of a variant; names and wire indexes come from one list.
template <WireEnum T>
constexpr std::string_view variant_name(T v) {
  return enum_name(v);
}

// The variant of an exact, case-sensitive name.
template <WireEnum T>
constexpr std::optional<T> variant_from_name(std::string_view name) {
  return enum_from_name<T>(name);
}

template <WireEnum T>
struct Codec<T> {
  static constexpr std::size_t fixed = 4;
  static std::size_t size(const T&) { return 4; }
  static void write(Writer& w, const T& v) { w.raw(static_cast<std::uint32_t>(v)); }
  static bool read(Reader& r, T& v) {
    std::uint32_t i;
    if (!Codec<std::uint32_t>::read(r, i)) return false;
    if (i >= variant_count_v<T>) return r.fail(DecodeError::variant_out_of_range(i, variant_count_v<T>));
    v = static_cast<T>(i);
    return true;
  }
};

// ---------------------------------------------------------------------------
// Enumerations with data: a std::variant whose alternatives are the variants'
// contents (an empty record for a variant without data). The wire index is
// the alternative's position unless VariantWire says otherwise.

template <class V>
struct VariantWire {
  static constexpr std::uint32_t slots = static_cast<std::uint32_t>(std::variant_size_v<V>);
  static constexpr std::uint32_t to_wire(std::size_t alternative) { return static_cast<std::uint32_t>(alternative); }
  // The alternative for a wire index, or -1 for none.
  static constexpr int from_wire(std::uint32_t index) { return index < slots ? static_cast<int>(index) : -1; }
};

namespace detail {
template <class V, class... T>
struct VariantCodec {
  using Wire = VariantWire<V>;
  static constexpr std::size_t fixed = kVariable;
  static std::size_t size(const V& v) {
    return 4 + std::visit([](const auto& a) { return CodecOf<decltype(a)>::size(a); }, v);
  }
  static void write(Writer& w, const V& v) {
    w.raw(Wire::to_wire(v.index()));
    std::visit([&](const auto& a) { CodecOf<decltype(a)>::write(w, a); }, v);
  }
  static bool read(Reader& r, V& v) {
    std::uint32_t i;
    if (!Codec<std::uint32_t>::read(r, i)) return false;
    const int alt = Wire::from_wire(i);
    if (alt < 0) return r.fail(DecodeError::variant_out_of_range(i, Wire::slots));
    return read_alternative(r, v, static_cast<std::size_t>(alt), std::index_sequence_for<T...>{});
  }

 private:
  template <std::size_t... I>
  static bool read_alternative(Reader& r, V& v, std::size_t alt, std::index_sequence<I...>) {
    using Fn = bool (*)(Reader&, V&);
    static constexpr Fn table[] = {+[](Reader& rr, V& vv) {
      auto& a = vv.template emplace<I>();
      return Codec<std::variant_alternative_t<I, V>>::read(rr, a);
    }...};
    return table[alt](r, v);
  }
};
}  // namespace detail

template <class... T>
struct Codec<std::variant<T...>> : detail::VariantCodec<std::variant<T...>, T...> {};

// ---------------------------------------------------------------------------
// Records: TOLVARINE_FIELDS(a, b, c) lists the members in layout order as
// apply_fields(f), which calls f(a, b, c) with references to them (const on a
// const record). A field wrapped in `lenient(...)` may be missing or
// unreadable: its failure is dropped and it takes its empty value (the
// record's last field).

template <class T>
struct Lenient {
  T* field;
};
template <class T>
Lenient<T> lenient(T& f) {
  return {&f};
}

#define TOLVARINE_FIELDS(...)                \
  template <class F>                         \
  decltype(auto) apply_fields(F&& f) {       \
    return f(__VA_ARGS__);                   \
  }                                          \
  template <class F>                         \
  decltype(auto) apply_fields(F&& f) const { \
    return f(__VA_ARGS__);                   \
  }

template <class T>
struct Codec<Lenient<T>> {
  using U = std::remove_const_t<T>;
  static constexpr std::size_t fixed = Codec<U>::fixed;
  static std::size_t size(const Lenient<T>& l) { return Codec<U>::size(*l.field); }
  static void write(Writer& w, const Lenient<T>& l) { Codec<U>::write(w, *l.field); }
  static bool read(Reader& r, const Lenient<T>& l) {
    if (!Codec<U>::read(r, *l.field)) {
      r.forgive();
      *l.field = U{};
    }
    return true;
  }
};

namespace detail {
template <class... T>
struct TypeList {};
// The field types of a record, as the type of an unevaluated call.
struct FieldTypes {
  template <class... A>
  TypeList<std::remove_cvref_t<A>...> operator()(A&&...) const {
    return {};
  }
};
template <class... T>
constexpr std::size_t fixed_of(TypeList<T...>) {
  return sum_fixed<T...>();
}
}  // namespace detail

template <class T>
concept Record = requires(T& t, const T& c) {
  t.apply_fields(detail::FieldTypes{});
  c.apply_fields(detail::FieldTypes{});
};

// The codec of a record from its field list. Every record uses it: directly
// (Codec<T> below) or, for a record declared with TOLVARINE_DECLARE_CODEC,
// through the functions TOLVARINE_DEFINE_CODEC compiles in one place.
template <class T>
struct RecordCodec {
  static constexpr std::size_t fixed = detail::fixed_of(
      decltype(std::declval<const T&>().apply_fields(detail::FieldTypes{})){});
  static std::size_t size(const T& v) {
    if constexpr (fixed != kVariable) {
      return fixed;
    } else {
      return v.apply_fields([](const auto&... f) { return (std::size_t{0} + ... + CodecOf<decltype(f)>::size(f)); });
    }
  }
  static void write(Writer& w, const T& v) {
    v.apply_fields([&](const auto&... f) { (CodecOf<decltype(f)>::write(w, f), ...); });
  }
  static bool read(Reader& r, T& v) {
    return v.apply_fields([&](auto&&... f) { return (CodecOf<decltype(f)>::read(r, f) && ...); });
  }
};

template <Record T>
struct Codec<T> : RecordCodec<T> {};

// The codec a type has by its own description, whether its passes are
// compiled where they are used or once, out of line.
template <class T, class = void>
struct CodecBody;
template <Record T>
struct CodecBody<T> : RecordCodec<T> {};
template <class K, class V, class H, class E, class A>
struct CodecBody<std::unordered_map<K, V, H, E, A>> : detail::MapCodec<std::unordered_map<K, V, H, E, A>, K, V> {};
template <class... T>
struct CodecBody<std::variant<T...>> : detail::VariantCodec<std::variant<T...>, T...> {};

// A codec whose passes are ordinary functions, declared beside the type and
// defined once with TOLVARINE_DEFINE_CODEC (the records' own codecs, the
// keyed collections of the annotation file): whoever encodes or decodes the
// type calls them and compiles none of the field-by-field code.
#define TOLVARINE_DECLARE_CODEC(...)                                    \
  template <>                                                           \
  struct Codec<__VA_ARGS__> {                                           \
    static constexpr std::size_t fixed = CodecBody<__VA_ARGS__>::fixed; \
    static std::size_t size(const __VA_ARGS__& v);                      \
    static void write(Writer& w, const __VA_ARGS__& v);                 \
    static bool read(Reader& r, __VA_ARGS__& v);                        \
  };
#define TOLVARINE_DEFINE_CODEC(...)                                                                        \
  std::size_t Codec<__VA_ARGS__>::size(const __VA_ARGS__& v) { return CodecBody<__VA_ARGS__>::size(v); }   \
  void Codec<__VA_ARGS__>::write(Writer& w, const __VA_ARGS__& v) { CodecBody<__VA_ARGS__>::write(w, v); } \
  bool Codec<__VA_ARGS__>::read(Reader& r, __VA_ARGS__& v) { return CodecBody<__VA_ARGS__>::read(r, v); }

// The same for a type that is encoded and decoded on its own (a record, a
// message): the entry points below are compiled with its codec as well.
#define TOLVARINE_RECORD_ENTRY_POINTS(PREFIX, T)          \
  PREFIX template void append_value<T>(Bytes&, const T&); \
  PREFIX template Bytes to_record_bytes<T>(const T&);     \
  PREFIX template Decoded<T> read_fields<T>(Reader&);     \
  PREFIX template Decoded<T> decode_lenient<T>(ByteView); \
  PREFIX template Decoded<T> decode_strict<T>(ByteView);
#define TOLVARINE_DECLARE_RECORD_CODEC(T) \
  TOLVARINE_DECLARE_CODEC(T)              \
  TOLVARINE_RECORD_ENTRY_POINTS(extern, T)
#define TOLVARINE_DEFINE_RECORD_CODEC(T) \
  TOLVARINE_DEFINE_CODEC(T)              \
  TOLVARINE_RECORD_ENTRY_POINTS(, T)

// ---------------------------------------------------------------------------
// Entry points

namespace detail {
[[noreturn]] void encoding_failed(std::string_view what);
}

// Appends the encoding of a value to a buffer, growing it once by exactly
// the encoded length.
template <class T>
void append_value(Bytes& out, const T& v) {
  const std::size_t n = encoded_len(v);
  const std::size_t at = out.size();
  out.resize(at + n);
  Writer w(out.data() + at, n);
  write_value(w, v);
  if (!w.exact()) detail::encoding_failed("the size pass and the write pass disagree");
}

// The exact encoding of a value, in a buffer whose capacity equals its length
// (one allocation). Encoding plain data cannot fail; a disagreement between
// the size pass and the write pass is a programming error and stops the program.
template <class T>
Bytes to_record_bytes(const T& v) {
  Bytes out;
  append_value(out, v);
  return out;
}

// Reads one value from a cursor shared with an enclosing value.
template <class T>
Decoded<T> read_fields(Reader& r) {
  T v{};
  if (!read_value(r, v)) return unexpected(r.error());
  return v;
}

// Reads one value from the start of the bytes; whatever follows is ignored.
template <class T>
Decoded<T> decode_lenient(ByteView bytes) {
  Reader r(bytes);
  return read_fields<T>(r);
}

// Reads one value and requires that no byte is left over.
template <class T>
Decoded<T> decode_strict(ByteView bytes) {
  Reader r(bytes);
  auto v = read_fields<T>(r);
  if (v && r.remaining() != 0) return unexpected(DecodeError::bytes_remaining());
  return v;
}

}  // namespace tolvarine::core
