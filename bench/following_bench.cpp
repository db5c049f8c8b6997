// The score follower on its performance corpus (core/tests/listening/
// corpus.hpp): every piece in its sound, in takes played through and takes
// that skip a bar on page 1 and repeat one on page 2, each with thirty-one
// rubato and noise seeds (the follower was mended on the first two and
// watched on the third; the fourth and fifth were played once for their
// figures, the sixth and seventh measured on, the eighth and ninth never
// played while it was mended, the tenth and eleventh measured on in the
// next round and the twelfth and thirteenth kept unplayed for its figures;
// the fourteenth and fifteenth measured on in the round after, the
// sixteenth and seventeenth played for its figures and then looked into,
// the eighteenth and nineteenth kept unplayed for its figures, the
// twentieth and twenty-first measured on first in the round after that,
// the twenty-second and twenty-third kept unplayed for its figures and
// the twenty-fourth and twenty-fifth kept unplayed in the round after,
// the twenty-sixth and twenty-seventh kept unplayed while the relocation
// search was mended next, and the twenty-eighth and twenty-ninth kept
// unplayed while a singer's attacks heard twice, a chord heard for a
// melody note and the cost of the pitch were mended after that, and the
// thirtieth and thirty-first kept unplayed while a note ringing on in the
// chord before and then bowed again was mended last:
// `--benchmark_filter='/r3[01]n'` runs them alone).
// One run of each take; the counters are its figures:
//   median_err, p95_err      cursor error in beats, a tenth of a second apart
//   within_1                 share of those within one beat
//   recovery_s               after the skip, and after the repeat (lost takes)
//   turns_expected, turns_ok turns needed; turns between the page's last
//                            note's onset and one second after it
//   turn<i>_s                each needed turn's time after that onset
//                            (-99: it never came; turns to the wrong page or
//                            unneeded are counted in turns_extra)
//   cost                     tracker seconds per second of signal, one core
//                            (an optimised build's; a sanitized one's is
//                            several times more)
//   notes_heard, notes_right share of the notes struck heard as a note start,
//                            and heard with their written pitches
//   false_per_note           note starts heard where none was struck, per note
// The audio is made on the first run and kept under the build tree's
// following_audio folder.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "listening/corpus.hpp"

namespace {

using namespace tolvarine::core::listening::corpus;

void follow(benchmark::State& state, const Piece& piece, const Take& take) {
  const std::filesystem::path data = std::filesystem::path(TOLVARINE_SOURCE_DIR) / "core/tests/data/listening/corpus";
  Outcome o;
  for (auto _ : state) o = follow_take(data, std::filesystem::current_path() / "following_audio", piece, take);
  if (o.signal_seconds == 0) {
    state.SkipWithError("the take could not be made");
    return;
  }
  std::size_t within = 0;
  for (const double e : o.errors) {
    if (e <= 1) ++within;
  }
  state.counters["median_err"] = percentile(o.errors, 0.5);
  state.counters["p95_err"] = percentile(o.errors, 0.95);
  state.counters["within_1"] = o.errors.empty() ? 0 : double(within) / double(o.errors.size());
  for (std::size_t i = 0; i < o.recoveries.size(); ++i)
    state.counters["recovery" + std::to_string(i + 1) + "_s"] = std::isfinite(o.recoveries[i]) ? o.recoveries[i] : -99;
  std::size_t ok = 0;
  const auto [delays, used] = turn_delays(o.expected, o.turns);
  for (std::size_t i = 0; i < delays.size(); ++i) {
    const double at = std::isnan(delays[i]) ? -99 : delays[i];
    if (at >= 0 && at <= 1) ++ok;
    state.counters["turn" + std::to_string(i + 1) + "_s"] = at;
  }
  state.counters["turns_expected"] = double(o.expected.size());
  state.counters["turns_ok"] = double(ok);
  state.counters["turns_extra"] = double(o.turns.size() - used);
  state.counters["cost"] = o.work_seconds / o.signal_seconds;
  state.counters["bars"] = double(o.bars);
  state.counters["notes_heard"] = double(o.heard) / double(std::max<std::size_t>(o.struck, 1));
  state.counters["notes_right"] = double(o.heard_right) / double(std::max<std::size_t>(o.struck, 1));
  state.counters["false_per_note"] = double(o.extra) / double(std::max<std::size_t>(o.struck, 1));
  state.counters["events"] = double(o.events);
}

const bool registered = [] {
  for (const Piece& piece : pieces())
    for (const std::uint32_t seed : {1u,  2u,  3u,  4u,  5u,  6u,  7u,  8u,  9u,  10u, 11u, 12u, 13u, 14u, 15u, 16u,
                                     17u, 18u, 19u, 20u, 21u, 22u, 23u, 24u, 25u, 26u, 27u, 28u, 29u, 30u, 31u})
      for (const bool lost : {false, true}) {
        const Take take{lost, seed, seed};
        benchmark::RegisterBenchmark(("Follow/" + std::string(piece.name) + "/" + take.label()).c_str(),
                                     [&piece, take](benchmark::State& s) { follow(s, piece, take); })
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
      }
  return true;
}();

}  // namespace
