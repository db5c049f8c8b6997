/*
 * Maps score hashes and ids to positions in the manifest's score list, and keeps a set of its
 * virtual folders, so lookups need not walk the library. build fills these in slices and resumes
 * where it stopped, and the note calls keep them current after changes. Lookups check the record
 * they land on before returning it.
 */
#include "tolvarine/core/library/score_index.hpp"

#include "tolvarine/core/library/manifest.hpp"

namespace tolvarine::core::library {

void ScoreIndex::clear() {
  by_hash_.clear();
  by_id_.clear();
  next_suffix_.clear();
  folders_.clear();
  indexed_ = folders_indexed_ = 0;
}

// emplace keeps an existing entry, so the first score with a given hash or id wins, and taking a
// score twice is harmless.
void ScoreIndex::take(const UserLibraryManifest& manifest, std::size_t position) {
  const ScoreRecord& s = manifest.scores[position];
  if (!s.sha256_hash.empty()) by_hash_.emplace(s.sha256_hash, position);
  by_id_.emplace(s.id, position);
}

// False means the deadline passed and the call must be repeated. The clock is read once per 256
// entries, so even a late call makes progress.
bool ScoreIndex::build(const UserLibraryManifest& manifest, std::chrono::steady_clock::time_point deadline,
                       std::size_t incoming) {
  if (ready(manifest)) return true;
  if (!building_ || indexed_ > manifest.scores.size() || folders_indexed_ > manifest.virtual_folders.size()) {
    clear();
    building_ = true;
    valid_ = false;
    by_hash_.reserve(manifest.scores.size() + incoming);
    by_id_.reserve(manifest.scores.size() + incoming);
  }
  for (std::size_t n = 1; indexed_ < manifest.scores.size(); ++n) {
    take(manifest, indexed_++);
    if (n % 256 == 0 && std::chrono::steady_clock::now() >= deadline) return false;
  }
  for (std::size_t n = 1; folders_indexed_ < manifest.virtual_folders.size(); ++n) {
    folders_.insert(manifest.virtual_folders[folders_indexed_++]);
    if (n % 256 == 0 && std::chrono::steady_clock::now() >= deadline) return false;
  }
  building_ = false;
  valid_ = true;
  return true;
}

// A stored position may be stale, so it must lie inside the list and the record there must still
// carry the key.
ScoreRecord* ScoreIndex::checked(UserLibraryManifest& manifest, std::unordered_map<std::string, std::size_t>& map,
                                 const std::string& key, bool hash) {
  if (key.empty() && hash) return nullptr;
  const auto at = map.find(key);
  if (at == map.end() || at->second >= manifest.scores.size()) return nullptr;
  ScoreRecord& s = manifest.scores[at->second];
  return (hash ? s.sha256_hash : s.id) == key ? &s : nullptr;
}

ScoreRecord* ScoreIndex::by_hash(UserLibraryManifest& manifest, const std::string& hash) {
  return checked(manifest, by_hash_, hash, true);
}

ScoreRecord* ScoreIndex::by_id(UserLibraryManifest& manifest, const std::string& id) {
  return checked(manifest, by_id_, id, false);
}

// If base "x" is taken, tries "x_2", then "x_3". The id is not reserved until its score is noted.
std::string ScoreIndex::unique_id(const UserLibraryManifest& manifest, std::string_view key) {
  const std::string base_id = score_id_base(manifest.scores.size(), key);
  if (!by_id_.contains(base_id)) return base_id;
  // Suffixes below the one kept were all taken when last looked at, and the
  // index holds only while the library gains records alone.
  std::size_t& next = next_suffix_.try_emplace(base_id, 2).first->second;
  for (;; ++next) {
    std::string candidate = base_id + "_" + std::to_string(next);
    if (!by_id_.contains(candidate)) return candidate;
  }
}

// Call after the append. During an unfinished build indexed_ stays put, so earlier scores are
// still visited.
void ScoreIndex::note_appended(const UserLibraryManifest& manifest) {
  if (manifest.scores.empty()) return;
  take(manifest, manifest.scores.size() - 1);
  if (valid_) indexed_ = manifest.scores.size();
}

// The entry for a replaced hash remains, but checked rejects it.
void ScoreIndex::note_hash(const UserLibraryManifest& manifest, std::size_t position) {
  if (position < manifest.scores.size() && !manifest.scores[position].sha256_hash.empty())
    by_hash_.emplace(manifest.scores[position].sha256_hash, position);
}

bool ScoreIndex::ensure_virtual_folder(UserLibraryManifest& manifest, std::string_view folder) {
  const bool added = library::ensure_virtual_folder(
      manifest, folder, [&](const std::string& path) { return folders_.insert(path).second; });
  if (valid_) folders_indexed_ = manifest.virtual_folders.size();
  return added;
}

}  // namespace tolvarine::core::library
