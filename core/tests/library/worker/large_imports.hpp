/*
 * Builds made-up score records, a library of n of them, and the worker's finished answer for an
 * import of n scores, without reading or writing a file. All of it rests on the hash: it comes
 * from the kind and the index alone, so the same pair gives the same hash wherever it is built.
 * The library uses the kind "old", and an answer mixes some "old" scores with its own, which is
 * how an import comes to hold scores the library already has.
 */
#pragma once
// Large libraries and the worker's answers for each kind of import, for the
// tests and the benchmark of the library's per-frame merge.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/worker/controller.hpp"

namespace tolvarine::core::library::large_imports {

namespace fs = std::filesystem;

inline std::string hash_of(const std::string& text) { return sha256_bytes_hex(base::byte_span(text)); }

inline ScoreRecord score(std::size_t i, const std::string& kind) {
  static constexpr const char* composers[] = {"Johann Sebastian Bach", "Frédéric Chopin", "Erik Satie",
                                              "Francisco Tárrega", "Clara Schumann"};
  ScoreRecord s = new_score_record("", "/scores/" + kind + "/Piece " + std::to_string(i) + ".pdf",
                                   hash_of(kind + std::to_string(i)));
  // Titles repeat every 2991 scores (997 times 3): scores 0 and 2991 are both "Étude No. 0 in the
  // Baroque style", though their hashes differ.
  s.title = "Étude No. " + std::to_string(i % 997) + " in the " + (i % 3 ? "Romantic" : "Baroque") + " style";
  s.composers = {composers[i % 5]};
  s.tags = {"practice", i % 2 ? "recital" : "jazz"};
  s.key_signature = i % 2 ? "D major" : "c-moll";
  s.notes = "Fingering from the second edition.";
  if (i % 10 == 0) s.bookmarks = {{"bm_" + std::to_string(i), "Movement " + std::to_string(i % 7), 2, 3, 1}};
  return s;
}

inline UserLibraryManifest library_of(std::size_t n) {
  UserLibraryManifest m = new_user_library_manifest("bench");
  m.watched_roots.push_back({"root_b", "/watched", "watched", true, true, std::nullopt, 0});
  // Room for an import as large as the library itself, so that appending it need not move the
  // records.
  m.scores.reserve(2 * n);
  for (std::size_t i = 0; i < n; ++i) {
    m.scores.push_back(score(i, "old"));
    m.scores.back().id = "score_" + m.scores.back().sha256_hash.substr(0, 16);
    m.scores.back().virtual_folder_path = "Old/Set " + std::to_string(i % 100);
  }
  for (int f = 0; f < 100; ++f) m.virtual_folders.push_back("Old/Set " + std::to_string(f));
  m.virtual_folders.push_back("Old");
  return m;
}

// The worker's answer of each kind with `n` new scores (and a tenth of them
// already in the library).
inline LibraryResult answer(const std::string& kind, std::size_t n) {
  // Indexes 9, 19, 29 and so on give the library's own score. With n = 30,000 that is 3,000 scores
  // already held, provided the library was built with at least as many.
  auto fresh = [&](std::size_t i) { return i % 10 == 9 ? score(i, "old") : score(i, kind); };
  if (kind == "zip") {
    ZipArchiveImported r;
    r.zip = "/in/scores.zip";
    std::vector<std::pair<ScoreRecord, std::string>> records;
    for (std::size_t i = 0; i < n; ++i) records.emplace_back(fresh(i), "scores/Set " + std::to_string(i % 50));
    r.records = std::move(records);
    return r;
  }
  if (kind == "forscore") {
    ForScoreImported r;
    r.import.name = "Collection";
    std::vector<ImportedPdfFile> files;
    for (std::size_t i = 0; i < n; ++i) {
      const ScoreRecord s = fresh(i);
      ForscoreScore f;
      f.metadata.title = s.title;
      f.metadata.composer = s.composers[0];
      f.metadata.tags = s.tags;
      if (i % 10 == 0) f.bookmarks = {{"Movement", std::nullopt, std::nullopt, 2, 4, 1}};
      r.import.scores.push_back(std::move(f));
      // Score, order entry and file are added in the same turn with the same i, so the three lists
      // line up.
      r.import.order.push_back({false, 0, i});
      files.push_back({s.file_path, s.sha256_hash, i, 4, 1000, false});
    }
    r.files = std::move(files);
    r.options.create_setlist = true;
    r.options.folder = "forScore/Collection";
    r.options.tags = {"imported"};
    return r;
  }
  if (kind == "tvlib") {
    LibraryArchiveImported r;
    r.archive = "/in/library.tvlib";
    ArchiveImportResult result;
    result.manifest = new_user_library_manifest("other");
    for (std::size_t i = 0; i < n; ++i) {
      ScoreRecord s = fresh(i);
      // The archive numbers its own ids, while the library takes them from the hash, so a score
      // held by both has two ids.
      s.id = "score_" + std::to_string(i);
      s.virtual_folder_path = "Archive/Set " + std::to_string(i % 100);
      // Filled before the record is moved into the manifest, since it reads the record's hash and
      // path.
      result.extracted[s.sha256_hash] = {s.file_path, 1000};
      result.manifest.scores.push_back(std::move(s));
    }
    SetlistRecord set{"set_1", "Concert", std::nullopt, {}, 1, 1};
    // Every seventh score, named by the archive's ids. Item score_49 is one the library already
    // holds (49 % 10 is 9).
    for (std::size_t i = 0; i < n; i += 7) set.items.push_back({"score_" + std::to_string(i), {}, {}, {}, 0});
    result.manifest.setlists.push_back(std::move(set));
    r.result = std::move(result);
    return r;
  }
  // A watched folder's scan: every file new.
  WatchedRootSynced r;
  // Any kind but the three above ends here. The root id and the /watched path match the root that
  // library_of adds.
  r.root_id = "root_b";
  SyncResult sync;
  for (std::size_t i = 0; i < n; ++i) {
    ScoreRecord s = fresh(i);
    const fs::path rel = "Set " + std::to_string(i % 50) + "/Piece " + std::to_string(i) + ".pdf";
    s.root_id = "root_b";
    s.relative_path = rel;
    s.file_path = "/watched" / rel;
    sync.changes.emplace_back(SyncAdded{s.file_path, "root_b", rel, s.sha256_hash, 1000, 1});
    sync.added.push_back(std::move(s));
  }
  r.result = std::move(sync);
  return r;
}

}  // namespace tolvarine::core::library::large_imports
