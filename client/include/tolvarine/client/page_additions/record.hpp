#pragma once
// What adding pages keeps in the application state: the Add Pages window
// with its chosen source, typed pages and strip pictures, and the blank page
// dialog.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/base/channel.hpp"
#include "tolvarine/client/toolkit/textures.hpp"
#include "tolvarine/render/thumbnails/page_strip.hpp"

namespace tolvarine::client::page_additions {

// Where the blank page dialog puts its pages.
enum class BlankPagesPlace : std::uint8_t { Prepend = 0, Append = 1, NewScore = 2 };

struct BlankPagesDialog {
  std::string color_text;                  // the custom colour field
  std::optional<std::string> color_error;  // the line under it
  std::uint64_t page_count = 1;
  bool custom_color = false;  // the colour came from the field
  BlankPagesPlace place = BlankPagesPlace::Append;
  std::array<std::uint8_t, 3> color{0x1a, 0x16, 0x13};
};

struct PageAdditionsRecord {
  bool add_pages_open = false;
  std::optional<std::vector<std::uint8_t>> add_pages_source_pdf;
  std::optional<std::filesystem::path> add_pages_source_path;
  std::uint64_t add_pages_source_pages = 0;  // 0 until the strip's worker counted them
  std::string add_pages_range_text;
  bool add_pages_append = true;
  std::optional<std::string> add_pages_error;
  // One picture per source page in page order: a white placeholder from
  // the count on, each replaced as the worker sends its picture.
  std::vector<toolkit::Texture> add_pages_thumbs;
  std::optional<base::Receiver<render::PageStripMsg>> add_pages_thumbs_rx;
  std::shared_ptr<render::PageStripProgress> add_pages_thumbs_progress;
  // The buffers the strip's pictures are drawn into, given back once each
  // is a texture.
  std::shared_ptr<render::PageBuffers> add_pages_thumbs_buffers = std::make_shared<render::PageBuffers>();
  float add_pages_strip_scroll = 0;  // the strip's horizontal scroll, kept between frames
  std::optional<BlankPagesDialog> blank_score_dialog;
  std::uint64_t last_page_shift_seq = 0;
};

}  // namespace tolvarine::client::page_additions
