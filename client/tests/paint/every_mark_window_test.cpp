// A page holding one mark of every kind, painted in a real OpenGL window
// under Xvfb and compared with a stored screenshot within a tolerance
// (fonts and antialiasing may differ a little between machines). The
// reference is written by this test itself when TOLVARINE_WRITE_REFERENCE is
// set (data/make_every_mark_reference.sh); look at it before committing it.
// Skipped where no display exists.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>
#include <filesystem>

#include "test_paths.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/paint/page_markup.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "toolkit/screenshots.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;
using tolvarine::client::toolkit::expect_like_reference;
using tolvarine::client::toolkit::keep_screenshot;
using tolvarine::client::toolkit::write_reference_if_asked;

namespace tolvarine::client::paint {

namespace {

// The window and the page share this size, and mark positions are fractions of it: {0.5, 0.5}
// lands on pixel 200, 260.
constexpr float kWidth = 400, kHeight = 520;

const std::filesystem::path kReference = std::filesystem::path(TOLVARINE_TEST_DATA) / "every_mark_page.png";

// Starts from the record type's defaults, so whatever fill leaves unset comes from the core types;
// changing such a default can change the screenshot and call for a new reference.
template <class T>
T mark(const char* id) {
  T r{};
  r.id = id;
  r.author = "ann";
  return r;
}

// One record of each kind on a grid of the page.
void fill(crdt::Doc& doc) {
  // Each record is keyed by its own id, so ids must differ within one map: pen and marker both go
  // into strokes, and under one id the second would replace the first.
  auto put = [&](std::string_view map, const auto& record) { core::store_record_in_doc(doc, map, record.id, record); };
  namespace m = core::markup_maps;
  auto pen = mark<core::StrokeData>("pen");
  pen.points = {{0.05f, 0.05f}, {0.15f, 0.08f}, {0.25f, 0.04f}}, pen.color = {200, 0, 0, 255}, pen.thickness = 2;
  put(m::strokes, pen);
  auto marker = mark<core::StrokeData>("marker");
  // Alpha 128 makes this wide band half transparent, while the pen before it is opaque, so the
  // strokes map is painted both ways.
  marker.points = {{0.05f, 0.14f}, {0.3f, 0.14f}}, marker.color = {255, 230, 0, 128}, marker.thickness = 14;
  put(m::strokes, marker);
  auto text = mark<core::TextData>("text");
  text.pos = {0.4f, 0.04f}, text.text = "dolce", text.size = 16;
  put(m::texts, text);
  auto barre = mark<core::BarreData>("barre");
  barre.start = {0.65f, 0.06f}, barre.end = {0.95f, 0.06f}, barre.label = "CV", barre.thickness = 2;
  put(m::barres, barre);
  auto voice = mark<core::VoiceHighlightData>("voice");
  voice.points = {{0.4f, 0.16f}, {0.6f, 0.15f}}, voice.size = 9, voice.color = {255, 107, 107, 128};
  put(m::voice_highlights, voice);
  auto ligado = mark<core::LigadoData>("ligado");
  ligado.start = {0.65f, 0.16f}, ligado.end = {0.9f, 0.16f}, ligado.bow = -0.02f, ligado.articulation = "H";
  ligado.thickness = 1.5f, ligado.text_size = 12;
  put(m::ligados, ligado);
  auto ruler = mark<core::MetricRulerData>("ruler");
  ruler.start = {0.05f, 0.28f}, ruler.end = {0.45f, 0.28f}, ruler.size = 12, ruler.color = {212, 175, 55, 255};
  ruler.config.num_beats = 4, ruler.config.subdivision = core::Subdivision::Eighth, ruler.config.show_labels = true;
  put(m::metric_rulers, ruler);
  auto violin = mark<core::ViolinGuideData>("violin");
  violin.kind = core::ViolinGuideKind::Shift, violin.start = {0.55f, 0.3f}, violin.end = {0.7f, 0.24f};
  violin.width = 1.5f;
  put(m::violin_guides, violin);
  auto piano = mark<core::PianoGuideData>("piano");
  piano.kind = core::PianoGuideKind::PedalLine, piano.start = {0.75f, 0.3f}, piano.end = {0.95f, 0.3f};
  piano.width = 1.5f;
  put(m::piano_guides, piano);
  auto hairpin = mark<core::HairpinGuideData>("hairpin");
  hairpin.start = {0.05f, 0.38f}, hairpin.end = {0.3f, 0.38f}, hairpin.aperture = 12, hairpin.width = 1.5f;
  put(m::hairpin_guides, hairpin);
  auto chord = mark<core::ChordStampData>("chord");
  chord.pos = {0.4f, 0.38f}, chord.chord.root = {core::NoteLetter::A, core::PitchAccidental::Flat};
  chord.chord.kind = core::ChordKind::Minor7, chord.size = 20;
  put(m::chord_stamps, chord);
  auto bar = mark<core::StaffBarData>("bar");
  bar.pos = {0.55f, 0.36f}, bar.length = 160, bar.space = 6;
  put(m::staff_bars, bar);
  auto fingerboard = mark<core::ViolinFingerboardData>("fingerboard");
  fingerboard.pos = {0.05f, 0.45f}, fingerboard.scale = 0.6f;
  put(m::violin_fingerboards, fingerboard);
  auto keyboard = mark<core::PianoKeyboardData>("keyboard");
  keyboard.pos = {0.3f, 0.47f}, keyboard.keys = {{0, 1}, {4, 3}, {7, 5}}, keyboard.scale = 0.7f;
  put(m::piano_keyboards, keyboard);
  auto harmonic = mark<core::ViolinHarmonicData>("harmonic");
  harmonic.pos = {0.7f, 0.5f};
  put(m::violin_harmonics, harmonic);
  // This row of small stamps shares the height 0.66 and steps by 0.08 of the width, which is 32
  // pixels. Most of them set a position alone and take their symbol, size and colour from the
  // defaults.
  auto zelk = mark<core::ZelkStampData>("zelk");
  zelk.pos = {0.06f, 0.66f};
  put(m::zelk_stamps, zelk);
  auto lh = mark<core::LhStampData>("lh");
  lh.pos = {0.14f, 0.66f};
  put(m::lh_stamps, lh);
  auto string = mark<core::StringStampData>("string");
  string.pos = {0.22f, 0.66f};
  put(m::string_stamps, string);
  auto accidental = mark<core::AccidentalStampData>("accidental");
  accidental.pos = {0.3f, 0.66f};
  put(m::accidental_stamps, accidental);
  auto notation = mark<core::NotationStampData>("notation");
  notation.pos = {0.38f, 0.66f}, notation.symbol = core::NotationSymbol::DynamicMF;
  put(m::notation_stamps, notation);
  auto bowing = mark<core::ViolinStampData>("bowing");
  bowing.pos = {0.46f, 0.66f};
  put(m::violin_stamps, bowing);
  auto finger = mark<core::PianoStampData>("finger");
  finger.pos = {0.54f, 0.66f};
  put(m::piano_stamps, finger);
  auto touch = mark<core::PianoMarkData>("touch");
  touch.pos = {0.62f, 0.66f};
  put(m::piano_marks, touch);
  auto fretboard = mark<core::FretboardDiagramData>("fretboard");
  fretboard.pos = {0.72f, 0.6f}, fretboard.num_frets = 4, fretboard.starting_fret = 1, fretboard.size = 48;
  fretboard.dots = {{1, 2, 1}, {2, 4, 2}};
  put(m::fretboard_diagrams, fretboard);
  auto comment = mark<core::CommentData>("comment");
  comment.pos = {0.1f, 0.82f}, comment.text = "watch the tempo";
  put(m::comments, comment);
  auto audio = mark<core::AudioData>("audio");
  audio.pos = {0.25f, 0.82f};
  put(m::audios, audio);
  auto tape = mark<core::MaskingTapeData>("tape");
  // The tape lies on paper where no other record is placed, from pixel 160 to 360 across, so it
  // covers none of the other marks.
  tape.start = {0.4f, 0.78f}, tape.end = {0.9f, 0.9f};
  put(m::masks, tape);
}

struct PageApp : App {
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  // Fonts and records are set up once, before the first update, so each captured frame paints the
  // same document and differs at most in which glyphs are ready.
  explicit PageApp(Context& context) {
    ui::install_font_definitions(context);
    fill(*state.document.markup_doc);
  }
  void update(Context& context) override {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(kWidth, kHeight));
    // Both values must be pushed before Begin, which reads them. Without padding and border the
    // window's clip rectangle reaches the screen edges, so marks near the rim are not cut. The pop
    // right after Begin must match the two pushes.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::Begin("page", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings);
    ImGui::PopStyleVar(2);
    // The window has no background of its own, so the white paper is painted here, and before the
    // marks, which would otherwise be covered by it.
    context.paint({RectShape{{0, 0, kWidth, kHeight}, {}, rgb(255, 255, 255), {}}});
    paint::CanvasOutput output;
    // The page and clip rectangles are both the whole window at zoom 1, so page points and screen
    // pixels coincide.
    paint::paint_page_markup(state, context, output, {{}, {0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight}, 1, 0});
    ImGui::End();
  }
  void save(Storage&) override {}
};

}  // namespace

