/*
 * Connects the timeline's own logic to the rest of the application state: the open document, the
 * active tool and the board's scroll target. Opening remembers the document, collects its marks
 * and parks the tool. timeline_frame_step then keeps marks and tool up to date and moves playback
 * on, and closing clears marks and position and gives the tool back unless the room is read-only.
 * The short wrappers fetch the records and call overloads that work on those records alone.
 */
#include "tolvarine/client/timeline/commands.hpp"

#include <chrono>
#include <cmath>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/timeline/state.hpp"
#include "tolvarine/client/tools/text/text_input.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/markup/doc/layers.hpp"
#include "tolvarine/core/markup/doc/pick_rules.hpp"
#include "tolvarine/core/markup/kinds.hpp"

namespace tolvarine::client::timeline {
namespace {

bool has_pages(const app::AppState& state) {
  const auto& document = app::record_of<app::DocumentRecord>(state);
  return !std::holds_alternative<app::NoDocument>(document.source) && !document.page_sizes.empty() &&
         document.markup_doc != nullptr;
}

// Compares ownership without locking: two pointers share an owner when neither orders before the
// other. The result turns false once the document has been replaced or freed, which makes
// timeline_frame_step close the timeline.
bool belongs_to_open_document(const app::AppState& state) {
  const auto& owner = app::record_of<timeline::TimelineState>(state).document;
  const auto& doc = app::record_of<app::DocumentRecord>(state).markup_doc;
  if (!doc || owner.expired()) return false;
  return !owner.owner_before(doc) && !doc.owner_before(owner);
}

core::LayerDescriber timeline_layers() {
  return {{}, [](std::string_view map, std::span<const std::uint8_t> bytes) -> std::optional<core::ArrivalAnchor> {
            auto a = core::markup_anchor(map, bytes);
            if (!a) return std::nullopt;
            return core::ArrivalAnchor{a->page, a->point};
          }};
}

// Turns the board to the entry's page and brings its place to the middle.
void show_entry(app::AppState& state, const TimelineEntry* entry) {
  // Entries without an anchor leave the board where it is.
  if (entry == nullptr || !entry->anchor) return;
  const std::uint64_t page = entry->anchor->page;
  // Page indexes start at 0, so with 3 pages an entry on page 3 is skipped.
  if (page >= app::record_of<app::DocumentRecord>(state).page_sizes.size()) return;
  app::record_of<records::BoardRecord>(state).scroll_to_page = page;
  app::record_of<records::BoardRecord>(state).scroll_to_point = records::ScrollToPoint{page, entry->anchor->point};
}

}  // namespace

void sync_tool_with_timeline(app::AppState& state) {
  sync_tool_with_timeline(app::record_of<timeline::TimelineState>(state), app::record_of<records::ToolState>(state),
                          app::record_of<app::DocumentRecord>(state).room_read_only);
}

void close_timeline(app::AppState& state) {
  close_timeline(app::record_of<timeline::TimelineState>(state), app::record_of<records::ToolState>(state),
                 app::record_of<app::DocumentRecord>(state).room_read_only);
}

void refresh_entries(app::AppState& state) {
  auto& document = app::record_of<app::DocumentRecord>(state);
  auto& t = app::record_of<timeline::TimelineState>(state);
  if (!document.markup_doc) return;
  auto txn = document.markup_doc->read();
  const core::LayerFingerprint now = core::layer_entries_fingerprint(txn);
  // This runs on each frame while the timeline is open; an unchanged fingerprint ends it before
  // any marks are collected.
  if (t.revision == now) return;
  core::LayerEntries entries = core::collect_layer_entries(txn, timeline_layers());
  // A mark the user is never shown (another member's private note, a
  // blocked author's comment) is no step of theirs: stepping onto it would
  // show nothing.
  const auto& markup = document.markup;
  const auto& config = state.history.config;
  std::erase_if(entries.entries, [&](const core::LayerRecord& r) {
    if (r.map != core::markup_maps::comments) return false;
    const auto comment = markup.comments.find(r.id);
    const std::string_view author = comment != markup.comments.end() ? std::string_view(comment->second.author) : "";
    return core::comment_hidden(config.username, config.blocked_users, markup.private_comments, r.id, author);
  });
  set_marks(t, entries);
  t.revision = now;
  // Must follow set_marks, as it judges the position against the new list. With times 1000 and
  // 2000 and position 1000, losing the mark at 2000 leaves no later mark, so the position is
  // cleared and playback stops.
  recheck(t);
}

void open_timeline(app::AppState& state) {
  auto& timeline = app::record_of<timeline::TimelineState>(state);
  if (timeline.open || !has_pages(state)) return;
  // The text being typed is written while writing is still allowed.
  if (app::record_of<records::ToolState>(state).text_editor_anchor) (void)tools::finish_text_editor(state);
  auto& t = timeline;
  t.open = true;
  t.position.reset();
  t.playing = false;
  t.elapsed_ms = 0;
  t.last_play_ms.reset();
  t.document = app::record_of<app::DocumentRecord>(state).markup_doc;
  // An empty revision matches no fingerprint, so refresh_entries is sure to collect the marks.
  t.revision.reset();
  refresh_entries(state);
  // Needs open to be true already: only then does it park the active tool and clear selection and
  // hover.
  sync_tool_with_timeline(state);
}

void toggle_rehearsal(app::AppState& state) {
  if (app::record_of<timeline::TimelineState>(state).open) close_timeline(state);
  else open_timeline(state);
}

void timeline_frame_step(app::AppState& state, toolkit::Context& context, std::int64_t now_ms) {
  auto& t = app::record_of<timeline::TimelineState>(state);
  if (!t.open) return;
  if (!belongs_to_open_document(state) || !has_pages(state)) {
    close_timeline(state);
    return;
  }
  refresh_entries(state);
  // A tool picked while the timeline is open waits too.
  sync_tool_with_timeline(state);
  if (!t.playing) {
    // Forgotten while paused; otherwise the whole pause would count as playing time after the next
    // start.
    t.last_play_ms.reset();
    return;
  }
  // 0 on the first playing frame; a clock that went back counts nothing.
  const std::int64_t elapsed = t.last_play_ms ? std::max<std::int64_t>(now_ms - *t.last_play_ms, 0) : 0;
  t.last_play_ms = now_ms;
  (void)advance_timeline(t, static_cast<std::uint64_t>(elapsed));
  // Asking for a repaint keeps frames coming without user input. At 16 ms a frame and speed 0,
  // elapsed_ms reaches 256 after 16 counted frames, so one mark appears and 6 ms carry over.
  if (t.playing) context.request_repaint_after(std::chrono::milliseconds(16));
  else t.last_play_ms.reset();
}

void step_back_to_mark(app::AppState& state) {
  auto& t = app::record_of<timeline::TimelineState>(state);
  // The mark about to go: the newest one showing.
  const std::size_t b = timeline_showing(t);
  // Looked up before step_back changes the position. With times 1000, 2000 and 3000 at the
  // present, b is 3, the entry at 3000 is going, and the position becomes 2000. Where several
  // marks share a time, this is the last of them.
  const TimelineEntry* going = b == 0 ? nullptr : entry_at_or_before(t, t.times[b - 1]);
  step_back(t);
  sync_tool_with_timeline(state);
  show_entry(state, going);
}

void step_forward_to_mark(app::AppState& state) {
  auto& t = app::record_of<timeline::TimelineState>(state);
  // The mark about to come: the next one.
  const std::size_t b = timeline_showing(t);
  // At the present b equals the number of times, so nothing is coming and the board does not move.
  const TimelineEntry* coming = b < t.times.size() ? entry_at_or_before(t, t.times[b]) : nullptr;
  step_forward(t);
  sync_tool_with_timeline(state);
  show_entry(state, coming);
}

bool start_lesson_replay(app::AppState& state, const core::LinkWindow& window) {
  auto& document = app::record_of<app::DocumentRecord>(state);
  if (!document.markup_doc || !has_pages(state)) return false;
  std::optional<std::uint64_t> first;
  {
    // The inner scope ends this read before open_timeline, which may write the text being typed
    // and starts a read of its own.
    auto txn = document.markup_doc->read();
    first = core::find_rehearsal_marks(core::collect_layer_entries(txn, timeline_layers()).entries, window);
  }
  if (!first) return false;
  open_timeline(state);
  auto& t = app::record_of<timeline::TimelineState>(state);
  // One millisecond before the mark that was found, so that this mark is the next to appear: found
  // at 5000, playback starts from 4999.
  t.position = *first - 1;
  t.playing = true;
  t.elapsed_ms = 0;
  t.last_play_ms.reset();
  return true;
}

}  // namespace tolvarine::client::timeline
