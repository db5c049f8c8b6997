// The part-map editor in headless frames: opened from the View menu on the
// stored map, its rows, the page view's drags and picks, the instrument
// panel's edits, the footer's save and removal, the ways it closes, and the
// analysis progress window.
#include <algorithm>
#include <cmath>

#include "frame/frame_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/crop/crop_dialog.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/score_map/assign_panel.hpp"
#include "tolvarine/client/score_map/editor_window.hpp"
#include "tolvarine/client/score_map/part_map_entries.hpp"
#include "tolvarine/client/score_map/score_map.hpp"
#include "tolvarine/core/score_map/lookups.hpp"

namespace tolvarine::client::score_map {
namespace {

using client::score_map::DragHandle;

// Runs the editor's window in simulated frames and checks both what it paints and what it changes.
// EditorRig opens it through the View menu, finds buttons, bands and fields among the shapes of
// the last frame, and sends pointer and key events to those places. Edits land in the draft held
// by ScoreMapRecord, and the stored map follows on a save or a removal. Positions come from the
// latest frame, so a frame has to be drawn after a change before looking anything up.
core::ScoreMap trio() {
  core::ScoreMap m;
  m.page_count = 2;
  m.instruments = {{0, "Flute", "Fl.", 1}, {1, "Oboe", "", 1}, {2, "Horn", "", 1}};
  core::SystemMap a;
  a.bounds = {0.1f, 0.1f, 0.9f, 0.4f};
  a.bands = {{0, 0.1f, 0.2f}, {1, 0.2f, 0.3f}, {2, 0.3f, 0.4f}};
  core::SystemMap b;
  b.bounds = {0.1f, 0.6f, 0.9f, 0.8f};
  b.header = core::NormRect{0.1f, 0.55f, 0.9f, 0.6f};
  b.bands = {{0, 0.6f, 0.7f}, {1, 0.7f, 0.8f}};
  // Makes the page's caption ask for a check, until an edit to this system clears the flag.
  b.needs_review = true;
  m.pages = {{0, {a, b}}, {1, {}}};
  return m;
}

// A rig with a two-page letter-size document. The PDF bytes stand for the document's identity as
// well: the editor closes when they change while it is open.
struct EditorRig : frame::FrameRig {
  EditorRig() : frame::FrameRig({0, 0, 1400, 1000}) {
    state().document.pdf_bytes = std::vector<std::uint8_t>{'%', 'P', 'D', 'F'};
    state().document.page_sizes = {{612, 792}, {612, 792}};
  }
  score_map::ScoreMapRecord& record() { return app::record_of<score_map::ScoreMapRecord>(state()); }
  // Dereferences the optional, so call it only while the editor is open; tests of closing look at
  // record().editor instead.
  score_map::ScoreMapEditor& editor() { return *app::record_of<score_map::ScoreMapRecord>(state()).editor; }
  void store(const core::ScoreMap& map) { ASSERT_TRUE(score_map::write_score_map(state(), &map)); }
  // Opens the editor through the View menu's entry and draws it twice.
  void open() {
    const auto rows = chrome::view_menu_entries(state(), runner.context());
    const chrome::MenuEntry* entry = chrome::find_menu_entry(rows, "Edit Part Map…  (Experimental)");
    ASSERT_TRUE(entry);
    ASSERT_TRUE(entry->enabled);
    entry->action(state(), runner.context());
    ASSERT_TRUE(record().editor);
    frame();
    frame();
  }
  // Reads the map back from the document's own text rather than from the draft, so it shows what
  // was really written. No text and text that does not parse both give nullopt.
  std::optional<core::ScoreMap> stored() {
    auto txn = state().document.markup_doc->read();
    auto text = core::read_score_map_text(txn);
    if (!text) return std::nullopt;
    auto map = core::score_map_from_json(*text);
    return map ? std::optional(*map) : std::nullopt;
  }
  bool painted(const std::string& text) { return text_at(text).has_value(); }
  // The page's rectangle: the white page of 612 by 792 points at 600 high.
  base::Rect page() {
    // The page is 612 * 600 / 792 = 463.6 wide at this height. Searching the shapes on each call
    // keeps up with a window that has moved or changed size.
    for (const auto& s : runner.context().shapes())
      if (const auto* r = std::get_if<toolkit::RectShape>(&s.shape.kind);
          r && r->fill == toolkit::rgb(255, 255, 255) && std::abs(r->rect.height() - 600) < 0.5f)
        return r->rect;
    // ASSERT macros need a function that returns void, so a helper with a result records the
    // failure and returns a default.
    ADD_FAILURE() << "no page";
    return {};
  }
  // Turns fractions of the page, the unit the map uses, into a point in the window.
  base::Point at(float x, float y) {
    const base::Rect p = page();
    return {p.left + x * p.width(), p.top + y * p.height()};
  }
  // The caller's midway check runs after two frames at the target and before the release, so it
  // sees the preview while the draft is still uncommitted.
  void drag(base::Point from, base::Point to, const std::function<void()>& midway = {}) {
    frame({toolkit::PointerMoved{from}});
    frame({toolkit::PointerButtonEvent{from, toolkit::PointerButton::Primary, true, {}}});
    frame({toolkit::PointerMoved{to}});
    frame({toolkit::PointerMoved{to}});
    if (midway) midway();
    frame({toolkit::PointerButtonEvent{to, toolkit::PointerButton::Primary, false, {}}});
  }
  // A key pressed in one frame and let go in the next.
  void tap(toolkit::Key key) {
    frame({frame::press(key)});
    frame({toolkit::KeyEvent{key, false, false, {}}});
  }
  // Clicks wherever the label is painted, whether or not the button is enabled, so it also serves
  // to show that a disabled button does nothing. The closing frame lets the next lookup see the
  // result.
  void press_button(const std::string& label) {
    const std::optional<base::Point> p = text_at(label);
    ASSERT_TRUE(p) << label;
    click(frame::nudge(*p));
    frame();
  }
  // Where the frame painted this text last (the popups are drawn last).
  std::optional<base::Point> last_text_at(const std::string& text) {
    // Overwritten on each match, so the last one painted wins: with a popup open, that is its row
    // and not the band label of the same text.
    std::optional<base::Point> found;
    for (const auto& s : runner.context().shapes())
      if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind); t && t->text == text) found = t->pos;
    return found;
  }
  // The middle of an instrument's name field, found by its row's swatch.
  base::Point name_field(std::uint16_t id) {
    // The swatch is told from a band on the page by its alpha of 184. The point returned lies 80
    // right of the swatch's left edge and 10 below its top, so it depends on the panel's row
    // layout.
    for (const auto& s : runner.context().shapes())
      if (const auto* r = std::get_if<toolkit::RectShape>(&s.shape.kind);
          r && r->fill == client::score_map::instrument_band_color(id, 184))
        return {r->rect.left + 20 + 60, r->rect.top - 4 + 14};
    ADD_FAILURE() << "no row for " << id;
    return {};
  }
  // The filled bands drawn this frame for an instrument, top to bottom.
  std::vector<base::Rect> bands_of(std::uint16_t id) {
    // Uses the default alpha, which leaves the panel's swatches out. Nothing is sorted: the order
    // is the order of painting.
    std::vector<base::Rect> out;
    for (const auto& s : runner.context().shapes())
      if (const auto* r = std::get_if<toolkit::RectShape>(&s.shape.kind);
          r && r->fill == client::score_map::instrument_band_color(id))
        out.push_back(r->rect);
    return out;
  }
};

