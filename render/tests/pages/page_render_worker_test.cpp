#include "tolvarine/render/pages/page_render_worker.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "support.hpp"
#include "tolvarine/render/pages/page_copy.hpp"

using namespace tolvarine::render;
using namespace support;
using Msg = PdfRenderMsg;
using namespace std::chrono_literals;

namespace {

// Everything a job sent up to its Done (or its channel's end), waiting for
// each message within a minute.
std::vector<Msg> until_done(tolvarine::base::Receiver<Msg>& rx) {
  std::vector<Msg> out;
  for (;;) {
    auto m = rx.recv_for(1min);
    if (!m) break;
    out.push_back(std::move(*m));
    if (std::holds_alternative<Msg::Done>(out.back().value) || std::holds_alternative<Msg::Error>(out.back().value))
      break;
  }
  return out;
}

PageRenderJob job_for(tolvarine::base::Sender<Msg> tx, std::vector<PagePlan> plan, bool sizes = false,
                      RepaintRequest repaint = {}) {
  PageRenderJob job{std::move(tx), std::move(repaint), 1.0f, sizes, focus_on(0), std::move(plan), nullptr, {}};
  return job;
}

// Jobs one after another over the document opened once: the pictures are
// those of a job that opens the document itself, and a page's ink box is the
// one worked out the first time (here at a fine scale), not again from a
// coarse picture.
TEST(PageRenderWorker, KeepsItsDocumentAndEachPagesInkBox) {
  const auto bytes = read_bytes(kData / "pages.pdf");
  PageRenderWorker worker(bytes);
  auto [tx1, rx1] = tolvarine::base::make_channel<Msg>();
  worker.submit(job_for(std::move(tx1), {{0, 2.0f}}, true));
  const auto first = until_done(rx1);
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(all_of<Msg::PageSizes>(first).size(), 1u);
  EXPECT_EQ(all_of<Msg::PageSizes>(first)[0]->sizes.size(), 4u);
  ASSERT_EQ(all_of<Msg::ContentBounds>(first).size(), 1u);
  const auto fine_box = all_of<Msg::ContentBounds>(first)[0]->bounds;
  ASSERT_TRUE(fine_box);

  const std::vector<PagePlan> plan = {{3, 0.25f}, {0, 0.05f}, {1, 0.5f, PicturePart{10, 20, 30, 40}}};
  auto [tx2, rx2] = tolvarine::base::make_channel<Msg>();
  worker.submit(job_for(std::move(tx2), plan));
  const auto second = until_done(rx2);
  auto [tx3, rx3] = tolvarine::base::make_channel<Msg>();
  ASSERT_TRUE(open_and_render_pdf(bytes, 1.0f, tx3, {}, false, focus_on(0), plan));
  const auto alone = drain(rx3);
  const auto ours = all_of<Msg::PageImage>(second), theirs = all_of<Msg::PageImage>(alone);
  ASSERT_EQ(ours.size(), 3u);
  ASSERT_EQ(theirs.size(), 3u);
  for (std::size_t i = 0; i < ours.size(); ++i) {
    EXPECT_EQ(ours[i]->page_index, theirs[i]->page_index);
    EXPECT_EQ(ours[i]->part, theirs[i]->part);
    EXPECT_EQ(ours[i]->image.width, theirs[i]->image.width);
    EXPECT_TRUE(ours[i]->image.pixels == theirs[i]->image.pixels) << "picture " << i;
  }
  EXPECT_TRUE(all_of<Msg::PageSizes>(second).empty());
  const auto kept = all_of<Msg::ContentBounds>(second), coarse = all_of<Msg::ContentBounds>(alone);
  ASSERT_EQ(kept.size(), 2u);
  ASSERT_EQ(coarse.size(), 2u);
  EXPECT_EQ(kept[1]->page_index, 0u);
  EXPECT_EQ(kept[1]->bounds, fine_box) << "the box of the first picture";
  EXPECT_NE(coarse[1]->bounds, fine_box) << "a coarse picture gives another box";
  EXPECT_TRUE(std::holds_alternative<Msg::Done>(second.back().value));
}

// A page first drawn small has its ink box worked out again from the first
// larger picture, and kept from that one after.
TEST(PageRenderWorker, APageFirstDrawnSmallHasItsInkBoxFromTheLargerPicture) {
  const auto bytes = read_bytes(kData / "pages.pdf");
  PageRenderWorker worker(bytes);
  std::vector<std::optional<tolvarine::core::NormRect>> boxes;
  for (float scale : {0.05f, 2.0f, 0.25f}) {
    auto [tx, rx] = tolvarine::base::make_channel<Msg>();
    worker.submit(job_for(std::move(tx), {{0, scale}}));
    const auto msgs = until_done(rx);
    const auto got = all_of<Msg::ContentBounds>(msgs);
    ASSERT_EQ(got.size(), 1u) << scale;
    boxes.push_back(got[0]->bounds);
  }
  auto [tx, rx] = tolvarine::base::make_channel<Msg>();
  ASSERT_TRUE(open_and_render_pdf(bytes, 1.0f, tx, {}, false, focus_on(0), std::vector<PagePlan>{{0, 2.0f}}));
  const auto alone = drain(rx);
  const auto fine = all_of<Msg::ContentBounds>(alone);
  ASSERT_EQ(fine.size(), 1u);
  ASSERT_TRUE(fine[0]->bounds);
  EXPECT_NE(boxes[0], fine[0]->bounds) << "a coarse picture gives another box";
  EXPECT_EQ(boxes[1], fine[0]->bounds) << "worked out again from the larger picture";
  EXPECT_EQ(boxes[2], fine[0]->bounds) << "kept after";
}

// Holds a job at its first picture until the test lets it go on. Owned by
// the job too: the job asks for repaints after its last message.
struct Gate {
  std::promise<void> reached;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> repaints{0};
  static RepaintRequest at_first_picture(const std::shared_ptr<Gate>& gate) {
    return [gate] {
      if (gate->repaints++ == 0) {
        gate->reached.set_value();
        gate->released.wait();
      }
    };
  }
  bool wait_reached() { return reached.get_future().wait_for(1min) == std::future_status::ready; }
};

// A job handed over while another draws takes its place after the page
// being drawn; one that waited behind it and was replaced is dropped unsent;
// a worker dropped while it draws ends after that page too.
TEST(PageRenderWorker, ANewerJobTakesThePlaceOfTheOlderOnes) {
  const auto bytes = repeated_pages(kEngraved / "abc_tune.pdf", 12);
  auto worker = std::make_unique<PageRenderWorker>(bytes);
  std::vector<PagePlan> all;
  for (std::size_t page = 0; page < 12; ++page) all.push_back({page, 0.2f});
  auto gate = std::make_shared<Gate>();
  auto [tx_a, rx_a] = tolvarine::base::make_channel<Msg>();
  worker->submit(job_for(std::move(tx_a), all, false, Gate::at_first_picture(gate)));
  ASSERT_TRUE(gate->wait_reached());
  auto [tx_b, rx_b] = tolvarine::base::make_channel<Msg>();
  auto [tx_c, rx_c] = tolvarine::base::make_channel<Msg>();
  worker->submit(job_for(std::move(tx_b), all));
  worker->submit(job_for(std::move(tx_c), {{7, 0.2f}, {2, 0.2f}}));
  gate->release.set_value();
  const auto a = until_done(rx_a);
  EXPECT_EQ(all_of<Msg::PageImage>(a).size(), 1u) << "the page drawn, then Done";
  ASSERT_FALSE(a.empty());
  EXPECT_TRUE(std::holds_alternative<Msg::Done>(a.back().value));
  const auto c = until_done(rx_c);
  const auto pictures = all_of<Msg::PageImage>(c);
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0]->page_index, 7u);
  EXPECT_EQ(pictures[1]->page_index, 2u);
  const auto b = rx_b.try_recv();
  ASSERT_FALSE(b);
  EXPECT_EQ(b.error(), tolvarine::base::RecvError::Disconnected) << "dropped unsent";

  auto gate_d = std::make_shared<Gate>();
  auto [tx_d, rx_d] = tolvarine::base::make_channel<Msg>();
  worker->submit(job_for(std::move(tx_d), all, false, Gate::at_first_picture(gate_d)));
  ASSERT_TRUE(gate_d->wait_reached());
  worker.reset();
  gate_d->release.set_value();
  const auto d = until_done(rx_d);
  EXPECT_EQ(all_of<Msg::PageImage>(d).size(), 1u);
  ASSERT_FALSE(d.empty());
  EXPECT_TRUE(std::holds_alternative<Msg::Done>(d.back().value));
}

// Bytes that do not open answer every job with one error, in the words the
// job asks for.
TEST(PageRenderWorker, ADocumentThatDoesNotOpenAnswersEachJobWithItsError) {
  PageRenderWorker worker(read_bytes(kEngraved / "truncated.pdf"));
  for (int round = 0; round < 2; ++round) {
    auto [tx, rx] = tolvarine::base::make_channel<Msg>();
    auto repaints = std::make_shared<std::atomic<int>>(0);
    auto job = job_for(std::move(tx), {}, true, [repaints] { ++*repaints; });
    job.error_text = [](const Error& e) { return "could not open: " + std::to_string(static_cast<int>(e.kind)); };
    worker.submit(std::move(job));
    const auto msgs = until_done(rx);
    ASSERT_EQ(msgs.size(), 1u) << round;
    EXPECT_EQ(std::get<Msg::Error>(msgs[0].value).text,
              "could not open: " + std::to_string(static_cast<int>(ErrorKind::format)));
    EXPECT_TRUE(eventually([&] { return *repaints == 1; }));
    EXPECT_TRUE(drain(rx).empty());
  }
}

}  // namespace
