#include "tolvarine/client/frame/page_render.hpp"
#include "tolvarine/client/board/page_renders.hpp"

#include <algorithm>
#include <chrono>
#include <type_traits>
#include <variant>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/error_reports.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/board/page_plan.hpp"
#include "tolvarine/client/records/board_record.hpp"

namespace tolvarine::client::frame {
using app::AppState;

namespace {

// A render that failed: the document stays open, editable and savable (its
// bytes are kept for the annotation file), but no render starts from these
// bytes again. The service hears of it as `report`.
void render_failed(AppState& state, std::string text, std::string report) {
  app::submit_error_report(state, std::move(report));
  auto& d = app::record_of<app::DocumentRecord>(state);
  d.page_render_rx.reset();
  d.page_render_started.reset();
  d.render_failed = true;
  app::set_status_text(state, std::move(text));
}

// The running render has sent page `page` (or its part in view).
void drawn(records::BoardRecord& b, std::uint64_t page, bool part) {
  const auto it = std::find_if(b.pages_drawing.begin(), b.pages_drawing.end(),
                               [&](const render::PagePlan& p) { return p.page == page && p.part.has_value() == part; });
  if (it != b.pages_drawing.end()) b.pages_drawing.erase(it);
}

}  // namespace

void watch_page_render(AppState& state, toolkit::Context& context, toolkit::Clock::time_point now) {
  auto& d = app::record_of<app::DocumentRecord>(state);
  board::note_screen_scale(state, context);
  // The pages left (a room's score goes before the next comes): the worker
  // goes with the document it holds open, and the pictures it drew with it.
  if (auto& b = app::record_of<records::BoardRecord>(state); !d.pdf_bytes && b.render_worker)
    records::drop_page_pictures(b);
  // A new render once the zoom has settled: the frame that starts it is
  // asked for, as no input need come after the zoom's.
  if (d.zoom_changed_at && now - *d.zoom_changed_at <= kZoomSettle)
    context.request_repaint_after(*d.zoom_changed_at + kZoomSettle + std::chrono::milliseconds(1) - now);
  if (d.zoom_changed_at && now - *d.zoom_changed_at > kZoomSettle) {
    d.zoom_changed_at.reset();
    if (d.pdf_bytes && !d.render_failed) {
      // Only the pages whose picture is not what the new zoom wants.
      if (auto plan = board::pages_to_redraw(state); !plan.empty()) {
        board::spawn_page_render(state, context, false, std::move(plan));
        d.page_render_started = now;
      }
    }
  }
  // The watch covers the time until the worker's first message.
  if (d.page_render_rx && d.page_render_started && now - *d.page_render_started > kRenderHangLimit) {
    render_failed(state, kRenderHungText, "PDF Load Error: Worker thread hung (Gatekeeper block or infinite loop).");
    return;
  }
  auto& b = app::record_of<records::BoardRecord>(state);
  while (d.page_render_rx) {
    auto msg = d.page_render_rx->try_recv();
    if (!msg) {
      if (msg.error() != base::RecvError::Disconnected) break;
      render_failed(state, "Failed to load PDF: thread panicked",
                    "PDF Load Error: Worker thread panicked and disconnected.");
      return;
    }
    d.page_render_started.reset();
    std::visit(
        [&](auto& m) {
          using M = std::decay_t<decltype(m)>;
          if constexpr (std::is_same_v<M, app::PdfRenderMsg::PageSizes>) {
            d.page_sizes = std::move(m.sizes);
            if (m.repaired) app::set_status_text(state, kRepairedPdfText);
            d.page_boxes.assign(d.page_sizes.size(), std::nullopt);
            b.page_errors.clear();
            records::reset_page_textures(b, context.textures(), d.page_sizes.size());
            // The board shows the current page of these pages, not the place
            // its scroll had in the pages before.
            if (!d.page_sizes.empty() && b.pending_go_to.kind == records::GoToKind::None)
              b.scroll_to_page = std::min<std::uint64_t>(d.current_page, d.page_sizes.size() - 1);
          } else if constexpr (std::is_same_v<M, app::PdfRenderMsg::PageImage>) {
            drawn(b, m.page_index, m.part.has_value());
            toolkit::Image image{m.image.width, m.image.height, std::move(m.image.pixels)};
            if (m.part) {
              const auto whole = m.page_index < d.page_sizes.size()
                                     ? render::render_target_size(d.page_sizes[m.page_index].first,
                                                                  d.page_sizes[m.page_index].second, m.scale)
                                     : std::nullopt;
              if (whole)
                records::store_view_piece(b, context.textures(), m.page_index, m.scale, *m.part, *whole, image);
              b.page_buffers->give(std::move(image.rgba));
              return;
            }
            b.page_errors.erase(m.page_index);
            const bool stored = records::store_page_image(b, context.textures(), m.page_index, image);
            // The next page is drawn into the same buffer.
            b.page_buffers->give(std::move(image.rgba));
            // A picture that could not be kept is not asked for again.
            if (m.page_index < b.page_scales.size())
              b.page_scales[m.page_index] = stored ? m.scale : board::kPageNotDrawn;
          } else if constexpr (std::is_same_v<M, app::PdfRenderMsg::ContentBounds>) {
            if (m.page_index < d.page_boxes.size()) d.page_boxes[m.page_index] = m.bounds;
          } else if constexpr (std::is_same_v<M, app::PdfRenderMsg::PageError>) {
            drawn(b, m.page_index, false);
            drawn(b, m.page_index, true);
            if (m.page_index < b.page_textures.size()) b.page_errors[m.page_index] = std::move(m.text);
            if (m.page_index < b.page_scales.size()) b.page_scales[m.page_index] = board::kPageNotDrawn;
          } else if constexpr (std::is_same_v<M, app::PdfRenderMsg::Done>) {
            d.page_render_rx.reset();
            b.pages_drawing.clear();
          } else {
            render_failed(state, "Failed to load PDF: " + m.text, "PDF Load Error: " + m.text);
          }
        },
        msg->value);
  }
  if (b.view_piece && !board::view_piece_wanted(state)) b.view_piece.reset();
  start_page_renders(state, context);
}

void start_page_renders(AppState& state, toolkit::Context& context) {
  auto& d = app::record_of<app::DocumentRecord>(state);
  auto& b = app::record_of<records::BoardRecord>(state);
  // A page come into view that the running render will not draw (a jump)
  // starts a render of its own at once: the running one is dropped, and the
  // page it is drawing is its last.
  if (d.page_render_rx && d.pdf_bytes && !d.render_failed && !d.zoom_changed_at &&
      b.page_scales.size() == d.page_sizes.size() && !d.page_sizes.empty()) {
    auto plan = board::pages_to_redraw(state);
    if (!plan.empty() && !b.pages_drawing.empty() &&
        std::count(b.visible_pages.begin(), b.visible_pages.end(), plan.front().page) &&
        std::none_of(b.pages_drawing.begin(), b.pages_drawing.end(),
                     [&](const render::PagePlan& p) { return p.page == plan.front().page; }))
      board::spawn_page_render(state, context, false, std::move(plan));
  }
  // Idle: the pages that came near the view are drawn sharp, those that left
  // it small again, and those far from it give their pictures back, so that
  // memory stays bounded at any zoom and after any jump.
  if (!d.page_render_rx && d.pdf_bytes && !d.render_failed && !d.zoom_changed_at && !d.page_sizes.empty() &&
      b.page_scales.size() == d.page_sizes.size()) {
    for (std::size_t page : board::pages_to_give_back(state))
      records::give_back_page_picture(b, context.textures(), page);
    auto plan = board::pages_to_redraw(state);
    if (!plan.empty()) board::spawn_page_render(state, context, false, std::move(plan));
    else records::trim_page_spares(b);
  }
}

}  // namespace tolvarine::client::frame
