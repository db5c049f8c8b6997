/*
 * Serves per-page lists of glyph boxes, fonts and unnamed signs, reading the PDF only when needed.
 * Each of the three has its own cache in InspectorRecord and goes through cached, which compares
 * the document's fingerprint and the stored corrections. The staff gaps are worked out from the
 * finished reading on every call instead.
 */
#include "tolvarine/client/bar_fixer/page_lists.hpp"

#include "tolvarine/base/hash.hpp"
#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/bar_fixer/inspector/record.hpp"
#include "tolvarine/client/score_reading/symbol_overrides.hpp"
#include "tolvarine/core/bar_fixer/page_hits.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

// The page's list, read again by `read` (pdf, page, overrides) when the
// document or the stored corrections changed.
template <class T, class Read>
const T& cached(const app::AppState& state, std::map<std::uint64_t, bar_fixer::PageListCache<T>>& pages,
                std::uint64_t page, Read&& read) {
  const auto& pdf = app::record_of<app::DocumentRecord>(state).pdf_bytes;
  if (!pdf) {
    pages.clear();
    // Static, so the returned reference stays valid after the call.
    static const T kNone{};
    return kNone;
  }
  // The fingerprint is taken over the PDF bytes on every call, even when the cached list is then
  // used.
  const std::uint64_t document = base::fingerprint_bytes(*pdf);
  const std::string& entry = score_reading::current_override_entry(state);
  // Adding other pages to the map doesn't move this entry. A returned reference holds until the
  // map is cleared, while a new read of the same page changes the list behind it.
  bar_fixer::PageListCache<T>& cache = pages[page];
  if (cache.filled && cache.document == document && cache.entry == entry) return cache.value;
  // The keys are stored after the read, so if reading throws, the entry doesn't pass as current
  // and the next call tries again.
  cache.value = read(*pdf, page, core::parse_symbol_overrides(entry));
  cache.filled = true;
  cache.document = document;
  cache.entry = entry;
  return cache.value;
}

}  // namespace

const std::map<std::string, std::vector<base::Rect>>& page_glyph_boxes(app::AppState& state, std::uint64_t page) {
  return cached(state, app::record_of<bar_fixer::InspectorRecord>(state).page_lists.glyph_boxes, page,
                [](const auto& pdf, std::uint64_t p, const core::SymbolOverrides& o) {
                  return core::page_glyph_boxes_by_font(pdf, p, o);
                });
}

const std::vector<core::FontRow>& page_font_rows(app::AppState& state, std::uint64_t page) {
  return cached(
      state, app::record_of<bar_fixer::InspectorRecord>(state).page_lists.font_rows, page,
      [](const auto& pdf, std::uint64_t p, const core::SymbolOverrides& o) { return core::page_font_rows(pdf, p, o); });
}

const std::vector<core::UnrecognisedGlyph>& page_unnamed_signs(app::AppState& state, std::uint64_t page) {
  return cached(
      state, app::record_of<bar_fixer::InspectorRecord>(state).page_lists.signs, page,
      [](const auto& pdf, std::uint64_t p, const core::SymbolOverrides& o) { return core::page_signs(pdf, p, o); });
}

std::vector<core::StaffGap> page_system_handles(const app::AppState& state, std::uint64_t page) {
  const auto& reading = app::record_of<app::DocumentRecord>(state).reading;
  // Before the document has been read there are no gaps to give, so the list is empty.
  if (!reading) return {};
  return core::page_staff_gaps(*reading, page);
}

}  // namespace tolvarine::client::bar_fixer
