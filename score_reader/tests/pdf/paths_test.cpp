// Content streams drawn into page primitives: the interpreter, the path
// collector and the paint-time rules on hand-made pages (600 x 800 points).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "pdf_test_support.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::make_pdf;

// Builds a one-page PDF around the content stream, opens it and returns the primitives of page 0.
// The entries of `extra` become indirect objects numbered from 5 in their order, which is why the
// resource strings further down refer to `5 0 R` and up.
PagePrimitives draw(const std::string& content, const std::string& producer = "", const std::string& resources = "<<>>",
                    const std::vector<std::string>& extra = {}, const std::string& catalog_extra = "") {
  auto score = open_pdf_document(make_pdf(content, resources, extra, "", catalog_extra, producer));
  EXPECT_TRUE(score);
  // EXPECT_TRUE records the failure but does not leave the function, so this return keeps the
  // dereference below from running on a document that did not open. The caller then gets empty
  // primitives, and the test has already failed even if its own checks expect empty lists.
  if (!score) return {};
  return read_pdf_page(*score, 0).value();
}

// The tolerance is absolute. On page fractions it allows about 0.06 points across (600 wide) and
// 0.08 points down (800 high); on line widths, which are kept in points, it is 0.0001 point.
bool near(float a, float b) { return std::fabs(a - b) < 1e-4f; }

// One table row: the content stream, the producer string the document claims, and the checks to
// run on the result. The name only labels failures.
struct PathCase {
  const char* name;
  std::string content;
  std::string producer;
  std::function<void(const PagePrimitives&)> check;
};

