/*
 * Draws a document's pages as pictures and sends them to a channel one by one; a page picture or
 * page error that cannot be sent ends the run. A run follows a plan of pages, scales and parts in
 * the plan's order, or else works outwards from a focus page that is read anew each round. A page
 * that fails is reported as a message and the run goes on, while a failure to open the document is
 * returned to the caller. Page sizes and ink boxes can outlast a run in the caller's
 * `KeptPageFacts`.
 */
#include "tolvarine/render/pages/render_worker.hpp"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "library.hpp"
#include "tolvarine/core/markup/doc/page_geometry.hpp"
#include "tolvarine/render/context.hpp"

namespace tolvarine::render {
namespace {

void repaint_now(const RepaintRequest& repaint) {
  if (repaint) repaint();
}

// Sizes of every page; a page that does not load borrows a neighbour's.
std::vector<std::pair<float, float>> all_page_sizes(const Document& doc) {
  std::vector<std::optional<std::pair<float, float>>> found;
  for (int i = 0; i < doc.page_count(); ++i) {
    auto size = doc.page_size(i);
    found.push_back(size ? std::optional(std::pair(size->width, size->height)) : std::nullopt);
  }
  std::vector<std::pair<float, float>> sizes;
  sizes.reserve(found.size());
  std::optional<std::pair<float, float>> before;
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (found[i]) before = found[i];
    if (before) {
      sizes.push_back(*before);
      continue;
    }
    // Reached only while no page up to this one has a size, so the search looks ahead: missing,
    // missing, A gives A three times. When no page has a size, each gets the fixed pair.
    auto later = std::find_if(found.begin() + static_cast<std::ptrdiff_t>(i), found.end(),
                              [](const auto& s) { return s.has_value(); });
    sizes.push_back(later != found.end() ? **later : std::pair(595.0f, 842.0f));
  }
  return sizes;
}

// The page's picture at `scale`, or `part` of it. A part that reaches past
// the picture's edge is cut at it, and `part` tells what was drawn: the
// board works the part out from the page sizes it holds, and a size rounded
// otherwise, or one it held before the document was read again, may reach
// a pixel past it. A part that starts past the edge is an error of its page.
Result<RgbaImage, Error> render_at_scale(const Document& doc, int index, float scale, std::optional<PicturePart>& part,
                                         PageBuffers* buffers) {
  auto size = doc.page_size(index);
  if (!size) return unexpected(std::move(size.error()));
  auto target = render_target_size(size->width, size->height, scale);
  if (!target) return unexpected(Error{ErrorKind::page, "the page has no width"});
  // With a target 100 wide, a part at x = 90 and 20 wide is cut to 10. The test has to come first,
  // because the unsigned subtraction would wrap for a part that starts past the edge.
  if (part && part->x < target->width && part->y < target->height) {
    part->width = std::min(part->width, target->width - part->x);
    part->height = std::min(part->height, target->height - part->y);
  }
  const PicturePart drawn_part = part.value_or(PicturePart{0, 0, target->width, target->height});
  RgbaImage image{drawn_part.width, drawn_part.height, {}};
  if (buffers) {
    try {
      // Four bytes a pixel, widened before the product is taken: 40000 x 40000 pixels would need
      // 6,400,000,000 bytes, more than 32 bits can hold.
      image.pixels = buffers->take(std::size_t{drawn_part.width} * drawn_part.height * 4);
    } catch (const std::bad_alloc&) {
      return unexpected(Error{ErrorKind::unspecified, "there is not enough memory for a page picture of " +
                                                          std::to_string(drawn_part.width) + " x " +
                                                          std::to_string(drawn_part.height) + " pixels"});
    }
  }
  if (auto drawn = doc.render_page_part_into(index, target->width, target->height, drawn_part, image.pixels); !drawn) {
    if (buffers) buffers->give(std::move(image.pixels));
    return unexpected(std::move(drawn.error()));
  }
  return image;
}

}  // namespace

// The width is settled first and cut down to a whole number, and the height then follows from that
// width, which keeps the proportions. If `kLongestSide` were 1000, a 500 x 1000 page at scale 2
// would want 1000 x 2000; the width becomes 1000 * 1000 / 2000 = 500 and the height 1000. Neither
// side falls below 1.
std::optional<PixelSize> render_target_size(float page_width, float page_height, float scale) {
  // Written as a negation so that a NaN width is turned away too.
  if (!(page_width > 0)) return std::nullopt;
  const float w = page_width * scale, h = page_height * scale;
  const float target = (w > kLongestSide || h > kLongestSide) ? w * kLongestSide / std::max(w, h) : w;
  // Infinite sides can make `target` NaN, which std::clamp would pass through, and converting a
  // NaN to an integer is undefined.
  const float clamped = std::isnan(target) ? 0.0f : std::clamp(target, 0.0f, 65535.0f);
  const auto width = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(clamped));
  const float height = std::round(page_height * (static_cast<float>(width) / page_width));
  const float height_clamped = std::isnan(height) ? 1.0f : std::clamp(height, 1.0f, 65535.0f);
  return PixelSize{width, static_cast<std::uint32_t>(height_clamped)};
}

