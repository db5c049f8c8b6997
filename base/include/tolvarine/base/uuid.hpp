#pragma once
// UUIDs (RFC 9562): random version 4 and time-ordered version 7 from the
// operating system's random source, their canonical text and parsing, and the
// creation time carried by a version-7 UUID at the end of a record id.

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvarine::base {

struct Uuid {
  std::array<std::uint8_t, 16> bytes{};

  // The version digit (the high nibble of byte 6): 4, 7, ...
  int version() const { return bytes[6] >> 4; }

  // Canonical text: 36 characters, lower-case hexadecimal digits in groups of
  // 8, 4, 4, 4 and 12 joined by hyphens.
  std::string to_string() const;

  friend auto operator<=>(const Uuid&, const Uuid&) = default;
};

// Fills the buffer from the kernel's random source (OpenSSL's generator when
// the getrandom call is unavailable). Without any random source nothing
// unguessable can be made, so the program stops.
void fill_secure_random(std::uint8_t* out, std::size_t size);

// A random (version 4) UUID.
Uuid new_uuid_v4();

// A time-ordered (version 7) UUID: the Unix time in milliseconds in the first
// 48 bits, then a 12-bit counter and 62 random bits. UUIDs made by one process
// strictly increase, also within one millisecond and when the clock steps back.
Uuid new_uuid_v7();

// Reads a UUID in any of the usual text forms: the 36-character hyphenated
// form, the 32 digits without hyphens, either of them in braces, or the
// hyphenated form after "urn:uuid:". Hexadecimal digits may be of either case.
// Nothing for anything else.
std::optional<Uuid> parse_uuid(std::string_view text);

// The creation time in milliseconds of the version-7 UUID that makes the last
// 36 bytes of `id`: either the whole id, or preceded by a hyphen (a record id
// is the record kind, a hyphen and the UUID). 0 when the id carries none, and
// for a UUID whose time field is zero.
std::uint64_t uuid7_millis_from_id(std::string_view id) noexcept;

}  // namespace tolvarine::base
