#pragma once
// ZIP files written by Python's zipfile into a folder of one test suite.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include "test_paths.hpp"

namespace tolvarine::core::containers {

inline std::filesystem::path make_python_zips(const std::string& suite, bool big) {
  const auto dir = std::filesystem::temp_directory_path() / ("tolvarine_" + suite + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const std::string command = "python3 \"" TOLVARINE_TEST_DATA "/containers/make_zips.py\" \"" + dir.string() + "\"" +
                              (big ? " big" : "");
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return dir;
}

}  // namespace tolvarine::core::containers
