#include "records/support.hpp"

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "tolvarine/base/hex.hpp"
#include "tolvarine/core/records/json.hpp"

namespace tolvarine::core::testing {

// "01 0a ff" (blanks, bars and commas are ignored) to bytes.
Bytes hex(std::string_view text) {
  Bytes out;
  int hi = -1;
  for (char c : text) {
    const int v = base::hex_digit_value(c);
    if (v < 0) continue;
    if (hi < 0) {
      hi = v;
    } else {
      out.push_back(static_cast<std::uint8_t>(hi * 16 + v));
      hi = -1;
    }
  }
  return out;
}

std::string to_hex(ByteView b) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (i) s += ' ';
    s += digits[b[i] >> 4];
    s += digits[b[i] & 15];
  }
  return s;
}

namespace {
template <class T>
struct is_vector : std::false_type {};
template <class T, class A>
struct is_vector<std::vector<T, A>> : std::true_type {};
template <class T>
struct is_optional : std::false_type {};
template <class T>
struct is_optional<std::optional<T>> : std::true_type {};
template <class T>
struct is_array : std::false_type {};
template <class T, std::size_t N>
struct is_array<std::array<T, N>> : std::true_type {};
template <class T>
struct is_pair : std::false_type {};
template <class A, class B>
struct is_pair<std::pair<A, B>> : std::true_type {};
template <class T>
struct is_variant : std::false_type {};
template <class... T>
struct is_variant<std::variant<T...>> : std::true_type {};

}  // namespace

template <class F>
void RandomFiller::fill_field(F& f) {
  if constexpr (requires { f.field; }) fill(*f.field);
  else fill(f);
}

template <class V, std::size_t... I>
void RandomFiller::fill_variant(V& v, std::size_t which, std::index_sequence<I...>) {
  ((which == I ? (fill(v.template emplace<I>()), 0) : 0), ...);
}

template <class T>
void RandomFiller::fill_float(T& v) {
  switch (pick(10)) {
    case 0: {
      using U = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
      U bits = sizeof(T) == 4 ? U(0x7fc00000u | (rng_() & 0x3fffff)) : U(0x7ff8000000000000ull | rng_());
      std::memcpy(&v, &bits, sizeof v);
      made_nan_ = true;
      break;
    }
    case 1: v = -std::numeric_limits<T>::infinity(); break;
    case 2: v = T(-0.0); break;
    default: v = static_cast<T>(std::uniform_real_distribution<double>(-0.5, 1.5)(rng_));
  }
}

template <class T>
void RandomFiller::fill(T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    v = pick(2) == 1;
  } else if constexpr (std::is_floating_point_v<T>) {
    fill_float(v);
  } else if constexpr (std::is_integral_v<T>) {
    v = static_cast<T>(rng_());
  } else if constexpr (WireEnum<T>) {
    v = static_cast<T>(pick(variant_count_v<T>));
  } else if constexpr (std::is_same_v<T, std::string>) {
    static const char* fragments[] = {"a", "id-7", "é", "ü", "✓", "", "x"};
    v.clear();
    for (std::size_t i = 0, n = pick(4); i < n; ++i) v += fragments[pick(7)];
  } else if constexpr (std::is_same_v<T, Point>) {
    fill(v.x);
    fill(v.y);
  } else if constexpr (std::is_same_v<T, Frac>) {
    fill(v.num);
    fill(v.den);
  } else if constexpr (is_vector<T>::value) {
    v.resize(pick(static_cast<std::uint32_t>(max_len_ + 1)));
    for (auto& e : v) fill(e);
  } else if constexpr (is_optional<T>::value) {
    if (pick(2)) {
      v.emplace();
      fill(*v);
    } else {
      v.reset();
    }
  } else if constexpr (is_array<T>::value) {
    for (auto& e : v) fill(e);
  } else if constexpr (is_pair<T>::value) {
    fill(v.first);
    fill(v.second);
  } else if constexpr (is_variant<T>::value) {
    fill_variant(v, pick(static_cast<std::uint32_t>(std::variant_size_v<T>)),
                 std::make_index_sequence<std::variant_size_v<T>>{});
  } else if constexpr (Record<T>) {
    v.apply_fields([&](auto&&... f) { (fill_field(f), ...); });
  } else {
    static_assert(sizeof(T) == 0, "no filler for this type");
  }
}

template <class T>
T RandomFiller::make() {
  T v{};
  fill(v);
  return v;
}

// The types the tests fill.
#define TOLVARINE_FILLED(T)           \
  template T RandomFiller::make<T>(); \
  template void RandomFiller::fill<T>(T&);
#define TOLVARINE_X(T, name) TOLVARINE_FILLED(T)
TOLVARINE_ALL_RECORDS(TOLVARINE_X)
#undef TOLVARINE_X
TOLVARINE_FILLED(EchoTake)
TOLVARINE_FILLED(MessagePayload)
TOLVARINE_FILLED(RemoteFavorites)
TOLVARINE_FILLED(Bytes)
TOLVARINE_FILLED(std::string)
TOLVARINE_FILLED(std::optional<std::string>)
TOLVARINE_FILLED(std::optional<Bytes>)
TOLVARINE_FILLED(std::optional<DocumentCrop>)
#undef TOLVARINE_FILLED

}  // namespace tolvarine::core::testing