// Content is written in PDF points with y going up, while results are fractions of the page with y
// going down, so a height y is expected as (800 - y) / 800. An empty producer exercises the
// general rules; a named one brings in the rules kept for that engraver, and several rows repeat a
// drawing under another producer to show the difference.
TEST(PdfPaths, Cases) {
  const std::vector<PathCase> cases = {
      {"stroke width follows the CTM", "3 0 0 1 0 0 cm 2 w 0 100 m 10 100 l S", "",
       [](const PagePrimitives& p) {
         ASSERT_EQ(p.horizontal_lines.size(), 1u);
         ASSERT_EQ(p.horizontal_line_widths.size(), 1u);
         // The matrix scales x by 3 and leaves y alone. The width expected is 2 * 3 = 6 although
         // the line is horizontal, and its end moves from 10 to 30.
         EXPECT_TRUE(near(p.horizontal_line_widths[0].width, 6));
         EXPECT_TRUE(near(p.horizontal_lines[0].x_to, 30.0f / 600));
       }},
      {"hairline keeps only its width", "0.2 w 0 100 m 10 100 l S", "",
       [](const PagePrimitives& p) {
         // A stroke 0.2 wide is too thin to count as a line, but its width record is still made,
         // with the length as a fraction of the page width.
         EXPECT_TRUE(p.horizontal_lines.empty());
         ASSERT_EQ(p.horizontal_line_widths.size(), 1u);
         EXPECT_TRUE(near(p.horizontal_line_widths[0].length, 10.0f / 600));
       }},
      {"thin filled rectangle is a horizontal line", "0 g 100 99.5 100 1 re f", "",
       [](const PagePrimitives& p) {
         ASSERT_EQ(p.horizontal_lines.size(), 1u);
         // The rectangle spans y 99.5 to 100.5, so the line lies on its centre at 100: (800 - 100)
         // / 800 = 0.875. The same rectangle is also listed as a quad, since one path may feed
         // several lists.
         EXPECT_TRUE(near(p.horizontal_lines[0].y, 0.875f));
         EXPECT_EQ(p.quads.size(), 1u);
         EXPECT_TRUE(p.shapes.empty());
       }},
      {"stem rectangles", "100 100 1.2 30 re f 200 100 0.8 30 re f", "",
       [](const PagePrimitives& p) {
         // Both rectangles count as vertical lines and as quads, but only the one 1.2 wide is also
         // thick; 0.8 falls short.
         EXPECT_EQ(p.vertical_lines.size(), 2u);
         ASSERT_EQ(p.thick_vertical_lines.size(), 1u);
         EXPECT_TRUE(near(p.thick_vertical_lines[0].width, 1.2f));
         EXPECT_EQ(p.quads.size(), 2u);
       }},
      {"stroked square", "1 w 100 100 10 10 re S", "",
       [](const PagePrimitives& p) {
         EXPECT_EQ(p.medium_shapes.size(), 1u);
         EXPECT_EQ(p.horizontal_lines.size(), 2u);
         EXPECT_EQ(p.vertical_lines.size(), 2u);
         // Sides stroked 1 point wide already count as thick, unlike the 0.8 stem of the case
         // above.
         EXPECT_EQ(p.thick_vertical_lines.size(), 2u);
       }},
      {"filled circle is a round shape with a print",
       "100 103 m 100 104.66 101.34 106 103 106 c 104.66 106 106 104.66 106 103 c "
       "106 101.34 104.66 100 103 100 c 101.34 100 100 101.34 100 103 c f",
       "",
       [](const PagePrimitives& p) {
         EXPECT_EQ(p.round_shapes.size(), 1u);
         EXPECT_EQ(p.medium_shapes.size(), 1u);
         ASSERT_EQ(p.shapes.size(), 1u);
         EXPECT_EQ(p.shapes[0].curved, 1);
         EXPECT_EQ(p.shapes[0].parts, 1u);
         const auto& print = p.shapes[0].print;
         // Bit 0 is the top-left cell of the shape's box, a corner that the circle does not reach.
         EXPECT_EQ(print[0] & 1u, 0u);                        // top-left cell clear
         EXPECT_NE(print[0] & (std::uint64_t{1} << 27), 0u);  // a middle cell set
       }},
      {"two single strokes make a hairpin", "0 100 m 40 95 l S 0 100 m 40 105 l S", "",
       [](const PagePrimitives& p) { EXPECT_EQ(p.wedge_lines.size(), 1u); }},
      {"hairpin strokes too far apart at the left", "0 100 m 40 95 l S 1 100 m 40 105 l S", "",
       [](const PagePrimitives& p) { EXPECT_TRUE(p.wedge_lines.empty()); }},
      {"clip box cuts a line", "20 0 30 800 re W n 0 100 m 100 100 l S", "",
       [](const PagePrimitives& p) {
         ASSERT_EQ(p.horizontal_lines.size(), 1u);
         // The clip box runs from x = 20 to 20 + 30 = 50, so the line from 0 to 100 keeps only
         // that stretch. `W n` sets the clip without painting, so the box itself adds no line.
         EXPECT_TRUE(near(p.horizontal_lines[0].x_from, 20.0f / 600));
         EXPECT_TRUE(near(p.horizontal_lines[0].x_to, 50.0f / 600));
       }},
      {"path outside the clip box is dropped", "20 0 30 30 re W n 0 100 m 100 100 l S", "",
       [](const PagePrimitives& p) { EXPECT_TRUE(p.horizontal_lines.empty()); }},
      {"white fill removes the lines under it",
       "0 100 m 100 100 l S 1 1 1 rg -5 90 110 20 re f 0 g 0 200 m 100 200 l S", "",
       [](const PagePrimitives& p) {
         ASSERT_EQ(p.horizontal_lines.size(), 1u);  // the later line stays
         EXPECT_TRUE(near(p.horizontal_lines[0].y, 600.0f / 800));
         // A white fill is recorded as a white region instead of a quad. It spans x -5 to 105 and
         // y 90 to 110, which covers the whole first line at y = 100.
         EXPECT_EQ(p.white_regions.size(), 1u);
         EXPECT_TRUE(p.quads.empty());
       }},
      {"white fill cuts a vertical line", "50 100 m 50 200 l S 1 g 40 140 20 20 re f", "",
       [](const PagePrimitives& p) {
         // The fill covers y 140 to 160 of a line running from 100 to 200. Counted from the top,
         // the line spans 600 to 700 and the gap 640 to 660, so the upper piece comes first in the
         // list.
         ASSERT_EQ(p.vertical_lines.size(), 2u);
         EXPECT_TRUE(near(p.vertical_lines[0].y_to, 640.0f / 800));
         EXPECT_TRUE(near(p.vertical_lines[1].y_from, 660.0f / 800));
       }},
      {"a tiny white fill covers nothing", "0 100 m 100 100 l S 1 g 300 300 0.0000001 0.0000001 re f", "",
       [](const PagePrimitives& p) { EXPECT_EQ(p.horizontal_lines.size(), 1u); }},
      {"abcm2ps drops white fills", "0 100 m 100 100 l S 1 g -5 90 110 20 re f", "abcm2ps-8",
       [](const PagePrimitives& p) {
         // The same drawing as in the white fill case above, where the line vanished: with this
         // producer the fill neither removes anything nor leaves a region.
         EXPECT_EQ(p.horizontal_lines.size(), 1u);
         EXPECT_TRUE(p.white_regions.empty());
       }},
      {"dvipdfm thick stroke becomes a filled rectangle", "1.5 w 100 100 m 100 130 l S", "dvipdfmx (20211117)",
       [](const PagePrimitives& p) {
         // The stroke is 1.5 wide and is treated as if it had been filled, so it yields a quad as
         // well as a thick line. The next case, at 0.5, yields no quad.
         ASSERT_EQ(p.thick_vertical_lines.size(), 1u);
         EXPECT_TRUE(near(p.thick_vertical_lines[0].width, 1.5f));
         EXPECT_EQ(p.quads.size(), 1u);
       }},
      {"dvipdfm thin stroke stays a stroke", "0.5 w 100 100 m 100 130 l S", "dvipdfmx (20211117)",
       [](const PagePrimitives& p) {
         EXPECT_EQ(p.vertical_lines.size(), 1u);
         EXPECT_TRUE(p.quads.empty());
       }},
      {"SCORE outline stroke after a fill is dropped",
       "100 100 m 110 100 l 110 140 l 100 140 l h f 100 100 m 110 100 l 110 140 l 100 140 l h S", "SCORE 4",
       [](const PagePrimitives& p) {
         // The second path repeats the filled outline exactly. Were its stroke kept, the top and
         // bottom edges would turn up as horizontal lines.
         EXPECT_EQ(p.quads.size(), 1u);
         EXPECT_TRUE(p.horizontal_lines.empty());
       }},
      {"abcm2ps stem pair merges with its flag pieces",
       "0.5 w 100 100 m 100 110 l 102 100 m 102 110 l S "
       "99.8 108 m 102.2 109.3 l 102.2 110.3 l 99.8 109 l h f "
       "99.8 101 m 102.2 103 l 102.2 104 l 99.8 102 l h f",
       "abcm2ps-8",
       [](const PagePrimitives& p) {
         ASSERT_EQ(p.shapes.size(), 1u);
         // Each of the two stems counts as a part although one `S` strokes both, and the two
         // filled pieces make it four.
         EXPECT_EQ(p.shapes[0].parts, 4u);
       }},
      {"unbalanced Q is ignored and deep q is bounded",
       std::string("q q Q Q Q ") +
           [] {
             std::string s;
             // These saves are never restored, so the line that follows is drawn at the deepest
             // level. It must still come out, whatever limit is put on the stack.
             for (int i = 0; i < 5000; ++i) s += "q ";
             return s;
           }() +
           "2 w 0 100 m 10 100 l S",
       "", [](const PagePrimitives& p) { EXPECT_EQ(p.horizontal_lines.size(), 1u); }},
      {"LilyPond bracket hook",
       "0.5 w 100 100 m 140 100 l S 140 100 m 140 97 l S 200 100 m 240 100 l S "
       "240 100 m 240 75 l S",
       "LilyPond 2.24.1", [](const PagePrimitives& p) { EXPECT_EQ(p.bracket_hooks.size(), 1u); }},
      {"SCORE flat rectangle becomes a solid shape", "100 100 6 2.5 re f", "SCORE 4",
       [](const PagePrimitives& p) {
         // At 6 by 2.5 the ratio is 2.4, and the rectangle moves from the quads to the shapes. Its
         // print has all 128 bits set because a rectangle fills its own box. The two cases after
         // this one keep the quad: one has a stem through it at x = 103, the other a ratio of 3.3.
         EXPECT_TRUE(p.quads.empty());
         ASSERT_EQ(p.shapes.size(), 1u);
         EXPECT_EQ(p.shapes[0].print, (CoveragePrint{~std::uint64_t{0}, ~std::uint64_t{0}}));
         EXPECT_EQ(p.shapes[0].parts, 1u);
       }},
      {"SCORE flat rectangle crossed by a stem stays", "100 100 6 2.5 re f 0.3 w 103 95 m 103 110 l S", "SCORE 4",
       [](const PagePrimitives& p) {
         EXPECT_EQ(p.quads.size(), 1u);
         EXPECT_TRUE(p.shapes.empty());
       }},
      {"SCORE flat rectangle of ratio 3.3 stays", "100 100 8.25 2.5 re f", "SCORE 4",
       [](const PagePrimitives& p) { EXPECT_EQ(p.quads.size(), 1u); }},
      {"SCORE sharp drawn as two strokes and two cross pieces",
       "0.3 w 100 100 m 100 108 l S 101.5 100 m 101.5 108 l S "
       "99.5 102 m 102 103 l 102 104 l 99.5 103 l h f 99.5 105 m 102 106 l 102 107 l 99.5 106 l h f",
       "SCORE 4",
       [](const PagePrimitives& p) {
         // Merging takes the pieces out of their own lists: the strokes are no longer vertical
         // lines and the cross pieces no longer quads, so nothing is counted twice.
         EXPECT_TRUE(p.vertical_lines.empty());
         EXPECT_TRUE(p.quads.empty());
         ASSERT_EQ(p.shapes.size(), 1u);
         EXPECT_EQ(p.shapes[0].parts, 4u);
       }},
      // A staff of lines 6 points apart (y 100 to 124) and filled rectangles
      // 7 x 3: a half rest on the middle line, a whole rest below the fourth,
      // a rest two spaces below the staff on no line; and what is no rest: a
      // beam between its two stems, a stub at a hairline stem, one off the
      // line grid, one two spaces wide, one with no staff.
      {"filled rectangles placed as rests are solid shapes",
       "0.5 w 50 100 m 300 100 l 50 106 m 300 106 l 50 112 m 300 112 l 50 118 m 300 118 l 50 124 m 300 124 l S "
       "150 112 7 3 re f 170 115 7 3 re f 190 88 7 3 re f "
       "210 100 7 3 re f 210.3 103 m 210.3 121 l 216.7 103 m 216.7 121 l S "
       "230 108 7 3 re f 250 112 12 3 re f 400 500 7 3 re f "
       "270 100 7 3 re f 0.2 w 270.1 103 m 270.1 121 l S",
       "",
       [](const PagePrimitives& p) {
         ASSERT_EQ(p.shapes.size(), 3u);
         // Each tuple holds the shape's index, its left edge and its top edge measured from the
         // page top. The first rectangle reaches y = 112 + 3 = 115, hence 800 - 115 = 685. The
         // shapes are expected in drawing order.
         for (const auto& [shape, x, top] : {std::tuple{0, 150.0f, 685.0f}, {1, 170.0f, 682.0f}, {2, 190.0f, 709.0f}}) {
           const auto& s = p.shapes[static_cast<std::size_t>(shape)];
           EXPECT_TRUE(near(s.box.left, x / 600) && near(s.box.top, top / 800)) << shape;
           EXPECT_EQ(s.print, (CoveragePrint{~std::uint64_t{0}, ~std::uint64_t{0}}));
           EXPECT_EQ(s.parts, 1u);
         }
         // The five left over are the rectangles at x = 210, 230, 250, 270 and 400, one for each
         // reason given above for being no rest.
         EXPECT_EQ(p.quads.size(), 5u);  // the rests are no beams
       }},
      {"two-segment bracket end", "0.5 w 0 100 m 20 100 l 20 97 l S", "",
       [](const PagePrimitives& p) {
         ASSERT_EQ(p.bracket_hooks.size(), 1u);
         // The hook drops from the corner at (20, 100) to y = 97, which is 703 from the top.
         EXPECT_NEAR(p.bracket_hooks[0].hook_end_y, 703.0f / 800, 1e-5);
       }},
      {"MuseScore draws both bracket ends in one path", "0.5 w 0 100 m 20 100 l 20 97 l 40 100 m 60 100 l 60 97 l S",
       "MuseScore Version: 3.2.3", [](const PagePrimitives& p) { EXPECT_EQ(p.bracket_hooks.size(), 2u); }},
      // A bracket sloped with its notes, as MuseScore draws one: each piece
      // is taken at its end toward the number, where the two meet in height,
      // and each hook rises from its corner (the right one ends below the
      // number's height, the slope being steeper than the hook is long).
      {"MuseScore's sloped bracket pieces are taken at their ends by the number",
       "0.5 w 0 101 m 0 96 l 29 93.4 l 39 93 m 68 90.4 l 68 95.4 l S", "MuseScore Version: 3.2.3",
       [](const PagePrimitives& p) {
         // The left piece meets the number at (29, 93.4), giving 706.6, and the right one at (39,
         // 93), giving 707. The hooks end at y = 101 and 95.4, hence 699 and 704.6.
         ASSERT_EQ(p.bracket_hooks.size(), 2u);
         EXPECT_NEAR(p.bracket_hooks[0].y, 706.6f / 800, 1e-5);
         EXPECT_NEAR(p.bracket_hooks[1].y, 707.0f / 800, 1e-5);
         EXPECT_NEAR(p.bracket_hooks[1].hook_x, 68.0f / 600, 1e-5);
         EXPECT_NEAR(p.bracket_hooks[0].hook_end_y, 699.0f / 800, 1e-5);
         EXPECT_NEAR(p.bracket_hooks[1].hook_end_y, 704.6f / 800, 1e-5);
       }},
      // A short piece over a triplet that falls a space and a half: its
      // slope a tenth of its length and more.
      {"MuseScore's steeper bracket pieces over a short triplet",
       "0.5 w 0 101 m 0 96 l 19 94 l 29 93 m 48 91 l 48 96 l S", "MuseScore Version: 3.2.3",
       [](const PagePrimitives& p) { EXPECT_EQ(p.bracket_hooks.size(), 2u); }},
      {"other engravers' two-part bracket paths are no hooks",
       "0.5 w 0 100 m 20 100 l 20 97 l 40 100 m 60 100 l 60 97 l S", "",
       [](const PagePrimitives& p) { EXPECT_TRUE(p.bracket_hooks.empty()); }},
      {"iText stroked small closed curve is a shape",
       "0.5 w 100 100 m 100 103 108 103 108 100 c 108 97 100 97 100 100 c S", "iText 2.1.7",
       [](const PagePrimitives& p) {
         ASSERT_EQ(p.shapes.size(), 1u);
         // The two stroked curves count as two parts, whereas the filled circle above, made of
         // four curves, is a single part.
         EXPECT_EQ(p.shapes[0].parts, 2u);
         EXPECT_EQ(p.shapes[0].curved, 1);
       }},
      {"cairo crescent is a slur with a profile", "100 100 m 110 104 120 104 130 100 c 120 102.5 110 102.5 100 100 c f",
       "cairo 1.16.0",
       [](const PagePrimitives& p) {
         ASSERT_EQ(p.arcs.size(), 1u);
         // `arc_profiles` runs parallel to `arcs`, so the profile of arc 0 is at index 0. Its
         // length is capped at 40 entries, and the crescent stays listed as a shape too.
         EXPECT_FALSE(p.arc_profiles[0].empty());
         EXPECT_LE(p.arc_profiles[0].size(), 40u);
         EXPECT_EQ(p.shapes.size(), 1u);
       }},
      {"filled bracket end polygon", "100 100 m 130 100 l 130 99 l 101 99 l 101 95 l 100 95 l h f", "",
       [](const PagePrimitives& p) {
         ASSERT_EQ(p.bracket_hooks.size(), 1u);
         // A filled bracket is reduced to centre lines. The bar lies between y = 100 and 99, so
         // its centre is 99.5, or 700.5 from the top; the hook lies between x = 100 and 101,
         // centre 100.5, and ends at y = 95.
         EXPECT_NEAR(p.bracket_hooks[0].y, 700.5f / 800, 1e-5);
         EXPECT_NEAR(p.bracket_hooks[0].hook_x, 100.5f / 600, 1e-5);
         EXPECT_NEAR(p.bracket_hooks[0].hook_end_y, 705.0f / 800, 1e-5);
       }},
      {"filled hairpin outline", "100 100 m 140 104 l 140 103 l 101.5 100 l 140 97 l 140 96 l 100 100.1 l f", "",
       [](const PagePrimitives& p) {
         ASSERT_EQ(p.wedges.size(), 1u);
         // The apex is the outer tip at x = 100, not the inner corner at 101.5. Each open end is
         // the middle of its blunt edge: 104 and 103 give 103.5, or 696.5 from the top, and 97 and
         // 96 give 96.5, or 703.5.
         EXPECT_NEAR(p.wedges[0].apex.x, 100.0f / 600, 1e-5);
         EXPECT_NEAR(p.wedges[0].end_a.y, 696.5f / 800, 1e-5);
         EXPECT_NEAR(p.wedges[0].end_b.y, 703.5f / 800, 1e-5);
       }},
      {"stroked hairpin of two segments", "0.5 w 140 104 m 100 100 l 140 96 l S", "",
       [](const PagePrimitives& p) { EXPECT_EQ(p.wedges.size(), 1u); }},
      {"dashed slur from three dashes",
       "100 100 m 101 100.8 102 100.8 102 100 c h f 103 100 m 104 100.8 105 100.8 105 100 c h f "
       "106 100 m 107 100.8 108 100.8 108 100 c h f",
       "",
       [](const PagePrimitives& p) {
         ASSERT_EQ(p.arcs.size(), 1u);
         // A slur joined from dashes still has its entry in `arc_profiles`, but an empty one. Its
         // box runs from the start of the first dash to the end of the last, and the next case
         // shows that two dashes are not enough.
         EXPECT_TRUE(p.arc_profiles[0].empty());
         EXPECT_TRUE(near(p.arcs[0].box.left, 100.0f / 600));
         EXPECT_TRUE(near(p.arcs[0].box.right, 108.0f / 600));
       }},
      {"two dashes are no slur",
       "100 100 m 101 100.8 102 100.8 102 100 c h f 103 100 m 104 100.8 105 100.8 105 100 c h f", "",
       [](const PagePrimitives& p) { EXPECT_TRUE(p.arcs.empty()); }},
  };
  for (const auto& c : cases) {
    // The trace names the row in any failure message. An ASSERT inside a check returns only from
    // that lambda, so the rows after it still run.
    SCOPED_TRACE(c.name);
    c.check(draw(c.content, c.producer));
  }
}

