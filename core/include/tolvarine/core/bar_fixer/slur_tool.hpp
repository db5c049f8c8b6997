#pragma once
// The slur tool's drafts: a slur from one note to another made the
// session's draft, and the drafted slur turned over to bend the other way.

#include "tolvarine/core/bar_fixer/session.hpp"
#include "tolvarine/core/patch_engine/slur_patches.hpp"

namespace tolvarine::core {

inline constexpr char kApplyBeforeSlurMessage[] = "Apply what you are trying first, then add the slur.";

// The slur command: turns a waiting slur tool off (clearing the message);
// otherwise, while nothing placed is left unapplied and the draft is none or
// a slur, drops that draft and waits for the slur's first note; else only
// asks for the change in hand to be applied first.
void start_slur_tool(BarFixerSession& session);

// Drafts the slur between the two ends at `location`; false (and nothing
// changed) when the session has no reading of the page or the ends are too
// close for a slur.
bool draft_slur(BarFixerSession& session, BarFixerHost& host, const BarLocation& location, Point first, Point second,
                bool above);

// Only while a slur is drafted: the same slur bending the other way.
void flip_drafted_slur(BarFixerSession& session, BarFixerHost& host);

}  // namespace tolvarine::core
