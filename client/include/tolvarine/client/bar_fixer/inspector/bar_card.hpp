#pragma once
// The fixed controls of the bar card and of the inspector's title row: the
// card's header (bar, page and "Erase"), the "Remove" of a stored fix, the
// transport row ("Prev Bar", "Next Bar", Play or Pause, "Play this note"),
// "Whole bar looks correct" with its same-issue tick, and the close button.
// Each reports a click for the frame only; "Prev Bar" and "Next Bar" flip
// the session's reach flags at once.

#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/bar_fixer/session.hpp"

namespace tolvarine::client::bar_fixer {

// Whether "Erase" may be used: not while the bar as printed is shown, and
// only with a selected note, a placed note or rest, or a drafted slur.
bool erase_enabled(const core::BarFixerSession& session);
// Whether "Play this note" may be used: not while the bar as printed is
// shown nor after a placed rest, and only with a placed note or a selected
// note with its head point.
bool play_note_enabled(const core::BarFixerSession& session);

// "Bar N", "Page P" and, at the row's end, "Erase"; whether Erase was
// clicked.
bool bar_card_header(toolkit::Context& context, const core::BarFixerSession& session);

// The "Remove" of one stored fix's row: the row's patch id when clicked.
std::optional<std::string> change_remove_button(toolkit::Context& context, bool enabled, std::string_view patch_id);

struct TransportRequests {
  bool play_bar = false;
  bool play_note = false;
};
// "Prev Bar", "Next Bar", Play or Pause (Pause while `playing`) and "Play
// this note".
TransportRequests bar_transport_row(toolkit::Context& context, core::BarFixerSession& session, bool playing);

struct WholeBarRequests {
  bool confirm = false;
  std::optional<bool> same_issue;  // the tick's new state
};
// "Whole bar looks correct" and, with a same-issue label, the tick row below
// it.
WholeBarRequests whole_bar_confirm(toolkit::Context& context, const std::optional<std::string>& same_issue_label,
                                   bool ticked);

// The round close button of the title row ("Close Repair Tools").
bool close_repair_tools_button(toolkit::Context& context);

}  // namespace tolvarine::client::bar_fixer
