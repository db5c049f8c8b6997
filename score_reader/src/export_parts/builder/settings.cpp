#include "export_parts/builder/settings.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "export_parts/written_key/written_key.hpp"
#include "tolvarine/score_reader/marks/volta.hpp"
#include "tolvarine/score_reader/musicxml/transpose.hpp"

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
  const bool trusted = !pages.empty() && (pages.front().slur_engraver == Engraver::MuseScore ||
                                          pages.front().slur_engraver == Engraver::Finale ||
                                          pages.front().slur_engraver == Engraver::Sibelius);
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

void mark_endings(std::vector<ExportPart>& parts, const std::vector<std::vector<MeasureKey>>& bar_sources,
                  std::span<const PageNotation> pages) {
  for (std::size_t p = 0; p < parts.size(); ++p) {
    std::vector<PartMeasure>& measures = parts[p].measures;
    std::optional<std::string> open;
    for (std::size_t i = 0; i < measures.size(); ++i) {
      PartMeasure& m = measures[i];
      m.final_bar = i + 1 == measures.size();
      if (i >= bar_sources.size() || p >= bar_sources[i].size()) continue;
      const MeasureKey& key = bar_sources[i][p];
      if (key.page >= pages.size()) continue;
      const PageNotation& page = pages[key.page];
      std::optional<std::size_t> found;
      for (std::size_t k = 0; k < page.measures.size() && !found; ++k)
        if (page.measures[k].staff == key.staff && std::fabs(page.measures[k].x0 - key.x0) < 0.0001f) found = k;
      if (!found) continue;
      const VoltaAtMeasure v = volta_at_measure(page, *found);
      const Engraver engraver = page.slur_engraver;
      if (engraver == Engraver::Capella || engraver == Engraver::Sibelius || engraver == Engraver::LilyPond) {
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
      if (engraver != Engraver::Finale) {
        open.reset();
        continue;
      }
      if (!open || *open != *v.numbers) {
        m.ending_start = *v.numbers;
        open = *v.numbers;
      }
      if (v.stops) {
        m.ending_stop = *v.numbers;
        m.ending_stop_type = v.closed || m.repeat_backward ? "stop" : "discontinue";
        open.reset();
      }
    }
  }
}

}  // namespace tolvarine::score_reader
