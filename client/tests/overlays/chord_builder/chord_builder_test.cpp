// The chord builder over the page in headless frames of the board: it opens
// on a chord stamp placed or opened again, its rows' picks redraw and store
// the stamp (one undo step each), a typed chord goes in on Enter, and Done,
// Escape or a click outside close it. Also its rows on their own.

#include "tolvarine/client/overlays/chord_builder/overlay.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/tool_settings/chord_rows.hpp"
#include "tolvarine/client/chrome/tool_settings/pages/chord_settings.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/tools/stamps/chord_stamps.hpp"
#include "tolvarine/core/markup/doc/access.hpp"
#include "tools/stamps/stamp_rig.hpp"
#include "ui/widget_rig.hpp"

namespace tolvarine::client::overlays {
namespace {

using core::Chord;
using core::ChordStampData;
using toolkit::Key;
using toolkit::KeyEvent;
using toolkit::PointerButton;
using toolkit::PointerButtonEvent;
using toolkit::PointerMoved;
using toolkit::TextEvent;
using toolkit::TextShape;
using A = core::ChordAlteration;
using K = core::ChordKind;
using L = core::NoteLetter;
using P = core::PitchAccidental;

Chord chord_of(L root, K kind, std::vector<A> alterations = {}, std::optional<core::ChordMode> mode = {},
               std::optional<core::Pitch> bass = {}, P accidental = P::Natural) {
  return {{root, accidental}, kind, std::move(alterations), mode, bass};
}

std::vector<TextShape> texts_of(const toolkit::FrameShapes& entries) {
  std::vector<TextShape> out;
  std::function<void(const toolkit::Shape&)> visit = [&](const toolkit::Shape& s) {
    if (const auto* t = std::get_if<TextShape>(&s.kind)) out.push_back(*t);
    if (const auto* c = std::get_if<toolkit::CompositeShape>(&s.kind))
      for (const auto& inner : c->shapes) visit(inner);
  };
  for (const auto& e : entries) visit(e.shape);
  return out;
}

struct BuilderRig : tools::StampRig {
  BuilderRig() {
    tool(core::Tool::Chords);
    auto& c = state.history.config;
    c.last_chord = chord_of(L::D, K::Minor7);
    c.last_chord_style = core::ChordStyle::Standard;
    c.last_chord_color = {28, 66, 150, 255};
    c.last_chord_size = 20;
  }
  records::ChordBuilderState& builder() { return app::record_of<records::OverlayState>(state).chord_builder; }
  std::vector<ChordStampData> stamps() { return records<ChordStampData>(); }
  ChordStampData stamp() { return stamps().at(0); }
  // Places the armed chord at (0.3, 0.2) of the page; the builder opens.
  void place() {
    press(at(0.3f, 0.2f));
    frame();
  }
  std::vector<TextShape> texts() { return texts_of(runner.context().shapes()); }
  // The `nth` text drawn that reads `label` (-1: the last one).
  std::optional<TextShape> text(std::string_view label, int nth = 0) {
    std::vector<TextShape> found;
    for (const auto& t : texts())
      if (t.text == label) found.push_back(t);
    if (found.empty()) return std::nullopt;
    if (nth < 0) return found.back();
    if (static_cast<std::size_t>(nth) >= found.size()) return std::nullopt;
    return found[static_cast<std::size_t>(nth)];
  }
  bool has_text(std::string_view label) { return text(label).has_value(); }
  // The smallest rectangle drawn under the first text of that label.
  std::optional<base::Rect> chip_rect(std::string_view label) {
    const auto t = text(label);
    if (!t) return std::nullopt;
    const base::Point p{t->pos.x + 1, t->pos.y + t->size / 2};
    std::optional<base::Rect> best;
    std::function<void(const toolkit::Shape&)> visit = [&](const toolkit::Shape& s) {
      if (const auto* r = std::get_if<toolkit::RectShape>(&s.kind))
        if (r->rect.contains(p) && (!best || r->rect.width() < best->width())) best = r->rect;
      if (const auto* c = std::get_if<toolkit::CompositeShape>(&s.kind))
        for (const auto& inner : c->shapes) visit(inner);
    };
    for (const auto& e : runner.context().shapes()) visit(e.shape);
    return best;
  }
  void click(base::Point p) {
    frame({PointerMoved{p}});
    frame({PointerButtonEvent{p, PointerButton::Primary, true, {}}});
    frame({PointerButtonEvent{p, PointerButton::Primary, false, {}}});
    frame();
  }
  void click_text(std::string_view label, int nth = 0) {
    const auto t = text(label, nth);
    ASSERT_TRUE(t) << label;
    click({t->pos.x + 3, t->pos.y + t->size / 2});
  }
  void key(Key k) {
    frame({KeyEvent{k, true, false, {}}});
    frame({KeyEvent{k, false, false, {}}});
    frame();
  }
  void type(std::string_view typed) {
    click_text("G7\u266D9/B");  // the empty field's hint
    frame({TextEvent{std::string(typed)}});
    frame();
  }
  void clear_text() {
    builder().text.clear();
    frame();
  }
  int undo_all() {
    int n = 0;
    while (state.document.markup_undo->undo()) ++n;
    return n;
  }
};

TEST(ChordBuilder, OpensBelowAStampPlacedOrOpenedAgain) {
  BuilderRig rig;
  rig.place();
  const ChordStampData placed = rig.stamp();
  ASSERT_TRUE(rig.builder().open);
  EXPECT_EQ(rig.builder().stamp_id, placed.id);
  EXPECT_FALSE(rig.builder().editing_existing);
  EXPECT_EQ(rig.builder().text, "Dm7");
  for (const char* label : {"Root", "Chord", "Alter", "Mode", "Bass", "Type a chord", "Done"})
    EXPECT_TRUE(rig.has_text(label)) << label;
  // The labels stand in one column, the card below the stamp.
  const auto root = rig.text("Root"), bass = rig.text("Bass"), typed = rig.text("Type a chord");
  EXPECT_FLOAT_EQ(root->pos.x, bass->pos.x);
  EXPECT_LT(root->pos.y, bass->pos.y);
  EXPECT_LT(bass->pos.y, typed->pos.y);
  EXPECT_GT(root->pos.y, rig.at(0.3f, 0.2f).y);
  // Every picker starts 84 points right of its label.
  for (const char* first_chip : {"C", "maj", "\u266D5", "None"}) {
    const auto chip = rig.chip_rect(first_chip);
    ASSERT_TRUE(chip) << first_chip;
    EXPECT_NEAR(chip->left, root->pos.x + kChordBuilderLabelColumn, 1.0f) << first_chip;
  }
  // A click on the stamp opens it again, as a placed stamp.
  rig.click(rig.at(placed.pos.x, placed.pos.y));
  EXPECT_EQ(rig.stamps().size(), 1u);
  ASSERT_TRUE(rig.builder().open);
  EXPECT_TRUE(rig.builder().editing_existing);
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).stamps.chord_editing, placed.id);
  EXPECT_FALSE(
      app::record_of<records::ToolState>(rig.state).stamps.chord_builder_open);  // not the panel's builder as well
}

