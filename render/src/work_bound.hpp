#pragma once
// The bound on the work of one page: a device between the page's interpreter
// and the drawing device that counts what passes, estimates what each path
// will cost the rasteriser before it reaches it, and once the page's budget
// is spent passes nothing more (only the closing calls of what it already
// passed on) and asks the interpreter to stop through the cookie.

#include <mupdf/fitz.h>

#include "tolvarine/render/document.hpp"

namespace tolvarine::render::detail {

// Why a page stopped being drawn.
enum class BoundReached : int { none = 0, time, operations, edge_rows };

// A bounding device over `target` (which it keeps), counting against
// `budget`; `cookie` is the one the page runs with, `height` the height of the
// picture in device space (edges are counted where they cross it). May throw
// (the library's way).
fz_device* new_bounded_device(fz_context* ctx, fz_device* target, fz_cookie* cookie, const RenderBudget& budget,
                              float height);

// What stopped the drawing through the bounding device, none while nothing did.
BoundReached bound_reached(fz_device* bounded);

}  // namespace tolvarine::render::detail
