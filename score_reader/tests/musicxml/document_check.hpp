#pragma once
// Checks a written MusicXML document with real peers: xmllint for
// well-formedness, the structure check beside this file (children, their
// order, the part list, the timing of every measure), and MuseScore 3, which
// must open the document and engrave it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "musicxml/xml_peer.hpp"
#include "test_paths.hpp"

namespace tolvarine::score_reader::document_check {

// Every text that stands between `open` and the next `close`, in order.
inline std::vector<std::string> texts_between(const std::string& text, const std::string& open,
                                              const std::string& close) {
  std::vector<std::string> found;
  for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
    at += open.size();
    const std::size_t end = text.find(close, at);
    if (end == std::string::npos) break;
    found.push_back(text.substr(at, end - at));
    at = end + close.size();
  }
  return found;
}

// A document written to a file of its own for the peers to read.
class DocumentFile {
 public:
  explicit DocumentFile(const std::string& text, const std::string& extension = ".musicxml") {
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("tolvarine_document_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(dir_);
    path_ = dir_ / ("score" + extension);
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~DocumentFile() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  DocumentFile(const DocumentFile&) = delete;
  DocumentFile& operator=(const DocumentFile&) = delete;

  const std::filesystem::path& path() const { return path_; }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path path_;
};

inline std::string shell_quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

inline bool well_formed(const std::string& text) {
  DocumentFile file(text);
  int status = 0;
  xml_peer::run("xmllint --noout " + shell_quoted(file.path()), status);
  return status == 0;
}

// The structure faults of the document, one a line; empty when it has none.
inline std::string structure_faults(const std::string& text) {
  DocumentFile file(text);
  int status = 0;
  const std::string checker = std::string(TOLVARINE_SOURCE_DIR) + "/score_reader/tests/musicxml/musicxml_structure.py";
  std::string out = xml_peer::run("python3 " + shell_quoted(checker) + " " + shell_quoted(file.path()), status);
  if (status != 0 && out.empty()) out = "the structure check could not run\n";
  return out;
}

// Both checks at once, for documents that must be valid.
inline void expect_valid(const std::string& text) {
  EXPECT_TRUE(well_formed(text)) << text;
  EXPECT_EQ(structure_faults(text), "") << text;
}

// MuseScore 3 converts the document into `output` (a file name beside it,
// whose extension picks the format) and engraves it without complaint.
// MuseScore notes two things the format leaves out on purpose: a part list
// without `score-instrument` and a barline that only ends a volta. Anything
// else it reports is a fault of the document.
inline void expect_musescore_converts(const DocumentFile& file, const std::string& output) {
  int status = 0;
  xml_peer::run("command -v mscore3", status);
  ASSERT_EQ(status, 0) << "mscore3 is not installed (scripts/debian-packages.txt lists musescore3)";
  const std::string log = xml_peer::run("(exec 2>&1; QT_QPA_PLATFORM=offscreen HOME=" + shell_quoted(file.dir()) +
                                            " mscore3 -o " + shell_quoted(file.dir() / output) + " " +
                                            shell_quoted(file.path()) + ")",
                                        status);
  ASSERT_EQ(status, 0) << log;
  EXPECT_NE(log.find("success"), std::string::npos) << log;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("no instrument found for part") != std::string::npos || line == "empty bar type") continue;
    EXPECT_EQ(line.find("rror"), std::string::npos) << line;
    EXPECT_EQ(line.find("arning"), std::string::npos) << line;
  }
  ASSERT_TRUE(std::filesystem::exists(file.dir() / output));
  EXPECT_GT(std::filesystem::file_size(file.dir() / output), 1000u);
}

}  // namespace tolvarine::score_reader::document_check
