#include "tolvarine/render/thumbnails/thumbnail_cache.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

#include "support.hpp"
#include "tolvarine/core/sidecar/file.hpp"
#include "tolvarine/render/context.hpp"

using namespace tolvarine::render;
using namespace support;

namespace {

const std::string kHash = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

// A texture as a test toolkit knows it: its name and size.
struct Texture {
  std::string name;
  std::uint32_t width = 0, height = 0;
};

std::optional<Texture> make_texture(const std::string& name, const RgbaImage& image) {
  return Texture{name, image.width, image.height};
}

// How many threads of this process go by the thumbnail worker's name.
int thumbnail_threads() {
  int n = 0;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    n += name == "library-thumbna";
  }
  return n;
}

// The width and height a PNG file's header gives.
std::pair<std::uint32_t, std::uint32_t> png_size(const fs::path& file) {
  const auto b = read_bytes(file);
  EXPECT_GE(b.size(), 24u);
  EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 4), "PNG");
  auto be32 = [&](std::size_t at) {
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
  };
  return {be32(16), be32(20)};
}

TEST(ThumbnailKey, TheHashAloneOrWithItsWidth) {
  EXPECT_EQ(thumbnail_key(kHash, 240), kHash);
  EXPECT_EQ(thumbnail_key(kHash, 720), kHash + "@720");
  EXPECT_EQ(thumbnail_file("/lib/thumbs", kHash + "@720"), fs::path("/lib/thumbs/" + kHash + "@720.png"));
  EXPECT_EQ(thumbnail_texture_name(kHash), "library_thumb_" + kHash);
  // Anything else never names a file.
  for (const std::string& bad : {std::string(), kHash.substr(1), kHash + "0", "../../" + kHash.substr(6),
                                 kHash.substr(1) + "/", kHash.substr(1) + "g"})
    EXPECT_FALSE(thumbnail_key(bad, 240)) << bad;
}

TEST(LoadOrRenderThumbnail, RendersOnceAndKeepsThePng) {
  TempFolder temp("thumbs");
  auto ctx = Context::create();
  ASSERT_TRUE(ctx);
  const fs::path thumb = temp.path / "cache" / (kHash + ".png");
  auto first = load_or_render_thumbnail(*ctx, kEngraved / "ms_piece.pdf", thumb, 240);
  ASSERT_TRUE(first);
  // The longer side is the size asked for.
  EXPECT_EQ(first->height, 240u);
  EXPECT_EQ(first->width, 170u);  // 595 x 240 / 842, rounded
  EXPECT_EQ(png_size(thumb), (std::pair<std::uint32_t, std::uint32_t>(170, 240)));

  // A kept picture is read, not rendered again: a different PNG under the
  // same name comes back as it is.
  RgbaImage red{3, 2, std::vector<std::uint8_t>(24, 0)};
  for (std::size_t i = 0; i < 6; ++i) red.pixels[i * 4] = red.pixels[i * 4 + 3] = 255;
  write_bytes(thumb, *ctx->encode_png(red));
  EXPECT_EQ(load_or_render_thumbnail(*ctx, kEngraved / "ms_piece.pdf", thumb, 240), red);

  // One that does not decode is replaced by a fresh rendering.
  write_bytes(thumb, {'n', 'o', 'p', 'e'});
  auto again = load_or_render_thumbnail(*ctx, kEngraved / "ms_piece.pdf", thumb, 240);
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, *first);
  EXPECT_EQ(png_size(thumb).second, 240u);
}