TEST(ChordBuilder, PicksStoreTheStampInOneStepEach) {
  struct Pick {
    const char* label;
    int nth;  // which text of that label: the root's accidentals come before the bass's
  };
  struct Case {
    const char* name;
    std::vector<Pick> picks;
    Chord chord;
    const char* text;
  };
  const core::Pitch f{L::F, P::Natural}, f_sharp{L::F, P::Sharp}, a{L::A, P::Natural};
  const Case cases[] = {
      {"root letter", {{"A", 0}}, chord_of(L::A, K::Minor7), "Am7"},
      {"root accidental", {{"\u266D", 0}}, chord_of(L::D, K::Minor7, {}, {}, {}, P::Flat), "D\u266Dm7"},
      {"kind", {{"maj7", 0}}, chord_of(L::D, K::Major7), "Dmaj7"},
      {"alteration on", {{"\u266D9", 0}}, chord_of(L::D, K::Minor7, {A::Flat9}), "Dm7\u266D9"},
      {"alteration on and off", {{"\u266D9", 0}, {"\u266D9", 0}}, chord_of(L::D, K::Minor7), "Dm7"},
      {"a power chord drops the alterations", {{"\u266D9", 0}, {"5", 0}}, chord_of(L::D, K::Power5), "D5"},
      {"mode", {{"Phrygian", 0}}, chord_of(L::D, K::Minor7, {}, core::ChordMode::Phrygian), "Dm7 phryg"},
      {"mode off", {{"Phrygian dominant", 0}, {"None", 0}}, chord_of(L::D, K::Minor7), "Dm7"},
      {"bass letter: natural", {{"/F", 0}}, chord_of(L::D, K::Minor7, {}, {}, f), "Dm7/F"},
      {"bass accidental", {{"/F", 0}, {"\u266F", -1}}, chord_of(L::D, K::Minor7, {}, {}, f_sharp), "Dm7/F\u266F"},
      {"bass off and on: natural again",
       {{"/F", 0}, {"\u266F", -1}, {"None", -1}, {"/A", 0}},
       chord_of(L::D, K::Minor7, {}, {}, a),
       "Dm7/A"},
  };
  for (const Case& c : cases) {
    BuilderRig rig;
    rig.place();
    for (const Pick& p : c.picks) rig.click_text(p.label, p.nth);
    EXPECT_EQ(rig.stamp().chord, c.chord) << c.name;
    EXPECT_EQ(rig.state.history.config.last_chord, c.chord) << c.name;  // the tool's chord follows
    EXPECT_EQ(rig.builder().text, c.text) << c.name;
    EXPECT_TRUE(rig.builder().open) << c.name;
    // The placing, then one step per pick.
    EXPECT_EQ(rig.undo_all(), 1 + static_cast<int>(c.picks.size())) << c.name;
  }
}

