#pragma once
// Unpacking the entries of a ZIP file into a folder of ours, through the
// guard: every name checked before anything is written, every entry's
// declared size checked before it is read, every step of its content
// counted against the limits, links never written.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/placement_journal.hpp"
#include "tolvarine/base/result.hpp"
#include "tolvarine/core/containers/limits.hpp"

namespace tolvarine::core::containers {

struct ExtractedEntry {
  std::string name;            // as the archive gives it
  std::filesystem::path path;  // the folder joined with the name
  std::uint64_t bytes = 0;
  bool operator==(const ExtractedEntry&) const = default;
};

// The entries of a forScore package the import can use: every name must
// pass check_archive_entry_name (the first that fails refuses the whole
// package before anything is written); folder entries, ignored names,
// links and names whose extension is not "pdf", "4sc", "csv" or "xml" are
// passed over; each kept entry is written below `folder` (created or
// truncated) step by step. A crossed limit or a read error leaves what was
// written so far.
Result<std::vector<ExtractedEntry>, ContainerError> extract_container_entries(const std::filesystem::path& archive,
                                                                              const std::filesystem::path& folder,
                                                                              const ImportLimits& limits,
                                                                              std::uint64_t& total);

// The PDFs of a plain ZIP of PDFs: entries whose extension is "pdf" in any
// case, below `destination` under their own folders; names that would climb
// out, ignored names and links are passed over; a name already taken gets
// " (2)", " (3)"... (an existing file is never replaced). The written
// paths relative to `destination`, sorted by their components. Each entry
// is written under a temporary name first and renamed onto its free name;
// with a journal, each of those steps is written down before it is taken.
Result<std::vector<std::filesystem::path>, ContainerError> extract_pdf_bundle(
    const std::filesystem::path& archive, const std::filesystem::path& destination, const ImportLimits& limits,
    std::uint64_t& total, base::PlacementJournal* journal = nullptr);

}  // namespace tolvarine::core::containers
