#include "tolvarine/core/room/room_score_info.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core {
namespace {

library::ScoreRecord score(std::string id, std::filesystem::path path, std::string hash) {
  library::ScoreRecord s;
  s.id = std::move(id);
  s.file_path = std::move(path);
  s.sha256_hash = std::move(hash);
  return s;
}

// The path finds the record first; the bytes' digest finds a score whose
// file moved; neither finds nothing.
TEST(RoomScoreInfo, TheOpenScoreIsFoundByItsPathElseByItsBytes) {
  const std::string pdf = "%PDF-1.7 the score";
  const std::string hash = base::sha256_bytes_hex(pdf);
  library::UserLibraryManifest manifest;
  manifest.scores = {score("other", "/scores/b.pdf", "00"), score("moved", "/old/place.pdf", hash),
                     score("here", "/scores//a.pdf", "11")};
  const struct {
    const char* path;
    std::string_view bytes;
    const char* found;
  } cases[] = {
      {"/scores/a.pdf", pdf, "here"},  // the path wins over the digest
      {"/elsewhere/a.pdf", pdf, "moved"}, {"", pdf, "moved"}, {"/elsewhere/a.pdf", "other bytes", nullptr},
      {"/elsewhere/a.pdf", "", nullptr},
  };
  for (const auto& c : cases) {
    const library::ScoreRecord* found = score_record_for_document(manifest, c.path, base::byte_span(c.bytes));
    EXPECT_EQ(found ? found->id : std::string("none"), c.found ? c.found : "none") << c.path;
  }
  // An upper-case digest in the library matches too.
  std::string upper = hash;
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  manifest.scores = {score("upper", "/x.pdf", upper)};
  EXPECT_NE(score_record_for_document(manifest, "/y.pdf", base::byte_span(pdf)), nullptr);
}

TEST(RoomScoreInfo, TheRoomTakesTheScoresDetailsButNotItsNotes) {
  library::ScoreRecord s = score("s", "/a.pdf", "abc");
  s.title = "Air";
  s.composers = {"Bach"};
  s.arrangers = {"Ann"};
  s.genres = {"Baroque"};
  s.tags = {"recital"};
  s.difficulty = 3;
  s.key_signature = "D major";
  s.notes = "my own fingerings";
  const RoomInfo info = room_info_from_score(s, base::byte_span("pdf"));
  RoomInfo expected;
  expected.title = "Air";
  expected.title_from_score = true;
  expected.difficulty = 3;
  expected.key_signature = "D major";
  expected.composers = {"Bach"};
  expected.arrangers = {"Ann"};
  expected.genres = {"Baroque"};
  expected.tags = {"recital"};
  expected.score_sha256 = "abc";
  EXPECT_EQ(info, expected);
  // Without a digest in the record, the file's own; without a title, none taken.
  s.sha256_hash.clear();
  s.title.clear();
  const RoomInfo bare = room_info_from_score(s, base::byte_span("pdf"));
  EXPECT_EQ(bare.score_sha256, base::sha256_bytes_hex("pdf"));
  EXPECT_FALSE(bare.title_from_score);
}

}  // namespace
}  // namespace tolvarine::core

namespace tolvarine::core {
namespace {

// A room or a recap takes the score's title: its library record's, else
// the one the PDF's own metadata gives, else the file's name (a room of
// "gymno.pdf" was once called "gymno" whatever the score was).
TEST(RoomScoreInfo, AScoresTitleIsItsRecordsElseItsPdfsElseItsFilesName) {
  const std::string titled = "%PDF-1.4\n1 0 obj\n<< /Title (Gymnopedie No. 1) /Author (Erik Satie) >>\nendobj\n";
  const std::string untitled = "%PDF-1.4\n1 0 obj\n<< /Producer (LilyPond 2.24) >>\nendobj\n";
  library::UserLibraryManifest manifest;
  manifest.scores = {score("kept", "/scores/gymno.pdf", "00")};
  manifest.scores[0].title = "  Trois Gymnopedies  ";
  const struct {
    const library::UserLibraryManifest* manifest;
    const char* path;
    const std::string* bytes;
    const char* title;
  } cases[] = {
      {&manifest, "/scores/gymno.pdf", &titled, "Trois Gymnopedies"},
      {&manifest, "/elsewhere/gymno.pdf", &titled, "Gymnopedie No. 1"},
      {nullptr, "/scores/gymno.pdf", &titled, "Gymnopedie No. 1"},
      {nullptr, "/scores/gymno.pdf", &untitled, "gymno"},
      {&manifest, "/elsewhere/gymno.pdf", &untitled, "gymno"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(score_title(c.manifest, c.path, base::byte_span(*c.bytes)), c.title) << c.path << " " << *c.bytes;
  // A record without a title leaves it to the PDF.
  manifest.scores[0].title = " ";
  EXPECT_EQ(score_title(&manifest, "/scores/gymno.pdf", base::byte_span(titled)), "Gymnopedie No. 1");
}

}  // namespace
}  // namespace tolvarine::core