TEST(PartMapEditor, OpensOnTheStoredMapWithItsRows) {
  EditorRig rig;
  rig.frame();
  {
    const auto rows = chrome::view_menu_entries(rig.state(), rig.runner.context());
    ASSERT_TRUE(chrome::find_menu_entry(rows, "Split by Instrument…  (Experimental)")) << "no map yet";
  }
  rig.store(trio());
  rig.open();
  EXPECT_EQ(rig.editor().page, 0u);
  EXPECT_FALSE(rig.editor().from_detection);
  // Page index 0 reads as page 1, and "check this page" comes from the second system's
  // needs_review.
  for (const char* t :
       {"Part Map", "Experimental Feature",
        "Drag the lines to fit each instrument's staves. Click a band to change whose it is.", "Instruments",
        "Add Instrument", "Click a band on the page to change it.", "Undo", "Redo", "Remove Part Map", "Cancel",
        "Save Part Map", "Page 1 of 2 \u00B7 2 systems \u00B7 check this page", "Fl.", "Oboe", "Horn"})
    EXPECT_TRUE(rig.painted(t)) << t;
  // The band labels: the short name, else the name.
  EXPECT_EQ(rig.bands_of(0).size(), 2u);
  // Flute and oboe have a band in both systems; the horn plays in the first alone.
  EXPECT_EQ(rig.bands_of(1).size(), 2u);
  // Nothing changed yet: saving is not offered.
  rig.press_button("Save Part Map");
  EXPECT_TRUE(rig.record().editor);
}

