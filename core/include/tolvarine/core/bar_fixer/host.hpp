#pragma once
// What the bar fixer asks of the program around it: the open score's
// reading and PDF, the stored patches, the markup document's undo, new patch
// ids and the confirmed bars and notes. The program implements it once over
// its own state; a host lives for one call of a session operation and is
// only used on the UI thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/core/records/score_patch.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::core {

// The open score's reading and, sharing the reading's extras, the text that
// names the document (empty while nothing names it).
struct HostReading {
  std::shared_ptr<const score_reader::Carried> reading;
  std::shared_ptr<const std::string> document_key;
};

// The open score's identity key (empty when it has none) and the settings'
// sets of confirmed bars and notes, as held by the program.
struct ConfirmationSets {
  std::string identity;
  std::set<std::string>& bars;
  std::set<std::string>& notes;
};

class BarFixerHost {
 public:
  virtual ~BarFixerHost() = default;

  // The reading and its extras; none while no reading is loaded.
  virtual std::optional<HostReading> current_reading() = 0;
  // The open PDF's bytes; none without a document.
  virtual std::optional<std::span<const std::uint8_t>> document_bytes() = 0;
  // Every stored patch, sorted by patch_id.
  virtual std::vector<ScorePatch> read_patches() = 0;
  // One undo step of the markup document: the undo history is cut first,
  // then every listed id is removed and every listed patch written, in order.
  virtual void store_patches(std::span<const std::string> remove, std::span<const ScorePatch> write) = 0;
  // One undo (true) or redo of the markup document; whether it changed it.
  virtual bool undo_document(bool undo) = 0;
  virtual std::string new_patch_id() = 0;
  virtual ConfirmationSets confirmation_sets() = 0;
  // Adds the keys to the notes set (notes true) or the bars set, or takes
  // them out (confirmed false), and saves the settings file at once.
  virtual void set_confirmed(bool notes, std::span<const std::string> keys, bool confirmed) = 0;
  // A note was selected; `bar_changed` when its bar is another one.
  virtual void reset_bar_fixer_cache(bool bar_changed) = 0;
};

}  // namespace tolvarine::core
