/*
 * Gathers what the user has added to a reading: the score patches and the bars confirmed by hand.
 * Either list stays empty when the document part it comes from is absent.
 */
#include "tolvarine/client/exports/review_inputs.hpp"

#include <memory>
#include <string>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/paint/patches.hpp"
#include "tolvarine/core/bar_fixer/doubts.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::exports {

std::vector<score_reader::MeasureKey> confirmed_bars(app::AppState& state,
                                                     std::shared_ptr<const score_reader::Carried> reading) {
  auto& document = app::record_of<app::DocumentRecord>(state);
  auto& config = app::record_of<core::LoadedSettings>(state).config;
  const auto& extras = document.reading_extras;
  std::shared_ptr<const std::string> key;
  // Points at the key inside `extras` while sharing ownership of the whole, so the key stays alive
  // without being copied.
  if (extras) key = std::shared_ptr<const std::string>(extras, &extras->document_key);
  const core::ConfirmationSets sets{extras ? extras->document_key : std::string(), config.audition_confirmed_bars,
                                    config.audition_confirmed_notes};
  std::vector<score_reader::MeasureKey> out;
  // With no confirmed bars in the settings no bar can come out, so the collecting is skipped.
  if (sets.bars.empty()) return out;
  // `reading` and `key` are moved away here and must not be used after it.
  for (const core::DoubtfulBar& bar : core::collect_doubtful_bars({std::move(reading), std::move(key)}, sets))
    out.push_back({bar.page, bar.staff, bar.x0});
  return out;
}

ReviewInputs collect_review_inputs(app::AppState& state) {
  auto& document = app::record_of<app::DocumentRecord>(state);
  ReviewInputs inputs;
  if (document.markup_doc) inputs.patches = paint::score_patches_of_document(state);
  if (document.reading) inputs.confirmed_bars = confirmed_bars(state, document.reading);
  return inputs;
}

}  // namespace tolvarine::client::exports
