#pragma once
// Small hand-made pages for the export tests: staves by system, read and
// unread measures.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "export_parts/builder/preparation.hpp"
#include "export_parts/builder/rows.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader::export_fixtures {

// Staves from 0.1 to 0.9 across the page, one system number each, stacked.
inline PageNotation page_of_systems(std::initializer_list<std::uint64_t> systems) {
  PageNotation page;
  float top = 0.1f;
  for (std::uint64_t s : systems) {
    page.staves.push_back(Staff{top, top + 0.04f, 0.1f, 0.9f, s, {}});
    top += 0.1f;
  }
  return page;
}

inline Measure read_bar(std::uint64_t staff, float x0, float x1, Frac length = {1, 1},
                        std::vector<NoteEvent> notes = {}) {
  Measure m;
  m.staff = staff;
  m.x0 = x0;
  m.x1 = x1;
  MeasureMusic music;
  music.length = length;
  music.notes = std::move(notes);
  m.music = std::move(music);
  return m;
}

inline Measure unread_bar(std::uint64_t staff, float x0, float x1, Culprit why = Culprit::Empty) {
  Measure m;
  m.staff = staff;
  m.x0 = x0;
  m.x1 = x1;
  m.music = tl::unexpected(why);
  return m;
}

inline NoteEvent note(std::uint8_t midi, Frac onset, Frac dur, std::uint8_t voice = 0) {
  return NoteEvent{midi, onset, dur, voice};
}

// The measures of every bar as the part builder lines up the bars of the
// pages (the lenient build passes over lines of another staff count).
inline std::vector<std::vector<MeasureKey>> built_bar_sources(const std::vector<PageNotation>& pages, bool lenient) {
  const BuildPages prepared = prepare_build_pages(pages, lenient);
  const PartRows rows = build_part_rows(prepared.pages(), prepared.chosen_staff_count);
  return build_part_tables(rows.rows, nullptr).bar_sources;
}

// The cues of a system whose top staff starts at 0.1.
inline SystemCues system_cue(std::uint64_t top_staff, std::optional<std::string> heading = std::nullopt,
                             bool ends_final = false) {
  SystemCues c;
  c.top_staff = top_staff;
  c.x0 = 0.1f;
  c.heading = std::move(heading);
  c.ends_final = ends_final;
  return c;
}

}  // namespace tolvarine::score_reader::export_fixtures
