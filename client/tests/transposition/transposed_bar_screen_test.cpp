// A transposed page in a real OpenGL window under Xvfb: the heads and
// accidentals the transposed view draws over the printed page carry as much
// ink as the exported transposed PDF gives them, also on a staff scrolled up
// to the board's top edge. Skipped where no display exists;
// TOLVARINE_KEEP_SCREENSHOTS keeps the screenshot in the temporary folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "board/page_window.hpp"
#include "exports/export_fixture.hpp"
#include "tolvarine/base/hash.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/score_reading/reading.hpp"
#include "tolvarine/client/transposition/state.hpp"
#include "tolvarine/core/transpose/transposed_pdf.hpp"
#include "tolvarine/render/context.hpp"
#include "toolkit/screenshots.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;
using tolvarine::client::toolkit::keep_screenshot;

namespace tolvarine::client::transposition {

namespace {

constexpr float kScreen = 900;
base::Rect g_page;  // the page on the screen, as the last frame placed it

struct TransposedApp : board::PageWindowApp {
  TransposedApp(Context& context, const Image& page, const std::vector<std::uint8_t>& pdf,
                std::shared_ptr<const score_reader::Carried> reading, float screen_size = kScreen)
      : board::PageWindowApp(context, page, screen_size) {
    state.document.pdf_bytes = pdf;
    state.document.reading = std::move(reading);
    state.document.reading_key = app::ReadingKey{base::fingerprint_bytes(pdf), {}};
    transposition::refresh_transposed_score(state);
    transposition::set_transposition(state, 2, false);
    transposition::refresh_transposed_score(state);
  }
  void after_board() override {
    if (!app::record_of<records::BoardRecord>(state).page_rects.empty())
      g_page = app::record_of<records::BoardRecord>(state).page_rects[0];
  }
};

bool dark(const std::uint8_t* p) { return p[0] < 110 && p[1] < 110 && p[2] < 110; }

// A page drawn at one pixel a point: as printed, and as the exported
// transposed PDF has it a tone up.
struct PrintedAndMoved {
  std::uint32_t w = 0, h = 0;
  std::vector<std::uint8_t> original, in_pdf;
};

void draw_printed_and_moved(const std::vector<std::uint8_t>& pdf, const score_reader::Carried& reading,
                            PrintedAndMoved& out) {
  auto context = render::Context::create();
  ASSERT_TRUE(context);
  auto printed = context->open_bytes(pdf);
  ASSERT_TRUE(printed) << printed.error().message;
  auto size = printed->page_size(0);
  ASSERT_TRUE(size);
  out.w = static_cast<std::uint32_t>(std::lround(size->width));
  out.h = static_cast<std::uint32_t>(std::lround(size->height));
  auto original = printed->render_page(0, out.w, out.h);
  ASSERT_TRUE(original) << original.error().message;
  const std::string_view text(reinterpret_cast<const char*>(pdf.data()), pdf.size());
  auto exported = core::transpose::export_transposed_pdf_all(text, reading.pages, false, 2);
  ASSERT_TRUE(exported) << exported.error();
  auto moved = context->open_bytes(std::vector<std::uint8_t>(exported->begin(), exported->end()));
  ASSERT_TRUE(moved) << moved.error().message;
  auto in_pdf = moved->render_page(0, out.w, out.h);
  ASSERT_TRUE(in_pdf) << in_pdf.error().message;
  out.original = std::move(original->pixels);
  out.in_pdf = std::move(in_pdf->pixels);
}

// Over the page's rows [first, last): the pixels where the export drew ink
// the printed page has not (the moved heads and their accidentals), and
// those of them dark on the screen there or a pixel beside it (the two
// rasterisers may round a glyph's place differently).
std::pair<std::size_t, std::size_t> new_ink(const PrintedAndMoved& pages, const Image& shot, std::uint32_t first,
                                            std::uint32_t last) {
  const auto left = static_cast<std::int64_t>(std::lround(g_page.left));
  const auto top = static_cast<std::int64_t>(std::lround(g_page.top));
  std::size_t pdf_ink = 0, screen_ink = 0;
  for (std::uint32_t y = first; y < std::min(last, pages.h); ++y)
    for (std::uint32_t x = 0; x < pages.w; ++x) {
      const std::size_t i = (std::size_t{y} * pages.w + x) * 4;
      if (!dark(&pages.in_pdf[i]) || dark(&pages.original[i])) continue;
      ++pdf_ink;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) {
          const std::int64_t sx = left + x + dx, sy = top + y + dy;
          near = sx >= 0 && sy >= 0 && sx < shot.width && sy < shot.height &&
                 dark(&shot.rgba[(static_cast<std::size_t>(sy) * shot.width + static_cast<std::size_t>(sx)) * 4]);
        }
      if (near) ++screen_ink;
    }
  return {pdf_ink, screen_ink};
}

}  // namespace

