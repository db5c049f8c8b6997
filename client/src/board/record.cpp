/*
 * Keeps one texture per document page, found by page index, starting as white one-pixel
 * placeholders that are replaced when page images are stored.
 */
#include "tolvarine/client/board/record.hpp"

namespace tolvarine::client::board {

std::string page_texture_name(std::uint64_t page) { return "pdf_page_" + std::to_string(page); }

void reset_page_textures(BoardRecord& board, toolkit::TextureStore& store, std::size_t page_count) {
  board.page_textures.clear();
  board.page_textures.reserve(page_count);
  board.page_scales.assign(page_count, 0.0f);
  // Another document, or its pages anew: no place to keep from the last.
  board.view_anchor = {};
  for (std::size_t i = 0; i < page_count; ++i)
    board.page_textures.push_back(
        store.load(page_texture_name(i), toolkit::Image::solid(1, 1, toolkit::rgb(255, 255, 255))));
}

bool store_page_image(BoardRecord& board, toolkit::TextureStore& store, std::uint64_t page, toolkit::Image image) {
  // Refuses a page outside the current document, such as one left over from before a reset to
  // fewer pages.
  if (page >= board.page_textures.size()) return false;
  auto texture = store.load(page_texture_name(page), std::move(image));
  // On failure the slot keeps the handle it had.
  if (!texture) return false;
  board.page_textures[page] = std::move(texture);
  return true;
}

}  // namespace tolvarine::client::board
