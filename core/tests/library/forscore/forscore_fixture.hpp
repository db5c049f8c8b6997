/*
 * Runs a Python generator once per test suite into a temporary folder named by process id, and
 * gives each test a staging path below it. The folder lives from SetUpTestSuite to
 * TearDownTestSuite, so tests share its inputs and must leave them unchanged.
 */
#pragma once
// forScore-like inputs written by make_forscore.py into a folder of one test
// suite.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "test_paths.hpp"

namespace tolvarine::core::library {

class ForscoreFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::filesystem::temp_directory_path() / ("tolvarine_forscore_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    const std::string command = "python3 \"" TOLVARINE_TEST_DATA "/forscore/make_forscore.py\" \"" + dir_.string() +
                                "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }
  // Names the staging folder without creating it; the test name keeps one test's output apart from
  // another's.
  void SetUp() override {
    staging_ = dir_ / ("staging_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  }
  // A file that cannot be opened gives an empty vector, not a failure.
  static std::vector<std::uint8_t> bytes(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static inline std::filesystem::path dir_;
  std::filesystem::path staging_;
};

}  // namespace tolvarine::core::library
