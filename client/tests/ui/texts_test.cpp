#include "tolvarine/client/ui/texts.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tolvarine/base/unicode.hpp"
#include "ui/widget_rig.hpp"

using namespace tolvarine;
using namespace tolvarine::client;

// A text cut to a width keeps whole characters: what is kept before the "…"
// is well-formed UTF-8 when the text was, and the bytes of an ill-formed
// sequence count one by one.
namespace tolvarine::client::ui {

TEST(Texts, TruncationKeepsWholeCharacters) {
  const struct {
    std::string text;
    bool valid;
  } cases[] = {
      {"Étude in C♯ minor — Allegro con fuoco", true},
      {"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD \u05D2\u05D3\u05D5\u05DC \u05DE\u05D0\u05D5\u05D3", true},
      {"Sonata \xF0\x9D\x84\x9E\xF0\x9D\x84\x9E\xF0\x9D\x84\x9E\xF0\x9D\x84\x9E", true},
      // An overlong form and a lone continuation byte: not characters.
      {"ab\xC0\x80\xC0\x80\x80\x80 and more words after them", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> cuts;
    ui::WidgetRig rig([&](toolkit::Context&) {
      cuts.clear();
      for (float width : {20.0f, 40.0f, 60.0f, 90.0f}) cuts.push_back(ui::truncate_to_width(c.text, 13, width));
    });
    rig.frame();
    ASSERT_EQ(cuts.size(), 4u);
    EXPECT_NE(cuts.front(), c.text) << "too long for the narrowest width";
    for (const auto& cut : cuts) {
      if (cut == c.text) continue;  // it fits
      ASSERT_GE(cut.size(), 3u);
      ASSERT_EQ(cut.substr(cut.size() - 3), "\u2026") << cut;
      const std::string kept = cut.substr(0, cut.size() - 3);
      EXPECT_EQ(c.text.substr(0, kept.size()), kept);
      if (c.valid) {
        EXPECT_TRUE(base::is_valid_utf8(kept)) << kept;
      }
    }
  }
}

}  // namespace tolvarine::client::ui