TEST(ChordBuilder, TheBassAccidentalsWaitForABass) {
  BuilderRig rig;
  rig.place();
  rig.click_text("\u266F", -1);  // the bass's, disabled
  EXPECT_EQ(rig.stamp().chord, chord_of(L::D, K::Minor7));
  EXPECT_EQ(rig.undo_all(), 1);
}

TEST(ChordBuilder, TypedChordsGoInOnEnterAndTheReaderSaysWhyNot) {
  struct Case {
    const char* typed;
    const char* message;  // "": none shown
    std::optional<Chord> chord;
  };
  const Case cases[] = {
      {"G7b9", "", chord_of(L::G, K::Dominant7, {A::Flat9})},
      {"F/A", "", chord_of(L::F, K::Major, {}, {}, core::Pitch{L::A, P::Natural})},
      {"C/h", "The bass after / is not a note", std::nullopt},
      {"Cmin9", "Not read: 9", std::nullopt},
      {"h", "Start with a root, A to G", std::nullopt},
      {"C5b9", "Those parts clash", std::nullopt},
      {"   ", "", std::nullopt},
  };
  for (const Case& c : cases) {
    BuilderRig rig;
    rig.place();
    rig.clear_text();
    rig.type(c.typed);
    if (*c.message) {
      EXPECT_TRUE(rig.has_text(c.message)) << c.typed;
    }
    for (const char* other : {"The bass after / is not a note", "Start with a root, A to G", "Those parts clash"})
      if (std::string_view(other) != c.message) {
        EXPECT_FALSE(rig.has_text(other)) << c.typed;
      }
    rig.key(Key::Enter);
    EXPECT_EQ(rig.stamp().chord, c.chord.value_or(chord_of(L::D, K::Minor7))) << c.typed;
    EXPECT_TRUE(rig.builder().open) << c.typed;
    EXPECT_EQ(rig.undo_all(), c.chord ? 2 : 1) << c.typed;
    if (!c.chord) {
      EXPECT_EQ(rig.builder().text, c.typed) << c.typed;  // kept as typed
    }
  }
}

