#pragma once
// The body of the comment and private-note editor: a toolbar of four
// markdown buttons, the multi-line field (its text laid out for right-to-left
// letters, Backspace and Delete by whole grapheme clusters), the optional
// sign picker and private-note checkbox, and the footer with Save and
// Cancel. The host frames it and acts on its output.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "tolvarine/client/ui/comment_editor/comment_signs.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/markdown/format.hpp"

namespace tolvarine::client::ui {

// A private note stays in the score's shared comments, where stored files
// and members' programs expect it: in a room it is sent with the room's
// marks, and only the other members' screens leave it out. The checkbox
// says both in one line.
inline constexpr const char* kPrivateNoteLabel = "Private note (only you see it; it is still sent to the room)";
inline constexpr const char* kPrivateNoteHover =
    "Nobody but you is shown this note. In a room it is still sent with the room's marks, to the service and to the "
    "other members' programs: it is hidden, not encrypted.";

struct CommentEditorInput {
  float width = 400;
  toolkit::Color field_color;      // deep panel
  toolkit::Color toolbar_color;    // accent
  toolkit::Color selection_color;  // accent tint
  toolkit::Color on_accent_color;  // on-accent text
  toolkit::Color text_color;       // body text
  toolkit::Color muted_color;      // muted text
  std::string* text = nullptr;
  std::string id = "comment_editor";  // the field's id in the current window
  std::string hint;
  ui::CommentSignChoice* sign = nullptr;  // the sign picker when given
  bool* private_note = nullptr;           // the private-note checkbox when given
  // The field's selection before this frame (ordered, in characters).
  std::size_t selection_start = 0, selection_end = 0;
  bool take_focus = false;  // the field takes the keyboard focus now, ready for the next key
};

struct CommentEditorOutput {
  Response response;  // the text field's
  bool changed = false;
  bool save = false;
  bool cancel = false;
  bool hovered = false;
  bool enter = false;  // Enter without Shift in the focused field: taken, no new line
  // One of the editor's own controls (toolbar, sign picker, private-note
  // checkbox, Save, Cancel) holds the pointer: the field's losing the focus
  // to it is no leaving of the editor.
  bool control_in_use = false;
};

// The colours of the current theme's palette for the editor.
CommentEditorInput comment_editor_colors(toolkit::Context& context);

// The field's selection as last stored (start, end ordered, in characters);
// both at the end of the text when the field never had a cursor.
std::pair<std::size_t, std::size_t> comment_field_selection(toolkit::Context& context, std::string_view id,
                                                            std::string_view text);

CommentEditorOutput comment_editor_body(toolkit::Context& context, const CommentEditorInput& in);

// The frame's inner margin on every side; its corners are as round.
inline constexpr float kCommentEditorMargin = 10;

// The body in its frame, in a floating area of its own named `area` whose
// top-left corner is `at`: the text fields' fill and outline of the current
// theme, the popups' shadow, and `kCommentEditorMargin` round the body, which
// is `in.width` wide, its selection the field's as last stored. `hovered`
// answers for the whole frame.
CommentEditorOutput comment_editor_frame(toolkit::Context& context, const char* area, toolkit::Point at,
                                         const CommentEditorInput& in);

// The four formatting buttons; the command clicked in this frame.
std::optional<core::FormatCommand> markdown_toolbar(toolkit::Context& context, toolkit::Color label_color,
                                                    toolkit::Color tint);

// "Shift+Enter for a new line", then Save and Cancel at the right.
void comment_editor_footer(toolkit::Context& context, const CommentEditorInput& in, bool& save, bool& cancel);

// Backspace and Delete by whole grapheme clusters while the field holds a
// plain caret, before the field sees them; true when a key was handled.
bool grapheme_delete_keys(toolkit::Context& context, unsigned field_id, std::string& text);

// The field's height in rows for a width: width / 260 * 3 rounded, 3 to 6.
int comment_field_rows(float width);

}  // namespace tolvarine::client::ui
