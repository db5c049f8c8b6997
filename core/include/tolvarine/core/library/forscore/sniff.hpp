#pragma once
// What kind of forScore input a path is, from its name and first four bytes,
// a ZIP's central directory or a folder's entry names; nothing is read in
// full or decompressed.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/library/forscore/forscore.hpp"

namespace tolvarine::core::library {

Result<ForscoreKind, ForscoreError> sniff_forscore_kind(const std::filesystem::path& path);
Result<ForscoreKind, ForscoreError> sniff_plain_file_kind(std::string_view file_name,
                                                          std::span<const std::uint8_t> head);
Result<ForscoreKind, ForscoreError> sniff_zip_kind(const std::filesystem::path& path, std::string_view file_name,
                                                   const std::vector<std::string>& names);
Result<ForscoreKind, ForscoreError> sniff_folder_kind(const std::filesystem::path& path);

// The names that are neither folder entries nor junk, in order.
std::vector<std::string> zip_entry_candidate_names(const std::vector<std::string>& names);

// True when the first line of an index's text names the index columns
// ("title" and also "reference" or "composer", in any letter case).
bool is_forscore_index_header(std::string_view text);

// Whether a path the user opens goes to the forScore import: an existing
// file named ".4sc", ".4ss" or ".4sb"; a ".csv" whose first line is an index
// header; a ".zip" the sniffer takes for a setlist, backup or index with
// PDFs. Failures answer false.
bool is_forscore_import_path(const std::filesystem::path& path);

}  // namespace tolvarine::core::library
