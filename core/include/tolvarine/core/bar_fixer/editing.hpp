#pragma once
// The note tools acting on what is selected: the newest placed note while
// notes are being placed, the drafted slur, or else the selected read note,
// whose correction becomes the session's draft until it is applied.

#include "tolvarine/core/bar_fixer/session.hpp"

namespace tolvarine::core {

inline constexpr char kDoesNotFitMessage[] = "That does not fit what is selected.";

void apply_edit_to_selection(BarFixerSession& session, BarFixerHost& host, const NoteEdit& edit);

}  // namespace tolvarine::core
