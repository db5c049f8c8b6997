// Comment texts laid out and painted in headless frames: blank lines as
// space, bullets and numbers before their text, strong texts painted twice,
// links in the accent colour answering their address, wrapping, and blocks
// with right-to-left letters laid out from the right.
#include "tolvarine/client/ui/markdown/comment_text.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <set>

#include "ui/widget_rig.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::ui;
using Kind = ui::CommentTextRun::Kind;

namespace tolvarine::client::ui {

namespace {

struct TextRig {
  std::string text;
  float width = 300;
  ui::CommentTextLayout layout;
  std::optional<std::string> clicked;
  Point origin;
  WidgetRig rig;

  explicit TextRig(std::string t, float w = 300)
      : text(std::move(t)), width(w), rig([this](toolkit::Context& c) {
          layout = ui::lay_out_comment_text(text, 13, width);
          origin = {ImGui::GetCursorScreenPos().x, ImGui::GetCursorScreenPos().y};
          if (auto link = ui::render_comment_text(c, text, 13, width)) clicked = link;
        }) {
    rig.frame();
    rig.frame();
  }
  const ui::CommentTextRun& run(std::string_view t) {
    for (const auto& r : layout.runs)
      if (r.text == t) return r;
    ADD_FAILURE() << "no run " << t;
    static const ui::CommentTextRun none;
    return none;
  }
  std::vector<std::pair<Kind, std::string>> kinds() {
    std::vector<std::pair<Kind, std::string>> out;
    for (const auto& r : layout.runs) out.emplace_back(r.kind, r.text);
    return out;
  }
};

TEST(CommentText, BlocksAndSpans) {
  struct Case {
    const char* text;
    std::vector<std::pair<Kind, std::string>> runs;
  } cases[] = {
      {"Watch the tempo", {{Kind::Plain, "Watch the tempo"}}},
      {"- one\n* two", {{Kind::Prefix, "•"}, {Kind::Plain, "one"}, {Kind::Prefix, "•"}, {Kind::Plain, "two"}}},
      {"3. three\n12) twelve",
       {{Kind::Prefix, "3."}, {Kind::Plain, "three"}, {Kind::Prefix, "12."}, {Kind::Plain, "twelve"}}},
      {"a **strong** word", {{Kind::Plain, "a"}, {Kind::Strong, "strong"}, {Kind::Plain, "word"}}},
      {"see [the site](https://example.org)", {{Kind::Plain, "see"}, {Kind::Link, "the site"}}},
      {"[bad](javascript:alert)", {{Kind::Plain, "[bad](javascript:alert)"}}},
      {"a\n\nb", {{Kind::Plain, "a"}, {Kind::Plain, "b"}}},
      {"  indented", {{Kind::Plain, "indented"}}},
  };
  for (const Case& c : cases) {
    TextRig t(c.text);
    EXPECT_EQ(t.kinds(), c.runs) << c.text;
  }
}

TEST(CommentText, PlacesMarkersBlankLinesAndWraps) {
  TextRig t("Watch\n\n- one\n2. two");
  const float line = t.run("two").pos.y - t.run("one").pos.y;
  ASSERT_GT(line, 0);
  // The empty line is 6 points of space, no label.
  EXPECT_FLOAT_EQ(t.run("one").pos.y - t.run("Watch").pos.y, line + 6);
  EXPECT_EQ(t.layout.runs.size(), 5u);
  // 8 points before a marker, 6 after it.
  EXPECT_FLOAT_EQ(t.run("•").pos.x, 8);
  EXPECT_FLOAT_EQ(t.run("one").pos.x, 8 + t.run("•").width + 6);
  EXPECT_FLOAT_EQ(t.run("Watch").pos.x, 0);

  // A long item wraps within the width, its next lines under its text.
  TextRig wrapped("- many words that do not fit on one line", 90);
  std::set<float> tops;
  for (const auto& r : wrapped.layout.runs) {
    tops.insert(r.pos.y);
    EXPECT_LE(r.pos.x + r.width, 90.5f) << r.text;
    if (r.kind == Kind::Plain) {
      EXPECT_FLOAT_EQ(r.pos.x, 8 + wrapped.run("•").width + 6) << r.text;
    }
  }
  EXPECT_GT(tops.size(), 2u);
}

TEST(CommentText, PaintsStrongTwiceAndLinksInTheAccent) {
  TextRig t("a **b** [c](https://example.org/x)");
  const ui::MarkdownColours colours = ui::markdown_colours(core::AppTheme::SonataGold);
  std::vector<toolkit::TextShape> bs, cs;
  for (const auto& s : t.rig.shapes<toolkit::TextShape>()) {
    if (s.text == "b") bs.push_back(s);
    if (s.text == "c") cs.push_back(s);
    if (s.text == "a") {
      EXPECT_EQ(s.color, colours.text);
    }
  }
  ASSERT_EQ(bs.size(), 2u);
  EXPECT_NEAR(bs[1].pos.x - bs[0].pos.x, 0.6f, 1e-4);
  EXPECT_EQ(bs[0].color, colours.text);
  ASSERT_EQ(cs.size(), 1u);
  EXPECT_EQ(cs[0].color, colours.accent);
  // A click on the link answers its address; one beside it nothing.
  t.rig.click({t.origin.x + t.run("a").pos.x + 2, t.origin.y + 5});
  EXPECT_FALSE(t.clicked);
  t.rig.click({cs[0].pos.x + 2, cs[0].pos.y + 5});
  EXPECT_EQ(t.clicked, "https://example.org/x");
}

TEST(CommentText, RightToLeftBlocks) {
  struct Case {
    const char* text;
    bool rtl;
    const char* prefix;
  } cases[] = {
      {"3. שלום", true, "۳."},   {"- [שלום](https://example.org)", true, "•"},
      {"2. مرحبا", true, "۲."},  {"٣٤", false, nullptr},
      {"7. seven", false, "7."},
  };
  for (const Case& c : cases) {
    TextRig t(c.text);
    const core::MarkdownBlock block = core::parse_markdown(c.text).at(0);
    EXPECT_EQ(ui::block_is_rtl(block), c.rtl) << c.text;
    EXPECT_EQ(ui::list_prefix(block, c.rtl), c.prefix ? std::optional<std::string>(c.prefix) : std::nullopt) << c.text;
    const ui::CommentTextRun& first = t.layout.runs.at(0);
    if (c.rtl) {
      // The marker stands 8 points from the right edge, the text left of it.
      EXPECT_FLOAT_EQ(first.pos.x + first.width, 300 - 8) << c.text;
      EXPECT_LT(t.layout.runs.at(1).pos.x + t.layout.runs.at(1).width, first.pos.x) << c.text;
    } else {
      EXPECT_FLOAT_EQ(first.pos.x, c.prefix ? 8 : 0) << c.text;
    }
  }
}

}  // namespace

}  // namespace tolvarine::client::ui
