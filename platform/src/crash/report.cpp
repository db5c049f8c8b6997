/*
 * Turns a crash into a text report by two routes. An uncaught C++ exception reaches on_terminate,
 * which builds a redacted report with a stack trace, writes it to a file and hands it to the sink,
 * if one is set. A fatal signal reaches on_fatal_signal, which writes a shorter report piece by
 * piece to the same file. Both rely on the path that install_crash_panic_hook stores before it
 * registers them, and on report_written, which lets only the first of them write. The abort that
 * normally follows an uncaught exception raises SIGABRT, so the signal handler runs too, finds the
 * flag set and only passes the signal on.
 */
#include "tolvarine/platform/crash/report.hpp"

#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <exception>
#include <mutex>
#include <typeinfo>

#include "tolvarine/platform/crash/redact.hpp"

namespace tolvarine::platform {
namespace fs = std::filesystem;
namespace {

constexpr int kMaxFrames = 64;
constexpr std::array<int, 5> kFatalSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Everything the signal handler needs, made before any crash.
struct HookState {
  // Empty means that there is no report file: before the hook is installed, or when the path was
  // too long to store.
  char path[4096] = {};
  std::terminate_handler previous_terminate = nullptr;
  std::array<struct sigaction, kFatalSignals.size()> previous_actions{};
};
HookState hook_state;
std::atomic<CrashReportSink> report_sink{nullptr};
// Never reset, so a process writes at most one report. Whoever gets false back from exchange(true)
// is the one that writes.
std::atomic<bool> report_written{false};
std::once_flag installed;

std::string stack_trace() {
  void* frames[kMaxFrames];
  int count = ::backtrace(frames, kMaxFrames);
  std::string text;
  // The names and their array are one malloc block, so a single free releases them all. Without
  // memory the result is null and each frame becomes "?".
  char** names = ::backtrace_symbols(frames, count);
  for (int i = 0; i < count; ++i) {
    text += names ? names[i] : "?";
    text += '\n';
  }
  std::free(names);
  return text;
}

// write may take only part of the data, so the rest is offered again. An error ends the attempt,
// and what was already written stays in the file.
void write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n <= 0) return;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

void write_text(int fd, const char* text) { write_all(fd, text, std::strlen(text)); }

int open_report_file() {
  if (hook_state.path[0] == '\0') return -1;
  // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link, and O_TRUNC
  // drops a report left by an earlier process with the same id.
  return ::open(hook_state.path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
}

void write_report(const std::string& report) {
  if (report_written.exchange(true)) return;
  int fd = open_report_file();
  if (fd < 0) return;
  write_all(fd, report.data(), report.size());
  ::close(fd);
}

// Writes only raw return addresses: there are no names to clean, and
// nothing here allocates or takes a lock.
void write_address(int fd, void* address) {
  char text[2 + 2 * sizeof(void*) + 1];
  auto value = reinterpret_cast<std::uintptr_t>(address);
  text[0] = '0';
  text[1] = 'x';
  // Highest digit first: with 8-byte pointers the shift runs from 60 down to 0, so 0x1a is written
  // as "0x000000000000001a".
  for (std::size_t i = 0; i < 2 * sizeof(void*); ++i)
    text[2 + i] = "0123456789abcdef"[(value >> (4 * (2 * sizeof(void*) - 1 - i))) & 0xf];
  // The line break takes the place of an ending zero, since the size is passed along.
  text[sizeof(text) - 1] = '\n';
  write_all(fd, text, sizeof(text));
}

const char* signal_name(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
  }
}

// The crash may have struck while the heap or a lock was in use, so the text goes out from fixed
// buffers and no std::string is built. The signal stays blocked while its handler runs; the one
// raised at the end is therefore delivered to the restored handler after this one returns.
void on_fatal_signal(int signal, siginfo_t*, void*) {
  if (!report_written.exchange(true)) {
    int fd = open_report_file();
    if (fd >= 0) {
      char thread[17] = {};
      ::prctl(PR_GET_NAME, thread, 0, 0, 0);
      write_text(fd, "Panic: fatal signal ");
      write_text(fd, signal_name(signal));
      write_text(fd, "\nLocation: <unknown>\nThread: ");
      write_text(fd, thread[0] ? thread : "<unnamed>");
      write_text(fd, "\n\nClient: v");
      write_all(fd, kClientVersion.data(), kClientVersion.size());
      write_text(fd, " (");
      write_all(fd, kPlatformName.data(), kPlatformName.size());
      write_text(fd, ")\n\n");
      void* frames[kMaxFrames];
      int count = ::backtrace(frames, kMaxFrames);
      for (int i = 0; i < count; ++i) write_address(fd, frames[i]);
      ::close(fd);
    }
  }
  // The handler that was there before takes over: the default one ends the
  // process with the same signal.
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
    if (kFatalSignals[i] == signal) ::sigaction(signal, &hook_state.previous_actions[i], nullptr);
  ::raise(signal);
}

// Rethrows the active exception to learn its type. Types other than the three below, a null text,
// and a terminate call without an active exception all give the placeholder.
std::string current_exception_text() {
  std::exception_ptr error = std::current_exception();
  if (!error) return "<non-string panic payload>";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (const std::string& text) {
    return text;
  } catch (const char* text) {
    return text ? text : "<non-string panic payload>";
  } catch (...) {
  }
  return "<non-string panic payload>";
}

[[noreturn]] void on_terminate() {
  std::string report = crash_report_text(current_exception_text(), "<unknown>");
  // The file comes before the sink, so the report is on disk even if sending hangs or fails.
  write_report(report);
  if (CrashReportSink sink = report_sink.load()) sink(report);
  if (hook_state.previous_terminate) hook_state.previous_terminate();
  std::abort();
}

}  // namespace

