/*
 * Edits a UserLibraryManifest in memory: scores, virtual folders, libraries, setlists and sample
 * records. The functions change the manifest they are given and leave saving to the caller.
 * Setlists refer to scores by id, so ids must stay unique, and removing a score also removes its
 * setlist items. Playback goes the other way: build_setlist_play_queue orders the items and
 * resolve_setlist_item turns each into a title, file and start page. Times come in as arguments,
 * so the code reads no clock.
 */
#include "tolvarine/core/library/manifest.hpp"

#include <algorithm>
#include <chrono>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/sniffer.hpp"

namespace tolvarine::core::library {
namespace {

// The position in the vector decides: each item's sequence is overwritten with its index, which
// closes the gaps that removals leave.
void renumber_all(UserLibraryManifest& m) {
  for (auto& s : m.setlists)
    for (std::size_t i = 0; i < s.items.size(); ++i) s.items[i].sequence = i;
}

bool has_score(const UserLibraryManifest& m, std::string_view id) {
  return std::any_of(m.scores.begin(), m.scores.end(), [&](const ScoreRecord& s) { return s.id == id; });
}

// Tries the plain id first, then suffixes from 2 up: if "score_ab" and "score_ab_2" are taken, the
// result is "score_ab_3". The id is only proposed; nothing reserves it until the caller stores a
// record.
template <class Taken>
std::string free_score_id(std::size_t score_count, std::string_view key, const Taken& taken) {
  const std::string base_id = score_id_base(score_count, key);
  std::string candidate = base_id;
  for (int n = 2; taken(candidate); ++n) candidate = base_id + "_" + std::to_string(n);
  return candidate;
}

}  // namespace

std::string score_id_base(std::size_t score_count, std::string_view key) {
  std::string base_id = "score_";
  if (key.empty()) {
    base_id += std::to_string(score_count);
  } else {
    std::size_t pos = 0;
    // Steps over up to 16 characters, not bytes, so the cut never falls inside a UTF-8 sequence.
    // An empty key uses the score count instead, such as "score_12".
    for (int n = 0; n < 16 && pos < key.size(); ++n) base::next_scalar(key, pos);
    base_id += key.substr(0, pos);
  }
  return base_id;
}

std::string unique_score_id(const UserLibraryManifest& manifest, std::string_view key) {
  return free_score_id(manifest.scores.size(), key, [&](const std::string& id) { return has_score(manifest, id); });
}

// For callers with their own way to look up ids; taken must answer true for every id already in
// use, or a duplicate can result.
std::string unique_score_id(const std::function<bool(const std::string&)>& taken, std::size_t score_count,
                            std::string_view key) {
  return free_score_id(score_count, key, taken);
}

bool ensure_virtual_folder(UserLibraryManifest& manifest, std::string_view folder) {
  return ensure_virtual_folder(manifest, folder, [&](const std::string& path) {
    return std::find(manifest.virtual_folders.begin(), manifest.virtual_folders.end(), path) ==
           manifest.virtual_folders.end();
  });
}

// Adds each missing level from the top down: "A/B/C" asks is_new about "A", "A/B" and "A/B/C" in
// turn. Each path is longer than the one before, so no path is asked about twice in one call.
// Returns true if at least one level was added.
bool ensure_virtual_folder(UserLibraryManifest& manifest, std::string_view folder,
                           const std::function<bool(const std::string&)>& is_new) {
  bool added = false;
  std::string path;
  for (const auto& part : virtual_folder_components(folder)) {
    path += (path.empty() ? "" : "/") + part;
    if (is_new(path)) {
      manifest.virtual_folders.push_back(path);
      added = true;
    }
  }
  return added;
}

// Builds an index over the whole manifest for a single addition. To add many scores, build one
// index and use the overload that takes it.
AddedScore add_score_unless_known(UserLibraryManifest& manifest, ScoreRecord record,
                                  const std::optional<std::string>& virtual_folder, std::uint64_t now) {
  ScoreIndex index;
  index.build(manifest, std::chrono::steady_clock::time_point::max());
  return add_score_unless_known(manifest, index, std::move(record), virtual_folder, now);
}

// The index must already match the manifest. A score with a known hash leaves the manifest
// unchanged: the new record and its folder are dropped, and the existing id comes back with true.
AddedScore add_score_unless_known(UserLibraryManifest& manifest, ScoreIndex& index, ScoreRecord record,
                                  const std::optional<std::string>& virtual_folder, std::uint64_t now) {
  if (const ScoreRecord* known = index.by_hash(manifest, record.sha256_hash)) return {known->id, true};
  record.id = index.unique_id(manifest, record.sha256_hash);
  record.date_added = now;
  if (virtual_folder) {
    const std::string_view folder = base::trim(*virtual_folder);
    if (!folder.empty()) {
      record.virtual_folder_path = std::string(folder);
      index.ensure_virtual_folder(manifest, folder);
    }
  }
  manifest.scores.push_back(std::move(record));
  // Has to follow the push_back at once, so that the next lookup through the index knows the new
  // score.
  index.note_appended(manifest);
  return {manifest.scores.back().id, false};
}

std::optional<std::string> create_library(UserLibraryManifest& manifest, std::string_view name, std::uint64_t now) {
  const std::string_view trimmed = base::trim(name);
  if (trimmed.empty()) return std::nullopt;
  const std::string base_id = "lib_" + tag_slug(trimmed);
  // The default id counts as taken even when no stored library has it, so a new library can never
  // claim it.
  auto taken = [&](const std::string& id) {
    return id == kDefaultLibraryId || std::any_of(manifest.libraries.begin(), manifest.libraries.end(),
                                                  [&](const LibraryDefinition& l) { return l.id == id; });
  };
  std::string candidate = base_id;
  for (int n = 2; taken(candidate); ++n) candidate = base_id + "_" + std::to_string(n);
  manifest.libraries.push_back({candidate, std::string(trimmed), false, now});
  return candidate;
}

std::string create_setlist(UserLibraryManifest& manifest, std::string_view name, std::uint64_t now) {
  // The count is only a starting guess, because deletions make it repeat. With set_100_0 and
  // set_100_1 stored and the first deleted, the count is 1; at time 100 that id is taken, so the
  // loop moves on to set_100_2.
  std::size_t n = manifest.setlists.size();
  auto id_for = [&](std::size_t k) { return "set_" + std::to_string(now) + "_" + std::to_string(k); };
  while (find_setlist(manifest, id_for(n))) ++n;
  const std::string_view trimmed = base::trim(name);
  SetlistRecord s;
  s.id = id_for(n);
  s.name = trimmed.empty() ? std::string("New Setlist") : std::string(trimmed);
  s.created_at = s.updated_at = now;
  manifest.setlists.push_back(std::move(s));
  return manifest.setlists.back().id;
}

bool add_score_to_setlist(UserLibraryManifest& manifest, std::string_view setlist_id, std::string_view score_id,
                          std::uint64_t now) {
  SetlistRecord* s = find_setlist(manifest, setlist_id);
  if (!s) return false;
  // The size is read before the item goes in, so the fourth item gets sequence 3. The same score
  // may be added more than once, and score_id is not checked against the manifest.
  s->items.push_back({std::string(score_id), std::nullopt, std::nullopt, std::nullopt, s->items.size()});
  s->updated_at = now;
  return true;
}

bool remove_score_from_setlist(UserLibraryManifest& manifest, std::string_view setlist_id, std::string_view score_id,
                               std::uint64_t now) {
  SetlistRecord* s = find_setlist(manifest, setlist_id);
  if (!s) return false;
  const auto it = std::find_if(s->items.begin(), s->items.end(),
                               [&](const SetlistItem& i) { return i.score_id == score_id; });
  // Removes only the first item with this score; later repeats stay. The return value says that
  // the setlist exists, not that an item was found.
  if (it != s->items.end()) remove_setlist_item(*s, static_cast<std::size_t>(it - s->items.begin()));
  s->updated_at = now;
  return true;
}

// Unlike remove_score_from_setlist, this drops every item that refers to the score, in all
// setlists. It returns true only if a score record went.
bool remove_library_score(UserLibraryManifest& manifest, std::string_view score_id) {
  const std::size_t before = manifest.scores.size();
  std::erase_if(manifest.scores, [&](const ScoreRecord& s) { return s.id == score_id; });
  for (auto& set : manifest.setlists)
    std::erase_if(set.items, [&](const SetlistItem& i) { return i.score_id == score_id; });
  renumber_all(manifest);
  return manifest.scores.size() != before;
}

std::size_t remove_root_with_scores(UserLibraryManifest& manifest, std::string_view root_id) {
  // The ids are copied first, because remove_library_score erases from manifest.scores and would
  // upset a loop still running over it.
  std::vector<std::string> ids;
  for (const auto& s : manifest.scores)
    if (s.root_id && *s.root_id == root_id) ids.push_back(s.id);
  std::size_t removed = 0;
  for (const auto& id : ids) {
    const std::size_t before = manifest.scores.size();
    remove_library_score(manifest, id);
    removed += before - manifest.scores.size();
  }
  std::erase_if(manifest.watched_roots, [&](const WatchedDirectoryRoot& r) { return r.id == root_id; });
  return removed;
}

// Builds a setlist without storing it in the manifest. Missing scores are skipped before
// numbering, so the sequence has no gaps.
SetlistRecord setlist_from_folder(const UserLibraryManifest& manifest, const LibraryFolderNode& node,
                                  bool include_subfolders) {
  SetlistRecord s;
  s.id = "folder:" + node.key;
  s.name = node.name;
  for (const auto& id : folder_score_ids(node, include_subfolders)) {
    const ScoreRecord* score = find_score_record(manifest, id);
    if (!score || score->missing) continue;
    s.items.push_back({id, std::nullopt, std::nullopt, std::nullopt, s.items.size()});
  }
  return s;
}

std::size_t tag_folder_scores(UserLibraryManifest& manifest, const LibraryFolderNode& node,
                              const std::vector<std::string>& tags) {
  std::vector<std::string> slugs;
  for (const auto& t : tags)
    if (std::string slug = tag_slug(t); !slug.empty()) slugs.push_back(std::move(slug));
  std::size_t changed = 0;
  for (const auto& id : folder_score_ids(node, true)) {
    ScoreRecord* s = find_score_record(manifest, id);
    if (!s) continue;
    bool grew = false;
    // Checking before each push also covers tags that reduce to the same slug. The result counts
    // scores that gained a tag, not tags added.
    for (const auto& slug : slugs)
      if (std::find(s->tags.begin(), s->tags.end(), slug) == s->tags.end()) {
        s->tags.push_back(slug);
        grew = true;
      }
    changed += grew;
  }
  return changed;
}

std::optional<SetlistEntry> resolve_setlist_item(const UserLibraryManifest& manifest, const SetlistItem& item) {
  const ScoreRecord* score = find_score_record(manifest, item.score_id);
  if (!score || score->missing) return std::nullopt;
  const ScoreBookmark* bookmark = nullptr;
  if (item.bookmark_id)
    for (const auto& b : score->bookmarks)
      if (b.id == *item.bookmark_id) {
        bookmark = &b;
        break;
      }
  SetlistEntry e;
  // A custom title beats the bookmark's title, which beats the score's. If the bookmark no longer
  // exists, the item still plays, from page 0.
  e.title = item.custom_title ? *item.custom_title : bookmark ? bookmark->title : score->title;
  e.file_path = score->file_path;
  e.start_page = bookmark ? bookmark->start_page : 0;
  return e;
}

std::optional<PlayQueue> build_setlist_play_queue(const SetlistRecord& setlist, const UserLibraryManifest& manifest) {
  std::vector<const SetlistItem*> items;
  for (const auto& i : setlist.items) items.push_back(&i);
  // Sorts pointers, so the const setlist keeps its stored order; the stable sort leaves items with
  // equal sequence in that order.
  std::stable_sort(items.begin(), items.end(),
                   [](const SetlistItem* a, const SetlistItem* b) { return a->sequence < b->sequence; });
  PlayQueue q;
  q.name = setlist.name;
  for (const SetlistItem* i : items)
    if (auto e = resolve_setlist_item(manifest, *i)) q.entries.push_back(std::move(*e));
  if (q.entries.empty()) return std::nullopt;
  return q;
}

std::size_t add_sample_score_records(UserLibraryManifest& manifest, const std::vector<SampleDescriptor>& samples,
                                     std::uint64_t now) {
  // Set even if no sample is added, so the flag records that seeding ran, not that samples are
  // present.
  manifest.samples_seeded = true;
  std::size_t added = 0;
  for (const auto& sample : samples) {
    const std::string id = "score_" + sample.sha256_hash.substr(0, 16);
    // Scores added earlier in this loop are checked too, so a repeated sample goes in once. Empty
    // hashes are not compared, or all records without a hash would look alike.
    const bool known = has_score(manifest, id) ||
                       (!sample.sha256_hash.empty() &&
                        std::any_of(manifest.scores.begin(), manifest.scores.end(),
                                    [&](const ScoreRecord& s) { return s.sha256_hash == sample.sha256_hash; }));
    if (known) continue;
    ScoreRecord r = new_score_record(id, sample.pdf_path, sample.sha256_hash);
    r.title = sample.title;
    r.composers = {sample.composer};
    r.tags = {"Sample", sample.family};
    r.key_signature = sample.key_signature;
    r.page_count = sample.page_count;
    r.notes = sample.notes;
    r.confidence = MetadataConfidence::UserVerified;
    r.annotated = true;
    r.is_sample = true;
    r.date_added = now;
    manifest.scores.push_back(std::move(r));
    ++added;
  }
  return added;
}

}  // namespace tolvarine::core::library
