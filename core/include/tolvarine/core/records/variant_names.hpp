#pragma once
// Enumerations named by one list of variant names. An enumeration takes part
// by a function variant_name_list(E), found by argument lookup, that returns
// its variant names as one comma-separated text in index order; the index of
// a name is the variant's value in memory and in the binary layouts.
// TOLVARINE_NAMED_ENUM declares such an enumeration of one byte, and
// TOLVARINE_ENUM (compact_codec.hpp) the records' wire enumerations.
//
// The settings file and the JSON form of the annotation file write these
// enumerations by name: a JSON string holding the exact name, or an object
// whose only member is the name with the value null; the JSON reader finds
// the names through json_variant_names. An index is never accepted in JSON.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace tolvarine::core {

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { variant_name_list(e) } -> std::convertible_to<std::string_view>;
};

namespace enum_detail {
constexpr std::size_t count_names(std::string_view list) {
  return list.empty() ? 0 : static_cast<std::size_t>(std::count(list.begin(), list.end(), ',')) + 1;
}
template <class E>
constexpr auto split_names() {
  constexpr std::string_view list = variant_name_list(E{});
  std::array<std::string_view, count_names(list)> out{};
  std::size_t at = 0;
  for (std::size_t n = 0; n < out.size(); ++n) {
    std::size_t end = list.find(',', at);
    if (end == std::string_view::npos) end = list.size();
    std::string_view name = list.substr(at, end - at);
    while (!name.empty() && (name.front() == ' ' || name.front() == '\n')) name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\n')) name.remove_suffix(1);
    out[n] = name;
    at = end + 1;
  }
  return out;
}
}  // namespace enum_detail

// The variant names in index order.
template <NamedEnum E>
inline constexpr auto enum_names = enum_detail::split_names<E>();

template <NamedEnum E>
constexpr std::size_t enum_count() {
  return enum_names<E>.size();
}

// The declared name of a variant; empty for a value outside the list.
template <NamedEnum E>
constexpr std::string_view enum_name(E value) {
  auto index = static_cast<std::size_t>(value);
  return index < enum_count<E>() ? enum_names<E>[index] : std::string_view{};
}

// The variant of an exact, case-sensitive name.
template <NamedEnum E>
constexpr std::optional<E> enum_from_name(std::string_view name) {
  for (std::size_t i = 0; i < enum_count<E>(); ++i)
    if (enum_names<E>[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

// The names for the JSON reader and writer (found by argument lookup).
template <NamedEnum E>
constexpr std::span<const std::string_view> json_variant_names(E) {
  return enum_names<E>;
}

#define TOLVARINE_NAMED_ENUM(E, ...)           \
  enum class E : std::uint8_t { __VA_ARGS__ }; \
  [[maybe_unused]] constexpr std::string_view variant_name_list(E) { return #__VA_ARGS__; }

}  // namespace tolvarine::core
