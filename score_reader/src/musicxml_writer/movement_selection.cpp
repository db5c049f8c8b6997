// The movement selection of the export and the check that what is left can
// be written; the export itself (export_driver.cpp) runs the quality pass first.

#include <algorithm>
#include <utility>
#include <vector>

#include "tolvarine/score_reader/export_parts/quality/bar_levels.hpp"
#include "tolvarine/score_reader/musicxml_writer/export_musicxml.hpp"

namespace tolvarine::score_reader::musicxml {

// Cuts the parts in place to one movement's bars, 0 meaning the bars ahead of the first movement
// and 1 the first entry of `movements`. With no movements, no parts or a number past the list,
// nothing changes, title and withheld numbers included.
void select_movement(QualityOutput& parts, std::uint64_t movement, const std::vector<MovementEntry>& movements,
                     const std::optional<std::string>& opening_title) {
  if (movements.empty() || parts.parts.empty()) return;
  const std::uint64_t total = parts.parts.front().measures.size();
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  std::optional<std::string> title;
  if (movement == 0) {
    end = movements.front().first;
    title = opening_title;
  } else {
    if (movement > movements.size()) return;
    start = movements[movement - 1].first;
    end = movement < movements.size() ? movements[movement].first : total;
    title = movements[movement - 1].second;
  }
  // The end is clamped first, so that the start can't pass it: with 10 bars and a start of 12,
  // both become 10 and the range is empty, which check_exportable then refuses.
  end = std::min(end, total);
  start = std::min(start, end);

  // The withheld bars are named by their place in the range, as the range's
  // bars are numbered anew from 1.
  std::vector<std::uint64_t> withheld = withheld_positions_in_range(
      parts.withheld_numbers, parts.parts.front().measures, static_cast<std::size_t>(start),
      static_cast<std::size_t>(end));

  for (ExportPart& part : parts.parts) {
    // A part may hold fewer bars than the first, which set the range, so the bounds are clamped
    // again to keep the erasures inside it.
    const std::size_t part_end = std::min<std::size_t>(static_cast<std::size_t>(end), part.measures.size());
    const std::size_t part_start = std::min<std::size_t>(static_cast<std::size_t>(start), part_end);
    // The tail goes first, while part_start still counts from the uncut front: of 10 bars with the
    // range 3 to 7, the last three go, then the first three, leaving four.
    part.measures.erase(part.measures.begin() + static_cast<std::ptrdiff_t>(part_end), part.measures.end());
    part.measures.erase(part.measures.begin(), part.measures.begin() + static_cast<std::ptrdiff_t>(part_start));
    for (std::size_t i = 0; i < part.measures.size(); ++i) {
      PartMeasure& bar = part.measures[i];
      bar.number = i + 1;
      bar.implicit = false;
      bar.final_bar = i + 1 == part.measures.size();
    }
    if (!part.measures.empty()) {
      PartMeasure& opening = part.measures.front();
      opening.new_system = false;
      opening.new_page = false;
      opening.heading.reset();
    }
  }

  parts.withheld_numbers = std::move(withheld);
  parts.movement_title = std::move(title);
}

Result<void, NothingToExport> check_exportable(const QualityOutput& parts, bool movement_selected) {
  if (parts.parts.empty()) return tl::unexpected(NothingToExport{true, movement_selected});
  // One part without bars is enough to refuse the export, even when others have some.
  for (const ExportPart& part : parts.parts)
    if (part.measures.empty()) return tl::unexpected(NothingToExport{false, movement_selected});
  return {};
}

std::string nothing_to_export_text(const NothingToExport& reason) {
  if (reason.no_parts) return "the score has no parts to write";
  return reason.movement ? "the selected movement has no bars" : "the score has no bars to write";
}

}  // namespace tolvarine::score_reader::musicxml
