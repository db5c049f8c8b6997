/*
 * Holds the rules that keep an import within bounds: which archive entry names are acceptable,
 * which are passed over, and how many bytes an entry and a whole import may expand to. Bytes are
 * counted chunk by chunk while decompressing, so the limits act on real output and not on declared
 * sizes.
 */
#include "tolvarine/core/containers/limits.hpp"

#include <limits>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core::containers {

std::string ContainerError::text() const {
  switch (failure) {
    case ContainerFailure::OutsideImportFolder: return "refused an archive entry outside the import folder: " + detail;
    case ContainerFailure::ExpandsTooFar: return "refused an entry that expands too far: " + detail;
    case ContainerFailure::Decompress: return "could not decompress: " + detail;
    case ContainerFailure::Io: break;
  }
  return detail;
}

BoundedCount::BoundedCount(const ImportLimits& limits, std::uint64_t& total, std::uint64_t compressed_size,
                           std::string_view name)
    : limits_(limits), total_(total), name_(name) {
  // A compressed size of zero counts as one byte, so an entry of unknown size still gets a cap.
  // With a ratio of 100, 2000 compressed bytes allow 200000; a product too large for 64 bits
  // becomes the maximum.
  const std::uint64_t base = std::max<std::uint64_t>(compressed_size, 1);
  ratio_cap_ = limits.max_expansion_ratio != 0 &&
                       base > std::numeric_limits<std::uint64_t>::max() / limits.max_expansion_ratio
                   ? std::numeric_limits<std::uint64_t>::max()
                   : base * limits.max_expansion_ratio;
}

// Sums stop at the maximum instead of wrapping to a small value that would pass. Reaching a limit
// exactly is accepted, and the ratio counts only once the entry exceeds ratio_free_bytes.
Result<void, ContainerError> BoundedCount::add(std::uint64_t bytes) {
  const auto saturating = [](std::uint64_t a, std::uint64_t b) {
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
  };
  total_ = saturating(total_, bytes);
  entry_bytes_ = saturating(entry_bytes_, bytes);
  if (entry_bytes_ > limits_.max_entry_bytes || total_ > limits_.max_total_bytes ||
      (entry_bytes_ > limits_.ratio_free_bytes && entry_bytes_ > ratio_cap_))
    return tl::unexpected(ContainerError{ContainerFailure::ExpandsTooFar, std::string(name_)});
  return {};
}

Result<void, ContainerError> check_archive_entry_name(std::string_view name) {
  auto refuse = [&] {
    return tl::unexpected(ContainerError{ContainerFailure::OutsideImportFolder, std::string(name)});
  };
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return refuse();
  // Decoded characters are tested, not bytes, because bytes 128 to 159 also occur inside ordinary
  // UTF-8 characters.
  for (std::size_t pos = 0; pos < name.size();) {
    const char32_t c = base::next_scalar(name, pos);
    if (c < 32 || (c >= 127 && c <= 159)) return refuse();
  }
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (name.size() >= 2 && name[1] == ':' && letter(name[0])) return refuse();
  for (std::size_t start = 0; start <= name.size();) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    // Only a whole component is refused: a/../b fails, a..b passes.
    if (name.substr(start, end - start) == "..") return refuse();
    start = end + 1;
  }
  return {};
}

bool is_ignored_entry_name(std::string_view name) {
  for (std::size_t start = 0; start < name.size();) {
    const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (!part.empty() && (part.front() == '.' || part == "__MACOSX")) return true;
    start = end + 1;
  }
  return false;
}

std::string lowercase_extension(std::string_view name) {
  const std::size_t slash = name.find_last_of("/\\");
  const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
  const std::size_t dot = last.rfind('.');
  // A leading dot starts no extension, so .pdf gives an empty result, while Scan.PDF gives pdf.
  if (dot == std::string_view::npos || dot == 0 || last == "..") return {};
  std::string out(last.substr(dot + 1));
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

}  // namespace tolvarine::core::containers