// A move that draws nothing leaves the path it stands in as it was: two
// triangles make the same shape with a lone move between them or after
// them, inside their box.
TEST(PdfPaths, LoneMovesLeaveTheShape) {
  const std::string first = "100 100 m 110 100 l 110 112 l h ", second = "120 100 m 130 100 l 130 112 l h ";
  const PagePrimitives plain = draw(first + second + "f");
  ASSERT_EQ(plain.shapes.size(), 1u);
  EXPECT_EQ(plain.shapes[0].parts, 2u);
  // The first variant puts the lone move between the triangles, the second leaves it trailing just
  // before the fill. Either would change the result if a bare move counted as a part.
  for (const std::string& content :
       std::vector<std::string>{first + "108 102 m " + second + "f", first + second + "128 102 m f"}) {
    SCOPED_TRACE(content);
    const PagePrimitives p = draw(content);
    ASSERT_EQ(p.shapes.size(), 1u);
    // Comparing the whole shape with the plain drawing catches changes that the part count alone
    // would miss.
    EXPECT_EQ(p.shapes[0], plain.shapes[0]);
  }
}

TEST(PdfPaths, HiddenOptionalContentIsDropped) {
  const std::string resources = "<< /Properties << /Hid 5 0 R /Vis 6 0 R >> >>";
  const std::vector<std::string> extra = {"<< /Type /OCG /Name (h) >>", "<< /Type /OCG /Name (v) >>"};
  // The default configuration turns off object 5, the group that the content reaches through the
  // name /Hid.
  const std::string catalog = "/OCProperties << /OCGs [5 0 R 6 0 R] /D << /OFF [5 0 R] >> >>";
  PagePrimitives p = draw(
      "/OC /Hid BDC 0 100 m 100 100 l S EMC /OC /Vis BDC 0 200 m 100 200 l S EMC "
      "/OC << /Type /OCG >> BDC 0 300 m 100 300 l S EMC",
      "", resources, extra, catalog);
  // Three lines are drawn and one goes: the one marked /Hid. The marked content whose dictionary
  // is written inline, naming no listed group, is kept like the visible one.
  EXPECT_EQ(p.horizontal_lines.size(), 2u);
}

