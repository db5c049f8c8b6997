/*
 * Inserts chosen pages of one PDF into another and returns the result as new bytes, leaving both
 * inputs as they were. Both documents are opened in one context, because grafting works on a pair
 * that shares it. The indices are checked before the first graft, then the changed destination is
 * written to a memory buffer and copied out.
 */
#include "tolvarine/render/pages/page_copy.hpp"

#include <string>

#include "library.hpp"
#include "tolvarine/render/context.hpp"
#include "tolvarine/render/document.hpp"

namespace tolvarine::render {

using detail::caught_error;

Result<PageCopyOutcome, Error> copy_pdf_pages(std::span<const std::uint8_t> destination,
                                              std::span<const std::uint8_t> source,
                                              std::span<const std::uint64_t> page_indices, bool append_at_end) {
  if (page_indices.empty()) return NothingSelected{};
  // Declared first, so it is released last, after both documents and the context are gone.
  const auto library = detail::hold_library();
  auto context = Context::create();
  if (!context) return unexpected(std::move(context.error()));
  auto to = context->open_bytes(destination);
  if (!to) return unexpected(std::move(to.error()));
  auto from = context->open_bytes(source);
  if (!from) return unexpected(std::move(from.error()));
  // This check also keeps the later cast to int within range. A repeated index passes and is
  // grafted again.
  for (const std::uint64_t index : page_indices)
    if (index >= static_cast<std::uint64_t>(from->page_count()))
      return unexpected(Error{ErrorKind::unspecified, "the source has no page " + std::to_string(index + 1) +
                                                          " (it has " + std::to_string(from->page_count()) + ")"});

  fz_context* ctx = detail::context_of(*to);
  pdf_document* dst = pdf_specifics(ctx, detail::document_of(*to));
  pdf_document* src = pdf_specifics(ctx, detail::document_of(*from));
  pdf_graft_map* map = nullptr;
  fz_buffer* buffer = nullptr;
  fz_output* out = nullptr;
  fz_var(map);
  fz_var(buffer);
  fz_var(out);
  fz_try(ctx) {
    // One map for the whole copy: what several pages share is copied once.
    map = pdf_new_graft_map(ctx, dst);
    // Counting up keeps the order asked for: indices 2, 0 appended to five pages land at 5 and 6,
    // otherwise at 0 and 1.
    int at = append_at_end ? pdf_count_pages(ctx, dst) : 0;
    for (const std::uint64_t index : page_indices) pdf_graft_mapped_page(ctx, map, at++, src, static_cast<int>(index));
    buffer = fz_new_buffer(ctx, 1 << 16);
    out = fz_new_output_with_buffer(ctx, buffer);
    pdf_write_options options = pdf_default_write_options;
    pdf_write_document(ctx, dst, out, &options);
    // Closing finishes the output, so it comes before the drop and before the buffer is read.
    fz_close_output(ctx, out);
  }
  fz_always(ctx) {
    fz_drop_output(ctx, out);
    pdf_drop_graft_map(ctx, map);
  }
  fz_catch(ctx) {
    // Dropped here and not in fz_always, because the success path still reads it.
    fz_drop_buffer(ctx, buffer);
    return unexpected(caught_error(ctx, ErrorKind::unspecified));
  }
  unsigned char* data = nullptr;
  const std::size_t size = fz_buffer_storage(ctx, buffer, &data);
  Copied copied{std::vector<std::uint8_t>(data, data + size)};
  fz_drop_buffer(ctx, buffer);
  return copied;
}

}  // namespace tolvarine::render
