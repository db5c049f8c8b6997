/*
 * Adds blank pages to the open score or makes a new score of blank pages, both through one dialog.
 * The two open functions fill the dialog state kept in the page additions record, and
 * run_blank_page_modal shows it until the user decides. A confirmed answer goes either to
 * create_blank_score, which writes a PDF and asks where to save it, or to insert_blank_pages,
 * which merges blank pages into the bytes of the open document. The confirmed colour is kept in
 * the history settings and is the starting colour of the next new score.
 */
#include <cstdio>
#include <filesystem>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/page_additions/blank_pages_modal.hpp"
#include "tolvarine/client/page_additions/page_additions.hpp"
#include "tolvarine/client/page_additions/record.hpp"
#include "tolvarine/core/library/worker/actions.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/render/blank_pages/blank_pdf.hpp"
#include "tolvarine/render/pages/page_copy.hpp"

namespace tolvarine::client::page_additions {
namespace fs = std::filesystem;

namespace {

using Rgb = std::array<std::uint8_t, 3>;

constexpr std::uint32_t kDefaultBlankColor = 0x13161a;  // packed: #1a1613
constexpr Rgb kPresetColors[] = {
    {0x12, 0x0f, 0x0c}, {0x1a, 0x16, 0x13}, {0xf4, 0xec, 0xd8},
    {0xfa, 0xf6, 0xee}, {0xfd, 0xfb, 0xf7}, {0xff, 0xff, 0xff},
};

// Red goes into the lowest byte, so {0x1a, 0x16, 0x13} gives 0x13161a, the layout
// packed_color_text reads back.
std::uint32_t packed(const Rgb& c) { return c[0] | std::uint32_t{c[1]} << 8 | std::uint32_t{c[2]} << 16; }

// The colour in the recent item of the file, saved with the settings.
void set_history_blank_color(app::AppState& state, const fs::path& pdf, const Rgb& color) {
  // Matches only local PDF items whose id is the path as lossy UTF-8. Without such an item no
  // colour is stored, and none is added.
  const std::string id = base::utf8_lossy(pdf.string());
  for (auto& item : state.history.config.items)
    if (item.id == id && item.item_type == core::HistoryItemType::LocalPdf) item.blank_color = color;
  (void)core::save_history_config(state.history);
}

// Saves the new score where the user chose and opens it.
void save_blank_score(app::AppState& state, toolkit::Context& context, fs::path path, std::string_view bytes,
                      std::uint64_t count, const Rgb& color) {
  if (!path.has_extension()) path += ".pdf";
  if (auto saved = base::save_file(path, bytes); !saved)
    return app::set_status_text(state, "Could not save the new score: " + saved.error());
  // The open comes first because the lines after it write to state.document, which has to be the
  // new score by then.
  app::open_document(state, context, path);
  set_history_blank_color(state, path, color);
  state.document.blank_score_open = true;
  state.document.document_blank_color = color;
  app::set_status_text(state, "New blank score \u2014 " + std::to_string(count) + (count == 1 ? " page" : " pages"));
}

void create_blank_score(app::AppState& state, toolkit::Context& context, std::uint64_t count, const Rgb& color) {
  auto pdf = render::write_blank_pdf({count, 612, 792, color});
  if (!pdf) return app::set_status_text(state, render::blank_pdf_error_text(pdf.error()));
  if (state.test_session || state.test_driver_active) return;
  // Shared ownership keeps the bytes alive for the callback, which may run after this function has
  // returned.
  auto bytes = std::make_shared<const std::string>(pdf->begin(), pdf->end());
  auto answer = chrome::save_file_dialog(
      state, "Save the new score", "Blank Score.pdf", platform::FileFilter{"PDF Document", {"pdf"}},
      [bytes, count, color](app::AppState& s, toolkit::Context& c, const fs::path& path) {
        save_blank_score(s, c, path, *bytes, count, color);
      });
  if (!answer) return app::set_status_text(state, answer.error());
  // Only a path handed back directly is saved here; the callback does the same save for a path
  // delivered to it.
  if (*answer) save_blank_score(state, context, **answer, *bytes, count, color);
}

}  // namespace

std::string packed_color_text(std::uint32_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
  return text;
}

void open_blank_page_modal(app::AppState& state) {
  const auto& d = state.document;
  const Rgb color = d.document_blank_color.value_or(Rgb{0x1a, 0x16, 0x13});
  BlankPagesDialog dialog;
  dialog.color_text = packed_color_text(d.document_blank_color ? packed(color) : kDefaultBlankColor);
  dialog.page_count = 1;
  // Without a document colour the default is the second preset, so custom_color comes out false.
  dialog.custom_color = std::find(std::begin(kPresetColors), std::end(kPresetColors), color) == std::end(kPresetColors);
  dialog.place = BlankPagesPlace::Append;
  dialog.color = color;
  app::record_of<page_additions::PageAdditionsRecord>(state).blank_score_dialog = std::move(dialog);
}

void open_new_score_blank_modal(app::AppState& state) {
  // Starts from the colour last confirmed in either use of the dialog, not from the open
  // document's colour.
  const Rgb color = state.history.config.last_blank_page_color;
  const core::library::BlankPageColour shown = core::library::blank_page_colour(color);
  BlankPagesDialog dialog;
  dialog.color_text = shown.text;
  dialog.custom_color = shown.custom;
  dialog.page_count = 1;
  dialog.place = BlankPagesPlace::NewScore;
  dialog.color = color;
  app::record_of<page_additions::PageAdditionsRecord>(state).blank_score_dialog = std::move(dialog);
}

void run_blank_page_modal(app::AppState& state, toolkit::Context& context) {
  auto& dialog = app::record_of<page_additions::PageAdditionsRecord>(state).blank_score_dialog;
  if (!dialog) return;
  const page_additions::BlankPageChoice answer = page_additions::show_blank_page_modal(context, *dialog);
  // 2 means still open, 1 confirmed, and other values close the dialog without an action. The
  // answer is a separate value, so resetting the dialog first does not touch it.
  if (answer.decision == 2) return;
  dialog.reset();
  if (answer.decision != 1) return;
  // Remembered before any PDF is written, so the colour stays even when the insertion or the save
  // then fails.
  state.history.config.last_blank_page_color = answer.background;
  (void)core::save_history_config(state.history);
  const std::uint64_t count = answer.page_count;
  if (answer.placement == BlankPagesPlace::NewScore)
    return create_blank_score(state, context, count, answer.background);
  insert_blank_pages(state, context, count, answer.background, answer.placement == BlankPagesPlace::Append);
}

void insert_blank_pages(app::AppState& state, toolkit::Context& context, std::uint64_t count, Rgb color, bool append) {
  const auto& d = state.document;
  if (!d.pdf_bytes) return;
  float width = 612, height = 792;
  // The blank pages take the size of the first page; a missing or non-positive size leaves 612 by
  // 792.
  if (!d.page_sizes.empty() && d.page_sizes.front().first > 0 && d.page_sizes.front().second > 0)
    std::tie(width, height) = d.page_sizes.front();
  auto blank = render::write_blank_pdf({count, width, height, color});
  if (!blank) return app::set_status_text(state, render::blank_pdf_error_text(blank.error()));
  // Selects every page of the blank PDF by zero-based index: a count of 3 gives 0, 1, 2.
  std::vector<std::uint64_t> pages(count);
  for (std::uint64_t i = 0; i < count; ++i) pages[i] = i;
  auto copied = render::copy_pdf_pages(*d.pdf_bytes, *blank, pages, append);
  if (!copied) return app::set_status_text(state, "PDF error: " + copied.error().message);
  auto* merged = std::get_if<render::Copied>(&*copied);
  if (!merged) return app::set_status_text(state, "No pages selected");
  finish_add_pages(state, context, std::move(merged->bytes), count, append);
}

}  // namespace tolvarine::client::page_additions