TEST(EveryMarkWindow, APageOfEveryKindLooksAsStored) {
  // The skip macro returns from the test, so no window is opened when there is no display.
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  // Later frames find the glyphs the first ones asked the font atlas for.
  auto shot = capture_frames(
      kWidth, kHeight, [](CreationContext& c) { return std::make_unique<PageApp>(c.context); }, 4);
  // A failed capture ends the test here with its error text; the lines below dereference shot and
  // need an image in it.
  ASSERT_TRUE(shot) << shot.error();
  // A run that writes the reference ends as skipped, not passed, so the new file is not compared
  // with the very screenshot it came from.
  if (write_reference_if_asked(*shot, kReference)) GTEST_SKIP() << "reference written to " << kReference;
  expect_like_reference(*shot, kReference);
  const double pixels = double(shot->width) * shot->height;
  // Something of every row reached the page: far from blank paper.
  std::size_t inked = 0;
  // Index i * 4 + 1 is a pixel's green channel. White paper has 255 and is not counted; the red
  // pen, with green 0, is. The comparison adds 1 or 0.
  for (std::size_t i = 0; i < std::size_t{shot->width} * shot->height; ++i) inked += shot->rgba[i * 4 + 1] < 200;
  // The page has 400 x 520 = 208000 pixels, so more than 4160 must be inked. This still fails on
  // an empty page when the stored reference is just as empty.
  EXPECT_GT(inked, pixels / 50);
  // The expectations above do not stop the test when they fail, so a failing run gets here and
  // leaves its screenshot for a look.
  if (HasFailure() || std::getenv("TOLVARINE_KEEP_SCREENSHOTS")) keep_screenshot(*shot, "every-mark-page.ppm");
}

}  // namespace tolvarine::client::paint
