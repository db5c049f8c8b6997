// The acoustic page turn in the program's frames: an engraved score read
// here, its page end played into the real listener from a microphone thread
// of the test's own, the page turned by the frame; a missing microphone
// switching the feature off with its reason; the badge.
#include <atomic>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <thread>

#include "frame/frame_rig.hpp"
#include "hands_free/microphones.hpp"
#include "test_paths.hpp"
#include "tolvarine/base/files.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/hands_free/acoustic.hpp"
#include "tolvarine/client/hands_free/state.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/core/listening/anchors.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/platform/listening/acoustic_listener.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace tolvarine::client::hands_free {
namespace {

using core::hands_free::AcousticTurnShared;
using platform::listening::AcousticListener;
using platform::listening::Microphone;

// The follower's test score (engraved by LilyPond): three pages.
std::shared_ptr<const score_reader::Carried> score_to_follow() {
  static const auto carried = [] {
    auto c = std::make_shared<score_reader::Carried>();
    const auto path = std::filesystem::path(TOLVARINE_SOURCE_DIR) / "core/tests/data/listening/follow.pdf";
    if (auto bytes = base::read_regular_file(path, std::uint64_t{16} << 20))
      if (auto score = score_reader::open_pdf_document(*bytes)) c->pages = score_reader::read_notation(*score).pages;
    return c;
  }();
  return carried;
}

// The page played at 0.5 s a beat from 0.5 s on, plucked, mono float: its
// first beats (the warm-up the section counts) left silent, then the
// section's notes, through the page end.
std::vector<float> page_played(const core::listening::Section& s) {
  std::vector<float> out(std::size_t((1.5 + (s.warmup_beats + s.end_beat) * 0.5) * kRate), 0.0f);
  for (const auto& e : s.events) {
    const auto first = std::size_t((0.5 + (s.warmup_beats + e.start_beat) * 0.5) * kRate);
    const auto length = std::size_t(std::min(0.45, std::max(e.duration_beats * 0.5 - 0.03, 0.1)) * kRate);
    for (std::uint8_t pitch : e.pitches) {
      const double f = 440.0 * std::exp2((pitch - 69.0) / 12.0);
      for (std::size_t i = 0; i < length && first + i < out.size(); ++i) {
        const double t = double(i) / kRate;
        const double v = std::min(1.0, t / 0.005) * std::exp(-2.5 * t) *
                         (std::sin(2 * std::numbers::pi * f * t) + 0.4 * std::sin(4 * std::numbers::pi * f * t));
        out[first + i] += float(0.15 * v);
      }
    }
  }
  return out;
}

struct AcousticRig : frame::FrameRig {
  int listeners = 0;
  explicit AcousticRig(std::function<std::unique_ptr<Microphone>()> microphone) {
    auto& d = state().document;
    d.reading = score_to_follow();
    d.page_sizes.assign(d.reading->pages.size(), {612, 792});
    auto& a = app::record_of<hands_free::HandsFreeState>(state()).acoustic;
    a.listener_starter = [this, microphone](std::shared_ptr<AcousticTurnShared> shared) {
      ++listeners;
      return std::make_shared<AcousticListener>(std::move(shared), microphone());
    };
  }
};

TEST(AcousticPageTurn, PlayingThePageEndTurnsThePage) {
  const auto score = score_to_follow();
  ASSERT_GE(score->pages.size(), 2u);
  const auto [sections, page] = core::listening::build_acoustic_anchors(
      score->pages, 0, core::hands_free::acoustic_octave_flag(core::hands_free::AcousticInstrument::Piano));
  ASSERT_FALSE(sections.empty());
  ASSERT_TRUE(core::listening::holds_notes(sections));
  const auto section = sections.front();
  AcousticRig rig([section] { return std::make_unique<PlayingMicrophone>(page_played(section)); });
  app::record_of<hands_free::HandsFreeState>(rig.state()).acoustic.switched_on = true;
  rig.frame();
  EXPECT_EQ(rig.listeners, 1);
  ASSERT_TRUE(app::record_of<hands_free::HandsFreeState>(rig.state()).acoustic.listener);
  const bool turned = rig.frames_until([&] { return rig.state().document.current_page != 0; });
  EXPECT_TRUE(turned);
  EXPECT_EQ(rig.state().document.current_page, section.target);
  EXPECT_EQ(app::record_of<records::BoardRecord>(rig.state()).scroll_to_page.value_or(section.target), section.target);
  // Switched off, the microphone closes.
  app::record_of<hands_free::HandsFreeState>(rig.state()).acoustic.switched_on = false;
  rig.frame();
  EXPECT_FALSE(app::record_of<hands_free::HandsFreeState>(rig.state()).acoustic.listener);
}

TEST(AcousticPageTurn, AnotherPiecePlayedTurnsNothing) {
  const auto score = score_to_follow();
  ASSERT_GE(score->pages.size(), 2u);
  auto section = core::listening::build_acoustic_anchors(
                     score->pages, 0,
                     core::hands_free::acoustic_octave_flag(core::hands_free::AcousticInstrument::Piano))
                     .first.front();
  // The same rhythm, other notes: the melody backwards, a minor third up.
  std::vector<std::vector<std::uint8_t>> pitches;
  for (const auto& e : section.events) pitches.push_back(e.pitches);
  for (std::size_t i = 0; i < section.events.size(); ++i) {
    section.events[i].pitches = pitches[pitches.size() - 1 - i];
    for (auto& p : section.events[i].pitches) p = static_cast<std::uint8_t>(p + 3);
  }
  auto played = std::make_shared<std::atomic<bool>>(false);
  AcousticRig rig([section, played] { return std::make_unique<PlayingMicrophone>(page_played(section), played); });
  app::record_of<hands_free::HandsFreeState>(rig.state()).acoustic.switched_on = true;
  rig.frame();
  ASSERT_TRUE(rig.frames_until([&] { return played->load(); }));
  for (int i = 0; i < 50; ++i) rig.frame();  // what was heard last reaches the frame
  EXPECT_EQ(rig.state().document.current_page, 0u);
}

// The trumpet march of the page-turn benchmark, whose repeat runs from the
// last system of its first page over the turn into its second and back,
// played from its first bar into the repeat's second pass, plucked at 0.5 s
// a beat: the frame hands the whole piece to the tracker, which follows it
// without a count-in, so the second page shows at the first page's end and
// the first page again at the repeat's last note.
TEST(AcousticPageTurn, ARepeatBackToTheFirstPageShowsItAgain) {
  auto score = std::make_shared<score_reader::Carried>();
  const auto path = std::filesystem::path(TOLVARINE_SOURCE_DIR) / "core/tests/data/listening/corpus/trumpet.pdf";
  if (auto bytes = base::read_regular_file(path, std::uint64_t{16} << 20))
    if (auto pdf = score_reader::open_pdf_document(*bytes)) score->pages = score_reader::read_notation(*pdf).pages;
  ASSERT_EQ(score->pages.size(), 3u);
  const auto notes = core::listening::cued_notes_from_bar(score->pages, 1, 1);
  ASSERT_TRUE(notes);
  // Bars 1 to 16 (beats 0 to 32: 2/4), then bars 9 to 12 again.
  core::listening::Section played;
  for (const auto& e : notes->events)
    if (e.start_beat < 40) played.events.push_back(e);
  played.end_beat = 40;
  AcousticRig rig([played] { return std::make_unique<PlayingMicrophone>(page_played(played)); });
  auto& d = rig.state().document;
  d.reading = score;
  d.page_sizes.assign(score->pages.size(), {612, 792});
  app::record_of<hands_free::HandsFreeState>(rig.state()).acoustic.switched_on = true;
  rig.frame();
  EXPECT_TRUE(rig.frames_until([&] { return d.current_page == 1; }));
  EXPECT_TRUE(rig.frames_until([&] { return d.current_page == 0; }));
}

TEST(AcousticPageTurn, AMissingMicrophoneSwitchesItOffAndSaysWhy) {
  AcousticRig rig([] { return std::make_unique<MissingMicrophone>(); });
  app::record_of<hands_free::HandsFreeState>(rig.state()).acoustic.switched_on = true;
  rig.frame();
  EXPECT_TRUE(
      rig.frames_until([&] { return !app::record_of<hands_free::HandsFreeState>(rig.state()).acoustic.switched_on; }));
  EXPECT_FALSE(app::record_of<hands_free::HandsFreeState>(rig.state()).acoustic.listener);
  EXPECT_EQ(rig.state().document.status_text, "Acoustic page turn is off. No microphone was found.");
  // It stays off until switched on again.
  rig.frame();
  EXPECT_EQ(rig.listeners, 1);
}

TEST(AcousticPageTurn, TheBadgeTellsTheStateAndAClickPauses) {
  struct Case {
    const char* what;
    bool scan;  // a document with no notation
    const char* word;
  };
  for (const Case& c :
       {Case{"a score read", false, "Listening"}, Case{"a scan", true, "Page turn not supported for this score"}}) {
    AcousticRig rig([] { return std::make_unique<PlayingMicrophone>(std::vector<float>(kRate, 0.0f)); });
    if (c.scan) rig.state().document.reading = std::make_shared<score_reader::Carried>();
    app::record_of<hands_free::HandsFreeState>(rig.state()).acoustic.switched_on = true;
    rig.frame();
    rig.frame();
    bool found = false;
    for (const auto& t : rig.texts()) found = found || t.find(c.word) != std::string::npos;
    EXPECT_TRUE(found) << c.what;
    // A scan never opens the microphone.
    EXPECT_EQ(app::record_of<hands_free::HandsFreeState>(rig.state()).acoustic.listener != nullptr, !c.scan) << c.what;
  }
  AcousticRig rig([] { return std::make_unique<PlayingMicrophone>(std::vector<float>(kRate, 0.0f)); });
  app::record_of<hands_free::HandsFreeState>(rig.state()).acoustic.switched_on = true;
  rig.frame();
  rig.frame();
  std::optional<base::Point> at;
  for (const auto& s : rig.runner.context().shapes())
    if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind);
        t && t->text.find("Listening") != std::string::npos)
      at = t->pos;
  ASSERT_TRUE(at);
  rig.click(frame::nudge(*at));
  EXPECT_TRUE(app::record_of<hands_free::HandsFreeState>(rig.state()).acoustic.shared->paused());
  EXPECT_EQ(hands_free::acoustic_badge(rig.state()), core::hands_free::AcousticBadgeState::Paused);
}

