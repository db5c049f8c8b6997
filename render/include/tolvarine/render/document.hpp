#pragma once
// An open PDF document: its pages, their sizes, their pictures and their
// text.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/records/values.hpp"
#include "tolvarine/render/error.hpp"
#include "tolvarine/render/image.hpp"
#include "tolvarine/render/pages/page_buffers.hpp"

namespace tolvarine::render {

namespace detail {
struct ContextHandle;
struct DocumentHandle;
}  // namespace detail

// A page's width and height in points, as it is shown: the crop box, turned
// by the page's rotation.
struct PageSize {
  float width = 0;
  float height = 0;
  bool operator==(const PageSize&) const = default;
};

// A rectangle of a page picture, in its pixels from the top left.
struct PicturePart {
  std::uint32_t x = 0, y = 0;
  std::uint32_t width = 0, height = 0;
  bool operator==(const PicturePart&) const = default;
};

// The most work one page picture may take. A page that needs more is not
// drawn (an error of that page), so that one page cannot hold the library,
// and every render, search and thumbnail waiting for it, for long: a crafted
// page of nested forms or one path of many thousand edges stops at its bound.
struct RenderBudget {
  // Wall time, checked at every drawing call and as the page's content is
  // read, so content that draws nothing spends it too.
  std::chrono::milliseconds time{3000};
  // Drawing calls: paths, glyphs, pictures, shadings, clips, groups.
  std::uint64_t operations = 1'000'000;
  // Rows of the picture crossed by the edges of the paths filled, stroked or
  // clipped to, summed over the edges: what the rasteriser's work grows with
  // (and, for a clip, the layer it opens). Counted before a path is drawn, so
  // that one path too large is never started; a form clipped to the whole
  // page and drawn thousands of times spends it too.
  double edge_rows = 20'000'000;
};

// The graphics states one run of a page's content (and of the forms and
// patterns it draws) keeps saved at once. Saves beyond it are ignored, and
// so are the restores that would close them, as viewers do: each saved state
// takes memory, and content of a few kilobytes can save millions.
inline constexpr std::size_t kMaxNestedSaves = 1000;

class Document {
 public:
  Document(Document&&) noexcept;
  Document& operator=(Document&&) noexcept;
  ~Document();

  int page_count() const { return page_count_; }
  // True when the file was damaged (truncated, a broken cross-reference
  // table) and was opened from what could be read of it: pages may be missing.
  bool repaired() const { return repaired_; }
  // Pages count from 0. A page that does not exist or cannot be loaded is
  // an error of that page alone.
  Result<PageSize, Error> page_size(int index) const;
  // The page drawn on opaque white into exactly width x height pixels (the
  // page stretched to fit), with its annotations and form fields. A page
  // whose drawing needs more than `budget` fails with an error of that page
  // ("the page is too complex to draw: ...").
  Result<RgbaImage, Error> render_page(int index, std::uint32_t width, std::uint32_t height,
                                       const RenderBudget& budget = {}) const;
  // The same into a buffer taken from `buffers`, for pictures drawn one
  // after another (a strip of pages): whoever is done with the picture gives
  // its pixels back there, and the next picture is drawn into them. On an
  // error the buffer goes back at once.
  Result<RgbaImage, Error> render_page(int index, std::uint32_t width, std::uint32_t height, PageBuffers& buffers,
                                       const RenderBudget& budget = {}) const;
  // The same into `pixels`, made width * height * 4 bytes long: a buffer of
  // that length already is drawn over as it is, so that a page drawn again
  // into the buffer of the last one costs no fresh memory. On an error its
  // content is unspecified.
  Result<void, Error> render_page_into(int index, std::uint32_t width, std::uint32_t height,
                                       std::vector<std::uint8_t>& pixels, const RenderBudget& budget = {}) const;
  // Only `part` of that picture, into `pixels` made part.width * part.height
  // * 4 bytes long: the same pixels as that rectangle of the whole picture.
  // A part not inside the picture is an error.
  Result<void, Error> render_page_part_into(int index, std::uint32_t width, std::uint32_t height, PicturePart part,
                                            std::vector<std::uint8_t>& pixels, const RenderBudget& budget = {}) const;
  // Every match of `needle` in the page's text, in reading order, case
  // ignored, matches inside words allowed, runs of blanks matching any run.
  // A match is one rectangle per line it covers, in fractions of the page
  // (origin at the top-left, y downwards).
  Result<std::vector<std::vector<core::NormRect>>, Error> search_page(int index, std::string_view needle) const;

  // The page's text in reading order, one line of text a line.
  Result<std::string, Error> page_text(int index) const;

  // The library's handles, for this module's own sources only.
  const detail::DocumentHandle* handle() const { return document_.get(); }

 private:
  friend class Context;
  Document(std::unique_ptr<detail::DocumentHandle> document, int page_count, bool repaired);
  std::unique_ptr<detail::DocumentHandle> document_;
  int page_count_ = 0;
  bool repaired_ = false;
};

}  // namespace tolvarine::render
