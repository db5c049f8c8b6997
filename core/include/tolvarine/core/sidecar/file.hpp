#pragma once
// Reading and writing annotation files on disk. Every writer of annotation
// files goes through save_sidecar: the bytes go to "<name>.part" first, are
// flushed to the disk and then renamed over the file, so a failed save leaves
// the old file as it was. No code path truncates an annotation file in place.

#include <filesystem>
#include <string>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/sidecar/state.hpp"

namespace tolvarine::core {

struct SidecarFileError {
  std::filesystem::path path;
  bool missing = false;  // there is no file at the path
  std::string reason;    // why the file could not be read or decoded

  // "Could not read the annotation file <path>: <reason>"
  std::string message() const;
};

// Reads and loads the annotation file at `path`.
Result<SidecarState, SidecarFileError> read_sidecar_file(const std::filesystem::path& path);

// The temporary file a save of `path` writes first: path + ".part".
std::filesystem::path sidecar_save_part_path(const std::filesystem::path& path);

// Encodes the state and replaces the file at `path` through its part file
// (write, fsync, rename, fsync of the folder). On failure the part file is
// removed, the old file is untouched and the error names the file.
Result<void, std::string> save_sidecar(const std::filesystem::path& path, const SidecarState& state);

}  // namespace tolvarine::core
