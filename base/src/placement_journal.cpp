/*
 * Keeps an append-only journal of files being put in place, so that what an interrupted run left
 * behind can be found and removed. PlacementJournal writes tagged entries under an exclusive file
 * lock. read_placement_journal replays them, keeps the last state of each temporary and compares
 * it with what is on disk. settle_placement_journal takes the lock, deletes the leftovers and then
 * the journal itself.
 */
#include "tolvarine/base/placement_journal.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <system_error>

#include "tolvarine/base/files.hpp"

namespace tolvarine::base {
namespace {

std::string system_text(const std::filesystem::path& path, int error) {
  return path.string() + ": " + std::strerror(error);
}

// Looks at a symbolic link itself, not its target. Any failure, not just a missing file, counts as
// not there.
bool lstat_of(const std::filesystem::path& p, struct stat& st) { return ::lstat(p.c_str(), &st) == 0; }

}  // namespace

// O_EXCL makes this fail when a journal already exists at the path, so an old one has to be
// settled first. The lock belongs to the open descriptor: it lasts until the descriptor is closed,
// which the system also does when the process dies.
Result<PlacementJournal> PlacementJournal::create(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return fail(path.parent_path().string() + ": " + ec.message());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return fail(system_text(path, errno));
  ::flock(fd, LOCK_EX);
  return PlacementJournal(path, fd);
}

// The source is left with -1, so that only one object closes the descriptor.
PlacementJournal::PlacementJournal(PlacementJournal&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}

PlacementJournal& PlacementJournal::operator=(PlacementJournal&& other) noexcept {
  if (this != &other) {
    // Closing the old descriptor also gives up the lock on the old journal.
    if (fd_ >= 0) ::close(fd_);
    path_ = std::move(other.path_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

PlacementJournal::~PlacementJournal() {
  if (fd_ >= 0) ::close(fd_);
}

// An entry is the tag, each field with a NUL after it, and one more NUL: tag F with "a" and "b"
// becomes F a NUL b NUL NUL. A field must not be empty, since the reader would take it for the end
// of the entry.
Result<void> PlacementJournal::entry(char tag, std::initializer_list<std::string_view> fields) {
  std::string bytes(1, tag);
  for (std::string_view f : fields) {
    bytes += f;
    bytes += '\0';
  }
  bytes += '\0';
  // One write per entry: a kill leaves it whole or cut short, never two
  // entries mixed.
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const ssize_t n = ::write(fd_, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes sets no errno, so EIO stands in for it.
    if (n <= 0) return fail("the import's journal " + system_text(path_, n < 0 ? errno : EIO));
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

Result<void> PlacementJournal::temporary(const std::filesystem::path& temporary_file) {
  return entry('T', {temporary_file.native()});
}
Result<void> PlacementJournal::placing(const std::filesystem::path& temporary_file,
                                       const std::filesystem::path& final_path) {
  // Write this before the step it describes: the reader takes an entry that was cut short as a
  // step not taken.
  return entry('F', {temporary_file.native(), final_path.native()});
}
Result<void> PlacementJournal::abandoned(const std::filesystem::path& temporary_file) {
  // Overrides an earlier F entry for the same temporary, so its final path no longer counts as
  // placed.
  return entry('X', {temporary_file.native()});
}
Result<void> PlacementJournal::beside(const std::filesystem::path& owner, const std::filesystem::path& file) {
  return entry('A', {owner.native(), file.native()});
}

Result<PlacementLeftovers> read_placement_journal(const std::filesystem::path& path) {
  auto bytes = read_regular_file(path, std::uint64_t{1} << 30);
  if (!bytes) {
    if (bytes.error().missing) return PlacementLeftovers{};
    return fail(path.string() + ": " + bytes.error().reason);
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  struct Temporary {
    char last = 'T';
    std::filesystem::path final_path;
  };
  // The map sorts by path, so the order of first mention is kept here.
  std::vector<std::filesystem::path> order;
  std::map<std::string, Temporary> temporaries;
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> beside;
  for (std::size_t at = 0; at < text.size();) {
    const char tag = text[at++];
    std::vector<std::string_view> fields;
    bool whole = false;
    // An empty field closes the entry. If the bytes "Fa", NUL, "b" end the file, the second field
    // has no NUL, so whole stays false and reading stops.
    while (at < text.size()) {
      const std::size_t end = text.find('\0', at);
      if (end == std::string_view::npos) {
        at = text.size();
        break;
      }
      const std::string_view field = text.substr(at, end - at);
      at = end + 1;
      if (field.empty()) {
        whole = true;
        break;
      }
      fields.push_back(field);
    }
    if (!whole) break;  // cut short by a kill: its step was not taken
    // Entries with another tag or number of fields are passed over.
    if ((tag == 'T' || tag == 'X') && fields.size() == 1) {
      auto [it, fresh] = temporaries.try_emplace(std::string(fields[0]));
      if (fresh) order.emplace_back(fields[0]);
      it->second.last = tag;
    } else if (tag == 'F' && fields.size() == 2) {
      auto [it, fresh] = temporaries.try_emplace(std::string(fields[0]));
      if (fresh) order.emplace_back(fields[0]);
      it->second.last = 'F';
      it->second.final_path = std::string(fields[1]);
    } else if (tag == 'A' && fields.size() == 2) {
      beside.emplace_back(std::string(fields[0]), std::string(fields[1]));
    }
  }
  PlacementLeftovers out;
  for (const auto& temporary : order) {
    const Temporary& t = temporaries.at(temporary.native());
    struct stat st {
    }, placed{};
    const bool temporary_there = lstat_of(temporary, st);
    // A temporary still on disk is a leftover whatever its last tag says.
    if (temporary_there) out.temporaries.push_back(temporary);
    // The temporary written through a save of its own: that save's part file.
    if (struct stat part{}; lstat_of(part_path(temporary), part)) out.temporaries.push_back(part_path(temporary));
    // Only a regular file at the final path can count as placed. If the temporary still exists and
    // the two differ in device or inode, the file there is another one and is left out of the
    // list.
    if (t.last != 'F' || !lstat_of(t.final_path, placed) || !S_ISREG(placed.st_mode)) continue;
    // Renamed: the temporary is gone. A second name made where the rename
    // has no flag to refuse a replacement: the same file under both.
    if (!temporary_there || (st.st_dev == placed.st_dev && st.st_ino == placed.st_ino))
      out.placed.push_back(t.final_path);
  }
  for (auto& [owner, file] : beside) {
    struct stat st {};
    if (lstat_of(file, st)) out.beside.emplace_back(std::move(owner), std::move(file));
  }
  return out;
}

Result<std::size_t> settle_placement_journal(const std::filesystem::path& path,
                                             const std::function<bool(const std::filesystem::path&)>& kept) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::size_t{0};
    return fail(system_text(path, errno));
  }
  // Releases the descriptor, and the lock with it, on every return below.
  struct Closed {
    int fd;
    ~Closed() { ::close(fd); }
  } closed{fd};
  // Does not wait: a PlacementJournal that still holds the lock makes this fail at once. The lock
  // comes before the reading, so no such writer is adding entries meanwhile.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return fail(std::string(kJournalInUse));
  auto left = read_placement_journal(path);
  if (!left) return tl::unexpected(std::move(left).error());
  std::size_t removed = 0;
  auto remove = [&](const std::filesystem::path& p) {
    if (::unlink(p.c_str()) == 0) ++removed;
  };
  for (const auto& t : left->temporaries) remove(t);
  std::set<std::string> gone;
  for (const auto& p : left->placed)
    if (!kept(p)) {
      remove(p);
      gone.insert(p.native());
    }
  // A file beside an owner goes only if that owner was just rejected by kept; the two paths must
  // match as text.
  for (const auto& [owner, file] : left->beside)
    if (gone.contains(owner.native())) remove(file);
  // The journal goes last, so a run stopped before this point leaves it for the next one to read.
  // It is not part of the returned count.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return fail(system_text(path, errno));
  return removed;
}

}  // namespace tolvarine::base
