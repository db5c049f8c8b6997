#pragma once
// Sending a crash report to the service: one binary websocket frame holding
// the encoded CrashReport message, then a close frame, on a short-lived
// connection of its own. Best effort: bounded in time, never retried, and
// silent on failure.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/core/room/message.hpp"
#include "tolvarine/platform/folders.hpp"

namespace tolvarine::platform {

// The user name crash reports carry: the one published, else "Anonymous"
// (a blank name leaves the one before).
void publish_crash_report_user(std::string name);
std::string crash_report_user();

// The encoded CrashReport message of a report text.
core::Bytes crash_report_payload(std::string_view user, std::string_view report_text);

// The live-room address with the platform and version parameters; in a
// test session only a local test server (else none: no report is sent).
std::optional<std::string> crash_report_destination(const EnvLookup& env);

// Connects (TLS for "wss"), sends the payload and a close frame, and drops
// the connection, all within the time limit. Whether the frames went out.
bool send_crash_report(const std::string& url, const core::Bytes& payload,
                       std::chrono::milliseconds time_limit = std::chrono::seconds(3));

// Sends on a thread of its own and waits for it at most `wait`; the thread
// finishes on its own after that.
void send_crash_report_and_wait(std::string url, core::Bytes payload,
                                std::chrono::milliseconds wait = std::chrono::seconds(3));

// A caught failure the user cannot mend ("Export PDF Error: ..."), reported
// on a thread of its own that nobody waits for, cleaned of private folders
// first; `user` may be empty. In a scripted test run nothing is sent: the
// text goes to standard error after "[crash-report suppressed] ".
void submit_error_report(std::string text, std::string user, std::string destination, bool scripted_test);

// Makes the crash hook also send each report of an uncaught exception to
// `url` (a fatal signal only writes its file: nothing else is safe there).
void send_crash_reports_to(std::string url);

// The reports a crash of an earlier run left in `folder` ("crash-*.txt",
// not this process's own), each sent to `url` with `user` and removed once
// it went out; one that could not be sent stays for the next start. How
// many went out.
std::size_t send_kept_crash_reports(const std::filesystem::path& folder, const std::string& url, std::string_view user);

}  // namespace tolvarine::platform
