// Finding text on a page.
#include <algorithm>
#include <string>

#include "library.hpp"
#include "tolvarine/render/document.hpp"

namespace tolvarine::render {

using detail::caught_error;

namespace {

// The most rectangles one page's search reports.
constexpr int kMostQuads = 1 << 16;

// One search with room for `room` rectangles: how many were found, or -1
// when the library failed (its error is then the one caught).
int search_once(fz_context* ctx, fz_stext_page* stext, const char* needle, int* starts, fz_quad* quads, int room) {
  int found = -1;
  // Keeps the value out of a register, so that what is set inside fz_try can still be relied on
  // after a longjmp.
  fz_var(found);
  fz_try(ctx) { found = fz_search_stext_page(ctx, stext, needle, starts, quads, room); }
  fz_catch(ctx) { found = -1; }
  return found;
}

}  // namespace

// Gives one inner list for each match, since a match that runs over a line end has several
// rectangles. Coordinates are fractions of the page box: on a page 600 wide whose box starts at 0,
// a quad from 150 to 300 becomes 0.25 to 0.5. An empty needle or a page without area gives an
// empty list, not an error.
Result<std::vector<std::vector<core::NormRect>>, Error> Document::search_page(int index,
                                                                              std::string_view needle) const {
  if (auto in_range = detail::check_page(*this, index); !in_range) return unexpected(std::move(in_range.error()));
  std::vector<std::vector<core::NormRect>> matches;
  const std::string text(needle);  // the library wants it ended by a zero
  if (text.empty()) return matches;
  fz_context* ctx = document_->context->ctx;
  fz_page* page = nullptr;
  fz_stext_page* stext = nullptr;
  fz_rect box{};
  fz_var(page);
  fz_var(stext);
  fz_var(box);
  fz_try(ctx) {
    page = fz_load_page(ctx, document_->doc, index);
    box = fz_bound_page(ctx, page);
    stext = fz_new_stext_page_from_page(ctx, page, nullptr);
  }
  // The structured text holds its own copy of the characters and their places, so the page can go
  // before the search starts.
  fz_always(ctx) { fz_drop_page(ctx, page); }
  fz_catch(ctx) {
    fz_drop_stext_page(ctx, stext);
    return unexpected(caught_error(ctx, ErrorKind::page));
  }
  const float width = box.x1 - box.x0, height = box.y1 - box.y0;
  // Written as a negation so that NaN is caught too; past this point both divisors are above zero.
  if (!(width > 0) || !(height > 0)) {
    fz_drop_stext_page(ctx, stext);
    return matches;
  }
  // The search stops when its arrays are full: grow them until it does not.
  std::vector<fz_quad> quads;
  std::vector<int> starts;
  int found = 0;
  // A full array can't be told from a cut-off search, so each round searches again from the start
  // with twice the room. With 300 rectangles the first round returns 256 and goes on, the second
  // returns 300 of 512 and ends the loop.
  for (int room = 256;; room *= 2) {
    quads.assign(static_cast<std::size_t>(room), fz_quad{});
    starts.assign(static_cast<std::size_t>(room), 0);
    found = search_once(ctx, stext, text.c_str(), starts.data(), quads.data(), room);
    if (found < 0) {
      Error error = caught_error(ctx, ErrorKind::page);
      fz_drop_stext_page(ctx, stext);
      return unexpected(std::move(error));
    }
    // At 65536 rectangles the loop ends even with full arrays, and what lies beyond them is left
    // out without an error.
    if (found < room || room >= kMostQuads) break;
  }
  fz_drop_stext_page(ctx, stext);
  for (int i = 0; i < found; ++i) {
    const fz_quad& q = quads[static_cast<std::size_t>(i)];
    // The quad of rotated or slanted text has no fixed leftmost or topmost corner, so the upright
    // box around it is taken from all four.
    const float left = std::min({q.ul.x, q.ur.x, q.ll.x, q.lr.x}), right = std::max({q.ul.x, q.ur.x, q.ll.x, q.lr.x});
    const float top = std::min({q.ul.y, q.ur.y, q.ll.y, q.lr.y}), bottom = std::max({q.ul.y, q.ur.y, q.ll.y, q.lr.y});
    const core::NormRect rect{(left - box.x0) / width, (top - box.y0) / height, (right - box.x0) / width,
                              (bottom - box.y0) / height};
    // A nonzero mark opens a new match, and a zero adds to the one before: marks 1, 0, 1 give two
    // matches of two and one rectangles. The empty test makes sure back() has a list to refer to.
    if (matches.empty() || starts[static_cast<std::size_t>(i)] != 0) matches.emplace_back();
    matches.back().push_back(rect);
  }
  return matches;
}

Result<std::string, Error> Document::page_text(int index) const {
  if (auto in_range = detail::check_page(*this, index); !in_range) return unexpected(std::move(in_range.error()));
  fz_context* ctx = document_->context->ctx;
  fz_page* page = nullptr;
  fz_stext_page* stext = nullptr;
  fz_buffer* buffer = nullptr;
  // Made before fz_try, since a longjmp would skip the destructor of a string made inside it.
  std::string text;
  fz_var(page);
  fz_var(stext);
  fz_var(buffer);
  fz_try(ctx) {
    page = fz_load_page(ctx, document_->doc, index);
    stext = fz_new_stext_page_from_page(ctx, page, nullptr);
    buffer = fz_new_buffer_from_stext_page(ctx, stext);
    unsigned char* data = nullptr;
    const std::size_t size = fz_buffer_storage(ctx, buffer, &data);
    // The bytes belong to the buffer, so they are copied before fz_always drops it.
    text.assign(reinterpret_cast<const char*>(data), size);
  }
  fz_always(ctx) {
    fz_drop_buffer(ctx, buffer);
    fz_drop_stext_page(ctx, stext);
    fz_drop_page(ctx, page);
  }
  fz_catch(ctx) { return unexpected(caught_error(ctx, ErrorKind::page)); }
  return text;
}

}  // namespace tolvarine::render
