#include "tolvarine/base/files.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace tolvarine::base {
namespace fs = std::filesystem;
namespace {

// Closes the descriptor on every path out.
struct Fd {
  int fd = -1;
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  int release() { return std::exchange(fd, -1); }
};

std::string errno_text(int e) { return std::strerror(e); }

std::string size_text(std::uint64_t n) {
  if (n % (1u << 20) == 0) return std::to_string(n >> 20) + " MiB";
  return std::to_string(n) + " bytes";
}

bool write_all(int fd, const char* p, std::size_t n, int& error) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

fs::path folder_of(const fs::path& path) {
  fs::path folder = path.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

void sync_folder(const fs::path& path) {
  // Makes a rename or a new name durable; the file is in place whatever this gives.
  Fd dir{::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd >= 0) ::fsync(dir.fd);
}

// A new file at `to` holding the bytes of the regular file `from`; fails
// with EEXIST when `to` exists.
int copy_new(const fs::path& from, const fs::path& to) {
  auto bytes = read_regular_file(from, UINT64_MAX);
  if (!bytes) return EIO;
  Fd out{::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)};
  if (out.fd < 0) return errno;
  int e = 0;
  if (!write_all(out.fd, reinterpret_cast<const char*>(bytes->data()), bytes->size(), e) || ::fsync(out.fd) != 0) {
    if (e == 0) e = errno;
    ::unlink(to.c_str());
    return e;
  }
  return 0;
}

// What stands at a path that is not a regular file, in words.
const char* kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link that leads too far";
  return "not a regular file";
}

// Fails unless `target` is a regular file or nothing at all: a save or a copy
// never takes the place of a device, a FIFO, a folder or a socket.
Result<void> only_regular(const fs::path& target, std::string_view what) {
  struct stat st {};
  if (::lstat(target.c_str(), &st) != 0) return {};  // nothing there yet (or the save says why)
  if (S_ISREG(st.st_mode)) return {};
  return fail(std::string(what) + " " + target.string() + ": it is " + kind_of(st.st_mode) + ", not a regular file");
}

}  // namespace

Result<std::vector<std::uint8_t>, FileReadError> read_regular_file(const fs::path& path, std::uint64_t max_size) {
  auto error = [](int e) { return unexpected(FileReadError{e == ENOENT || e == ENOTDIR, errno_text(e)}); };
  // O_NONBLOCK: opening a FIFO with no writer would otherwise wait forever.
  Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (f.fd < 0) return error(errno);
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) return error(errno);
  if (!S_ISREG(st.st_mode)) return unexpected(FileReadError{false, "not a regular file"});
  const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
  const std::string too_large = "larger than " + size_text(max_size);
  if (size > max_size) return unexpected(FileReadError{false, too_large});
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(size));
  std::uint8_t buffer[1 << 16];
  for (;;) {
    const ssize_t r = ::read(f.fd, buffer, sizeof buffer);
    if (r < 0) {
      if (errno == EINTR) continue;
      return error(errno);
    }
    if (r == 0) break;
    if (static_cast<std::uint64_t>(r) > max_size - bytes.size()) return unexpected(FileReadError{false, too_large});
    bytes.insert(bytes.end(), buffer, buffer + r);
  }
  return bytes;
}

fs::path save_target(const fs::path& path) {
  fs::path target = path;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(target, ec))) break;
    fs::path next = fs::read_symlink(target, ec);
    if (ec) break;
    target = next.is_absolute() ? next : folder_of(target) / next;
  }
  return target.lexically_normal();
}

fs::path part_path(const fs::path& target) {
  fs::path part = target;
  part += ".part";
  return part;
}

Result<void> save_file(const fs::path& path, std::string_view bytes) {
  return save_file(path, bytes, FileAccess::keep);
}

Result<void> save_file(const fs::path& path, std::string_view bytes, FileAccess access) {
  const fs::path target = save_target(path);
  const fs::path part = part_path(target);
  auto failed = [&](std::string_view step, const fs::path& file, int e) {
    return fail(std::string(step) + " " + file.string() + ": " + errno_text(e));
  };
  // Checked before the part file is made, so nothing is created beside a device.
  if (auto regular = only_regular(target, "cannot save over"); !regular) return regular;

  // O_TRUNC: a part file left by a killed save is reused.
  const bool private_file = access == FileAccess::private_to_user;
  const int truncate = private_file ? 0 : O_TRUNC;  // a private save truncates once the file is known to be ours
  // O_NONBLOCK: a FIFO in the part file's place fails at once instead of waiting.
  Fd f{::open(part.c_str(), O_WRONLY | O_CREAT | truncate | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
              private_file ? 0600 : 0644)};
  if (f.fd < 0) return failed("cannot create", part, errno);
  if (struct stat made{}; ::fstat(f.fd, &made) != 0 || !S_ISREG(made.st_mode))
    return fail("cannot use " + part.string() + ": it is not a regular file");
  auto undo = [&](std::string_view step, int e) {
    ::unlink(part.c_str());
    return failed(step, part, e);
  };
  if (private_file) {
    // Nothing written yet: a part file of another user's is left alone.
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) return failed("cannot inspect", part, errno);
    if (st.st_uid != ::geteuid()) return failed("cannot use", part, EPERM);
    if (::fchmod(f.fd, 0600) != 0) return undo("cannot restrict", errno);
    if (::ftruncate(f.fd, 0) != 0) return undo("cannot truncate", errno);
  } else {
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(f.fd, old.st_mode & 07777);
  }
  int e = 0;
  if (!write_all(f.fd, bytes.data(), bytes.size(), e)) return undo("cannot write", e);
  if (::fsync(f.fd) != 0) return undo("cannot flush", errno);
  if (::close(f.release()) != 0) return undo("cannot close", errno);
  if (::rename(part.c_str(), target.c_str()) != 0) {
    e = errno;
    ::unlink(part.c_str());
    return failed("cannot rename the new content over", target, e);
  }
  sync_folder(target);
  return {};
}

Result<fs::path> keep_file_aside(const fs::path& path, std::string_view tag, std::uint64_t seconds) {
  const fs::path target = save_target(path);
  const std::string stem = target.filename().string() + "." + std::string(tag) + "-" + std::to_string(seconds);
  const fs::path folder = folder_of(target);
  if (auto regular = only_regular(target, "cannot keep"); !regular) return unexpected(std::move(regular.error()));
  for (int n = 0; n < 1000; ++n) {
    const fs::path kept = folder / (n == 0 ? stem : stem + "-" + std::to_string(n));
    int e = ::link(target.c_str(), kept.c_str()) == 0 ? 0 : errno;
    // Filesystems without hard links (FAT, some network shares) get a copy.
    if (e == EPERM || e == EXDEV || e == ENOTSUP || e == EMLINK) e = copy_new(target, kept);
    if (e == EEXIST) continue;
    if (e != 0) return fail("cannot keep " + target.string() + " as " + kept.string() + ": " + errno_text(e));
    sync_folder(kept);
    return kept;
  }
  return fail("cannot keep " + target.string() + ": every name from " + stem + " on is taken");
}

bool remove_stale_part_file(const fs::path& path) {
  const fs::path part = part_path(save_target(path));
  struct stat st {};
  if (::lstat(part.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return false;
  return ::unlink(part.c_str()) == 0;
}

int rename_without_replacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

}  // namespace tolvarine::base
