// The report form's body and the block question's buttons on their own:
// no sending without a reason, the details cut by characters, the field's
// stroke following the pointer, and the "Block" button's colours by theme.
#include "tolvarine/client/rooms/moderation.hpp"

#include <gtest/gtest.h>

#include "../ui/widget_rig.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"

namespace tolvarine::client::rooms {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
using base::Point;
using toolkit::Color;
using ui::WidgetRig;

// Gives a click target inside the first drawn text that equals `text` exactly: 3 to the right of
// its position and half its size down, so a text at (100, 50) of size 14 gives (103, 57). An empty
// answer means the text was not drawn.
std::optional<Point> moderation_text_at(WidgetRig& rig, std::string_view text) {
  for (const auto& t : rig.shapes<toolkit::TextShape>())
    if (t.text == text) return Point{t.pos.x + 3, t.pos.y + t.size / 2};
  return std::nullopt;
}

// Counts characters where size() counts bytes. The loop ends because `next_scalar` moves `pos`
// forward past each one.
std::size_t scalar_count(const std::string& text) {
  std::size_t pos = 0, n = 0;
  while (pos < text.size()) {
    (void)base::next_scalar(text, pos);
    ++n;
  }
  return n;
}

// The report body alone over a form of the target.
struct ReportBodyRig : WidgetRig {
  room_link::ReportForm form;
  std::optional<rooms::ModerationDecision> decision;
  explicit ReportBodyRig(room_link::ReportTarget target) {
    form.target = std::move(target);
    // The closure keeps `this`, so the rig has to stay where it was built: the body in a copy
    // would still draw the first rig's form.
    body = [this](toolkit::Context& c) { rooms::report_dialog_body(c, form, decision); };
    window_size = {500, 600};
  }
};

TEST(ReportBody, NoReasonNoSendingAndTheDetailsAreCutByCharacters) {
  ReportBodyRig rig({"user", "ben", "ben", {}});
  auto& form = rig.form;
  auto& decision = rig.decision;
  // Six hundred two-byte letters, as pasted: five hundred are left.
  std::string pasted;
  for (int i = 0; i < 600; ++i) pasted += "\u00e9";
  form.details = pasted;
  // The cut is made while the body is drawn, so the frame has to come before the checks.
  rig.frame();
  EXPECT_EQ(scalar_count(form.details), rooms::kReportDetailsLimit);
  // Five hundred letters in 1000 bytes: a cut at 500 bytes would have left only 250 letters.
  EXPECT_EQ(form.details.size(), 2 * rooms::kReportDetailsLimit);

  const auto send = moderation_text_at(rig, "Send Report");
  ASSERT_TRUE(send);
  rig.click(*send);
  EXPECT_FALSE(decision) << "details typed, but no reason chosen";
  const auto reason = moderation_text_at(rig, "Spam or scam");
  ASSERT_TRUE(reason);
  rig.click(*reason);
  EXPECT_EQ(form.reason, 2);
  rig.click(*moderation_text_at(rig, "Send Report"));
  // An empty optional equals no value, so this checks both that an answer came and which one.
  EXPECT_EQ(decision, rooms::ModerationDecision::Send);

  // While sending, the reasons still answer; the button reads "Sending…"
  // and gives no decision.
  decision.reset();
  // Reason 2 is still chosen and the earlier answer was cleared, so a missing decision below can
  // come only from `sending`.
  form.sending = true;
  rig.frame();
  const auto sending = moderation_text_at(rig, "Sending\u2026");
  ASSERT_TRUE(sending);
  EXPECT_FALSE(moderation_text_at(rig, "Send Report"));
  rig.click(*sending);
  EXPECT_FALSE(decision);
  rig.click(*moderation_text_at(rig, "Something else"));
  EXPECT_EQ(form.reason, 4);
}

TEST(ReportBody, TheDetailsFieldsStrokeFollowsThePointer) {
  ReportBodyRig rig({"room", "Duets", "ROOM42", {}});
  rig.frame();
  // Shapes carry no names, so the field is known by its look: 360 wide, over 40 high, a stroke of
  // 1 and a fully transparent fill. Each call searches the shapes anew and answers a copy, which
  // lets `rest` outlive later frames.
  const auto stroke_of_field = [&]() -> std::optional<toolkit::RectShape> {
    for (const auto& r : rig.shapes<toolkit::RectShape>())
      if (r.rect.width() == 360 && r.rect.height() > 40 && r.stroke.width == 1 && r.fill.a == 0) return r;
    return std::nullopt;
  };
  const auto rest = stroke_of_field();
  ASSERT_TRUE(rest);
  EXPECT_EQ(rest->stroke.color, ui::palette(rig.context(), ui::PaletteRow::Border));
  EXPECT_EQ(rest->rounding.nw, 12);
  // 20 down stays inside, since the shape found is more than 40 high.
  const Point inside{rest->rect.left + 40, rest->rect.top + 20};
  rig.move(inside);
  rig.frame();
  ASSERT_TRUE(stroke_of_field());
  EXPECT_EQ(stroke_of_field()->stroke.color, ui::palette(rig.context(), ui::PaletteRow::Accent));
  // No release follows, so the last colour is checked with the button still down and the pointer
  // inside the field.
  rig.frame({toolkit::PointerButtonEvent{inside, toolkit::PointerButton::Primary, true, {}}});
  rig.frame();
  ASSERT_TRUE(stroke_of_field());
  EXPECT_EQ(stroke_of_field()->stroke.color, ui::palette(rig.context(), ui::PaletteRow::AccentHover));
}

TEST(BlockButtons, TheBlockButtonsColoursByTheme) {
  // The expected colours are palette rows, turned into colours for the theme in the loop.
  const struct {
    core::AppTheme theme;
    ui::PaletteRow fill, stroke;
  } cases[] = {
      {core::AppTheme::DarkRosewood, ui::PaletteRow::DeepPanel, ui::PaletteRow::StrongBorder},
      {core::AppTheme::IvoryWhite, ui::PaletteRow::CardSurface, ui::PaletteRow::Border},
      {core::AppTheme::SonataGold, ui::PaletteRow::CardSurface, ui::PaletteRow::Border},
  };
  for (const auto& c : cases) {
    // Fresh for each theme, so a Send left by one cannot pass for the next. It is declared before
    // the rig because the rig's closure refers to it.
    std::optional<rooms::ModerationDecision> decision;
    WidgetRig rig([&](toolkit::Context& ctx) { rooms::block_buttons(ctx, decision, {150, 142, 132, 255}); });
    rig.theme(c.theme);
    rig.frame();
    const auto label = moderation_text_at(rig, "Block");
    ASSERT_TRUE(label);
    bool found = false;
    for (const auto& t : rig.shapes<toolkit::TextShape>())
      if (t.text == "Block") {
        EXPECT_EQ(t.color, ui::palette(ui::PaletteRow::Red, c.theme));
        EXPECT_EQ(t.size, 14);
      }
    // Every rectangle under the label's point must have the button's fill, stroke and height, so a
    // panel drawn behind it would fail here too. `found` catches the case where no rectangle
    // matches.
    for (const auto& r : rig.shapes<toolkit::RectShape>())
      if (r.rect.left <= label->x && r.rect.right >= label->x && r.rect.top <= label->y && r.rect.bottom >= label->y) {
        found = true;
        EXPECT_EQ(r.fill, ui::palette(c.fill, c.theme)) << static_cast<int>(c.theme);
        EXPECT_EQ(r.stroke.color, ui::palette(c.stroke, c.theme)) << static_cast<int>(c.theme);
        EXPECT_GE(r.rect.height(), 34);
      }
    EXPECT_TRUE(found);
    rig.click(*label);
    EXPECT_EQ(decision, rooms::ModerationDecision::Send);
  }
}

// The block question's heading, its explanation in the muted colour, and
// no close cross of its own.
TEST(BlockQuestion, TheHeadingTheMutedExplanationAndTwoAnswers) {
  std::optional<rooms::ModerationDecision> decision;
  WidgetRig rig([&](toolkit::Context& c) { rooms::block_user_question_body(c, "ben", decision); });
  rig.window_size = {500, 400};
  rig.frame();
  const Color muted = ui::palette(rig.context(), ui::PaletteRow::MutedText);
  // Both stay false when their text is missing, so an absent text fails just as a wrong size or
  // colour does.
  bool heading = false, explained = false;
  for (const auto& t : rig.shapes<toolkit::TextShape>()) {
    EXPECT_NE(t.text, "\u2715");
    if (t.text == "Block ben?") heading = t.size == 18;
    if (t.text.starts_with("You won't see ben")) explained = t.color == muted && t.size == 13;
  }
  EXPECT_TRUE(heading);
  EXPECT_TRUE(explained);
  const auto cancel = moderation_text_at(rig, "Cancel");
  ASSERT_TRUE(cancel);
  rig.click(*cancel);
  // Cancel is an answer of its own, Close, and does not leave the decision empty.
  EXPECT_EQ(decision, rooms::ModerationDecision::Close);
}

}  // namespace
}  // namespace tolvarine::client::rooms
