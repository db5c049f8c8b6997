/*
 * Puts pages of another PDF or picture before or after the pages of the open document. A source is
 * read, turned into PDF bytes and handed to a detached worker, whose thumbnails arrive over a
 * channel that poll_add_pages_thumbs empties. PageAdditionsRecord holds the source, the range text
 * and the strip between frames. On confirmation the chosen pages are merged, the record is closed,
 * and finish_add_pages restarts the page render, moves the markups if the pages went on top and
 * saves a local file.
 */
#include <filesystem>
#include <iostream>
#include <system_error>
#include <thread>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/board/page_renders.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/page_additions/page_additions.hpp"
#include "tolvarine/client/page_additions/record.hpp"
#include "tolvarine/client/timeline/state.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/markup/doc/layers.hpp"
#include "tolvarine/core/pages/page_list.hpp"
#include "tolvarine/render/pages/page_copy.hpp"

namespace tolvarine::client::page_additions {
namespace fs = std::filesystem;

namespace {

// The view borrows the vector's bytes, so it must not outlive the vector or a change to it.
std::string_view as_text(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The sequence number of a stored "<sequence>:<count>"; none when the text
// does not read so.
std::optional<std::uint64_t> shift_sequence(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : std::string_view(text).substr(0, colon)) {
    // The bound is tested before multiplying, so value * 10 + 9 cannot overflow; the few largest
    // 64-bit numbers are refused as well. "12:3" gives 12, and the text after the colon is not
    // looked at.
    if (c < '0' || c > '9' || value > (UINT64_MAX - 9) / 10) return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

// The one-time copy of the file as it was before pages were first added.
void back_up_once(const fs::path& document) {
  const fs::path backup = add_pages_backup_path(document);
  std::error_code ec;
  // symlink_status does not follow links, so even a link with a missing target counts as an
  // existing backup.
  if (fs::exists(fs::symlink_status(backup, ec))) return;
  // copy_options::none refuses an existing target: a backup made meanwhile
  // is never replaced.
  if (!fs::copy_file(document, backup, fs::copy_options::none, ec) || ec)
    std::cerr << "Failed to back up original PDF: " << ec.message() << '\n';
}

}  // namespace

// "score.pdf" becomes "score.bak.pdf" in the same folder.
fs::path add_pages_backup_path(const fs::path& document) { return fs::path(document).replace_extension("bak.pdf"); }

std::string added_pages_text(std::uint64_t count) {
  return "Added " + std::to_string(count) + " page" + (count == 1 ? "" : "s");
}

void pick_add_pages_source(app::AppState& state, toolkit::Context& context) {
  if (state.test_driver_active) return;
  const platform::FileFilter filter{"PDF or picture", {"pdf", "png", "jpg", "jpeg", "webp", "gif", "bmp", "tiff"}};
  auto answer = chrome::file_dialogs(state).open_file("Add Pages", filter);
  if (!answer) return app::set_status_text(state, answer.error());
  // An answer without a path is no error: nothing is opened and no status is set.
  if (*answer) open_add_pages_source(state, context, **answer);
}

// Each step that can fail comes before the record is touched, so a source that cannot be opened
// leaves the record's earlier contents in place.
void open_add_pages_source(app::AppState& state, toolkit::Context& context, const fs::path& path) {
  auto bytes = base::read_regular_file(path, app::kMaxOpenedFileSize);
  if (!bytes) return app::set_status_text(state, "Could not read that file: " + bytes.error().reason);
  auto pdf = chrome::picture_bytes_to_pdf(path, std::move(*bytes));
  if (!pdf) return app::set_status_text(state, pdf.error());

  auto [tx, rx] = base::make_channel<render::PageStripMsg>();
  auto progress = std::make_shared<render::PageStripProgress>();
  auto buffers = std::make_shared<render::PageBuffers>();
  try {
    // The thread gets its own copy of the PDF bytes, because the record takes the original by move
    // below.
    std::thread(
        render::add_pages_thumbnail_worker, std::move(tx), *pdf,
        [repaint = context.repaint_handle()] { repaint.request_repaint(); }, progress, buffers)
        .detach();
  } catch (const std::system_error& e) {
    // Without its strip the window would wait for ever: it stays closed.
    return app::set_status_text(state,
                                std::string("Could not show the pages: failed to spawn thread (") + e.what() + ")");
  }
  auto& a = app::record_of<page_additions::PageAdditionsRecord>(state);
  a.add_pages_source_pages = 0;
  a.add_pages_thumbs.clear();
  a.add_pages_error.reset();
  // The range starts afresh with each source, while add_pages_append is not set here and keeps the
  // side chosen last.
  a.add_pages_range_text = "all";
  a.add_pages_source_path = path;
  a.add_pages_source_pdf = std::move(*pdf);
  a.add_pages_strip_scroll = 0;
  a.add_pages_open = true;
  // Replacing the receiver drops that of an earlier source, so its late pictures cannot land in
  // this strip.
  a.add_pages_thumbs_rx = std::move(rx);
  a.add_pages_thumbs_progress = std::move(progress);
  a.add_pages_thumbs_buffers = std::move(buffers);
}

// Empties the channel on each call without waiting. The page count sizes the strip, and pictures
// then replace placeholders by page index, so a picture is of use only after the count.
void poll_add_pages_thumbs(app::AppState& state, toolkit::Context& context) {
  auto& a = app::record_of<page_additions::PageAdditionsRecord>(state);
  if (!a.add_pages_thumbs_rx) return;
  while (true) {
    auto msg = a.add_pages_thumbs_rx->try_recv();
    if (!msg) {
      // The channel is closed and drained: without the receiver, later calls return at once.
      if (msg.error() == base::RecvError::Disconnected) {
        a.add_pages_thumbs_rx.reset();
        a.add_pages_thumbs_buffers->release();
      }
      return;
    }
    if (const auto* count = std::get_if<render::StripPageCount>(&*msg)) {
      // A white placeholder a page until its picture comes.
      a.add_pages_source_pages = count->pages;
      a.add_pages_thumbs.clear();
      for (std::uint64_t i = 0; i < count->pages; ++i)
        a.add_pages_thumbs.push_back(context.textures().load("merge_preview_" + std::to_string(i) + "_ph",
                                                             toolkit::Image::solid(1, 1, {255, 255, 255, 255})));
    } else if (auto* picture = std::get_if<render::StripPicture>(&*msg)) {
      // A picture beyond the announced count or without pixels is skipped, so an existing
      // placeholder stays.
      if (picture->page >= a.add_pages_thumbs.size() || picture->image.pixels.empty()) continue;
      toolkit::Image image{picture->image.width, picture->image.height, std::move(picture->image.pixels)};
      // The image is passed without a move, because its pixel buffer is handed back to the
      // worker's pool right after.
      auto texture = context.textures().load_kept("merge_preview_" + std::to_string(picture->page), image);
      // The next picture is drawn into the same buffer.
      a.add_pages_thumbs_buffers->give(std::move(image.rgba));
      if (texture) a.add_pages_thumbs[picture->page] = std::move(texture);
    } else {
      a.add_pages_error = "Could not read that PDF: " + std::get<render::StripFailed>(*msg).text;
    }
  }
}

// Returns 0 when it stops before the merge is ready, and the window then stays open. A bad range,
// a failed copy or an empty choice also leaves its text in add_pages_error.
std::uint64_t confirm_add_pages(app::AppState& state, toolkit::Context& context) {
  auto& a = app::record_of<page_additions::PageAdditionsRecord>(state);
  // The text is parsed again here, so the pages come from the range as it stands now and not from
  // the list the window drew with.
  auto pages = core::parse_page_list(a.add_pages_range_text, a.add_pages_source_pages);
  if (!pages) {
    a.add_pages_error = core::page_list_error_text(pages.error());
    return 0;
  }
  if (!state.document.pdf_bytes || !a.add_pages_source_pdf) return 0;
  auto copied = render::copy_pdf_pages(*state.document.pdf_bytes, *a.add_pages_source_pdf, *pages, a.add_pages_append);
  if (!copied) {
    a.add_pages_error = "PDF error: " + copied.error().message;
    return 0;
  }
  auto* merged = std::get_if<render::Copied>(&*copied);
  if (!merged) {
    a.add_pages_error = "No pages selected";
    return 0;
  }
  const bool append = a.add_pages_append;
  const std::uint64_t count = pages->size();
  // Closing drops the source PDF; by now the merged bytes, the count and the side are held in
  // locals.
  close_add_pages(state);
  finish_add_pages(state, context, std::move(merged->bytes), count, append);
  return count;
}

void close_add_pages(app::AppState& state) {
  auto& a = app::record_of<page_additions::PageAdditionsRecord>(state);
  a.add_pages_open = false;
  a.add_pages_source_pdf.reset();
  a.add_pages_source_path.reset();
  a.add_pages_source_pages = 0;
  a.add_pages_thumbs.clear();
  // The detached worker is not waited for; dropping the receiver only ends this side of the
  // channel.
  a.add_pages_thumbs_rx.reset();
  a.add_pages_thumbs_buffers->release();
  a.add_pages_thumbs_progress.reset();
  a.add_pages_error.reset();
}

// Leaves a "<sequence>:<count>" entry in the room metadata: after "4:2", adding three pages writes
// "5:3". A missing or unreadable entry starts again at 1.
void record_page_shift(app::AppState& state, std::uint64_t count) {
  if (count == 0 || !state.document.markup_doc) return;
  crdt::Doc& doc = *state.document.markup_doc;
  auto facts = doc.get_or_create_map(core::markup_maps::room_metadata);
  std::uint64_t sequence = 1;
  {
    // The inner block ends the read transaction before the write transaction is opened.
    auto txn = doc.read();
    if (const crdt::Value* stored = facts.get(txn, core::kLastPageShiftKey))
      if (const std::string* text = stored->as_text())
        if (auto last = shift_sequence(*text)) sequence = *last + 1;
  }
  auto txn = doc.write();
  (void)facts.insert(txn, core::kLastPageShiftKey,
                     crdt::Value::text(std::to_string(sequence) + ":" + std::to_string(count)));
  txn.commit();
  app::record_of<page_additions::PageAdditionsRecord>(state).last_page_shift_seq = sequence;
}

void finish_add_pages(app::AppState& state, toolkit::Context& context, std::vector<std::uint8_t> merged,
                      std::uint64_t count, bool append) {
  auto& d = state.document;
  // A read-only room, an open timeline or a missing markup document stops the work before anything
  // is changed.
  if (d.room_read_only || app::record_of<timeline::TimelineState>(state).open || !d.markup_doc) return;
  // The render starts first: a thread that cannot start leaves the
  // document, its marks and its file as they were.
  const bool blank_score = d.blank_score_open;
  const auto blank_color = d.document_blank_color;
  std::optional<std::vector<std::uint8_t>> previous = std::move(d.pdf_bytes);
  try {
    board::start_page_render_worker(state, context, merged);
  } catch (const std::system_error& e) {
    d.pdf_bytes = std::move(previous);
    d.blank_score_open = blank_score;
    d.document_blank_color = blank_color;
    return app::set_status_text(state,
                                std::string("Could not add the pages: failed to spawn thread (") + e.what() + ")");
  }
  // The blank-score flag and colour are put back on success as on failure, so starting the render
  // cannot change them.
  d.blank_score_open = blank_score;
  d.document_blank_color = blank_color;
  if (!append) {
    // Pages put on top push the markups down by the same count, capped at 65535 to fit the 16-bit
    // parameter. The view follows its page: with three pages added, page index 4 becomes 7.
    core::shift_markup_pages(*d.markup_doc, static_cast<std::uint16_t>(std::min<std::uint64_t>(count, UINT16_MAX)));
    record_page_shift(state, count);
    d.current_page += count;
    d.pending_page_jump = d.current_page;
  }
  // The PDF bytes an annotation file held are no part of the markup
  // document: they are carried over, then replaced below.
  std::optional<core::Bytes> embedded = std::move(d.markup.embedded_pdf);
  // Read only after the shift, so the in-memory markup already has the new page numbers; the undo
  // manager is likewise replaced after it.
  d.markup = core::read_markup_doc(*d.markup_doc);
  d.markup.embedded_pdf = std::move(embedded);
  d.markup_undo = core::new_markup_undo_manager(d.markup_doc);
  // A room's copy goes to the others with the room's own messages; here
  // only a local file is rewritten.
  if (!app::is_room(d) && !d.path.empty()) {
    // The backup must come before the save, which writes over the original.
    back_up_once(d.path);
    if (auto saved = base::save_file(d.path, as_text(merged)); !saved) {
      std::cerr << "Failed to write merged PDF: " << saved.error() << '\n';
      // Leaving here skips the annotations, so markups moved down are not saved beside a PDF that
      // lacks the new pages.
      return app::set_status_text(state, "Could not save the merged PDF: " + saved.error());
    }
    // Only a markup that already carried PDF bytes gets the merged ones; otherwise none are added.
    if (d.markup.embedded_pdf) d.markup.embedded_pdf = core::Bytes(merged.begin(), merged.end());
    app::save_annotations(state, false);
  }
  app::set_status_text(state, added_pages_text(count));
}

}  // namespace tolvarine::client::page_additions
