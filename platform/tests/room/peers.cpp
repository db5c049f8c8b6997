/*
 * Drives both ends of a live room for tests: child processes that answer one text line per
 * command, a bare loopback websocket server on its own thread, and the program's side pumped by
 * hand. RoomService and YjsMember both sit on ChildProcess, whose constructor starts the child and
 * whose destructor closes its input and reaps it, so they are ready once their first line has been
 * read. ProgramMember has no loop of its own: messages from the connection take effect when a test
 * calls frame(), usually from inside wait_until. Its connection thread calls back into the object,
 * so teardown releases the connection and waits for the thread.
 */
#include "room/peers.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "test_paths.hpp"
#include "tolvarine/core/markup/doc/document.hpp"

extern char** environ;

namespace tolvarine::platform::testing {

// The condition is checked before the clock, so it runs at least once even with a zero limit. It
// runs on the caller's thread, which lets tests pump frames inside it.
bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
  int in[2], out[2];
  // Close-on-exec keeps these ends out of other children. A later child holding a copy of in[1]
  // would keep this one from seeing the end of its input when the destructor closes in_. The
  // copies made by dup2 on 0 and 1 lose the flag and survive the exec.
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  std::vector<char*> args;
  // The pointers borrow argv's strings, which outlive the spawn call.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const int rc = ::posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  in_ = in[1];
  out_ = out[0];
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
}

ChildProcess::~ChildProcess() {
  ::close(in_);
  int status = 0;
  // The closed input is the child's cue to exit, and it gets three seconds. Success here has
  // already reaped the pid, so the kill below is kept for a child that is still there; a reaped
  // pid may belong to another process.
  const bool gone = wait_until([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, 3s);
  if (!gone) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
  }
  ::close(out_);
}

void ChildProcess::write_line(std::string_view line) {
  std::string text(line);
  text += '\n';
  std::size_t at = 0;
  // A pipe may take only part of the text, so the rest is offered again. A failed write is not
  // reported here; ask() shows it as a missing answer.
  while (at < text.size()) {
    const ssize_t n = ::write(in_, text.data() + at, text.size() - at);
    if (n <= 0) return;
    at += static_cast<std::size_t>(n);
  }
}

std::optional<std::string> ChildProcess::read_line(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // One read may bring several lines, or half of one. With "ok\nsv" in the buffer this returns
    // "ok" and keeps "sv" for the next call, and a complete buffered line is returned even when no
    // time is left.
    if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd p{out_, POLLIN, 0};
    // A timeout or an interrupted poll goes back to the deadline check, which decides whether to
    // give up.
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[4096];
    const ssize_t n = ::read(out_, chunk, sizeof chunk);
    // At the end of the output an unfinished last line stays in the buffer and is not returned.
    if (n <= 0) return std::nullopt;
    buffer_.append(chunk, static_cast<std::size_t>(n));
  }
}

// Lines that do not match are dropped, and each one read starts a new time limit. Failure comes
// back as ordinary text, so a test's comparison prints it.
std::string ChildProcess::ask(std::string_view line, std::string_view prefix) {
  write_line(line);
  while (auto answer = read_line())
    if (answer->starts_with(prefix)) return *answer;
  return "no answer to " + std::string(line);
}

std::string service_dir() { return std::string(TOLVARINE_SOURCE_DIR) + "/platform/tests/service"; }