TEST(LoadOrRenderThumbnail, TallPagesAnnotationFilesAndFailures) {
  TempFolder temp("thumbs-other");
  auto ctx = Context::create();
  ASSERT_TRUE(ctx);
  auto a5 = load_or_render_thumbnail(*ctx, kData / "pages.pdf", temp.path / "a.png", 10);
  ASSERT_TRUE(a5);
  EXPECT_EQ(a5->height, 10u);
  EXPECT_EQ(a5->width, 7u);  // 419.53 x 10 / 595.28
  // A page four times as tall as wide, and one four times as wide as tall:
  // the longer side is the size asked for either way.
  const auto page = [](std::string_view box) {
    return "%PDF-1.4\n1 0 obj <</Type/Catalog/Pages 2 0 R>> endobj\n2 0 obj <</Type/Pages/Kids[3 0 R]/Count 1>> "
           "endobj\n3 0 obj <</Type/Page/Parent 2 0 R/MediaBox[" +
           std::string(box) + "]>> endobj\ntrailer <</Root 1 0 R>>\n%%EOF\n";
  };
  const std::string strip = page("0 0 100 400"), band = page("0 0 400 100");
  write_bytes(temp.path / "strip.pdf", {strip.begin(), strip.end()});
  write_bytes(temp.path / "band.pdf", {band.begin(), band.end()});
  auto tall = load_or_render_thumbnail(*ctx, temp.path / "strip.pdf", temp.path / "g.png", 10);
  ASSERT_TRUE(tall);
  EXPECT_EQ(tall->height, 10u);
  EXPECT_EQ(tall->width, 3u);  // 100 x 10 / 400, rounded half up
  auto wide = load_or_render_thumbnail(*ctx, temp.path / "band.pdf", temp.path / "w.png", 10);
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->width, 10u);
  EXPECT_EQ(wide->height, 3u);

  tolvarine::core::SidecarState with_pdf;
  with_pdf.embedded_pdf = read_bytes(kEngraved / "abc_tune.pdf");
  ASSERT_TRUE(tolvarine::core::save_sidecar(temp.path / "tune.zelk", with_pdf));
  auto embedded = load_or_render_thumbnail(*ctx, temp.path / "tune.zelk", temp.path / "b.png", 240);
  ASSERT_TRUE(embedded);
  EXPECT_EQ(embedded->height, 240u);
  EXPECT_EQ(embedded->width, 185u);  // letter: 612 x 240 / 792

  ASSERT_TRUE(tolvarine::core::save_sidecar(temp.path / "bare.zelk", tolvarine::core::SidecarState{}));
  EXPECT_FALSE(load_or_render_thumbnail(*ctx, temp.path / "bare.zelk", temp.path / "c.png", 240));
  EXPECT_FALSE(load_or_render_thumbnail(*ctx, kData / "no_pages.pdf", temp.path / "d.png", 240));
  EXPECT_FALSE(load_or_render_thumbnail(*ctx, kEngraved / "truncated.pdf", temp.path / "e.png", 240));
  EXPECT_FALSE(load_or_render_thumbnail(*ctx, temp.path / "missing.pdf", temp.path / "f.png", 240));
  EXPECT_FALSE(fs::exists(temp.path / "d.png"));

  // With the PDF library turned off nothing is drawn or written, while a
  // kept picture is still read.
  ::setenv("SKIP_PDFIUM", "", 1);
  EXPECT_FALSE(load_or_render_thumbnail(*ctx, kEngraved / "ms_piece.pdf", temp.path / "h.png", 240))
      << "set, even empty";
  EXPECT_FALSE(fs::exists(temp.path / "h.png"));
  EXPECT_TRUE(load_or_render_thumbnail(*ctx, temp.path / "tune.zelk", temp.path / "b.png", 240));
  ::unsetenv("SKIP_PDFIUM");
}

// The worker answers every job in the order sent, a failure too, and ends
// when the job channel closes.
TEST(ThumbnailWorker, AnswersEachJobInOrderUntilTheJobsEnd) {
  TempFolder temp("thumbs-worker");
  auto [jobs, job_rx] = tolvarine::base::make_channel<ThumbnailJob>();
  auto [result_tx, results] = tolvarine::base::make_channel<ThumbnailResult>();
  std::thread worker(thumbnail_worker, std::move(job_rx), std::move(result_tx), std::stop_token{},
                     std::function<void()>{});
  const std::pair<const char*, const char*> scores[] = {
      {"a", "ms_piece.pdf"}, {"b", "truncated.pdf"}, {"c", "abc_tune.pdf"}};
  for (const auto& [key, file] : scores)
    ASSERT_TRUE(jobs.send({key, kEngraved / file, temp.path / (std::string(key) + ".png"), 60}));
  { auto closed = std::move(jobs); }
  worker.join();
  std::vector<std::pair<std::string, bool>> answered;
  while (auto result = results.try_recv()) answered.emplace_back(result->key, result->image.has_value());
  EXPECT_EQ(answered, (std::vector<std::pair<std::string, bool>>{{"a", true}, {"b", false}, {"c", true}}));
}

// Asked to stop, the worker takes no job from its queue any more.
TEST(ThumbnailWorker, TakesNoMoreJobsOnceAskedToStop) {
  TempFolder temp("thumbs-stop");
  auto [jobs, job_rx] = tolvarine::base::make_channel<ThumbnailJob>();
  auto [result_tx, results] = tolvarine::base::make_channel<ThumbnailResult>();
  for (const char* key : {"a", "b"})
    ASSERT_TRUE(jobs.send({key, kEngraved / "ms_piece.pdf", temp.path / (std::string(key) + ".png"), 60}));
  std::stop_source stop;
  stop.request_stop();
  thumbnail_worker(std::move(job_rx), std::move(result_tx), stop.get_token());
  EXPECT_FALSE(results.try_recv());
  EXPECT_TRUE(fs::is_empty(temp.path)) << "nothing drawn nor kept";
}

