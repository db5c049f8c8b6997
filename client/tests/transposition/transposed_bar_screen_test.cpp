// A transposed page in a real OpenGL window under Xvfb: the heads and
// accidentals the transposed view draws over the printed page carry as much
// ink as the exported transposed PDF gives them. Skipped where no display
// exists; TOLVARINE_KEEP_SCREENSHOTS keeps the screenshot in the temporary
// folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "board/page_window.hpp"
#include "exports/export_fixture.hpp"
#include "tolvarine/base/hash.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/board/record.hpp"
#include "tolvarine/client/score_reading/reading.hpp"
#include "tolvarine/client/transposition/state.hpp"
#include "tolvarine/core/transpose/transposed_pdf.hpp"
#include "tolvarine/render/context.hpp"
#include "toolkit/screenshots.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;
using tolvarine::client::test::keep_screenshot;

namespace {

constexpr float kScreen = 900;
base::Rect g_page;  // the page on the screen, as the last frame placed it

struct TransposedApp : test::PageWindowApp {
  TransposedApp(Context& context, const Image& page, const std::vector<std::uint8_t>& pdf,
                std::shared_ptr<const score_reader::Carried> reading)
      : PageWindowApp(context, page, kScreen) {
    state.document.pdf_bytes = pdf;
    state.document.reading = std::move(reading);
    state.document.reading_key = app::ReadingKey{base::fingerprint_bytes(pdf), {}};
    app::refresh_transposed_score(state);
    app::set_transposition(state, 2, false);
    app::refresh_transposed_score(state);
  }
  void after_board() override {
    if (!app::record_of<board::BoardRecord>(state).page_rects.empty())
      g_page = app::record_of<board::BoardRecord>(state).page_rects[0];
  }
};

bool dark(const std::uint8_t* p) { return p[0] < 110 && p[1] < 110 && p[2] < 110; }

}  // namespace

TEST(BoardWindow, ATransposedBarCarriesTheInkOfTheExportedPdf) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  const std::vector<std::uint8_t> pdf = export_test::fixture_bytes("ly_violin.pdf");
  const auto reading = export_test::fixture_reading("ly_violin.pdf");
  auto context = render::Context::create();
  ASSERT_TRUE(context);
  auto printed = context->open_bytes(pdf);
  ASSERT_TRUE(printed) << printed.error().message;
  auto size = printed->page_size(0);
  ASSERT_TRUE(size);
  const auto w = static_cast<std::uint32_t>(std::lround(size->width));
  const auto h = static_cast<std::uint32_t>(std::lround(size->height));
  ASSERT_LE(h, static_cast<std::uint32_t>(kScreen));
  auto original = printed->render_page(0, w, h);
  ASSERT_TRUE(original) << original.error().message;

  // The same page moved up a tone, exported and drawn at one pixel a point.
  const std::string_view text(reinterpret_cast<const char*>(pdf.data()), pdf.size());
  auto exported = core::transpose::export_transposed_pdf_all(text, reading->pages, false, 2);
  ASSERT_TRUE(exported) << exported.error();
  auto moved = context->open_bytes(std::vector<std::uint8_t>(exported->begin(), exported->end()));
  ASSERT_TRUE(moved) << moved.error().message;
  auto in_pdf = moved->render_page(0, w, h);
  ASSERT_TRUE(in_pdf) << in_pdf.error().message;

  const Image page{w, h, original->pixels};
  auto shot = capture_frames(
      kScreen, kScreen,
      [&](CreationContext& creation) { return std::make_unique<TransposedApp>(creation.context, page, pdf, reading); },
      4);
  ASSERT_TRUE(shot) << shot.error();
  ASSERT_NEAR(g_page.width(), static_cast<float>(w), 1.0f);
  const auto left = static_cast<std::uint32_t>(std::lround(g_page.left));
  const auto top = static_cast<std::uint32_t>(std::lround(g_page.top));

  // Where the export drew ink the printed page has not: the moved heads and
  // their accidentals. The screen must carry about as much ink there.
  std::size_t pdf_ink = 0, screen_ink = 0;
  for (std::uint32_t y = 0; y < h; ++y)
    for (std::uint32_t x = 0; x < w; ++x) {
      const std::size_t i = (std::size_t{y} * w + x) * 4;
      if (!dark(&in_pdf->pixels[i]) || dark(&original->pixels[i])) continue;
      ++pdf_ink;
      // Dark on the screen there or a pixel beside it (the two rasterisers
      // may round a glyph's place differently).
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) {
          const auto sx = static_cast<std::int64_t>(left + x) + dx, sy = static_cast<std::int64_t>(top + y) + dy;
          near = sx >= 0 && sy >= 0 && sx < shot->width && sy < shot->height &&
                 dark(&shot->rgba[(static_cast<std::size_t>(sy) * shot->width + static_cast<std::size_t>(sx)) * 4]);
        }
      if (near) ++screen_ink;
    }
  ASSERT_GT(pdf_ink, 200u) << "the export moved some heads";
  EXPECT_GE(static_cast<double>(screen_ink), 0.6 * static_cast<double>(pdf_ink))
      << screen_ink << " of " << pdf_ink << " pixels of new ink on the screen";
  if (HasFailure() || std::getenv("TOLVARINE_KEEP_SCREENSHOTS")) keep_screenshot(*shot, "transposed-bar-window.ppm");
}
