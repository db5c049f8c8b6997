/*
 * Checks how a SidecarState is written to bytes, read back from current and older layouts, and
 * saved to disk. In these bytes an optional value starts with a tag of 0 or 1, and a collection or
 * string starts with an 8-byte little-endian count, so a default state is 275 zero bytes and many
 * tests build input by patching known offsets. The loader tests also check which pass accepted the
 * input: Strict consumes the whole input, Repaired first cuts out a stray blob list, and Lenient
 * tolerates leftover bytes. The fixture tests compare old files with expected states stored in the
 * current layout, while the file tests work in a temporary folder of their own.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "test_paths.hpp"
#include "tolvarine/core/sidecar/file.hpp"
#include "tolvarine/core/sidecar/load.hpp"

namespace tolvarine::core {
namespace {

namespace fs = std::filesystem;

Bytes zeros(std::size_t n) { return Bytes(n, 0); }

// Reads the raw bytes through stream buffer iterators, which skip no whitespace. A file that
// cannot be opened yields empty Bytes rather than an error.
Bytes file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Overwrites 8 bytes in place in the host's byte order, which has to be little-endian to match the
// format. The caller must make sure that at + 8 lies within b, because nothing is checked here.
void put_u64(Bytes& b, std::size_t at, std::uint64_t v) { std::memcpy(b.data() + at, &v, 8); }

StrokeData stroke(std::string id) {
  StrokeData s;
  s.id = id;
  s.author = "me";
  s.points = {{0.25f, 0.5f}, {0.75f, 1.0f}};
  return s;
}

// ---------------------------------------------------------------------------
// The current layout

TEST(SidecarEncode, DefaultAndPathOnlyStatesHaveTheirExactBytes) {
  SidecarState state;
  auto bytes = encode_sidecar(state);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, zeros(275));
  EXPECT_EQ(bytes->capacity(), bytes->size());

  state.pdf_path = "a.pdf";
  // Tag 1, the length 5 as eight bytes, then five characters make 14 bytes. They replace the
  // single zero tag of an absent path, so the record grows from 275 to 275 - 1 + 14 = 288.
  Bytes expected = {1, 5, 0, 0, 0, 0, 0, 0, 0, 'a', '.', 'p', 'd', 'f'};
  expected.resize(288, 0);
  EXPECT_EQ(*encode_sidecar(state), expected);
  EXPECT_EQ(*load_sidecar(expected), state);
}

TEST(SidecarEncode, EmptinessSeesEveryKindOfContent) {
  EXPECT_TRUE(sidecar_is_empty(SidecarState{}));
  // Each entry sets one field of a fresh state, so a field the emptiness check forgets shows up by
  // its index. Presence is what counts: an embedded_pdf that is set but holds no bytes still makes
  // the state non-empty.
  const std::vector<void (*)(SidecarState&)> fillings = {
      [](SidecarState& s) { s.pdf_path = ""; },
      [](SidecarState& s) { s.embedded_pdf = Bytes{}; },
      [](SidecarState& s) { s.strokes["stroke-1"] = stroke("stroke-1"); },
      [](SidecarState& s) { s.staff_bars["staff-1"] = StaffBarData{}; },
      [](SidecarState& s) { s.document_crop = DocumentCrop{}; },
      [](SidecarState& s) { s.score_map = "{}"; },
      [](SidecarState& s) { s.private_comments.insert("comment-1"); },
      [](SidecarState& s) { s.audio_take_notes["take-1"] = Bytes{}; },
  };
  for (std::size_t i = 0; i < fillings.size(); ++i) {
    SidecarState s;
    fillings[i](s);
    EXPECT_FALSE(sidecar_is_empty(s)) << "filling " << i;
  }
  SidecarState cropped;
  cropped.document_crop = DocumentCrop{0.1f, 0.2f, 0.9f, 0.8f, 90};
  // The tag byte of the absent crop is already part of the 275, so setting a crop adds just its 18
  // bytes of values.
  EXPECT_EQ(sidecar_encoded_len(cropped), 275u + 18u);
}

TEST(SidecarEncode, RoundTripsAndKeepsTheLaterOfRepeatedKeys) {
  SidecarState state;
  for (int i = 0; i < 5; ++i) state.strokes["stroke-" + std::to_string(i)] = stroke("stroke-" + std::to_string(i));
  state.private_comments = {"comment-1", "comment-2"};
  state.comment_signs["comment-1"] = {1, 2, 3};
  auto bytes = encode_sidecar(state);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*load_sidecar(*bytes), state);

  // Two entries under one key: the later wins.
  SidecarState one;
  // The key stays the same while the id inside the value differs, so the id tells afterwards which
  // entry survived.
  one.strokes["k"] = stroke("first");
  Bytes twice = *encode_sidecar(one);
  one.strokes["k"] = stroke("second");
  const Bytes second = *encode_sidecar(one);
  // The strokes entries start at offset 10: two tag bytes of absent optionals, then the 8-byte
  // strokes count. With everything else empty, whatever a record has beyond 275 bytes is its one
  // entry.
  const std::ptrdiff_t entry_at = 2 + 8;
  const auto first_len = static_cast<std::ptrdiff_t>(twice.size() - 275);
  const auto second_len = static_cast<std::ptrdiff_t>(second.size() - 275);
  // Puts the second entry directly behind the first. The count at offset 2 must then go from 1 to
  // 2, or the added bytes would be read as the fields that follow.
  twice.insert(twice.begin() + entry_at + first_len, second.begin() + entry_at, second.begin() + entry_at + second_len);
  put_u64(twice, 2, 2);
  auto loaded = load_sidecar(twice);
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->strokes.size(), 1u);
  EXPECT_EQ(loaded->strokes.at("k").id, "second");
}

TEST(SidecarPaths, ReplaceTheExtension) {
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"/music/score.pdf", "/music/score.zelk", "/music/score.zelk.part"},
      {"my.score.pdf", "my.score.zelk", "my.score.zelk.part"},
      {"score", "score.zelk", "score.zelk.part"},
  };
  for (const auto& [pdf, zelk, part] : cases) {
    EXPECT_EQ(sidecar_path_for(pdf), fs::path(zelk));
    EXPECT_EQ(sidecar_part_path_for(pdf), fs::path(part));
    EXPECT_EQ(sidecar_save_part_path(sidecar_path_for(pdf)), fs::path(part));
  }
  // The valid two-byte sequence C3 A9 is kept, while the lone FF, which is not UTF-8, becomes the
  // replacement character EF BF BD.
  EXPECT_EQ(sidecar_path_text("/m/\xC3\xA9t\xFF.pdf"), "/m/\xC3\xA9t\xEF\xBF\xBD.pdf");
}

// ---------------------------------------------------------------------------
// Layouts

// The shortest record of every layout: all bytes zero.
TEST(SidecarLayouts, ShortestRecordsReadUnderTheirOwnLayout) {
  const std::vector<std::pair<int, std::size_t>> sizes = {
      {0, 41},
      {1, 42},
      {2, 50},
      {3, 66},
      {4, 74},
      {5, 82},
      {6, 90},
      {7, 98},
      {8, 106},
      {9, 114},
      {10, 122},
      {11, 130},
      {12, 146},
      {13, 154},
      {14, 162},
      {15, 178},
      {16, 179},
      {17, 187},
      {18, 195},
      {19, 203},
      {20, 211},
      {21, 219},
      {22, 227},
      {23, 243},
      {24, 251},
      {25, 259},
      {26, 259},
      {27, 267},
      {kCurrentSidecarVersion, 275},
  };
  // Makes a new layout fail here until its shortest size is added to the table.
  ASSERT_EQ(sizes.size(), kSidecarLayouts.size());
  for (const auto& [version, size] : sizes) {
    const SidecarLayout& layout = sidecar_layout(static_cast<std::uint8_t>(version));
    SCOPED_TRACE("version " + std::to_string(version));
    EXPECT_EQ(sidecar_layout_min_len(layout), size);
    const Bytes bytes = zeros(size);
    // The last argument demands that the whole input is consumed, so the size must match exactly.
    auto own = decode_sidecar_layout(layout, bytes, true);
    ASSERT_TRUE(own);
    EXPECT_EQ(*own, SidecarState{});
    // The next newer layout that is longer runs out of input.
    for (const SidecarLayout& newer : kSidecarLayouts) {
      // Layouts of equal shortest size, such as 25 and 26 at 259 bytes, both read these zeros and
      // cannot be told apart by running out of input.
      if (newer.version <= version || sidecar_layout_min_len(newer) == size) continue;
      auto fails = decode_sidecar_layout(newer, bytes, false);
      ASSERT_FALSE(fails);
      EXPECT_EQ(fails.error().kind, DecodeError::Kind::UnexpectedEnd);
    }
    auto loaded = load_sidecar_traced(bytes);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->pass, SidecarPass::Strict);
    // Versions 25 and 26 have the same empty bytes: the newer one wins.
    EXPECT_EQ(loaded->layout->version, version == 25 ? 26 : version);
  }
  // One zero byte more than version 1 needs is left over for version 0.
  auto v0 = decode_sidecar_layout(sidecar_layout(0), zeros(42), true);
  ASSERT_FALSE(v0);
  EXPECT_EQ(v0.error(), DecodeError::bytes_remaining());
  EXPECT_TRUE(decode_sidecar_layout(sidecar_layout(0), zeros(42), false));
}

// Runs a Python script once for the whole suite to write the fixture files, so python3 must be on
// the path. The process id in the folder name keeps test runs going on at the same time apart.
class SidecarFixtures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("tolvarine_sidecar_fixtures_" + std::to_string(::getpid()));
    const std::string command = "python3 \"" TOLVARINE_SOURCE_DIR "/core/tests/sidecar/fixtures.py\" \"" +
                                dir_.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }
  static Bytes fixture(const std::string& name) { return file_bytes(dir_ / name); }
  // Decodes strictly with the first entry of kSidecarLayouts, the current layout, and tries no
  // older one, so an expected state never depends on the migration under test. It returns a value,
  // which rules out ASSERT; a failed decode is recorded and an empty state returned.
  static SidecarState current(const std::string& name) {
    auto state = decode_sidecar_layout(kSidecarLayouts.front(), fixture(name), true);
    EXPECT_TRUE(state) << name;
    return state ? *state : SidecarState{};
  }
  static inline fs::path dir_;
};

// Every field the writer fills reads back non-empty: the fixtures cover all 37.
TEST_F(SidecarFixtures, CurrentFileFillsEveryField) {
  const SidecarState state = current("current.zelk");
  const SidecarState empty;
  std::size_t filled = 0;
  // An empty collection takes 8 bytes for its count and an absent optional takes 1, so more than 8
  // bytes means that the field holds something.
  state.apply_fields([&](const auto&... field) { ((filled += encoded_len(field) > 8 ? 1 : 0), ...); });
  EXPECT_EQ(filled, kSidecarFieldCount);
  EXPECT_EQ(state.strokes.size(), 2u);
  EXPECT_EQ(state.violin_fingerboards.at("violin_fingerboards-0").instrument, FingerboardInstrument::Viola);
  auto bytes = encode_sidecar(state);
  ASSERT_TRUE(bytes);
  // Only the lengths are compared, so entries may be written in another order than in the fixture.
  EXPECT_EQ(bytes->size(), fixture("current.zelk").size());
}

TEST_F(SidecarFixtures, EveryOlderLayoutLoadsAndMigrates) {
  for (int version = 0; version < kCurrentSidecarVersion; ++version) {
    SCOPED_TRACE("version " + std::to_string(version));
    const std::string stem = "v" + std::to_string(version);
    auto loaded = load_sidecar_traced(fixture(stem + ".zelk"));
    ASSERT_TRUE(loaded) << loaded.error().description();
    EXPECT_EQ(loaded->pass, SidecarPass::Strict);
    EXPECT_EQ(loaded->layout->version, version);
    const SidecarState expected = current(stem + ".expected.zelk");
    EXPECT_EQ(loaded->state, expected);
    // Fingerboards are present from version 12 on. Files up to version 25 load them as Violin,
    // while 26 and 27 bring the Viola through.
    if (version >= 12) {
      ASSERT_EQ(loaded->state.violin_fingerboards.size(), 2u);
      for (const auto& [key, board] : loaded->state.violin_fingerboards)
        EXPECT_EQ(board.instrument, version <= 25 ? FingerboardInstrument::Violin : FingerboardInstrument::Viola);
    }
  }
}

// A current file cut inside its last collection loads leniently as version 27.
TEST_F(SidecarFixtures, CutFileLoadsUnderTheNewestLayoutThatStillReads) {
  Bytes bytes = fixture("current.zelk");
  const std::size_t v27_len = fixture("v27.zelk").size();
  // The 20 extra bytes hold the 8-byte count of the last collection and 12 bytes of its entries.
  // That is too little for the current layout and too much for a strict read as version 27.
  bytes.resize(v27_len + 20);
  auto loaded = load_sidecar_traced(bytes);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->pass, SidecarPass::Lenient);
  EXPECT_EQ(loaded->layout->version, 27);
  EXPECT_EQ(loaded->state, current("v27.expected.zelk"));
}

// Some old files hold a list of blobs right behind `ligados`.
TEST_F(SidecarFixtures, BlobListBehindLigadosIsCutOut) {
  const Bytes v10 = fixture("v10.zelk");
  auto front = read_through_ligados_prefix(v10);
  ASSERT_TRUE(front);
  auto with_blobs = [&](std::uint64_t count) {
    Bytes list(8, 0);
    put_u64(list, 0, count);
    // Two blobs: length 3 with three FF bytes, then length 0. Together with the count the list is
    // 27 bytes long.
    const Bytes blobs = {3, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0};
    list.insert(list.end(), blobs.begin(), blobs.end());
    Bytes b(v10.begin(), v10.begin() + static_cast<std::ptrdiff_t>(*front));
    b.insert(b.end(), list.begin(), list.end());
    b.insert(b.end(), v10.begin() + static_cast<std::ptrdiff_t>(*front), v10.end());
    return b;
  };

  // The count matches the two blobs, so the list can be cut out and the rest reads as version 10.
  // A lenient read as version 4 would also accept these bytes but lose what follows, so repair has
  // to come first.
  auto repaired = load_sidecar_traced(with_blobs(2));
  ASSERT_TRUE(repaired);
  EXPECT_EQ(repaired->pass, SidecarPass::Repaired);
  EXPECT_EQ(repaired->layout->version, 10);
  EXPECT_EQ(repaired->state, current("v10.expected.zelk"));

  // A thousand blobs do not fit, so the repair gives up. The lenient pass then keeps only what
  // stands before the list, which is a version 4 record.
  auto lenient = load_sidecar_traced(with_blobs(1000));
  ASSERT_TRUE(lenient);
  EXPECT_EQ(lenient->pass, SidecarPass::Lenient);
  EXPECT_EQ(lenient->layout->version, 4);
  EXPECT_EQ(lenient->state, current("v4.expected.zelk"));

  // The front alone is a version 4 file.
  auto front_only = load_sidecar_traced(ByteView(v10).first(*front));
  ASSERT_TRUE(front_only);
  EXPECT_EQ(front_only->layout->version, 4);
  EXPECT_EQ(front_only->pass, SidecarPass::Strict);
}

// The second argument is the position where the list would start. Nothing behind it means nothing
// to cut, four bytes are too few for a count, and a position past the end is refused.
TEST(SidecarRepair, BlobListMustFit) {
  const Bytes front = {1, 2, 3};
  auto with = [&](std::vector<std::uint8_t> tail) {
    Bytes b = front;
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
  };
  EXPECT_EQ(strip_blob_list_after_ligados(front, 3), front);
  EXPECT_EQ(strip_blob_list_after_ligados(with({0, 0, 0, 0}), 3), std::nullopt);
  // Count 1, length 1 and the byte 9 are removed, 17 bytes in all; the 7 behind them stays.
  EXPECT_EQ(strip_blob_list_after_ligados(with({1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 9, 7}), 3),
            (Bytes{1, 2, 3, 7}));
  // A length that would overflow the position.
  EXPECT_EQ(strip_blob_list_after_ligados(
                with({1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 9}), 3),
            std::nullopt);
  EXPECT_EQ(strip_blob_list_after_ligados(front, 4), std::nullopt);
}

TEST(SidecarLoader, DamagedAndForeignBytes) {
  Bytes extra = zeros(276);
  auto one_more = load_sidecar_traced(extra);
  ASSERT_TRUE(one_more);
  EXPECT_EQ(one_more->pass, SidecarPass::Lenient);
  EXPECT_TRUE(one_more->layout->is_current());
  EXPECT_EQ(one_more->state, SidecarState{});

  auto strict = load_sidecar_any_version(extra, true);
  ASSERT_FALSE(strict);
  EXPECT_EQ(strict.error(), DecodeError::bytes_remaining());

  Bytes bad_staff_bars = zeros(275);
  // Offset 267 is the low byte of the last count, staff_bars. It now promises one entry that is
  // not there, so the current layout runs out, while version 27 ends at 267 and leaves 8 bytes
  // over.
  bad_staff_bars[267] = 1;
  auto v27 = load_sidecar_traced(bad_staff_bars);
  ASSERT_TRUE(v27);
  EXPECT_EQ(v27->pass, SidecarPass::Lenient);
  EXPECT_EQ(v27->layout->version, 27);
  EXPECT_EQ(v27->state, SidecarState{});

  auto empty = load_sidecar(Bytes{});
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.error().kind, DecodeError::Kind::UnexpectedEnd);

  Bytes tag2 = zeros(275);
  // A tag may only be 0 or 1. Each layout begins with one, so no older layout can rescue this
  // input.
  tag2[0] = 2;
  auto invalid = load_sidecar(tag2);
  ASSERT_FALSE(invalid);
  EXPECT_EQ(invalid.error(), DecodeError::invalid_tag(2));

  // A JSON text fails every binary layout at its first byte.
  const std::string json = R"({"strokes": {}})";
  auto text = load_sidecar(ByteView(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()));
  ASSERT_FALSE(text);
  EXPECT_EQ(text.error(), DecodeError::invalid_tag('{'));

  // A count of 2^40 with a few entries behind it ends the input without a huge reservation.
  Bytes huge = zeros(275);
  // Offset 10 is the count that follows the empty strokes collection.
  put_u64(huge, 10, std::uint64_t{1} << 40);
  EXPECT_FALSE(load_sidecar(huge));
}

// ---------------------------------------------------------------------------
// Files

class SidecarFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tolvarine_sidecar_files_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(SidecarFiles, SaveReplacesThroughThePartFile) {
  const fs::path path = dir_ / "score.zelk";
  SidecarState state;
  state.pdf_path = "/music/score.pdf";
  state.strokes["stroke-1"] = stroke("stroke-1");
  ASSERT_TRUE(save_sidecar(path, state));
  state.texts["text-1"] = TextData{};
  ASSERT_TRUE(save_sidecar(path, state));
  EXPECT_FALSE(fs::exists(sidecar_save_part_path(path)));
  auto read = read_sidecar_file(path);
  ASSERT_TRUE(read) << read.error().message();
  EXPECT_EQ(*read, state);

  // A save that cannot write its part file leaves the old file as it was.
  fs::create_directory(sidecar_save_part_path(path));
  SidecarState other;
  auto failed = save_sidecar(path, other);
  ASSERT_FALSE(failed);
  EXPECT_NE(failed.error().find(path.string()), std::string::npos) << failed.error();
  EXPECT_EQ(*read_sidecar_file(path), state);

  fs::remove(sidecar_save_part_path(path));
  // The save puts a new file in place of the old one, and a new file does not take over the old
  // mode by itself, so the save has to carry it across.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(save_sidecar(path, other));
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(*read_sidecar_file(path), other);
}

TEST_F(SidecarFiles, ReadErrorsNameTheFile) {
  const fs::path missing = dir_ / "none.zelk";
  auto absent = read_sidecar_file(missing);
  ASSERT_FALSE(absent);
  EXPECT_TRUE(absent.error().missing);

  const fs::path garbage = dir_ / "bad.zelk";
  // The first byte is 2, an invalid tag. The temporary stream closes at the end of this statement,
  // so the bytes are on disk before the read.
  std::ofstream(garbage) << "\x02 not an annotation file";
  auto bad = read_sidecar_file(garbage);
  ASSERT_FALSE(bad);
  EXPECT_FALSE(bad.error().missing);
  const std::string message = bad.error().message();
  EXPECT_NE(message.find("Could not read the annotation file"), std::string::npos);
  EXPECT_NE(message.find(garbage.string()), std::string::npos);

  // Saving does not create missing folders.
  EXPECT_FALSE(save_sidecar(dir_ / "no-such-folder" / "x.zelk", SidecarState{}));
}

}  // namespace
}  // namespace tolvarine::core

namespace tolvarine::core {
namespace {

TEST(ArchivedAnnotations, AreCheckedAndRepairedOnlyWhenAsked) {
  SidecarState state;
  state.pdf_path = "/x/y.pdf";
  const Bytes good = encode_sidecar(state).value();
  EXPECT_EQ(check_archived_annotations(good, false), good);
  const auto front = read_through_ligados_prefix(good);
  ASSERT_TRUE(front);
  auto u64 = [](std::uint64_t v) {
    Bytes b(8);
    // Shifting puts the lowest byte first whatever the host's byte order: 1000 becomes E8 03 and
    // six zeros.
    for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
    return b;
  };
  // Inserts a list of the given count, holding one block of two bytes with the stated length,
  // right behind `ligados`. Only count 1 with length 2 describes those bytes truthfully.
  auto damaged_with = [&](std::uint64_t count, std::uint64_t length) {
    Bytes b(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(*front));
    for (const Bytes& part : {u64(count), u64(length), Bytes{'a', 'b'}}) b.insert(b.end(), part.begin(), part.end());
    b.insert(b.end(), good.begin() + static_cast<std::ptrdiff_t>(*front), good.end());
    return b;
  };
  EXPECT_EQ(check_archived_annotations(damaged_with(1, 2), true), good);
  // The zeros that follow can pass as empty blocks of 8 bytes each, but the input ends far short
  // of 1000. Unlike the loader, this check does not fall back to a shorter layout that would drop
  // data.
  EXPECT_FALSE(check_archived_annotations(damaged_with(1000, 2), true)) << "more blocks than the file holds";
  EXPECT_FALSE(check_archived_annotations(damaged_with(1, 900), true)) << "a block running past the end";
  const Bytes prefix_only(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(*front));
  // The front alone is already a complete older record, so it comes back unchanged even with
  // repair allowed.
  EXPECT_EQ(check_archived_annotations(prefix_only, true), prefix_only);
  const Bytes noise(40, 0xFF);
  EXPECT_FALSE(check_archived_annotations(noise, false));
  EXPECT_FALSE(check_archived_annotations(noise, true));
}

}  // namespace
}  // namespace tolvarine::core