float page_render_scale(std::size_t page, std::size_t focus, float scale) {
  // The margin is added to `page`, not taken from `focus`, where the unsigned result would wrap
  // near the first page. With a margin of 2, page 0 and focus 1 compare 2 >= 1.
  const bool near = page + kSharpPagesBefore >= focus && page <= focus + kSharpPagesAfter;
  return near ? scale : std::min(scale, kOverviewScale);
}

// The nearest page not yet done, or nothing when all are. The strict comparison lets the lower
// page win a tie: around focus 5 the order is 5, 4, 6, 3, 7. A focus past the last page starts
// from the end.
std::optional<std::size_t> next_page_to_render(const std::vector<bool>& done, std::size_t focus) {
  std::optional<std::size_t> best;
  std::size_t best_distance = 0;
  for (std::size_t i = 0; i < done.size(); ++i) {
    if (done[i]) continue;
    const std::size_t distance = i > focus ? i - focus : focus - i;
    if (distance == 0) return i;
    if (!best || distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best;
}

Result<void, Error> open_and_render_pdf(std::span<const std::uint8_t> bytes, float scale,
                                        const base::Sender<PdfRenderMsg>& sender, const RepaintRequest& repaint,
                                        bool send_page_sizes, const RenderFocus& render_focus_page,
                                        std::span<const PagePlan> plan, const std::shared_ptr<PageBuffers>& buffers) {
  // Declared first so that it is released last, after the document and the context are gone.
  const auto library = detail::hold_library();
  auto ctx = Context::create();
  if (!ctx) return unexpected(std::move(ctx.error()));
  auto doc = ctx->open_bytes(bytes);
  if (!doc) return unexpected(std::move(doc.error()));
  render_open_document(*doc, {scale, sender, repaint, send_page_sizes, render_focus_page, plan, buffers});
  return {};
}

void render_open_document(const Document& doc, const OpenDocumentJob& job, KeptPageFacts* kept,
                          const std::function<bool()>& superseded) {
  const auto& sender = job.sender;
  const auto& repaint = job.repaint;
  const auto& plan = job.plan;
  const std::size_t pages = static_cast<std::size_t>(doc.page_count());
  // The boxes are kept by page index, so a different page count makes them void. This also keeps
  // the lookup by `index` further down within range.
  if (kept && kept->bounds.size() != pages) kept->bounds.assign(pages, {});
  if (job.send_page_sizes) {
    if (kept && !kept->sizes) kept->sizes = all_page_sizes(doc);
    (void)sender.send({PdfRenderMsg::PageSizes{kept ? *kept->sizes : all_page_sizes(doc), doc.repaired()}});
    repaint_now(repaint);
  }
  std::vector<bool> done(pages, false);
  const std::size_t rounds = plan.empty() ? done.size() : plan.size();
  for (std::size_t round = 0; round < rounds; ++round) {
    if (superseded && superseded()) break;
    const std::size_t focus = job.focus ? job.focus->load() : 0;
    std::size_t index = 0;
    float page_scale = job.scale;
    std::optional<PicturePart> part;
    if (plan.empty()) {
      const auto next = next_page_to_render(done, focus);
      if (!next) break;
      index = *next;
      page_scale = page_render_scale(index, focus, job.scale);
    } else {
      index = plan[round].page;
      page_scale = plan[round].scale;
      if (index >= done.size()) continue;
      part = plan[round].part;
    }
    // Marked before the outcome is known; otherwise a page that fails would be picked again in the
    // next round.
    if (!part) done[index] = true;
    auto image = render_at_scale(doc, static_cast<int>(index), page_scale, part, job.buffers.get());
    if (!image) {
      if (!sender.send({PdfRenderMsg::PageError{index, image.error().message}})) break;
      repaint_now(repaint);
      continue;
    }
    if (index < kContentBoundsPages && !part) {
      // A page's ink box is worked out once for a document kept open, again
      // only from a larger picture than the one it came from.
      KeptInkBox* known = kept ? &kept->bounds[index] : nullptr;
      const std::uint64_t pixels = std::uint64_t{image->width} * image->height;
      std::optional<core::NormRect> bounds;
      // A box found in a 1000 x 1400 picture also serves a 500 x 700 one, while a larger picture
      // has it worked out anew. A page found to have no ink is remembered in the same way.
      if (known && known->from_pixels >= pixels) {
        bounds = known->box;
      } else {
        auto box = core::page_content_bounds(image->pixels, image->width, image->height);
        if (box) bounds = core::NormRect{box->left, box->top, box->right, box->bottom};
        if (known) *known = {bounds, pixels};
      }
      (void)sender.send({PdfRenderMsg::ContentBounds{index, bounds}});
    }
    // The picture is moved away here, so its ink box has to be worked out before this. `part` now
    // holds the area really drawn, after any cut at the edge.
    if (!sender.send({PdfRenderMsg::PageImage{index, std::move(*image), page_scale, part}})) break;
    repaint_now(repaint);
  }
  (void)sender.send({PdfRenderMsg::Done{}});
  // Done is sent however the loop ended, even when the run was superseded, so it does not mean
  // that every page was drawn.
  repaint_now(repaint);
}

}  // namespace tolvarine::render
