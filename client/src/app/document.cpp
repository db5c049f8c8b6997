// Opening, saving and closing the document, and the page-render worker.
#include <cstdio>
#include <fstream>
#include <thread>

#include "tolvarine/base/hash.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/sidecar/file.hpp"
#include "tolvarine/render/context.hpp"
#include "tolvarine/render/document.hpp"

namespace tolvarine::client::app {
namespace fs = std::filesystem;
namespace {

std::optional<std::vector<std::uint8_t>> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

fs::path annotation_path(const fs::path& pdf) {
  fs::path p = pdf;
  return p.replace_extension("zelk");
}

bool same_file(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

// Keeps the bytes of an annotation file that is about to be rewritten aside,
// so that nothing the user had is lost, and says so in the status line.
bool keep_annotation_file(AppState& state, const AnnotationFileToKeep& keep) {
  auto kept = core::keep_sidecar_aside(keep.path, keep.why);
  if (!kept) {
    std::fprintf(stderr, "Failed to autosave .zelk file: %s\n", kept.error().c_str());
    set_status_text(state, "The annotation file " + base::utf8_lossy(keep.path.filename().string()) +
                               " was not saved: " + kept.error());
    return false;
  }
  if (keep.why == core::SidecarAside::Rejected)
    set_status_text(state, "The annotation file " + base::utf8_lossy(keep.path.filename().string()) +
                               " could not be read; it was kept as " + base::utf8_lossy(kept->filename().string()));
  else set_status_text(state, core::sidecar_kept_notice(keep.path, *kept, keep.how_read));
  return true;
}

}  // namespace

std::uint64_t markup_fingerprint(const crdt::Doc& doc) {
  auto txn = const_cast<crdt::Doc&>(doc).read();
  auto update = txn.encode_state_as_update_v1();
  return base::document_content_hash(update);
}

void autosave_sidecar(AppState& state) {
  auto& d = state.document;
  if (!is_local(d) || d.path.empty() || !d.pdf_bytes) return;
  std::uint64_t fingerprint = markup_fingerprint(*d.markup_doc);
  if (d.last_autosave_fingerprint == fingerprint) return;
  core::SidecarState sidecar = core::read_markup_doc(*d.markup_doc);
  fs::path file = annotation_path(d.path);
  std::error_code ec;
  bool exists = fs::exists(file, ec);
  const auto& keep = d.annotation_file_to_keep;
  bool keep_in_place = keep && exists && same_file(keep->path, file);
  bool rejected_in_place = keep_in_place && keep->why == core::SidecarAside::Rejected;
  auto empty = core::encode_sidecar(core::new_markup_state());
  auto encoded = core::encode_sidecar(sidecar);
  if (!encoded || !empty) return;  // an encoding failure: no file this time
  if (encoded->size() == empty->size() && (!exists || rejected_in_place)) {
    // Nothing to keep: no new file, and an unreadable one stays as it is.
    d.last_autosave_fingerprint = fingerprint;
    return;
  }
  if (keep_in_place) {
    if (!keep_annotation_file(state, *keep)) return;
    d.annotation_file_to_keep.reset();
  }
  sidecar.embedded_pdf = *d.pdf_bytes;
  sidecar.pdf_path = base::utf8_lossy(d.path.string());
  if (auto saved = core::save_sidecar(file, sidecar); !saved) {
    std::fprintf(stderr, "Failed to autosave .zelk file: %s\n", saved.error().c_str());
    return;
  }
  d.last_autosave_fingerprint = fingerprint;
}

void save_annotations(AppState& state) {
  auto& d = state.document;
  if (!is_local(d)) return;
  d.last_autosave_fingerprint.reset();
  autosave_sidecar(state);
  if (!d.last_autosave_fingerprint) set_status_text(state, "Could not save the annotation file");
}

void write_annotation_file(core::SidecarState& sidecar, const fs::path& pdf) {
  sidecar.pdf_path = base::utf8_lossy(pdf.string());
  (void)core::save_sidecar(annotation_path(pdf), sidecar);
}

void start_page_render_worker(AppState& state, toolkit::Context& context, std::vector<std::uint8_t> bytes) {
  auto& d = state.document;
  d.blank_score_open = false;
  d.document_blank_color.reset();
  d.pdf_bytes = std::move(bytes);
  d.render_failed = false;
  spawn_page_render(state, context);
}

void spawn_page_render(AppState& state, toolkit::Context& context) {
  auto& d = state.document;
  if (!d.pdf_bytes) return;
  auto [tx, rx] = base::make_channel<PdfRenderMsg>();
  d.page_render_rx = std::move(rx);
  auto repaint = context.repaint_handle();
  std::thread([tx = std::move(tx), copy = *d.pdf_bytes, repaint]() mutable {
    auto send = [&](PdfRenderMsg msg) {
      (void)tx.send(std::move(msg));
      repaint.request_repaint();
    };
    auto ctx = render::Context::create();
    if (!ctx) return send(RenderError{ctx.error().message});
    auto doc = ctx->open_bytes(copy);
    if (!doc) return send(RenderError{doc.error().message});
    PageSizeMsg sizes;
    for (int i = 0; i < doc->page_count(); ++i) {
      auto size = doc->page_size(i);
      sizes.sizes.emplace_back(size ? size->width : 0.0f, size ? size->height : 0.0f);
    }
    send(std::move(sizes));
    send(RenderDone{});
  }).detach();
  d.page_render_started = toolkit::Clock::now();
}

void load_annotation_file(AppState& state, const fs::path& pdf) {
  auto& d = state.document;
  d.annotation_file_to_keep.reset();
  fs::path file = annotation_path(pdf);
  auto opened = core::open_sidecar_file(file);
  if (opened) {
    d.markup = std::move(opened->state);
    core::write_markup_doc(d.markup, *d.markup_doc);
    d.markup_undo->clear();
    d.last_autosave_fingerprint = markup_fingerprint(*d.markup_doc);
    if (opened->keep_before_save())
      d.annotation_file_to_keep = AnnotationFileToKeep{file, core::SidecarAside::Original, opened->how_read()};
  } else if (!opened.error().missing) {
    d.annotation_file_to_keep = AnnotationFileToKeep{file, core::SidecarAside::Rejected, {}};
    set_status_text(state, opened.error().message());
  }
}

void open_document(AppState& state, toolkit::Context& context, const fs::path& path) {
  std::string ext = path.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext != ".pdf") {
    set_status_text(state, "Cannot open " + base::utf8_lossy(path.filename().string()) + ": not a PDF score");
    return;
  }
  auto bytes = read_file(path);
  if (!bytes) {
    set_status_text(state, "Could not read " + base::utf8_lossy(path.string()));
    return;
  }
  autosave_sidecar(state);
  auto& d = state.document;
  reset_markup(d);
  d.path = path;
  d.last_autosave_fingerprint.reset();
  d.page_sizes.clear();
  load_annotation_file(state, path);
  start_page_render_worker(state, context, std::move(*bytes));
  d.source = LocalDocument{};
  d.room_read_only = false;
  (void)core::record_history_item(state.history, base::utf8_lossy(path.string()), core::HistoryItemType::LocalPdf,
                                  d.zoom, std::nullopt, std::nullopt);
}

void close_document(AppState& state) {
  autosave_sidecar(state);
  auto& d = state.document;
  d.last_autosave_fingerprint.reset();
  d.annotation_file_to_keep.reset();
  d.source = NoDocument{};
  d.room_read_only = false;
  d.pdf_bytes.reset();
  d.page_sizes.clear();
  d.page_render_rx.reset();
  d.page_render_started.reset();
  d.zoom_changed_at.reset();
  reset_markup(d);
}

}  // namespace tolvarine::client::app
