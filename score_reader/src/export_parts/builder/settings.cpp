#include "export_parts/builder/settings.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <utility>

#include "engraver/habits.hpp"
#include "export_parts/written_key/written_key.hpp"
#include "tolvarine/score_reader/bars/reading_bars.hpp"
#include "tolvarine/score_reader/marks/volta.hpp"
#include "tolvarine/score_reader/musicxml/transpose.hpp"
#include "tolvarine/score_reader/play_order/play_order.hpp"

namespace tolvarine::score_reader {
std::vector<PartTransposition> decide_transpositions(std::span<const std::optional<std::string>> names,
                                                     std::span<const std::optional<std::int32_t>> keys) {
  const std::size_t n = std::min(names.size(), keys.size());
  std::vector<musicxml::NameTransposition> suggested(n);
  for (std::size_t i = 0; i < n; ++i)
    if (names[i]) suggested[i] = musicxml::instrument_transposition(*names[i]);
  const std::vector<musicxml::NameTransposition> settled = settle_part_transposition(
      suggested, keys, concert_key_of_parts(suggested, keys));
  std::vector<PartTransposition> out;
  out.reserve(n);
  for (const musicxml::NameTransposition& t : settled) out.push_back(as_part_transposition(t));
  return out;
}

namespace {

// A known transposition stays only on pages of engravers that name parts reliably.
std::vector<PartTransposition> trusted_transpositions(std::vector<PartTransposition> out,
                                                      std::span<const PageNotation> pages) {
  const bool trusted = !pages.empty() && names_parts_reliably(pages.front().slur_engraver);
  for (PartTransposition& t : out)
    if (t.state == 1 && !trusted) t.state = 2;
  return out;
}

}  // namespace

std::vector<PartTransposition> part_transpositions(std::span<const std::optional<std::string>> names,
                                                   const AttributeTable& attributes,
                                                   std::span<const PageNotation> pages) {
  std::vector<std::optional<std::int32_t>> keys(attributes.size());
  for (std::size_t p = 0; p < attributes.size(); ++p) {
    const auto keyed = std::find_if(attributes[p].begin(), attributes[p].end(),
                                    [](const BarAttributes& a) { return a.has_key; });
    if (keyed != attributes[p].end()) keys[p] = keyed->fifths;
  }
  return trusted_transpositions(decide_transpositions(names, keys), pages);
}

std::vector<PartTransposition> part_transpositions(std::span<const ExportPart> parts,
                                                   std::span<const PageNotation> pages) {
  std::vector<std::optional<std::int32_t>> keys;
  keys.reserve(parts.size());
  for (const ExportPart& part : parts) keys.push_back(first_key_of_part(part));
  return trusted_transpositions(decide_transpositions(part_name_texts(parts), keys), pages);
}

std::optional<std::uint32_t> divisions_for_parts(std::span<const Frac> values) {
  std::uint64_t d = 1;
  for (const Frac& v : values) {
    const std::uint64_t num = std::uint64_t{v.num} * 4;
    const std::uint64_t den = v.den == 0 ? 1 : v.den;
    const std::uint64_t g = gcd_u64(num, den);
    const std::uint64_t q = den / (g == 0 ? 1 : g);
    d = q * (d / gcd_u64(d, q));
    if (d > 16777216) return std::nullopt;
  }
  return static_cast<std::uint32_t>(d);
}

std::vector<std::uint8_t> passes_of_text(std::string_view text) {
  std::vector<std::uint8_t> out;
  while (true) {
    const std::size_t cut = text.find(", ");
    std::string_view piece = text.substr(0, cut);
    if (piece.starts_with('+')) piece.remove_prefix(1);
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (!piece.empty() && ec == std::errc{} && end == piece.data() + piece.size() && value <= 255 &&
        piece.front() != '+' && piece.front() != '-')
      out.push_back(static_cast<std::uint8_t>(value));
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 2);
  }
  return out;
}

namespace {

// A bar that closes the repeat with no ending over it, between the last bar
// of an ending and the first of another, is the first ending's own last
// bar: its bracket ran on over a system or page break and was not read
// there. Left out, the MIDI file would play it on both passes and then lose
// the second ending, while a reader of the MusicXML document skips it with
// the first ending; it joins that ending, so that both play it on the first
// pass only and the bracket closes at the repeat sign.
void join_repeat_bar_to_first_ending(std::vector<PartMeasure>& measures) {
  for (std::size_t i = 1; i + 1 < measures.size(); ++i) {
    PartMeasure& before = measures[i - 1];
    PartMeasure& bar = measures[i];
    const PartMeasure& after = measures[i + 1];
    if (!bar.repeat_backward || bar.ending || before.repeat_backward || !before.ending || before.ending->empty() ||
        !before.ending_stop || !after.ending || !after.ending_start || after.ending == before.ending)
      continue;
    bar.ending = before.ending;
    bar.ending_stop = std::move(before.ending_stop);
    bar.ending_stop_type = "stop";
    before.ending_stop.reset();
    before.ending_stop_type.clear();
  }
}

}  // namespace