TEST(PartMapEditor, EscapeCancelAndTheCrossCloseWithoutWriting) {
  const std::vector<std::string> ways = {"escape", "Cancel", "cross"};
  for (const std::string& way : ways) {
    EditorRig rig;
    rig.store(trio());
    rig.open();
    // An unsaved fourth instrument gives each way of closing something to discard; the stored map
    // must still have three.
    ASSERT_TRUE(score_map::apply_score_map_edit(rig.editor(), core::AddInstrument{"Tuba", ""}));
    if (way == "escape") {
      rig.frame({frame::press(toolkit::Key::Escape)});
    } else if (way == "Cancel") {
      rig.press_button("Cancel");
    } else {
      // The cross: the round button at the right end of the title's row.
      const base::Point title = *rig.text_at("Part Map");
      const base::Rect page = rig.page();
      // The page's drawn width of 463.6, then 16 and the panel's width, lead to the right end of
      // the title's row; the click goes 17 inside it.
      const float right = page.left + 463.6f + 16 + client::score_map::kScoreMapPanelWidth;
      rig.click({right - 17, title.y + 8});
    }
    EXPECT_FALSE(rig.record().editor) << way;
    EXPECT_EQ(rig.stored()->instruments.size(), 3u) << way;
  }
}

TEST(PartMapEditor, DraggingALinePreviewsAndCommitsOnceOnRelease) {
  EditorRig rig;
  rig.store(trio());
  rig.open();
  const base::Rect page = rig.page();
  // Height 0.2 is the line shared by the first system's flute and oboe bands.
  rig.drag(rig.at(0.5f, 0.2f), rig.at(0.5f, 0.25f), [&] {
    EXPECT_TRUE(rig.editor().undo.empty()) << "nothing committed while dragging";
    const auto flute = rig.bands_of(0);
    ASSERT_FALSE(flute.empty());
    EXPECT_NEAR(flute[0].bottom, page.top + 0.25f * page.height(), 1) << "the preview follows the pointer";
  });
  ASSERT_EQ(rig.editor().undo.size(), 1u);
  // Refers into the draft, so it is read before the next edit, which may move the bands in memory.
  const auto& bands = rig.editor().map.pages[0].systems[0].bands;
  // A tolerance of 0.002 is 1.2 points on a page 600 high. One move writes both the upper band's
  // bottom and the lower band's top, so no gap opens between them.
  EXPECT_NEAR(bands[0].bottom, 0.25f, 0.002f);
  EXPECT_NEAR(bands[1].top, 0.25f, 0.002f);
  EXPECT_FALSE(rig.editor().has_selection) << "a drag picks no band";

  // Across the next line: shown unchanged, refused on release.
  rig.frame();
  // The line between oboe and horn lies at 0.3, so a release at 0.35 would cross it.
  rig.drag(rig.at(0.5f, 0.25f), rig.at(0.5f, 0.35f));
  EXPECT_EQ(rig.editor().undo.size(), 1u);
  EXPECT_EQ(rig.editor().message.value_or(""), "That would cross another line or squeeze a band too thin.");
  rig.frame();
  EXPECT_TRUE(rig.painted("That would cross another line or squeeze a band too thin."));

  // A system edge pulled past the page clamps to it: the left edge to 0.
  rig.drag(rig.at(0.1f, 0.35f), {page.left - 40, page.top + 0.35f * page.height()});
  // Compared exactly, unlike the other dragged values: a clamped edge is 0 itself, not a converted
  // pointer position.
  EXPECT_EQ(rig.editor().map.pages[0].systems[0].bounds.left, 0.0f);
  EXPECT_FALSE(rig.editor().message) << "a taken edit clears the message";

  // The second system's top edge carries the header's bottom; above the
  // header's top it is refused. (The window shrank with the message gone.)
  rig.frame();
  rig.frame();
  // The header runs from 0.55 to 0.6. An edge at 0.58 still leaves it some height, while the later
  // try at 0.5 lies above its top.
  rig.drag(rig.at(0.5f, 0.6f), rig.at(0.5f, 0.58f));
  EXPECT_NEAR(rig.editor().map.pages[0].systems[1].header->bottom, 0.58f, 0.002f);
  EXPECT_FALSE(rig.editor().map.pages[0].systems[1].needs_review);
  rig.drag(rig.at(0.5f, 0.58f), rig.at(0.5f, 0.5f));
  EXPECT_EQ(rig.editor().message.value_or(""), "That would cross another line or squeeze a band too thin.");

  // Saved: the stored map changes and the status line says so.
  rig.press_button("Save Part Map");
  EXPECT_FALSE(rig.record().editor);
  ASSERT_TRUE(rig.stored());
  EXPECT_NEAR(rig.stored()->pages[0].systems[0].bands[0].bottom, 0.25f, 0.002f);
  EXPECT_EQ(rig.state().document.status_text.value_or(""), "Part map saved. Pick a part from the Part pill.");
}

