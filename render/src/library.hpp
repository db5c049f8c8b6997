#pragma once
// The one way this module reaches MuPDF. Its errors travel by longjmp:
// between fz_try and fz_catch only C calls run (no object with a
// destructor is made there), and every caught error becomes an Error before
// it leaves a function of this module.

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <cstdlib>
#include <memory>
#include <mutex>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/render/document.hpp"
#include "tolvarine/render/error.hpp"
#include "tolvarine/render/search/text_search.hpp"

namespace tolvarine::render::detail {

// Whether the environment turns the PDF library off for the searches, the
// bar pictures and the library thumbnails (kSkipSearchVariable set to any
// valid text): they then find and draw nothing.
inline bool pdf_library_skipped() {
  const char* value = std::getenv(kSkipSearchVariable);
  return value != nullptr && base::is_valid_utf8(value);
}

// A clone of the process's base context, for one thread at a time.
struct ContextHandle {
  fz_context* ctx = nullptr;
  explicit ContextHandle(fz_context* c) : ctx(c) {}
  ContextHandle(const ContextHandle&) = delete;
  ContextHandle& operator=(const ContextHandle&) = delete;
  ~ContextHandle() { fz_drop_context(ctx); }
};

// An open document and the context it was opened with, which it keeps
// alive.
struct DocumentHandle {
  std::shared_ptr<ContextHandle> context;
  fz_document* doc = nullptr;
  DocumentHandle(std::shared_ptr<ContextHandle> c, fz_document* d) : context(std::move(c)), doc(d) {}
  DocumentHandle(const DocumentHandle&) = delete;
  DocumentHandle& operator=(const DocumentHandle&) = delete;
  ~DocumentHandle() { fz_drop_document(context->ctx, doc); }
};

// The library's handles behind a Document of this module.
inline fz_context* context_of(const Document& doc) { return doc.handle()->context->ctx; }
inline fz_document* document_of(const Document& doc) { return doc.handle()->doc; }

// Whether the page exists in the document: the error of that page when not.
Result<void, Error> check_page(const Document& doc, int index);

// The error just caught in `ctx`: its message, and `kind` unless the
// library ran out of memory.
Error caught_error(fz_context* ctx, ErrorKind kind);

// One piece of work with documents at a time in the whole process: a render
// job, a text search, a page copy, a thumbnail. Each holds this lock from
// before it opens its first document until it has closed its last, so a newer
// job waits until the one before it has finished the page it is on. Never
// taken twice by one thread.
std::unique_lock<std::mutex> hold_library();

}  // namespace tolvarine::render::detail
