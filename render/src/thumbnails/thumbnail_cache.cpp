/*
 * Supplies first-page thumbnails of scores, from PNG files kept on disk or by drawing the page and
 * keeping the result. ThumbnailQueue passes each new key over a channel to a worker thread,
 * started when first needed; the worker answers over a second channel, and take_results collects
 * the answers without waiting for more. A thumbnail that cannot be made is answered without an
 * image. Once take_results finds the worker gone it drops both channels, and the next new key
 * starts another.
 */
#include "tolvarine/render/thumbnails/thumbnail_cache.hpp"

#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>
#include <thread>

#include "library.hpp"
#include "tolvarine/base/files.hpp"
#include "tolvarine/base/hex.hpp"
#include "tolvarine/core/sidecar/file.hpp"
#include "tolvarine/render/context.hpp"

namespace tolvarine::render {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kMaxPdfFileSize = std::uint64_t{1} << 30;
constexpr std::uint64_t kMaxPngFileSize = std::uint64_t{64} << 20;
// The thread's name as the system shows it: Linux keeps 15 bytes of
// "library-thumbnails".
constexpr const char* kWorkerName = "library-thumbnails";

// The PDF bytes of a score: the file itself, or the PDF an annotation file
// holds.
std::optional<std::vector<std::uint8_t>> score_bytes(const fs::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".zelk") {
    auto sidecar = core::read_sidecar_file(path);
    if (!sidecar || !sidecar->embedded_pdf) return std::nullopt;
    return std::vector<std::uint8_t>(sidecar->embedded_pdf->begin(), sidecar->embedded_pdf->end());
  }
  auto bytes = base::read_regular_file(path, kMaxPdfFileSize);
  if (!bytes) return std::nullopt;
  return std::move(*bytes);
}

// The first page scaled so that its longer side is `edge` pixels.
std::optional<RgbaImage> render_first_page(const Context& context, std::span<const std::uint8_t> bytes,
                                           std::uint16_t edge) {
  if (edge == 0 || detail::pdf_library_skipped()) return std::nullopt;
  const auto library = detail::hold_library();
  auto doc = context.open_bytes(bytes);
  if (!doc || doc->page_count() == 0) return std::nullopt;
  auto size = doc->page_size(0);
  // Written as !(x > 0) so that a NaN size is refused as well.
  if (!size || !(size->width > 0) || !(size->height > 0)) return std::nullopt;
  // A 600 by 800 page with an edge of 256 gets a scale of 0.32 and becomes 192 by 256 pixels.
  const float scale = static_cast<float>(edge) / std::max(size->width, size->height);
  const float w = std::round(size->width * scale), h = std::round(size->height * scale);
  // The short side of a very thin page can round to 0, so at least one pixel is asked for.
  auto image = doc->render_page(0, std::max<std::uint32_t>(1, static_cast<std::uint32_t>(w)),
                                std::max<std::uint32_t>(1, static_cast<std::uint32_t>(h)));
  if (!image) return std::nullopt;
  return std::move(*image);
}

}  // namespace

std::optional<RgbaImage> load_or_render_thumbnail(const Context& context, const fs::path& pdf_path,
                                                  const fs::path& thumb_path, std::uint16_t edge) {
  // The kept picture's size is not compared with edge, so thumb_path must differ between edges. A
  // file that does not decode is passed over and the page drawn afresh.
  if (auto kept = base::read_regular_file(thumb_path, kMaxPngFileSize)) {
    if (auto picture = context.decode_png(*kept)) return std::move(*picture);
  }
  auto bytes = score_bytes(pdf_path);
  if (!bytes) return std::nullopt;
  auto picture = render_first_page(context, *bytes, edge);
  if (!picture) return std::nullopt;
  // Keeping the picture is optional: if encoding or saving fails, the caller still gets it.
  if (auto png = context.encode_png(*picture)) {
    std::error_code ec;
    fs::create_directories(thumb_path.parent_path(), ec);
    (void)base::save_file(thumb_path, {reinterpret_cast<const char*>(png->data()), png->size()});
  }
  return picture;
}

