/*
 * Ties an open PDF to its record in the score library and derives a title or a RoomInfo from it.
 * The lookup tries the path and then the content hash, and score_title builds on that lookup
 * before falling back to the PDF's own metadata and finally the path.
 */
#include "tolvarine/core/room/room_score_info.hpp"

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/sniffer.hpp"
#include "tolvarine/core/opening/file_kinds.hpp"

namespace tolvarine::core {

// All records are tried by path before any by hash, so hashing the document is avoided when its
// path is known. The hash still finds a file that was moved or renamed. The result points into
// manifest and is invalid once its scores change.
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

// The manifest may be null, which skips the library step. A blank title at either step counts as
// missing and lets the next source decide.
std::string score_title(const library::UserLibraryManifest* manifest, const std::filesystem::path& pdf_path,
                        base::ByteSpan pdf_bytes) {
  if (manifest)
    if (const library::ScoreRecord* score = score_record_for_document(*manifest, pdf_path, pdf_bytes);
        score && !base::is_blank(score->title))
      return std::string(base::trim(score->title));
  if (!pdf_bytes.empty())
    if (auto info = library::metadata_from_pdf_info(library::PdfBytes(pdf_bytes.data(), pdf_bytes.size()));
        info && !base::is_blank(info->title))
      return std::string(base::trim(info->title));
  return document_title_from_path(pdf_path);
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
  // The recorded hash is preferred; the bytes are hashed only when the record has none.
  info.score_sha256 = score.sha256_hash.empty() ? base::sha256_bytes_hex(pdf_bytes) : score.sha256_hash;
  return info;
}

}  // namespace tolvarine::core