TEST(ChordBuilder, DoneEscapeOrAClickOutsideClose) {
  struct Case {
    const char* name;
    std::function<void(BuilderRig&)> close;
    bool typed_goes_in;  // Escape in the field gives the typing up first
  };
  const Case cases[] = {
      {"Done", [](BuilderRig& r) { r.click_text("Done"); }, true},
      {"Escape", [](BuilderRig& r) { r.key(Key::Escape); }, false},
      {"a click outside",
       [](BuilderRig& r) {
         r.tool(core::Tool::Mover);
         r.click(r.at(0.9f, 0.05f));
       },
       true},
  };
  for (const Case& c : cases) {
    BuilderRig rig;
    rig.place();
    const std::string id = rig.stamp().id;
    // A click inside the card (on a label) keeps it open.
    rig.click_text("Alter");
    ASSERT_TRUE(rig.builder().open) << c.name;
    // A typed chord not yet confirmed goes in as it closes (Escape in the
    // field gives the typing up, as every field does).
    rig.clear_text();
    rig.type("E7");
    c.close(rig);
    EXPECT_FALSE(rig.builder().open) << c.name;
    EXPECT_FALSE(rig.has_text("Type a chord")) << c.name;
    EXPECT_EQ(rig.stamp().chord, c.typed_goes_in ? chord_of(L::E, K::Dominant7) : chord_of(L::D, K::Minor7)) << c.name;
    EXPECT_EQ(rig.undo_all(), c.typed_goes_in ? 2 : 1) << c.name;
  }
  // Closing with nothing typed writes nothing.
  BuilderRig rig;
  rig.place();
  rig.click_text("Done");
  EXPECT_FALSE(rig.builder().open);
  EXPECT_EQ(rig.undo_all(), 1);
}

TEST(ChordBuilder, EscapeWithTheChordToolIsTakenSoTheToolStays) {
  for (const core::Tool tool : {core::Tool::Chords, core::Tool::Mover}) {
    BuilderRig rig;
    rig.place();
    rig.tool(tool);
    bool escape_left = false;
    rig.before_board = [&](toolkit::Context& c) {
      chrome::chord_builder_keys(rig.state, c);
      escape_left |= toolkit::key_pressed(c, Key::Escape);
    };
    rig.key(Key::Escape);
    EXPECT_FALSE(rig.builder().open);
    // With another tool the key goes on to the commands (which drop the tool).
    EXPECT_EQ(escape_left, tool != core::Tool::Chords);
  }
}

TEST(ChordBuilder, ClicksOnThePageMoveItToTheNextStamp) {
  BuilderRig rig;
  rig.place();
  const std::string first = rig.stamp().id;
  rig.press(rig.at(0.6f, 0.05f));  // the chord tool places another
  rig.frame();
  ASSERT_EQ(rig.stamps().size(), 2u);
  ASSERT_TRUE(rig.builder().open);
  EXPECT_NE(rig.builder().stamp_id, first);
  rig.click_text("G");
  for (const ChordStampData& s : rig.stamps())
    EXPECT_EQ(s.chord, s.id == first ? chord_of(L::D, K::Minor7) : chord_of(L::G, K::Minor7)) << s.id;
}

TEST(ChordBuilder, FollowsAnUndoAndLetsADeletedOrLockedStampGo) {
  BuilderRig rig;
  rig.place();
  rig.click_text("maj7");
  ASSERT_EQ(rig.builder().text, "Dmaj7");
  ASSERT_TRUE(rig.state.document.markup_undo->undo());
  rig.frame();
  EXPECT_EQ(rig.stamp().chord, chord_of(L::D, K::Minor7));
  EXPECT_EQ(rig.builder().text, "Dm7");
  // The stamp deleted while the builder is open: it closes and writes
  // nothing back.
  const std::string id = rig.stamp().id;
  {
    auto txn = rig.state.document.markup_doc->write();
    core::delete_markup(txn, rig.state.document.markup, core::MarkupKind{core::MarkupVariant::ChordStamp, id});
    txn.commit();
  }
  rig.frame();
  EXPECT_FALSE(rig.builder().open);
  rig.frame();
  EXPECT_TRUE(rig.stamps().empty());
  // The room made read-only while it is open: it closes, the stamp as it was.
  BuilderRig locked;
  locked.place();
  locked.state.document.room_read_only = true;
  locked.frame();
  EXPECT_FALSE(locked.builder().open);
  EXPECT_EQ(locked.stamp().chord, chord_of(L::D, K::Minor7));
}

