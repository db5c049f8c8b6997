#pragma once
// Every way into the library ends in a new score record built from a PDF:
// a file the user adds, a file a watched-folder sync finds, a PDF extracted
// from a ZIP, the PDFs of another program's collection. These are the shared
// steps: sniffed metadata written into a record, the record of one PDF's
// bytes, an archive member's record and virtual folder, and PDFs copied into
// a library folder without duplicates and without replacing another file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "tolvarine/base/placement_journal.hpp"
#include "tolvarine/base/result.hpp"
#include "tolvarine/core/library/records.hpp"
#include "tolvarine/core/library/sniffer.hpp"

namespace tolvarine::core::library {

// Title (when the sniffed one is not empty), composers, genres and key
// replaced, tags added, confidence taken; the catalogue number is not kept.
void apply_sniffed_metadata(ScoreRecord& record, const SniffedMetadata& m);

// The record of a PDF the user adds (its file name sniffed, no folders).
ScoreRecord score_record_for_pdf_bytes(const std::filesystem::path& path, PdfBytes bytes,
                                       const FirstPageText& first_page_text = {});

// The virtual folder of an archive member: its folders, under the archive's
// stem unless the archive has one top folder of its own.
std::string archive_member_folder(const std::filesystem::path& member, std::string_view archive_name,
                                  bool single_top_folder);
// The record and virtual folder of a member extracted into `folder`; none
// when the extracted file cannot be read.
std::optional<std::pair<ScoreRecord, std::string>> score_record_for_archive_member(
    const std::filesystem::path& folder, std::string_view archive_name, bool single_top_folder,
    const std::filesystem::path& member, const FirstPageText& first_page_text = {});

// One PDF to copy into the library: its bytes or its file, the file name it
// came under and its title (a name is made from the first that is not
// empty), and the page count it declares (0: count the pages).
struct PdfToImport {
  std::variant<std::vector<std::uint8_t>, std::filesystem::path> pdf;
  std::string file;
  std::string title;
  std::uint64_t page_count = 0;
};

struct ImportedPdfFile {
  std::filesystem::path file_path;  // empty when already in the library
  std::string sha256_hash;
  std::uint64_t score_index = 0;
  std::uint64_t page_count = 0;
  std::uint64_t file_size = 0;
  bool already_in_library = false;
  bool operator==(const ImportedPdfFile&) const = default;
};

// One result per PDF in order. Known content is not written; the same content
// twice in one call is written once; a name taken by another file gets
// " (2)", " (3)"...; a file of that name with the same content is reused.
// The first failure to read a PDF, make the folder or write a copy ends the
// call with that error (copies written so far stay).
// With a journal, every copy's steps are written down before they are taken.
Result<std::vector<ImportedPdfFile>, std::string> import_pdfs_into_folder(const std::vector<PdfToImport>& pdfs,
                                                                          const std::filesystem::path& folder,
                                                                          const std::set<std::string>& known,
                                                                          base::PlacementJournal* journal = nullptr);

}  // namespace tolvarine::core::library
