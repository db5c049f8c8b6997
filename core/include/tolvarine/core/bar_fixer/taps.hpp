#pragma once
// Every tap on a page while the bar fixer is open: the comparison view, the
// slur tool, a press on an inserted note, placing a note, or choosing a note
// and its bar. Corrections are drawn over the page, so a tap finds what the
// user sees: a head a patch moved is found at its new place, and a head a
// patch erased cannot be chosen for a slur.

#include <optional>

#include "tolvarine/core/bar_fixer/session.hpp"

namespace tolvarine::core {

inline constexpr char kPrintedBarMessage[] = "This is the bar as printed. Go back to the other view to change it.";
inline constexpr char kSlurTapMessage[] = "A slur goes from note to note: tap a note.";
inline constexpr char kSlurClickMessage[] = "A slur goes from note to note: click on a note.";
inline constexpr char kSlurStaffMessage[] = "A slur has to end on the same staff, in the same system.";
inline constexpr char kSlurTwoNotesMessage[] = "A slur needs two notes, one after the other.";

inline BarLocation location_of(const NoteTarget& t) { return {t.page, t.measure, t.staff, t.bar}; }

// Whether `bar` is the bar before or after the selected one that the
// inspector also shows.
bool in_neighbouring_bar(const BarFixerSession& session, std::uint64_t bar);

// True when the tap changed the session.
bool tap_on_page(BarFixerSession& session, BarFixerHost& host, std::uint64_t page, float x, float y);
// While the bar as printed is shown: true when that view takes the tap.
bool printed_view_tap(BarFixerSession& session, BarFixerHost& host, std::uint64_t page, float x, float y);
// The note under the point as drawn now; none off the bars.
std::optional<NoteTarget> hit_note_at(BarFixerSession& session, BarFixerHost& host, std::uint64_t page, float x,
                                      float y);
// The head at exactly `point` (within 0.001) as the page's hit test finds it
// there; none when it finds another head, no note or no head.
std::optional<NoteTarget> hit_selected_head(BarFixerSession& session, BarFixerHost& host, std::uint64_t page,
                                            Point point);
// Chooses the note and its bar, parking the draft of the note chosen before
// in the same bar and bringing back the one parked for this note; the
// restore_printed flag of the fix brought back.
bool select_note(BarFixerSession& session, BarFixerHost& host, const NoteTarget& hit);
// The midi passed through, and whether the selected bar's own clef is the
// plain G clef.
std::pair<std::uint8_t, bool> selected_clef_flag(const BarFixerSession& session, std::uint8_t midi);

// The slur tool's tap while it waits for its first or second note.
bool slur_tool_tap(BarFixerSession& session, BarFixerHost& host, std::uint64_t page, float x, float y);

// A press on a drafted or stored inserted note or rest takes it up as the
// edit being shaped and starts dragging it; whether it took the press.
bool grab_insert_at(BarFixerSession& session, BarFixerHost& host, std::uint64_t page, float x, float y);

}  // namespace tolvarine::core
