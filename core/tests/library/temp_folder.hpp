/*
 * Gives tests a base folder along with helpers to write and read files in it. Its name joins
 * suite, test and process id, so runs side by side do not collide.
 */
#pragma once
// A folder of its own for each test, removed afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace tolvarine::core::library {

class TempFolderTest : public ::testing::Test {
 protected:
  // A derived fixture that overrides this must call it before using base.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    base = std::filesystem::temp_directory_path() / ("tolvarine_" + std::string(info->test_suite_name()) + "_" +
                                                     info->name() + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
  }
  void TearDown() override {
    std::error_code ec;
    // With an error code the removal does not throw, so a failed clean-up does not fail the test.
    std::filesystem::remove_all(base, ec);
  }
  // Creates the parent folders and returns the full path. An absolute argument would replace base,
  // so pass relative paths.
  std::filesystem::path write(const std::filesystem::path& relative, std::string_view content) {
    const auto p = base / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }
  // A file that cannot be opened reads as an empty string.
  static std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::filesystem::path base;
};

}  // namespace tolvarine::core::library
