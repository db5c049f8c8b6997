// The Notes tab's bar card in headless frames: its rows for each state of
// the bar and the selected note, the view chips, the palette's first line,
// "Apply Fix" and "Done", the speed list and the note names, the playback
// track and time, the session's message and the rows of stored fixes.
#include "tolvarine/client/bar_fixer/notes_tab/notes_tab.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include "bar_fixer/inspector/panel_rig.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/bar_fixer/inspector/widgets.hpp"
#include "tolvarine/client/chrome/buttons/repair_buttons.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"

namespace tolvarine::client::bar_fixer::test {
namespace {

namespace op = core::patch_operation;

// The panel with a bar selected, so the Notes tab shows its card.
struct CardRig : PanelRig {
  // The size and the bar are set before the first frame, so every test starts with a drawn card
  // whose buttons and texts can be looked up.
  CardRig() {
    // Tall enough for the whole card with a note's palette.
    window_size = {600, 800};
    session.selected_bar = core::BarLocation{0, 1, 0, 2};
    frame();
  }
  // Clicks the middle of the button last drawn under this label. True means that the click was
  // sent, not that the button acted on it: disabled buttons are clicked this way as well, and the
  // tests then look at the actions.
  bool click_button(const char* label) {
    const auto r = chrome::remembered_button_rect(context(), label);
    if (!r) return false;
    click({r->left + r->width() / 2, r->top + r->height() / 2});
    return true;
  }
  // A missing text is recorded as a failure and gives -1, so an order check can go on without
  // reading an empty optional.
  float y_of(const std::string& text) {
    const auto at = text_at(text);
    EXPECT_TRUE(at) << text;
    return at ? at->y : -1;
  }
};

// Fills in only the id and the operation; the rest of the patch keeps its defaults.
core::ScorePatch stored(std::string id, core::PatchOperation operation) {
  core::ScorePatch p;
  p.patch_id = std::move(id);
  p.operation = std::move(operation);
  return p;
}

// Texts are looked up in the frame drawn last, so another frame has to run after the bar is
// deselected before the hint can be seen.
TEST(NotesTab, ItIsTheNotesRowOfTheTabTable) {
  CardRig rig;
  EXPECT_TRUE(rig.shows(accent_heading_text("Hear it in context")));
  EXPECT_TRUE(rig.shows("Bar 2"));
  rig.session.selected_bar.reset();
  rig.frame();
  EXPECT_TRUE(rig.shows("Click a bar to inspect it.")) << "without a bar, the hint instead";
  EXPECT_FALSE(rig.shows(accent_heading_text("Hear it in context")));
}

TEST(NotesTab, RowsByTheStateOfTheBarAndNote) {
  const std::string reason = "The reader could not verify this bar: stray_accidental";
  const std::string nothing = "Nothing of this bar could be read, so only notes you add to it will be heard.";
  const std::string timing =
      "Its notes are taken from the page and their timing from their written lengths, so listen before you trust it.";
  const std::string in_doubt = "This note is not heard yet. We read it as C#4: if that is right, say so and it plays.";
  // A case changes the view of a fresh card, then lists the texts that must be drawn and those
  // that must not.
  struct Case {
    const char* what;
    std::function<void(BarFixerPanelView&)> set;
    std::vector<std::string> shown, hidden;
  };
  // The review numbers choose the rows. For a bar, 1 offers to confirm it, 2 offers nothing and 3
  // says it was confirmed; for a note, 2 asks about it and 3 says it was confirmed. A plain bar
  // leaves both at their defaults.
  const Case cases[] = {
      {"a plain bar", [](BarFixerPanelView&) {}, {}, {reason, nothing, timing, "Whole bar looks correct"}},
      {"a bar in doubt",
       [](BarFixerPanelView& v) {
         // The reason is shown as it stands after the colon, underscore included.
         v.doubt_reason = "stray_accidental";
         v.bar_review = 1;
       },
       {reason, "Whole bar looks correct"},
       {"You said this bar is correct."}},
      {"a bar in doubt with nothing to play",
       [](BarFixerPanelView& v) { v.bar_review = 2; },
       {},
       {"Whole bar looks correct", "You said this bar is correct."}},
      {"a confirmed bar",
       [](BarFixerPanelView& v) {
         v.bar_review = 3;
         // Set on purpose: the timing line must stay away once the bar is confirmed, although the
         // case below shows it for the same flag.
         v.timing_from_lengths = true;
         v.same_issue_summary_text = "Also marked correct: bars 4, 9 (page 2)";
       },
       {"You said this bar is correct.", "Also marked correct: bars 4, 9 (page 2)", "Mark it in doubt again"},
       {timing}},
      {"timing from lengths", [](BarFixerPanelView& v) { v.timing_from_lengths = true; }, {timing}, {}},
      {"a left-out note in doubt",
       [](BarFixerPanelView& v) {
         v.note_review = 2;
         // MIDI 61 is a semitone above C4, so the question reads C#4, or Do#4 when note_names is
         // 1; the names chip changes along with it.
         v.note_midi = 61;
       },
       {in_doubt, "This note is correct"},
       {"You said this note is correct, so it plays."}},
      {"a left-out note in solfege",
       [](BarFixerPanelView& v) {
         v.note_review = 2;
         v.note_midi = 61;
         v.note_names = 1;
       },
       {"This note is not heard yet. We read it as Do#4: if that is right, say so and it plays.", "Do Re Mi"},
       {"ABCD"}},
      {"a confirmed note",
       [](BarFixerPanelView& v) { v.note_review = 3; },
       {"You said this note is correct, so it plays.", "Leave it out again"},
       {"This note is correct"}},
  };
  for (const Case& c : cases) {
    // A new rig for each case, so no flag of one case reaches the next. The constructor has
    // already drawn a frame, so the changed view needs another.
    CardRig rig;
    c.set(rig.view);
    rig.frame();
    for (const auto& t : c.shown) EXPECT_TRUE(rig.shows(t)) << c.what << ": " << t;
    for (const auto& t : c.hidden) EXPECT_FALSE(rig.shows(t)) << c.what << ": " << t;
  }
}

TEST(NotesTab, APaddedBarShowsItsLinesInOrder) {
  CardRig rig;
  rig.view.doubt_reason = "does_not_fill";
  rig.view.partly_read_notice = "Partly read: padded with rests to fill the bar";
  rig.view.nothing_read = true;
  rig.frame();
  const float reason = rig.y_of("The reader could not verify this bar: does_not_fill");
  const float notice = rig.y_of("Partly read: padded with rests to fill the bar");
  const float nothing = rig.y_of("Nothing of this bar could be read, so only notes you add to it will be heard.");
  // Screen y grows downwards, so the smaller value is the line further up: reason, notice, then
  // nothing read.
  EXPECT_LT(reason, notice);
  EXPECT_LT(notice, nothing);
  // Fill and border must match on the same rectangle; two different shapes with one colour each
  // would not count.
  bool amber = false;
  for (const auto& r : rig.shapes<toolkit::RectShape>())
    amber |= r.fill == toolkit::rgb(254, 243, 199) && r.stroke.color == toolkit::rgb(180, 83, 9);
  EXPECT_TRUE(amber) << "the notice's callout";
}

TEST(NotesTab, ViewChipsAndTheirClicks) {
  CardRig rig;
  EXPECT_TRUE(rig.shows("Your changes")) << "named so without a badge";
  // The chip is drawn and the click lands on it, yet no view is asked for while the bar has no
  // badge.
  ASSERT_TRUE(rig.click_text("Original"));
  EXPECT_FALSE(rig.actions.view_mode) << "disabled without a badge";

  rig.view.bar_badge = "With doubts";
  rig.frame();
  EXPECT_TRUE(rig.shows("With doubts"));
  ASSERT_TRUE(rig.click_text("Original"));
  // Original asks for view 1 and the chip with the badge's text for view 0.
  EXPECT_EQ(rig.actions.view_mode, std::optional<std::uint8_t>(1));
  ASSERT_TRUE(rig.click_text("With doubts"));
  EXPECT_EQ(rig.actions.view_mode, std::optional<std::uint8_t>(0));
}

TEST(NotesTab, ApplyFixOnlyWithADraftInYourChanges) {
  struct Case {
    const char* what;
    bool draft, printed, applies;
  };
  // The button is drawn in all three cases and its click is sent; only a draft seen outside the
  // printed view turns that click into a request.
  const Case cases[] = {
      {"no draft", false, false, false},
      {"a draft", true, false, true},
      {"a draft in the bar as printed", true, true, false},
  };
  for (const Case& c : cases) {
    CardRig rig;
    if (c.draft) rig.session.draft_patch = stored("patch-1", op::ReplaceNotehead{});
    rig.session.comparing_printed = c.printed;
    rig.frame();
    ASSERT_TRUE(rig.click_button("Apply Fix")) << c.what;
    EXPECT_EQ(rig.actions.apply_fix, c.applies) << c.what;
  }
  // A rig without a draft, to show that Done does not depend on one.
  CardRig rig;
  ASSERT_TRUE(rig.click_button("Done"));
  EXPECT_TRUE(rig.actions.close) << "Done always closes";
}

// The hint goes by what is being placed before what is selected: the rest and slur cases also have
// a note selected, and their own hint still wins.
TEST(NotesTab, PaletteFirstLine) {
  core::ScorePatch note_draft = stored("patch-1", op::InsertNote{});
  std::get<op::InsertNote>(note_draft.operation).midi = 60;
  core::BarEdit note_edit, rest_edit;
  rest_edit.rest = true;
  core::NoteTarget head;
  head.note.kind = core::NoteRef::Played;
  head.flags = core::kHeadFound;
  // A copy of the note with a sign set. The value 0 is a sign as well, so it is the presence of
  // the optional that tells a sign from a note.
  core::NoteTarget sign = head;
  sign.accidental = 0;
  struct Case {
    const char* what;
    std::optional<core::ScorePatch> draft;
    std::vector<core::BarEdit> edits;
    std::optional<core::NoteTarget> selected;
    std::uint8_t note_review;
    std::string hint;
  };
  // In the rest case a plain edit comes before the rest, and the hint still speaks of the rest.
  // The left-out note and the plain note have the same target and differ only in note_review.
  const Case cases[] = {
      {"a placed note", note_draft, {note_edit}, std::nullopt, 0, "A new note: C4"},
      {"a placed rest",
       std::nullopt,
       {note_edit, rest_edit},
       head,
       0,
       "A new rest: it takes its time and sounds nothing."},
      {"a drafted slur",
       stored("s", op::InsertSlur{}),
       {},
       head,
       0,
       "A new slur: violin and guitar play its notes as one line."},
      {"nothing selected", std::nullopt, {}, std::nullopt, 0, "Click a note or a sign in this bar to fix it."},
      {"a sign", std::nullopt, {}, sign, 0, "A printed sign: pick what should stand there."},
      {"a left-out note",
       std::nullopt,
       {},
       head,
       2,
       "We could not read this note, so it is not heard. To hear it, pick a length below and click on it."},
      {"a note", std::nullopt, {}, head, 0, "A note: pick a sign for it, or change the note."},
  };
  for (const Case& c : cases) {
    // palette_hint needs only the session and the view, so no frame is drawn here.
    core::BarFixerSession s = core::new_bar_fixer_session();
    s.draft_patch = c.draft;
    s.edits = c.edits;
    s.selected_note = c.selected;
    BarFixerPanelView v;
    v.note_review = c.note_review;
    EXPECT_EQ(palette_hint(s, v), c.hint) << c.what;
  }
}

TEST(NotesTab, PlaybackTrackAndTime) {
  struct Case {
    float position, length;
    float fill;
    const char* text;
  };
  // The fill is position / length kept within 0 and 1: 61.4 / 125.6 is about 0.49, 5 / 2 is cut to
  // 1 and -3 / 2 raised to 0. A length of 0 gives 0 instead of a division by zero. The time text
  // does not cut a position past the end, so it reads 0:05 / 0:02.
  const Case cases[] = {
      {0, 0, 0, "0:00"},
      {61.4f, 125.6f, 61.4f / 125.6f, "1:01 / 2:06"},
      {5, 2, 1, "0:05 / 0:02"},
      {-3, 2, 0, "0:00 / 0:02"},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(playback_fill(c.position, c.length), c.fill) << c.text;
    CardRig rig;
    rig.view.playback_position = c.position;
    rig.view.playback_length = c.length;
    rig.frame();
    EXPECT_TRUE(rig.shows(c.text)) << c.text;
    // The track is recognised by its height of 4, the whole track first and the played part after
    // it. Another rectangle of that height in the card would upset the counts.
    std::vector<toolkit::RectShape> track;
    for (const auto& r : rig.shapes<toolkit::RectShape>())
      if (r.rect.height() == 4) track.push_back(r);
    ASSERT_FALSE(track.empty()) << c.text;
    // At a fill of 0 the played part is not drawn at all, so only the whole track is left.
    if (c.fill > 0) {
      ASSERT_EQ(track.size(), 2u) << c.text;
      EXPECT_NEAR(track[1].rect.width(), c.fill * track[0].rect.width(), 0.01f) << c.text;
    } else {
      EXPECT_EQ(track.size(), 1u) << c.text << ": an empty track";
    }
  }
}

TEST(NotesTab, TheSpeedListAndTheNoteNames) {
  CardRig rig;
  rig.view.speed = 1.0f;
  rig.frame();
  EXPECT_TRUE(rig.shows("1.0x \u23F7"));
  EXPECT_FALSE(rig.shows("0.75x"));
  ASSERT_TRUE(rig.click_text("1.0x \u23F7"));
  // The list opened by the click is looked for in a further frame, and the same goes for closing
  // it.
  rig.frame();
  for (const char* s : {"0.5x", "0.75x", "1.0x", "1.25x", "1.5x"}) EXPECT_TRUE(rig.shows(s)) << s;
  ASSERT_TRUE(rig.click_text("0.75x"));
  // The choice is only reported. The view keeps its speed of 1.0, which is why the chip is found
  // under the same text again below.
  EXPECT_EQ(rig.actions.speed, std::optional<float>(0.75f));
  rig.frame();
  EXPECT_FALSE(rig.shows("0.75x")) << "a choice closes the list";

  ASSERT_TRUE(rig.click_text("1.0x \u23F7"));
  rig.frame();
  ASSERT_TRUE(rig.shows("0.5x"));
  ASSERT_TRUE(rig.click_text("1.0x \u23F7"));
  rig.frame();
  EXPECT_FALSE(rig.shows("0.5x")) << "a second click on the chip closes it";

  ASSERT_TRUE(rig.click_text("ABCD"));
  EXPECT_TRUE(rig.actions.toggle_note_names);
}

TEST(NotesTab, MessageAndStoredFixes) {
  CardRig rig;
  // The card in a window tall enough for the rows at its end.
  rig.body = [&rig](toolkit::Context& c) {
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({600, 1200});
    ImGui::Begin("tall", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    // Emptied in every frame, so a check sees only what the latest frame asked for.
    rig.actions = BarFixerPanelActions{};
    notes_tab(c, {rig.view, rig.session, rig.fields}, rig.actions);
    ImGui::End();
  };
  // The new body and the session and view set here take effect with the next frame; the one drawn
  // by the constructor used the usual panel.
  rig.session.status_message = "This note has no sound to play.";
  core::ScorePatch length = stored("patch-len", op::SetLength{{3, 8}});
  core::ScorePatch note = stored("patch-note", op::InsertNote{});
  std::get<op::InsertNote>(note.operation).midi = 60;
  rig.view.fixed_patches = {length, note};
  rig.frame();
  EXPECT_TRUE(rig.shows("This note has no sound to play."));
  EXPECT_TRUE(rig.shows(accent_heading_text("Fixed in this bar")));
  EXPECT_TRUE(rig.shows("Length 3/8"));
  EXPECT_TRUE(rig.shows("Added C4"));
  EXPECT_LT(rig.y_of("Length 3/8"), rig.y_of("Added C4")) << "in list order";
  // Both rows have a button labelled "Remove", and the rectangle remembered is that of the one
  // drawn last. Rows follow the list, so the click removes patch-note and not patch-len.
  ASSERT_TRUE(rig.click_button("Remove")) << "the last row's";
  EXPECT_EQ(rig.actions.remove_patch, std::optional<std::string>("patch-note"));

  rig.session.comparing_printed = true;
  rig.frame();
  // The button is still drawn in the printed view and takes the click, but asks for nothing.
  ASSERT_TRUE(rig.click_button("Remove"));
  EXPECT_FALSE(rig.actions.remove_patch) << "not in the bar as printed";
}

// Both buttons work for a played note with a found head. In the printed view the bar can still be
// played but the single note cannot, and while the bar plays its button is remembered as "Pause"
// instead of "Play".
TEST(NotesTab, TheTransportAsksForTheBarAndTheNote) {
  CardRig rig;
  core::NoteTarget head;
  head.note.kind = core::NoteRef::Played;
  head.flags = core::kHeadFound;
  rig.session.selected_note = head;
  rig.frame();
  ASSERT_TRUE(rig.click_button("Play"));
  EXPECT_TRUE(rig.actions.play_bar);
  ASSERT_TRUE(rig.click_button("Play this note"));
  EXPECT_TRUE(rig.actions.play_note);

  rig.session.comparing_printed = true;
  rig.frame();
  ASSERT_TRUE(rig.click_button("Play"));
  EXPECT_TRUE(rig.actions.play_bar) << "the bar as printed can be heard";
  ASSERT_TRUE(rig.click_button("Play this note"));
  EXPECT_FALSE(rig.actions.play_note);

  rig.view.bar_playing = true;
  rig.frame();
  EXPECT_TRUE(chrome::remembered_button_rect(rig.context(), "Pause"));
}

// The palette's Sign row for a note or a printed sign, its Fingering row for
// a note only; a chip asks for the note tool's edit of its sign or digit,
// and nothing while the bar as printed is shown.
TEST(NotesTab, TheSignAndFingeringRowsAskForTheirEdit) {
  using Action = BarFixerPanelActions::SelectionAction;
  // The constructor selects a bar but no note, so the palette has no rows to offer yet.
  CardRig rig;
  EXPECT_FALSE(rig.shows(accent_heading_text("Sign"))) << "nothing selected";
  core::NoteTarget head;
  head.note.kind = core::NoteRef::Played;
  head.flags = core::kHeadFound;
  rig.session.selected_note = head;
  rig.frame();
  EXPECT_TRUE(rig.shows(accent_heading_text("Sign")));
  EXPECT_TRUE(rig.shows(accent_heading_text("Fingering")));
  for (const SignChoice& sign : kSignChoices) {
    ASSERT_TRUE(rig.click_button(sign.label)) << sign.label;
    // The first number names the kind of edit: 0 for a sign, 1 for a head shape, 4 for a
    // fingering. The second is the choice itself and the third stays 0.
    EXPECT_EQ(rig.actions.selection_action, (Action{0, sign.kind, 0})) << sign.label;
  }
  for (const std::uint8_t digit : kFingeringChoices) {
    ASSERT_TRUE(rig.click_button(std::to_string(digit).c_str())) << int{digit};
    EXPECT_EQ(rig.actions.selection_action, (Action{4, digit, 0})) << int{digit};
  }
  for (const HeadChoice& shape : kHeadChoices) {
    ASSERT_TRUE(rig.click_button(shape.label)) << shape.label;
    EXPECT_EQ(rig.actions.selection_action, (Action{1, shape.glyph, 0})) << shape.label;
  }

  // The fingers 1 to 5 only, each its music-font digit; the digit of the
  // fingering drafted for the note is the one selected.
  EXPECT_FALSE(chrome::remembered_button_rect(rig.context(), "0")) << "no open string";
  // Only the glyph is set, so the selected chip must follow the glyph of the draft and not its
  // operation.
  core::ScorePatch drafted;
  drafted.glyph_type = core::glyph_type::FingeringDigit{3};
  rig.session.draft_patch = drafted;
  rig.frame();
  // Taken from the chip style for the current theme with selected on, so the check holds in any
  // theme.
  const toolkit::Color selected = ui::choice_chip_style(ui::effective_app_theme(rig.context()), true, 12).fill;
  for (const std::uint8_t digit : kFingeringChoices) {
    std::string glyph;
    // The chip draws a music-font character, found by adding the digit to the first code point and
    // encoded as UTF-8, while its button is remembered under the plain digit, such as "3".
    base::append_utf8(glyph, kFingeringGlyphs + digit);
    EXPECT_TRUE(rig.shows(glyph)) << int{digit};
    const auto chip = chrome::remembered_button_rect(rig.context(), std::to_string(digit));
    ASSERT_TRUE(chip) << int{digit};
    bool filled = false;
    // The fill has to belong to the rectangle of this very chip, as other selected chips may share
    // the colour.
    for (const auto& r : rig.shapes<toolkit::RectShape>()) filled |= r.rect == *chip && r.fill == selected;
    EXPECT_EQ(filled, digit == 3) << int{digit};
  }
  // Dropped before the sign is selected, so the rows below depend on the selection alone.
  rig.session.draft_patch.reset();

  head.accidental = 1;  // a printed flat
  rig.session.selected_note = head;
  rig.frame();
  EXPECT_TRUE(rig.shows(accent_heading_text("Sign")));
  EXPECT_FALSE(rig.shows(accent_heading_text("Fingering"))) << "a sign takes no fingering";
  EXPECT_FALSE(chrome::remembered_button_rect(rig.context(), "Half head")) << "nor a head shape";
  ASSERT_TRUE(rig.click_button("Natural"));
  // Natural is sign 2, asked for in place of the printed flat, which is 1.
  EXPECT_EQ(rig.actions.selection_action, (Action{0, 2, 0}));

  rig.session.comparing_printed = true;
  rig.frame();
  ASSERT_TRUE(rig.click_button("Sharp"));
  EXPECT_FALSE(rig.actions.selection_action) << "not in the bar as printed";
}

}  // namespace
}  // namespace tolvarine::client::bar_fixer::test