TEST(PartMapEditor, ClickingPicksABandAndThePanelEditsIt) {
  EditorRig rig;
  rig.store(trio());
  rig.open();
  // Height 0.25 falls in the oboe's band, 0.2 to 0.3: system 0 and band 1, which the panel counts
  // from one as "System 1 · band 2".
  rig.click(rig.at(0.3f, 0.25f));
  ASSERT_TRUE(rig.editor().has_selection);
  EXPECT_EQ(rig.editor().selected_system, 0u);
  EXPECT_EQ(rig.editor().selected_band, 1u);
  rig.frame();
  for (const char* t :
       {"System 1 \u00B7 band 2", "Plays", "Split Band", "Remove System", "Markings above every part", "Add Marking"})
    EXPECT_TRUE(rig.painted(t)) << t;
  // Between the systems: no band, no pick.
  rig.click(rig.at(0.3f, 0.5f));
  EXPECT_FALSE(rig.editor().has_selection);
  // Picks the oboe's band again, since the panel's band and system buttons need a pick.
  rig.click(rig.at(0.3f, 0.25f));
  rig.frame();

  rig.press_button("Split Band");
  // The band from 0.2 to 0.3 is cut at its middle, 0.25, and both halves keep the oboe.
  const auto& split = rig.editor().map.pages[0].systems[0].bands;
  ASSERT_EQ(split.size(), 4u);
  EXPECT_EQ(split[1].instrument_id, 1);
  EXPECT_EQ(split[2].instrument_id, 1);
  EXPECT_NEAR(split[1].bottom, 0.25f, 1e-6f);

  rig.press_button("Add Marking");
  // Taken anew after the edit instead of reusing the earlier reference, which the edit may have
  // left dangling.
  const auto& system = rig.editor().map.pages[0].systems[0];
  ASSERT_EQ(system.markings.size(), 1u);
  EXPECT_EQ(system.markings[0].text, "A");
  EXPECT_EQ(system.markings[0].kind, core::MarkingKind::rehearsal);
  // The new marking is placed from the system's corner at (0.1, 0.1): its top is 0.03 above, at
  // 0.07, and its right side 0.06 further in, at 0.16.
  EXPECT_NEAR(system.markings[0].rect.top, 0.07f, 1e-6f);
  EXPECT_NEAR(system.markings[0].rect.right, 0.16f, 1e-6f);
  rig.frame();
  EXPECT_TRUE(rig.painted("Rehearsal"));
  EXPECT_TRUE(rig.painted("Delete"));
  rig.press_button("Delete");
  EXPECT_TRUE(rig.editor().map.pages[0].systems[0].markings.empty());

  // "Plays": the popup lists every instrument; the band's own adds nothing.
  const std::size_t steps = rig.editor().undo.size();
  ASSERT_TRUE(rig.last_text_at("Oboe")) << "the dropdown shows the band's instrument";
  rig.click(frame::nudge(*rig.last_text_at("Oboe")));
  rig.frame();
  const std::vector<std::string> texts = rig.texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Horn"), 2) << "the band label and the popup's row";
  // The band's own instrument: no step.
  rig.click(frame::nudge(*rig.last_text_at("Oboe")));
  rig.frame();
  EXPECT_EQ(rig.editor().undo.size(), steps);
  // Choosing a row closed the popup, so it is opened again before another instrument can be
  // chosen.
  rig.click(frame::nudge(*rig.last_text_at("Oboe")));
  rig.frame();
  rig.frame();
  rig.click(frame::nudge(*rig.last_text_at("Horn")));

  // Band 1 is now the upper half of the split: the pick kept its index when the band was cut.
  EXPECT_EQ(rig.editor().map.pages[0].systems[0].bands[1].instrument_id, 2);
  EXPECT_EQ(rig.editor().undo.size(), steps + 1);

  rig.press_button("Add Instrument");
  // The trio has three instruments, so the added one is named with the next number and gets no
  // short name.
  EXPECT_EQ(rig.editor().map.instruments.back().name, "Instrument 4");
  EXPECT_EQ(rig.editor().map.instruments.back().abbrev, "");

  // The pick lies in the first system, so removing that system drops it. The pick is not part of
  // the history, so the undo below brings back the system without it.
  rig.press_button("Remove System");
  EXPECT_EQ(rig.editor().map.pages[0].systems.size(), 1u);
  EXPECT_FALSE(rig.editor().has_selection);
  rig.press_button("Undo");
  EXPECT_EQ(rig.editor().map.pages[0].systems.size(), 2u);
  EXPECT_FALSE(rig.editor().has_selection) << "undo leaves the pick as it was";
  rig.press_button("Redo");
  EXPECT_EQ(rig.editor().map.pages[0].systems.size(), 1u);
}

