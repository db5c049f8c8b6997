/*
 * Checks the binary plist reader against a file written by Python and against small files built
 * byte by byte. The built files break one rule at a time in the header, trailer, offset table or
 * objects, and the error text shows which check refused them. Further cases bound nesting,
 * self-reference and the size a small file may expand to. In sanitizer builds, allocation hooks
 * also measure how much heap a refused file takes.
 */
#include "tolvarine/core/plist/binary_plist.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "plist/plist_builder.hpp"
#include "test_paths.hpp"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#include <atomic>
#include <cstddef>
// The sanitizers' allocator interface (GCC ships no header of it).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                              void (*free_hook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
}
#define TOLVARINE_HEAP_HOOKS 1
#endif

namespace tolvarine::core::plist {
namespace {

namespace fs = std::filesystem;

#ifdef TOLVARINE_HEAP_HOOKS
// The most heap held at once while `peak_heap` runs a call, through the
// sanitizer's allocation hooks (installed once, counting only meanwhile).
std::atomic<bool> counting{false};
std::atomic<std::int64_t> held{0}, most{0};
// Adds the block to the running total, then raises the maximum if the total passed it. A failed
// exchange reloads m, so the loop ends as soon as another thread has stored a value at least as
// high. It touches only atomics, since an allocation in here would call the hook again.
void on_alloc(const volatile void*, std::size_t size) {
  if (!counting) return;
  const std::int64_t now = held += static_cast<std::int64_t>(size);
  for (std::int64_t m = most; now > m && !most.compare_exchange_weak(m, now);) {
  }
}
void on_free(const volatile void* p) {
  if (counting) held -= static_cast<std::int64_t>(__sanitizer_get_allocated_size(p));
}
// Returns the most bytes held at once during the call, counted from zero at its start, or -1 if
// the hooks could not be installed. The static installs them on the first call only, and both
// totals are reset before counting is switched on.
template <class F>
std::int64_t peak_heap(F&& f) {
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(on_alloc, on_free) != 0;
  if (!installed) return -1;
  held = 0;
  most = 0;
  counting = true;
  f();
  counting = false;
  return most;
}
#endif

// Turns either outcome into text, "read" for success, so one comparison covers both and a failure
// prints the reader's own message.
std::string error_of(const std::vector<std::uint8_t>& bytes) {
  auto r = open_binary_plist(bytes);
  return r ? std::string("read") : r.error();
}

TEST(BinaryPlist, ReadsWhatPythonWrites) {
  // The process id in the name keeps test runs at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("tolvarine_plists_" + std::to_string(::getpid()));
  const std::string command = "python3 \"" TOLVARINE_TEST_DATA "/plist/make_plists.py\" \"" + dir.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(dir / "types.bplist", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  // The bytes are already in memory, so the directory can go before any check that might end the
  // test early.
  fs::remove_all(dir);
  auto root = open_binary_plist(bytes);
  ASSERT_TRUE(root) << root.error();
  const auto& d = std::get<PlistDictionary>(root->v);
  EXPECT_EQ(std::get<std::uint64_t>(d.at("int").v), 42u);
  // Integers are held unsigned, so a negative one comes back through the cast: -3 is stored as
  // 2^64 - 3.
  EXPECT_EQ(static_cast<std::int64_t>(std::get<std::uint64_t>(d.at("negative").v)), -3);
  EXPECT_EQ(std::get<std::uint64_t>(d.at("big").v), (1ull << 63) + 5) << "a 16-byte integer keeps its low 8 bytes";
  EXPECT_EQ(std::get<PlistReal>(d.at("real").v).value, 2.5);
  EXPECT_EQ(std::get<PlistDate>(d.at("date").v).seconds_since_2001, 86400.0);
  EXPECT_EQ(std::get<PlistData>(d.at("data").v).size(), 30u);
  // The second character lies beyond 16 bits, so the file stores it as a surrogate pair that must
  // be joined into one character.
  EXPECT_EQ(std::get<std::string>(d.at("unicode").v), "Gymnop\u00e9die \U0001d11e");
  EXPECT_EQ(std::get<bool>(d.at("yes").v), true);
  EXPECT_EQ(std::get<PlistUid>(d.at("uid").v).value, 7u);
  // A marker byte has room for lengths up to 14, so 100 characters need the form with a separate
  // length integer.
  EXPECT_EQ(std::get<std::string>(d.at("long_string").v), std::string(100, 'x'));
  const auto& twice = std::get<PlistArray>(d.at("twice").v);
  ASSERT_EQ(twice.size(), 2u);
  EXPECT_EQ(twice[0], twice[1]);
  EXPECT_EQ(std::get<PlistArray>(d.at("list").v).size(), 3u);
}

TEST(BinaryPlist, RefusesABrokenHeaderTrailerOrTable) {
  PlistBuilder b;
  b.add({0x08});
  auto good = b.build();
  EXPECT_EQ(error_of(good), "read");
  // A header of 8 bytes and a trailer of 32 make 40 the least possible size, and this is one byte
  // short.
  EXPECT_EQ(error_of(std::vector<std::uint8_t>(good.begin(), good.begin() + 39)), "not a binary plist");
  for (std::size_t i = 0; i < 7; ++i) {
    auto bad = good;
    bad[i] ^= 0x20;
    EXPECT_EQ(error_of(bad), "not a binary plist") << i;
  }
  auto minor = good;
  minor[7] = 'z';
  EXPECT_EQ(error_of(minor), "read") << "any minor version";
  for (std::uint8_t width : {0, 9}) {
    PlistBuilder w = b;
    w.offset_size = width == 0 ? 2 : 2;
    auto bytes = w.build();
    // Counted from the end, this is byte 6 of the 32-byte trailer, the width of an offset entry. 0
    // and 9 lie just outside the widths 1 to 8.
    bytes[bytes.size() - 26] = width;
    EXPECT_EQ(error_of(bytes), "bad trailer widths");
  }
  EXPECT_EQ(error_of(b.build(0, 1'000'001)), "bad object count");
  EXPECT_EQ(error_of(b.build(1)), "bad object count") << "top object not below the count";
  EXPECT_EQ(error_of(b.build(0, 0, 100)), "offset table out of range");
  auto seven = good;
  // Offset 7 points into the 8-byte header, where no object can start.
  seven[seven.size() - 33] = 7;  // the one offset entry's low byte
  EXPECT_EQ(error_of(seven), "object offset out of range");
  auto overflow = good;
  // The trailer's last 8 bytes say where the offset table starts. With all bits set, adding the
  // table's length passes 64 bits.
  for (std::size_t i = 0; i < 8; ++i) overflow[overflow.size() - 8 + i] = 0xFF;
  EXPECT_EQ(error_of(overflow), "offset table overflows");
}

TEST(BinaryPlist, ObjectsAreCheckedAsTheyAreDecoded) {
  struct Case {
    std::vector<std::uint8_t> top;
    const char* message;
  };
  // The high half of a marker is the type and the low half a size. For numbers the size is a power
  // of two, so 0x15 claims 32 bytes. 0x45 claims five data bytes where two follow. The last case
  // claims 2^63 - 1 two-byte characters, which is 2^64 - 2 bytes, and adding the start of the text
  // passes 64 bits.
  const Case cases[] = {
      {{0x01}, "unknown singleton"},
      {{0x15, 0, 0}, "bad int width"},
      {{0x21, 0, 0}, "bad real width"},
      {{0x4F, 0x14, 0}, "bad length marker"},
      {{0x45, 1, 2}, "object runs past its end"},
      {{0x70}, "unknown object type 0x7"},
      {{0xE0}, "unknown object type 0xe"},
      {{0xA1, 5}, "reference out of range"},
      {{0x6F, 0x13, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "length overflows"},
  };
  for (const Case& c : cases) {
    PlistBuilder b;
    b.add(c.top);
    EXPECT_EQ(error_of(b.build()), c.message) << c.message;
  }
  PlistBuilder latin;
  // Byte 0xE9 is not ASCII, yet it is read as Latin-1 and comes out as UTF-8 instead of being
  // refused.
  latin.add({0x51, 0xE9});
  EXPECT_EQ(std::get<std::string>(open_binary_plist(latin.build())->v), "\u00e9");
  PlistBuilder real;
  real.add({0x22, 0x3F, 0xC0, 0x00, 0x00});
  EXPECT_EQ(std::get<PlistReal>(open_binary_plist(real.build())->v).value, 1.5);
  PlistBuilder key;
  // One pair whose key and value both refer to object 1, the integer below.
  key.add({0xD1, 1, 1});
  key.add({0x10, 3});
  EXPECT_EQ(error_of(key.build()), "dictionary key is not a string");
  PlistBuilder repeated;
  // References list all keys before all values, so key 1 appears twice, with values 2 and 3. The
  // later pair wins, giving 2.
  repeated.container(0xD0, {1, 1, 2, 3}, 2);
  repeated.add(PlistBuilder::ascii("k"));
  repeated.add({0x10, 1});
  repeated.add({0x10, 2});
  EXPECT_EQ(std::get<std::uint64_t>(std::get<PlistDictionary>(open_binary_plist(repeated.build())->v).at("k").v), 2u);
}

TEST(BinaryPlist, CyclesDepthAndExpansionAreBounded) {
  PlistBuilder cycle;
  cycle.container(0xA0, {0}, 1);
  EXPECT_EQ(error_of(cycle.build()), "plist contains itself");

  // 64 nested arrays whose innermost is empty decode; one level more does not.
  auto nested = [](int levels) {
    PlistBuilder b;
    // Object i is an array holding only object i + 1, and the empty array added last ends the
    // chain, so the file holds as many objects as levels.
    for (int i = 0; i < levels - 1; ++i) b.container(0xA0, {static_cast<std::uint8_t>(i + 1)}, 1);
    b.add({0xA0});
    return b.build();
  };
  EXPECT_EQ(error_of(nested(64)), "read");
  EXPECT_EQ(error_of(nested(65)), "plist nests too deep");

  // One 1,000-byte string referenced 1,200 times: 1.2 MB from a small file.
  PlistBuilder wide;
  wide.ref_size = 1;
  std::vector<std::uint8_t> string{0x5F, 0x11, 0x03, 0xE8};
  string.resize(4 + 1000, 'x');
  // The length follows as a two-byte integer: 0x04B0 is 1200, as 0x03E8 above is 1000. Each
  // reference takes one byte and names object 1, the string.
  std::vector<std::uint8_t> array{0xAF, 0x11, 0x04, 0xB0};
  array.resize(4 + 1200, 1);
  wide.add(array);
  wide.add(string);
  EXPECT_EQ(error_of(wide.build()), "plist expands too far");
}

TEST(BinaryPlist, ALongListOfReferencesTakesNoRoomBeforeItIsCounted) {
  // An array listing 1,000,001 references to one integer (1 MB): more
  // objects than a plist may decode, refused before room is taken for them.
  PlistBuilder b;
  // The second object starts about a million bytes in, which an offset of two bytes could not
  // express.
  b.offset_size = 4;
  std::vector<std::uint8_t> array{0xAF, 0x12, 0x00, 0x0F, 0x42, 0x41};
  array.resize(array.size() + 1'000'001, 1);
  b.add(std::move(array));
  b.add({0x10, 7});
  const std::vector<std::uint8_t> file = b.build();
  std::string error;
#ifdef TOLVARINE_HEAP_HOOKS
  const std::int64_t peak = peak_heap([&] { error = error_of(file); });
  if (peak >= 0) {
    // The file was built before counting began, so only the reader's own memory counts. Room for a
    // million objects, even at two bytes each, would pass this 1 MiB limit.
    EXPECT_LT(peak, 1 << 20);
  }
#else
  error = error_of(file);
#endif
  EXPECT_EQ(error, "plist expands too far");
}

}  // namespace
}  // namespace tolvarine::core::plist
