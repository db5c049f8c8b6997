#pragma once
// The details a room made from a library score starts with: the library's
// record of the open score, and the room details taken from it.

#include <filesystem>
#include <string>

#include "tolvarine/base/hash.hpp"
#include "tolvarine/core/library/manifest.hpp"
#include "tolvarine/core/room/room_records.hpp"

namespace tolvarine::core {

// The record of the score at `pdf_path` (paths compared component by
// component), else the first whose file has the SHA-256 of `pdf_bytes`;
// none when the library has neither.
const library::ScoreRecord* score_record_for_document(const library::UserLibraryManifest& manifest,
                                                      const std::filesystem::path& pdf_path, base::ByteSpan pdf_bytes);

// What a room or a recap of the score at `pdf_path` is named after: the
// title of its library record (`manifest` may be null), else the title the
// PDF's own metadata gives, else the file's name.
std::string score_title(const library::UserLibraryManifest* manifest, const std::filesystem::path& pdf_path,
                        base::ByteSpan pdf_bytes);

// The room's details from the score's record: its title, people, genres,
// tags, difficulty and key, and the digest of its file (that of `pdf_bytes`
// when the record has none). The record's own notes stay in the library.
RoomInfo room_info_from_score(const library::ScoreRecord& score, base::ByteSpan pdf_bytes);

}  // namespace tolvarine::core
