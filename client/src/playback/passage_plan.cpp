// The prepared playback of a passage: the notes of the bars along the play
// order, the boxes of those bars with the time each playing starts, and the
// steps of the playhead, one per instant at which notes start.

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/paint/patches.hpp"
#include "tolvarine/client/playback/note_players.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/playback/solo_diagnostic.hpp"
#include "tolvarine/client/playback/voice_solo.hpp"
#include "tolvarine/core/audition/bar_range.hpp"
#include "tolvarine/core/markup/geometry/violin_harmonic.hpp"
#include "tolvarine/core/markup/score_dial.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/core/settings/tools.hpp"
#include "tolvarine/score_reader/bars/bar_table.hpp"
#include "tolvarine/score_reader/bars/reading_bars.hpp"
#include "tolvarine/score_reader/passages/passage.hpp"
#include "tolvarine/score_reader/play_order/bar_ranges.hpp"
#include "tolvarine/score_reader/play_order/timeline.hpp"

namespace tolvarine::client::playback {
namespace {

namespace sr = score_reader;

// A zero denominator counts as no length instead of dividing by zero; 3/4 gives 0.75.
double whole_notes(sr::Frac f) { return f.den == 0 ? 0.0 : static_cast<double>(f.num) / f.den; }

// The box of a bar on its page: its measures' edges across, its staves' top
// and bottom down, and whether one of them was not read for sure.
struct BarBox {
  std::uint64_t page = 0;
  float left = 0, top = 0, right = 0, bottom = 0;
  bool doubtful = false;
  // Stays empty when no measure of the bar has a ReadingBar; prepare_passage then lets the bar
  // take no time.
  std::optional<sr::Frac> length;
};

std::optional<BarBox> bar_box(std::span<const sr::PageNotation> pages, const sr::BarTable& table,
                              const std::map<std::pair<std::size_t, std::size_t>, const sr::ReadingBar*>& reading_bars,
                              std::size_t bar) {
  const std::vector<sr::BarEntry> entries = sr::measures_of_bar(table, bar);
  // The first measure's page becomes the page of the box. Measures of the bar on other pages are
  // skipped below, since a box can lie on one page only.
  if (entries.empty() || entries.front().page >= pages.size()) return std::nullopt;
  BarBox box;
  box.page = entries.front().page;
  // The edges start inside out, so the first measure sets them whatever its position. Edges still
  // inside out after the loop mean that no measure or staff was found.
  box.left = std::numeric_limits<float>::max();
  box.top = std::numeric_limits<float>::max();
  box.right = std::numeric_limits<float>::lowest();
  box.bottom = std::numeric_limits<float>::lowest();
  const sr::PageNotation& page = pages[box.page];
  for (const sr::BarEntry& e : entries) {
    if (e.page != box.page || e.measure >= page.measures.size()) continue;
    const sr::Measure& m = page.measures[e.measure];
    box.left = std::min(box.left, m.x0);
    box.right = std::max(box.right, m.x1);
    if (m.staff < page.staves.size()) {
      box.top = std::min(box.top, page.staves[m.staff].top);
      box.bottom = std::max(box.bottom, page.staves[m.staff].bottom);
    }
    if (!m.music.has_value()) box.doubtful = true;
    // The first measure with a ReadingBar gives the length. The measures of a bar on several
    // staves sound together, so their lengths are not added up.
    if (const auto it = reading_bars.find({e.page, e.measure}); it != reading_bars.end() && !box.length)
      box.length = sr::bar_length(*it->second, page);
  }
  if (box.left > box.right) return std::nullopt;
  // Without a known staff the box keeps its width but has no height. The playhead in
  // prepare_passage passes over such boxes.
  if (box.top > box.bottom) box.top = box.bottom = 0;
  return box;
}

}  // namespace

// A bar that is played more than once has one PlanBar for each playing, all with the same box. The
// playing whose start lies closest to `t` is chosen: with starts at 2 s and 10 s and `t` at 9 s,
// the answer is 10 s. On a tie the earlier entry in the plan stays.
std::optional<float> plan_seek_time(const PassagePlan& plan, std::uint64_t page, float x, float y, float t) {
  std::optional<float> best;
  for (const PlanBar& b : plan.bars) {
    if (b.page_index != page || x < b.left || x > b.right || y < b.top || y > b.bottom) continue;
    if (!best || std::fabs(b.start_secs - t) < std::fabs(*best - t)) best = b.start_secs;
  }
  return best;
}

// Bars count from 1 and `until` is included; without it the passage runs to the last bar. An
// `until` beyond the end is cut back, so 5 to 99 in a score of 40 bars becomes 5 to 40. No plan
// comes back for an empty reading, a range outside the score or a passage without notes.
std::optional<PassagePlan> prepare_passage(app::AppState& state, std::size_t from, std::optional<std::size_t> until) {
  const auto& reading = app::record_of<app::DocumentRecord>(state).reading;
  if (!reading || reading->pages.empty()) return std::nullopt;
  const std::span<const sr::PageNotation> pages = reading->pages;
  const sr::BarTable table = sr::number_bars(pages);
  if (from == 0 || from > table.bar_count) return std::nullopt;
  const std::size_t last = std::min(until.value_or(table.bar_count), table.bar_count);
  if (last < from) return std::nullopt;

  const core::HistoryConfig& config = app::record_of<core::LoadedSettings>(state).config;
  PassagePlan plan;
  plan.instrument = instrument_in_use(state);
  plan.bpm = core::scaled_bpm(core::clamp_bpm(config.audition_bpm), core::clamp_playback_speed(config.audition_speed));
  // A whole note is four beats of 60 / bpm seconds each, so at 120 BPM it lasts 2 s.
  const double secs_per_whole = 240.0 / plan.bpm;

  // The bars read as the audition reads them: the document's patches, the
  // soloed voice, transposing parts at sounding pitch.
  core::audition::BarRangeRequest request;
  request.first_bar = from;
  request.last_bar = last;
  request.instrument = static_cast<std::uint8_t>(plan.instrument);
  // Tempo and speed go into the request separately, while plan.bpm already combines them. Both use
  // the same clamped settings, so a change to one has to be made to the other, or the bar starts
  // and the notes drift apart.
  request.bpm = core::clamp_bpm(config.audition_bpm);
  request.speed = core::clamp_playback_speed(config.audition_speed);
  request.play_doubtful = config.play_doubtful_bars;
  const std::optional<core::audition::VoiceLayer> layer = audition_voice_layer(state);
  // A null layer stands for no soloed voice.
  const auto passage = core::audition::prepare_bar_range_playback(
      reading->pages, request, paint::score_patches_of_document(state), layer ? &*layer : nullptr);
  if (!passage || passage->score_notes.empty()) return std::nullopt;
  voice_solo_diagnostic("play key", layer, passage->score_notes.size());

  // The bars as they are played, each playing starting where the last ended.
  const std::vector<sr::ReadingBar> reading_bars = sr::collect_bars(pages);
  // Finds the ReadingBar for a page and measure. The map points into reading_bars, so that vector
  // must not change while the map is in use. If two bars claim the same measure, the first one
  // stays.
  std::map<std::pair<std::size_t, std::size_t>, const sr::ReadingBar*> by_measure;
  for (const sr::ReadingBar& rb : reading_bars)
    for (const std::uint64_t m : rb.measures) by_measure.emplace(std::pair<std::size_t, std::size_t>{rb.page, m}, &rb);
  // Counted in whole notes and turned into seconds only when stored. Three bars of 3/4 at 120 BPM
  // start at 0, 1.5 and 3 s.
  double at = 0;
  for (const sr::BarNumberRange& run : sr::bar_ranges_in_play_order(table, pages, {from, last})) {
    for (std::size_t bar = run.first; bar <= run.last; ++bar) {
      const std::optional<BarBox> box = bar_box(pages, table, by_measure, bar);
      // A bar without a box gets no entry and adds no time, so the next bar starts where this one
      // would have.
      if (!box) continue;
      plan.bars.push_back({box->page, bar, box->left, box->top, box->right, box->bottom,
                           static_cast<float>(at * secs_per_whole), box->doubtful});
      at += box->length ? whole_notes(*box->length) : 0.0;
    }
  }

  plan.notes = passage->score_notes;
  for (const core::audition::PlaybackDialEntry& chord : passage->dial_entries) {
    PlaybackKeyframe k;
    k.names = chord.names;
    k.page_index = chord.page_index;
    k.t_secs = chord.t_secs;
    k.x = chord.x;
    k.y = chord.y;
    k.y_top = chord.y_top;
    k.y_bottom = chord.y_bottom;
    k.band_top = chord.band_top;
    k.band_bottom = chord.band_bottom;
    // The playhead spans the system of the bar the notes are in.
    for (const PlanBar& b : plan.bars)
      if (b.page_index == chord.page_index && chord.x >= b.left && chord.x <= b.right && b.bottom > b.top) {
        // The first matching bar will do, because repeated playings of a bar share one box. Notes
        // outside all the boxes keep the extent given by their dial entry.
        k.y_top = b.top;
        k.y_bottom = b.bottom;
        break;
      }
    plan.keyframes.push_back(std::move(k));
  }
  // Seeking searches the keyframes by time, so they must be in order. The stable sort leaves steps
  // with equal times in the order of the dial entries.
  std::stable_sort(plan.keyframes.begin(), plan.keyframes.end(),
                   [](const PlaybackKeyframe& a, const PlaybackKeyframe& b) { return a.t_secs < b.t_secs; });
  plan.length_secs = passage->duration_secs;
  // Recorded only once a plan exists, so a failed attempt leaves the previous key in place.
  app::record_of<playback::ScorePlaybackRecord>(state).play_key = solo_voice_key(state);
  return plan;
}

}  // namespace tolvarine::client::playback
