// Note marks moved from the page to the cells and notes of the part table.

#include "export_parts/builder/annotations.hpp"

#include <gtest/gtest.h>

#include "export_parts/builder/part_pages.hpp"
#include "pdf_test_support.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace tolvarine::score_reader {
namespace {

// Two parts of three bars; every bar holds quarter notes C, D, E at 0, 1/4, 1/2.
struct Table {
  std::vector<PageNotation> pages = std::vector<PageNotation>(1);
  PartRows rows;
  PartTables tables;
  std::set<PartCell> withheld, unusable;

  Table() {
    testing::add_line(pages[0], 2, {{3, 4}, {3, 4}, {3, 4}});
    for (Measure& m : pages[0].measures) {
      m.music->notes.clear();
      m.music->heads.clear();
      for (std::uint8_t i = 0; i < 3; ++i) {
        m.music->notes.push_back(NoteEvent{static_cast<std::uint8_t>(60 + 2 * i), Frac{i, 4}, {1, 4}, 0});
        m.music->heads.push_back({});
      }
    }
    rows = build_part_rows(pages, std::nullopt);
    tables = build_part_tables(rows.rows, nullptr);
  }
  AnnotationContext context() const { return {tables, withheld, unusable}; }
  // The anchor of note `i` (0 to 2) of bar `bar` of part `part`.
  NoteAnchor at(std::size_t part, std::size_t bar, std::uint32_t i) const {
    const RowBar& cell = tables.cells[part][bar];
    return {cell.page, cell.staff, cell.measure->x0, Frac{i, 4}, static_cast<std::uint8_t>(60 + 2 * i)};
  }
};

TEST(Annotations, NotesFoundOnlyWhenOneNoteAnswers) {
  Table t;
  EXPECT_EQ(find_part_note(t.context(), t.at(1, 2, 1)), (PartNote{1, 2, 1, {1, 4}}));
  NoteAnchor wrong_pitch = t.at(0, 0, 1);
  wrong_pitch.midi = 61;
  EXPECT_EQ(find_part_note(t.context(), wrong_pitch), std::nullopt);
  t.withheld.insert({0, 0});
  EXPECT_EQ(find_part_note(t.context(), t.at(0, 0, 0)), std::nullopt);
  // A doubled note is ambiguous.
  Measure& m = t.pages[0].measures[1];
  m.music->notes.push_back(m.music->notes[0]);
  EXPECT_EQ(find_part_note(t.context(), t.at(0, 1, 0)), std::nullopt);
}

TEST(Annotations, SyllablesOfOneVerseTwiceOnANoteAreDropped) {
  const Table t;
  const NoteAnchor a = t.at(0, 0, 0), b = t.at(0, 1, 0);
  const std::vector<LyricItem> items{{"la", Syllabic::Single, false, 1, a},
                                     {"li", Syllabic::Single, false, 1, a},
                                     {"lo", Syllabic::Single, false, 2, a},
                                     {"two", Syllabic::Begin, false, 2, b},
                                     {"one", Syllabic::End, true, 1, b}};
  const auto marks = attach_lyrics(items, t.context());
  EXPECT_EQ(marks.at({0, 0}).at(0), (std::vector<SyllableMark>{{"lo", false, Syllabic::Single, 2}}));
  EXPECT_EQ(marks.at({0, 1}).at(0),
            (std::vector<SyllableMark>{{"one", true, Syllabic::End, 1}, {"two", false, Syllabic::Begin, 2}}));
  const std::vector<ArticulationItem> articulations{{{"staccato", "accent"}, a}, {{"staccato"}, a}};
  EXPECT_EQ(attach_articulations(articulations, t.context()).at({0, 0}).at(0),
            (std::vector<std::string>{"accent", "staccato"}));
}

TEST(Annotations, WedgesPlacedAtTheirNotesAndBarEnds) {
  const Table t;
  const auto span = [&](NoteAnchor start, NoteAnchor stop, Wedge w, bool to_end = false) {
    return WedgeSpan{start, stop, w, to_end, false};
  };
  const std::vector<WedgeSpan> spans{
      span(t.at(0, 0, 0), t.at(0, 0, 2), Wedge::Crescendo),  // ends where the next begins
      span(t.at(0, 0, 2), t.at(0, 1, 1), Wedge::Diminuendo),
      span(t.at(0, 1, 0), t.at(0, 2, 0), Wedge::Crescendo),        // starts inside the one before
      span(t.at(0, 2, 2), t.at(0, 2, 2), Wedge::Crescendo, true),  // to the end of its bar
      span(t.at(0, 2, 0), t.at(1, 2, 2), Wedge::Crescendo),        // two parts
      span(t.at(1, 1, 2), t.at(1, 1, 1), Wedge::Crescendo),        // backwards
  };
  const PlacedWedges placed = place_wedges(spans, t.context());
  EXPECT_EQ(placed.note_marks.at({0, 0}).at(2), (std::vector<WedgeMark>{{"stop", false}, {"diminuendo", false}}));
  EXPECT_EQ(placed.note_marks.at({0, 1}).at(1), (std::vector<WedgeMark>{{"stop", false}}));
  EXPECT_FALSE(placed.note_marks.at({0, 1}).contains(0));
  EXPECT_EQ(placed.note_marks.at({0, 2}).at(2), (std::vector<WedgeMark>{{"crescendo", false}}));
  EXPECT_EQ(placed.bar_end.at({0, 2}), (std::vector<WedgeMark>{{"stop", false}}));
  EXPECT_FALSE(placed.note_marks.contains({1, 1}));
  EXPECT_EQ(part_wedge(t.context(), spans[3])->stop_onset, (Frac{1048576, 1}));
  // Every span is placed but the one across two parts and the backward one, in span order.
  const std::vector<PartWedge> placements = collect_wedge_placements(spans, t.context());
  std::vector<std::pair<std::size_t, std::size_t>> starts;  // (part, bar)
  for (const PartWedge& w : placements) starts.emplace_back(w.part, w.start_bar);
  EXPECT_EQ(starts, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 0}, {0, 0}, {0, 1}, {0, 2}}));
}

TEST(Annotations, MarksOfAnEngravedPianoPiece) {
  const auto bytes = testing::read_fixture("ly_piano.pdf");
  auto score = open_pdf_document(bytes);
  ASSERT_TRUE(score);
  const NotationReading r = read_notation(*score);
  const PartRows rows = build_part_rows(r.pages, std::nullopt);
  const PartTables tables = build_part_tables(rows.rows, nullptr);
  const std::set<PartCell> none;
  const AnnotationContext context{tables, none, none};
  // One slur over four eighths in bar 3 of the right hand.
  const auto slurs = collect_slurs(r.pages);
  ASSERT_EQ(slurs.size(), 1u);
  EXPECT_EQ(find_part_note(context, slurs[0].from)->bar, 2u);
  EXPECT_EQ(find_part_note(context, slurs[0].to)->bar, 2u);
  // Dynamics and chord names count only on MuseScore pages.
  EXPECT_TRUE(collect_dynamics(r.pages).empty());
  EXPECT_TRUE(collect_chord_symbols(r.pages).empty());
}

}  // namespace
}  // namespace tolvarine::score_reader
