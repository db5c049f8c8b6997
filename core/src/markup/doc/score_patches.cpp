/*
 * Keeps score patches as encoded records in one document map keyed by patch_id. Reading works on a
 * snapshot or a given transaction, while storing and erasing each commit a transaction of their
 * own.
 */
#include "tolvarine/core/markup/doc/score_patches.hpp"

#include <algorithm>

#include "tolvarine/base/uuid.hpp"
#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::core {

std::vector<ScorePatch> stored_score_patches(crdt::Doc& doc) {
  const auto txn = doc.read();
  return stored_score_patches(txn);
}

std::vector<ScorePatch> stored_score_patches(const crdt::Transaction& txn) {
  std::vector<ScorePatch> out;
  auto map = txn.find_map(markup_maps::score_patches);
  if (!map) return out;
  map->for_each(txn, [&](std::string_view, const crdt::Value& value) {
    // Values that do not decode are skipped, so one bad record does not hide the others.
    if (auto patch = stored_record_from_value<ScorePatch>(value)) out.push_back(std::move(*patch));
  });
  // Sorting by id gives callers an order that does not depend on how the map iterates.
  std::stable_sort(out.begin(), out.end(),
                   [](const ScorePatch& a, const ScorePatch& b) { return a.patch_id < b.patch_id; });
  return out;
}

void store_score_patch(crdt::Doc& doc, const ScorePatch& patch) {
  auto map = doc.get_or_create_map(markup_maps::score_patches);
  auto txn = doc.write();
  (void)map.insert(txn, patch.patch_id, crdt::Value::bytes(to_record_bytes(patch)));
  txn.commit();
}

void erase_score_patch(crdt::Doc& doc, std::string_view patch_id) {
  auto txn = doc.write();
  // An absent map is not created just to remove something from it.
  if (auto map = txn.find_map(markup_maps::score_patches)) (void)map->remove(txn, patch_id);
  txn.commit();
}

std::string new_patch_id() { return "patch-" + base::new_uuid_v7().to_string(); }

}  // namespace tolvarine::core
