/*
 * Pins down how private folders are cut out of crash text, as pairs of a line and its cleaned
 * form. Project paths are shortened to start at the project folder, user names become a
 * placeholder, and dependency and toolchain folders get short marks. The single-line function is
 * tested first, then the one that applies such cleaning across a whole report.
 */
#include "tolvarine/platform/crash/redact.hpp"

#include <gtest/gtest.h>

namespace tolvarine::platform {
namespace {

TEST(RedactCrashText, CleansEachKindOfPrivateFolder) {
  struct Case {
    const char* line;
    // The character before a path, be it a space, bracket, quote or no-break space, stays in
    // place; a home folder ending the line gains a slash.
    const char* cleaned;
  } cases[] = {
      {"   at /Users/u1/dev/quillomet/client/src/app:12:5", "   at quillomet/client/src/app:12:5"},
      {"/build/work/quillomet/shared/src/crash:40:9", "quillomet/shared/src/crash:40:9"},
      {"(/home/u1/quillomet/x)", "(quillomet/x)"},
      {"at \"/opt/b/quillomet/y\"", "at \"quillomet/y\""},
      {"\xC2\xA0/opt/quillomet/z", "\xC2\xA0quillomet/z"},
      {"quillomet/x:1:1", "quillomet/x:1:1"},
      {"see quillomet/x", "see quillomet/x"},
      {"ends in /home/u1", "ends in /home/<user>/"},
      {"/home/u1/notes", "/home/<user>/notes"},
      {"/home/a b/notes", "/home/a b/notes"},
      {"/home/a,b/notes", "/home/a,b/notes"},
      {"/home/(x)/notes", "/home/(x)/notes"},
      {"/Users/ann/Library/x", "/Users/<user>/Library/x"},
      {R"(d:\USERS\u2\AppData\x.dll)", R"(C:\Users\<user>\AppData\x.dll)"},
      {R"(C:\Users\a b\x)", R"(C:\Users\a b\x)"},
      {"/srv/ci/build/asan/_deps/imgui-src/imgui.cpp:10", "<deps>/imgui-src/imgui.cpp:10"},
      {"/usr/lib/debug/.build-id/4fA0/libstdc++.debug", "/usr/lib/debug<toolchain>/libstdc++.debug"},
      {"no paths here", "no paths here"},
  };
  for (const auto& c : cases) EXPECT_EQ(redact_crash_text(c.line), c.cleaned) << c.line;
}

TEST(RedactCrashText, WindowsUserFolderLeadingIntoDependenciesKeepsThem) {
  // Only the user name is replaced: the _deps shortening seen above for a slash path does not
  // apply here.
  EXPECT_EQ(redact_crash_text(R"(C:\Users\ann\build\_deps\zlib\z.c)"), R"(C:\Users\<user>\build\_deps\zlib\z.c)");
}

TEST(RedactCrashLines, CleansEveryLineAndKeepsTheLastLineEnd) {
  EXPECT_EQ(redact_crash_lines(""), "");
  // Windows line ends come out as plain newlines; a final newline is kept but not added.
  EXPECT_EQ(redact_crash_lines("/home/a/x\r\n/home/b/y\n"), "/home/<user>/x\n/home/<user>/y\n");
  EXPECT_EQ(redact_crash_lines("/home/a/x\n\n/home/b/y"), "/home/<user>/x\n\n/home/<user>/y");
}

}  // namespace
}  // namespace tolvarine::platform