TEST(PartMapEditor, RenamingThroughTheNameFields) {
  EditorRig rig;
  rig.store(trio());
  rig.open();
  // Oboe's name field: what is typed stays in the field, not the map,
  // while it has the focus.
  rig.click(rig.name_field(1));
  // Puts the caret after the last letter, so the typed text is appended wherever the click placed
  // it.
  rig.tap(toolkit::Key::End);
  rig.frame({toolkit::TextEvent{"s"}});
  rig.frame();
  EXPECT_EQ(rig.editor().map.instruments[1].name, "Oboe");
  EXPECT_TRUE(rig.editor().undo.empty());
  // Tab moves to the short name: the rename is one step.
  rig.tap(toolkit::Key::Tab);
  rig.frame();
  EXPECT_EQ(rig.editor().map.instruments[1].name, "Oboes");
  // One step for the whole edit of the field, not one for each key.
  EXPECT_EQ(rig.editor().undo.size(), 1u);
  // An emptied name is refused and the field gets the name back: typing on
  // after it extends the old name.
  rig.click(rig.name_field(1));
  rig.tap(toolkit::Key::End);
  // Five presses empty "Oboes"; leaving the field is what tries the rename and has it refused.
  for (int i = 0; i < 5; ++i) rig.tap(toolkit::Key::Backspace);
  rig.tap(toolkit::Key::Tab);
  rig.frame();
  EXPECT_EQ(rig.editor().message.value_or(""), "An instrument needs a name.");
  EXPECT_EQ(rig.editor().map.instruments[1].name, "Oboes");
  EXPECT_EQ(rig.editor().undo.size(), 1u);
  rig.click(rig.name_field(1));
  rig.tap(toolkit::Key::End);
  rig.frame({toolkit::TextEvent{"!"}});
  rig.tap(toolkit::Key::Tab);
  rig.frame();
  // Had the field stayed empty after the refusal, the name would now be "!".
  EXPECT_EQ(rig.editor().map.instruments[1].name, "Oboes!");
  rig.frame({frame::press(toolkit::Key::Escape)});
  EXPECT_FALSE(rig.record().editor);
}

