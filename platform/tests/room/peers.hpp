#pragma once
// The room tests' peers: the local test service (a Python program), a room
// member that is a real Yjs document (Node), a bare websocket server that
// misbehaves on purpose, and the program's side of a room.

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tolvarine/core/room/pump.hpp"
#include "tolvarine/crdt/undo_manager.hpp"
#include "tolvarine/platform/room/sync_connection.hpp"

namespace tolvarine::platform::testing {

using namespace std::chrono_literals;

// Waits, polling, until `done` holds or `limit` has passed (by default a
// minute, far above what a loaded machine needs).
bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit = 60s);

// A child process talking in lines on its standard input and output; its
// standard input is closed and it is waited for when this goes.
class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& argv);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  void write_line(std::string_view line);
  std::optional<std::string> read_line(std::chrono::milliseconds limit = 60s);
  // The first line that starts with `prefix` after sending `line`.
  std::string ask(std::string_view line, std::string_view prefix);

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string buffer_;
};

std::string service_dir();

// serve.py with its rooms on a free loopback port.
class RoomService {
 public:
  explicit RoomService(std::vector<std::string> extra = {});
  int port() const { return port_; }
  std::string url(std::string_view scheme = "ws", std::string_view host = "127.0.0.1") const;
  // Answers the text after "ok ".
  std::string command(std::string_view line);

 private:
  ChildProcess process_;
  int port_ = 0;
};

// yjs_member.cjs joined to a room of the service under `name`.
class YjsMember {
 public:
  YjsMember(const std::string& url, std::string_view room, std::string_view name);
  std::string ask(std::string_view line, std::string_view prefix) { return process_.ask(line, prefix); }
  // The sorted keys of a root map.
  std::string keys(std::string_view map);
  // The whole document as Yjs encodes it: the state as an update against
  // an empty state vector.
  core::Bytes state();
  // An update applied to a fresh Yjs document and encoded again: one form
  // of a document's content whatever its copy kept besides (the content of
  // deleted marks an undo manager holds on to for its redo).
  core::Bytes canonical(const core::Bytes& update);
  // How many messages of the variant came to it.
  std::size_t seen(std::string_view variant);
  // A text field of the last message of the variant that came ("undefined"
  // when none did).
  std::string last_text(std::string_view variant, std::string_view field);

 private:
  ChildProcess process_;
};

// A websocket server on a free loopback port, one thread, each connection
// handed to `serve` with its socket (closed after it). Records when each
// connection was accepted.
class RawServer {
 public:
  using Serve = std::function<void(int fd)>;
  explicit RawServer(Serve serve);
  ~RawServer();
  int port() const { return port_; }
  std::vector<std::chrono::steady_clock::time_point> accepted() const;

 private:
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::vector<std::chrono::steady_clock::time_point> accepted_;
  std::thread thread_;
};
// Reads the upgrade request and answers it; false when it is no websocket request.
bool accept_websocket(int fd);
// One binary frame as a server writes it, or (with a mask) as only a client may.
void write_frame(int fd, const core::Bytes& payload, bool masked);

// The program's side: the markup document and room state, pumped like a
// frame would, over a live connection.
struct ProgramMember : core::RoomPumpHost {
  crdt::Doc doc;
  // The undo manager over the marks that a document of the program has.
  std::unique_ptr<crdt::UndoManager> undo;
  core::SidecarState markups;
  core::LoadedSettings settings;
  core::LocalNames names;
  core::LiveRoom room;
  core::PumpView view;
  SyncConnection connection;
  std::vector<std::string> statuses;
  std::optional<core::Bytes> open_pdf;
  std::mutex repaint_mutex;
  int repaints = 0;

  explicit ProgramMember(std::string name);
  // Lets the connection go and waits for its thread, which calls back here.
  ~ProgramMember() override;
  // Starts the connection with the room's first message.
  void create_room(const std::string& url, std::string code, SyncTiming timing = {});
  void join_room(const std::string& url, std::string code, SyncTiming timing = {});
  // Creates the room and waits for the full resync of its first connection
  // and for the service to list the member.
  bool open_room(const std::string& url, std::string code, SyncTiming timing = {});
  // One frame: drain and apply, then publish what changed locally.
  void frame();
  // Adds a text mark in one write and publishes it.
  std::string draw(std::string_view id);
  bool has_mark(std::string_view id);
  bool connected() const { return connection.handles && connection.handles->connected.load(); }
  std::uint64_t connections() const { return connection.handles ? connection.handles->connection_count.load() : 0; }

  void set_status_text(std::string text) override { statuses.push_back(std::move(text)); }
  bool document_open() const override { return open_pdf.has_value(); }
  bool open_pdf_equals(const core::Bytes& pdf) const override { return open_pdf && *open_pdf == pdf; }
  void load_room_pdf(core::Bytes pdf, bool) override { open_pdf = std::move(pdf); }
  void release_connection(bool request_stop) override;
};

// A certificate for "localhost" that no store trusts unless SSL_CERT_FILE
// names it, with its key, in a folder of its own (removed with it).
struct SelfSigned {
  std::filesystem::path dir;
  SelfSigned();
  ~SelfSigned();
};

// Bytes in lower-case hex, as a Yjs member takes them.
std::string hex_of(const core::Bytes& bytes);
// The record bytes of a text mark, in hex, for a Yjs member to put.
std::string text_mark_hex(std::string_view id, std::string_view author);

}  // namespace tolvarine::platform::testing
