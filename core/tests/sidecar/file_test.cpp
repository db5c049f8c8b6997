// Annotation files on disk under bad files: things that are not files, cut
// files whose marks must not be lost silently, JSON files that fail, links.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "tolvarine/core/sidecar/file.hpp"

namespace tolvarine::core {
namespace {
namespace fs = std::filesystem;

// A file that cannot be opened gives empty bytes and no error, so a comparison with non-empty data
// also proves that the file exists.
Bytes file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}
// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// next call opens it. Existing content is replaced.
void write_bytes(const fs::path& path, ByteView bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A state with marks at the front, in the middle and in the last field.
SidecarState marked_state() {
  SidecarState s;
  s.pdf_path = "/music/score.pdf";
  for (const char* id : {"stroke-1", "stroke-2"}) {
    StrokeData stroke;
    stroke.id = id;
    stroke.author = "me";
    stroke.points = {{0.25f, 0.5f}, {0.75f, 1.0f}};
    s.strokes[id] = stroke;
  }
  TextData text;
  text.id = "text-1";
  text.text = "dolce";
  s.texts["text-1"] = text;
  s.private_comments.insert("comment-1");
  s.score_map = "{}";
  StaffBarData bar;
  bar.id = "staff-1";
  bar.stems = {StemDirection::Up, StemDirection::Down};
  s.staff_bars["staff-1"] = bar;
  return s;
}

// Gives each test its own directory, named after the process and the test, so test processes
// running in parallel do not touch each other's files.
class SidecarDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("sidecar_disk_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An aborted run may have left a directory of the same name; its files would disturb the
    // checks.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(SidecarDisk, WhatIsNotAFileFailsAtOnceWithAnError) {
  ASSERT_EQ(::mkfifo((dir / "fifo.zelk").c_str(), 0600), 0);
  // Opening a FIFO for reading can block until a writer comes, and /dev/zero has no end. The file
  // type must therefore be checked before reading, and the check must look through the link.
  fs::create_symlink("/dev/zero", dir / "zero.zelk");
  for (const char* name : {"fifo.zelk", "zero.zelk"}) {
    auto read = open_sidecar_file(dir / name);
    ASSERT_FALSE(read) << name;
    // The path exists, so the caller must be able to tell this failure from an absent file, which
    // could simply be started anew.
    EXPECT_FALSE(read.error().missing);
    EXPECT_EQ(read.error().message(),
              "Could not read the annotation file " + (dir / name).string() + ": not a regular file");
  }
}

TEST_F(SidecarDisk, EveryCutOfAFileThatStillLoadsIsKeptAsideBeforeTheFirstSave) {
  const SidecarState state = marked_state();
  const Bytes whole = *encode_sidecar(state);
  auto exact = load_sidecar_traced(whole);
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->pass, SidecarPass::Strict);
  EXPECT_TRUE(exact->layout->is_current());

  // In memory: no cut reads as the whole current layout.
  std::size_t loaded = 0;
  // Tries each shorter length, from zero bytes up to one byte less than the whole. Cuts that fail
  // to load are skipped; those that load matter, because the next save would replace the file with
  // the shortened state.
  for (std::size_t n = 0; n < whole.size(); ++n) {
    auto cut = load_sidecar_traced(ByteView(whole).first(n));
    if (!cut) continue;
    ++loaded;
    // Only the state is moved out, so the other members of the traced result can still be read in
    // the same expression.
    const SidecarFile file{std::move(cut->state), cut->layout, cut->pass, cut->field_forgiven};
    EXPECT_TRUE(file.keep_before_save()) << "cut at " << n << " read as " << file.how_read();
    // Each description says that the file may be damaged.
    EXPECT_NE(file.how_read().find("damaged"), std::string::npos) << "cut at " << n << ": " << file.how_read();
  }
  // Without this check the loop would also pass if no cut had loaded at all.
  EXPECT_GT(loaded, 0u);

  // On disk: a cut file that reads as an older layout is kept aside whole,
  // the save then writes the current layout, and the user gets one line.
  const fs::path path = dir / "score.zelk";
  SidecarState older = state;
  // With no staff bars, the last field is just an eight-byte count, and so is the empty field
  // before it. Dropping 16 bytes then ends the file exactly between two fields, where an older
  // layout would end.
  older.staff_bars.clear();
  const Bytes full = *encode_sidecar(older);
  const Bytes cut(full.begin(), full.end() - 16);  // the counts of the last two fields gone
  write_bytes(path, cut);
  auto file = open_sidecar_file(path);
  ASSERT_TRUE(file) << file.error().message();
  ASSERT_TRUE(file->keep_before_save());
  EXPECT_EQ(file->how_read(), "an older layout (version 26), or a damaged newer file cut short there");
  // Nothing proves damage here, because a true older file looks the same. That doubt is enough to
  // keep the original, but not to call it damaged.
  EXPECT_FALSE(file->damaged());
  // The copy must be made before save_sidecar below, which replaces the content at this path.
  auto kept = keep_sidecar_aside(path, SidecarAside::Original);
  ASSERT_TRUE(kept) << kept.error();
  EXPECT_EQ(kept->parent_path(), dir);
  EXPECT_TRUE(kept->filename().string().starts_with("score.zelk.orig-"));
  EXPECT_EQ(sidecar_kept_notice(path, *kept, file->how_read()),
            "The annotation file score.zelk was read as an older layout (version 26), or a damaged newer file cut "
            "short there; the original was kept as " +
                kept->filename().string());
  ASSERT_TRUE(save_sidecar(path, file->state));
  EXPECT_EQ(file_bytes(*kept), cut);
  auto again = open_sidecar_file(path);
  ASSERT_TRUE(again);
  // After the save the file reads as the current layout, so another save needs no further copy.
  EXPECT_FALSE(again->keep_before_save());

  // A second keep in the same second finds a free name.
  auto second = keep_sidecar_aside(path, SidecarAside::Rejected);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->filename().string().starts_with("score.zelk.rejected-"));
  EXPECT_EQ(file_bytes(*kept), cut);
}