// The rows on their own.
struct RowsRig : ui::WidgetRig {
  std::optional<TextShape> text(std::string_view label) {
    for (const auto& t : shapes<TextShape>())
      if (t.text == label) return t;
    return std::nullopt;
  }
  void click_text(std::string_view label) {
    const auto t = text(label);
    ASSERT_TRUE(t) << label;
    click({t->pos.x + 3, t->pos.y + t->size / 2});
    frame();
  }
};

TEST(ChordBuilderRows, TheTypedRowAsksToConfirmOrToClose) {
  for (const bool editing : {true, false}) {
    RowsRig rig;
    std::string text;
    bool confirm = false, close = false;
    rig.body = [&](toolkit::Context& c) { chrome::chord_builder_row(c, 400, text, editing, confirm, close); };
    rig.frame();
    rig.frame();
    // Done hovered says what becomes of the chord.
    const auto done = rig.text("Done");
    ASSERT_TRUE(done);
    rig.move({done->pos.x + 3, done->pos.y + done->size / 2});
    rig.wait(1.5);
    EXPECT_TRUE(rig.text(editing ? "Close the builder; the chord keeps every change"
                                 : "Close the builder; the next click stamps this chord"))
        << editing;
    rig.click_text("Done");
    EXPECT_TRUE(close);
    EXPECT_FALSE(confirm);
    close = false;
    // Enter in the field.
    rig.click_text("G7\u266D9/B");  // the empty field's hint
    rig.frame({TextEvent{"Am7"}});
    rig.key(Key::Enter);
    rig.frame();
    EXPECT_EQ(text, "Am7");
    EXPECT_TRUE(confirm);
    EXPECT_FALSE(close);
  }
}

TEST(ChordBuilderRows, AlterationChips) {
  // The label of each index; a disabled chip does not react.
  const char* labels[] = {"\u266D5", "\u266F5", "\u266D9", "\u266F9", "\u266F11", "\u266D13", "alt", "no3", "no5"};
  for (std::uint8_t i = 0; i < 9; ++i) {
    for (const bool enabled : {true, false}) {
      RowsRig rig;
      int clicks = 0;
      rig.body = [&](toolkit::Context& c) {
        clicks += chrome::chord_alteration_chip(c, enabled, i, false).clicked ? 1 : 0;
      };
      rig.frame();
      rig.click_text(labels[i]);
      EXPECT_EQ(clicks, enabled ? 1 : 0) << labels[i];
    }
  }
  // The picker's hover texts: a kind that takes no alteration says so even
  // where the chip is enabled or faded by the clash test.
  struct Case {
    Chord chord;
    const char* chip;
    const char* hover;
    bool reacts;
  };
  const Case cases[] = {
      {chord_of(L::C, K::Dominant7), "\u266D9", "Add or take off", true},
      {chord_of(L::C, K::Dominant7, {A::Flat9}), "\u266F9", "Add or take off", true},
      {chord_of(L::C, K::Dominant7, {A::Alt}), "\u266D9", "Clashes with an alteration already on", false},
      {chord_of(L::C, K::Power5), "no3", "Not on this kind of chord", false},
  };
  for (const Case& c : cases) {
    RowsRig rig;
    Chord chord = c.chord;
    bool changed = false;
    rig.body = [&](toolkit::Context& ctx) { chrome::chord_alteration_picker(ctx, 3, chord, changed); };
    rig.frame();
    const auto chip = rig.text(c.chip);
    ASSERT_TRUE(chip) << c.chip;
    rig.move({chip->pos.x + 3, chip->pos.y + chip->size / 2});
    rig.wait(1.5);
    EXPECT_TRUE(rig.text(c.hover)) << c.chip << " " << c.hover;
    rig.click_text(c.chip);
    EXPECT_EQ(changed, c.reacts) << c.chip;
    EXPECT_EQ(chord != c.chord, c.reacts) << c.chip;
  }
}

}  // namespace
}  // namespace tolvarine::client::overlays
