/*
 * Keeps the transposed view of the open score in step with the document and hands its page
 * drawings to the painter. A refresh first checks that the same PDF is still open, then rebuilds
 * the fixed score when the reading or the review keys differ, and drops the drawings made from the
 * old one. A page goes from its cached geometry and the fixed score to an overlay, and from there
 * to a drawing in the painter's map. The painted map records which drawings came from here, so
 * that just these are taken back.
 */
#include "tolvarine/client/transposition/state.hpp"

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/exports/review_inputs.hpp"
#include "tolvarine/client/transposition/painting.hpp"

#include <algorithm>

#include "tolvarine/base/hash.hpp"
#include "tolvarine/client/paint/patches.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/core/bar_fixer/doubts.hpp"
#include "tolvarine/core/markup/doc/score_patches.hpp"
#include "tolvarine/core/pages/page_selection.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/core/transpose/render_page.hpp"

namespace tolvarine::client::transposition {
namespace {

namespace tr = core::transpose;

// Both caches are derived from the fixed score, so they go together when it is rebuilt. The page
// geometry comes from the PDF alone and stays.
void drop_drawings(TranspositionState& t) {
  t.overlay_cache.clear();
  t.drawing_cache.clear();
}

// Takes back from the painter every drawing this view handed it.
void take_back_painted(app::AppState& state) {
  auto& transposition = app::record_of<transposition::TranspositionState>(state);
  auto& drawings = app::record_of<records::PaintState>(state).transposed_drawings;
  for (const auto& [page, drawing] : transposition.painted) {
    const auto shown = drawings.find(static_cast<std::uint16_t>(page));
    // The entry is erased only while it still holds the very drawing placed here; one put there by
    // other code since then stays.
    if (shown != drawings.end() && shown->second == drawing) drawings.erase(shown);
  }
  transposition.painted.clear();
}

}  // namespace

// With a null txn the patches are read through the document in the state, otherwise through the
// given transaction.
void refresh_with(app::AppState& state, const crdt::Transaction* txn);

// An unset page set selects every page, while a set that is present but empty selects none.
bool page_selected(const std::optional<std::set<std::uint64_t>>& page_set, std::uint64_t page) {
  return !page_set || page_set->contains(page);
}

void refresh_transposed_score(app::AppState& state) { refresh_with(state, nullptr); }
void refresh_transposed_score(app::AppState& state, const crdt::Transaction& txn) { refresh_with(state, &txn); }

// Back to concert pitch, with nothing kept, when another document is open.
static void follow_document(app::AppState& state) {
  TranspositionState& t = app::record_of<transposition::TranspositionState>(state);
  const auto& bytes = app::record_of<app::DocumentRecord>(state).pdf_bytes;
  if (bytes) {
    // Documents are told apart by their bytes, so opening a file with identical contents keeps the
    // chosen key.
    const std::uint64_t print = base::fingerprint_bytes(*bytes);
    if (t.document_fingerprint != print) {
      // The drawings are found through the painted map, so they must be taken back before the
      // state that holds the map is replaced.
      take_back_painted(state);
      t = TranspositionState{};
      t.document_fingerprint = print;
    }
  } else if (t.document_fingerprint) {
    take_back_painted(state);
    t = TranspositionState{};
  }
}

void refresh_with(app::AppState& state, const crdt::Transaction* txn) {
  auto& document = app::record_of<app::DocumentRecord>(state);
  auto& history = app::record_of<core::LoadedSettings>(state);
  follow_document(state);
  TranspositionState& t = app::record_of<transposition::TranspositionState>(state);
  bool reading_changed = false;
  if (document.reading != t.built_for_reading) {
    t.built_for_reading = document.reading;
    reading_changed = true;
  }

  std::vector<core::ScorePatch> patches;
  if (txn) patches = core::stored_score_patches(*txn);
  else if (document.markup_doc) patches = paint::score_patches_of_document(state);
  // Apart from the reading, what the fixed score is built from is tracked as one list of strings:
  // patch ids, the document key and the confirmed bars and notes.
  std::vector<std::string> keys;
  for (const core::ScorePatch& p : patches) keys.push_back(p.patch_id);
  const auto& extras = document.reading_extras;
  keys.push_back(extras ? extras->document_key : std::string());
  for (const std::string& k : history.config.audition_confirmed_bars) keys.push_back(k);
  for (const std::string& k : history.config.audition_confirmed_notes) keys.push_back(k);

  // With equal keys and the same reading there is nothing to do once the score is built, or when
  // there is no reading to build it from. If the score is missing although a reading exists, the
  // build below still runs.
  if (keys == t.review_keys && !reading_changed) {
    if (t.fixed_score || !t.built_for_reading) return;
  } else if (keys != t.review_keys) {
    t.review_keys = std::move(keys);
  }
  if (!t.built_for_reading) {
    t.fixed_score.reset();
  } else {
    t.fixed_score = std::make_shared<const tr::FixedScore>(tr::build_fixed_score(
        t.built_for_reading->pages, patches, exports::confirmed_bars(state, t.built_for_reading)));
  }
  // The cache keys hold only page, spelling and interval, so drawings with the old fixes would be
  // found again if they were not dropped here.
  drop_drawings(t);
}

std::shared_ptr<const tr::TransposedOverlay> transposed_page_drawing(app::AppState& state, std::uint64_t page) {
  return transposed_page_drawing(state, page, nullptr);
}

std::shared_ptr<const tr::TransposedOverlay> transposed_page_drawing(app::AppState& state, std::uint64_t page,
                                                                     const crdt::Transaction* txn) {
  auto& document = app::record_of<app::DocumentRecord>(state);
  // At concert pitch the painter asks every frame for every page: nothing is
  // read or rebuilt then, the fixed score catches up once a key is chosen.
  follow_document(state);
  TranspositionState& t = app::record_of<transposition::TranspositionState>(state);
  if (t.semitones == 0 || !page_selected(t.page_set, page)) return nullptr;
  // The refresh has to come before the cache lookup, since it may drop the overlay that the lookup
  // would return.
  refresh_with(state, txn);
  // Spelling and interval are part of the key, so returning to an earlier key finds its overlays
  // again.
  const OverlayKey key{page, t.prefer_flats, t.semitones};
  if (const auto found = t.overlay_cache.find(key); found != t.overlay_cache.end()) return found->second;
  if (!t.fixed_score) return nullptr;

  std::shared_ptr<const tr::PageGeometry> geometry;
  // The geometry does not depend on the interval, so reading a page once serves each key.
  if (const auto found = t.geometry_cache.find(page); found != t.geometry_cache.end()) {
    geometry = found->second;
  } else {
    // The PDF is opened on first need and then kept. If it does not open, the page has no drawing
    // and the next call tries again.
    if (!t.pdf && document.pdf_bytes)
      if (auto opened = score_reader::open_pdf_document(*document.pdf_bytes)) t.pdf = std::move(*opened);
    if (!t.pdf || page >= t.pdf->page_ids.size()) return nullptr;
    geometry = std::make_shared<const tr::PageGeometry>(tr::read_page_geometry(*t.pdf, page));
    t.geometry_cache[page] = geometry;
  }
  const tr::FixedScore& fixed = *t.fixed_score;
  if (page >= fixed.pages.size()) return nullptr;
  const tr::PageFixes none;
  // A page beyond the end of the list of fixes is drawn with an empty set.
  const tr::PageFixes& fixes = page < fixed.page_fixes.size() ? fixed.page_fixes[page] : none;
  auto overlay = std::make_shared<const tr::TransposedOverlay>(
      tr::render_transposed_page(fixed.pages[page], *geometry, t.prefer_flats, t.semitones, fixes));
  t.overlay_cache[key] = overlay;
  return overlay;
}

void update_painted_transposition(app::AppState& state, std::uint64_t page) {
  update_painted_transposition(state, page, nullptr);
}

void update_painted_transposition(app::AppState& state, std::uint64_t page, const crdt::Transaction* txn) {
  auto& drawings = app::record_of<records::PaintState>(state).transposed_drawings;
  TranspositionState& t = app::record_of<transposition::TranspositionState>(state);
  const auto slot = static_cast<std::uint16_t>(page);
  const auto overlay = transposed_page_drawing(state, page, txn);
  if (!overlay) {
    const auto mine = t.painted.find(page);
    if (mine == t.painted.end()) return;
    const auto shown = drawings.find(slot);
    // The painter's entry goes only if it is still ours, but our own record of it is dropped
    // either way.
    if (shown != drawings.end() && shown->second == mine->second) drawings.erase(shown);
    t.painted.erase(mine);
    return;
  }
  const OverlayKey key{page, t.prefer_flats, t.semitones};
  // The first use of a key adds an empty entry, filled on the next line. Later calls get the same
  // object until the caches are dropped.
  auto& drawing = t.drawing_cache[key];
  if (!drawing) drawing = std::make_shared<const core::TransposedPageDrawing>(tr::overlay_drawing(*overlay));
  drawings[slot] = drawing;
  t.painted[page] = drawing;
}

void set_transposition(app::AppState& state, std::int8_t semitones, bool prefer_flats) {
  auto& transposition = app::record_of<transposition::TranspositionState>(state);
  // The interval stays within an octave either way, so 14 becomes 12. No cache needs clearing,
  // because the keys carry both values set here.
  transposition.semitones = std::clamp<std::int8_t>(semitones, -12, 12);
  transposition.prefer_flats = prefer_flats;
}

void apply_transpose_pages_text(app::AppState& state, std::string text) {
  auto& t = app::record_of<transposition::TranspositionState>(state);
  const auto& reading = app::record_of<app::DocumentRecord>(state).reading;
  // The text is parsed before it is moved away. When parsing fails, the last valid page set stays
  // in force and the error is kept beside the text as typed.
  auto parsed = core::pages::parse_page_selection(text, reading ? reading->pages.size() : 0);
  t.page_text = std::move(text);
  if (!parsed) {
    t.page_error = core::pages::page_selection_error_text(parsed.error());
    return;
  }
  t.page_set = std::move(*parsed);
  t.page_error.reset();
}

}  // namespace tolvarine::client::transposition
