#include "tolvarine/render/document.hpp"

#include <string>
#include <system_error>

#include "library.hpp"
#include "tolvarine/render/context.hpp"

namespace tolvarine::render {
namespace {

using detail::caught_error;

struct Opened {
  fz_document* doc = nullptr;
  int page_count = 0;
  bool repaired = false;
};

// Opens the PDF that `stream` reads and counts its pages; the stream is
// dropped in any case.
Result<Opened, Error> open_pdf(fz_context* ctx, fz_stream* stream) {
  pdf_document* pdf = nullptr;
  fz_var(pdf);
  fz_try(ctx) { pdf = pdf_open_document_with_stream(ctx, stream); }
  fz_always(ctx) { fz_drop_stream(ctx, stream); }
  fz_catch(ctx) { return unexpected(caught_error(ctx, ErrorKind::format)); }

  // The empty user password has been tried already.
  if (pdf_needs_password(ctx, pdf)) {
    pdf_drop_document(ctx, pdf);
    return unexpected(Error{ErrorKind::password, "the document needs a password"});
  }
  // A file repaired into something without a page tree is no document; a
  // page tree of no pages is.
  int pages = 0;
  bool has_page_tree = false;
  fz_var(pages);
  fz_var(has_page_tree);
  fz_try(ctx) {
    has_page_tree = pdf_is_dict(ctx, pdf_dict_getp(ctx, pdf_trailer(ctx, pdf), "Root/Pages"));
    if (has_page_tree) pages = fz_count_pages(ctx, &pdf->super);
  }
  fz_catch(ctx) {
    Error error = caught_error(ctx, ErrorKind::format);
    pdf_drop_document(ctx, pdf);
    return unexpected(std::move(error));
  }
  if (!has_page_tree) {
    pdf_drop_document(ctx, pdf);
    return unexpected(Error{ErrorKind::format, "the document has no page tree"});
  }
  // A file whose cross-reference table had to be rebuilt (a truncated or
  // damaged file) opens with what could be found in it.
  return Opened{&pdf->super, pages, pdf_was_repaired(ctx, pdf) != 0};
}

}  // namespace

namespace detail {

Result<void, Error> check_page(const Document& doc, int index) {
  if (doc.handle() == nullptr) return unexpected(Error{ErrorKind::page, "the document was moved away"});
  if (index < 0 || index >= doc.page_count())
    return unexpected(Error{ErrorKind::page, "no page " + std::to_string(index) + " in a document of " +
                                                 std::to_string(doc.page_count()) + " pages"});
  return {};
}

}  // namespace detail

Result<Document, Error> Context::open_file(const std::filesystem::path& path) const {
  std::error_code ec;
  // Only a regular file: a directory would read as a damaged PDF, a pipe
  // could block for ever.
  if (!std::filesystem::is_regular_file(path, ec))
    return unexpected(Error{ErrorKind::file, "cannot open " + path.string() + ": " +
                                                 (ec ? ec.message() : std::string("not a regular file"))});
  fz_context* ctx = handle_->ctx;
  fz_stream* stream = nullptr;
  fz_var(stream);
  fz_try(ctx) { stream = fz_open_file(ctx, path.c_str()); }
  fz_catch(ctx) { return unexpected(caught_error(ctx, ErrorKind::file)); }
  auto opened = open_pdf(ctx, stream);
  if (!opened) return unexpected(std::move(opened.error()));
  return Document(std::make_unique<detail::DocumentHandle>(handle_, opened->doc), opened->page_count, opened->repaired);
}

Result<Document, Error> Context::open_bytes(std::span<const std::uint8_t> bytes) const {
  fz_context* ctx = handle_->ctx;
  fz_buffer* buffer = nullptr;
  fz_stream* stream = nullptr;
  fz_var(buffer);
  fz_var(stream);
  fz_try(ctx) {
    buffer = fz_new_buffer_from_copied_data(ctx, bytes.data(), bytes.size());
    stream = fz_open_buffer(ctx, buffer);
  }
  fz_always(ctx) { fz_drop_buffer(ctx, buffer); }
  fz_catch(ctx) { return unexpected(caught_error(ctx, ErrorKind::unspecified)); }
  auto opened = open_pdf(ctx, stream);
  if (!opened) return unexpected(std::move(opened.error()));
  return Document(std::make_unique<detail::DocumentHandle>(handle_, opened->doc), opened->page_count, opened->repaired);
}

Document::Document(std::unique_ptr<detail::DocumentHandle> document, int page_count, bool repaired)
    : document_(std::move(document)), page_count_(page_count), repaired_(repaired) {}
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;
Document::~Document() = default;

Result<PageSize, Error> Document::page_size(int index) const {
  if (auto in_range = detail::check_page(*this, index); !in_range) return unexpected(std::move(in_range.error()));
  fz_context* ctx = document_->context->ctx;
  fz_page* page = nullptr;
  fz_rect box{};
  fz_var(page);
  fz_var(box);
  fz_try(ctx) {
    page = fz_load_page(ctx, document_->doc, index);
    box = fz_bound_page(ctx, page);
  }
  fz_always(ctx) { fz_drop_page(ctx, page); }
  fz_catch(ctx) { return unexpected(caught_error(ctx, ErrorKind::page)); }
  return PageSize{box.x1 - box.x0, box.y1 - box.y0};
}

}  // namespace tolvarine::render
