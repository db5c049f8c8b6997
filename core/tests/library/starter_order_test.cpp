/*
 * Tests how sample scores are ordered and thinned out by the instruments played. The order helper
 * passes pointers to the records and returns the resulting ids, so each expectation shows both
 * which scores remain and their sequence. Samples come first, then the user's own scores.
 */
#include "tolvarine/core/library/starter_order.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvarine::core::library {
namespace {

ScoreRecord score(std::string id, bool sample, std::vector<std::string> tags = {}) {
  ScoreRecord s;
  s.id = std::move(id);
  s.is_sample = sample;
  s.tags = std::move(tags);
  return s;
}

std::vector<std::string> order(const std::vector<ScoreRecord>& scores, const InstrumentProfile& played) {
  // The pointers refer to the caller's vector, which outlives the call.
  std::vector<const ScoreRecord*> in;
  for (const auto& s : scores) in.push_back(&s);
  std::vector<std::string> out;
  for (const ScoreRecord* s : order_samples_by_instruments(in, played)) out.push_back(s->id);
  return out;
}

TEST(StarterOrder, TheSamplesThatSuitTheInstrumentsPlayedComeFirstAndAlone) {
  // An own score carries the Piano tag too, to show that tags do not move own scores forward.
  const std::vector<ScoreRecord> scores = {score("own1", false, {"Piano"}), score("etude", true, {"Guitar"}),
                                           score("nocturne", true, {"Piano"}), score("own2", false),
                                           score("lied", true, {"piano", "Voice"})};
  const InstrumentProfile piano{InstrumentKind::Piano};
  EXPECT_EQ(order(scores, piano), (std::vector<std::string>{"nocturne", "own1", "own2"}))
      << "one sample tagged Piano: only it, then the own scores in their order";
  // "lied" gets in through "Voice" alone, since its "piano" is in lower case. "etude" suits
  // neither instrument and is left out.
  EXPECT_EQ(order(scores, {InstrumentKind::Piano, InstrumentKind::Voice}),
            (std::vector<std::string>{"nocturne", "lied", "own1", "own2"}));
  EXPECT_EQ(order(scores, {InstrumentKind::Strings}),
            (std::vector<std::string>{"etude", "nocturne", "lied", "own1", "own2"}))
      << "no sample suits: every sample";
  EXPECT_EQ(order(scores, {}), (std::vector<std::string>{"etude", "nocturne", "lied", "own1", "own2"}))
      << "no instrument chosen";
  // Only the same bytes match: another case, white space or a longer word
  // do not, and the samples all stay.
  for (const char* tag : {"piano", "PIANO", " Piano", "Piano ", "Pianos", "Piano, Voice"}) {
    // If the tag matched, "lied" would push out the untagged "etude". Seeing both shows that it
    // did not.
    const std::vector<ScoreRecord> near = {score("lied", true, {tag}), score("etude", true), score("own", false)};
    EXPECT_EQ(order(near, piano), (std::vector<std::string>{"lied", "etude", "own"})) << '"' << tag << '"';
  }
}

}  // namespace
}  // namespace tolvarine::core::library
