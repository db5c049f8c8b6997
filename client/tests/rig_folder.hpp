#pragma once
// A test rig's folder, removed when the rig ends. Declared before the rig's
// program, it is removed only after the program (and every worker of it
// that may still write there, such as the thumbnail cache) has ended.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <gtest/gtest.h>

namespace tolvarine::client::test_support {

struct RigFolder {
  std::filesystem::path path;
  ~RigFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// A folder of the running test's own in the temporary folder, empty at the
// start and removed with this value. A settings file kept in it keeps what
// the program places beside its settings (the libraries among it) apart
// from every other test's: CTest runs many at once, and a settings file
// directly in the temporary folder would share one libraries folder there
// with all of them.
struct TestFolder : RigFolder {
  explicit TestFolder(std::string_view name) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string own = "tolvarine-" + std::string(name) + "-" + std::to_string(::getpid());
    if (test) own += std::string("-") + test->test_suite_name() + "-" + test->name();
    // Parameterised tests' names carry slashes.
    std::replace(own.begin(), own.end(), '/', '_');
    path = std::filesystem::temp_directory_path() / own;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    std::filesystem::create_directories(path);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;
  // The settings file a rig keeps in it.
  std::filesystem::path settings() const { return path / "settings.json"; }
};

}  // namespace tolvarine::client::test_support
