#pragma once
// The reading of the open score as the document holds it: what a reading job
// publishes, the document it was started for, and the channel its result
// comes by. The job and its per-frame step are the score reading's
// (score_reading/reading.hpp).

#include <cstdint>
#include <memory>
#include <string>

#include "tolvarine/base/channel.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::client::app {

// What a reading job publishes beside the reading.
struct ReadingExtras {
  // The document's key text; empty while nothing names the document.
  std::string document_key;
};

// The document a reading job was started for: its fingerprint (the
// SipHash-1-3 of `base::fingerprint_bytes`) and the score's glyph-override
// entry as stored (empty when it has none).
struct ReadingKey {
  std::uint64_t fingerprint = 0;
  std::string override_entry;
  friend bool operator==(const ReadingKey&, const ReadingKey&) = default;
};

// One job's result; a job that fails sends none and its channel closes.
struct ScoreReadingResult {
  std::shared_ptr<const score_reader::Carried> reading;
  std::shared_ptr<const ReadingExtras> extras;
};
using ScoreReadingSender = base::Sender<ScoreReadingResult>;
using ScoreReadingReceiver = base::Receiver<ScoreReadingResult>;

}  // namespace tolvarine::client::app