// The argument list is built inside the initializer because constructing process_ already starts
// the child.
RoomService::RoomService(std::vector<std::string> extra)
    : process_([&] {
        std::vector<std::string> argv{"/usr/bin/python3", service_dir() + "/serve.py", "rooms"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        return argv;
      }()) {
  auto line = process_.read_line(20s);
  // When this throws, process_ is fully constructed, so its destructor still stops the child.
  if (!line || !line->starts_with("port ")) throw std::runtime_error("the test service did not start");
  // "port 4711" gives 4711: the prefix is five characters long.
  port_ = std::stoi(line->substr(5));
}

std::string RoomService::url(std::string_view scheme, std::string_view host) const {
  return std::string(scheme) + "://" + std::string(host) + ":" + std::to_string(port_) + "/ws/?p=windows&v=0.1.85";
}

std::string RoomService::command(std::string_view line) {
  // The empty prefix accepts whatever line comes next, so an answer without "ok " is returned
  // whole. "ok dropped 1" becomes "dropped 1".
  std::string answer = process_.ask(line, "");
  return answer.starts_with("ok ") ? answer.substr(3) : answer;
}

YjsMember::YjsMember(const std::string& url, std::string_view room, std::string_view name)
    : process_({"node", "--no-warnings", "--experimental-websocket", service_dir() + "/yjs_member.cjs",
                TOLVARINE_NODE_MODULES, url, std::string(room), std::string(name)}) {
  auto line = process_.read_line(20s);
  if (!line || *line != "open") throw std::runtime_error("the Yjs member did not connect");
}

std::string YjsMember::keys(std::string_view map) {
  std::string answer = ask("keys " + std::string(map), "keys");
  // An empty map may be answered with a bare "keys", four characters, for which substr(5) would
  // throw.
  return answer.size() > 5 ? answer.substr(5) : std::string();
}

namespace {

// The bytes of a "NAME HEX" answer.
core::Bytes answered_bytes(const std::string& answer, std::size_t prefix) {
  core::Bytes bytes;
  // Both "state " and "canon " are six characters, so reading starts at 6: "state 0a1f" gives 0x0a
  // and 0x1f. A bare "state" gives no bytes, and an odd last digit is ignored.
  for (std::size_t i = prefix; i + 1 < answer.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(std::stoul(answer.substr(i, 2), nullptr, 16)));
  return bytes;
}

}  // namespace

core::Bytes YjsMember::state() { return answered_bytes(ask("state", "state"), 6); }

core::Bytes YjsMember::canonical(const core::Bytes& update) {
  return answered_bytes(ask("canon " + hex_of(update), "canon"), 6);
}

std::size_t YjsMember::seen(std::string_view variant) {
  const std::string status = ask("status", "status");
  // The quotes and the colon keep a variant from matching inside a longer name. stoul then stops
  // at the first character after the number, and a variant not listed counts as 0.
  const std::string key = "\"" + std::string(variant) + "\":";
  const auto at = status.find(key);
  return at == std::string::npos ? 0 : std::stoul(status.substr(at + key.size()));
}

std::string YjsMember::last_text(std::string_view variant, std::string_view field) {
  return ask("last " + std::string(variant) + " " + std::string(field), "last ").substr(5);
}

RawServer::RawServer(Serve serve) {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The zeroed port asks the kernel for a free one, which getsockname reads back below. The socket
  // listens before the thread starts, so a client may connect as soon as the constructor returns.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof address;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), len) != 0 || ::listen(listener_, 16) != 0)
    throw std::runtime_error("listen");
  ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &len);
  port_ = ntohs(address.sin_port);
  // Connections are served one at a time; others wait in the listen queue while serve runs.
  thread_ = std::thread([this, serve = std::move(serve)] {
    while (!stopping_.load()) {
      pollfd p{listener_, POLLIN, 0};
      // The short poll lets an idle thread notice stopping_ within about 20 ms.
      if (::poll(&p, 1, 20) <= 0) continue;
      const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      {
        // Recorded before serve runs, so a test can count a connection that is still being held.
        std::lock_guard lock(mutex_);
        accepted_.push_back(std::chrono::steady_clock::now());
      }
      serve(fd);
      ::close(fd);
    }
  });
}

RawServer::~RawServer() {
  // The thread must be joined before the listener is closed, since it polls that descriptor until
  // it ends. A serve call in progress is waited for.
  stopping_.store(true);
  thread_.join();
  ::close(listener_);
}

std::vector<std::chrono::steady_clock::time_point> RawServer::accepted() const {
  std::lock_guard lock(mutex_);
  return accepted_;
}

