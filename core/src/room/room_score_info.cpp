#include "tolvarine/core/room/room_score_info.hpp"

#include "tolvarine/core/library/helpers.hpp"

namespace tolvarine::core {

const library::ScoreRecord* score_record_for_document(const library::UserLibraryManifest& manifest,
                                                      const std::filesystem::path& pdf_path, base::ByteSpan pdf_bytes) {
  if (!pdf_path.empty())
    for (const auto& score : manifest.scores)
      if (library::same_path(score.file_path, pdf_path)) return &score;
  if (pdf_bytes.empty()) return nullptr;
  const std::string hash = base::sha256_bytes_hex(pdf_bytes);
  for (const auto& score : manifest.scores)
    if (library::equals_ignoring_ascii_case(score.sha256_hash, hash)) return &score;
  return nullptr;
}

RoomInfo room_info_from_score(const library::ScoreRecord& score, base::ByteSpan pdf_bytes) {
  RoomInfo info;
  info.title = score.title;
  info.title_from_score = !score.title.empty();
  info.difficulty = score.difficulty;
  info.key_signature = score.key_signature;
  info.composers = score.composers;
  info.arrangers = score.arrangers;
  info.genres = score.genres;
  info.tags = score.tags;
  info.score_sha256 = score.sha256_hash.empty() ? base::sha256_bytes_hex(pdf_bytes) : score.sha256_hash;
  return info;
}

}  // namespace tolvarine::core
