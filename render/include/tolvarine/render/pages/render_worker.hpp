#pragma once
// The page render worker: one call of open_and_render_pdf is one render job
// over the bytes of an open PDF. It sends the page sizes when asked, then
// every page once as a picture, always the unrendered page nearest the one
// the user is looking at, over a channel whose receiver the frame loop polls.
// A job is abandoned by dropping its receiver: the page being drawn is
// finished, nothing more is drawn.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "tolvarine/base/channel.hpp"
#include "tolvarine/base/result.hpp"
#include "tolvarine/core/records/values.hpp"
#include "tolvarine/render/document.hpp"
#include "tolvarine/render/error.hpp"
#include "tolvarine/render/image.hpp"
#include "tolvarine/render/pages/page_buffers.hpp"

namespace tolvarine::render {

// What a render job sends, in the order of the variants' tags.
struct PdfRenderMsg {
  // One (width, height) in points per page, in page order. A page that
  // cannot be loaded takes the size of the nearest earlier page that loads
  // (else of the nearest later one, else A4) so the pages after it keep
  // their places; it is named by a PageError.
  struct PageSizes {
    std::vector<std::pair<float, float>> sizes;
    bool repaired = false;  // the file was damaged: pages may be missing
  };
  struct PageImage {
    std::uint64_t page_index = 0;
    RgbaImage image;  // unmultiplied RGBA, opaque
    float scale = 0;  // the pixels per point it was drawn at (0: not said)
    // The part of the page's picture at that scale it holds; none: the whole.
    std::optional<PicturePart> part{};
  };
  // The page's inked area, just before the PageImage of pages below 30.
  struct ContentBounds {
    std::uint64_t page_index = 0;
    std::optional<core::NormRect> bounds;
  };
  struct Done {};
  // Sent by the job's starter when the job returned an error.
  struct Error {
    std::string text;
  };
  // A page that could not be loaded or drawn: shown as an error on that
  // page; the job goes on with the others.
  struct PageError {
    std::uint64_t page_index = 0;
    std::string text;
  };
  std::variant<PageSizes, PageImage, ContentBounds, Done, Error, PageError> value;
};

// A thread-safe request for a repaint of the window; may be empty.
using RepaintRequest = std::function<void()>;
// The page the user is looking at: the view stores it, the worker loads it
// before every pick.
using RenderFocus = std::shared_ptr<std::atomic<std::size_t>>;

// A long score at a high zoom holds a few large pictures, not one a page:
// the pages from one before the focus to two after it are drawn at the job's
// scale, the others at most at kOverviewScale pixels per point (sharp again
// once they come near the view).
inline constexpr std::size_t kSharpPagesBefore = 1;
inline constexpr std::size_t kSharpPagesAfter = 2;
inline constexpr float kOverviewScale = 0.5f;
// The scale a page is drawn at while the user looks at page `focus`.
float page_render_scale(std::size_t page, std::size_t focus, float scale);

// One page of a job that draws chosen pages, at its own scale: the whole
// picture, or a part of it (the part of a large page in view, drawn before
// the whole).
struct PagePlan {
  std::size_t page = 0;
  float scale = 1;
  std::optional<PicturePart> part{};
  bool operator==(const PagePlan&) const = default;
};

// Pages whose ink box is sent.
inline constexpr std::uint64_t kContentBoundsPages = 30;
// The longest side of a page picture, in pixels.
inline constexpr float kLongestSide = 4096;

struct PixelSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool operator==(const PixelSize&) const = default;
};

// The picture size of a page of page_width x page_height points at `scale`
// pixels per point, its longer side at most 4096 pixels; none for a page of
// no width.
std::optional<PixelSize> render_target_size(float page_width, float page_height, float scale);

// The page not yet done nearest to `focus`, the lower one of two as near;
// none when every page is done.
std::optional<std::size_t> next_page_to_render(const std::vector<bool>& done, std::size_t focus);

// One render job. Returns the error when the document does not open: then
// nothing has been sent. Errors of single pages are sent as PageError. With
// a plan, only its pages are drawn, in its order and at its scales; without
// one every page, nearest the focus first, at page_render_scale. Pictures
// are drawn into buffers taken from `buffers` when given (the receiver
// gives them back).
Result<void, Error> open_and_render_pdf(std::span<const std::uint8_t> bytes, float scale,
                                        const base::Sender<PdfRenderMsg>& sender, const RepaintRequest& repaint,
                                        bool send_page_sizes, const RenderFocus& render_focus_page,
                                        std::span<const PagePlan> plan = {},
                                        const std::shared_ptr<PageBuffers>& buffers = nullptr);

// One render job over a document already open, as open_and_render_pdf
// describes it after the opening.
struct OpenDocumentJob {
  float scale = 1;
  const base::Sender<PdfRenderMsg>& sender;
  const RepaintRequest& repaint;
  bool send_page_sizes = false;
  const RenderFocus& focus;
  std::span<const PagePlan> plan{};
  const std::shared_ptr<PageBuffers>& buffers;
};

// A page's ink box as a worker that keeps its document open knows it: from
// the largest picture of the page drawn yet (none: the page is blank), and
// that picture's pixels (0: none drawn yet).
struct KeptInkBox {
  std::optional<core::NormRect> box;
  std::uint64_t from_pixels = 0;
};

// What a worker that keeps its document open learns of its pages once: their
// sizes, and each page's ink box, worked out again only from a larger
// picture than the one it came from (a page first drawn small).
struct KeptPageFacts {
  std::optional<std::vector<std::pair<float, float>>> sizes;
  std::vector<KeptInkBox> bounds;
};

// Runs `job` over `doc`, the caller holding the library. The facts `kept`
// (when given) are used and added to; `superseded` (when given) is asked
// before each page, and a job it answers true for ends there (Done is sent).
void render_open_document(const Document& doc, const OpenDocumentJob& job, KeptPageFacts* kept = nullptr,
                          const std::function<bool()>& superseded = {});

}  // namespace tolvarine::render