std::string format_crash_report(std::string_view message, std::string_view location, std::string_view thread,
                                std::string_view version, std::string_view platform, std::string_view trace) {
  std::string text = "Panic: ";
  text.append(message).append("\nLocation: ").append(location).append("\nThread: ").append(thread);
  text.append("\n\nClient: v").append(version).append(" (").append(platform).append(")\n\n").append(trace);
  return text;
}

std::string current_thread_name() {
  char name[64] = {};
  if (::pthread_getname_np(::pthread_self(), name, sizeof(name)) != 0 || name[0] == '\0') return "<unnamed>";
  return name;
}

std::string crash_report_text(std::string_view message, std::string_view location) {
  // The message and the thread's name are cleaned too: an exception's text
  // often names a file, and a thread may be named after one.
  return format_crash_report(redact_crash_lines(message), redact_crash_location(location),
                             redact_crash_text(current_thread_name()), kClientVersion, kPlatformName,
                             redact_crash_lines(stack_trace()));
}

void set_crash_report_sink(CrashReportSink sink) { report_sink.store(sink); }

// Only the first call has an effect; a later one with another folder changes nothing.
void install_crash_panic_hook(const fs::path& folder) {
  std::call_once(installed, [&] {
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::string path = (folder / ("crash-" + std::to_string(::getpid()) + ".txt")).string();
    // The ending zero must fit as well: 4095 characters are stored, 4096 leave the path empty.
    if (path.size() < sizeof(hook_state.path)) std::memcpy(hook_state.path, path.c_str(), path.size() + 1);
    // The first call loads the unwinder, which must not happen inside a
    // signal handler.
    void* frames[1];
    ::backtrace(frames, 1);
    hook_state.previous_terminate = std::set_terminate(on_terminate);
    // After a stack overflow the normal stack has no room for the handler, so SA_ONSTACK moves it
    // here. The memory must outlive this call, hence static; sigaltstack applies to the calling
    // thread.
    static std::array<char, 1 << 16> alternate_stack;
    stack_t stack{};
    stack.ss_sp = alternate_stack.data();
    stack.ss_size = alternate_stack.size();
    ::sigaltstack(&stack, nullptr);
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
      struct sigaction action {};
      action.sa_sigaction = on_fatal_signal;
      action.sa_flags = SA_SIGINFO | SA_ONSTACK;
      sigemptyset(&action.sa_mask);
      ::sigaction(kFatalSignals[i], &action, &hook_state.previous_actions[i]);
    }
  });
}

fs::path crash_report_path() { return hook_state.path; }

}  // namespace tolvarine::platform
