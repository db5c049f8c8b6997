#pragma once
// The LilyPond score the patch tests correct: three A6 pages, one staff in
// C major and treble clef: c'4 d' e' f' | g'1 on the first page, e'4 d' c'2
// on the second and c'1 on the third. Read once with its first page's lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "test_paths.hpp"
#include "tolvarine/base/files.hpp"
#include "tolvarine/core/patch_engine/note_patches.hpp"
#include "tolvarine/score_reader/bars/bar_table.hpp"
#include "tolvarine/score_reader/page/page_geometry.hpp"
#include "tolvarine/score_reader/page/products.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace patch_test {

using namespace tolvarine;
namespace fs = std::filesystem;

inline const fs::path kThreePages = fs::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/data/reading/three_pages.pdf";

struct Score {
  std::vector<std::uint8_t> bytes;
  std::vector<score_reader::PageNotation> pages;
  std::vector<core::LineSegment> segments;  // of the first page
  float aspect = 1;                         // of the first page
};

inline const Score& score() {
  static const Score s = [] {
    Score out;
    if (auto read = base::read_regular_file(kThreePages, std::uint64_t{64} << 20)) out.bytes = std::move(*read);
    auto pdf = score_reader::open_pdf_document(out.bytes);
    if (!pdf) return out;
    out.pages = score_reader::read_notation(*pdf).pages;
    if (auto page = score_reader::read_pdf_page(*pdf, 0)) {
      out.aspect = page->page_size[1] > 0 ? page->page_size[0] / page->page_size[1] : 1.0f;
      for (const auto& l : score_reader::join_segments(*page)) out.segments.push_back({l.x0, l.y0, l.x1, l.y1});
    }
    return out;
  }();
  return s;
}

// The measure of `page` whose music has `count` notes.
inline std::size_t measure_with(const score_reader::PageNotation& page, std::size_t count) {
  for (std::size_t i = 0; i < page.measures.size(); ++i)
    if (page.measures[i].music && page.measures[i].music->notes.size() == count) return i;
  ADD_FAILURE() << "no measure with " << count << " notes";
  return 0;
}

// Note `note` of measure `measure` picked by its head, as the hit test gives it.
inline core::NoteTarget pick(const score_reader::PageNotation& page, std::size_t page_index, std::size_t measure,
                             std::size_t note, float aspect) {
  const auto& m = page.measures[measure];
  const auto head = m.music->heads.at(note);
  const float s = core::staff_space_of(page.staves[m.staff]);
  core::NoteTarget t;
  t.note = {core::NoteRef::Played, note};
  t.box = score_reader::note_head_box(head.x, head.y, s, aspect);
  t.flags = core::kHeadFound;
  t.head_center = head;
  t.page = page_index;
  t.measure = measure;
  t.staff = m.staff;
  t.bar = 1;
  return t;
}

}  // namespace patch_test
