/*
 * Keeps the session in step with the host's current reading and holds the settings for placing
 * notes. A reload that meets a new reading renumbers the bars, empties the geometry cache and
 * drops work bound to the old one. Page geometry is then read from the PDF page by page, on
 * request. Changes to note length or dot also reach the last edit, after which the drafts are
 * rebuilt.
 */
#include "tolvarine/core/bar_fixer/session.hpp"

#include <algorithm>
#include <cctype>

#include "tolvarine/score_reader/pdf/score.hpp"

namespace tolvarine::core {
namespace {

std::string trimmed_lower(std::string_view text) {
  // The cast to unsigned char is needed because isspace and tolower are undefined for negative
  // values, which the bytes of a letter such as è can have where char is signed.
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Returns 255 when the document has no bytes or cannot be opened as a PDF.
std::uint8_t probe_document_kind(BarFixerHost& host, const score_reader::Carried& reading) {
  auto bytes = host.document_bytes();
  if (!bytes) return 255;
  auto score = score_reader::open_pdf_document(*bytes);
  if (!score) return 255;
  return static_cast<std::uint8_t>(score_reader::probe_pages(*score, reading.pages));
}

// What a new reading makes void: the selection, the drafts, the staged fixes,
// the edits, the pointer's drag, the slur tool and the history.
void drop_work(BarFixerSession& s) {
  s.selected_bar.reset();
  s.selected_note.reset();
  s.draft_patch.reset();
  s.draft_patches.clear();
  s.staged_fixes.clear();
  s.edits.clear();
  s.drag = {};
  s.slur_tool.reset();
  s.last_snapshot.reset();
  s.undo_stack.clear();
  s.redo_stack.clear();
}

// The last edit takes the placing settings, and the drafts follow it.
BarEdit* last_edit(BarFixerSession& s) { return s.edits.empty() ? nullptr : &s.edits.back(); }

}  // namespace

NoteNames parse_note_names(std::string_view text) {
  const std::string t = trimmed_lower(text);
  for (std::string_view s : {"doremi", "do_re_mi", "do re mi", "solfege", "solfège"})
    if (t == s) return NoteNames::Solfege;
  // Text that matches none of the names above, including empty text, falls back to letters.
  return NoteNames::Letters;
}

BarFixerSession new_bar_fixer_session() {
  BarFixerSession s;
  s.note_names = parse_note_names("abcd");
  return s;
}

// Leaves the reading, the bar table, the page geometry and the chosen note length in place, so
// work can go on without a reload.
void reset_session(BarFixerSession& s) {
  drop_work(s);
  s.reach_previous_bar = s.reach_next_bar = false;
  s.status_message.reset();
  s.preview_notes.reset();
  s.restore_printed = false;
  s.placing_notes = false;
  s.rest_mode = false;
  s.dotted = false;
  s.offer_same_issue = false;
  s.same_issue_groups.clear();
}

std::shared_ptr<const score_reader::Carried> bar_fixer_reload_page(BarFixerSession& s, BarFixerHost& host) {
  auto current = host.current_reading();
  if (!current || !current->reading) return nullptr;
  // Compares the pointers, not the contents. The same shared reading keeps all work, while a new
  // object with equal contents counts as new and drops it.
  if (s.reading == current->reading) return s.reading;
  s.document_kind = probe_document_kind(host, *current->reading);
  s.bar_table = score_reader::number_bars(current->reading->pages);
  s.page_geometry.clear();
  s.reading = current->reading;
  drop_work(s);
  return s.reading;
}

// Caches the page once it is complete. A failure stores nothing, so the next call tries again.
bool ensure_page_geometry(BarFixerSession& s, BarFixerHost& host, std::uint64_t page) {
  if (s.page_geometry.contains(page)) return true;
  auto bytes = host.document_bytes();
  if (!bytes) return false;
  auto score = score_reader::open_pdf_document(*bytes);
  if (!score) return false;
  auto primitives = score_reader::read_pdf_page(*score, page);
  if (!primitives) return false;
  PageGeometry geometry;
  const auto [w, h] = primitives->page_size;
  // A page height of zero would divide by zero, so the aspect falls back to 1.
  geometry.aspect = h > 0 ? w / h : 1.0f;
  for (const auto& b : score_reader::symbol_boxes(*primitives))
    geometry.symbols.push_back({b.staff, b.x0, b.y0, b.x1, b.y1, b.origin.x, b.origin.y, b.kind});
  geometry.hollow_heads = score_reader::selected_head_centres(*primitives);
  for (const auto& l : score_reader::join_segments(*primitives)) geometry.segments.push_back({l.x0, l.y0, l.x1, l.y1});
  geometry.lists = score_reader::sort_page_symbols(*primitives);
  // The move has to come last, since the lines above still read from the primitives.
  geometry.primitives = std::move(*primitives);
  s.page_geometry.emplace(page, std::move(geometry));
  return true;
}

// A page whose geometry hasn't been loaded gives 1, which weighs x and y equally.
float page_aspect(const BarFixerSession& s, std::uint64_t page) {
  auto it = s.page_geometry.find(page);
  return it == s.page_geometry.end() ? 1.0f : it->second.aspect;
}

void choose_note_length(BarFixerSession& s, std::int32_t value, bool rest) {
  s.slur_tool.reset();
  // Choosing the same length and kind a second time switches placing off and leaves edits and
  // drafts alone.
  if (s.placing_notes && s.note_value == value && s.rest_mode == rest) {
    s.placing_notes = false;
    s.rest_mode = false;
    return;
  }
  s.placing_notes = true;
  s.note_value = value;
  s.rest_mode = rest;
  if (BarEdit* edit = last_edit(s)) {
    edit->value = static_cast<std::uint32_t>(value);
    // An alteration set on a note has no meaning for a rest, and the other way round, so changing
    // kind drops it.
    if (edit->rest != rest) edit->has_alteration = false;
    edit->rest = rest;
    rebuild_drafts(s);
  } else {
    s.selected_note.reset();
    s.draft_patch.reset();
    s.draft_patches.clear();
  }
}

void toggle_dotted(BarFixerSession& s) {
  s.dotted = !s.dotted;
  if (BarEdit* edit = last_edit(s)) {
    edit->dotted = s.dotted;
    rebuild_drafts(s);
  }
}

void set_view_mode(BarFixerSession& s, bool comparing_printed) {
  // Without this return, setting the current mode again would clear the status message and end
  // placing.
  if (s.comparing_printed == comparing_printed) return;
  s.comparing_printed = comparing_printed;
  s.status_message.reset();
  s.placing_notes = false;
  s.rest_mode = false;
  s.slur_tool.reset();
  s.drag = {};
}

bool check_state_kind6(const BarFixerSession& session) {
  // Ties the bare index 6 below to the slur insertion: reordering the operations stops the build
  // instead of silently testing another kind.
  static_assert(std::is_same_v<std::variant_alternative_t<6, PatchOperation>, patch_operation::InsertSlur>);
  return session.draft_patch && session.draft_patch->operation.index() == 6;
}

}  // namespace tolvarine::core
