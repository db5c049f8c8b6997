#pragma once
// The slur tool's drafts: a slur from one note to another made the
// session's draft, and the drafted slur turned over to bend the other way.

#include "tolvarine/core/bar_fixer/session.hpp"
#include "tolvarine/core/patch_engine/slur_patches.hpp"

namespace tolvarine::core {

// Drafts the slur between the two ends at `location`; false (and nothing
// changed) when the session has no reading of the page or the ends are too
// close for a slur.
bool draft_slur(BarFixerSession& session, BarFixerHost& host, const BarLocation& location, Point first, Point second,
                bool above);

// Only while a slur is drafted: the same slur bending the other way.
void flip_drafted_slur(BarFixerSession& session, BarFixerHost& host);

}  // namespace tolvarine::core
