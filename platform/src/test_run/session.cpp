/*
 * Gives a test its own directory and remembers that a test session has begun. test_session_dir
 * raises the flag that test_session_active reads, then builds a path from the run id, the thread's
 * name and a fresh UUID.
 */
#include "tolvarine/platform/test_run/session.hpp"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/base/uuid.hpp"

namespace tolvarine::platform {
namespace fs = std::filesystem;
namespace {
// Nothing lowers this flag again, so it holds for the rest of the process.
std::atomic<bool> session_flag{false};
}

bool test_session_active() { return session_flag.load(); }

std::string test_run_id(const EnvLookup& env) {
  if (auto id = env("ZELK_TEST_RUN_ID"); id && !base::is_blank(*id)) return *id;
  return "adhoc-" + std::to_string(::getpid());
}

std::string sanitized_thread_name(std::string_view name) {
  if (name.empty()) name = "unnamed";
  std::string out;
  std::size_t chars = 0;
  for (std::size_t pos = 0; pos < name.size() && chars < 80; ++chars) {
    // Counts code points, not bytes: "tést/1" becomes "t_st_1", with one underscore for the
    // two-byte letter.
    char32_t c = base::next_scalar(name, pos);
    bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    out += keep ? static_cast<char>(c) : '_';
  }
  return out;
}

fs::path test_session_dir(const fs::path& temp_folder, const EnvLookup& env) {
  session_flag = true;
  char thread_name[64] = {};
  ::pthread_getname_np(::pthread_self(), thread_name, sizeof(thread_name));
  fs::path dir = temp_folder / "quillomet_tests" / test_run_id(env) /
                 (sanitized_thread_name(thread_name) + "-" + base::new_uuid_v4().to_string());
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "cannot create test session dir %s: %s\n", dir.c_str(), ec.message().c_str());
    // There is no error result, so the process stops here and no caller gets a directory that does
    // not exist.
    std::abort();
  }
  return dir;
}

}  // namespace tolvarine::platform
