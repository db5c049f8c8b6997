#include "tolvarine/render/workers/page_workers.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <thread>

#include "support.hpp"

using namespace tolvarine::render;
using namespace support;
using Msg = PdfRenderMsg;

namespace {

const std::vector<std::uint8_t> kJunk = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'd', 'f'};

// The same failure as the job's bare text after a page operation, and after
// the prefix in a viewport render.
TEST(PageWorkers, ErrorsAreOneMessageWithOrWithoutThePrefix) {
  int repaints = 0;
  auto count = [&] { ++repaints; };
  auto [tx, rx] = tolvarine::base::make_channel<Msg>();
  page_ops_render_thread({tx, kJunk, count, focus_on(0)});
  auto ops = drain(rx);
  ASSERT_EQ(ops.size(), 1u);
  const std::string bare = std::get<Msg::Error>(ops[0].value).text;
  EXPECT_FALSE(bare.empty());
  EXPECT_NE(bare.rfind(kRenderErrorPrefix, 0), 0u);

  viewport_render_thread({tx, count, focus_on(0), "unused.pdf", kJunk, 2.0f});
  auto viewport = drain(rx);
  ASSERT_EQ(viewport.size(), 1u);
  EXPECT_EQ(std::get<Msg::Error>(viewport[0].value).text, kRenderErrorPrefix + bare);
  EXPECT_EQ(repaints, 2);
}

TEST(PageWorkers, PageOpsRenderAtALowScaleWithSizesFirst) {
  auto [tx, rx] = tolvarine::base::make_channel<Msg>();
  page_ops_render_thread({tx, read_bytes(kEngraved / "ms_piece.pdf"), {}, focus_on(0)});
  const auto msgs = drain(rx);
  ASSERT_GE(msgs.size(), 3u);
  EXPECT_TRUE(std::holds_alternative<Msg::PageSizes>(msgs.front().value));
  const auto& image = std::get<Msg::PageImage>(msgs[2].value).image;
  EXPECT_EQ(image.width, static_cast<std::uint32_t>(595 * kPageOpsScale));
}

TEST(PageWorkers, ViewportRenderReadsTheFileOnlyWithoutBytes) {
  TempFolder temp("viewport");
  const fs::path file = temp.path / "score.pdf";
  fs::copy_file(kEngraved / "abc_tune.pdf", file);
  auto [tx, rx] = tolvarine::base::make_channel<Msg>();
  viewport_render_thread({tx, {}, focus_on(0), file, std::nullopt, 0.5f});
  auto msgs = drain(rx);
  ASSERT_FALSE(msgs.empty());
  EXPECT_FALSE(std::holds_alternative<Msg::PageSizes>(msgs.front().value));
  EXPECT_EQ(std::get<Msg::PageImage>(msgs[1].value).image.width, 306u);

  fs::remove(file);
  int repaints = 0;
  viewport_render_thread({tx, [&] { ++repaints; }, focus_on(0), file, std::nullopt, 0.5f});
  EXPECT_TRUE(drain(rx).empty()) << "a deleted file sends nothing";
  EXPECT_EQ(repaints, 0);
}

// Threads started as the program starts them: two renders and a search at
// once, each delivering its own complete outcome.
TEST(PageWorkers, RendersAndASearchOnThreadsAtOnce) {
  auto [render_tx, render_rx] = tolvarine::base::make_channel<Msg>();
  auto [other_tx, other_rx] = tolvarine::base::make_channel<Msg>();
  auto [search_tx, search_rx] = tolvarine::base::make_channel<TextSearchOutcome>();
  std::thread a(page_ops_render_thread, PageOpsRenderJob{render_tx, read_bytes(kData / "pages.pdf"), {}, focus_on(1)});
  std::thread b(viewport_render_thread,
                ViewportRenderJob{other_tx, {}, focus_on(0), kData / "broken_page.pdf", std::nullopt, 0.2f});
  std::thread c(pdf_text_search_thread, TextSearchJob{search_tx, read_bytes(kEngraved / "ly_choir.pdf"), "night"});
  a.join();
  b.join();
  c.join();
  auto count_images = [](std::vector<Msg> msgs) {
    std::size_t n = 0;
    for (const auto& m : msgs) n += std::holds_alternative<Msg::PageImage>(m.value);
    EXPECT_TRUE(std::holds_alternative<Msg::Done>(msgs.back().value));
    return n;
  };
  EXPECT_EQ(count_images(drain(render_rx)), 4u);
  EXPECT_EQ(count_images(drain(other_rx)), 4u);
  auto found = search_rx.try_recv();
  ASSERT_TRUE(found);
  ASSERT_TRUE(*found);
  EXPECT_FALSE((*found)->empty());
}

// One piece of work with documents at a time: a search started while a
// render job is between two pages waits until that job has finished.
TEST(PageWorkers, ASearchWaitsForTheRenderJobBeforeIt) {
  std::promise<void> started, let_go;
  auto go = let_go.get_future().share();
  bool first = true;
  auto [render_tx, render_rx] = tolvarine::base::make_channel<Msg>();
  std::thread render(page_ops_render_thread, PageOpsRenderJob{render_tx, read_bytes(kData / "pages.pdf"),
                                                              [&, go] {
                                                                if (!first) return;
                                                                first = false;
                                                                started.set_value();
                                                                go.wait();
                                                              },
                                                              focus_on(0)});
  started.get_future().wait();
  auto [search_tx, search_rx] = tolvarine::base::make_channel<TextSearchOutcome>();
  std::thread search(pdf_text_search_thread, TextSearchJob{search_tx, read_bytes(kEngraved / "ly_choir.pdf"), "night"});
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(search_rx.try_recv()) << "the search ran while the render job held the library";
  let_go.set_value();
  render.join();
  search.join();
  auto outcome = search_rx.try_recv();
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(*outcome);
  EXPECT_TRUE(std::holds_alternative<Msg::Done>(drain(render_rx).back().value));
}

TEST(PageWorkers, SearchWithTheSkipSwitchFindsNothing) {
  ::setenv(kSkipSearchVariable, "1", 1);
  auto [tx, rx] = tolvarine::base::make_channel<TextSearchOutcome>();
  pdf_text_search_thread({tx, read_bytes(kEngraved / "ly_choir.pdf"), "night"});
  ::unsetenv(kSkipSearchVariable);
  auto outcome = rx.try_recv();
  ASSERT_TRUE(outcome);
  ASSERT_TRUE(*outcome);
  EXPECT_TRUE((*outcome)->empty());
}

}  // namespace
