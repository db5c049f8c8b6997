// Characters beyond U+FFFF (emoji, musical symbols of the Unicode block) in
// the program's plain text fields, in headless frames: the text a field
// shows keeps them through an edit, and typed ones reach the text.

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/frame_rig.hpp"
#include "library/library_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/library/score_info.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/rooms/room_inspector.hpp"
#include "tolvarine/client/tools/text/text_input.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/core/library/browse.hpp"
#include "tolvarine/core/markup/doc/collect.hpp"

namespace {

using namespace tolvarine::client::frame;
namespace cl = core::library;

// One field where the program shows it.
struct FieldHost {
  virtual ~FieldHost() = default;
  // Shows the field over `text`, gives it the keyboard and puts the caret
  // at the end.
  virtual void open(const std::string& text) = 0;
  void frame(std::vector<RawEvent> events = {}) { run_frame(std::move(events)); }
  virtual void run_frame(std::vector<RawEvent> events) = 0;
  // The text where the program keeps it (a field written when it is done
  // with, done with first).
  virtual std::string kept() = 0;

  void press_key(Key k) {
    frame({KeyEvent{k, true, false, {}}});
    frame({KeyEvent{k, false, false, {}}});
  }
  void type(const std::string& text) {
    frame({TextEvent{text}});
    frame();
  }
};

// Clicks a field at the place its hint shows while it is empty.
void click_where_hint_shows(FieldHost& host, const std::optional<Point>& hint) {
  ASSERT_TRUE(hint) << "the field's hint is not shown";
  const Point p = nudge(*hint);
  host.frame({PointerMoved{p}});
  host.frame({PointerButtonEvent{p, PointerButton::Primary, true, {}}});
  host.frame({PointerButtonEvent{p, PointerButton::Primary, false, {}}});
  host.press_key(Key::End);
}

struct ScoreNotes : FieldHost {
  tolvarine::client::library::LibraryRig rig;
  std::string id;
  void open(const std::string& text) override {
    rig.frame();
    auto& scores = rig.library().manifest.scores;
    ASSERT_FALSE(scores.empty());
    id = scores[0].id;
    scores[0].notes.clear();
    cl::mark_library_changed(rig.library());
    auto& screen = app::record_of<library::LibraryState>(rig.state()).screen;
    screen.score_inspector = client::library::inspect_score(scores[0]);
    rig.frame();
    // The notes are below the fold.
    const auto duration = rig.text_at("Duration");
    ASSERT_TRUE(duration);
    for (int k = 0; k < 4; ++k) {
      rig.frame({PointerMoved{{duration->x + 100, duration->y + 200}}});
      rig.frame({ScrollEvent{{0, -400}}});
    }
    rig.frame();
    const auto hint = rig.text_at("Fingerings, cuts, the edition you teach from\u2026");
    screen.score_inspector->record.notes = text;
    rig.frame();
    click_where_hint_shows(*this, hint);
  }
  void run_frame(std::vector<RawEvent> events) override { rig.frame(std::move(events)); }
  std::string kept() override { return cl::find_score_record(rig.library().manifest, id)->notes; }
};

struct RoomNotes : FieldHost {
  HeadlessRunner runner{Rect{0, 0, 1000, 1100}};
  std::optional<tolvarine::client::room_link::RoomInspectorState> slot;
  void open(const std::string& text) override {
    ui::install_font_definitions(runner.context());
    core::RoomCard room;
    room.room_code = "ETUDE42";
    room.hosted = true;
    slot = rooms::inspect_room(room);
    frame();
    std::optional<Point> hint;
    for (const auto& s : runner.context().shapes())
      if (const auto* t = std::get_if<TextShape>(&s.shape.kind);
          t && t->text == "What this room is for, what to practise before next time\u2026")
        hint = t->pos;
    slot->draft.notes = text;
    frame();
    click_where_hint_shows(*this, hint);
  }
  void run_frame(std::vector<RawEvent> events) override {
    runner.frame_of(
        [&](Context& c) {
          ImGui::SetNextWindowPos({0, 0});
          (void)rooms::show_room_info_window(c, slot);
        },
        std::move(events));
  }
  std::string kept() override { return slot && slot->draft.notes ? *slot->draft.notes : "(none)"; }
};

// A text box on the page, opened for editing; Enter writes it.
struct TextBox : FieldHost {
  FrameRig rig;
  void open(const std::string& text) override {
    auto& s = rig.state();
    s.document.page_sizes.assign(1, {600, 800});
    s.document.zoom = 1;
    tolvarine::client::records::reset_page_textures(app::record_of<tolvarine::client::records::BoardRecord>(s),
                                                    rig.runner.context().textures(), 1);
    core::TextData box;
    box.id = "box";
    box.pos = {0.2f, 0.2f};
    box.text = text;
    s.document.markup.texts[box.id] = box;
    core::write_markup_doc(s.document.markup, *s.document.markup_doc);
    app::record_of<tolvarine::client::records::ToolState>(s).active_tool = core::tool_byte(core::Tool::Text);
    for (int i = 0; i < 3; ++i) frame();
    ASSERT_TRUE(tools::open_text_box_editor(s, box.id));
    for (int i = 0; i < 3; ++i) frame();
    press_key(Key::End);
  }
  void run_frame(std::vector<RawEvent> events) override { rig.frame(std::move(events)); }
  std::string kept() override {
    press_key(Key::Enter);
    frame();
    EXPECT_FALSE(app::record_of<tolvarine::client::records::ToolState>(rig.state()).text_editor_anchor)
        << "Enter finishes the text box";
    auto txn = rig.state().document.markup_doc->read();
    for (const auto& t : core::collect_map_records(txn, core::markup_maps::texts, core::text_entry_as_stored))
      if (t.id == "box") return t.text;
    return "(none)";
  }
};

// The path asked for when annotations are saved under another name.
struct SaveAsPath : FieldHost {
  FrameRig rig;
  void open(const std::string& text) override {
    for (int i = 0; i < 3; ++i) frame();  // the board first, as in the program
    rig.state().document.save_as_prompt = app::SaveAsPrompt{text};
    for (int i = 0; i < 3; ++i) frame();
    press_key(Key::End);
  }
  void run_frame(std::vector<RawEvent> events) override { rig.frame(std::move(events)); }
  std::string kept() override {
    const auto& prompt = rig.state().document.save_as_prompt;
    return prompt ? prompt->typed_path : "(none)";
  }
};

// The path asked for when marks that could not be saved would be lost by
// quitting.
struct QuitPath : FieldHost {
  FrameRig rig;
  void open(const std::string& text) override {
    for (int i = 0; i < 3; ++i) frame();  // the board first, as in the program
    rig.state().document.quit_prompt = app::QuitPrompt{"The folder is read-only.", text};
    for (int i = 0; i < 3; ++i) frame();
    press_key(Key::End);
  }
  void run_frame(std::vector<RawEvent> events) override { rig.frame(std::move(events)); }
  std::string kept() override {
    const auto& prompt = rig.state().document.quit_prompt;
    return prompt ? prompt->typed_path : "(none)";
  }
};

template <class Host>
std::unique_ptr<FieldHost> make() {
  return std::make_unique<Host>();
}

TEST(TextFields, CharactersBeyondSixteenBitsSurviveEditingAndTyping) {
  const struct {
    const char* field;
    std::unique_ptr<FieldHost> (*host)();
  } cases[] = {
      {"score notes", &make<ScoreNotes>},  {"room notes", &make<RoomNotes>}, {"text box", &make<TextBox>},
      {"save-as path", &make<SaveAsPath>}, {"quit path", &make<QuitPath>},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    {
      // An edit of a text that holds them keeps them.
      auto host = c.host();
      host->open("Fine \U0001F3BB \U0001D11E");
      if (testing::Test::HasFatalFailure()) return;
      host->type("!");
      EXPECT_EQ(host->kept(), "Fine \U0001F3BB \U0001D11E!");
    }
    {
      // Typed ones arrive, in the order typed, and typing goes on after
      // them.
      auto host = c.host();
      host->open("Fine");
      if (testing::Test::HasFatalFailure()) return;
      host->type(" \U0001F3B5");
      host->type("\U0001D122.");
      EXPECT_EQ(host->kept(), "Fine \U0001F3B5\U0001D122.");
    }
  }
}

// The text box's line break without Shift finishes it, in typed text with
// an emoji as in any other; the break itself is not kept.
TEST(TextFields, ALineBreakTypedAfterAnEmojiFinishesTheTextBox) {
  TextBox host;
  host.open("Fine");
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  host.type(" \U0001F3BB\n");
  EXPECT_FALSE(app::record_of<tolvarine::client::records::ToolState>(host.rig.state()).text_editor_anchor);
  EXPECT_EQ(host.kept(), "Fine \U0001F3BB");
}

}  // namespace
