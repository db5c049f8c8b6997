#pragma once
// Helpers of the play-order tests: bar forms written as short texts, and
// the reading of an engraved fixture.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "notation_test_support.hpp"
#include "tolvarine/score_reader/play_order/play_order.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace tolvarine::score_reader::play_order_testing {

// One bar per word, its marks joined by "+": "|:" and ":|" repeats, "M" a
// movement start, "S" segno, "C" coda, "TC" To Coda, "F" Fine, "DC", "DCF",
// "DCC", "DS", "DSF", "DSC" the jumps, and a list of digits ("1,2") the
// passes of an ending; "-" is a plain bar.
inline std::vector<PlayBar> form(const std::string& text) {
  std::vector<PlayBar> bars;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    PlayBar b;
    std::istringstream marks(word);
    for (std::string m; std::getline(marks, m, '+');) {
      if (m == "|:") b.repeat_start = true;
      else if (m == ":|") b.repeat_end = true;
      else if (m == "M") b.movement_start = true;
      else if (m == "S") b.segno = true;
      else if (m == "C") b.coda = true;
      else if (m == "TC") b.to_coda = true;
      else if (m == "F") b.fine = true;
      else if (m.starts_with("DC") || m.starts_with("DS")) {
        b.jump = m.starts_with("DC") ? BarJump::DaCapo : BarJump::DalSegno;
        b.jump_to = m.size() == 2 ? JumpTarget::End : m[2] == 'F' ? JumpTarget::Fine : JumpTarget::Coda;
      } else if (m != "-") {
        std::vector<std::uint8_t> passes;
        std::istringstream digits(m);
        for (std::string d; std::getline(digits, d, ',');) passes.push_back(static_cast<std::uint8_t>(std::stoi(d)));
        b.passes = passes;
      }
    }
    bars.push_back(b);
  }
  return bars;
}

// The pages of an engraved fixture, read whole.
inline std::vector<PageNotation> read_pages(const std::string& file) { return testing::read_fixture_pages(file); }

}  // namespace tolvarine::score_reader::play_order_testing
