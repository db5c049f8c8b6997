// The context menu of a selected annotation as the frame shows it.
#include "tolvarine/client/frame/overlay_cards.hpp"
#include "frame/frame_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/core/markup/doc/tapes.hpp"

namespace tolvarine::client::frame {
namespace {

// Drives the annotation context menu in headless frames and checks it through painted texts, the
// tool record and the markup document. The rig puts one tape and one stroke into the document,
// then opens a menu by writing the tool record directly, with no pointer event. From there the
// frames do the work: the tests read what was painted, click on it, and read the result back. Each
// table case builds its own rig, so neither the read-only flag nor an open menu carries over.
struct MenuRig : FrameRig {
  MenuRig() {
    core::MaskingTapeData tape;
    tape.id = "tape-1";
    core::store_record_in_doc(*state().document.markup_doc, core::markup_maps::masks, tape.id, tape);
    add_stroke("stroke-1");
  }
  // Selection and menu item are set to the same annotation because a menu stays up only while the
  // two agree; the last case below breaks that on purpose.
  void open_menu(core::MarkupVariant variant, const std::string& id) {
    auto& t = app::record_of<records::ToolState>(state());
    t.selection = t.context_item = core::MarkupKind{variant, id};
    t.context_item_pos = base::Point{300, 200};
    frame();
    frame();
  }
  bool menu_open() const { return app::record_of<records::ToolState>(shell->state()).context_item.has_value(); }
};

TEST(OverlayCards, TheContextMenuOffersWhatTheSelectionAllows) {
  struct Case {
    const char* what;
    core::MarkupVariant variant;
    const char* id;
    bool read_only;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {"a tape", core::MarkupVariant::MaskingTape, "tape-1", false, {"Delete", "Flash 2s"}},
      {"a tape's end", core::MarkupVariant::MaskingTapeEnd, "tape-1", false, {"Delete", "Flash 2s"}},
      {"a stroke", core::MarkupVariant::Stroke, "stroke-1", false, {"Delete"}},
      {"a tape, read only", core::MarkupVariant::MaskingTape, "tape-1", true, {"Delete"}},
  };
  for (const auto& c : cases) {
    MenuRig rig;
    rig.state().document.room_read_only = c.read_only;
    rig.open_menu(c.variant, c.id);
    std::vector<std::string> items;
    // Other texts in the frame are skipped, so the comparison covers the order and the number of
    // these two labels and would not notice an item with a new label.
    for (const auto& text : rig.texts())
      if (text == "Delete" || text == "Flash 2s") items.push_back(text);
    EXPECT_EQ(items, c.items) << c.what;
    // The menu's top left is where it was asked for.
    ASSERT_TRUE(rig.text_at("Delete")) << c.what;
    // The menu was asked for at x = 300, so the label is expected at 312, give or take 1.
    EXPECT_NEAR(rig.text_at("Delete")->x, 300 + 4 + 8, 1) << c.what;
  }
}

TEST(OverlayCards, AChoiceOrAPressElsewhereClosesTheMenu) {
  MenuRig rig;
  auto& s = rig.state();
  rig.open_menu(core::MarkupVariant::MaskingTape, "tape-1");
  rig.click(nudge(*rig.text_at("Flash 2s")));
  EXPECT_FALSE(rig.menu_open());
  // Read from the document, not from the tool state, so this shows that the choice was stored; a
  // sequence of 1 means the click counted once.
  const auto mask = core::read_mask_state(s.document.markup_doc->read(), "tape-1");
  EXPECT_EQ(mask.flash_ms, frame::kContextFlashMs);
  EXPECT_EQ(mask.flash_seq, 1u);
  // A press beside the menu closes it and keeps the selection.
  rig.open_menu(core::MarkupVariant::Stroke, "stroke-1");
  rig.frame({toolkit::PointerMoved{{700, 550}}});
  // Press and release go in separate frames, so the check between them shows that the press alone
  // closes the menu.
  rig.frame({toolkit::PointerButtonEvent{{700, 550}, toolkit::PointerButton::Primary, true, {}}});
  EXPECT_FALSE(rig.menu_open());
  EXPECT_TRUE(app::record_of<records::ToolState>(s).selection.has_value());
  rig.frame({toolkit::PointerButtonEvent{{700, 550}, toolkit::PointerButton::Primary, false, {}}});
  // "Delete" deletes the selection.
  rig.open_menu(core::MarkupVariant::Stroke, "stroke-1");
  rig.click(nudge(*rig.text_at("Delete")));
  EXPECT_FALSE(rig.menu_open());
  EXPECT_FALSE(core::read_markup_doc(*s.document.markup_doc).strokes.contains("stroke-1"));
  // A menu whose item is no longer the selection is not shown.
  rig.open_menu(core::MarkupVariant::MaskingTape, "tape-1");
  // Only the selection is cleared; the menu item stays set until the next frame drops it.
  app::record_of<records::ToolState>(s).selection.reset();
  rig.frame();
  EXPECT_FALSE(rig.menu_open());
  EXPECT_FALSE(rig.text_at("Delete").has_value());
}

}  // namespace
}  // namespace tolvarine::client::frame
