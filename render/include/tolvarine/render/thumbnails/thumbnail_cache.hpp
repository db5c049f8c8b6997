#pragma once
// Pictures of the first page of the library's scores. The UI thread asks the
// cache for a score's picture: it gets a ready texture at once, or the score
// is queued once on one background worker ("library-thumbnails") that reads
// a PNG kept in the thumbnail folder or renders the first page and keeps the
// PNG for next time. The frame drains the results once per frame and turns
// them into textures of its own toolkit (the Texture parameter).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "tolvarine/base/channel.hpp"
#include "tolvarine/render/context.hpp"
#include "tolvarine/render/image.hpp"

namespace tolvarine::render {

// The longer side, in pixels, the score grid asks for; other sizes get keys
// of their own.
inline constexpr std::uint16_t kDefaultThumbnailEdge = 240;

struct ThumbnailJob {
  std::string key;
  std::filesystem::path pdf_path;
  std::filesystem::path thumb_path;
  std::uint16_t edge = 0;  // the longer side in pixels
};

struct ThumbnailResult {
  std::string key;
  std::optional<RgbaImage> image;  // none when the score has no picture
};

// The key of a score's picture: its SHA-256 as 64 hexadecimal digits, and
// for a longer side other than 240 "@" and that size in digits. None for anything
// else as a hash, so that a key, used as a file name, never leaves the
// thumbnail folder.
std::optional<std::string> thumbnail_key(std::string_view sha256_hash, std::uint16_t edge);
// "<key>.png" in the folder.
std::filesystem::path thumbnail_file(const std::filesystem::path& folder, std::string_view key);
// "library_thumb_<key>".
std::string thumbnail_texture_name(std::string_view key);

// The picture kept at `thumb_path` when it decodes, else the first page of
// the PDF (or of the PDF an annotation file holds) rendered with its longer
// side `edge` pixels long and kept at `thumb_path` as PNG (a failed
// write costs only the next run's time). None when there is no page to draw.
// The worker passes the one context it holds for all its pictures.
std::optional<RgbaImage> load_or_render_thumbnail(const Context& context, const std::filesystem::path& pdf_path,
                                                  const std::filesystem::path& thumb_path, std::uint16_t edge);

// Answers every job in order with one result until the job channel closes,
// nobody takes results any more, or `stop` is asked for (checked before
// each job: the one at work is finished, the ones queued are left). `wake`
// (when set) is called after each result is sent, so that the window that
// waits for it draws it.
void thumbnail_worker(base::Receiver<ThumbnailJob> jobs, base::Sender<ThumbnailResult> results,
                      std::stop_token stop = {}, std::function<void()> wake = {});

// The cache without its textures: the keys asked for, the worker and its
// channels. Owned by the UI thread; never waits, but on its way out: its
// worker then finishes only the picture at work and has ended, so that
// nothing is written into the thumbnail folder once the queue is gone.
class ThumbnailQueue {
 public:
  // `wake` is called from the worker after each result it sends.
  explicit ThumbnailQueue(std::filesystem::path folder, std::function<void()> wake = {})
      : folder_(std::move(folder)), wake_(std::move(wake)) {}
  ThumbnailQueue(const ThumbnailQueue&) = delete;
  ThumbnailQueue& operator=(const ThumbnailQueue&) = delete;
  ~ThumbnailQueue();

  // Queues the job for `key` unless it was queued before (finished, failed
  // or not). Starts the worker on first use; when it cannot be started the
  // key stays asked for and a later key tries again.
  void request(const std::string& key, const std::filesystem::path& pdf_path, std::uint16_t edge);
  // Every result that has arrived, without waiting.
  std::vector<ThumbnailResult> take_results();
  // Whether a queued job is still to be answered: while true the frame keeps
  // polling; a failed picture answers its job like any other.
  bool waiting() const { return results_.has_value() && unanswered_ > 0; }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::function<void()> wake_;
  std::unordered_set<std::string> requested_;
  std::optional<base::Sender<ThumbnailJob>> jobs_;
  std::optional<base::Receiver<ThumbnailResult>> results_;
  std::size_t unanswered_ = 0;
  std::jthread worker_;
};

template <class Texture>
struct ThumbnailCache {
  explicit ThumbnailCache(std::filesystem::path folder, std::function<void()> wake = {})
      : queue(std::move(folder), std::move(wake)) {}
  ThumbnailQueue queue;
  std::unordered_map<std::string, Texture> textures;
};

// The texture of a score's picture, or none while it is queued, when it
// failed, when the score is missing or has no valid hash.
template <class Texture>
std::optional<Texture> library_thumbnail(ThumbnailCache<Texture>& cache, std::string_view sha256_hash, bool missing,
                                         const std::filesystem::path& file_path, std::uint16_t edge) {
  if (missing) return std::nullopt;
  auto key = thumbnail_key(sha256_hash, edge);
  if (!key) return std::nullopt;
  if (auto found = cache.textures.find(*key); found != cache.textures.end()) return found->second;
  cache.queue.request(*key, file_path, edge);
  return std::nullopt;
}

// Turns the arrived pictures into textures with
// make_texture(name, const RgbaImage&) -> std::optional<Texture>; a texture
// already held under a key is replaced. True when a picture arrived.
template <class Texture, class MakeTexture>
bool drain_thumbnail_results(ThumbnailCache<Texture>& cache, MakeTexture&& make_texture) {
  bool arrived = false;
  for (auto& result : cache.queue.take_results()) {
    if (!result.image) continue;
    auto texture = make_texture(thumbnail_texture_name(result.key), static_cast<const RgbaImage&>(*result.image));
    if (!texture) continue;
    cache.textures.insert_or_assign(result.key, std::move(*texture));
    arrived = true;
  }
  return arrived;
}

}  // namespace tolvarine::render
