// The audition's tempo control in headless frames: the step buttons and
// their bounds, dragging the value sideways, and typing a tempo.
#include "tolvarine/client/audition/audition_tempo.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "../ui/widget_rig.hpp"

namespace tolvarine::client::audition {
namespace {

using toolkit::PointerButton;
using toolkit::PointerButtonEvent;
using toolkit::PointerMoved;
using ui::WidgetRig;

// Feeds tempo to the control in each frame and never stores a proposal back, so a test compares
// against the value it began with.
struct TempoRig {
  std::uint16_t tempo = 100;
  std::optional<int> result;    // of the last frame
  // Needed because result is overwritten in each frame, with nothing as well, so a proposal from
  // the middle of a click would be lost.
  std::optional<int> last_set;  // the last tempo proposed in any frame
  // The callback holds this, so a rig must stay where it was constructed.
  WidgetRig rig{[this](toolkit::Context& c) {
    result = tempo_control(c, tempo);
    if (result) last_set = result;
  }};
  TempoRig() {
    rig.frame();
    rig.frame();
  }
  base::Point text_at(std::string_view text) {
    // Matches the whole text exactly and aims a little inside it. Without a match the test is
    // marked failed but goes on with the point 0, 0.
    for (const auto& t : rig.shapes<toolkit::TextShape>())
      if (t.text == text) return {t.pos.x + 2, t.pos.y + 4};
    ADD_FAILURE() << "no " << text;
    return {};
  }
  std::optional<int> click(std::string_view text) {
    // Forgets earlier proposals, so an empty answer means that no frame of this click proposed a
    // tempo.
    last_set.reset();
    rig.click(text_at(text));
    return last_set;
  }
  // A drag from the value by the moves given, in points sideways; the tempo
  // proposed in its last frame.
  std::optional<int> drag(std::initializer_list<float> moves) {
    const base::Point at = text_at(std::to_string(tempo));
    rig.frame({PointerMoved{at}});
    rig.frame({PointerButtonEvent{at, PointerButton::Primary, true, {}}});
    base::Point p = at;
    for (const float dx : moves) {
      p.x += dx;
      rig.frame({PointerMoved{p}});
    }
    // Taken before the button is released, because the frames after it overwrite result.
    const std::optional<int> during = result;
    rig.frame({PointerButtonEvent{p, PointerButton::Primary, false, {}}});
    rig.frame();
    return during;
  }
};

TEST(AuditionTempo, StepButtonsProposeFiveAwayAndStopAtTheBounds) {
  struct Case {
    std::uint16_t tempo;
    const char* button;
    std::optional<int> proposed;
  };
  // A step is proposed unbounded: 33 gives 28 and 238 gives 243. Only a tempo already at 30 or 240
  // proposes nothing further that way.
  for (const Case& c : {Case{100, "\u2212", 95}, Case{100, "+", 105}, Case{33, "\u2212", 28}, Case{238, "+", 243},
                        Case{30, "\u2212", std::nullopt}, Case{240, "+", std::nullopt}}) {
    TempoRig r;
    r.tempo = c.tempo;
    // Draws the control with the new tempo before the click.
    r.rig.frame();
    EXPECT_EQ(r.click(c.button), c.proposed) << c.tempo << " " << c.button;
  }
}

TEST(AuditionTempo, DraggingSidewaysCountsFourPointsABeatFromWhereItBegan) {
  struct Case {
    std::initializer_list<float> moves;
    std::optional<int> tempo;
  };
  // 40 points are ten beats, hence 110. 2 points are half a beat and round up to 101, while 1
  // point rounds back to 100 and proposes nothing. 1000 points to the left stop at 30, and a drag
  // that returns to its start ends without a proposal.
  for (const Case& c : {Case{{20, 20}, 110}, Case{{2}, 101}, Case{{1}, std::nullopt}, Case{{-500, -500}, 30},
                        Case{{20, 20, -20, -20}, std::nullopt}}) {
    TempoRig r;
    EXPECT_EQ(r.drag(c.moves), c.tempo);
  }
}

TEST(AuditionTempo, TypedTemposAreBoundedAndAnythingElseIsNoNumber) {
  struct Case {
    const char* text;
    std::optional<std::uint16_t> tempo;
  };
  // Numbers out of bounds are pulled in, 500 to 240 and 10 to 30, but a minus sign or 70000, too
  // large for 16 bits, counts as no number.
  for (const Case& c : {Case{" 95 ", 95}, Case{"+120", 120}, Case{"500", 240}, Case{"10", 30},
                        Case{"abc", std::nullopt}, Case{"-80", std::nullopt}, Case{"", std::nullopt},
                        Case{"+", std::nullopt}, Case{"70000", std::nullopt}, Case{"9 5", std::nullopt}})
    EXPECT_EQ(typed_tempo(c.text), c.tempo) << c.text;
}

TEST(AuditionTempo, ADoubleClickTypesATempoThatEnterProposesAndEscapeDrops) {
  for (const bool escape : {false, true}) {
    TempoRig r;
    const base::Point at = r.text_at("100");
    r.rig.frame({PointerMoved{at}});
    // Two presses at one point in successive frames make the double click.
    for (int i = 0; i < 2; ++i) {
      r.rig.frame({PointerButtonEvent{at, PointerButton::Primary, true, {}}});
      r.rig.frame({PointerButtonEvent{at, PointerButton::Primary, false, {}}});
    }
    r.rig.frame();
    r.rig.frame();
    // The field holds the digits with the keyboard in it: select them all and type over them.
    r.rig.key(toolkit::Key::A, toolkit::Modifiers{false, true, false, false});
    r.rig.frame({toolkit::TextEvent{"95"}});
    r.last_set.reset();
    r.rig.key(escape ? toolkit::Key::Escape : toolkit::Key::Enter);
    EXPECT_EQ(r.last_set, escape ? std::nullopt : std::optional<int>(95)) << escape;
    r.rig.frame();
    // This is 100 after Enter too, since the rig did not take over the 95.
    EXPECT_NO_FATAL_FAILURE(r.text_at("100")) << "the value is shown again";
  }
}

}  // namespace
}  // namespace tolvarine::client::audition
