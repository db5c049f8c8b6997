#pragma once
// One running program per user session. A later start that is given files or
// room links hands them to the running program and ends; the running program
// brings its window forward and opens them. A later start with nothing to
// hand over brings the running program forward and ends as well, so that two
// programs never save their own copies of one profile's library over each
// other (a test run, in folders of its own, may run beside it instead).
//
// The meeting point is a private folder (mode 0700, owned by the user) in the
// runtime folder: "instance.lock", an advisory lock that the running program
// holds for its whole life (the kernel drops it when the process dies, so a
// killed program leaves nothing that blocks the next start), and
// "open.sock", a Unix stream socket on which the running program accepts
// hand-offs. A hand-off is one line per item (UTF-8, each followed by "\n"):
// the files first, then the room links; one that leaves nothing to open (none
// at all, or files no longer there) asks for the window only. The server
// accepts only peers of the
// same user id (SO_PEERCRED) and reads at most kMaxHandOffBytes per
// connection.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/platform/folders.hpp"

namespace tolvarine::platform {

inline constexpr std::size_t kMaxHandOffBytes = 65536;
inline constexpr std::string_view kInstanceLockName = "instance.lock";
inline constexpr std::string_view kInstanceSocketName = "open.sock";

// The files and room links handed over, waiting for the UI thread.
class OpenQueues {
 public:
  void push_file(std::filesystem::path path);
  // Queues the trimmed text when it is a join link; true when it was one.
  bool queue_join_link(std::string_view text);
  std::vector<std::filesystem::path> drain_files();
  std::vector<std::string> drain_links();
  // A later start that handed nothing over asks for the window.
  void ask_for_window();
  // Whether the window was asked for since the last call.
  bool take_window_request();
  // The window's repaint request; the first one set stays.
  void set_repaint(std::function<void()> repaint);

 private:
  void repaint();
  std::mutex files_mutex_, links_mutex_, repaint_mutex_;
  std::vector<std::filesystem::path> files_;
  std::vector<std::string> links_;
  std::atomic<bool> window_asked_{false};
  std::function<void()> repaint_;
};

// The process-wide queues the running program's server fills.
OpenQueues& open_queues();
std::vector<std::filesystem::path> drain_open_queue();
std::vector<std::string> drain_link_queue();

// The instance folder: the runtime folder, else "quillomet-<uid>" in the
// temporary folder (for sessions without XDG_RUNTIME_DIR).
std::filesystem::path instance_folder(const ProgramFolders& folders);

// Creates the folder with mode 0700 when missing and checks that it is a
// real directory (no link) of this user that nobody else may enter.
Result<void, std::string> secure_instance_folder(const std::filesystem::path& folder);

struct HandOffError {
  bool connected = false;  // the program was reached but the write failed
  std::string reason;
};

// Sends the items to the program listening in `folder`: one connection, all
// lines in one write. Fails when nobody listens or the write fails.
Result<void, HandOffError> hand_off(const std::filesystem::path& folder, const std::vector<std::string>& items);

// The running program's side: the lock and the socket server.
class InstanceServer {
 public:
  // Takes the lock; fails when another program holds it (or the folder is
  // not safe). A socket file left by a killed program is replaced.
  static Result<std::unique_ptr<InstanceServer>, std::string> claim(const std::filesystem::path& folder,
                                                                    OpenQueues& queues);
  // Starts the server thread "os-open-pipe". `peer_uid` is the user id a
  // client must have (this process's by default).
  void serve(std::optional<unsigned> peer_uid = std::nullopt);
  ~InstanceServer();
  InstanceServer(const InstanceServer&) = delete;
  InstanceServer& operator=(const InstanceServer&) = delete;

 private:
  InstanceServer(int lock_fd, int listen_fd, OpenQueues& queues)
      : lock_fd_(lock_fd), listen_fd_(listen_fd), queues_(queues) {}
  void run(unsigned peer_uid);
  void handle(int connection, unsigned peer_uid);
  // Reads the connection's lines and queues what they name: how many it queued.
  std::size_t take_items(int connection);
  int lock_fd_;
  int listen_fd_;
  OpenQueues& queues_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

enum class InstanceRole {
  Primary,      // this process holds the lock and serves hand-offs
  Independent,  // another program runs but could not be reached, or this one may run beside it
  HandedOver,   // the items (or the request for its window) went to the running program: end with code 0
};

// What a later start with nothing to hand over does.
enum class EmptyStart {
  come_forward,  // brings the running program forward and ends
  run_beside,    // runs on its own (a test run in folders of its own)
};

struct InstanceStart {
  InstanceRole role = InstanceRole::Independent;
  std::unique_ptr<InstanceServer> server;  // kept alive for the process's life when primary
};

// At start-up, before the window opens: claims the instance or hands the
// items to the running one (up to `attempts` connections, `wait` apart).
InstanceStart ensure_single_instance(const std::filesystem::path& folder, const std::vector<std::string>& items,
                                     OpenQueues& queues, EmptyStart empty = EmptyStart::come_forward, int attempts = 20,
                                     std::chrono::milliseconds wait = std::chrono::milliseconds(100));

// The hand-off items of a command line: the files, then the room links.
std::vector<std::string> hand_off_items(std::span<const std::string> arguments);

}  // namespace tolvarine::platform