TEST(BoardWindow, ATransposedBarCarriesTheInkOfTheExportedPdf) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  const std::vector<std::uint8_t> pdf = exports::fixture_bytes("ly_violin.pdf");
  const auto reading = exports::fixture_reading("ly_violin.pdf");
  ASSERT_TRUE(reading);
  // The same page moved up a tone, exported and drawn at one pixel a point.
  PrintedAndMoved pages;
  ASSERT_NO_FATAL_FAILURE(draw_printed_and_moved(pdf, *reading, pages));
  ASSERT_LE(pages.h, static_cast<std::uint32_t>(kScreen));

  const Image page{pages.w, pages.h, pages.original};
  auto shot = capture_frames(
      kScreen, kScreen,
      [&](CreationContext& creation) { return std::make_unique<TransposedApp>(creation.context, page, pdf, reading); },
      4);
  ASSERT_TRUE(shot) << shot.error();
  ASSERT_NEAR(g_page.width(), static_cast<float>(pages.w), 1.0f);

  // Where the export drew ink the printed page has not: the moved heads and
  // their accidentals. The screen must carry about as much ink there.
  const auto [pdf_ink, screen_ink] = new_ink(pages, *shot, 0, pages.h);
  ASSERT_GT(pdf_ink, 200u) << "the export moved some heads";
  EXPECT_GE(static_cast<double>(screen_ink), 0.6 * static_cast<double>(pdf_ink))
      << screen_ink << " of " << pdf_ink << " pixels of new ink on the screen";
  if (HasFailure() || std::getenv("TOLVARINE_KEEP_SCREENSHOTS")) keep_screenshot(*shot, "transposed-bar-window.ppm");
}

