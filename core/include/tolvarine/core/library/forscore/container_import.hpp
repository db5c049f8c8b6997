#pragma once
// Reading one forScore input chosen by the user (a score file, a setlist or
// backup package, any ZIP of PDFs and an index, a CSV index, a folder) into
// one import: its scores with their PDFs, metadata and bookmarks, the order
// they are played in, its name, composers and tags, and what was left out.
// Package entries are unpacked through the guard into a folder the caller
// names; nothing reaches the library here.

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/library/forscore/forscore.hpp"
#include "tolvarine/core/library/forscore/readers.hpp"

namespace tolvarine::core::library {

Result<ForscoreImport, ForscoreError> import_forscore_container(const std::filesystem::path& input,
                                                                const std::filesystem::path& extraction_folder,
                                                                const ImportLimits& limits);
// The same with the forScore limits.
Result<ForscoreImport, ForscoreError> start_forscore_import(const std::filesystem::path& input,
                                                            const std::filesystem::path& extraction_folder);

// An index's rows by the last name part of their file, matched without
// ASCII case; the names in the order first met.
class IndexRows {
 public:
  explicit IndexRows(const std::vector<ForscoreMetadata>& rows);
  const std::vector<std::string>& names() const { return names_; }
  // The rows naming a file, in index order (none for a name not listed).
  const std::vector<const ForscoreMetadata*>& naming(std::string_view name) const;

 private:
  std::vector<std::string> names_;
  std::unordered_map<std::string, std::vector<const ForscoreMetadata*>> by_name_;
};

// One score for a PDF on disk: its metadata from the first index row naming
// it, bookmarks from the further rows. An unreadable PDF is a warning.
void import_pdf_with_rows(std::vector<ForscoreScore>& scores, std::vector<std::string>& warnings,
                          const std::filesystem::path& pdf, std::string_view name,
                          const std::vector<const ForscoreMetadata*>& matching);
// The PDFs an index names, looked up beside it by their last name part.
void import_csv_index(std::vector<ForscoreScore>& scores, std::vector<std::string>& warnings, std::string_view text,
                      const std::filesystem::path& base_folder);
// Every PDF directly in a folder, in path order.
Result<void, ForscoreError> import_loose_pdfs(std::vector<ForscoreScore>& scores, std::vector<std::string>& warnings,
                                              const std::filesystem::path& folder);

}  // namespace tolvarine::core::library