bool accept_websocket(int fd) {
  std::string request;
  char chunk[1024];
  // The request may come in pieces; the five seconds apply to each piece, not to the whole.
  while (request.find("\r\n\r\n") == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 5000) <= 0) return false;
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0) return false;
    request.append(chunk, static_cast<std::size_t>(n));
  }
  const std::string header = "Sec-WebSocket-Key: ";
  auto at = request.find(header);
  if (at == std::string::npos) return false;
  // The value runs from the end of the header name to the end of its line. With the 19-character
  // header at 100 and the line end at 143, that is 143 - 100 - 19 = 24 characters.
  const std::string key = request.substr(at + header.size(), request.find("\r\n", at) - at - header.size());
  // The websocket handshake has the server prove it understood by returning the base64 SHA-1 of
  // the key joined to this fixed string.
  const std::string joined = key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
  unsigned char digest[SHA_DIGEST_LENGTH];
  ::SHA1(reinterpret_cast<const unsigned char*>(joined.data()), joined.size(), digest);
  unsigned char accept[64];
  // The 20-byte digest becomes 28 characters; the returned length leaves out the terminating null.
  const int accept_len = ::EVP_EncodeBlock(accept, digest, SHA_DIGEST_LENGTH);
  const std::string answer =
      "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
      "Sec-WebSocket-Accept: " +
      std::string(reinterpret_cast<char*>(accept), static_cast<std::size_t>(accept_len)) + "\r\n\r\n";
  return ::write(fd, answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
}

void write_frame(int fd, const core::Bytes& payload, bool masked) {
  // 0x82 marks a final frame of binary data.
  core::Bytes frame{0x82};
  const std::uint8_t mask_bit = masked ? 0x80 : 0x00;
  if (payload.size() < 126) {
    frame.push_back(static_cast<std::uint8_t>(mask_bit | payload.size()));
  } else {
    // 126 announces a 16-bit length, high byte first: 300 is sent as 126, 0x01, 0x2c. Payloads
    // must therefore stay within 65535 bytes.
    frame.push_back(mask_bit | 126);
    frame.push_back(static_cast<std::uint8_t>(payload.size() >> 8));
    frame.push_back(static_cast<std::uint8_t>(payload.size()));
  }
  const std::uint8_t key[4] = {0x11, 0x22, 0x33, 0x44};
  if (masked) frame.insert(frame.end(), key, key + 4);
  // The key travels ahead of the payload, and the receiver repeats the same XOR to undo the mask.
  for (std::size_t i = 0; i < payload.size(); ++i) frame.push_back(masked ? payload[i] ^ key[i % 4] : payload[i]);
  [[maybe_unused]] auto n = ::write(fd, frame.data(), frame.size());
}

// The shared_ptr points at doc but owns nothing, so it will not delete the member. doc is declared
// before undo and so outlives it.
ProgramMember::ProgramMember(std::string name)
    : undo(core::new_markup_undo_manager(std::shared_ptr<crdt::Doc>(std::shared_ptr<void>(), &doc))) {
  // The process id and the counter together keep settings files apart, between parallel test
  // processes and between members of one test.
  static std::atomic<int> count{0};
  settings.path = std::filesystem::temp_directory_path() /
                  ("room-member-" + std::to_string(::getpid()) + "-" + std::to_string(count++) + ".json");
  settings.config.username = name;
  names = core::local_names(name, nullptr, std::nullopt);
}

ProgramMember::~ProgramMember() {
  std::error_code ignored;
  std::filesystem::remove(settings.path, ignored);
  if (!connection.handles) return;
  release_connection(true);
  // The thread's callback locks repaint_mutex in this object, so the members must not go before it
  // ends.
  wait_until([&] { return connection.handles->ended.load(); });
}