// A queue that goes (its program closing) has its worker ended with it, so
// that nothing more is written into the folder, which can be removed at once.
TEST(ThumbnailCache, ItsWorkerHasEndedOnceTheCacheIsGone) {
  TempFolder temp("thumbs-gone");
  const int before = thumbnail_threads();
  {
    ThumbnailCache<Texture> cache(temp.path / "thumbs");
    for (std::uint16_t edge = 100; edge < 140; edge += 4)
      EXPECT_FALSE(library_thumbnail(cache, kHash, false, kEngraved / "ms_piece.pdf", edge));
    EXPECT_TRUE(cache.queue.waiting());
    EXPECT_EQ(thumbnail_threads(), before + 1);
  }
  EXPECT_EQ(thumbnail_threads(), before) << "the worker ended with the cache";
  std::error_code failed;
  fs::remove_all(temp.path, failed);
  EXPECT_FALSE(failed) << failed.message();
  EXPECT_FALSE(fs::exists(temp.path)) << "nothing wrote into it again";
}

// The cache on the UI side: one job per key, textures once the pictures
// arrive, nothing for a missing score, and no more waiting once a failed
// picture has been answered.
TEST(ThumbnailCache, QueuesEachKeyOnceAndStopsWaitingWhenAnswered) {
  TempFolder temp("thumbs-cache");
  ThumbnailCache<Texture> cache(temp.path);
  const fs::path score = kEngraved / "ms_piece.pdf";
  EXPECT_FALSE(library_thumbnail(cache, kHash, true, score, 240));
  EXPECT_FALSE(library_thumbnail(cache, "not a hash", false, score, 240));
  EXPECT_FALSE(cache.queue.waiting()) << "nothing was queued";

  EXPECT_FALSE(library_thumbnail(cache, kHash, false, score, 240));
  EXPECT_FALSE(library_thumbnail(cache, kHash, false, score, 240));
  EXPECT_FALSE(library_thumbnail(cache, kHash, false, score, 720));
  const std::string broken_hash(64, 'a');
  EXPECT_FALSE(library_thumbnail(cache, broken_hash, false, kEngraved / "truncated.pdf", 240));
  EXPECT_TRUE(cache.queue.waiting());
  std::vector<std::string> arrived;
  ASSERT_TRUE(eventually([&] {
    if (drain_thumbnail_results(cache, make_texture))
      for (const auto& [key, texture] : cache.textures) arrived.push_back(texture.name);
    return !cache.queue.waiting();
  }));
  EXPECT_EQ(cache.textures.size(), 2u) << "the failed score has none";
  auto texture = library_thumbnail(cache, kHash, false, score, 720);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->name, "library_thumb_" + kHash + "@720");
  EXPECT_EQ(texture->height, 720u) << "the page's longer side";
  EXPECT_TRUE(fs::exists(temp.path / (kHash + ".png")));
  EXPECT_TRUE(fs::exists(temp.path / (kHash + "@720.png")));
  EXPECT_FALSE(fs::exists(temp.path / (broken_hash + ".png")));
  // A failed score is not asked for again.
  EXPECT_FALSE(library_thumbnail(cache, broken_hash, false, kEngraved / "truncated.pdf", 240));
  EXPECT_FALSE(cache.queue.waiting());
}

// Each picture that lands wakes the window that waits for it: a frame that
// asked for a picture is followed by no other once it has drawn, so the
// picture is drawn only by the frame its arrival asks for.
TEST(ThumbnailCache, EachPictureThatArrivesWakesTheWindow) {
  TempFolder temp("thumbs-wake");
  std::atomic<int> wakes = 0;
  ThumbnailCache<Texture> cache(temp.path, [&wakes] { ++wakes; });
  const fs::path score = kEngraved / "ms_piece.pdf";
  EXPECT_FALSE(library_thumbnail(cache, kHash, false, score, 240));
  EXPECT_FALSE(library_thumbnail(cache, kHash, false, score, 120));
  ASSERT_TRUE(eventually([&] { return wakes.load() == 2; })) << wakes.load();
  EXPECT_TRUE(drain_thumbnail_results(cache, make_texture));
  EXPECT_EQ(cache.textures.size(), 2u) << "each wake came after its picture was sent";
  EXPECT_FALSE(cache.queue.waiting());
}

}  // namespace