TEST(PdfPaths, FormsAndImageMasks) {
  // 5: a form drawing a line and itself; 6: a 1 x 1 mask; 7: an inverted mask;
  // 8: an RGB image.
  const std::string resources = "<< /XObject << /F 5 0 R /M 6 0 R /N 7 0 R /I 8 0 R >> >>";
  // The form's own resources map /F back to object 5, so this `Do` calls the form again. Without a
  // depth limit the drawing would never end.
  const std::string form_content = "0 100 m 100 100 l S /F Do";
  // The order matters, as it gives the objects their numbers 5 to 8. In both masks the single
  // pixel is the top bit of 0x7f, a 0: that paints under the default decoding and leaves the page
  // untouched under `/Decode [1 0]`.
  const std::vector<std::string> extra = {
      "<< /Type /XObject /Subtype /Form /BBox [0 0 600 800] /Resources " + resources + " /Length " +
          std::to_string(form_content.size()) + " >>\nstream\n" + form_content + "\nendstream",
      "<< /Type /XObject /Subtype /Image /ImageMask true /Width 1 /Height 1 /Length 1 >>\nstream\n\x7f\nendstream",
      "<< /Type /XObject /Subtype /Image /ImageMask true /Width 1 /Height 1 /Decode [1 0] /Length 1 "
      ">>\nstream\n\x7f\nendstream",
      "<< /Type /XObject /Subtype /Image /ColorSpace /DeviceRGB /BitsPerComponent 8 /Width 1 /Height 1 /Length 3 "
      ">>\nstream\nabc\nendstream",
  };
  PagePrimitives p = draw(
      "/F Do q 200 0 0 1 100 300 cm /M Do Q /N Do /I Do "
      "q 1 0 0 30 400 100 cm BI /IM true /W 1 /H 1 ID \x7f EI Q",
      "", resources, extra);
  EXPECT_EQ(p.horizontal_lines.size(), 9u);  // the form nests eight deep, and the mask
  // Four images are drawn. The two painted masks come out as lines, which leaves the inverted mask
  // and the RGB image for this count.
  EXPECT_EQ(p.raster_image_count, 2u);
  // The stretched mask is a thin filled rectangle: a horizontal line and a quad.
  bool mask_line = false;
  // The mask is stretched to 200 by 1 at y = 300, so its centre is 300.5, or 499.5 from the top.
  // The form's lines all lie at y = 100 and cannot match.
  for (const auto& h : p.horizontal_lines) mask_line = mask_line || near(h.y, 499.5f / 800);
  EXPECT_TRUE(mask_line);
  EXPECT_EQ(p.vertical_lines.size(), 1u);  // the inline mask, 1 x 30
}

}  // namespace
}  // namespace tolvarine::score_reader
