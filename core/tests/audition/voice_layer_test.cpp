// The soloed voice's notes: the read notes a stroke of that voice passes over.
#include "tolvarine/core/audition/voice_layer.hpp"

#include <gtest/gtest.h>

#include "tolvarine/core/audition/solo_diagnostic.hpp"

namespace tolvarine::core::audition {
namespace {

namespace sr = score_reader;

// A page of 100 x 200 points, so one point is 0.01 across and 0.005 down.
VoiceStroke stroke(std::vector<base::Point> points, float size, std::uint8_t voice = 1, std::uint64_t page = 0) {
  return {std::move(points), page, 100.0f, 200.0f, size, voice};
}

sr::PassageNote read_note(float x, float y, std::uint8_t pitch, std::uint64_t page = 0) {
  sr::PassageNote n;
  n.x = x;
  n.y = y;
  n.pitch = pitch;
  n.page = page;
  return n;
}

TEST(VoiceLayer, AStrokeCoversNotesWithinItsSizeAndThreePoints) {
  struct Case {
    VoiceStroke stroke;
    float x, y;
    bool covered;
  };
  const VoiceStroke dot = stroke({{0.5f, 0.5f}}, 2);
  const VoiceStroke line = stroke({{0.1f, 0.5f}, {0.9f, 0.5f}}, 0);
  for (const Case& c : {
           Case{dot, 0.549f, 0.5f, true},                                      // 4.9 points away
           Case{dot, 0.551f, 0.5f, false},                                     // 5.1 points away
           Case{dot, 0.5f, 0.5245f, true},                                     // 4.9 points down
           Case{line, 0.5f, 0.514f, true},                                     // 2.8 points off the middle
           Case{line, 0.5f, 0.516f, false},                                    // 3.2 points off
           Case{line, 0.925f, 0.5f, true},                                     // 2.5 points past the end
           Case{line, 0.94f, 0.5f, false},                                     // beyond the end the end counts
           Case{stroke({{0.5f, 0.5f}, {0.5f, 0.5f}}, 1), 0.539f, 0.5f, true},  // a zero-length segment
           Case{stroke({{0.5f, 0.5f}}, -5), 0.529f, 0.5f, true},               // a negative size counts as 0
           Case{stroke({{0.5f, 0.5f}}, -5), 0.531f, 0.5f, false}, Case{stroke({}, 50), 0.5f, 0.5f, false},  // no points
       })
    EXPECT_EQ(stroke_covers_note(c.stroke, 0, c.x, c.y), c.covered) << c.x << ", " << c.y;
  EXPECT_FALSE(stroke_covers_note(stroke({{0.5f, 0.5f}}, 50, 1, 1), 0, 0.5f, 0.5f)) << "another page";
}

TEST(VoiceLayer, OnlyTheSoloedVoicesStrokesKeepNotesAndNoneKeptIsNothing) {
  const std::vector<sr::PassageNote> notes{read_note(0.2f, 0.3f, 60), read_note(0.4f, 0.3f, 62),
                                           read_note(0.6f, 0.3f, 64, 1)};
  VoiceLayer layer;
  layer.voice = 2;
  layer.strokes = {stroke({{0.2f, 0.3f}}, 1, 2), stroke({{0.4f, 0.3f}}, 1, 1), stroke({{0.6f, 0.3f}}, 1, 2, 1)};
  auto kept = notes_under_voice_layer(notes, layer);
  ASSERT_TRUE(kept);
  ASSERT_EQ(kept->size(), 2u);
  EXPECT_EQ((*kept)[0].pitch, 60);
  EXPECT_EQ((*kept)[1].pitch, 64);

  // Voice numbers outside 1 to 3 count as 1, on the strokes and the layer.
  layer.voice = 0;
  layer.strokes = {stroke({{0.4f, 0.3f}}, 1, 7)};
  kept = notes_under_voice_layer(notes, layer);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->front().pitch, 62);

  layer.voice = 3;
  EXPECT_FALSE(notes_under_voice_layer(notes, layer)) << "nothing under voice 3: the caller plays everything";
}

TEST(VoiceLayer, TheDiagnosticLineNamesTheMarksPagesAndNotes) {
  EXPECT_EQ(voice_solo_diagnostic_line("audition", nullptr, 12), "[voice-solo] audition: Show All, 12 notes\n");
  VoiceLayer layer;
  layer.voice = 2;
  layer.strokes = {stroke({{0.1f, 0.2f}, {0.3f, 0.2f}}, 9, 2), stroke({{0.5f, 0.5f}}, 9, 2, 1)};
  layer.strokes[1].page_width = 595.28f;
  layer.strokes[1].page_height = 841.89f;
  EXPECT_EQ(
      voice_solo_diagnostic_line("play key", &layer, 7),
      "[voice-solo] play key: voice 2 with 2 marks (3 points, pages [(0, (100.0, 200.0)), (1, (595.28, 841.89))]), "
      "7 notes sound\n");
  layer.strokes.clear();
  EXPECT_EQ(voice_solo_diagnostic_line("audition", &layer, 0),
            "[voice-solo] audition: voice 2 with 0 marks (0 points, pages []), 0 notes sound\n");
}

}  // namespace
}  // namespace tolvarine::core::audition