void mark_endings(std::vector<ExportPart>& parts, const std::vector<std::vector<MeasureKey>>& bar_sources,
                  std::span<const PageNotation> pages) {
  for (std::size_t p = 0; p < parts.size(); ++p) {
    std::vector<PartMeasure>& measures = parts[p].measures;
    std::optional<std::string> open;
    for (std::size_t i = 0; i < measures.size(); ++i) {
      PartMeasure& m = measures[i];
      m.final_bar = i + 1 == measures.size();
      const auto page_bar = [&](std::size_t bar) -> std::optional<std::pair<const PageNotation*, std::size_t>> {
        if (bar >= bar_sources.size() || p >= bar_sources[bar].size()) return std::nullopt;
        const MeasureKey& key = bar_sources[bar][p];
        if (key.page >= pages.size()) return std::nullopt;
        const PageNotation& page = pages[key.page];
        for (std::size_t k = 0; k < page.measures.size(); ++k)
          if (page.measures[k].staff == key.staff && std::fabs(page.measures[k].x0 - key.x0) < 0.0001f)
            return std::pair{&page, k};
        return std::nullopt;
      };
      const auto found = page_bar(i);
      if (!found) continue;
      const PageNotation& page = *found->first;
      const VoltaAtMeasure v = volta_at_measure(page, found->second);
      const Engraver engraver = page.slur_engraver;
      if (!form_marks_taken(engraver)) {
        m.repeat_forward = m.repeat_backward = false;
        m.ending.reset();
        open.reset();
        continue;
      }
      m.repeat_forward = v.repeat_start;
      m.repeat_backward = v.repeat_end;
      if (!v.numbers) {
        m.ending.reset();
        open.reset();
        continue;
      }
      m.ending = passes_of_text(*v.numbers);
      // The bracket spans the bars it covers: it opens where its passes
      // first appear (a bracket broken at a system's end runs on) and closes
      // at the bar where it ends.
      if (!open || *open != *v.numbers) {
        m.ending_start = *v.numbers;
        open = *v.numbers;
      }
      // An open bracket that stops at its system's end and runs on over the
      // next system's first bar goes on there; one that the next bar does not
      // go on with (another ending starts there, or none) ends here.
      const auto next = page_bar(i + 1);
      const bool next_goes_on = next && volta_at_measure(*next->first, next->second).numbers == v.numbers;
      const bool runs_on = v.stops && !v.closed && !m.repeat_backward && next_goes_on;
      if ((v.stops && !runs_on) || (!v.stops && !next_goes_on)) {
        m.ending_stop = *v.numbers;
        m.ending_stop_type = v.closed || m.repeat_backward ? "stop" : "discontinue";
        open.reset();
      }
    }
    join_repeat_bar_to_first_ending(measures);
  }
}

namespace {

std::vector<JumpKind> jumps_of(const PlayBar& bar) {
  using Sign = JumpKind::Sign;
  std::vector<JumpKind> out;
  if (bar.segno) out.push_back({Sign::Segno, JumpEnd::End});
  if (bar.coda) out.push_back({Sign::Coda, JumpEnd::End});
  if (bar.to_coda) out.push_back({Sign::ToCoda, JumpEnd::End});
  if (bar.fine) out.push_back({Sign::Fine, JumpEnd::End});
  if (bar.jump) out.push_back({*bar.jump == BarJump::DaCapo ? Sign::DaCapo : Sign::DalSegno, bar.jump_to});
  return out;
}

}  // namespace

void mark_jumps(std::vector<ExportPart>& parts, const std::vector<std::vector<MeasureKey>>& bar_sources,
                std::span<const PageNotation> pages) {
  const std::vector<ReadingBar> bars = collect_bars(pages);
  const std::vector<PlayBar> form = reading_play_bars(pages, bars);
  // Every measure of a reading bar leads to that bar's marks.
  std::map<std::pair<std::uint64_t, std::uint64_t>, std::size_t> bar_of_measure;
  for (std::size_t b = 0; b < bars.size() && b < form.size(); ++b)
    for (std::uint64_t m : bars[b].measures) bar_of_measure.emplace(std::pair{bars[b].page, m}, b);
  for (std::size_t p = 0; p < parts.size(); ++p) {
    std::vector<PartMeasure>& measures = parts[p].measures;
    for (std::size_t i = 0; i < measures.size() && i < bar_sources.size(); ++i) {
      if (p >= bar_sources[i].size()) continue;
      const MeasureKey& key = bar_sources[i][p];
      if (key.page >= pages.size()) continue;
      const std::vector<Measure>& page_measures = pages[key.page].measures;
      for (std::size_t k = 0; k < page_measures.size(); ++k) {
        if (page_measures[k].staff != key.staff || std::fabs(page_measures[k].x0 - key.x0) >= 0.0001f) continue;
        const auto found = bar_of_measure.find({key.page, k});
        if (found != bar_of_measure.end()) measures[i].jumps = jumps_of(form[found->second]);
        break;
      }
    }
  }
}

}  // namespace tolvarine::score_reader
