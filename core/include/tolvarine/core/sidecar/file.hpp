#pragma once
// Reading and writing annotation files on disk. Every writer of annotation
// files goes through save_sidecar, which saves through base::save_file: the
// bytes go to "<name>.part" first, are flushed to the disk and then renamed
// over the file, so a failed save leaves the old file as it was. No code path
// truncates an annotation file in place.
//
// A file that was not read strictly as the current layout (an older layout,
// or a damaged file read by a repairing or lenient pass) may have lost marks
// on the way in, and the first save would make that loss permanent: the
// caller keeps its bytes aside first (keep_sidecar_aside) and tells the user
// once (sidecar_kept_notice).

#include <cstdint>
#include <filesystem>
#include <string>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/sidecar/load.hpp"
#include "tolvarine/core/sidecar/state.hpp"

namespace tolvarine::core {

// The largest annotation file read: the PDF it may embed included.
inline constexpr std::uint64_t kMaxSidecarFileSize = std::uint64_t{1} << 30;

struct SidecarFileError {
  std::filesystem::path path;
  bool missing = false;  // there is no file at the path
  std::string reason;    // why the file could not be read or decoded

  // "Could not read the annotation file <path>: <reason>"
  std::string message() const;
};

// An annotation file as read, with the layout and pass that read it.
struct SidecarFile {
  SidecarState state;
  const SidecarLayout* layout = nullptr;  // none for the JSON form
  SidecarPass pass = SidecarPass::Strict;
  bool field_forgiven = false;  // a record field that may be missing was

  // True unless the bytes were read strictly as the current layout with no
  // record field missing: the original must then be kept aside before the
  // first save.
  bool keep_before_save() const;
  // True when the bytes were read by a repairing or lenient pass, or with a
  // record field missing: marks may have been lost on the way in.
  bool damaged() const;
  // How the bytes were read, for the user: "the current layout",
  // "an older layout (version 12), or a damaged newer file cut short there"
  // (a newer file cut where an older layout ends has its bytes), "a damaged
  // file (version 28, a mark's last field missing or unreadable)", "a damaged
  // file (version 28, trailing bytes ignored)", "a damaged file (version 20, a
  // blob list cut out)", "the old JSON form".
  std::string how_read() const;
};

// Reads and loads the annotation file at `path`. Only a regular file of at
// most kMaxSidecarFileSize bytes is read; a FIFO or a device fails at once.
// The part file a killed save left beside it is removed first.
// When the bytes read under no layout and look like JSON ('{' or '[' first),
// the reason is the JSON reader's error.
Result<SidecarFile, SidecarFileError> open_sidecar_file(const std::filesystem::path& path);
// The same, the state alone.
Result<SidecarState, SidecarFileError> read_sidecar_file(const std::filesystem::path& path);

// Why a file is kept aside, and the tag of its kept name.
enum class SidecarAside {
  Original,  // read, but not as the current layout: "<name>.zelk.orig-<unix seconds>"
  Rejected,  // could not be read at all: "<name>.zelk.rejected-<unix seconds>"
};

// Keeps the annotation file at `path` as it is now beside it (a symlink's
// target beside the target) under the name of `why`, never replacing an
// existing file ("-1", "-2", ... are added), and returns the kept path. The
// file itself stays where it is until the next save replaces it.
Result<std::filesystem::path, std::string> keep_sidecar_aside(const std::filesystem::path& path, SidecarAside why);

// The line for the status bar once a file was kept aside:
// "The annotation file score.zelk was read as an older layout (version 12);
// the original was kept as score.zelk.orig-1766800000".
std::string sidecar_kept_notice(const std::filesystem::path& path, const std::filesystem::path& kept,
                                const std::string& how_read);

// The records the state holds, of every kind.
std::size_t sidecar_record_count(const SidecarState& state);

// The line for the status bar when a file that keep_before_save() is opened:
// "The annotation file score.zelk is damaged: 238 annotations could be read
// (as a damaged file (version 26, trailing bytes ignored)); the original will
// be kept beside it before the next save", or for an older layout "... was
// read as <how_read> (12 annotations); the original will be kept ...".
std::string sidecar_load_notice(const std::filesystem::path& path, const SidecarFile& file);

// The temporary file a save of `path` writes first: path + ".part" (beside
// the link's target when `path` is a symbolic link).
std::filesystem::path sidecar_save_part_path(const std::filesystem::path& path);

// Encodes the state and replaces the file at `path` through its part file
// (write, fsync, rename, fsync of the folder). On failure the part file is
// removed, the old file is untouched and the error names the file.
Result<void, std::string> save_sidecar(const std::filesystem::path& path, const SidecarState& state);

// Records the PDF's path in the state (`pdf_path`) and writes the annotation
// file beside it (score.pdf -> score.zelk) through the same safe save; the
// failure for the caller to show.
Result<void, std::string> write_annotation_file(SidecarState& state, const std::filesystem::path& pdf);

}  // namespace tolvarine::core
