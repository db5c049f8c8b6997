// Audio QR codes: the symbol of a link read back by a real decoder (zbar),
// the dark runs, the margin layout, the captions and the request.

#include "tolvarine/core/audio_qr/audio_qr.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

#include "tolvarine/base/json_reader.hpp"

namespace tolvarine::core {
namespace {

// Turns a text literal into the byte vector that payloads and audio are passed as, so expected
// values below can be written as readable strings.
std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The symbol drawn as a PGM picture (4 pixels a module, a quiet zone of 4
// modules) and read back by zbarimg; its output, or "<no zbarimg>".
std::string decode_with_zbar(const QrMatrix& matrix) {
  // The shell's exit status tells whether the decoder is installed. A missing tool gives a marker
  // string, which the caller turns into a skipped test instead of a failure.
  if (std::system("command -v zbarimg >/dev/null 2>&1") != 0) return "<no zbarimg>";
  // The picture's side in pixels: a 21-module symbol gives (21 + 2 * 4) * 4 = 116.
  const std::size_t scale = 4, quiet = 4, side = (matrix.width + 2 * quiet) * scale;
  // The process id keeps test processes running at the same time from overwriting each other's
  // picture.
  auto path = std::filesystem::temp_directory_path() / ("tolvarine-qr-" + std::to_string(::getpid()) + ".pgm");
  {
    // The stream lives in its own block so that it is flushed and closed before the decoder opens
    // the file.
    std::ofstream out(path, std::ios::binary);
    out << "P5\n" << side << " " << side << "\n255\n";
    for (std::size_t py = 0; py < side; ++py)
      for (std::size_t px = 0; px < side; ++px) {
        std::size_t mx = px / scale, my = py / scale;
        // The quiet zone is tested before the subtraction: the indices are unsigned, so my - quiet
        // would wrap around for a pixel in the top margin and index far outside the modules.
        bool dark = mx >= quiet && my >= quiet && mx < quiet + matrix.width && my < quiet + matrix.width &&
                    matrix.modules[(my - quiet) * matrix.width + (mx - quiet)];
        // In a PGM picture 0 is black and 255 white, the reverse of a module's 1 for dark.
        out.put(static_cast<char>(dark ? 0 : 255));
      }
  }
  std::string command = "zbarimg --quiet --raw " + path.string() + " 2>/dev/null";
  std::string text;
  // If the pipe cannot be opened the text stays empty, which differs from the marker, so the
  // caller's comparison fails and the test is not skipped.
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    ::pclose(pipe);
  }
  std::filesystem::remove(path);
  // The decoder ends its output with a newline that is not part of the link; one is removed so the
  // result compares equal to the payload.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

TEST(AudioQrSymbol, EncodesTheLinkAsItIs) {
  const std::string link = "https://tolvarine.app/a/Xy7-kq_Zz?t=abc";
  auto matrix = encode_qr_matrix(bytes(link));
  ASSERT_TRUE(matrix) << matrix.error();
  EXPECT_EQ(matrix->modules.size(), matrix->width * matrix->width);
  // The smallest symbol is 21 modules wide, and 21 - 17 = 4; the next is 25, and 25 - 17 = 8.
  EXPECT_EQ((matrix->width - 17) % 4, 0u);  // versions grow by four modules
  std::string decoded = decode_with_zbar(*matrix);
  // The skip comes after the size checks, so those still run on a machine without the decoder.
  // What follows, including the check of over-long data, is left out there.
  if (decoded == "<no zbarimg>") GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
  // Lower-case letters survive: the symbol is not the upper-cased link.
  EXPECT_EQ(decoded, link);
  // The largest QR symbol holds 2953 bytes in byte mode, so 3000 cannot fit at any version and the
  // call has to return an error.
  EXPECT_EQ(encode_qr_matrix(std::vector<std::uint8_t>(3000, 'a')).error(), "the data is too long for a QR code");
}

TEST(AudioQrSymbol, DarkRuns) {
  QrMatrix matrix;
  matrix.width = 21;
  matrix.modules.assign(21 * 21, 0);
  // Row 0 gets two dark stretches, columns 0 to 6 and 14 to 20. The second one touches the right
  // edge, so it has to be closed by the end of the row and not by a light module.
  for (int c = 0; c < 7; ++c) matrix.modules[c] = matrix.modules[14 + c] = 1;
  // One dark module in the last column of row 3, the shortest run there is.
  matrix.modules[21 * 3 + 20] = 1;
  // A run reads as column, row, width and height, in modules. The runs are expected row by row and
  // from left to right within a row.
  EXPECT_EQ(qr_dark_runs(matrix), (std::vector<QrRun>{{0, 0, 7, 1}, {14, 0, 7, 1}, {20, 3, 1, 1}}));
}

TEST(AudioQrLayout, SideStripsAlternate) {
  const QrPoint pages[] = {{612, 792}, {612, 792}};
  // The first code belongs to page 0 and the second to page 1, so each page gets one code and the
  // strips can be seen to change sides.
  const AudioQrItem items[] = {{"b", bytes("x"), std::nullopt, 0.5f, 0.5f, 0}, {"a", bytes("y"), 2.0f, 0.25f, 0.5f, 1}};
  auto layouts = layout_audio_qr_margins(pages, items, {});
  ASSERT_EQ(layouts.size(), 2u);
  const auto& right = layouts[0];
  EXPECT_EQ(right.placement_used, QrPlacement::Right);
  // The strip adds 54 points to the width: a 36-point code with 9 points on either side, 612 + 54
  // = 666. The height stays the same.
  EXPECT_EQ(right.page_size_out, (QrPoint{666, 792}));
  EXPECT_EQ(right.content_offset, (QrPoint{0, 0}));
  // Positions are fractions of the enlarged page, so they are multiplied by 666 and not by 612.
  // The code starts 9 points into the strip, at 612 + 9 = 621.
  EXPECT_FLOAT_EQ(right.codes[0].position.x * 666, 621);
  // The code is centred on its note's height: 0.5 * 792 = 396, less half of 36.
  EXPECT_FLOAT_EQ(right.codes[0].position.y * 792, 396 - 18);
  // The leader line runs from the edge of the code that faces the page to the note itself, at 0.5
  // * 612 = 306.
  EXPECT_EQ(right.leader_lines[0].start, (QrPoint{621, 396}));
  EXPECT_EQ(right.leader_lines[0].end, (QrPoint{306, 396}));
  // The third corner of the pin's triangle lies 1.575 points from the note, on the side the leader
  // line comes from.
  EXPECT_EQ(right.pins[0].triangle[2], (QrPoint{306 + 1.575f, 396}));
  EXPECT_EQ(right.codes[0].caption, "P. 1");
  const auto& left = layouts[1];
  EXPECT_EQ(left.placement_used, QrPlacement::Left);
  // A strip on the left pushes the page's content 54 points to the right, so whatever points into
  // the content needs the same shift: the note at 0.25 * 612 = 153 is met at 207.
  EXPECT_EQ(left.content_offset, (QrPoint{54, 0}));
  EXPECT_FLOAT_EQ(left.codes[0].position.x * 666, 9);
  EXPECT_EQ(left.leader_lines[0].start, (QrPoint{45, 396}));
  EXPECT_EQ(left.leader_lines[0].end, (QrPoint{153 + 54, 396}));
  EXPECT_EQ(left.codes[0].caption, "P. 2 \u00B7 0:02");

  // Sixteen codes fit a 792-point strip; a seventeenth sends the page to the bottom.
  std::vector<AudioQrItem> many;
  // Codes stand 48 points apart: 16 * 48 = 768 fits in 792, while 17 * 48 = 816 does not.
  for (int k = 0; k < 17; ++k) many.push_back({std::string(1, char('a' + k)), bytes("x"), std::nullopt, 0.5f, 0.5f, 0});
  EXPECT_EQ(layout_audio_qr_margins(pages, std::span(many).first(16), {})[0].placement_used, QrPlacement::Right);
  EXPECT_EQ(layout_audio_qr_margins(pages, many, {})[0].placement_used, QrPlacement::Bottom);
  // Two notes at one height: 48 apart; near the bottom they are pulled up.
  const AudioQrItem low[] = {{"a", bytes("x"), std::nullopt, 0.5f, 0.99f, 0},
                             {"b", bytes("x"), std::nullopt, 0.5f, 0.99f, 0}};
  auto pulled = layout_audio_qr_margins(pages, low, {})[0];
  // Centred on its note, the lower code would start at 0.99 * 792 - 18, about 766, and run off the
  // page. It is held at 744, and the one above moves up to 696 to keep the distance.
  EXPECT_FLOAT_EQ(pulled.codes[1].position.y * 792, 792 - 4 - 44);
  EXPECT_FLOAT_EQ((pulled.codes[1].position.y - pulled.codes[0].position.y) * 792, 48);
  // A size that is not a positive number is 36.
  for (float size : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()})
    EXPECT_EQ(layout_audio_qr_margins(pages, items, {size})[0].page_size_out, (QrPoint{666, 792})) << size;
}

TEST(AudioQrLayout, BottomStripAndGrid) {
  const QrPoint page[] = {{612, 792}};
  std::vector<AudioQrItem> items;
  // Numbering from 10 keeps every id at two digits, so the order by id, by position across the
  // page and by index is the same.
  for (int k = 0; k < 12; ++k)
    items.push_back({"n" + std::to_string(k + 10), bytes("x"), std::nullopt, 0.05f + 0.07f * k, 0.1f, 0});
  AudioQrOptions bottom{36, QrPlacement::Bottom, true};
  // Eleven cells of 54 points take 594 of the 612 points and stay in one row; a twelfth would need
  // 648.
  auto row = layout_audio_qr_margins(page, std::span(items).first(11), bottom)[0];
  EXPECT_EQ(row.page_size_out, (QrPoint{612, 792 + 54}));
  EXPECT_FLOAT_EQ(row.codes[0].position.y * row.page_size_out.y, 792 + 5);
  // A strip below leaves the content where it was, so the line ends at the note's plain page
  // position with no offset added.
  EXPECT_EQ(row.leader_lines[0].end, (QrPoint{0.05f * 612, 0.1f * 792}));
  auto grid = layout_audio_qr_margins(page, items, bottom)[0];
  EXPECT_EQ(grid.page_size_out, (QrPoint{612, 792 + 108}));
  // The twelfth code opens a second row, back at the left edge and 54 points lower, while the
  // eleventh stays last in the first row at 4 + 540 = 544.
  EXPECT_FLOAT_EQ(grid.codes[11].position.x * 612, 4);
  EXPECT_FLOAT_EQ(grid.codes[11].position.y * grid.page_size_out.y, 792 + 54 + 5);
  EXPECT_FLOAT_EQ(grid.codes[10].position.x * 612, 4 + 54 * 10);
}

TEST(AudioQrTexts, CaptionsRequestAndStatus) {
  // The page index counts from 0 and the caption from 1, so index 11 reads "P. 12". Fractions of a
  // second do not round down here (0.2 gives 0:01, 65.5 gives 1:06), minutes run past 60 without
  // hours, and a negative or infinite duration leaves the time out.
  const std::pair<std::optional<float>, std::string> captions[] = {
      {std::nullopt, "P. 12"},
      {0.2f, "P. 12 \u00B7 0:01"},
      {3700.0f, "P. 12 \u00B7 61:40"},
      {65.5f, "P. 12 \u00B7 1:06"},
      {-1.0f, "P. 12"},
      {std::numeric_limits<float>::infinity(), "P. 12"},
  };
  for (const auto& [duration, text] : captions) EXPECT_EQ(audio_qr_caption(11, duration), text);
  // The highest 16-bit page index still gets one added without wrapping to 0.
  EXPECT_EQ(audio_qr_caption(65535, std::nullopt), "P. 65536");

  // The notes come in as z, b, a, and a lies to the right of b on the same page, so the expected
  // order "abz" can be neither the input order nor the order across the page.
  std::vector<AudioData> notes(3);
  notes[0].id = "z", notes[0].page_index = 1, notes[0].pos = {0.1f, 0.5f}, notes[0].wav_bytes = bytes("RIFF");
  notes[1].id = "b", notes[1].pos = {0.2f, 0.5f}, notes[1].wav_bytes = bytes("ab");
  notes[2].id = "a", notes[2].pos = {0.9f, 0.5f}, notes[2].wav_bytes = bytes("abc");
  auto clips = collect_audio_qr_clips(notes, [](std::span<const std::uint8_t> audio) -> std::optional<float> {
    if (audio.size() == 4) return 1.0f;
    return std::nullopt;
  });
  EXPECT_EQ(clips[0].id + clips[1].id + clips[2].id, "abz");
  // The whole body is compared as text, so the order of the keys and the base64 padding count too.
  // An empty room code is sent as an empty string and not dropped.
  EXPECT_EQ(
      audio_qr_request_body("", "Etude", clips),
      R"({"clips":[{"audio_base64":"YWJj","audio_id":"a","measure_label":"P. 1"},)"
      R"({"audio_base64":"YWI=","audio_id":"b","measure_label":"P. 1"},)"
      R"({"audio_base64":"UklGRg==","audio_id":"z","measure_label":"P. 2 · 0:01"}],"room_code":"","score_title":"Etude"})");
  // The reply mixes good and bad entries: z has no url and one id is a number, and both are passed
  // over without failing the rest. For the repeated id a, the later url wins.
  auto reply = base::json::read_document<JsonValue>(
      R"({"tokens":[{"audio_id":"a","url":"u1"},{"audio_id":"z"},{"audio_id":"a","url":"u2"},{"audio_id":5,"url":"x"}]})");
  auto links = read_audio_qr_tokens(*reply);
  EXPECT_EQ(links, (std::map<std::string, std::string>{{"a", "u2"}}));
  // Only a clip with a link becomes an item, so b and z get no code.
  auto items = audio_qr_items(clips, links);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].payload, bytes("u2"));
  EXPECT_EQ(audio_qr_export_status(1, std::nullopt), "Exported with 1 audio QR code.");
  // Zero codes with no reason still counts as an export with codes and takes the plural; a given
  // reason changes the sentence.
  EXPECT_EQ(audio_qr_export_status(0, std::nullopt), "Exported with 0 audio QR codes.");
  EXPECT_EQ(audio_qr_export_status(0, std::string(kSignedOutReason)),
            "Exported without audio QR codes: you are signed out");
}

}  // namespace
}  // namespace tolvarine::core
