/*
 * Makes one running instance per folder receive the files and links of later starts. A start first
 * tries to claim a lock file; the winner listens on a Unix socket, and a loser sends its items
 * there as lines of text. The server thread checks the sender's user, reads the lines and puts
 * them in OpenQueues, which the rest of the program drains after the repaint callback fires. The
 * lock, not the socket file, decides who is primary, so it is taken before the socket is touched
 * and let go last.
 */
#include "tolvarine/platform/instance/single_instance.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/platform/instance/launch_arguments.hpp"
#include "tolvarine/platform/links/join_link.hpp"

namespace tolvarine::platform {
namespace fs = std::filesystem;
namespace {

std::string errno_text(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

Result<sockaddr_un, std::string> socket_address(const fs::path& folder) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::string path = (folder / kInstanceSocketName).string();
  // The terminating zero must fit too: on Linux sun_path holds 108 bytes, so the longest path
  // accepted is 107. The copy below relies on this check.
  if (path.size() >= sizeof(addr.sun_path)) return tl::unexpected("socket path too long: " + path);
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return addr;
}

// A stream socket may take only part of the bytes, so the rest is sent again from where it
// stopped. MSG_NOSIGNAL turns a closed peer into an error return; without it SIGPIPE would end the
// process.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

void OpenQueues::push_file(fs::path path) {
  {
    std::lock_guard lock(files_mutex_);
    files_.push_back(std::move(path));
  }
  // Called after the lock is released, so a callback that drains the queue at once doesn't
  // deadlock.
  repaint();
}

// Returns false and queues nothing when the text doesn't parse. What is queued is the trimmed
// text, not the parsed target.
bool OpenQueues::queue_join_link(std::string_view text) {
  if (!parse_join_link(text)) return false;
  {
    std::lock_guard lock(links_mutex_);
    links_.emplace_back(base::trim(text));
  }
  repaint();
  return true;
}

std::vector<fs::path> OpenQueues::drain_files() {
  std::lock_guard lock(files_mutex_);
  // Takes the whole list and leaves an empty one in a single step under the lock, so an item is
  // handed out once and none added meanwhile is lost.
  return std::exchange(files_, {});
}

std::vector<std::string> OpenQueues::drain_links() {
  std::lock_guard lock(links_mutex_);
  return std::exchange(links_, {});
}

void OpenQueues::ask_for_window() {
  window_asked_ = true;
  repaint();
}

// Reads and clears the flag in one step. Several requests made before this call count as one.
bool OpenQueues::take_window_request() { return window_asked_.exchange(false); }

void OpenQueues::set_repaint(std::function<void()> repaint) {
  std::lock_guard lock(repaint_mutex_);
  // The first callback set stays for good; later ones are ignored.
  if (!repaint_) repaint_ = std::move(repaint);
}

void OpenQueues::repaint() {
  // Works on a copy so that the callback runs without repaint_mutex_ held and may itself call back
  // into the queues.
  std::function<void()> r;
  {
    std::lock_guard lock(repaint_mutex_);
    r = repaint_;
  }
  if (r) r();
}

OpenQueues& open_queues() {
  static OpenQueues queues;
  return queues;
}

std::vector<fs::path> drain_open_queue() { return open_queues().drain_files(); }
std::vector<std::string> drain_link_queue() { return open_queues().drain_links(); }

// The user id in the fallback name keeps users who share one temp folder apart.
fs::path instance_folder(const ProgramFolders& folders) {
  if (folders.runtime) return *folders.runtime;
  return folders.temp / ("quillomet-" + std::to_string(::getuid()));
}

// An existing folder is accepted only if it is a real directory, owned by this user and closed to
// everyone else. The checks follow mkdir, so they cover a new folder and an old one alike.
Result<void, std::string> secure_instance_folder(const fs::path& folder) {
  std::error_code ec;
  // The error is ignored here: if the parent is still absent, the mkdir below fails and reports
  // it.
  fs::create_directories(folder.parent_path(), ec);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return tl::unexpected(errno_text(folder.c_str()));
  struct stat st {};
  // lstat doesn't follow a symbolic link, so a link to a directory fails the directory test below.
  if (::lstat(folder.c_str(), &st) != 0) return tl::unexpected(errno_text(folder.c_str()));
  if (!S_ISDIR(st.st_mode)) return tl::unexpected(folder.string() + " is not a directory");
  if (st.st_uid != ::getuid()) return tl::unexpected(folder.string() + " belongs to another user");
  // Mode 0755 leaves 055 under this mask and is refused; 0700 leaves 0 and passes.
  if ((st.st_mode & 077) != 0) return tl::unexpected(folder.string() + " is open to other users");
  return {};
}

// Sends one item per line and closes. With no items it still connects, which the server takes as a
// request for the window. The flag in the error tells whether the connection was made:
// ensure_single_instance retries only when it wasn't.
Result<void, HandOffError> hand_off(const fs::path& folder, const std::vector<std::string>& items) {
  auto addr = socket_address(folder);
  if (!addr) return tl::unexpected(HandOffError{false, addr.error()});
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return tl::unexpected(HandOffError{false, errno_text("socket")});
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&*addr), sizeof(*addr)) != 0) {
    // The message is built before close, which may change errno.
    HandOffError error{false, errno_text("connect")};
    ::close(fd);
    return tl::unexpected(error);
  }
  std::string buffer;
  for (const auto& item : items) {
    buffer += base::utf8_lossy(item);
    buffer += '\n';
  }
  bool ok = write_all(fd, buffer);
  ::close(fd);
  if (!ok) return tl::unexpected(HandOffError{true, errno_text("write")});
  return {};
}