// A real file cut short: what could be read is read, the opener is told that
// the file is damaged and how much it gave, and the part file a killed save
// left beside it is gone.
TEST_F(SidecarDisk, ACutFileIsNamedDamagedWithWhatItGave) {
  SidecarState state;
  for (int i = 0; i < 20; ++i) {
    StrokeData stroke;
    stroke.id = "stroke-" + std::to_string(i);
    stroke.points = {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}};
    state.strokes[stroke.id] = stroke;
    TextData text;
    text.id = "text-" + std::to_string(i);
    text.text = "cresc. poco a poco";
    state.texts[text.id] = text;
  }
  for (int i = 0; i < 80; ++i) {
    LhStampData finger;
    finger.id = "lh-" + std::to_string(i);
    state.lh_stamps[finger.id] = finger;
    NotationStampData sign;
    sign.id = "notation-" + std::to_string(i);
    state.notation_stamps[sign.id] = sign;
  }
  for (int i = 0; i < 72; ++i) {
    StaffBarData bar;
    bar.id = "staff-" + std::to_string(i);
    state.staff_bars[bar.id] = bar;
  }
  // 20 strokes, 20 texts, 80 finger stamps, 80 notation signs and 72 staff bars make 272, the
  // total used in the checks below.
  ASSERT_EQ(sidecar_record_count(state), 272u);
  const Bytes whole = *encode_sidecar(state);
  const fs::path path = dir / "score.zelk";
  // Multiplying first keeps the integer division from rounding the size down before the 85 percent
  // is taken.
  write_bytes(path, ByteView(whole).first(whole.size() * 85 / 100));
  write_bytes(sidecar_save_part_path(path), ByteView(whole).first(1000));
  auto file = open_sidecar_file(path);
  ASSERT_TRUE(file) << file.error().message();
  EXPECT_FALSE(fs::exists(sidecar_save_part_path(path)));
  EXPECT_TRUE(file->damaged());
  EXPECT_TRUE(file->keep_before_save());
  // How many records survive depends on their encoded size, so the test asks only for more than
  // none and fewer than all, and puts the actual count into the expected notice.
  const std::size_t read = sidecar_record_count(file->state);
  EXPECT_GT(read, 0u);
  EXPECT_LT(read, 272u);
  EXPECT_EQ(sidecar_load_notice(path, *file), "The annotation file score.zelk is damaged: " + std::to_string(read) +
                                                  " annotations could be read (as " + file->how_read() +
                                                  "); the original will be kept beside it before the next save");

  // Built by hand with a full state, since the notice depends on the layout, pass, flag and record
  // count and not on the bytes. This wording puts the count in brackets and does not state that
  // the file is damaged.
  const SidecarFile whole_file{state, &sidecar_layout(12), SidecarPass::Strict, false};
  EXPECT_EQ(sidecar_load_notice(path, whole_file),
            "The annotation file score.zelk was read as an older layout (version 12), or a damaged newer file cut "
            "short there (272 annotations); the original will be kept beside it before the next save");
}

