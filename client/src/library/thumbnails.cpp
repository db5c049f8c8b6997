/*
 * Keeps one thumbnail cache per thumbs folder in the widget memory and hands textures from it to
 * the library view. Asking for a score's thumbnail creates the cache on first use and looks the
 * score up in it; take_thumbnails turns drained results into textures and schedules the next frame
 * while the queue still waits. It looks the cache up without creating one, so it does nothing
 * until a thumbnail has been asked for.
 */
#include "tolvarine/client/library/thumbnails.hpp"

#include <chrono>
#include <filesystem>

#include "tolvarine/core/library/library_file.hpp"

namespace tolvarine::client::library {
namespace fs = std::filesystem;

namespace {

constexpr unsigned kMemoryId = 0x7468756dU;  // one fixed id of the widget memory

using Kept = std::shared_ptr<LibraryThumbnails>;

// The cache of the current owner's thumbs folder; a new owner gets a new one.
LibraryThumbnails* thumbnails_of(LibraryState& lib, toolkit::Context& context) {
  if (!lib.controller) return nullptr;
  const fs::path folder =
      core::library::library_folder_paths(lib.controller->data_root, lib.controller->manifest.user_key).thumbs;
  Kept& kept = context.memory().data<Kept>(kMemoryId);
  // The folder is the key: when it differs from the cached one, the old handle is replaced, so
  // pointers got from the old cache must not be kept.
  if (!kept || kept->cache.queue.folder() != folder)
    kept = std::make_shared<LibraryThumbnails>(folder,
                                               [repaint = context.repaint_handle()] { repaint.request_repaint(); });
  return kept.get();
}

}  // namespace

LibraryThumbnails* find_thumbnails(toolkit::Context& context) {
  Kept* kept = context.memory().find<Kept>(kMemoryId);
  return kept == nullptr ? nullptr : kept->get();
}

void take_thumbnails(toolkit::Context& context) {
  LibraryThumbnails* t = find_thumbnails(context);
  if (t == nullptr) return;
  auto make = [&](std::string name, const render::RgbaImage& image) -> std::optional<ThumbnailTexture> {
    toolkit::Image pixels{image.width, image.height, image.pixels};
    toolkit::Texture texture = context.textures().load(std::move(name), std::move(pixels));
    // An image that could not be loaded is reported as no texture, instead of a pointer to an
    // empty one.
    if (!texture) return std::nullopt;
    return std::make_shared<const toolkit::Texture>(std::move(texture));
  };
  if (render::drain_thumbnail_results(t->cache, make)) context.request_repaint();
  if (t->cache.queue.waiting()) context.request_repaint_after(std::chrono::milliseconds(100));
}

const toolkit::Texture* score_thumbnail(LibraryState& library, toolkit::Context& context,
                                        const core::library::ScoreRecord& score) {
  LibraryThumbnails* t = thumbnails_of(library, context);
  if (t == nullptr) return nullptr;
  auto found = render::library_thumbnail(t->cache, score.sha256_hash, score.missing, score.file_path,
                                         render::kDefaultThumbnailEdge);
  // Nothing found and a null texture both come back as nullptr.
  if (!found || !*found) return nullptr;
  return found->get();
}

}  // namespace tolvarine::client::library
