/*
 * Puts the sample scores before the user's own and leaves out samples that do not suit the played
 * instruments, judged by their tags.
 */
#include "tolvarine/core/library/starter_order.hpp"

#include <algorithm>

#include "tolvarine/core/settings/instrument_profile.hpp"

namespace tolvarine::core::library {

namespace {

bool suits(const ScoreRecord& score, const InstrumentProfile& played) {
  return profile_matches_names(played, score.tags, true);
}

}  // namespace

// If no sample suits, all samples are kept, so a player of a rare instrument still gets some.
// Otherwise the result can be shorter than the input. Both groups keep their input order.
std::vector<const ScoreRecord*> order_samples_by_instruments(std::span<const ScoreRecord* const> scores,
                                                             const InstrumentProfile& played) {
  const bool matched = std::any_of(scores.begin(), scores.end(),
                                   [&](const ScoreRecord* s) { return s->is_sample && suits(*s, played); });
  std::vector<const ScoreRecord*> out;
  for (const ScoreRecord* s : scores)
    if (s->is_sample && (!matched || suits(*s, played))) out.push_back(s);
  for (const ScoreRecord* s : scores)
    if (!s->is_sample) out.push_back(s);
  return out;
}

}  // namespace tolvarine::core::library
