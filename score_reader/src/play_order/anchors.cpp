/*
 * Puts the bars of a score in play order on a beat axis and cuts that order into passages of timed
 * events. Each passage is built by its own Layout, which takes the bars one by one and is then
 * finished, so its beats start at 0. One entry point follows the music from a given bar to the
 * end; the others keep only the stretches that lie on chosen pages or systems.
 */
#include "tolvarine/score_reader/play_order/anchors.hpp"

#include <algorithm>

#include "notation/search_predicates.hpp"
#include "tolvarine/score_reader/play_order/play_order.hpp"

namespace tolvarine::score_reader {

namespace {

// Bars laid end to end from beat 0: a bar lasts its length, a bar without
// one as long as the bar before it, 3 beats before the first bar with one.
class Layout {
 public:
  explicit Layout(std::span<const PageNotation> pages) : pages_(pages) {}

  double start() const { return start_; }

  // Events are placed at the current start before it moves on. A length of 6/8 gives 4 * 6 / 8 = 3
  // beats. A bar whose page is out of range adds neither events nor time.
  void add(const ReadingBar& bar) {
    if (bar.page >= pages_.size()) return;
    const PageNotation& page = pages_[bar.page];
    bar_timeline_events(page.measures, bar, start_, events_);
    if (auto length = bar_length(bar, page))
      duration_ = 4 * static_cast<double>(length->num) / static_cast<double>(length->den);
    start_ += duration_;
  }

  // Each gap reaches to the next event, and the last one to the end of the passage: events at
  // beats 0 and 1 in 3 beats get gaps 1 and 2. The events are moved out, so this is the last call
  // on a Layout.
  AnchorPassage finish(PassageExit exit) {
    for (std::size_t k = 0; k < events_.size(); ++k)
      events_[k].gap = (k + 1 < events_.size() ? events_[k + 1].beat : start_) - events_[k].beat;
    return {exit, std::move(events_), start_};
  }

 private:
  std::span<const PageNotation> pages_;
  std::vector<TimelineEvent> events_;
  double start_ = 0;
  double duration_ = 3.0;
};

// Marks the unbroken tail of events that share the last event's page and system. The condition
// tests k before lowering it, so the body never sees a wrapped index.
void mark_closing(std::vector<TimelineEvent>& events) {
  if (events.empty()) return;
  const TimelineEvent& last = events.back();
  const std::uint64_t page = last.page, system = last.system;
  for (std::size_t k = events.size(); k-- > 0 && events[k].page == page && events[k].system == system;)
    events[k].closing = true;
}

}  // namespace

// The bar is an index into the collected bars. Playing starts at its first occurrence in the play
// order, and repeats after that are laid out again; a bar that is never played gives none.
std::optional<AcousticTimeline> acoustic_timeline(std::span<const PageNotation> pages, std::size_t bar) {
  const std::vector<ReadingBar> bars = collect_bars(pages);
  const std::vector<std::uint64_t> order = reading_play_order(pages, bars);
  const auto from = std::find(order.begin(), order.end(), static_cast<std::uint64_t>(bar));
  if (from == order.end()) return std::nullopt;
  AcousticTimeline out;
  Layout layout(pages);
  for (auto at = from; at != order.end(); ++at) {
    const ReadingBar& b = bars[*at];
    out.bars.push_back({layout.start(), b.page, b.system, b.bar});
    layout.add(b);
  }
  out.passage = layout.finish({PassageExit::Kind::Finished, 0});
  return out;
}

std::vector<AnchorPassage> play_order_passages(std::span<const PageNotation> pages, std::span<const ReadingBar> bars,
                                               const std::function<bool(const ReadingBar&)>& take,
                                               std::span<const std::uint64_t> listed) {
  const std::vector<std::uint64_t> order = reading_play_order(pages, bars);
  std::vector<AnchorPassage> out;
  for (std::size_t at = 0; at < order.size();) {
    // Neighbouring accepted bars form one passage, so accept, accept, refuse, accept gives two.
    if (!take(bars[order[at]])) {
      ++at;
      continue;
    }
    Layout layout(pages);
    for (; at < order.size() && take(bars[order[at]]); ++at) layout.add(bars[order[at]]);
    PassageExit exit;
    // The first refused bar decides the exit: Back when its page is still listed, as when play
    // moves to another system of the same page, otherwise Away. A passage that ends with the play
    // order keeps the default exit.
    if (at < order.size()) {
      const std::uint64_t page = bars[order[at]].page;
      exit = {anchor_entry_in_list(listed, page) ? PassageExit::Kind::Back : PassageExit::Kind::Away, page};
    }
    AnchorPassage passage = layout.finish(exit);
    mark_closing(passage.events);
    out.push_back(std::move(passage));
  }
  return out;
}

std::pair<std::vector<AnchorPassage>, std::uint64_t> anchors_for_pages(std::span<const PageNotation> pages,
                                                                       std::span<const std::uint64_t> listed) {
  const std::vector<ReadingBar> bars = collect_bars(pages);
  auto passages = play_order_passages(
      pages, bars, [&](const ReadingBar& b) { return anchor_entry_in_list(listed, b.page); }, listed);
  // An empty list has no maximum, so 0 stands in.
  const std::uint64_t largest = listed.empty() ? 0 : *std::max_element(listed.begin(), listed.end());
  return {std::move(passages), largest};
}

std::pair<std::vector<AnchorPassage>, std::uint64_t> anchors_for_page(std::span<const PageNotation> pages,
                                                                      std::uint64_t page) {
  const std::vector<ReadingBar> bars = collect_bars(pages);
  std::vector<std::uint64_t> systems;
  for (const ReadingBar& b : bars)
    if (b.page == page) systems.push_back(b.system);
  if (systems.empty()) return {{}, page};
  std::sort(systems.begin(), systems.end());
  systems.erase(std::unique(systems.begin(), systems.end()), systems.end());
  // Keeps the last two distinct systems of the page: 0, 1, 2, 3 leaves 2 and 3. The sort must come
  // first, since unique drops only neighbouring duplicates.
  if (systems.size() > 2) systems.erase(systems.begin(), systems.end() - 2);
  const std::uint64_t listed[] = {page};
  auto passages = play_order_passages(
      pages, bars, [&](const ReadingBar& b) { return anchor_entry_on_page(page, systems, b.page, b.system); }, listed);
  return {std::move(passages), page};
}

}  // namespace tolvarine::score_reader
