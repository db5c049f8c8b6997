#include "tolvarine/core/sidecar/file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tolvarine/core/sidecar/load.hpp"

namespace tolvarine::core {
namespace {

std::string errno_text(int e) { return std::strerror(e); }

// Closes the descriptor on every path out.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  int release() { return std::exchange(fd, -1); }
};

bool write_all(int fd, const std::uint8_t* p, std::size_t n, int& error) {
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

Result<Bytes, SidecarFileError> read_all(const std::filesystem::path& path) {
  auto error = [&](int e) { return unexpected(SidecarFileError{path, e == ENOENT, errno_text(e)}); };
  Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (f.fd < 0) return error(errno);
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) return error(errno);
  if (!S_ISREG(st.st_mode)) return unexpected(SidecarFileError{path, false, "not a regular file"});
  Bytes bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t buffer[1 << 16];
  for (;;) {
    const ssize_t r = ::read(f.fd, buffer, sizeof buffer);
    if (r < 0) {
      if (errno == EINTR) continue;
      return error(errno);
    }
    if (r == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + r);
  }
  return bytes;
}

}  // namespace

std::string SidecarFileError::message() const {
  return "Could not read the annotation file " + path.string() + ": " + reason;
}

Result<SidecarState, SidecarFileError> read_sidecar_file(const std::filesystem::path& path) {
  auto bytes = read_all(path);
  if (!bytes) return unexpected(std::move(bytes.error()));
  auto state = load_sidecar(*bytes);
  if (!state) return unexpected(SidecarFileError{path, false, state.error().description()});
  return std::move(*state);
}

std::filesystem::path sidecar_save_part_path(const std::filesystem::path& path) {
  std::filesystem::path part = path;
  part += ".part";
  return part;
}

Result<void, std::string> save_sidecar(const std::filesystem::path& path, const SidecarState& state) {
  auto bytes = encode_sidecar(state);
  if (!bytes) return fail("Could not save the annotation file " + path.string() + ": " + bytes.error());
  const std::filesystem::path part = sidecar_save_part_path(path);
  auto failed = [&](const char* step, int e) {
    ::unlink(part.c_str());
    return fail("Could not save the annotation file " + path.string() + ": " + step + " " + part.string() + ": " +
                errno_text(e));
  };

  Fd f{::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
  if (f.fd < 0)
    return fail("Could not save the annotation file " + path.string() + ": cannot create " + part.string() + ": " +
                errno_text(errno));
  // A replaced file keeps its permissions.
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(f.fd, old.st_mode & 07777);
  int e = 0;
  if (!write_all(f.fd, bytes->data(), bytes->size(), e)) return failed("cannot write", e);
  if (::fsync(f.fd) != 0) return failed("cannot flush", errno);
  if (::close(f.release()) != 0) return failed("cannot close", errno);
  if (::rename(part.c_str(), path.c_str()) != 0) return failed("cannot rename", errno);

  // Make the rename itself durable; the file is in place whatever this gives.
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  Fd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd >= 0) ::fsync(dir.fd);
  return {};
}

}  // namespace tolvarine::core
