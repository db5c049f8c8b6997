#pragma once
// Small operations the library's parts share: hash texts of score files,
// playing times, titles made from file names, PDF file names made from
// titles, a fresh score record, the watched folder of a path, the key all
// scores share, and the clock in whole seconds.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tolvarine/base/hash.hpp"
#include "tolvarine/base/placement_journal.hpp"
#include "tolvarine/base/result.hpp"
#include "tolvarine/core/library/records.hpp"

namespace tolvarine::core::library {

using base::sha256_bytes_hex;
using base::sha256_hex;

// The SHA-256 of a file's content, read in 64 KiB steps, as 64 lower-case
// hexadecimal digits; or the system's reason the open or a read failed.
Result<std::string, std::string> sha256_file_hex(const std::filesystem::path& path);

// M:SS below an hour, H:MM:SS from an hour on.
std::string format_duration_hms(std::uint32_t seconds);
// "3:05", "1:02:03" or "90" (parts trimmed, minutes and seconds not limited
// to 59); nothing for anything else.
std::optional<std::uint32_t> parse_duration_text(std::string_view text);

// Blanks collapsed to single spaces, none before a comma and no comma
// doubled; white space, commas, hyphen-minus and en dashes taken off both
// ends.
std::string tidy_title(std::string_view text);
// A file name ending in ".pdf" for a title: control characters and
// " * / : < > ? \ | made "_", blanks and leading full stops trimmed, one
// ".pdf"/".PDF" ending taken off, "Score" for nothing.
std::string pdf_file_name(std::string_view text);
// The file stem with "_" made a space, tidied.
std::string title_from_file_stem(const std::filesystem::path& path);

// A fresh record: the title from the file name, in the default library,
// `Uncertain`, everything else empty.
ScoreRecord new_score_record(std::string_view id, const std::filesystem::path& file_path, std::string_view sha256_hash);

// The id of the watched folder of `folder`, adding one ("root_" and 12 digits
// of the hash of the path's text, "_2", "_3"... when taken) when there is none.
std::string ensure_watched_root(UserLibraryManifest& manifest, const std::filesystem::path& folder);

// The key every entry holds, or none.
std::optional<std::string> common_key_signature(std::span<const std::optional<std::string>> keys);

// Whole seconds since 1970-01-01 UTC; 0 when the clock is earlier.
std::uint64_t unix_now();

// True when every path has at least two normal components and all share the
// first; false for none.
bool paths_share_top_folder(std::span<const std::filesystem::path> paths);

// Paths compared component by component ("a//b" equals "a/b").
bool same_path(const std::filesystem::path& a, const std::filesystem::path& b);

// The path with its extension replaced (a name without one gains it).
std::filesystem::path with_extension(const std::filesystem::path& path, std::string_view extension);

// Gives `temporary` (a finished file in `folder`) the first free name of
// "<stem>.<ext>", "<stem> (2).<ext>", "<stem> (3).<ext>"...: a name already
// holding the same content (by SHA-256) is used instead and the temporary
// file removed. A name whose file differs or cannot be read is passed over,
// and a name that cannot be examined ends the placing with the reason (the
// temporary file removed): a file is never replaced. The rename refuses to
// replace a file that appears meanwhile. A stem too long for the name to fit
// in a folder entry is shortened, at a character's edge, until it fits.
//
// One placer serves one import: each name it examined stays known, so the
// n-th copy of a stem starts at the first name not yet known to be taken and
// no file there is hashed twice.
struct PlacedFile {
  std::filesystem::path path;
  bool reused = false;  // a file already there with the same content
};
class FreeNamePlacer {
 public:
  // With a journal, each rename and each removal of the temporary file is
  // written down first (a temporary the journal cannot note as abandoned
  // is left for its settling).
  Result<PlacedFile, std::string> place(const std::filesystem::path& temporary, const std::filesystem::path& folder,
                                        std::string_view stem, std::string_view extension, std::string_view sha256_hex,
                                        base::PlacementJournal* journal = nullptr);

 private:
  struct Taken {
    std::uint64_t next = 1;                                          // names below it are taken
    std::unordered_map<std::string, std::filesystem::path> by_hash;  // of the files seen there
  };
  std::unordered_map<std::string, Taken> stems_;  // by folder, stem and extension
};

// The files an import put on disk, removed again when it ends unless it
// kept them: an import that fails leaves nothing behind.
class ImportedFiles {
 public:
  ImportedFiles() = default;
  ImportedFiles(const ImportedFiles&) = delete;
  ImportedFiles& operator=(const ImportedFiles&) = delete;
  ~ImportedFiles();
  void add(std::filesystem::path file) { files_.push_back(std::move(file)); }
  void keep() { files_.clear(); }

 private:
  std::vector<std::filesystem::path> files_;
};

// One placing with a placer of its own.
Result<std::filesystem::path, std::string> place_under_free_name(const std::filesystem::path& temporary,
                                                                 const std::filesystem::path& folder,
                                                                 std::string_view stem, std::string_view extension,
                                                                 std::string_view sha256_hex);

// The longest start of a UTF-8 text of at most `bytes` bytes that ends at a
// character's edge, trailing white space and dots taken off.
std::string utf8_prefix(std::string_view text, std::size_t bytes);

// ASCII letters compared without case.
bool equals_ignoring_ascii_case(std::string_view a, std::string_view b);

}  // namespace tolvarine::core::library
