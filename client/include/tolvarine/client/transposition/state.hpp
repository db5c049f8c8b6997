#pragma once
// The transposition view: the open score shown in another key by a drawing
// laid over each printed page (the PDF itself never changes). Its record in
// the state holds the interval and spelling asked for, the pages it
// applies to, the transpose dialog's texts, the fixed score every
// transposed page is drawn from, and the caches of page geometries and
// drawings. Everything here runs on the UI thread.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tolvarine/core/transpose/drawing.hpp"
#include "tolvarine/core/transpose/fixed_score.hpp"
#include "tolvarine/core/transpose/overlay.hpp"
#include "tolvarine/core/transpose/page_geometry.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::client::app {
struct AppState;
}  // namespace tolvarine::client::app

namespace tolvarine::client::transposition {

// A drawing's key: page, flat spelling, interval.
using OverlayKey = std::tuple<std::uint64_t, bool, std::int8_t>;

struct TranspositionState {
  std::optional<std::set<std::uint64_t>> page_set;  // none: every page
  std::optional<std::uint64_t> document_fingerprint;
  std::optional<score_reader::PdfScore> pdf;  // opened on first need
  std::string page_text;
  std::vector<std::string> review_keys;  // what the fixed score was built from
  std::optional<std::string> status_text;
  std::optional<std::string> page_error;
  std::map<std::uint64_t, std::shared_ptr<const core::transpose::PageGeometry>> geometry_cache;
  std::map<OverlayKey, std::shared_ptr<const core::transpose::TransposedOverlay>> overlay_cache;
  std::shared_ptr<const score_reader::Carried> built_for_reading;
  std::shared_ptr<const core::transpose::FixedScore> fixed_score;
  bool prefer_flats = false;
  std::int8_t semitones = 0;  // -12 .. 12; 0 is concert pitch
  bool dialog_open = false;
  // The painter's form of each cached overlay, and what this view last
  // handed the painter for each page.
  std::map<OverlayKey, std::shared_ptr<const core::TransposedPageDrawing>> drawing_cache;
  std::map<std::uint64_t, std::shared_ptr<const core::TransposedPageDrawing>> painted;
};

// Brings the view up to date with the open document, its reading and the
// user's fixes and confirmations: another document resets it, a new reading
// or changed fixes rebuild the fixed score and drop the drawings.
void refresh_transposed_score(app::AppState& state);

// Whether the page is among the set (every page when there is none).
bool page_selected(const std::optional<std::set<std::uint64_t>>& page_set, std::uint64_t page);

// The transposed drawing of a page, rendered on first need and cached per
// page and request; none at concert pitch, for a page left out, or while
// the score is not read or the PDF does not open.
std::shared_ptr<const core::transpose::TransposedOverlay> transposed_page_drawing(app::AppState& state,
                                                                                  std::uint64_t page);

// Hands the page painter the page's transposed drawing (or takes back the
// one this view gave it when there is none now).
void update_painted_transposition(app::AppState& state, std::uint64_t page);

// Keeps the pages text as typed and reads it against the current reading's
// page count (0 without one): a text that reads replaces the page set and
// clears the error; one that does not keeps the set and its message becomes
// the error.
void apply_transpose_pages_text(app::AppState& state, std::string text);

// Sets the interval (clamped to -12 .. 12) and the flat spelling.
void set_transposition(app::AppState& state, std::int8_t semitones, bool prefer_flats);

}  // namespace tolvarine::client::transposition
