#pragma once
// The one guard every container from outside passes (a dropped or opened
// ZIP, a forScore score file, setlist or backup, a library archive): size
// limits counted per 64 KiB step, the entry names that are refused or left
// alone, and the error every reader of a container gives.

#include <cstdint>
#include <string>
#include <string_view>

#include "tolvarine/base/result.hpp"

namespace tolvarine::core::containers {

struct ImportLimits {
  std::uint64_t max_entry_bytes = 0;      // most bytes one entry may expand to
  std::uint64_t max_total_bytes = 0;      // most bytes all reads of one import may expand to
  std::uint64_t max_expansion_ratio = 0;  // most expanded bytes per compressed byte of an entry
  std::uint64_t ratio_free_bytes = 0;     // an entry this small is not held to the ratio
};
inline constexpr ImportLimits kForscoreImportLimits{262'144'000, 2'147'483'648, 100, 65'536};
inline constexpr ImportLimits kLibraryArchiveLimits{262'144'000, 68'719'476'736, 100, 65'536};

// Every bounded read goes in steps of this size.
inline constexpr std::size_t kReadStep = 65'536;

enum class ContainerFailure : std::uint8_t { OutsideImportFolder, ExpandsTooFar, Decompress, Io };
struct ContainerError {
  ContainerFailure failure = ContainerFailure::Io;
  std::string detail;  // the entry name, or the reader's or system's text
  // "refused an archive entry outside the import folder: <name>",
  // "refused an entry that expands too far: <name>", "could not decompress:
  // <detail>", or the system's text alone.
  std::string text() const;
  friend bool operator==(const ContainerError&, const ContainerError&) = default;
};

// The running count of one entry within one import. `add` counts a step
// (into the import's shared total first) and fails when the entry passes
// its limit, the total passes its limit, or an entry larger than the
// ratio-free size has expanded more than the ratio allows (the compressed
// size counted as at least 1, the product saturating). Reaching a limit
// exactly is allowed.
class BoundedCount {
 public:
  BoundedCount(const ImportLimits& limits, std::uint64_t& total, std::uint64_t compressed_size, std::string_view name);
  Result<void, ContainerError> add(std::uint64_t bytes);
  std::uint64_t entry_bytes() const { return entry_bytes_; }

 private:
  const ImportLimits& limits_;
  std::uint64_t& total_;
  std::uint64_t ratio_cap_;
  std::uint64_t entry_bytes_ = 0;
  std::string_view name_;
};

// Refused, as OutsideImportFolder with the whole name: an empty name, one
// that begins with "/", holds a backslash or a control character (below 32,
// or 127 to 159), begins with a drive ("C:"), or has a "/"-separated part
// that is exactly "..".
Result<void, ContainerError> check_archive_entry_name(std::string_view name);

// True for an entry no import extracts: one of its parts (split at "/" and
// "\", empty parts passed over) begins with "." or is exactly "__MACOSX".
bool is_ignored_entry_name(std::string_view name);

// The extension after the last "." of a name's last part (none for a part
// without a dot, whose only dot is its first character, or ".."), in ASCII
// lower case.
std::string lowercase_extension(std::string_view name);

}  // namespace tolvarine::core::containers
