// The window's size and place kept between runs.
#include "tolvarine/client/toolkit/window_place.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace tolvarine;
using namespace tolvarine::client::toolkit;
namespace fs = std::filesystem;

namespace tolvarine::client::toolkit {

TEST(WindowPlace, KeptBetweenRunsAndRefusedWhenItMakesNoSense) {
  // The process id keeps test processes running side by side out of each other's directory.
  // Clearing it first removes what an earlier process with the same id may have left.
  const fs::path dir = fs::temp_directory_path() / ("tolvarine-place-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // Neither directory exists at this point, so writing the place has to create both.
  const fs::path file = dir / "Tolvarine/window.txt";
  EXPECT_FALSE(read_window_place(file)) << "nothing kept yet";
  const WindowPlace place{120, 80, 1180, 900, false};
  write_window_place(file, place);
  EXPECT_EQ(read_window_place(file), place);
  write_window_place(file, {0, 0, 1280, 1024, true});
  EXPECT_EQ(read_window_place(file), (WindowPlace{0, 0, 1280, 1024, true}));
  struct Case {
    const char* text;
    bool read;
  };
  // The numbers are x, y, width, height and a maximized flag of 0 or 1. A negative x is accepted,
  // as a window may hang over an edge; a width of 100, a missing or sixth number, and text that is
  // no number are refused.
  const Case cases[] = {
      {"-20 15 1000 700 0\n", true},
      {"1 2 3", false},
      {"10 10 100 700 0", false},
      {"10 10 800 600 2", false},
      {"10 10 800 600 0 9", false},
      {"a b c d e", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_window_place(c.text).has_value(), c.read) << c.text;
  fs::remove_all(dir);
}

TEST(WindowPlace, RestoredOnTheMonitorsThereAreNow) {
  const std::vector<base::Rect> one = {{0, 0, 1280, 1024}};
  // Rectangles are given by their edges, not by a size: the second monitor runs from 1280 to 3200
  // and is 1920 wide.
  const std::vector<base::Rect> two = {{0, 0, 1280, 1024}, {1280, 0, 3200, 1080}};
  struct Case {
    const char* name;
    WindowPlace kept;
    // A reference, so the lists above must outlive the cases.
    const std::vector<base::Rect>& monitors;
    int width, height;
    bool placed;
  };
  // With its monitor gone, a window at x = 1500 loses its position and its width is cut from 1600
  // to 1280, while 900 still fits the height of 1024. The oversized one is cut to 1920 by 1080,
  // the larger monitor, though its corner lies on the smaller.
  const Case cases[] = {
      {"on the monitor", {100, 60, 1000, 800, false}, one, 1000, 800, true},
      {"on a second monitor", {1500, 100, 1600, 900, false}, two, 1600, 900, true},
      {"its monitor gone", {1500, 100, 1600, 900, false}, one, 1280, 900, false},
      {"larger than any monitor", {0, 0, 4000, 3000, true}, two, 1920, 1080, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RestoredPlace r = restored_window_place(c.kept, c.monitors);
    EXPECT_EQ(r.width, c.width);
    EXPECT_EQ(r.height, c.height);
    EXPECT_EQ(r.position.has_value(), c.placed);
    EXPECT_EQ(r.maximized, c.kept.maximized);
  }
}

}  // namespace tolvarine::client::toolkit
