#pragma once
// Reads a written MIDI file back with an independent reader: Debian's mido
// (python3-mido) through tests/midi/read_midi.py, which prints what the file
// holds one item a line.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "musicxml/xml_peer.hpp"
#include "test_paths.hpp"

namespace tolvarine::score_reader::midi_peer {

inline bool available() { return std::system("/usr/bin/python3 -c 'import mido' >/dev/null 2>&1") == 0; }

// Field by field, numbers by value.
inline bool numeric_less(const std::string& a, const std::string& b) {
  std::istringstream sa(a), sb(b);
  std::string fa, fb;
  while (true) {
    const bool ha = static_cast<bool>(sa >> fa), hb = static_cast<bool>(sb >> fb);
    if (!ha || !hb) return !ha && hb;
    if (fa == fb) continue;
    const auto digits = [](const std::string& f) {
      return std::all_of(f.begin(), f.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (digits(fa) && digits(fb) && fa.size() != fb.size()) return fa.size() < fb.size();
    return fa < fb;
  }
}

inline std::vector<std::string> sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end(), numeric_less);
  return lines;
}

struct Reading {
  std::vector<std::string> lines;

  // The lines of one kind ("note", "time", ...) without the kind, in the file's order.
  std::vector<std::string> in_order(const std::string& kind) const {
    std::vector<std::string> out;
    for (const std::string& line : lines)
      if (line.rfind(kind + " ", 0) == 0) out.push_back(line.substr(kind.size() + 1));
    return out;
  }
  // The same, sorted.
  std::vector<std::string> of(const std::string& kind) const { return sorted(in_order(kind)); }
};

// The file as mido reads it; none when mido refuses it.
inline std::optional<Reading> read(const std::vector<std::uint8_t>& bytes) {
  static std::atomic<int> counter{0};
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("tolvarine_midi_" + std::to_string(getpid()) + "_" + std::to_string(counter++) +
                                      ".mid");
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const std::string command = "/usr/bin/python3 " TOLVARINE_SOURCE_DIR "/score_reader/tests/midi/read_midi.py '" +
                              path.string() + "'";
  int status = 0;
  const std::string out = xml_peer::run(command, status);
  std::filesystem::remove(path);
  if (status != 0) {
    ADD_FAILURE() << "mido refuses the file";
    return std::nullopt;
  }
  Reading r;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) r.lines.push_back(line);
  return r;
}

}  // namespace tolvarine::score_reader::midi_peer
