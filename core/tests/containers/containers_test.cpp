/*
 * Checks how archives are read and unpacked under import limits: entry names, byte counting, two
 * ways of extracting a ZIP, and bounded gzip reading. The ZIP files come from a Python script that
 * each fixture runs once for its suite, into a folder removed when the suite ends, while gzip data
 * is made in memory. The running byte total is passed by reference, so calls that share one
 * variable draw on one import's budget. Refusals come back as a ContainerError, whose failure or
 * text the tests compare.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <fstream>

#include "containers/zip_fixture.hpp"
#include "tolvarine/core/containers/extract.hpp"
#include "tolvarine/core/containers/limits.hpp"
#include "tolvarine/core/containers/zip.hpp"

namespace tolvarine::core::containers {
namespace {

namespace fs = std::filesystem;

TEST(ContainerGuard, EntryNames) {
  // The error must carry the refused name unchanged. A .. component is refused wherever it stands,
  // and so are control characters, including U+0085, which UTF-8 writes as the two bytes c2 85.
  for (const char* bad :
       {"", "/etc/x", "a\\b.pdf", "C:x.pdf", "z:", "../x", "a/../x", "a/..", "tab\there", "del\x7f", "c1\xc2\x85"})
    EXPECT_EQ(check_archive_entry_name(bad).error(),
              (ContainerError{ContainerFailure::OutsideImportFolder, std::string(bad)}))
        << bad;
  // Only a whole .. component climbs, so dots inside a name pass, and 1:x passes because a drive
  // prefix starts with a letter.
  for (const char* good : {"a..b/c...pdf", "./x.pdf", "a//b.pdf", "dir/", "1:x", "\xc3\x89tude.pdf"})
    EXPECT_TRUE(check_archive_entry_name(good)) << good;
  // Being accepted and being ignored are separate questions: ./x.pdf passes the check above, yet
  // is ignored here for its leading dot. Backslashes split components too, which is how .hidden is
  // found.
  for (const char* junk : {"__MACOSX/x.pdf", "a/.DS_Store", "._Song.pdf", "a\\.hidden\\b.pdf", "./x.pdf"})
    EXPECT_TRUE(is_ignored_entry_name(junk)) << junk;
  for (const char* kept : {"/a/b.pdf", "__macosx/x.pdf", "a//b.pdf"}) EXPECT_FALSE(is_ignored_entry_name(kept)) << kept;
  EXPECT_EQ(lowercase_extension("Docs/Read.PDF"), "pdf");
  EXPECT_EQ(lowercase_extension(".hidden"), "");
  EXPECT_EQ(lowercase_extension("name."), "");
}

TEST(ContainerGuard, LimitsAreCountedStepByStep) {
  // An entry may hold 1000 bytes and the import 5000; past its first 100 bytes an entry may grow
  // to 10 times its compressed size.
  const ImportLimits limits{1000, 5000, 10, 100};
  std::uint64_t total = 0;
  BoundedCount small(limits, total, 0, "a");  // compressed size 0 counts as 1
  EXPECT_TRUE(small.add(100));                // ratio-free up to 100
  EXPECT_EQ(small.add(1).error().text(), "refused an entry that expands too far: a");
  // 100 compressed bytes at ratio 10 also allow 1000, so the ratio and the entry limit meet at the
  // same byte.
  BoundedCount entry(limits, total, 100, "b");
  EXPECT_TRUE(entry.add(500));
  EXPECT_TRUE(entry.add(500));  // exactly the entry limit
  EXPECT_FALSE(entry.add(1));
  total = 4990;
  // With 1000 compressed bytes the ratio allows 10000, so the total is what refuses: 4990 + 10
  // reaches 5000 exactly, and one more byte is over.
  BoundedCount shared(limits, total, 1000, "c");
  EXPECT_TRUE(shared.add(10));
  EXPECT_FALSE(shared.add(1)) << "the import's total is shared";
}

class ZipFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { dir_ = make_python_zips("zipfiles", false); }
  static void TearDownTestSuite() { fs::remove_all(dir_); }
  void SetUp() override {
    // Each test unpacks into a folder of its own name, since files left by another test would
    // change which names are free.
    out_ = dir_ / ("out_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  }
  static inline fs::path dir_;
  fs::path out_;
};

TEST_F(ZipFiles, ReadsStoredDeflatedAndCodePageNames) {
  auto zip = ZipReader::open(dir_ / "plain.zip");
  ASSERT_TRUE(zip) << zip.error().text();
  ASSERT_EQ(zip->entries().size(), 8u);
  std::uint64_t total = 0;
  const auto* deflated = zip->find("Docs/deflated.PDF");
  ASSERT_TRUE(deflated);
  EXPECT_LT(deflated->compressed_size, deflated->size);
  auto bytes = zip->read(*deflated, kForscoreImportLimits, total);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 9u + 9 * 500);
  // The total started at 0, so a read adds the unpacked bytes to it, not the compressed ones.
  EXPECT_EQ(total, bytes->size());
  EXPECT_FALSE(zip->find("docs/deflated.pdf"));
  auto cp437 = ZipReader::open(dir_ / "cp437.zip");
  ASSERT_TRUE(cp437);
  // A name stored in code page 437 is handed out as UTF-8, where É takes the bytes c3 89.
  EXPECT_EQ(cp437->entries()[0].name, "\xc3\x89tude_heres.pdf");
  EXPECT_EQ(ZipReader::open(dir_ / "not_a.zip").error().failure, ContainerFailure::Decompress);
  EXPECT_EQ(ZipReader::open(dir_ / "missing.zip").error(),
            (ContainerError{ContainerFailure::Io, "No such file or directory"}));
}

TEST_F(ZipFiles, ThePackageExtractionRefusesUnsafeNamesBeforeWriting) {
  for (const char* name : {"climb.zip", "climb_middle.zip", "absolute.zip", "drive.zip", "backslash.zip"}) {
    std::uint64_t total = 0;
    // The five archives share out_, so a file written for an earlier one would still be found by a
    // later check.
    auto r = extract_container_entries(dir_ / name, out_, kForscoreImportLimits, total);
    ASSERT_FALSE(r) << name;
    EXPECT_EQ(r.error().failure, ContainerFailure::OutsideImportFolder) << name;
    EXPECT_FALSE(fs::exists(out_ / "harmless.pdf")) << name;
  }
  std::uint64_t total = 0;
  auto r = extract_container_entries(dir_ / "plain.zip", out_, kForscoreImportLimits, total);
  ASSERT_TRUE(r) << r.error().text();
  std::vector<std::string> names;
  for (const auto& e : *r) names.push_back(e.name);
  // Of the eight entries in plain.zip four come out, with their letter case kept; the others are
  // passed over without an error.
  EXPECT_EQ(names, (std::vector<std::string>{"stored.pdf", "Docs/deflated.PDF", "index.csv", "manifest.xml"}));
  EXPECT_EQ((*r)[1].path, out_ / "Docs/deflated.PDF");
  EXPECT_EQ(fs::file_size((*r)[1].path), (*r)[1].bytes);
  auto dots = extract_container_entries(dir_ / "dots_inside.zip", out_, kForscoreImportLimits, total);
  EXPECT_TRUE(dots && dots->size() == 1);
  // A link does not fail the archive: it is left out of the result and nothing is created for it.
  auto links = extract_container_entries(dir_ / "link.zip", out_, kForscoreImportLimits, total);
  ASSERT_TRUE(links);
  ASSERT_EQ(links->size(), 1u);
  EXPECT_EQ(links->front().name, "real.pdf");
  EXPECT_FALSE(fs::exists(out_ / "link.pdf"));
}

TEST_F(ZipFiles, TheRatioIsCheckedPastTheFreeSize) {
  auto zip = ZipReader::open(dir_ / "ratio.zip");
  ASSERT_TRUE(zip);
  std::uint64_t total = 0;
  EXPECT_TRUE(zip->read(*zip->find("small.pdf"), kForscoreImportLimits, total));
  EXPECT_EQ(zip->read(*zip->find("large.pdf"), kForscoreImportLimits, total).error().text(),
            "refused an entry that expands too far: large.pdf");
  // Lowering one field of a copy leaves the ratio as it was, so this refusal comes from the entry
  // limit.
  ImportLimits tiny = kForscoreImportLimits;
  tiny.max_entry_bytes = 1000;
  EXPECT_EQ(zip->read(*zip->find("small.pdf"), tiny, total).error().failure, ContainerFailure::ExpandsTooFar)
      << "a declared size above the limit is refused before reading";
}

TEST_F(ZipFiles, APdfBundleNeverReplacesAFile) {
  std::uint64_t total = 0;
  auto first = extract_pdf_bundle(dir_ / "plain.zip", out_, kForscoreImportLimits, total);
  ASSERT_TRUE(first) << first.error().text();
  // Paths are relative to the output folder and sorted, so Docs/ comes first although the package
  // extraction lists stored.pdf first.
  EXPECT_EQ(*first, (std::vector<fs::path>{"Docs/deflated.PDF", "stored.pdf"}));
  auto second = extract_pdf_bundle(dir_ / "plain.zip", out_, kForscoreImportLimits, total);
  ASSERT_TRUE(second);
  // A taken name gets a number before its extension, and the extension turns to lower case:
  // deflated.PDF becomes deflated (2).pdf.
  EXPECT_EQ(*second, (std::vector<fs::path>{"Docs/deflated (2).pdf", "stored (2).pdf"}));
  auto climb = extract_pdf_bundle(dir_ / "climb.zip", out_, kForscoreImportLimits, total);
  ASSERT_TRUE(climb) << "names that climb out are passed over, not refused";
  // The package extraction refuses this same archive as a whole; a bundle still delivers its other
  // PDF.
  EXPECT_EQ(*climb, std::vector<fs::path>{"harmless.pdf"});
}

std::vector<std::uint8_t> gzip_of(std::string_view text) {
  // compressBound reckons with zlib's short wrapper; the 32 extra bytes make room for gzip's
  // longer header and trailer, so one deflate call can finish the stream.
  std::vector<std::uint8_t> out(compressBound(text.size()) + 32);
  // Zeroed so that zlib uses its default allocators.
  z_stream z{};
  // Adding 16 to the window bits makes deflate write a gzip wrapper instead of a zlib one.
  deflateInit2(&z, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

TEST(GzipStreams, AreReadUnderTheLimits) {
  std::uint64_t total = 0;
  const std::string text(200000, 'x');
  auto gz = gzip_of(text);
  ImportLimits generous = kForscoreImportLimits;
  // Deflate reaches about 1032 to 1 at best, so a ratio of a million cannot refuse these 200000
  // equal bytes, while the default ratio does.
  generous.max_expansion_ratio = 1'000'000;
  auto read = read_gzip_bounded(gz, generous, total, "a.4sc");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->size(), text.size());
  EXPECT_EQ(read_gzip_bounded(gz, kForscoreImportLimits, total, "a.4sc").error().text(),
            "refused an entry that expands too far: a.4sc");
  // Half a stream never reaches its end, so it is reported as a failure rather than returned
  // short.
  gz.resize(gz.size() / 2);
  EXPECT_EQ(read_gzip_bounded(gz, generous, total, "a.4sc").error().failure, ContainerFailure::Decompress);
  // The two magic bytes are gzip's, but the method byte is 1 where deflate needs 8, so the header
  // itself is refused.
  const std::vector<std::uint8_t> junk = {0x1f, 0x8b, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_TRUE(
      read_gzip_bounded(junk, generous, total, "b.4sc").error().text().starts_with("could not decompress: b.4sc: "));
}

class HostileZips : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { dir_ = make_python_zips("hostile", true); }
  static void TearDownTestSuite() { fs::remove_all(dir_); }
  static inline fs::path dir_;
};

// ru_maxrss is the peak resident size, in KiB on Linux. It never falls, so the difference between
// two calls is the growth past the earlier peak.
long max_rss_kib() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

TEST_F(HostileZips, ADeflateBombIsStoppedWithBoundedMemory) {
  const long before = max_rss_kib();
  std::uint64_t total = 0;
  const fs::path out = dir_ / "bomb_out";
  auto r = extract_pdf_bundle(dir_ / "bomb.zip", out, kForscoreImportLimits, total);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().text(), "refused an entry that expands too far: bomb.pdf");
  // The total counts what was unpacked before the refusal, here under 11 MiB.
  EXPECT_LT(total, 11u << 20) << "stopped within a step of the ratio's cap";
  EXPECT_LT(max_rss_kib() - before, 256 * 1024);
  auto zip = ZipReader::open(dir_ / "bomb.zip");
  ASSERT_TRUE(zip);
  // Opening the archive still succeeds; it is reading the entry that the library's limits refuse
  // as well.
  EXPECT_EQ(zip->read(zip->entries()[0], kLibraryArchiveLimits, total).error().failure,
            ContainerFailure::ExpandsTooFar);
}

TEST_F(HostileZips, AHundredThousandEntriesAreListedAndPassedOver) {
  auto zip = ZipReader::open(dir_ / "many.zip");
  ASSERT_TRUE(zip);
  EXPECT_EQ(zip->entries().size(), 100001u);
  std::uint64_t total = 0;
  auto r = extract_container_entries(dir_ / "many.zip", dir_ / "many_out", kForscoreImportLimits, total);
  ASSERT_TRUE(r);
  // Entries passed over raise no error, so 100000 of them still leave the one PDF in the result.
  ASSERT_EQ(r->size(), 1u);
  EXPECT_EQ(r->front().name, "last.pdf");
}

}  // namespace
}  // namespace tolvarine::core::containers
