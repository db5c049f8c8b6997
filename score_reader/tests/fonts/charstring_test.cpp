// Type 2 and Type 1 charstring interpreters and Type 3 glyph procedures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tolvarine/score_reader/fonts/cff.hpp"
#include "tolvarine/score_reader/fonts/program.hpp"
#include "tolvarine/score_reader/fonts/type1.hpp"

namespace {

namespace sr = tolvarine::score_reader;
using Bytes = std::vector<std::uint8_t>;
using K = sr::OutlineKind;

// A charstring from numbers and operator codes (an operator is written as
// "op" followed by its code; 1200 + x for escapes).
struct Op {
  int code;
};
// Encodes numbers in the shortest charstring form that holds them. The Op wrapper is needed
// because a bare 5 would be a number, not operator 5. Values beyond 1131 either way use the prefix
// 28, which is a number only in Type 2, so Type 1 cases must stay within -1131 to 1131.
Bytes cs(std::initializer_list<std::variant<int, Op>> items) {
  Bytes b;
  for (const auto& it : items) {
    if (const int* v = std::get_if<int>(&it)) {
      if (*v >= -107 && *v <= 107) {
        b.push_back(std::uint8_t(*v + 139));
      } else if (*v >= 108 && *v <= 1131) {
        // For 500 the remainder 500 - 108 = 392 gives the bytes 248 and 136, read back as 1 * 256
        // + 136 + 108.
        b.push_back(std::uint8_t(247 + (*v - 108) / 256));
        b.push_back(std::uint8_t((*v - 108) % 256));
      } else if (*v <= -108 && *v >= -1131) {
        b.push_back(std::uint8_t(251 + (-*v - 108) / 256));
        b.push_back(std::uint8_t((-*v - 108) % 256));
      } else {
        b.push_back(28);
        // The 16-bit value is stored high byte first, so numbers must fit a signed 16-bit integer.
        b.push_back(std::uint8_t((*v >> 8) & 0xff));
        b.push_back(std::uint8_t(*v & 0xff));
      }
    } else {
      int c = std::get<Op>(it).code;
      // An escaped operator takes two bytes: 1235 becomes 12 and 35.
      if (c >= 1200) b.push_back(12), b.push_back(std::uint8_t(c - 1200));
      else b.push_back(std::uint8_t(c));
    }
  }
  return b;
}

std::string kinds(const sr::OutlineCommands& c) {
  // The kind's numeric value picks the letter, so the string relies on the enum order move, line,
  // curve, close.
  std::string s;
  for (const auto& x : c) s += "MLCZ"[int(x.kind)];
  return s;
}

struct Type2Case {
  const char* name;
  Bytes charstring;
  sr::CharstringResult result;
  std::string kinds;
  sr::OutlinePoint first;  // first point of the first command
  std::uint32_t stems = 0;
};

TEST(Type2Charstring, OperatorsWidthsAndLimits) {
  // A width shows up as one operand too many: rmoveto takes two, so of 50, 10, 20 the 50 is the
  // width, and hstem takes pairs, so 99 is the width and two stems remain. An rcurveline needs six
  // numbers for a curve and two for a line, hence seven fail. Flex takes six pairs and a depth, 13
  // numbers, and yields two curves. The closing Z appears only where endchar ends the glyph; the
  // cases that stop with Continue leave the path open.
  const Type2Case cases[] = {
      {"rmoveto with width", cs({50, 10, 20, Op{21}, 5, 5, Op{5}, Op{14}}), sr::CharstringResult::End, "MLZ", {10, 20}},
      {"hstem with width declares two stems",
       cs({99, 0, 10, 20, 10, Op{1}, 1, 2, Op{21}, Op{14}}),
       sr::CharstringResult::End,
       "MZ",
       {1, 2},
       2},
      {"endchar of the accented form", cs({0, 0, 0, 65, 66, Op{14}}), sr::CharstringResult::Error, "", {}},
      {"line before any move", cs({5, 7, Op{5}}), sr::CharstringResult::Continue, "L", {5, 7}},
      {"hlineto alternates", cs({0, 0, Op{21}, 10, 20, 30, Op{6}}), sr::CharstringResult::Continue, "MLLL", {0, 0}},
      {"rcurveline needs eight", cs({1, 2, 3, 4, 5, 6, 7, Op{24}}), sr::CharstringResult::Error, "", {}},
      {"flex draws two curves",
       cs({0, 0, Op{21}, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 50, Op{1235}}),
       sr::CharstringResult::Continue,
       "MCC",
       {0, 0}},
      {"division by zero", cs({1, 0, Op{1212}}), sr::CharstringResult::Error, "", {}},
      {"reserved operator", cs({Op{2}}), sr::CharstringResult::Error, "", {}},
      {"escape at the end", Bytes{12}, sr::CharstringResult::Error, "", {}},
      {"empty charstring", Bytes{}, sr::CharstringResult::Continue, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sr::CffCharstringState st;
    auto r = sr::run_cff_charstring(st, c.charstring, 0);
    EXPECT_EQ(r, c.result);
    // After an error the contents of the state are not checked, so nothing here relies on a
    // partial outline.
    if (r == sr::CharstringResult::Error) continue;
    EXPECT_EQ(kinds(st.commands), c.kinds);
    // The empty charstring leaves no commands, and indexing an empty list would be undefined.
    if (!st.commands.empty()) {
      EXPECT_EQ(st.commands[0].p[0], c.first);
    }
    EXPECT_EQ(st.stems, c.stems);
  }
}

TEST(Type2Charstring, HintmaskSkipsMaskBytesAfterNineStems) {
  // 9 stems then a hint mask of 2 bytes (0xff 0x80), then a move.
  Bytes b = cs({0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, Op{18}, Op{19}});
  // The mask has one bit per stem, rounded up to whole bytes, so nine stems need two. A byte not
  // skipped would be read as charstring data: 0x80 alone is the number 128 - 139 = -11.
  b.push_back(0xff);
  b.push_back(0x80);
  Bytes tail = cs({3, 4, Op{21}, Op{14}});
  b.insert(b.end(), tail.begin(), tail.end());
  sr::CffCharstringState st;
  ASSERT_EQ(sr::run_cff_charstring(st, b, 0), sr::CharstringResult::End);
  EXPECT_EQ(st.stems, 9u);
  EXPECT_EQ(kinds(st.commands), "MZ");
  EXPECT_EQ(st.commands[0].p[0], (sr::OutlinePoint{3, 4}));
}

TEST(Type2Charstring, SubroutineBiasAndDepth) {
  // Subroutine 0 draws a line and returns; the index -107 reaches it with
  // fewer than 1,240 subroutines, while 1,240 subroutines need -1131.
  Bytes data = cs({4, 4, Op{5}, Op{11}});
  for (std::size_t count : {100u, 1240u}) {
    // All entries share the same bytes, so a wrong bias shows as an index out of range: -1131 +
    // 107 = -1024 with 1,240 entries, and -107 + 1131 = 1024 with 100.
    std::vector<sr::ByteRange> subrs(count, sr::ByteRange{0, std::uint32_t(data.size())});
    sr::CffCharstringState st;
    // The ranges are positions in this buffer, so data and subroutine table have to be set
    // together.
    st.data = data;
    st.local_subrs = subrs;
    int index = count < 1240 ? -107 : -1131;
    ASSERT_EQ(sr::run_cff_charstring(st, cs({index, Op{10}, Op{14}}), 0), sr::CharstringResult::End) << count;
    EXPECT_EQ(kinds(st.commands), "L");
  }
  // A subroutine calling itself fails beyond ten levels.
  Bytes self = cs({-107, Op{10}});
  // With one entry the bias is 107, so -107 selects entry 0, which is the same call again. There
  // is no return in it; only the depth limit ends the recursion.
  std::vector<sr::ByteRange> one{{0, std::uint32_t(self.size())}};
  sr::CffCharstringState st;
  st.data = self;
  st.local_subrs = one;
  EXPECT_EQ(sr::run_cff_charstring(st, self, 0), sr::CharstringResult::Error);
}

TEST(Type2Charstring, FontMatrixOperands) {
  // A matrix needs exactly six numbers here; a list of five is ignored as a whole and the default
  // is used, just as when there is no operand list.
  std::vector<float> six{0.002f, 0, 0, 0.002f, 0, 0}, five{1, 2, 3, 4, 5};
  EXPECT_EQ(sr::cff_font_matrix(&six, sr::kDefaultFontMatrix), (sr::FontMatrix{0.002f, 0, 0, 0.002f, 0, 0}));
  EXPECT_EQ(sr::cff_font_matrix(&five, sr::kDefaultFontMatrix), sr::kDefaultFontMatrix);
  EXPECT_EQ(sr::cff_font_matrix(nullptr, sr::kDefaultFontMatrix), sr::kDefaultFontMatrix);
}

struct Type1Case {
  const char* name;
  Bytes charstring;
  // Number of subroutines to supply; each one consists of a bare return.
  std::size_t subrs;
  sr::Type1Result result;
  std::string kinds;
};

TEST(Type1Charstring, OperatorsFlexAndFailures) {
  // Flex: OtherSubr 1, seven moves each followed by OtherSubr 2, OtherSubr 0,
  // two pops and setcurrentpoint.
  Bytes flex = cs({0, 0, Op{13}, 0, 0, Op{21}, 0, 1, Op{1216}});
  // The first of the seven moves leads to the reference point and the other six are curve points,
  // three for each curve. That is why the flex case expects two curves and no extra moves.
  for (int k = 1; k <= 7; ++k) {
    Bytes m = cs({k, 0, Op{21}, 0, 2, Op{1216}});
    flex.insert(flex.end(), m.begin(), m.end());
  }
  // The last two numbers before the escape are the argument count 3 and the OtherSubr number 0.
  // The two pops bring a point back to the stack for setcurrentpoint.
  Bytes end = cs({0, 0, 0, 3, 0, Op{1216}, Op{1217}, Op{1217}, Op{1233}, Op{9}, Op{14}});
  flex.insert(flex.end(), end.begin(), end.end());
  // In the second case the hmoveto finds a subpath still open and closes it first, giving MLZ
  // before the next M, while endchar adds no second Z after closepath. In hint replacement the pop
  // yields 3, not the 7 that was passed: with four subroutines 3 is the last valid number and 7
  // would fail. Type 1 numbers have no bias, so 5 is out of range as it stands.
  const Type1Case cases[] = {
      {"hsbw then endchar", cs({10, 500, Op{13}, Op{14}}), 0, sr::Type1Result::End, ""},
      {"moves close open subpaths", cs({0, 500, Op{13}, 10, 10, Op{21}, 5, Op{6}, 20, Op{22}, Op{9}, Op{14}}), 0,
       sr::Type1Result::End, "MLZMZ"},
      {"flex", flex, 0, sr::Type1Result::End, "MCCZ"},
      {"hint replacement calls subroutine 3", cs({0, 500, Op{13}, 7, 1, 3, Op{1216}, Op{1217}, Op{10}, Op{14}}), 4,
       sr::Type1Result::End, ""},
      {"seac", cs({0, 0, 0, 65, 66, Op{1206}}), 0, sr::Type1Result::Failure, ""},
      {"bad subroutine number", cs({5, Op{10}}), 4, sr::Type1Result::Failure, ""},
      {"div by zero", cs({7, 0, Op{1212}}), 0, sr::Type1Result::Failure, ""},
      {"pop of an empty stack", cs({Op{1217}}), 0, sr::Type1Result::Failure, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Bytes> subrs(c.subrs, cs({Op{11}}));
    sr::Type1State st;
    // The state only points at the table, so the table must outlive the run.
    st.subrs = &subrs;
    EXPECT_EQ(sr::run_type1_charstring(st, c.charstring, 0), c.result);
    if (c.result != sr::Type1Result::Failure) {
      EXPECT_EQ(kinds(st.path), c.kinds);
    }
  }
}

TEST(Type1Charstring, FlexEndsAtSeventhPointAndDivPushesQuotient) {
  sr::Type1State st;
  std::vector<Bytes> none;
  st.subrs = &none;
  Bytes b = cs({0, 0, Op{21}, 0, 1, Op{1216}});
  for (int k = 1; k <= 7; ++k) {
    Bytes m = cs({k, k, Op{21}, 0, 2, Op{1216}});
    b.insert(b.end(), m.begin(), m.end());
  }
  Bytes end = cs({0, 0, 0, 3, 0, Op{1216}, Op{1217}, Op{1217}, Op{1233}});
  b.insert(b.end(), end.begin(), end.end());
  ASSERT_EQ(sr::run_type1_charstring(st, b, 0), sr::Type1Result::Continue);
  // Points accumulate: (1,1), (3,3), ... (28,28) at the seventh.
  EXPECT_EQ(st.current, (sr::OutlinePoint{28, 28}));
  sr::Type1State d;
  ASSERT_EQ(sr::run_type1_charstring(d, cs({7, 2, Op{1212}}), 0), sr::Type1Result::Continue);
  ASSERT_EQ(d.stack.size(), 1u);
  // 3.5 is exact in binary, so plain equality is enough, and it shows that the division is not
  // rounded to an integer.
  EXPECT_EQ(d.stack[0], 3.5f);
}

struct Type3Case {
  const char* name;
  std::string content;
  // No value means the procedure yields no outline at all, which is not the same as an empty
  // string of kinds.
  std::optional<std::string> kinds;
  sr::OutlinePoint first;
};

TEST(Type3Procedure, PathOperatorsAndMatrix) {
  std::string many;
  // Each filler line holds two operators, so about 40,000 come before the fill, well past the
  // limit, and the rectangle is never reached.
  for (int i = 0; i < 25000; ++i) many += i == 20000 ? "0 0 10 10 re f\n" : "q Q\n";
  // A fill adds a close of its own, so after re or h, which already close, two Z follow each
  // other. With the matrix 2 0 0 2 5 5 the point (1, 1) becomes 2 * 1 + 5 = 7 on both axes; after
  // Q it stays (1, 1). Paths that are only stroked or dropped by n give no outline.
  const Type3Case cases[] = {
      {"rectangle filled", "0 0 10 10 re f", "MLLLZZ", {0, 0}},
      {"stroke only", "0 0 m 10 10 l S", std::nullopt, {}},
      {"path ended by n", "0 0 m 10 10 l n", std::nullopt, {}},
      {"after cm", "2 0 0 2 5 5 cm 1 1 m 3 1 l 3 3 l f", "MLLZ", {7, 7}},
      {"q cm Q restores", "q 2 0 0 2 5 5 cm Q 1 1 m 3 1 l 3 3 l f", "MLLZ", {1, 1}},
      {"width operator and fill", "500 0 d0 0 0 m 1 0 l 0 1 l h f", "MLLZZ", {0, 0}},
      {"cut off after 20,000 operations", many, std::nullopt, {}},
      {"unterminated string", "(abc 0 0 m", std::nullopt, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes b(c.content.begin(), c.content.end());
    auto r = sr::run_type3_procedure(b);
    // This has to stop the test on a mismatch, because both optionals are dereferenced below.
    ASSERT_EQ(r.has_value(), c.kinds.has_value());
    if (!r) continue;
    EXPECT_EQ(kinds(*r), *c.kinds);
    EXPECT_EQ((*r)[0].p[0], c.first);
  }
}

}  // namespace
