#pragma once
// What a fixed score is built from besides the reading, for the exports and
// the transposed view.

#include <memory>
#include <vector>

#include "tolvarine/core/records/score_patch.hpp"
#include "tolvarine/score_reader/reading/measure_key.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::client::app {
struct AppState;
}  // namespace tolvarine::client::app

namespace tolvarine::client::exports {

// The doubtful bars of `reading` the user confirmed, by page, staff and left
// edge.
std::vector<score_reader::MeasureKey> confirmed_bars(app::AppState& state,
                                                     std::shared_ptr<const score_reader::Carried> reading);

// The document's score patches and the bars of the current reading the
// user confirmed.
struct ReviewInputs {
  std::vector<core::ScorePatch> patches;
  std::vector<score_reader::MeasureKey> confirmed_bars;
};
ReviewInputs collect_review_inputs(app::AppState& state);

}  // namespace tolvarine::client::exports
