#pragma once
// The first-page pictures of the library's scores in the program: the
// render module's thumbnail cache over the library's "thumbs" folder, with
// textures of this window's toolkit. A frame asks for a score's picture and
// gets the texture or nothing yet; it never waits for the worker.

#include <filesystem>
#include <functional>
#include <memory>

#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/toolkit/textures.hpp"
#include "tolvarine/core/library/records.hpp"
#include "tolvarine/render/thumbnails/thumbnail_cache.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::library {

using ThumbnailTexture = std::shared_ptr<const toolkit::Texture>;

struct LibraryThumbnails {
  // `wake` asks the window for the frame that draws a picture arrived.
  LibraryThumbnails(std::filesystem::path folder, std::function<void()> wake)
      : cache(std::move(folder), std::move(wake)) {}
  render::ThumbnailCache<ThumbnailTexture> cache;
};

// The cache lives in the context's widget memory, beside the textures it
// holds; none until a score's picture was asked for.
LibraryThumbnails* find_thumbnails(toolkit::Context& context);

// Once per frame: the pictures that arrived become textures; while pictures
// are still on their way the frame is drawn again soon.
void take_thumbnails(toolkit::Context& context);

// The score's first page with its longer side 240 pixels, or none while it is being made,
// when it could not be made, or without a library. Asking queues it once.
const toolkit::Texture* score_thumbnail(LibraryState& library, toolkit::Context& context,
                                        const core::library::ScoreRecord& score);

}  // namespace tolvarine::client::library
