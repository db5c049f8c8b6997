#pragma once
// The bar fixer's whole state for the open score: the reading it works on,
// the bar and note chosen, the pending corrections and their patches, fixes
// staged for applying, the placing and slur tool settings, feedback, the view
// and its own undo history. It never reaches into the program: what it needs
// of the score, the stored patches or the settings it asks of a host.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tolvarine/core/bar_fixer/host.hpp"
#include "tolvarine/core/patch_engine/inserted_notes.hpp"
#include "tolvarine/core/records/score_patch.hpp"
#include "tolvarine/score_reader/bars/bar_table.hpp"
#include "tolvarine/score_reader/bars/hit_test.hpp"
#include "tolvarine/score_reader/page/products.hpp"
#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/region/score_note.hpp"

namespace tolvarine::core {

// A bar of the reading: page, measure on that page, its staff, bar number.
struct BarLocation {
  std::uint64_t page = 0;
  std::uint64_t measure = 0;
  std::uint64_t staff = 0;
  std::uint64_t bar = 0;
  friend bool operator==(const BarLocation&, const BarLocation&) = default;
};

// The two-tap slur tool.
struct SlurTool {
  std::uint8_t step = 0;      // 0 waiting for the first note, 1 first chosen, 2 drafted
  std::int8_t direction = 0;  // of the drafted slur: -1 bends upward, 1 downward
  Point first_point;
  std::optional<BarLocation> first_location;
  std::optional<std::pair<Point, Point>> ends;
  friend bool operator==(const SlurTool&, const SlurTool&) = default;
};

// A fix moved aside for applying.
struct StagedFix {
  std::optional<ScorePatch> main;
  std::vector<ScorePatch> further;
  bool restore_printed = false;
  friend bool operator==(const StagedFix&, const StagedFix&) = default;
};

// A note of the bar as played.
struct PlayedNote {
  Frac onset;
  Frac duration;
  std::uint8_t midi = 0;
  Point head;
  friend bool operator==(const PlayedNote&, const PlayedNote&) = default;
};

struct PointerDrag {
  bool active = false;
  float start_y = 0;
  std::int32_t start_value = 0;
  float step = 0;
  friend bool operator==(const PointerDrag&, const PointerDrag&) = default;
};

// One page of the PDF read again: what the page reader found and the page's
// measured width over height (1 when the height is not positive).
// With it, the lists the note tools work on: the accidentals' boxes, the
// open heads, the straight segments and the sorted symbols.
struct PageGeometry {
  score_reader::PagePrimitives primitives;
  float aspect = 1.0f;
  std::vector<score_reader::SymbolBox> symbols;
  std::vector<Point> hollow_heads;
  std::vector<LineSegment> segments;
  score_reader::PageSymbolLists lists;
};

// The editable state, copied whole into the history.
struct SessionSnapshot {
  std::optional<BarLocation> selected_bar;
  std::optional<NoteTarget> selected_note;
  std::optional<ScorePatch> draft_patch;
  std::vector<ScorePatch> draft_patches;
  std::vector<StagedFix> staged_fixes;
  std::vector<BarEdit> edits;
  bool placing_notes = false;
  std::int32_t note_value = 4;
  std::optional<SlurTool> slur_tool;
  bool restore_printed = false;
  bool rest_mode = false;
  bool dotted = false;
};

struct UndoStep {
  SessionSnapshot snapshot;
  bool document_changed = false;  // the step also changed the stored patches
};

// The other bars that confirming `bar` also confirmed, kept for its undo.
struct SameIssueGroup {
  std::vector<std::string> keys;
  std::string summary;
  std::uint64_t bar = 0;
  friend bool operator==(const SameIssueGroup&, const SameIssueGroup&) = default;
};

enum class NoteNames : std::uint8_t { Letters = 0, Solfege = 1 };

inline constexpr char kReadOnlyMessage[] = "This room is read-only for you, so its score cannot be changed.";
inline constexpr char kBarGoneMessage[] = "A fix was not applied: its bar is no longer in the score as it is now read.";

struct BarFixerSession {
  std::optional<BarLocation> selected_bar;
  bool offer_same_issue = false;
  std::uint64_t same_issue_bar = 0;
  std::optional<NoteTarget> selected_note;
  std::optional<ScorePatch> draft_patch;
  std::vector<ScorePatch> draft_patches;
  std::vector<StagedFix> staged_fixes;
  score_reader::BarTable bar_table;
  std::map<std::uint64_t, PageGeometry> page_geometry;
  std::shared_ptr<const score_reader::Carried> reading;
  std::uint8_t document_kind = 255;  // 0 notation, 1 a scan, 2 no staves, 255 not known
  std::vector<BarEdit> edits;
  std::vector<SameIssueGroup> same_issue_groups;
  std::optional<std::string> status_message;
  // The notes of the last note played from a selected head, and that head.
  std::optional<std::vector<score_reader::ScoreNote>> preview_notes;
  Point preview_point;
  PointerDrag drag;
  bool placing_notes = false;
  std::int32_t note_value = 4;
  std::optional<SlurTool> slur_tool;
  float speed = 1.0f;
  bool reach_previous_bar = false;
  bool reach_next_bar = false;
  std::uint8_t pending_note = 0;
  std::optional<bool> pending_play;  // true: an octave lower on the classical guitar
  bool open = false;
  bool read_only = false;
  NoteNames note_names = NoteNames::Letters;
  bool restore_printed = false;
  bool rest_mode = false;
  bool dotted = false;
  bool comparing_printed = false;  // the bar as printed ("Original")
  bool touch_input = false;        // prompts say "tap" rather than "click"
  std::uint8_t instrument = 1;     // 0 classical guitar, 1 piano, 2 violin
  std::optional<SessionSnapshot> last_snapshot;
  std::vector<UndoStep> undo_stack;
  std::vector<UndoStep> redo_stack;
};

// Trimmed and lower-cased, "doremi", "do_re_mi", "do re mi", "solfege" and
// "solfège" are solfège; anything else letter names.
NoteNames parse_note_names(std::string_view text);

BarFixerSession new_bar_fixer_session();

// Clears the selection, the drafts, the staged fixes, the edits, the tools,
// the feedback and the history; keeps the reading with its bar table, page
// geometry and document kind.
void reset_session(BarFixerSession& session);

// True while the drafted correction is of the sixth kind (counted from 0),
// the inserted slur: the bar fixer's toolbar offers "Flip" only then.
bool check_state_kind6(const BarFixerSession& session);

// Takes up the host's current reading: none without one. A reading other
// than the one held (by identity) renumbers the bars, forgets the page
// geometry, works out the document kind and drops the selection, the drafts,
// the edits and the history.
std::shared_ptr<const score_reader::Carried> bar_fixer_reload_page(BarFixerSession& session, BarFixerHost& host);

// Reads the page from the PDF once per reading; false when the PDF or the
// page cannot be read (nothing is kept then).
bool ensure_page_geometry(BarFixerSession& session, BarFixerHost& host, std::uint64_t page);

// The page's aspect as cached; 1 for a page not read.
float page_aspect(const BarFixerSession& session, std::uint64_t page);

// The drafts made again from the placed notes, after every change of the
// edits or the placing settings: the last edit's main patch becomes the
// draft patch, every other patch of the edits goes into the draft patches.
// Clears the selected note, the slur tool and the status message.
void rebuild_drafts(BarFixerSession& session);

// ---------------------------------------------------------------------------
// History

SessionSnapshot take_snapshot(const BarFixerSession& session);
// Whether two snapshots make the same step: the drafts, the staged fixes,
// the edits, the slur tool and restore_printed agree, patches compared
// without their ids and an idle slur tool equal to none.
bool same_step(const SessionSnapshot& a, const SessionSnapshot& b);

// Records the previous state as a step when the state changed since; does
// nothing while a drag is active or the bar fixer is closed.
void commit_bar_fixer_edit(BarFixerSession& session);
// Right after writing the stored patches: `before` becomes a step that also
// undoes one step of the markup document.
void commit_document_step(BarFixerSession& session, SessionSnapshot before);
// One step back (undo) or forward through the session's history, and past
// its ends through the markup document's.
void bar_fixer_undo_redo(BarFixerSession& session, BarFixerHost& host, bool undo);

// ---------------------------------------------------------------------------
// Placing switches and the view

// The same value and rest flag again switches placing off.
void choose_note_length(BarFixerSession& session, std::int32_t value, bool rest);
void toggle_dotted(BarFixerSession& session);
// Shows the bar as printed (true) or as marked.
void set_view_mode(BarFixerSession& session, bool comparing_printed);

// ---------------------------------------------------------------------------
// Applying and deleting

// Whether two patches correct the same thing: same page, and either both set
// a length on the same head (or on none), or the same operation with equal
// fields over an equal bounding box.
bool same_target(const ScorePatch& a, const ScorePatch& b);

// Stages the draft and stores every staged fix as one step of the markup
// document; false when there was nothing to apply or the room is read-only.
// A fix for a measure the score's current reading no longer has is dropped
// and the status message says so.
bool apply_staged_fixes(BarFixerSession& session, BarFixerHost& host);

// Removes one stored patch as a step of the history; false when read-only or
// when no patch has the id.
bool delete_stored_patch(BarFixerSession& session, BarFixerHost& host, std::string_view patch_id);

// A stored inserted note or rest taken back into a correction: none unless it
// is an InsertNote or InsertRest with a measure and a head on a measure that
// the reading holds. `patches` are the stored patches (for its accidental).
std::optional<BarEdit> edit_from_stored_insert(const score_reader::Carried& reading, const ScorePatch& patch,
                                               std::string new_id, const std::vector<ScorePatch>& patches);

// How many staff steps the head at `point` was moved by its patch (the draft
// first, then the newest stored one that moved it), plus `offset`; usable
// when under 15 either way.
struct NoteStep {
  bool usable = false;
  std::int32_t step = 0;
  friend bool operator==(const NoteStep&, const NoteStep&) = default;
};
NoteStep note_step(const BarFixerSession& session, const std::vector<ScorePatch>& patches, Point point,
                   std::int32_t offset);

}  // namespace tolvarine::core
