#pragma once
// Files the user owns: reading one whole without ever blocking on something
// that is not a file, replacing one safely, and keeping a copy of one aside.
//
// Every writer of a user's file goes through save_file: the bytes go to one
// temporary file with a fixed name beside the target ("<name>.part"), are
// flushed to the disk, renamed over the target, and the folder is flushed so
// the rename lasts. A failed or killed save leaves the old file as it was; a
// part file left by a killed save is reused (truncated) by the next one, and
// the opener of a file removes it (remove_stale_part_file). A target that is a
// symbolic link is resolved first and the file is saved beside the link's
// target, so the link stays a link. Only a regular file is ever replaced: a
// FIFO, a device, a folder or a socket at the target fails the save before
// anything is made beside it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"

namespace tolvarine::base {

struct FileReadError {
  bool missing = false;  // nothing at the path (or a folder on the way is missing)
  std::string reason;    // "not a regular file", "larger than 64 MiB", or the system's text
};

// The whole content of the regular file at `path`. Opens without blocking
// (a FIFO or a device never hangs the caller), refuses anything but a regular
// file after opening and refuses a file longer than `max_size` bytes, also
// when it grows while being read.
Result<std::vector<std::uint8_t>, FileReadError> read_regular_file(const std::filesystem::path& path,
                                                                   std::uint64_t max_size);

// Where a save of `path` writes: the path itself, or the final target when it
// is a symbolic link (followed link by link, up to 40; a dangling link gives
// the path it points to, which the save then creates).
std::filesystem::path save_target(const std::filesystem::path& path);

// The temporary file of a save of `target`: target + ".part".
std::filesystem::path part_path(const std::filesystem::path& target);

// Replaces the file at `path` (its link target, see save_target) by `bytes`
// through the part file: write, fsync, rename, fsync of the folder. A
// replaced file keeps its permissions; a new one gets 0644 less the umask.
// On failure the part file is removed, the old file is untouched and the
// error says which step failed on which file. A target that exists and is
// not a regular file fails at once ("cannot save over <target>: it is a
// character device, not a regular file"), and no part file is made.
Result<void> save_file(const std::filesystem::path& path, std::string_view bytes);

// Who may read a saved file. `private_to_user`: the new content is readable
// and writable by its owner only (0600, whatever it was before), and a part
// file left behind by someone else is refused rather than written into.
enum class FileAccess : std::uint8_t { keep, private_to_user };
Result<void> save_file(const std::filesystem::path& path, std::string_view bytes, FileAccess access);

// Renames `from` onto `to` unless a file is there: 0, or the errno (EEXIST
// when `to` is taken). Where the file system has no flag for it, a second
// name is made and the first removed.
int rename_without_replacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Keeps the file at `path` (its link target) as it is now under
// "<name>.<tag>-<seconds>" in the same folder, and returns that path. An
// existing file of that name is never replaced: "-1", "-2", ... are added
// until a free name is found. The file stays in place; it is given a second
// name (a hard link) or, where the filesystem has none, copied. Only a
// regular file is kept: anything else fails ("cannot keep <target>: it is a
// FIFO, not a regular file").
Result<std::filesystem::path> keep_file_aside(const std::filesystem::path& path, std::string_view tag,
                                              std::uint64_t seconds);

// Removes the part file a killed save of `path` left beside its target, when
// it is a regular file of this user's; true when one was removed. Called by
// the opener of a file, before anything is saved to it again.
bool remove_stale_part_file(const std::filesystem::path& path);

}  // namespace tolvarine::base