// The control bar of the bar highlight, its count-in and the View menu's
// switch, with the microphone open on silence.
TEST(BarHighlight, TheCountInBarStartsStopsAndSetsItsBarAndTempo) {
  AcousticRig rig([] { return std::make_unique<PlayingMicrophone>(std::vector<float>(kRate * 60, 0.0f)); });
  const auto dir = std::filesystem::temp_directory_path() /
                   ("tolvarine-count-in-" + std::to_string(reinterpret_cast<std::uintptr_t>(&rig)));
  std::filesystem::create_directories(dir);
  rig.state().history.path = dir / "settings.json";
  rig.state().audio_output_mode = 2;  // no sound device in the tests
  auto& a = app::record_of<hands_free::HandsFreeState>(rig.state()).acoustic;
  auto shows = [&](const std::string& t) { return rig.text_at(t).has_value(); };
  // The "+" or "−" of the stepper right of a caption (of any text so named).
  auto step_of = [&](const std::string& caption, const std::string& sign) -> std::optional<base::Point> {
    std::optional<base::Point> best;
    float best_gap = 1e9f;
    for (const auto& c : rig.runner.context().shapes())
      if (const auto* ct = std::get_if<toolkit::TextShape>(&c.shape.kind); ct && ct->text == caption)
        for (const auto& s : rig.runner.context().shapes())
          if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind);
              t && t->text == sign && t->pos.x > ct->pos.x && std::abs(t->pos.y - ct->pos.y) < 12 &&
              t->pos.x - ct->pos.x < best_gap) {
            best_gap = t->pos.x - ct->pos.x;
            best = t->pos;
          }
    return best;
  };
  auto view_entry = [&] {
    for (auto& e : chrome::view_menu_entries(rig.state(), rig.runner.context()))
      if (e.label == "Highlight Bar Being Played (Experimental)") return e;
    return chrome::MenuEntry{};
  };
  rig.frame();
  EXPECT_FALSE(shows("From bar")) << "the highlight is off";
  const chrome::MenuEntry off = view_entry();
  ASSERT_TRUE(off.enabled) << "the score's bars can be followed";
  EXPECT_FALSE(off.selected);
  off.action(rig.state(), rig.runner.context());
  EXPECT_TRUE(a.highlight_bar_on);
  EXPECT_TRUE(view_entry().selected);
  ASSERT_TRUE(rig.frames_until([&] { return a.shared && a.shared->has_tracker(); }));
  rig.frame();
  for (const char* t : {"\u25B6 Count In", "From bar", "This Page", "BPM"}) EXPECT_TRUE(shows(t)) << t;

  // The tempo steps by two and is saved.
  ASSERT_TRUE(step_of("BPM", "+"));
  rig.click(frame::nudge(*step_of("BPM", "+")));
  EXPECT_EQ(rig.state().history.config.acoustic_turn.count_in_bpm, 82);
  EXPECT_EQ(core::load_history_config(rig.state().history.path).config.acoustic_turn.count_in_bpm, 82);
  // The start bar: the first bar of the page shown, then one further back.
  rig.state().document.current_page = 1;
  rig.frame();
  const auto page_bar = core::hands_free::first_bar_of_page(a.bar_boxes, 1);
  ASSERT_TRUE(page_bar);
  ASSERT_GT(*page_bar, 1u);
  rig.click(frame::nudge(*rig.text_at("This Page")));
  EXPECT_EQ(hands_free::count_in_start_bar(rig.state()), *page_bar);
  rig.frame();
  rig.click(frame::nudge(*step_of("From bar", "\u2212")));
  EXPECT_EQ(hands_free::count_in_start_bar(rig.state()), *page_bar - 1);

  // The count-in: "3" over the score, Stop offered; Stop ends it.
  rig.click(frame::nudge(*rig.text_at("\u25B6 Count In")));
  ASSERT_TRUE(a.count_in);
  EXPECT_DOUBLE_EQ(a.count_in->beat, 60.0 / 82);
  EXPECT_TRUE(a.shared->following());
  rig.frame();
  EXPECT_TRUE(shows("3") || shows("2") || shows("1") || shows("Go!"));
  rig.frame();  // the bar has its new width and place
  ASSERT_TRUE(shows("\u25A0 Stop"));
  rig.click(frame::nudge(*rig.text_at("\u25A0 Stop")));
  EXPECT_FALSE(a.count_in);
  EXPECT_FALSE(a.shared->following());
  rig.frame();
  EXPECT_TRUE(shows("\u25B6 Count In"));

  // A scan cannot be followed: the switch is disabled and the bar goes.
  rig.state().document.reading = std::make_shared<score_reader::Carried>();
  rig.frame();
  const chrome::MenuEntry scan = view_entry();
  EXPECT_FALSE(scan.enabled);
  EXPECT_FALSE(scan.selected);
  EXPECT_EQ(scan.disabled_hover,
            "This score has no notation the app can read (a scan, or no music), so the bar being played cannot be "
            "followed.");
  EXPECT_FALSE(shows("From bar"));
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

}  // namespace
}  // namespace tolvarine::client::hands_free
