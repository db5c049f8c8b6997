#pragma once
// Lookups over the scores of a library for an edit that touches many of
// them (an import's merge): the first score of each content hash and of
// each id, the virtual folders, and the next free suffix of each id. A
// merge applied a slice at a time keeps one index across its slices; the
// caller drops it (`invalidate`) whenever the library changed in between,
// and it is then made again, itself a slice at a time for a large library.
// Each hit is checked against the record it names.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "tolvarine/core/library/records.hpp"

namespace tolvarine::core::library {

class ScoreIndex {
 public:
  // Goes on making the index until it is whole (true) or `deadline` has
  // passed (false); 256 records at least each call. An index begun afresh
  // makes room for `incoming` more scores as well, so that the scores a
  // merge adds never make it grow (rehashing a table of 100,000 scores holds
  // a frame tens of milliseconds).
  bool build(const UserLibraryManifest& manifest, std::chrono::steady_clock::time_point deadline,
             std::size_t incoming = 0);
  bool ready(const UserLibraryManifest& manifest) const {
    return valid_ && indexed_ == manifest.scores.size() && folders_indexed_ == manifest.virtual_folders.size();
  }
  void invalidate() { valid_ = building_ = false; }

  // The first score with the hash (none for an empty hash).
  ScoreRecord* by_hash(UserLibraryManifest& manifest, const std::string& hash);
  ScoreRecord* by_id(UserLibraryManifest& manifest, const std::string& id);
  // unique_score_id over the index.
  std::string unique_id(const UserLibraryManifest& manifest, std::string_view key);
  // Takes in the score just appended to the list.
  void note_appended(const UserLibraryManifest& manifest);
  // A score's hash changed (the record at `position`).
  void note_hash(const UserLibraryManifest& manifest, std::size_t position);
  // ensure_virtual_folder over the index.
  bool ensure_virtual_folder(UserLibraryManifest& manifest, std::string_view folder);

 private:
  void clear();
  void take(const UserLibraryManifest& manifest, std::size_t position);
  ScoreRecord* checked(UserLibraryManifest& manifest, std::unordered_map<std::string, std::size_t>& map,
                       const std::string& key, bool by_hash);

  std::unordered_map<std::string, std::size_t> by_hash_, by_id_;
  std::unordered_map<std::string, std::size_t> next_suffix_;  // by id base: the suffix to try first
  std::unordered_set<std::string> folders_;
  std::size_t indexed_ = 0, folders_indexed_ = 0;
  bool valid_ = false, building_ = false;
};

}  // namespace tolvarine::core::library
