#pragma once
// Binary property lists ("bplist00"), read whole from memory under hard
// limits: every offset and length checked against the file, at most 64
// containers open at once, no container inside itself, at most 1,000,000
// objects decoded (each counted as its container lists it, before any room
// is taken for it), and no more text and data produced than the file's
// length plus 1 MiB (a shared object decoded once per reference counts each
// time). Every malformation is an error; nothing is read outside the bytes.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "tolvarine/base/result.hpp"

namespace tolvarine::core::plist {

struct PlistValue;
using PlistArray = std::vector<PlistValue>;
using PlistDictionary = std::map<std::string, PlistValue>;  // by key bytes

struct PlistNull {
  friend bool operator==(PlistNull, PlistNull) = default;
};
struct PlistReal {
  double value = 0;
  friend bool operator==(PlistReal, PlistReal) = default;
};
struct PlistDate {
  double seconds_since_2001 = 0;
  friend bool operator==(PlistDate, PlistDate) = default;
};
struct PlistUid {
  std::uint64_t value = 0;
  friend bool operator==(PlistUid, PlistUid) = default;
};
using PlistData = std::vector<std::uint8_t>;

struct PlistValue {
  std::variant<PlistNull, bool, std::uint64_t, PlistReal, PlistDate, PlistData, std::string, PlistUid, PlistArray,
               PlistDictionary>
      v;
  friend bool operator==(const PlistValue&, const PlistValue&) = default;
};

inline constexpr std::size_t kMaxPlistDepth = 64;
inline constexpr std::uint64_t kMaxPlistObjects = 1'000'000;
inline constexpr std::uint64_t kPlistByteAllowance = 1'048'576;

// The top object, or the message of the first malformation ("not a binary
// plist", "plist nests too deep", "plist contains itself", ...).
Result<PlistValue, std::string> open_binary_plist(std::span<const std::uint8_t> file);

}  // namespace tolvarine::core::plist