// Every failure after the open closes lock_fd, which also gives up the lock, so a failed claim
// doesn't block the next one.
Result<std::unique_ptr<InstanceServer>, std::string> InstanceServer::claim(const fs::path& folder, OpenQueues& queues) {
  if (auto secured = secure_instance_folder(folder); !secured) return tl::unexpected(secured.error());
  fs::path lock_path = folder / kInstanceLockName;
  int lock_fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock_fd < 0) return tl::unexpected(errno_text(lock_path.c_str()));
  // The kernel drops this lock when its holder exits, even by a crash, so a lock file left on disk
  // doesn't count as a running instance. LOCK_NB makes a second start fail at once instead of
  // waiting.
  if (::flock(lock_fd, LOCK_EX | LOCK_NB) != 0) {
    auto error = errno == EWOULDBLOCK ? std::string("another instance runs") : errno_text("flock");
    ::close(lock_fd);
    return tl::unexpected(error);
  }
  auto addr = socket_address(folder);
  if (!addr) {
    ::close(lock_fd);
    return tl::unexpected(addr.error());
  }
  // Whoever held the lock before is gone: a socket file left behind is stale.
  ::unlink(addr->sun_path);
  int listen_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listen_fd < 0 || ::bind(listen_fd, reinterpret_cast<const sockaddr*>(&*addr), sizeof(*addr)) != 0 ||
      ::listen(listen_fd, 8) != 0) {
    auto error = "[os_open] could not create " + std::string(addr->sun_path) + ": " + std::strerror(errno);
    if (listen_fd >= 0) ::close(listen_fd);
    ::close(lock_fd);
    return tl::unexpected(error);
  }
  // From here the server owns both descriptors; its destructor closes them.
  return std::unique_ptr<InstanceServer>(new InstanceServer(lock_fd, listen_fd, queues));
}

// Without an argument only this process's own user is accepted. The thread uses this object until
// the destructor joins it.
void InstanceServer::serve(std::optional<unsigned> peer_uid) {
  unsigned uid = peer_uid.value_or(::getuid());
  thread_ = std::thread([this, uid] {
    ::pthread_setname_np(::pthread_self(), "os-open-pipe");
    run(uid);
  });
}

// The order matters: the flag is set before shutdown wakes the poll, and the descriptors are
// closed only after the join, or the thread could use a number already given to another file. The
// lock goes last, so a new instance can't claim the folder while this socket is still open.
InstanceServer::~InstanceServer() {
  stopping_ = true;
  ::shutdown(listen_fd_, SHUT_RDWR);
  if (thread_.joinable()) thread_.join();
  ::close(listen_fd_);
  ::close(lock_fd_);
}

// Serves one connection at a time. The 200 ms poll limit bounds how long a stop can go unnoticed
// while idle.
void InstanceServer::run(unsigned peer_uid) {
  while (!stopping_) {
    pollfd p{listen_fd_, POLLIN, 0};
    int ready = ::poll(&p, 1, 200);
    if (stopping_) break;
    if (ready <= 0) continue;
    int connection = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if (stopping_) break;
      continue;
    }
    handle(connection, peer_uid);
    ::close(connection);
  }
}

