#pragma once
// The two comment fields over the page: the field of a new comment pin and
// the field editing a stored comment. Both keep the text, the privacy flag
// and the sign in the comment editor state; a text is trimmed at both ends
// and a blank one is never written.

#include <optional>
#include <string_view>

#include "tolvarine/client/overlays/page_overlays.hpp"
#include "tolvarine/client/ui/comment_editor/comment_signs.hpp"
#include "tolvarine/core/markup/comment_signs.hpp"

namespace tolvarine::client::overlays {

// The width both comment fields give their editor's body.
inline constexpr float kCommentEditorWidth = 520;

// The sign the field's choice stands for: none for kind 0; a duration only
// for a timed caution or stop, snapped to 500 ms within 1 to 10 seconds.
std::optional<core::CommentSign> comment_sign_from_choice(const ui::CommentSignChoice& choice);
// The comment's sign in the markup state: a sign replaces it, none removes it.
void store_comment_sign(app::AppState& state, std::string_view comment_id,
                        const std::optional<core::CommentSign>& sign);

// Writes the new comment at the field's anchor with its privacy and sign as
// one undo step and closes the field; a blank text closes it and writes
// nothing. True when written.
bool commit_new_comment(app::AppState& state);
// Closes the new-comment field without writing; privacy and sign are reset.
void drop_new_comment(app::AppState& state);

enum class CommentEdit : std::uint8_t { Refused, Unchanged, Changed };
// Saves the stored comment's new text, privacy and sign as one undo step and
// closes the field. A blank text is refused: nothing is written and the
// field stays open with what was typed.
CommentEdit commit_comment_edit(app::AppState& state);

// The fields on the page `input` shows. Each keeps the keyboard while it is
// open (a new comment's only while nothing is typed) and saves when the
// focus leaves it for anything outside the editor. The private-note
// checkbox is offered only when the settings' user name is not blank.
bool comment_fields_overlay(app::AppState& state, toolkit::Context& context, const OverlayInput& input);

}  // namespace tolvarine::client::overlays
