#pragma once
// Score patches in the markup document: every stored patch in id order, and
// one patch written or removed in a write transaction of its own.

#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/core/records/score_patch.hpp"
#include "tolvarine/crdt/document.hpp"

namespace tolvarine::core {

// Every entry of score_patches_map that is a byte buffer decoding as a patch,
// sorted by patch_id byte for byte (creation order for version-7 ids).
// Other entries are left out silently; no map gives an empty list.
std::vector<ScorePatch> stored_score_patches(crdt::Doc& doc);
// The same within a transaction already open on the document.
std::vector<ScorePatch> stored_score_patches(const crdt::Transaction& txn);

// Stores the patch under its patch_id, replacing what that key held.
void store_score_patch(crdt::Doc& doc, const ScorePatch& patch);

// Removes the key; an id that is not stored changes nothing.
void erase_score_patch(crdt::Doc& doc, std::string_view patch_id);

// "patch-" and a fresh version-7 UUID, hyphenated, lower case.
std::string new_patch_id();

}  // namespace tolvarine::core