TEST(PartMapEditor, StepperRemovalAndTheGuestRule) {
  EditorRig rig;
  rig.store(trio());
  rig.open();
  rig.click(rig.at(0.3f, 0.15f));
  ASSERT_TRUE(rig.editor().has_selection);
  rig.press_button(crop::kNextPage);
  EXPECT_EQ(rig.editor().page, 1u);
  EXPECT_FALSE(rig.editor().has_selection) << "a new page drops the pick";
  EXPECT_TRUE(rig.painted("Page 2 of 2 \u00B7 0 systems"));
  // On the last page the button is still painted but the page stays at index 1; it does not wrap
  // to the first.
  rig.press_button(crop::kNextPage);
  EXPECT_EQ(rig.editor().page, 1u) << "the last page";
  rig.press_button(crop::kPreviousPage);
  EXPECT_EQ(rig.editor().page, 0u);

  rig.press_button("Remove Part Map");
  EXPECT_FALSE(rig.record().editor);
  EXPECT_FALSE(rig.stored());
  // The board's own copy of the map, from which the part lines are painted, has to go along with
  // the stored one.
  EXPECT_FALSE(app::record_of<records::BoardRecord>(rig.state()).score_map);

  // A guest never keeps the editor; a room's host does.
  for (std::uint8_t role : {0, 1}) {
    // The menu entry is disabled for a guest, so the document is local while the editor opens and
    // becomes a room under it.
    rig.state().document.source = app::LocalDocument{};
    rig.store(trio());
    rig.open();
    rig.state().document.source = app::RoomDocument{"ROOM", std::nullopt, role};
    rig.frame();
    EXPECT_EQ(rig.record().editor.has_value(), role == 1) << int{role};
  }
  // Other bytes under the open editor close it.
  rig.state().document.pdf_bytes->push_back('\n');
  // The editor's closing is noticed while drawing, so the changed bytes take effect with this
  // frame.
  rig.frame();
  EXPECT_FALSE(rig.record().editor);
  // A guest's split entry is disabled and says why; the action only tells.
  rig.state().document.source = app::RoomDocument{"ROOM", std::nullopt, 0};
  const auto rows = chrome::view_menu_entries(rig.state(), rig.runner.context());
  const chrome::MenuEntry* entry = chrome::find_menu_entry(rows, "Edit Part Map…  (Experimental)");
  ASSERT_TRUE(entry);
  EXPECT_FALSE(entry->enabled);
  EXPECT_EQ(entry->disabled_hover, score_map::kHostOnlyPartMapText);
  // Called directly, past the disabled entry, to show that the function checks the role itself.
  score_map::split_or_edit_part_map(rig.state());
  EXPECT_EQ(rig.state().document.status_text.value_or(""), score_map::kHostOnlyPartMapText);
  EXPECT_FALSE(rig.record().editor);
}

TEST(PartMapEditor, TheProgressWindowShowsTheCountsAndCancels) {
  EditorRig rig;
  // A job whose worker never answers: its counters are set by hand.
  auto [tx, rx] = base::make_channel<core::ScoreMapDetection>();
  // The job takes the receiving end, while tx lives on in this test, so the channel neither
  // delivers a result nor closes.
  rig.record().job = score_map::ScoreMapJob{std::move(rx), {}};
  // Ties the job to the open document, as editor_pdf does for the editor further down.
  rig.record().job_pdf = score_map::open_pdf_fingerprint(rig.state());
  // The copy shares its counters with the job: values stored here reach the window, and the cancel
  // flag can still be read once the job is gone.
  const auto progress = rig.record().job->progress;
  rig.frame();
  rig.frame();
  for (const char* t : {"Splitting by Instrument", "Experimental Feature", "Opening the score…", "Cancel"})
    EXPECT_TRUE(rig.painted(t)) << t;
  const std::vector<std::string> texts = rig.texts();
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
    return t.starts_with("Finding staves, systems and instrument");
  })) << "the note, wrapped at the column's width";
  // The text follows the counters: no page count yet means opening, a count of 1 with 0 done reads
  // page 0 + 1 of 1, and 1 done of 1 means matching.
  progress.page_count->store(1);
  rig.frame();
  EXPECT_TRUE(rig.painted("Reading page 1 of 1…"));
  progress.pages_done->store(1);
  rig.frame();
  EXPECT_TRUE(rig.painted("Matching instruments…"));
  // The editor waits behind a running job.
  rig.record().editor = score_map::open_editor(trio(), true);
  // Set by hand because this editor does not come through the menu; it must name the open PDF for
  // the editor to stay.
  rig.record().editor_pdf = rig.record().job_pdf;
  rig.frame();
  EXPECT_FALSE(rig.painted("Part Map"));
  rig.press_button("Cancel");
  EXPECT_FALSE(rig.record().job);
  // The record lets go of the job at once, and the flag is how a worker that is still running
  // learns of it.
  EXPECT_EQ(progress.cancel->load(), 1u);
  EXPECT_EQ(rig.state().document.status_text.value_or(""), "") << "a cancel says nothing";
  rig.frame();
  EXPECT_TRUE(rig.painted("Part Map"));
  // A fresh detection may be saved at once.
  rig.press_button("Save Part Map");
  EXPECT_TRUE(rig.stored());
}

