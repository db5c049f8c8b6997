/*
 * Writes each document to a temporary file of its own and starts a fresh outside process for each
 * question asked of it. Both queries go through one helper that returns the tool's output and
 * status, and a nonzero status means the tool refused the document or could not run. Nothing is
 * cached, so the queries may come in either order.
 */
#pragma once
// Reads a small MusicXML document back with real XML parsers: xmllint checks
// that it is well-formed, python3's xml.etree gives the elements it holds.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace tolvarine::score_reader::xml_peer {

struct Element {
  std::string tag;
  std::string text;
  friend bool operator==(const Element&, const Element&) = default;
};

// Standard error is thrown away, so failure shows in status alone: -1 when popen gives no pipe,
// else what pclose returns.
inline std::string run(const std::string& command, int& status) {
  std::string out;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) {
    status = -1;
    return out;
  }
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  status = pclose(pipe);
  return out;
}

class Document {
 public:
  explicit Document(const std::string& text) {
    // Process id and counter together keep the names apart, between test processes and between
    // documents of one process.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("tolvarine_mxl_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + ".xml");
    // The unnamed stream dies at the end of this statement, which flushes and closes the file
    // before a parser opens it.
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~Document() { std::filesystem::remove(path_); }
  // A copy would remove the same file and leave the survivor without one.
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  bool well_formed() const {
    int status = 0;
    run("xmllint --noout '" + path_.string() + "'", status);
    return status == 0;
  }

  // Every element in document order with its text (empty when it has none);
  // none when python cannot parse the document.
  std::optional<std::vector<Element>> elements() const {
    int status = 0;
    // Text comes back as hex so that spaces and line feeds in it cannot break the
    // one-line-per-element form: "a b" is printed as 612062.
    const std::string out = run(
        "python3 -c \"import sys, xml.etree.ElementTree as T\n"
        "for e in T.parse(sys.argv[1]).getroot().iter(): print(e.tag, (e.text or '').encode().hex())\" '" +
            path_.string() + "'",
        status);
    if (status != 0) return std::nullopt;
    std::vector<Element> result;
    std::size_t pos = 0;
    while (pos < out.size()) {
      const std::size_t end = out.find('\n', pos);
      const std::string line = out.substr(pos, end - pos);
      pos = end == std::string::npos ? out.size() : end + 1;
      const std::size_t space = line.find(' ');
      Element e{line.substr(0, space), {}};
      const std::string hex = space == std::string::npos ? "" : line.substr(space + 1);
      for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        e.text.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
      result.push_back(std::move(e));
    }
    return result;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace tolvarine::score_reader::xml_peer
