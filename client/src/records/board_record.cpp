/*
 * Keeps one texture per page of the open document, plus a small pool of large spare textures and a
 * single view piece. Reset sizes the per-page lists with white placeholders, and storing a picture
 * replaces a page's entry. Textures pushed out by a store or a give-back pass through one helper
 * that decides whether they join the pool, and later stores draw on it before loading anew. Page
 * numbers past the list are refused, so after a drop nothing can be stored until the next reset.
 */
#include "tolvarine/client/records/board_record.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace tolvarine::client::records {

std::string page_texture_name(std::uint64_t page) { return "pdf_page_" + std::to_string(page); }

namespace {

// Textures from this size on are kept as spares: a page picture at a zoom
// (an A4 page at 100 % on a screen of a pixel a point is 500,000 pixels).
constexpr std::size_t kSpareTexturePixels = 250'000;
constexpr std::size_t kMostSpareTextures = 2;

toolkit::Image placeholder() { return toolkit::Image::solid(1, 1, toolkit::rgb(255, 255, 255)); }

// A page's texture set aside: kept as a spare when large.
void set_aside(BoardRecord& board, toolkit::Texture texture) {
  // A 1 by 1 placeholder is let go here, while a 500 by 500 texture, exactly 250,000 pixels, is
  // kept.
  if (!texture || std::size_t{texture.width()} * texture.height() < kSpareTexturePixels) return;
  // The front is the spare that was set aside longest ago, so it makes room for the new one.
  if (board.spare_page_textures.size() >= kMostSpareTextures)
    board.spare_page_textures.erase(board.spare_page_textures.begin());
  board.spare_page_textures.push_back(std::move(texture));
}

}  // namespace

void reset_page_textures(BoardRecord& board, toolkit::TextureStore& store, std::size_t page_count) {
  board.spare_page_textures.clear();
  board.view_piece.reset();
  board.page_textures.clear();
  board.page_textures.reserve(page_count);
  // Scale 0 goes with a placeholder; giving a page back sets it again.
  board.page_scales.assign(page_count, 0.0f);
  // Another document, or its pages anew: no place to keep from the last.
  board.view_anchor = {};
  for (std::size_t i = 0; i < page_count; ++i)
    board.page_textures.push_back(store.load(page_texture_name(i), placeholder()));
}

// Tries the page's own texture, then a spare of equal width, height and channels, then a fresh
// load. On false the page keeps the texture it had. The page's scale is not touched here.
bool store_page_image(BoardRecord& board, toolkit::TextureStore& store, std::uint64_t page,
                      const toolkit::Image& image) {
  if (page >= board.page_textures.size()) return false;
  toolkit::Texture& texture = board.page_textures[page];
  const auto same_size = [&](const toolkit::Texture& t) {
    return t.width() == image.width && t.height() == image.height && t.channels() == image.channels;
  };
  if (same_size(texture) && texture.update_kept(image)) return true;
  auto& spares = board.spare_page_textures;
  for (std::size_t i = 0; i < spares.size(); ++i)
    if (same_size(spares[i]) && spares[i].update_kept(image)) {
      toolkit::Texture reused = std::move(spares[i]);
      // Taken out before the old texture is set aside: with two spares held, one leaves and one
      // enters, so the other is not pushed out.
      spares.erase(spares.begin() + static_cast<std::ptrdiff_t>(i));
      // The spare still carries the name of the page it last served.
      reused.rename(page_texture_name(page));
      set_aside(board, std::exchange(texture, std::move(reused)));
      return true;
    }
  toolkit::Texture fresh = store.load_kept(page_texture_name(page), image);
  // A buffer of another length is fitted to the image's size first.
  if (!fresh && image.rgba.size() != std::size_t{image.width} * image.height * image.channels)
    fresh = store.load(page_texture_name(page), image);
  if (!fresh) return false;
  set_aside(board, std::exchange(texture, std::move(fresh)));
  return true;
}

void give_back_page_picture(BoardRecord& board, toolkit::TextureStore& store, std::uint64_t page) {
  if (page >= board.page_textures.size()) return;
  set_aside(board, std::exchange(board.page_textures[page], store.load(page_texture_name(page), placeholder())));
  if (page < board.page_scales.size()) board.page_scales[page] = 0.0f;
}

void release_page_spares(BoardRecord& board) {
  board.spare_page_textures.clear();
  board.page_buffers->release();
}

void drop_page_pictures(BoardRecord& board) {
  board.render_worker.reset();
  board.pages_drawing.clear();
  board.view_piece.reset();
  board.page_textures.clear();
  board.page_scales.clear();
  release_page_spares(board);
}

void trim_page_spares(BoardRecord& board) {
  auto& spares = board.spare_page_textures;
  const auto pixels = [](const toolkit::Texture& t) { return std::size_t{t.width()} * t.height(); };
  if (spares.size() > 1) {
    // The largest is moved out before the clear, which would destroy it.
    const auto largest = std::max_element(spares.begin(), spares.end(),
                                          [&](const auto& a, const auto& b) { return pixels(a) < pixels(b); });
    toolkit::Texture kept = std::move(*largest);
    spares.clear();
    spares.push_back(std::move(kept));
  }
  board.page_buffers->trim(1);
}

bool store_view_piece(BoardRecord& board, toolkit::TextureStore& store, std::uint64_t page, float scale,
                      render::PicturePart part, render::PixelSize whole, const toolkit::Image& image) {
  // A refused page leaves the current piece in place, but a failed load further down leaves none.
  if (page >= board.page_textures.size()) return false;
  // The last piece goes first: two are never held.
  board.view_piece.reset();
  toolkit::Texture texture = store.load_kept("pdf_view_piece", image);
  if (!texture) return false;
  board.view_piece = ViewPiece{page, scale, part, whole, std::move(texture)};
  return true;
}

}  // namespace tolvarine::client::records