TEST(PartMapEditor, DragHandlesOfASystem) {
  core::SystemMap s;
  s.bounds = {0.1f, 0.2f, 0.9f, 0.5f};
  s.bands = {{0, 0.2f, 0.5f}};
  using K = DragHandle::Kind;
  // The third value is the index passed in. Top and bottom lie at a height and span the width, 0.1
  // to 0.9; left and right lie at an x and span the height, 0.2 to 0.5. One band and no header add
  // nothing to these four.
  EXPECT_EQ(client::score_map::system_drag_handles(3, s),
            (std::vector<DragHandle>{{K::SystemEdge, core::SystemEdge::Top, 3, 0, 0.2f, true, 0.1f, 0.9f},
                                     {K::SystemEdge, core::SystemEdge::Bottom, 3, 0, 0.5f, true, 0.1f, 0.9f},
                                     {K::SystemEdge, core::SystemEdge::Left, 3, 0, 0.1f, false, 0.2f, 0.5f},
                                     {K::SystemEdge, core::SystemEdge::Right, 3, 0, 0.9f, false, 0.2f, 0.5f}}));
  s.header = core::NormRect{0.1f, 0.15f, 0.9f, 0.2f};
  s.bands = {{0, 0.2f, 0.3f}, {1, 0.3f, 0.4f}, {2, 0.4f, 0.5f}};
  const auto handles = client::score_map::system_drag_handles(0, s);
  // Four edges, two lines between three bands and the header's top line. The header's bottom has
  // no handle of its own, as it moves with the system's top edge.
  ASSERT_EQ(handles.size(), 7u);
  EXPECT_EQ(handles[4], (DragHandle{K::BandBoundary, core::SystemEdge::Top, 0, 0, 0.3f, true, 0.1f, 0.9f}));
  EXPECT_EQ(handles[5].boundary, 1u);
  EXPECT_EQ(handles[6], (DragHandle{K::HeaderLine, core::SystemEdge::Top, 0, 0, 0.15f, true, 0.1f, 0.9f}));

  struct Size {
    float w, h, x, y;
  };
  // Pages are shrunk to fit 520 by 600, keeping their shape: 1000 by 500 is scaled by 0.52 to 520
  // by 260. A side of zero or less counts as 1, and -5 by 10 gives 1 by 10, not enlarged to fill
  // the space.
  const Size sizes[] = {{612, 792, 600 * 612 / 792.0f, 600}, {1000, 500, 520, 260}, {0, 0, 1, 1}, {-5, 10, 1, 10}};
  for (const Size& c : sizes) {
    const base::Point got = client::score_map::score_map_page_size(c.w, c.h);
    EXPECT_NEAR(got.x, c.x, 0.01f) << c.w;
    EXPECT_NEAR(got.y, c.y, 0.01f) << c.h;
  }
  // Colours repeat, so a colour alone does not name an instrument. The rig's lookups by colour
  // work because the trio's ids 0 to 2 do not share one.
  EXPECT_EQ(client::score_map::instrument_band_color(9), client::score_map::instrument_band_color(1));
  EXPECT_EQ(client::score_map::instrument_band_color(1, 184), toolkit::premultiplied(0x42, 0x85, 0xF4, 184));
}

}  // namespace
}  // namespace tolvarine::client::score_map
