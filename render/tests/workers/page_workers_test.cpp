/*
 * Runs render jobs and text searches on real threads and checks what each leaves in its own
 * channel. The jobs share one library that serves a single piece of document work at a time, so
 * threads started together may finish in any order but must not mix their results. The tests join
 * their threads before reading final outcomes, since try_recv does not wait. One test stops a
 * render job inside its repaint callback to make the waiting visible, and the last one runs a
 * search on the test's own thread.
 */
#include "tolvarine/render/workers/page_workers.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <thread>

#include "support.hpp"
#include "tolvarine/render/pages/render_worker.hpp"

using namespace tolvarine::render;
using namespace support;
using Msg = PdfRenderMsg;

namespace {

const std::vector<std::uint8_t> kJunk = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'd', 'f'};

// Two render jobs and a search on threads at once, each delivering its own
// complete outcome.
TEST(PageWorkers, RendersAndASearchOnThreadsAtOnce) {
  auto [render_tx, render_rx] = tolvarine::base::make_channel<Msg>();
  auto [other_tx, other_rx] = tolvarine::base::make_channel<Msg>();
  auto [search_tx, search_rx] = tolvarine::base::make_channel<TextSearchOutcome>();
  // The return value is dropped because the outcome is read from the messages.
  const auto render = [](std::vector<std::uint8_t> bytes, float scale, tolvarine::base::Sender<Msg> tx,
                         RenderFocus focus) { (void)open_and_render_pdf(bytes, scale, tx, {}, false, focus); };
  std::thread a(render, read_bytes(kData / "pages.pdf"), 0.35f, render_tx, focus_on(1));
  std::thread b(render, read_bytes(kData / "broken_page.pdf"), 0.2f, other_tx, focus_on(0));
  std::thread c(pdf_text_search_thread, TextSearchJob{search_tx, read_bytes(kEngraved / "ly_choir.pdf"), "night"});
  a.join();
  b.join();
  c.join();
  // Done must come last, after every picture.
  auto count_images = [](std::vector<Msg> msgs) {
    std::size_t n = 0;
    for (const auto& m : msgs) n += std::holds_alternative<Msg::PageImage>(m.value);
    EXPECT_TRUE(std::holds_alternative<Msg::Done>(msgs.back().value));
    return n;
  };
  EXPECT_EQ(count_images(drain(render_rx)), 4u);
  // A page that cannot be loaded does not end the job: the others still give their four pictures,
  // and Done follows.
  EXPECT_EQ(count_images(drain(other_rx)), 4u);
  auto found = search_rx.try_recv();
  ASSERT_TRUE(found);
  // Two layers: a message arrived, and the search it reports succeeded.
  ASSERT_TRUE(*found);
  EXPECT_FALSE((*found)->empty());
}

// One piece of work with documents at a time: a search started while a
// render job is between two pages waits until that job has finished.
TEST(PageWorkers, ASearchWaitsForTheRenderJobBeforeIt) {
  std::promise<void> started, let_go;
  // A shared future can be copied, and so can the callback that holds it.
  auto go = let_go.get_future().share();
  bool first = true;
  auto [render_tx, render_rx] = tolvarine::base::make_channel<Msg>();
  const RepaintRequest hold_after_first_page = [&, go] {
    // Only the first call stops the job; a second set_value on the same promise would throw.
    if (!first) return;
    first = false;
    started.set_value();
    go.wait();
  };
  std::thread render([&, tx = render_tx] {
    (void)open_and_render_pdf(read_bytes(kData / "pages.pdf"), 0.35f, tx, hold_after_first_page, true, focus_on(0));
  });
  // Without this wait the search could start first and find the library free.
  started.get_future().wait();
  auto [search_tx, search_rx] = tolvarine::base::make_channel<TextSearchOutcome>();
  std::thread search(pdf_text_search_thread, TextSearchJob{search_tx, read_bytes(kEngraved / "ly_choir.pdf"), "night"});
  // Gives the search time to reach the library. A slow machine cannot fail the check below, since
  // the render job is held until let_go is set.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(search_rx.try_recv()) << "the search ran while the render job held the library";
  // Must come before the joins: the render thread waits for this, and the search waits for the
  // render job.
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
  // The first test finds this word in the same document, so the empty result comes from the
  // switch. An outcome is sent all the same, and it is a success.
  pdf_text_search_thread({tx, read_bytes(kEngraved / "ly_choir.pdf"), "night"});
  ::unsetenv(kSkipSearchVariable);
  auto outcome = rx.try_recv();
  ASSERT_TRUE(outcome);
  ASSERT_TRUE(*outcome);
  EXPECT_TRUE((*outcome)->empty());
}

}  // namespace
