/*
 * Keeps in memory what a bar fixer session asks of its host, so that a test can set the state
 * before a call and read it afterwards.
 */
#pragma once
// A bar fixer host over plain fields: a reading, the PDF's bytes, the stored
// patches in a map, numbered patch ids and the confirmation sets.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tolvarine/core/bar_fixer/host.hpp"

namespace bar_fixer_test {

using namespace tolvarine;

struct FakeHost : core::BarFixerHost {
  std::shared_ptr<const score_reader::Carried> reading;
  std::vector<std::uint8_t> bytes;
  std::map<std::string, core::ScorePatch> stored;
  std::set<std::string> bars, notes;
  int next_id = 0;
  int stores = 0;

  std::optional<core::HostReading> current_reading() override {
    // A test that sets no reading gets the case of no open score; otherwise the key is the fixed
    // text "doc".
    if (!reading) return std::nullopt;
    return core::HostReading{reading, std::make_shared<const std::string>("doc")};
  }
  std::optional<std::span<const std::uint8_t>> document_bytes() override {
    if (bytes.empty()) return std::nullopt;
    return std::span<const std::uint8_t>(bytes);
  }
  // The map hands the patches out in the text order of their ids, so "patch-10" comes before
  // "patch-2".
  std::vector<core::ScorePatch> read_patches() override {
    std::vector<core::ScorePatch> out;
    for (const auto& [id, p] : stored) out.push_back(p);
    return out;
  }
  // Removal comes before writing, so an id in both lists ends up stored with its new content. The
  // count rises once a call, whatever the number of patches.
  void store_patches(std::span<const std::string> remove, std::span<const core::ScorePatch> write) override {
    ++stores;
    for (const auto& id : remove) stored.erase(id);
    for (const auto& p : write) stored[p.patch_id] = p;
  }
  bool undo_document(bool) override { return false; }
  std::string new_patch_id() override { return "patch-" + std::to_string(next_id++); }
  core::ConfirmationSets confirmation_sets() override { return {"doc", bars, notes}; }
  void set_confirmed(bool on_notes, std::span<const std::string> keys, bool confirmed) override {
    auto& set = on_notes ? notes : bars;
    // insert and erase return different types, and the casts to void let both stand in one
    // conditional.
    for (const auto& k : keys) confirmed ? void(set.insert(k)) : void(set.erase(k));
  }
  void reset_bar_fixer_cache(bool) override {}
};

}  // namespace bar_fixer_test
