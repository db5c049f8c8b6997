#pragma once
// The crash report: its text, and the hook that writes it to a file when the
// program dies of an uncaught exception or a fatal signal.

#include <filesystem>
#include <string>
#include <string_view>

#include "tolvarine/platform/links/join_link.hpp"
#include "tolvarine/platform/links/service.hpp"

namespace tolvarine::platform {

// "Panic: <message>\nLocation: <location>\nThread: <thread>\n\nClient: v<version> (<platform>)\n\n<trace>"
std::string format_crash_report(std::string_view message, std::string_view location, std::string_view thread,
                                std::string_view version, std::string_view platform, std::string_view trace);

// The report of a fatal error raised with `message` at `location` on the
// calling thread: message, location, thread name and stack trace cleaned of
// private folders.
std::string crash_report_text(std::string_view message, std::string_view location);

// The calling thread's name, or "<unnamed>".
std::string current_thread_name();

// Installs, once per process, the crash hook: an uncaught exception or a
// fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) writes a report
// into `folder` ("crash-<pid>.txt", the folder made when missing), then the
// handler installed before runs. A second call does nothing.
void install_crash_panic_hook(const std::filesystem::path& folder);

// Called by the hook with each report of an uncaught exception, after its
// file is written (none: only the file).
using CrashReportSink = void (*)(const std::string& report);
void set_crash_report_sink(CrashReportSink sink);

// Where the hook of this process writes (empty before it is installed).
std::filesystem::path crash_report_path();

}  // namespace tolvarine::platform
