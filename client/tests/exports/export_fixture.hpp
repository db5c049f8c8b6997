/*
 * Finds a score PDF in the source tree's test data and hands it over either as raw bytes or as the
 * score reader's finished reading of those bytes, so a test can put both on one document and have
 * them agree.
 */
#pragma once
// Readings of scores engraved for the score reader's tests, as the open
// document holds them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "test_paths.hpp"
#include "tolvarine/score_reader/reading/model.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace tolvarine::client::exports {

inline std::filesystem::path score_fixture(const std::string& name) {
  return std::filesystem::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/data" / name;
}

inline std::vector<std::uint8_t> fixture_bytes(const std::string& name) {
  std::ifstream in(score_fixture(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::shared_ptr<const tolvarine::score_reader::Carried> fixture_reading(const std::string& name) {
  using namespace tolvarine::score_reader;
  const std::vector<std::uint8_t> bytes = fixture_bytes(name);
  auto score = open_pdf_document(bytes);
  EXPECT_TRUE(score) << name;
  auto carried = std::make_shared<Carried>();
  // EXPECT_TRUE does not end the function, so a PDF that fails to open gives a reading without
  // pages, never a null pointer.
  if (!score) return carried;
  NotationReading reading = read_notation(*score);
  EXPECT_TRUE(reading.complete()) << name;
  carried->pages = std::move(reading.pages);
  return carried;
}

}  // namespace tolvarine::client::exports