void InstanceServer::handle(int connection, unsigned peer_uid) {
  ucred cred{};
  socklen_t len = sizeof(cred);
  // The user id comes from the kernel, not from anything the client sends.
  if (::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != peer_uid) {
    std::fprintf(stderr, "[os_open] refused a hand-off from user %u\n", static_cast<unsigned>(cred.uid));
    return;
  }
  // A client that stops sending cannot hold the server for long.
  timeval timeout{2, 0};
  ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
  // Each file and link brings the window forward as it is opened; a start
  // that brought none asks for the window alone.
  if (take_items(connection) == 0) queues_.ask_for_window();
}

// Returns how many items were queued, not how many lines came in; a missing file or an unreadable
// link doesn't count.
std::size_t InstanceServer::take_items(int connection) {
  std::string pending;
  std::size_t total = 0, queued = 0;
  char buffer[8192];
  // The result means "go on reading", not "queued": only a line that isn't valid UTF-8 ends the
  // hand-off. Blank lines and lines that name nothing are skipped.
  auto handle_line = [&](std::string_view line) {
    if (!base::is_valid_utf8(line)) return false;
    std::string_view text = base::trim(line);
    if (text.empty()) return true;
    if (text.find("://") != std::string_view::npos) {
      queued += queues_.queue_join_link(text) ? 1 : 0;
      return true;
    }
    fs::path path{std::string(text)};
    std::error_code ec;
    if (fs::is_regular_file(path, ec) && !ec) {
      queues_.push_file(std::move(path));
      ++queued;
    }
    return true;
  };
  while (total < kMaxHandOffBytes) {
    ssize_t n = ::recv(connection, buffer, std::min(sizeof(buffer), kMaxHandOffBytes - total), 0);
    if (n < 0 && errno == EINTR) continue;
    // A timeout or error also ends the reading, but then an unfinished last line is dropped, as it
    // may be cut short.
    if (n <= 0) {
      // The end of the stream: a last line without "\n" counts too.
      if (n == 0 && !pending.empty()) handle_line(pending);
      return queued;
    }
    total += static_cast<std::size_t>(n);
    pending.append(buffer, static_cast<std::size_t>(n));
    // Lines can be split between reads, so the tail is carried over: after "a\nb\nc" the lines "a"
    // and "b" are handled and "c" waits in pending.
    std::size_t start = 0;
    for (std::size_t nl; (nl = pending.find('\n', start)) != std::string::npos; start = nl + 1)
      if (!handle_line(std::string_view(pending).substr(start, nl - start))) return queued;
    pending.erase(0, start);
  }
  // Past the limit: what was complete is handled, the rest is dropped.
  return queued;
}

// A primary gets the server back, already serving, but its own items are not queued here; opening
// them is left to the caller. If neither the claim nor a hand-off works, the program runs on its
// own as Independent.
InstanceStart ensure_single_instance(const fs::path& folder, const std::vector<std::string>& items, OpenQueues& queues,
                                     EmptyStart empty, int attempts, std::chrono::milliseconds wait) {
  auto claimed = InstanceServer::claim(folder, queues);
  if (claimed) {
    (*claimed)->serve();
    return {InstanceRole::Primary, std::move(*claimed)};
  }
  if (items.empty() && empty == EmptyStart::run_beside) return {InstanceRole::Independent, nullptr};
  // Retrying helps because the winner takes the lock before it listens, so a start that comes in
  // between finds the lock held but no socket to connect to.
  for (int attempt = 0; attempt < attempts; ++attempt) {
    auto sent = hand_off(folder, items);
    if (sent) return {InstanceRole::HandedOver, nullptr};
    if (sent.error().connected) break;  // reached but the write failed: no further attempt
    std::this_thread::sleep_for(wait);
  }
  return {InstanceRole::Independent, nullptr};
}

// Files come first, then links, whatever their order on the command line. Arguments that are
// neither are left out.
std::vector<std::string> hand_off_items(std::span<const std::string> arguments) {
  std::vector<std::string> items;
  for (const auto& file : collect_command_line_files(arguments)) items.push_back(base::utf8_lossy(file.string()));
  for (auto& link : collect_command_line_links(arguments)) items.push_back(std::move(link));
  return items;
}

}  // namespace tolvarine::platform
