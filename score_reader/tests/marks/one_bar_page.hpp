#pragma once
// The page the mark readers' tests write on: 600 by 800 points, one staff
// (top 200, bottom 240, space 10, from x = 50 to 550) holding one read bar
// of four quarters whose heads stand at x = 100, 200, 300 and 400 points.

#include <string>
#include <string_view>

#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader::testing {

struct OneBarPage {
  PagePrimitives prims;
  PageNotation notation;

  OneBarPage() {
    prims.page_size = {600, 800};
    notation.staves.push_back({200.0f / 800, 240.0f / 800, 50.0f / 600, 550.0f / 600, 0, std::nullopt});
    MeasureMusic music;
    for (std::uint32_t i = 0; i < 4; ++i) {
      music.notes.push_back({72, {i, 4}, {1, 4}, 0});
      music.heads.push_back({(100.0f + 100.0f * static_cast<float>(i)) / 600, 215.0f / 800});
    }
    Measure bar;
    bar.x0 = 50.0f / 600, bar.x1 = 550.0f / 600, bar.music = music;
    notation.measures.push_back(bar);
  }

  // A run of text `size` points high, its lower edge at `bottom` points,
  // `char_width` points a character.
  void run(std::string_view text, float x0, float bottom, float size, float char_width, bool italic = false) {
    const float x1 = x0 + char_width * static_cast<float>(text.size());
    prims.texts.push_back({std::string(text), {x0 / 600, (bottom - size) / 800, x1 / 600, bottom / 800}, size / 800});
    prims.text_italic.push_back(italic);
  }
};

}  // namespace tolvarine::score_reader::testing