TEST_F(SidecarDisk, HowAFileWasReadIsNamedForEachPass) {
  const SidecarLayout& current = sidecar_layout(kCurrentSidecarVersion);
  const SidecarLayout& old = sidecar_layout(12);
  struct Case {
    const SidecarLayout* layout;
    SidecarPass pass;
    bool forgiven;
    bool keep;
    const char* text;
  };
  // Only the first row needs no copy: strict pass, current layout and nothing forgiven. One
  // forgiven field is enough to change that. The JSON row has no binary layout, so its pointer is
  // null and the description must not read a version from it.
  const Case cases[] = {
      {&current, SidecarPass::Strict, false, false, "the current layout"},
      {&current, SidecarPass::Strict, true, true,
       "a damaged file (version 28, a mark's last field missing or unreadable)"},
      {&old, SidecarPass::Strict, false, true, "an older layout (version 12), or a damaged newer file cut short there"},
      {&old, SidecarPass::Repaired, false, true, "a damaged file (version 12, a blob list cut out)"},
      {&current, SidecarPass::Lenient, false, true, "a damaged file (version 28, trailing bytes ignored)"},
      {nullptr, SidecarPass::Json, false, true, "the old JSON form"},
  };
  for (const Case& c : cases) {
    const SidecarFile file{SidecarState{}, c.layout, c.pass, c.forgiven};
    EXPECT_EQ(file.keep_before_save(), c.keep) << c.text;
    EXPECT_EQ(file.how_read(), c.text);
  }
}

TEST_F(SidecarDisk, AJsonFileThatFailsGivesTheJsonError) {
  const fs::path path = dir / "old.zelk";
  std::ofstream(path) << "{\"strokes\": {}, \"texts\": 5}";
  auto read = open_sidecar_file(path);
  ASSERT_FALSE(read);
  const std::string message = read.error().message();
  EXPECT_NE(message.find("not a valid JSON annotation file: invalid type"), std::string::npos) << message;
  EXPECT_NE(message.find("at line 1 column"), std::string::npos) << message;

  // These six maps are the required keys, so this is about the smallest object that loads. It is
  // still kept aside, because a save writes the binary form over it.
  std::ofstream(path) << "{\"strokes\": {}, \"texts\": {}, \"barres\": {}, \"comments\": {}, \"audios\": {}, "
                         "\"zelk_stamps\": {}}";
  auto good = open_sidecar_file(path);
  ASSERT_TRUE(good) << good.error().message();
  EXPECT_EQ(good->pass, SidecarPass::Json);
  EXPECT_TRUE(good->keep_before_save());
}

TEST_F(SidecarDisk, ASymlinkedFileIsSavedBesideItsTarget) {
  fs::create_directories(dir / "library");
  const fs::path target = dir / "library" / "score.zelk";
  ASSERT_TRUE(save_sidecar(target, SidecarState{}));
  // A relative link is resolved from the directory that holds it, not from the working directory.
  fs::create_symlink("library/score.zelk", dir / "score.zelk");
  const SidecarState state = marked_state();
  ASSERT_TRUE(save_sidecar(dir / "score.zelk", state));
  // Renaming a new file over the link would turn it into a plain file and leave the library copy
  // with its old content.
  EXPECT_TRUE(fs::is_symlink(dir / "score.zelk"));
  EXPECT_EQ(*read_sidecar_file(target), state);
  // Beside the target, the part file is on the same file system, as a rename requires; the link
  // itself could be on another one.
  EXPECT_EQ(sidecar_save_part_path(dir / "score.zelk"), dir / "library" / "score.zelk.part");
  EXPECT_FALSE(fs::exists(dir / "library" / "score.zelk.part"));
}

}  // namespace
}  // namespace tolvarine::core
