// The editors over the page in headless frames: where they sit, when they
// close, and what their commits write.

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "../tools/canvas_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/overlays/barre_dial.hpp"
#include "tolvarine/client/overlays/comment_fields.hpp"
#include "tolvarine/client/overlays/diagram_editors.hpp"
#include "tolvarine/client/overlays/piano_guide_dial.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/core/markup/comment_signs.hpp"
#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/markup/geometry/fretboard.hpp"
#include "tolvarine/core/tools/new_records.hpp"

namespace tolvarine::client::overlays {
namespace {

using core::Tool;
using tools::CanvasRig;
using tools::stored_records;
namespace maps = core::markup_maps;

// Looks in the shared document itself, not in the in-memory `markup`, so a test can tell whether a
// commit reached the stored form. A map that does not exist yet counts as a missing key.
bool has_key(CanvasRig& rig, std::string_view map, std::string_view key) {
  auto txn = rig.state.document.markup_doc->read();
  auto m = txn.find_map(map);
  return m && m->get(txn, key) != nullptr;
}

// Pins the placement rule and the editor sizes that feed it. A panel keeps its anchor while it
// fits. Otherwise each axis is pulled back separately, and the top-left limit wins over the
// bottom-right one.
TEST(Overlays, PanelsStayInTheClip) {
  const base::Rect clip{100, 50, 700, 550};
  struct Case {
    // In the first case 650 + 208 passes the right edge at 700, so x becomes 700 - 208 = 492;
    // likewise y becomes 550 - 333.29413 = 216.70587. In the third, 700 - 700 would put x at 0,
    // left of the clip, so the clip's own corner is used instead.
    base::Point anchor, size, want;
  } cases[] = {
      {{650, 500}, {208, 333.29413f}, {492, 216.70587f}},  // pushed up and left
      {{90, 40}, {208, 100}, {100, 50}},                   // never past the top-left
      {{200, 100}, {700, 600}, {100, 50}},                 // larger than the clip
      {{200, 100}, {50, 50}, {200, 100}},
  };
  for (const Case& c : cases) {
    const base::Point p = place_in_clip(c.anchor, c.size, clip);
    EXPECT_FLOAT_EQ(p.x, c.want.x);
    EXPECT_FLOAT_EQ(p.y, c.want.y);
  }
  EXPECT_NEAR(violin_fingerboard_editor_size().x, 208, 1e-4);
  EXPECT_NEAR(violin_fingerboard_editor_size().y, 333.29413f, 1e-3);
  core::PianoKeyboardData small, large;
  small.octaves = 2;
  large.octaves = 3;
  // The height does not grow with the octaves: three octaves come out lower than two.
  EXPECT_NEAR(piano_keyboard_editor_size(small).y, 221.04587f, 1e-3);
  EXPECT_NEAR(piano_keyboard_editor_size(large).y, 179.16455f, 1e-3);
  core::FretboardDiagramData d40, d48;
  d40.size = 40;
  d48.size = 48;
  d40.num_frets = d48.num_frets = 4;
  d40.starting_fret = d48.starting_fret = 1;
  // The editor is the diagram's extent plus margins that scale with the width passed to it. For
  // size 48 that width is 192, so the margins are 0.26 * 192 = 49.92 across and 0.48 * 192 = 92.16
  // down.
  const auto e48 = core::fretboard_diagram_extent(192, 4, 1, {});
  EXPECT_NEAR(fretboard_editor_size(d48).x, e48.width + 49.92f, 1e-3);
  EXPECT_NEAR(fretboard_editor_size(d48).y, e48.height + 92.16f, 1e-3);
  // Size 40 is measured at a width of 190, not at the 160 that size 48's factor of four would
  // give.
  const auto e40 = core::fretboard_diagram_extent(190, 4, 1, {});
  EXPECT_NEAR(fretboard_editor_size(d40).x, e40.width + 0.26f * 190, 1e-3);
}

// A stored sign is five bytes: the kind, then the milliseconds as a little-endian 32-bit number.
// Times round to the nearest 500, so 1249 gives 1000 (E8 03) and 1250 gives 1500 (DC 05), and
// 12000 is held to 10000 (10 27). Kind 1 carries no time, so its 3000 is stored as zero, and kind
// 0 stores no sign entry at all.
TEST(Overlays, NewCommentField) {
  struct Case {
    const char* name;
    std::string typed;
    bool private_note;
    ui::CommentSignChoice sign;
    std::optional<std::string> want_text;
    std::optional<std::vector<std::uint8_t>> want_sign;
  } cases[] = {
      {"trimmed both ends", "  word  ", false, {2500, 0, false}, "word", std::nullopt},
      {"blank is not written", "   \n", false, {2500, 0, false}, std::nullopt, std::nullopt},
      {"right-to-left text",
       " שלום עולם ",
       true,
       {2500, 1, false},
       "שלום עולם",
       std::vector<std::uint8_t>{1, 0, 0, 0, 0}},
      {"1249 ms", "a", false, {1249, 2, true}, "a", std::vector<std::uint8_t>{2, 0xE8, 0x03, 0, 0}},
      {"1250 ms", "a", false, {1250, 2, true}, "a", std::vector<std::uint8_t>{2, 0xDC, 0x05, 0, 0}},
      {"12000 ms", "a", false, {12000, 3, true}, "a", std::vector<std::uint8_t>{3, 0x10, 0x27, 0, 0}},
      {"untimed kind", "a", false, {3000, 1, true}, "a", std::vector<std::uint8_t>{1, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rig for each case, so the comment count below is 0 or 1 and nothing carries over from
    // the case before.
    CanvasRig rig;
    rig.state.history.config.username = "ana";
    auto& e = app::record_of<records::OverlayState>(rig.state).comment;
    e.anchor = records::PagePoint{0, {0.3f, 0.4f}};
    e.buffer = c.typed;
    e.private_note = c.private_note;
    e.sign = c.sign;
    // The result says whether a comment was written. The draft is cleared either way: blank text
    // also drops the anchor, the private flag and the sign, unlike a blank edit of an existing
    // comment, which stays open.
    EXPECT_EQ(commit_new_comment(rig.state), c.want_text.has_value());
    EXPECT_FALSE(e.anchor);
    EXPECT_FALSE(e.private_note);
    EXPECT_EQ(e.sign, records::no_comment_sign());
    const auto comments = stored_records<core::CommentData>(rig.state, maps::comments);
    ASSERT_EQ(comments.size(), c.want_text ? 1u : 0u);
    if (!c.want_text) continue;
    EXPECT_EQ(comments[0].text, *c.want_text);
    EXPECT_EQ(comments[0].author, "ana");
    EXPECT_TRUE(comments[0].timestamp);
    // The private flag is kept beside the comment, under its id, and has to agree in two places:
    // the stored map and the in-memory set.
    EXPECT_EQ(has_key(rig, maps::private_comments, comments[0].id), c.private_note);
    EXPECT_EQ(rig.state.document.markup.private_comments.contains(comments[0].id), c.private_note);
    auto txn = rig.state.document.markup_doc->read();
    auto signs = txn.find_map(maps::comment_signs);
    const crdt::Value* v = signs ? signs->get(txn, comments[0].id) : nullptr;
    // Stops the test when presence differs from what is wanted, so that `want_sign` surely holds a
    // value wherever `v` is read below.
    ASSERT_EQ(v != nullptr, c.want_sign.has_value());
    if (v) {
      EXPECT_EQ(*v->as_bytes(), core::Bytes(c.want_sign->begin(), c.want_sign->end()));
    }
  }
}

// Goes through the tool and a tap instead of filling the state by hand, because the window's
// position exists only once frames have laid it out.
TEST(Overlays, TheCommentComposerStaysOnTheScreen) {
  // A comment pinned near the page's right edge: the composer, 520 points
  // wide, moves left rather than run off the 800-point screen.
  CanvasRig rig;
  rig.tool(Tool::Comment);
  rig.tap(rig.at(0.95f, 0.3f));
  rig.settle(2);
  ASSERT_TRUE(app::record_of<records::OverlayState>(rig.state).comment.anchor);
  // ImGui looks windows up in its current context, so the rig's context has to be current before
  // the search by name.
  rig.runner.context().make_current();
  const ImGuiWindow* w = ImGui::FindWindowByName("##comment_input_area_0");
  ASSERT_NE(w, nullptr);
  // ImGui keeps a window's record after the window stops being drawn. Finding it by name is
  // therefore not enough; this shows it was drawn in the last frame.
  ASSERT_TRUE(w->WasActive);
  EXPECT_GE(w->Size.x, 520);
  // Half a point of slack for rounding. The check on the left edge below keeps a composer from
  // passing by being pushed off the other side.
  EXPECT_LE(w->Pos.x + w->Size.x, 800.5f);
  EXPECT_GE(w->Pos.x, 0);
}

// The steps run in order on one comment, each starting from what the step before stored.
// Reordering them changes which results are right: "same again" is unchanged because the refused
// step before it left "first" in place.
TEST(Overlays, CommentEdits) {
  CanvasRig rig;
  rig.state.history.config.username = "ana";
  auto& e = app::record_of<records::OverlayState>(rig.state).comment;
  e.anchor = records::PagePoint{0, {0.3f, 0.4f}};
  e.buffer = "first";
  e.sign = {2000, 2, true};
  ASSERT_TRUE(commit_new_comment(rig.state));
  // The id is made during the commit, so it is read back from the store. The edits and the undo
  // checks below all refer to it.
  const std::string id = stored_records<core::CommentData>(rig.state, maps::comments).at(0).id;

  struct Step {
    const char* name;
    std::string typed;
    bool private_note;
    ui::CommentSignChoice sign;
    CommentEdit want;
    const char* stored;
  } steps[] = {
      {"blank refused", "  \t ", false, {2000, 2, true}, CommentEdit::Refused, "first"},
      {"same again", "first", false, {2000, 2, true}, CommentEdit::Unchanged, "first"},
      {"trimmed", "  second\n", true, {2000, 2, true}, CommentEdit::Changed, "second"},
      {"sign removed", "second", true, {2500, 0, false}, CommentEdit::Changed, "second"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // Set anew for each step, since an edit that is changed or unchanged closes the field and
    // clears the target.
    e.target_id = id;
    e.buffer = s.typed;
    e.private_note = s.private_note;
    e.sign = s.sign;
    // The sign and the private flag count as content too: "sign removed" keeps the text "second"
    // and is still reported as a change.
    EXPECT_EQ(commit_comment_edit(rig.state), s.want);
    EXPECT_EQ(stored_records<core::CommentData>(rig.state, maps::comments).at(0).text, s.stored);
    // A refused edit keeps the field open with what was typed.
    EXPECT_EQ(e.target_id.has_value(), s.want == CommentEdit::Refused);
    if (s.want == CommentEdit::Refused) {
      EXPECT_EQ(e.buffer, s.typed);
    }
  }
  EXPECT_TRUE(has_key(rig, maps::private_comments, id));
  EXPECT_FALSE(has_key(rig, maps::comment_signs, id));
  EXPECT_FALSE(rig.state.document.markup.comment_signs.contains(id));
  // Each change was one undo step.
  ASSERT_TRUE(rig.state.document.markup_undo->undo());
  // The latest change was the sign's removal, so the first undo brings the sign back. The second
  // reaches the text edit and restores "first", with the comment itself still there.
  EXPECT_TRUE(has_key(rig, maps::comment_signs, id));
  ASSERT_TRUE(rig.state.document.markup_undo->undo());
  EXPECT_EQ(stored_records<core::CommentData>(rig.state, maps::comments).at(0).text, "first");
}

TEST(Overlays, BarreDial) {
  struct Case {
    const char* name;
    float dx, dy;
    const char* fraction;
    std::optional<std::string> label;
  } cases[] = {
      {"9 points from the centre", 9, 0, "", std::nullopt},
      {"straight right", 60, 0, "", "C.V"},
      {"straight right, half", 60, 0, "½", "½C.V"},
      {"straight left", -60, 0, "", "C.XII"},
      {"straight up", 0, -60, "⅔", "⅔C.I"},
      {"320 points right", 320, 0, "", "C.V"},
      {"321 points right", 321, 0, "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CanvasRig rig(2.0f);
    rig.state.history.config.username = "ana";
    app::record_of<records::ToolState>(rig.state).remembered.barre_fraction = c.fraction;
    app::record_of<records::ToolState>(rig.state).remembered.barre_prefix = "C";
    // The dial is not opened by hand: a pending barre makes the next frame open it.
    app::record_of<records::ToolState>(rig.state).ranges.pending_barre = records::PendingBarre{
        0, {0.1f, 0.3f}, {0.3f, 0.3f}};
    rig.frame();
    ASSERT_TRUE(app::record_of<records::OverlayState>(rig.state).barre_dial.open);
    // The centre is taken from the state after that frame, so the offsets hold wherever the dial
    // was placed. It is a copy, as the dial is closed before the checks.
    const core::Point centre = app::record_of<records::OverlayState>(rig.state).barre_dial.centre;
    const base::Point at{centre.x + c.dx, centre.y + c.dy};
    rig.frame({toolkit::PointerMoved{at}});
    rig.frame({toolkit::PointerButtonEvent{at, toolkit::PointerButton::Primary, true, {}}});
    rig.frame({toolkit::PointerButtonEvent{at, toolkit::PointerButton::Primary, false, {}}});
    rig.frame();
    // A click too near or too far also closes the dial and drops the pending barre; the difference
    // is that no record is written.
    EXPECT_FALSE(app::record_of<records::OverlayState>(rig.state).barre_dial.open);
    EXPECT_FALSE(app::record_of<records::ToolState>(rig.state).ranges.pending_barre);
    const auto barres = stored_records<core::BarreData>(rig.state, maps::barres);
    ASSERT_EQ(barres.size(), c.label ? 1u : 0u);
    if (c.label) {
      EXPECT_EQ(barres[0].label, *c.label);
      EXPECT_EQ(app::record_of<records::OverlayState>(rig.state).barre_dial.last_labelled_id, barres[0].id);
    }
  }
}

// Relabelling changes an existing barre, so the record needs values that a freshly made one would
// be unlikely to share, such as another author and a thickness of 4.
TEST(Overlays, BarreRelabelledKeepsEverythingElse) {
  CanvasRig rig;
  core::BarreData barre;
  barre.id = "b1";
  barre.author = "bo";
  barre.start = {0.3f, 0.3f};
  barre.end = {0.6f, 0.3f};
  barre.thickness = 4;
  barre.label = "C.III";
  // The barre goes into both the in-memory markup and the stored document, so the two agree before
  // the commit.
  rig.state.document.markup.barres.insert_or_assign(barre.id, barre);
  core::store_record_in_doc(*rig.state.document.markup_doc, maps::barres, barre.id, barre);
  app::record_of<records::ToolState>(rig.state).ranges.barre_label_target_id = "b1";
  app::record_of<records::ToolState>(rig.state).remembered.barre_prefix = "B";
  // Fret 7 with the remembered prefix "B" gives "B.VII"; the old prefix "C" is not kept. The id of
  // the relabelled barre is returned.
  ASSERT_EQ(commit_barre_fret(rig.state, 7), "b1");
  // Comparing a whole copy with one field altered makes the test fail if any other compared field
  // is touched.
  auto want = barre;
  want.label = "B.VII";
  EXPECT_EQ(stored_records<core::BarreData>(rig.state, maps::barres).at(0), want);
  // Escape closes the dial; the stored barre keeps its label.
  app::record_of<records::ToolState>(rig.state).ranges.barre_label_target_id = "b1";
  // One frame runs with the target set before Escape is sent, so the key arrives while the dial is
  // already up.
  rig.frame();
  rig.frame({toolkit::KeyEvent{toolkit::Key::Escape, true, false, {}}});
  EXPECT_FALSE(app::record_of<records::ToolState>(rig.state).ranges.barre_label_target_id);
  EXPECT_EQ(stored_records<core::BarreData>(rig.state, maps::barres).at(0), want);
}

// An editor state holds the edited item and, for an item already in the document, its id;
// `nullopt` marks a new one. A commit returns true when it changed the document, which includes
// deleting, and false when there was nothing to write.
TEST(Overlays, DiagramCommits) {
  CanvasRig rig;
  auto& o = app::record_of<records::OverlayState>(rig.state);
  // An empty new fretboard writes nothing.
  core::FretboardDiagramData fb;
  fb.id = "f1";
  fb.num_frets = 4;
  fb.starting_fret = 1;
  o.fretboard_editor = records::FretboardEditorState{fb, std::nullopt, 0};
  // False here means nothing was stored, yet the editor still closes.
  EXPECT_FALSE(commit_fretboard_editor(rig.state));
  EXPECT_FALSE(o.fretboard_editor);
  // One with a muted string is written and selected after closing.
  fb.open_mute[0] = 2;
  o.fretboard_editor = records::FretboardEditorState{fb, std::nullopt, 0};
  EXPECT_TRUE(commit_fretboard_editor(rig.state));
  EXPECT_EQ(o.fretboard_select_after_close, "f1");
  EXPECT_EQ(stored_records<core::FretboardDiagramData>(rig.state, maps::fretboard_diagrams).size(), 1u);
  // Emptied again, the stored one is deleted.
  fb.open_mute[0] = 0;
  // The diagram is selected first, so the checks below can show that deleting it also clears the
  // selection.
  app::record_of<records::ToolState>(rig.state).selection = core::MarkupKind{core::MarkupVariant::FretboardDiagram,
                                                                             "f1"};
  o.fretboard_editor = records::FretboardEditorState{fb, std::string("f1"), 0};
  EXPECT_TRUE(commit_fretboard_editor(rig.state));
  EXPECT_TRUE(stored_records<core::FretboardDiagramData>(rig.state, maps::fretboard_diagrams).empty());
  // This still held "f1" from the earlier commit, and no frame has run since to use it up. The
  // deletion has to clear it, or a diagram that no longer exists would be selected.
  EXPECT_FALSE(o.fretboard_select_after_close);
  EXPECT_FALSE(app::record_of<records::ToolState>(rig.state).selection);

  // A violin fingerboard closed unchanged writes nothing.
  const auto vf = core::new_violin_fingerboard("fingerboard-1", "", 0, {0.2f, 0.2f},
                                               core::FingerboardPreset::FirstHigh2, 1, {});
  o.violin_fingerboard_editor = records::ViolinFingerboardEditorState{vf, std::nullopt, 0};
  EXPECT_TRUE(commit_violin_fingerboard_editor(rig.state));
  ASSERT_TRUE(rig.state.document.markup_undo->can_undo());
  // The same item again, now with its id. Because this commit writes nothing, it must add no undo
  // step, and the single undo below has to reach the commit that created the fingerboard.
  o.violin_fingerboard_editor = records::ViolinFingerboardEditorState{vf, std::string("fingerboard-1"), 0};
  EXPECT_FALSE(commit_violin_fingerboard_editor(rig.state));
  // Undo takes the fingerboard alone.
  ASSERT_TRUE(rig.state.document.markup_undo->undo());
  EXPECT_TRUE(stored_records<core::ViolinFingerboardData>(rig.state, maps::violin_fingerboards).empty());

  // A keyboard without fingered keys is deleted; one unchanged writes nothing.
  core::PianoKeyboardData kb;
  kb.id = "k1";
  kb.octaves = 2;
  kb.scale = 1;
  // Two octaves span 24 semitones, so key 3 is on the keyboard and key 40 lies beyond it.
  kb.keys = {{3, 1}, {40, 2}};
  o.piano_keyboard_editor = records::PianoKeyboardEditorState{kb, std::string("k1"), 0};
  EXPECT_TRUE(commit_piano_keyboard_editor(rig.state));
  const auto keyboards = stored_records<core::PianoKeyboardData>(rig.state, maps::piano_keyboards);
  ASSERT_EQ(keyboards.size(), 1u);
  EXPECT_EQ(keyboards[0].keys, (std::vector<core::KeyDot>{{3, 1}}));  // the key out of range is left out
  // Starts from the record as stored, already without the dropped key, so that nothing differs.
  o.piano_keyboard_editor = records::PianoKeyboardEditorState{keyboards[0], std::string("k1"), 0};
  EXPECT_FALSE(commit_piano_keyboard_editor(rig.state));
  // No keys are left, which for a stored keyboard means deletion, as with the emptied fretboard
  // above.
  kb.keys.clear();
  o.piano_keyboard_editor = records::PianoKeyboardEditorState{kb, std::string("k1"), 0};
  EXPECT_TRUE(commit_piano_keyboard_editor(rig.state));
  EXPECT_TRUE(stored_records<core::PianoKeyboardData>(rig.state, maps::piano_keyboards).empty());
}

TEST(Overlays, EditorsCloseOnTheNextClickOrEscape) {
  struct Case {
    const char* name;
    bool escape;
  } cases[] = {{"a click outside", false}, {"escape", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CanvasRig rig;
    rig.tool(Tool::FretboardDiagram);
    rig.tap(rig.at(0.2f, 0.2f));  // opens; the same click does not close it
    ASSERT_TRUE(app::record_of<records::OverlayState>(rig.state).fretboard_editor);
    // The editor is armed once the opening tap is over; from then on a click outside may close it.
    EXPECT_TRUE(app::record_of<records::OverlayState>(rig.state).fretboard_editor->armed);
    // Gives the diagram content. An empty new fretboard is discarded on closing, and the count
    // below would then be 0.
    app::record_of<records::OverlayState>(rig.state).fretboard_editor->item.open_mute[5] = 1;
    if (c.escape) {
      rig.frame({toolkit::KeyEvent{toolkit::Key::Escape, true, false, {}}});
    } else {
      rig.tap(rig.at(0.9f, 0.7f));
    }
    EXPECT_FALSE(app::record_of<records::OverlayState>(rig.state).fretboard_editor);
    // Closing commits the edit.
    EXPECT_EQ(stored_records<core::FretboardDiagramData>(rig.state, maps::fretboard_diagrams).size(), 1u);
  }
}

// The editor is put straight into the state, so the drag is the first pointer input. The pointer
// moves well away from the press before it is let go, which is what sets this release apart from
// the closing click of the test above.
TEST(Overlays, HiddenWhileThePageIsDragged) {
  CanvasRig rig;
  rig.tool(Tool::Pen);
  core::FretboardDiagramData fb;
  fb.id = "f1";
  fb.pos = {0.2f, 0.2f};
  fb.open_mute[0] = 1;
  app::record_of<records::OverlayState>(rig.state).fretboard_editor = records::FretboardEditorState{
      fb, std::nullopt, 0, {}, true};
  const base::Point a = rig.at(0.6f, 0.5f), b = rig.at(0.7f, 0.6f);
  rig.frame({toolkit::PointerMoved{a}});
  rig.frame({toolkit::PointerButtonEvent{a, toolkit::PointerButton::Primary, true, {}}});
  rig.frame({toolkit::PointerMoved{b}});
  rig.frame({toolkit::PointerMoved{{b.x + 4, b.y}}});
  rig.frame({toolkit::PointerButtonEvent{b, toolkit::PointerButton::Primary, false, {}}});
  // The drag's release is no click: the editor is still open.
  EXPECT_TRUE(app::record_of<records::OverlayState>(rig.state).fretboard_editor);
}

// The outcome depends on where the press starts and where it ends, both measured from the guide's
// end. A drag of 60 points picks a sector, while a release 10 points away lies within the 14-point
// centre and keeps the current style. A press 85 points away is outside the dial and accepts the
// guide as it stands, unless a panel takes the press.
TEST(Overlays, PianoGuideStyleDial) {
  struct Case {
    const char* name;
    float press_dx;    // the press, from the guide's end
    float release_dx;  // where the pointer is let go, from the guide's end
    bool escape;
    std::size_t written;
    core::SubstitutionMark mark;
    bool over_chrome = false;  // a floating panel lies under the press
  } cases[] = {
      {"dragged right: sector 5", 0, 60, false, 1, core::SubstitutionMark::Sub43},
      {"released within 14 points: current style", 0, 10, false, 1, core::SubstitutionMark::Sub12},
      {"pressed 85 points away: accepted as it is", 85, 85, false, 1, core::SubstitutionMark::Sub12},
      {"pressed 85 points away on a panel: still pending", 85, 85, false, 0, core::SubstitutionMark::Sub12, true},
      {"escape drops it", 0, 60, true, 0, core::SubstitutionMark::Sub12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CanvasRig rig;
    // The remembered width starts as not-a-number, yet a chosen style must leave a real width,
    // 1.5, in the config, as checked at the end.
    app::record_of<records::ToolState>(rig.state).remembered.piano_guide_width = std::nanf("");
    app::record_of<records::ToolState>(rig.state).ranges.pending_piano_guide = records::PendingPianoGuide{
        0, {}, core::PianoGuideKind::Substitution, {0.2f, 0.3f}, {0.4f, 0.3f}, 0};
    const base::Point end = rig.at(0.4f, 0.3f);
    const base::Point press{end.x + c.press_dx, end.y}, release{end.x + c.release_dx, end.y};
    // The hook registers a 40-point square around the press as part of the tool rail before the
    // board is drawn, so the board sees the press as belonging to a panel.
    if (c.over_chrome)
      rig.before_board = [&](toolkit::Context& context) {
        chrome::register_rect(context, "tool_rail", {press.x - 20, press.y - 20, press.x + 20, press.y + 20});
      };
    rig.frame({toolkit::PointerMoved{press}});
    rig.frame({toolkit::PointerButtonEvent{press, toolkit::PointerButton::Primary, true, {}}});
    rig.frame({toolkit::PointerMoved{release}});
    // Escape comes while the button is still down. The release that follows must not write the
    // guide that was just dropped.
    if (c.escape) rig.frame({toolkit::KeyEvent{toolkit::Key::Escape, true, false, {}}});
    rig.frame({toolkit::PointerButtonEvent{release, toolkit::PointerButton::Primary, false, {}}});
    rig.frame();
    // The guide stays pending in the panel case alone; accepting it and escaping both clear it.
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).ranges.pending_piano_guide.has_value(), c.over_chrome);
    const auto guides = stored_records<core::PianoGuideData>(rig.state, maps::piano_guides);
    ASSERT_EQ(guides.size(), c.written);
    if (c.written) {
      EXPECT_EQ(guides[0].style.substitution, c.mark);
      EXPECT_EQ(guides[0].kind, core::PianoGuideKind::Substitution);
    }
    // Sub12 is the style in force at the start, so any other mark means a sector was picked. The
    // config's last style is checked in every case, and its width just where a choice was made.
    const bool chosen = c.mark != core::SubstitutionMark::Sub12;
    EXPECT_EQ(rig.state.history.config.last_piano_guide_style.substitution, c.mark);
    if (chosen) {
      EXPECT_FLOAT_EQ(rig.state.history.config.last_piano_guide_width, 1.5f);
    }
  }
}

}  // namespace
}  // namespace tolvarine::client::overlays