// The page scrolled until its first staff's top line stands two staff spaces
// below the board's top edge: the new key's sharps and the moved heads of
// that staff are drawn there too (the glyphs whose line box lay above the
// board's clip were once left out whole).
TEST(BoardWindow, AStaffAtTheBoardsTopEdgeKeepsItsTransposedSymbols) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  const std::vector<std::uint8_t> pdf = exports::fixture_bytes("ly_violin.pdf");
  const auto reading = exports::fixture_reading("ly_violin.pdf");
  ASSERT_TRUE(reading && !reading->pages.empty() && !reading->pages[0].staves.empty());
  PrintedAndMoved pages;
  ASSERT_NO_FATAL_FAILURE(draw_printed_and_moved(pdf, *reading, pages));
  // A screen shorter than the page, so that it scrolls.
  constexpr float kShort = 400;
  ASSERT_GT(static_cast<float>(pages.h), kShort + 100);
  const score_reader::Staff& staff = reading->pages[0].staves[0];
  const float H = static_cast<float>(pages.h);
  const float line = staff.top * H, space = (staff.bottom - staff.top) * H / 4;
  ASSERT_GT(line, 4 * space) << "the staff can be scrolled up to the edge";
  // The page's top on the screen that puts the staff there.
  const float wanted = 2 * space - line;
  struct Scrolled : TransposedApp {
    using TransposedApp::TransposedApp;
    float centre = 0, wanted = 0, height = 1;
    int frames = 0;
    void update(Context& context) override {
      // The point asked for comes to the view's centre; two more asks, each
      // once the last has settled, mend what the board's margins made of it.
      if (frames % 3 == 0 && frames <= 6) {
        if (frames > 0) centre += (g_page.top - wanted) / height;
        app::record_of<records::BoardRecord>(state).scroll_to_point = records::ScrollToPoint{0, {0.5f, centre}};
      }
      // The transposition chosen once the page stands there: its drawing
      // is laid out anew where it is.
      if (frames == 8) {
        transposition::set_transposition(state, 2, false);
        transposition::refresh_transposed_score(state);
      }
      ++frames;
      TransposedApp::update(context);
    }
  };
  const Image page{pages.w, pages.h, pages.original};
  auto shot = capture_frames(
      kShort, kShort,
      [&](CreationContext& creation) {
        auto app = std::make_unique<Scrolled>(creation.context, page, pdf, reading, kShort);
        transposition::set_transposition(app->state, 0, false);
        transposition::refresh_transposed_score(app->state);
        app->centre = (kShort / 2 - wanted) / H;
        app->wanted = wanted;
        app->height = H;
        return app;
      },
      12);
  ASSERT_TRUE(shot) << shot.error();
  ASSERT_NEAR(g_page.width(), static_cast<float>(pages.w), 1.0f);
  // The staff's top line stands where it was asked to, below the edge.
  ASSERT_NEAR(g_page.top, wanted, 1.5f);
  // The rows of the staff and what hangs from it down to its bottom line,
  // from the board's top edge on.
  const auto first = static_cast<std::uint32_t>(std::lround(-g_page.top));
  const auto last = static_cast<std::uint32_t>(std::lround(staff.bottom * H + space));
  const auto [pdf_ink, screen_ink] = new_ink(pages, *shot, first, last);
  ASSERT_GT(pdf_ink, 100u) << "the export moved some heads and drew the key on that staff";
  EXPECT_GE(static_cast<double>(screen_ink), 0.6 * static_cast<double>(pdf_ink))
      << screen_ink << " of " << pdf_ink << " pixels of new ink on the screen";
  // Of that ink, what lies two pixels or more from any printed ink (away
  // from the staff's lines and the stems, which stand dark beside a head
  // that is missing): the heart of the new heads and sharps.
  const auto printed_near = [&](std::uint32_t x, std::uint32_t y) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const std::int64_t px = std::int64_t{x} + dx, py = std::int64_t{y} + dy;
        if (px >= 0 && py >= 0 && px < pages.w && py < pages.h &&
            dark(&pages.original[(static_cast<std::size_t>(py) * pages.w + static_cast<std::size_t>(px)) * 4]))
          return true;
      }
    return false;
  };
  std::size_t apart = 0, apart_on_screen = 0;
  const std::int64_t left = std::lround(g_page.left), top = std::lround(g_page.top);
  for (std::uint32_t y = first; y < std::min(last, pages.h); ++y)
    for (std::uint32_t x = 0; x < pages.w; ++x) {
      const std::int64_t sx = left + x, sy = top + y;
      if (sx < 0 || sy < 0 || sx >= shot->width || sy >= shot->height) continue;
      if (!dark(&pages.in_pdf[(std::size_t{y} * pages.w + x) * 4]) || printed_near(x, y)) continue;
      ++apart;
      apart_on_screen += dark(
          &shot->rgba[(static_cast<std::size_t>(sy) * shot->width + static_cast<std::size_t>(sx)) * 4]);
    }
  ASSERT_GT(apart, 20u);
  EXPECT_GE(static_cast<double>(apart_on_screen), 0.5 * static_cast<double>(apart))
      << apart_on_screen << " of " << apart << " pixels of the new symbols' ink on the screen";
  if (HasFailure() || std::getenv("TOLVARINE_KEEP_SCREENSHOTS")) keep_screenshot(*shot, "transposed-top-edge.ppm");
}

}  // namespace tolvarine::client::transposition