std::optional<std::string> thumbnail_key(std::string_view sha256_hash, std::uint16_t edge) {
  // With nothing but 64 hex digits let through, the key cannot bring a path separator into the
  // name thumbnail_file builds.
  if (sha256_hash.size() != 64 ||
      !std::all_of(sha256_hash.begin(), sha256_hash.end(), [](char c) { return base::hex_digit_value(c) >= 0; }))
    return std::nullopt;
  std::string key(sha256_hash);
  if (edge != kDefaultThumbnailEdge) key += "@" + std::to_string(edge);
  return key;
}

fs::path thumbnail_file(const fs::path& folder, std::string_view key) { return folder / (std::string(key) + ".png"); }

std::string thumbnail_texture_name(std::string_view key) { return "library_thumb_" + std::string(key); }

void thumbnail_worker(base::Receiver<ThumbnailJob> jobs, base::Sender<ThumbnailResult> results, std::stop_token stop,
                      std::function<void()> wake) {
  // Without a context the loop still runs and answers each job with no image, so requests are not
  // left open.
  auto context = Context::create();
  for (;;) {
    auto job = jobs.recv();
    // The stop is checked after the wait, so jobs still queued at shutdown are not drawn.
    if (!job || stop.stop_requested()) return;
    std::optional<RgbaImage> image;
    if (context) image = load_or_render_thumbnail(*context, job->pdf_path, job->thumb_path, job->edge);
    if (!results.send({std::move(job->key), std::move(image)})) return;
    if (wake) wake();
  }
}

void ThumbnailQueue::request(const std::string& key, const fs::path& pdf_path, std::uint16_t edge) {
  if (!requested_.insert(key).second) return;
  if (!jobs_) {
    auto [job_tx, job_rx] = base::make_channel<ThumbnailJob>();
    auto [result_tx, result_rx] = base::make_channel<ThumbnailResult>();
    try {
      // A worker that ended by itself is joined here before the new one.
      worker_ = std::jthread(
          [jobs = std::move(job_rx), results = std::move(result_tx), wake = wake_](std::stop_token stop) mutable {
            thumbnail_worker(std::move(jobs), std::move(results), std::move(stop), std::move(wake));
          });
    } catch (const std::system_error&) {
      return;  // both channels go with this scope
    }
    std::string name(kWorkerName);
    // Cut here because pthread_setname_np fails on a longer name instead of shortening it; the
    // thread shows as "library-thumbna".
    name.resize(std::min<std::size_t>(name.size(), 15));
    pthread_setname_np(worker_.native_handle(), name.c_str());
    // Set only once the thread has started, so after a failed start jobs_ is still empty and the
    // next new key tries again.
    jobs_ = std::move(job_tx);
    results_ = std::move(result_rx);
    unanswered_ = 0;
  }
  if (jobs_->send({key, pdf_path, thumbnail_file(folder_, key), edge})) ++unanswered_;
}

ThumbnailQueue::~ThumbnailQueue() {
  if (!worker_.joinable()) return;
  // The stop comes before the channel is closed, so the worker sees it at its next job or wake-up.
  // A job already being drawn is finished first, and join() waits for it.
  worker_.request_stop();
  jobs_.reset();  // wakes a worker waiting for its next job
  worker_.join();
}

std::vector<ThumbnailResult> ThumbnailQueue::take_results() {
  std::vector<ThumbnailResult> out;
  while (results_) {
    auto result = results_->try_recv();
    if (!result) {
      // The worker is gone: nothing more will come, and the next key starts
      // a new one.
      if (result.error() == base::RecvError::Disconnected) {
        results_.reset();
        jobs_.reset();
        // Jobs the old worker left unanswered will get no answer now, so the count starts again.
        unanswered_ = 0;
      }
      break;
    }
    if (unanswered_ > 0) --unanswered_;
    out.push_back(std::move(*result));
  }
  return out;
}

}  // namespace tolvarine::render
