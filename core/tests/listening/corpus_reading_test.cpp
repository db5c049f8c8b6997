// The performance corpus as the follower is given it: every piece of every
// set, read from its engraved PDF, holds the notes LilyPond itself plays
// from the same source (its MIDI, repeats unfolded), note by note: each
// onset on the same beat with the same pitches. A piece the reader misreads
// would measure the reader's fault as the follower's.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "corpus.hpp"
#include "test_paths.hpp"
#include "tolvarine/base/files.hpp"

namespace tolvarine::core::listening {
namespace {

// The notes of a standard MIDI file: pitches by onset, in quarter notes.
using Onsets = std::map<double, std::set<std::uint8_t>>;

// Reads the note-ons of every track; nothing for a file it cannot parse.
std::optional<Onsets> midi_onsets(const std::vector<std::uint8_t>& f) {
  const auto u32 = [&](std::size_t at) {
    return std::uint32_t{f[at]} << 24 | std::uint32_t{f[at + 1]} << 16 | std::uint32_t{f[at + 2]} << 8 | f[at + 3];
  };
  if (f.size() < 14 || std::string(f.begin(), f.begin() + 4) != "MThd") return std::nullopt;
  const unsigned division = unsigned{f[12]} << 8 | f[13];
  if (division == 0 || division & 0x8000) return std::nullopt;  // SMPTE time: not written by LilyPond
  Onsets onsets;
  std::size_t at = 8 + u32(4);
  while (at + 8 <= f.size()) {
    const std::size_t end = at + 8 + u32(at + 4);
    if (end > f.size()) return std::nullopt;
    const bool track = std::string(f.begin() + static_cast<long>(at), f.begin() + static_cast<long>(at) + 4) == "MTrk";
    std::size_t p = at + 8;
    std::uint64_t tick = 0;
    std::uint8_t status = 0;
    const auto vlq = [&]() {
      std::uint32_t v = 0;
      while (p < end) {
        const std::uint8_t b = f[p++];
        v = v << 7 | (b & 0x7F);
        if (!(b & 0x80)) break;
      }
      return v;
    };
    while (track && p < end) {
      tick += vlq();
      if (p >= end) return std::nullopt;
      if (f[p] & 0x80) status = f[p++];
      if (status == 0xFF) {
        ++p;  // the meta type
        p += vlq();
        status = 0;
      } else if (status == 0xF0 || status == 0xF7) {
        p += vlq();
        status = 0;
      } else {
        const std::size_t data = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
        if (status == 0 || p + data > end) return std::nullopt;
        if ((status & 0xF0) == 0x90 && f[p + 1] > 0) onsets[static_cast<double>(tick) / division].insert(f[p]);
        p += data;
      }
    }
    at = end;
  }
  return onsets;
}

TEST(CorpusReading, EveryPieceReadsAsLilyPondPlaysIt) {
  const auto folder = std::filesystem::path(TOLVARINE_TEST_DATA) / "listening/corpus";
  std::set<std::string> seen;
  for (const auto* set : corpus::piece_lists())
    for (const corpus::Piece& piece : *set) {
      const std::string file = piece.file;
      if (!seen.insert(file).second) continue;
      const std::string stem = file.substr(0, file.size() - 4);
      const auto bytes = base::read_regular_file(folder / (stem + ".midi"), std::uint64_t{1} << 20);
      ASSERT_TRUE(bytes.has_value()) << stem;
      const auto played = midi_onsets(*bytes);
      ASSERT_TRUE(played.has_value()) << stem;
      const auto& pages = corpus::piece_pages(folder, piece);
      const auto notes = cued_notes_from_bar(pages, 1, 1);  // as written
      ASSERT_TRUE(notes.has_value()) << stem;
      Onsets read;
      for (const ScoreEvent& e : notes->events)
        if (!e.pitches.empty()) read[e.start_beat].insert(e.pitches.begin(), e.pitches.end());
      ASSERT_EQ(read.size(), played->size()) << stem;
      auto r = read.begin();
      for (const auto& [beat, pitches] : *played) {
        EXPECT_NEAR(r->first, beat, 1e-6) << stem << " onset at beat " << beat;
        EXPECT_EQ(r->second, pitches) << stem << " onset at beat " << beat;
        ++r;
      }
    }
}

}  // namespace
}  // namespace tolvarine::core::listening