void ProgramMember::create_room(const std::string& url, std::string code, SyncTiming timing) {
  const core::Bytes pdf{'%', 'P', 'D', 'F'};
  open_pdf = pdf;
  room.link = {core::RoomPhase::Joined, code, true, false};
  room.resynced_connection_count = 0;
  core::msg::InitRoom first{code, pdf, doc.read().encode_state_as_update_v1(), settings.config.username, "0.1.85"};
  // The first message already carries the document up to here, so later publishing starts from
  // this state vector.
  room.last_sent = doc.read().state_vector();
  connection = spawn_sync_thread(
      url, std::move(first),
      [this] {
        std::lock_guard lock(repaint_mutex);
        ++repaints;
      },
      timing);
}

void ProgramMember::join_room(const std::string& url, std::string code, SyncTiming timing) {
  // Unlike create_room, this leaves open_pdf empty, so document_open() is false until the room's
  // PDF is loaded.
  room.link = {core::RoomPhase::Joined, code, false, false};
  room.resynced_connection_count = 0;
  connection = spawn_sync_thread(
      url, core::msg::JoinRoom{code, settings.config.username, "0.1.85"},
      [this] {
        std::lock_guard lock(repaint_mutex);
        ++repaints;
      },
      timing);
}

bool ProgramMember::open_room(const std::string& url, std::string code, SyncTiming timing) {
  create_room(url, std::move(code), timing);
  // The service's Presence tells that it holds this member now.
  return wait_until([&] {
    frame();
    return room.resynced_connection_count == 1 && room.presence_names.filled;
  });
}

void ProgramMember::frame() {
  core::PumpContext context{doc, markups, settings, names};
  // The pointer refers to the member itself. If the pump calls release_connection, an empty sender
  // is assigned in place and the pointer stays valid for the publish below.
  context.commands = connection.commands ? &connection.commands : nullptr;
  if (connection.handles) context.connection_count = connection.handles->connection_count.load();
  context.now = std::chrono::steady_clock::now();
  core::sync_pump(room, context, view, connection.inbox.drain(), *this);
  core::publish_doc_update(doc, room.last_sent, room.link, context.commands);
}

SelfSigned::SelfSigned() {
  static std::atomic<int> count{0};
  dir = std::filesystem::temp_directory_path() /
        ("room-tls-" + std::to_string(::getpid()) + "-" + std::to_string(count++));
  std::filesystem::create_directories(dir);
  const std::string command =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost "
      "-addext subjectAltName=DNS:localhost -keyout " +
      (dir / "key.pem").string() + " -out " + (dir / "cert.pem").string() + " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl");
}

SelfSigned::~SelfSigned() {
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

std::string hex_of(const core::Bytes& bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

std::string text_mark_hex(std::string_view id, std::string_view author) {
  // The fields match those draw() writes; just the id and author vary.
  core::TextData text{std::string(id), std::string(author), 0, {0.25f, 0.5f}, "p", {}, 1};
  return hex_of(core::to_record_bytes(text));
}

std::string ProgramMember::draw(std::string_view id) {
  core::TextData text{std::string(id), settings.config.username, 0, {0.25f, 0.5f}, "p", {}, 1};
  auto map = doc.get_or_create_map(core::markup_maps::texts);
  {
    // The block commits and ends the transaction before publish_doc_update is handed the document.
    auto txn = doc.write();
    (void)map.insert(txn, std::string(id), crdt::Value::bytes(core::to_record_bytes(text)));
    txn.commit();
  }
  // Entered by hand, so has_mark() sees it without a frame. Before a connection exists nothing is
  // sent, and create_room later carries the mark in its first message.
  markups.texts[std::string(id)] = text;
  core::publish_doc_update(doc, room.last_sent, room.link, connection.commands ? &connection.commands : nullptr);
  return std::string(id);
}

bool ProgramMember::has_mark(std::string_view id) { return markups.texts.count(std::string(id)) > 0; }

void ProgramMember::release_connection(bool request_stop) {
  // The stop request is set before the ends are dropped, so a thread woken by their loss can
  // already see it. The handles are kept, as callers still wait on ended, and a second call from
  // the destructor does no harm.
  if (request_stop && connection.handles) connection.handles->stop_requested.store(true);
  connection.commands = CommandSender();
  connection.inbox.close();
}

}  // namespace tolvarine::platform::testing
