// The follow marks over a page: the heard stretches' fade with the distance
// from the cursor, the cursor, and the tint by the system of the last bar
// the real tracker matched with enough confidence (an engraved score, its
// page end played into the shared state), shown only while the page turn
// listens and the bar highlight is off.
#include "tolvarine/client/hands_free/acoustic_marks.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "paint/paint_rig.hpp"
#include "test_paths.hpp"
#include "tolvarine/base/files.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/hands_free/state.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/core/listening/anchors.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace tolvarine::client {
namespace hands_free {
namespace {

using toolkit::Color;

TEST(AcousticMarks, AHeardStretchFadesWithItsDistanceFromTheCursor) {
  const Color g{100, 200, 50, 255};
  const base::Rect r{0, 0, 100, 20};
  struct Case {
    float start, end, start_offset, end_offset;
    std::optional<std::uint8_t> end_alpha;  // none: nothing drawn
  };
  const Case cases[] = {
      {0.1f, 0.5f, 0, 0, 61},              // on time: 0.24 of the colour
      {0.1f, 0.5f, 0, 0.25f, 31},          // late by a quarter beat: half of that
      {0.1f, 0.5f, 0, 0.5f, 0},            // half a beat late: gone
      {0.1f, 0.5f, 0, -0.75f, 31},         // early fades more slowly
      {0.1f, 0.5f, 0, -1.5f, 0},           // and ends at a beat and a half
      {0.5f, 0.504f, 0, 0, std::nullopt},  // under half a point wide
      {-1, 2, 0, 0, 61},                   // clamped to the bar
  };
  for (const Case& c : cases) {
    const auto shape = hands_free::heard_span_shape(r, {1, c.start, c.end, c.start_offset, c.end_offset}, g);
    ASSERT_EQ(shape.has_value(), c.end_alpha.has_value()) << c.start << " " << c.end;
    if (!shape) continue;
    const auto& mesh = std::get<toolkit::MeshShape>(shape->kind);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[0].color.a, 61) << c.end_offset;
    EXPECT_EQ(mesh.vertices[1].color.a, *c.end_alpha) << c.end_offset;
    EXPECT_FLOAT_EQ(mesh.vertices[0].pos.x, std::clamp(c.start, 0.0f, 1.0f) * 100);
    EXPECT_FLOAT_EQ(mesh.vertices[2].pos.y, 20);
  }
  const auto cursor = hands_free::follow_cursor_shapes(r, 0.5f, g);
  ASSERT_EQ(cursor.size(), 2u);
  EXPECT_FLOAT_EQ(std::get<toolkit::LineShape>(cursor[0].kind).a.x, 50);
  EXPECT_EQ(std::get<toolkit::CircleShape>(cursor[1].kind).fill.a, 115);
}

std::shared_ptr<const score_reader::Carried> follow_score() {
  auto c = std::make_shared<score_reader::Carried>();
  const auto path = std::filesystem::path(TOLVARINE_SOURCE_DIR) / "core/tests/data/listening/follow.pdf";
  if (auto bytes = base::read_regular_file(path, std::uint64_t{16} << 20))
    if (auto score = score_reader::open_pdf_document(*bytes)) c->pages = score_reader::read_notation(*score).pages;
  return c;
}

// The section's notes at 0.5 s a beat after half a second, plucked.
std::vector<float> played(const core::listening::Section& s) {
  constexpr double rate = 48000;
  std::vector<float> out(std::size_t((1.5 + (s.warmup_beats + s.end_beat) * 0.5) * rate), 0.0f);
  for (const auto& e : s.events)
    for (std::uint8_t pitch : e.pitches) {
      const auto first = std::size_t((0.5 + (s.warmup_beats + e.start_beat) * 0.5) * rate);
      const double f = 440.0 * std::exp2((pitch - 69.0) / 12.0);
      for (std::size_t i = 0; i < std::size_t(0.4 * rate) && first + i < out.size(); ++i) {
        const double t = double(i) / rate;
        out[first + i] += float(0.15 * std::min(1.0, t / 0.005) * std::exp(-2.5 * t) *
                                std::sin(2 * std::numbers::pi * f * t));
      }
    }
  return out;
}

TEST(AcousticMarks, TheLastConfidentMatchTintsItsSystemWhileThePageTurnListens) {
  paint::PaintRig rig;
  auto& d = rig.state.document;
  d.reading = follow_score();
  ASSERT_GE(d.reading->pages.size(), 2u);
  auto& a = app::record_of<hands_free::HandsFreeState>(rig.state).acoustic;
  a.support_for = d.reading;
  a.support = core::hands_free::acoustic_score_support(d.reading->pages, 1);
  a.bar_boxes = core::hands_free::follow_bar_boxes(d.reading->pages);
  a.shared = std::make_shared<core::hands_free::AcousticTurnShared>();
  auto [sections, page] = core::listening::build_acoustic_anchors(d.reading->pages, 0, 1);
  ASSERT_FALSE(sections.empty());
  const auto signal = played(sections.front());
  a.shared->set_anchors(sections, page);
  a.shared->start_tracker(48000);
  a.shared->process_block(signal);
  const auto status = a.shared->last_status();
  ASSERT_TRUE(status && status->matched_key != 0);
  const auto* box = core::hands_free::follow_bar_box(a.bar_boxes, status->matched_key);
  ASSERT_TRUE(box);
  rig.input.page_index = static_cast<std::uint16_t>(box->page);

  auto stripes = [&] {
    int n = 0;
    const auto& shapes = rig.paint();
    const Color green = ui::palette(ui::PaletteRow::Green, ui::effective_app_theme(rig.runner.context()));
    for (const auto& s : shapes)
      if (const auto* r = std::get_if<toolkit::RectShape>(&s.shape.kind);
          r && r->fill == green && std::abs(r->rect.width() - 3) < 0.01f)
        ++n;
    return n;
  };
  EXPECT_EQ(stripes(), 0) << "the page turn is off";
  a.switched_on = true;
  float& least = rig.state.history.config.acoustic_turn.config.min_confidence;
  least = status->confidence;
  EXPECT_EQ(stripes(), 1) << "a confidence of exactly the least is shown";
  least = std::nextafter(status->confidence, 2.0f);
  EXPECT_EQ(stripes(), 0) << "below the least";
  least = status->confidence;
  a.shared->toggle_paused();
  EXPECT_EQ(stripes(), 0) << "paused";
  a.shared->toggle_paused();
  a.highlight_bar_on = true;
  EXPECT_EQ(stripes(), 0) << "the bar highlight's marks instead";
  a.highlight_bar_on = false;
  rig.input.page_index = static_cast<std::uint16_t>(box->page + 1);
  EXPECT_EQ(stripes(), 0) << "another page";
}

}  // namespace
}  // namespace hands_free
}  // namespace tolvarine::client
