#pragma once
// The one way this module reaches MuPDF. Its errors travel by longjmp:
// between fz_try and fz_catch only C calls run (no object with a
// destructor is made there), and every caught error becomes an Error before
// it leaves a function of this module.

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <memory>

#include "tolvarine/render/error.hpp"

namespace tolvarine::render::detail {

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

// The error just caught in `ctx`: its message, and `kind` unless the
// library ran out of memory.
Error caught_error(fz_context* ctx, ErrorKind kind);

}  // namespace tolvarine::render::detail
