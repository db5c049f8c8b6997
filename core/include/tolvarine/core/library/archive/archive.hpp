#pragma once
// The library archive (".tvlib"): one ZIP file that carries a whole score
// library to another installation or client. "scores/<sha>.pdf" (stored)
// for each distinct score file, "annotations/<sha>.zelk" (deflated) for
// their annotation files when asked for, "library.json" (the records,
// rewritten so they no longer point at the sender's disk) and the manifest
// "tvlib.json", in that order, each dated 1980-01-01.
//
// Writing it; opening one under the archive limits and checking every entry
// name, the manifest and the records before anything is read; the summary
// shown before an import; the import that copies the score files into the
// library's import folder (each checked against its SHA-256) and writes the
// annotation files; and the merge of the archive's records into the user's
// library on the UI thread.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tolvarine/base/placement_journal.hpp"
#include "tolvarine/base/result.hpp"
#include "tolvarine/core/containers/limits.hpp"
#include "tolvarine/core/containers/zip.hpp"
#include "tolvarine/core/library/records.hpp"
#include "tolvarine/core/library/score_index.hpp"

namespace tolvarine::core::library {

enum class AnnotationLayout : std::uint8_t { DesktopIos, Android };

struct TvlibHeader {
  std::string format;
  std::uint32_t version = 0;
  std::uint64_t created_at = 0;
  std::string client;
  std::string app_version;
  bool has_annotations = false;
  AnnotationLayout annotation_layout = AnnotationLayout::DesktopIos;
  std::uint64_t score_count = 0;
  std::uint64_t setlist_count = 0;
  std::uint64_t annotation_count = 0;
  std::uint64_t total_pdf_bytes = 0;
  bool operator==(const TvlibHeader&) const = default;
};

inline constexpr std::string_view kTvlibFormat = "tolvarine-library";
inline constexpr std::string_view kAppVersion = "0.1.85";

// The compact JSON of the manifest, its eleven keys in order.
std::string tvlib_header_to_json(const TvlibHeader& header);
// Every key optional (the empty value of its type when absent), unknown keys
// skipped; a key given twice, a value of the wrong type or a layout other
// than "desktop-ios" and "android" fails. The array form (the values in key
// order) and the layout as an object holding its name are read as well.
Result<TvlibHeader, std::string> read_archive_manifest(std::string_view bytes);

enum class LibraryArchiveFailure : std::uint8_t {
  NotALibrary,
  NewerVersion,
  OutsideImportFolder,
  ExpandsTooFar,
  Damaged,
  Io,
};
struct LibraryArchiveError {
  LibraryArchiveFailure failure = LibraryArchiveFailure::Io;
  std::string detail;
  // "This is not a Tolvarine library.", "This library was exported by a
  // newer version of Tolvarine. Update Tolvarine to import it.", "refused an
  // archive entry outside the import folder: ...", "refused an entry that
  // expands too far: ...", "the library archive is damaged: ...", or the
  // system's text alone.
  std::string text() const;
  friend bool operator==(const LibraryArchiveError&, const LibraryArchiveError&) = default;
};
LibraryArchiveError archive_error(const containers::ContainerError& e);

using containers::kLibraryArchiveLimits;

// --- writing -------------------------------------------------------------------

struct ArchiveExportOptions {
  std::string client = "desktop";
  std::string app_version = std::string(kAppVersion);
  std::uint64_t created_at = 0;
  std::uint64_t max_pdf_bytes = 262'144'000;
  bool has_annotations = false;
  AnnotationLayout annotation_layout = AnnotationLayout::DesktopIos;
};

struct ArchiveExportSummary {
  std::vector<std::pair<std::string, std::string>> skipped;  // title, "missing" / "unreadable" / "too large"
  std::uint64_t score_count = 0, setlist_count = 0, annotation_count = 0, archive_bytes = 0;
};

// The annotation bytes to carry for a score, or none.
using ReadAnnotations = std::function<std::optional<std::vector<std::uint8_t>>(const ScoreRecord&, std::string_view)>;

// Writes the archive through "<final>.part", renamed onto `final_path` only
// when complete (an old file there stays whole until then). A score file is
// read when it is written and must still hold what was hashed. The worker's
// annotation reader: the file beside the score, re-encoded without its PDF.
Result<ArchiveExportSummary, std::string> export_library_archive(const UserLibraryManifest& source,
                                                                 const std::filesystem::path& final_path,
                                                                 const ArchiveExportOptions& options,
                                                                 const ReadAnnotations& read_annotations);
std::optional<std::vector<std::uint8_t>> archive_annotations_beside(const ScoreRecord& score, std::string_view hash);

std::string archive_file_name(const ScoreRecord& score);
// The file name made of `name` for a score of the archive: one ".zelk" or
// ".ZELK" cut, a PDF file name made, and ".zelk" again for a score kept as
// an annotation file.
std::string archived_file_target_name(const ScoreRecord& score, std::string_view name);
bool has_zelk_extension(const std::filesystem::path& path);
std::string archive_score_entry_name(const ScoreRecord& score, std::string_view hash);
std::optional<std::string> virtual_folder_from_root(const ScoreRecord& score, const UserLibraryManifest& manifest);
// The extension "tvlib" in any ASCII case, exactly.
bool is_tvlib_path(const std::filesystem::path& path);
// The export path with the extension "tvlib" (any other replaced).
std::filesystem::path with_tvlib_extension(const std::filesystem::path& path);

// --- checking and previewing -------------------------------------------------------

struct OpenedLibraryArchive {
  TvlibHeader header;
  UserLibraryManifest manifest;
  containers::ZipReader zip;
};
// Opens and checks an archive in this order: the file (Io), its directory
// (NotALibrary), every entry name (OutsideImportFolder), "tvlib.json"
// (NotALibrary; NewerVersion from version 2), "library.json" (Damaged;
// NewerVersion for a version above 1). Both entries are read in steps under
// the limits, counting into `total`.
Result<OpenedLibraryArchive, LibraryArchiveError> check_archive_manifest(const std::filesystem::path& path,
                                                                         const containers::ImportLimits& limits,
                                                                         std::uint64_t& total);

struct ArchivePreview {
  std::string client, app_version;
  std::vector<std::string> sample_titles;  // the first 20 present scores
  std::vector<std::string> warnings;
  std::uint64_t created_at = 0, score_count = 0, setlist_count = 0, annotation_count = 0, library_count = 0,
                folder_count = 0, total_pdf_bytes = 0, duplicate_count = 0, new_count = 0, existing_setlist_count = 0;
  bool has_annotations = false;
};
Result<ArchivePreview, LibraryArchiveError> inspect_library_archive(const std::filesystem::path& path,
                                                                    const UserLibraryManifest& current);
// The records whose score entry the archive holds, in order.
std::vector<const ScoreRecord*> present_archive_records(const std::vector<ScoreRecord>& scores,
                                                        const std::set<std::string>& entry_names);

// --- importing ------------------------------------------------------------------------

struct ExistingScoreFile {
  std::filesystem::path file_path;
  bool missing = false;
};
// The user's scores with a hash, by hash; of two with one hash, the later.
std::map<std::string, ExistingScoreFile> existing_score_files(const UserLibraryManifest& manifest);

// Bytes to write for an annotation file of the archive, or none when they
// are not a readable annotation file (check_archived_annotations).
using AnnotationCheck =
    std::function<std::optional<std::vector<std::uint8_t>>(std::span<const std::uint8_t>, AnnotationLayout)>;
std::optional<std::vector<std::uint8_t>> check_annotation_bytes(std::span<const std::uint8_t> bytes,
                                                                AnnotationLayout layout);

struct ArchiveImportResult {
  TvlibHeader header;
  UserLibraryManifest manifest;
  std::map<std::string, std::pair<std::filesystem::path, std::uint64_t>> extracted;  // by hash
  std::set<std::string> annotated;
  // The user's annotation files that "Take the archive's" replaced, each
  // first kept beside itself under a name never reused.
  std::vector<std::filesystem::path> kept_aside;
  std::uint64_t annotations_written = 0, annotations_kept = 0, annotations_failed = 0, scores_skipped = 0;
  // Why each score that could not be copied was left out (a failed write, a
  // name that could not be given), one text each.
  std::vector<std::string> not_copied;
};

// What the import dialog says of the choice.
inline constexpr std::string_view kTakeArchiveNotice =
    "The archive's markings replace yours on scores you already have. Your own annotation files are kept beside "
    "them, with the date of the import in their names.";
inline constexpr std::string_view kKeepMineNotice =
    "Scores you already have keep your markings; the archive's markings are used only for new scores.";

// Copies into `import_folder` the score files the library lacks (or has
// marked missing), each streamed in 64 KiB steps, hashed as it is written,
// and placed under a free name only when its SHA-256 matches its record;
// writes the annotation files that travel with them. Changes no record. A
// score that cannot be copied is left out with its reason; an import that
// fails as a whole removes every file it put there. With a journal, every
// file's steps are written down before they are taken.
Result<ArchiveImportResult, LibraryArchiveError> import_library_archive(
    const std::filesystem::path& archive_path, const std::filesystem::path& import_folder,
    const std::map<std::string, ExistingScoreFile>& existing, bool take_archive,
    const std::optional<std::filesystem::path>& annotation_folder, const AnnotationCheck& annotation_check,
    const containers::ImportLimits& limits, std::uint64_t now, base::PlacementJournal* journal = nullptr);

struct ArchiveImportSummary {
  std::vector<std::string> added;
  std::uint64_t unchanged_scores = 0, updated_scores = 0, relinked_scores = 0, added_setlists = 0, updated_setlists = 0;
  std::uint64_t annotations_written = 0, annotations_kept = 0, annotations_failed = 0, scores_skipped = 0;
  std::vector<std::filesystem::path> kept_aside;
  std::vector<std::string> not_copied;
};
// Scores matched by the SHA-256 of their file, never by id; setlists follow
// the ids. Exactly one library stays the default.
ArchiveImportSummary merge_archive_into_library(UserLibraryManifest& library, ArchiveImportResult result,
                                                bool take_archive, std::uint64_t now);

// The same merge a slice at a time, in time linear in the archive and the
// library: the library's scores are found through the index.
class ArchiveMerge {
 public:
  ArchiveMerge(ArchiveImportResult result, bool take_archive, std::uint64_t now);
  // Goes on until the merge is whole (true) or `deadline` has passed
  // (false); the index must be ready (ScoreIndex::build).
  bool apply_slice(UserLibraryManifest& library, ScoreIndex& index, std::chrono::steady_clock::time_point deadline);
  ArchiveImportSummary take_summary() { return std::move(summary_); }
  // The score files the import placed, by hash.
  const std::map<std::string, std::pair<std::filesystem::path, std::uint64_t>>& extracted() const {
    return result_.extracted;
  }

 private:
  void start(UserLibraryManifest& library, ScoreIndex& index);
  void merge_score(UserLibraryManifest& library, ScoreIndex& index, ScoreRecord& s);
  void finish(UserLibraryManifest& library);

  ArchiveImportResult result_;
  bool take_archive_;
  std::uint64_t now_;
  bool started_ = false, finished_ = false;
  std::size_t next_ = 0;
  std::set<std::string> known_;
  std::map<std::string, std::string> id_map_;
  std::set<std::string> mapped_;  // library ids some archive score maps onto
  ArchiveImportSummary summary_;
};

// The ids of the list that name a known library; "default" when none does.
std::vector<std::string> known_library_ids(const std::vector<std::string>& ids, const std::set<std::string>& known);

}  // namespace tolvarine::core::library
