#pragma once
// The state of the editors shown over a page: the instrument diagram
// editors, the comment fields and the barre's fret dial. The tools that open
// an editor only fill its state; the page overlays show it, take its input
// and commit or drop it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/ui/comment_editor/comment_signs.hpp"
#include "tolvarine/core/records/guitar.hpp"
#include "tolvarine/core/records/music.hpp"
#include "tolvarine/core/records/piano.hpp"
#include "tolvarine/core/records/violin.hpp"

namespace tolvarine::client::records {

// The working copy of a diagram (view coordinates), the stored diagram it
// came from (none for a new one) and its page. An editor is armed after the
// first frame it is shown, so the click that opened it does not close it.
template <class Record>
struct DiagramEditor {
  Record item;
  std::optional<std::string> opened_id;
  std::uint16_t page = 0;
  std::array<std::uint8_t, 4> interaction{};  // the editor content's own bytes
  bool armed = false;
  friend bool operator==(const DiagramEditor&, const DiagramEditor&) = default;
};
using FretboardEditorState = DiagramEditor<core::FretboardDiagramData>;
using ViolinFingerboardEditorState = DiagramEditor<core::ViolinFingerboardData>;
using PianoKeyboardEditorState = DiagramEditor<core::PianoKeyboardData>;

// A new comment starts without a sign, not timed, at 2.5 seconds.
inline ui::CommentSignChoice no_comment_sign() { return {2500, 0, false}; }

// The new-comment field (at `anchor`) and the field editing a stored comment
// (`target_id`) share the buffer, the privacy flag and the sign.
struct CommentEditorState {
  std::optional<records::PagePoint> anchor;
  std::optional<std::string> target_id;
  std::string buffer;
  bool private_note = false;
  ui::CommentSignChoice sign = no_comment_sign();
  bool focus_request = false;
};

struct BarreDialState {
  bool open = false;
  core::Point centre;  // screen points, while shown
  std::optional<std::string> last_labelled_id;
};

// The chord builder over the page, on the chord stamp it edits: one just
// placed, or a placed one opened again (`editing_existing`). `text` is the
// typed chord; the text row's requests are acted on in the frame they are
// set. `seen` is the stamp's chord as last shown (a change from elsewhere,
// an undo say, gives the text anew); `height` the builder's as last laid
// out, for keeping it inside the page.
struct ChordBuilderState {
  bool open = false;
  std::string stamp_id;
  std::uint16_t page = 0;
  bool editing_existing = false;
  float min_width = 0;
  std::string text;
  bool confirm_request = false;
  bool close_request = false;
  bool armed = false;
  std::optional<core::Chord> seen;
  float height = 0;
};

struct OverlayState {
  std::optional<FretboardEditorState> fretboard_editor;
  std::optional<std::string> fretboard_select_after_close;
  std::optional<ViolinFingerboardEditorState> violin_fingerboard_editor;
  std::optional<std::string> violin_fingerboard_select_after_close;
  std::optional<PianoKeyboardEditorState> piano_keyboard_editor;
  std::optional<std::string> piano_keyboard_select_after_close;
  CommentEditorState comment;
  BarreDialState barre_dial;
  ChordBuilderState chord_builder;
};

}  // namespace tolvarine::client::records
