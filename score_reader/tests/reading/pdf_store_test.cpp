/*
 * Tests how a reading travels inside a PDF: it is stored as JSON in a stream under the catalogue,
 * loaded back, kept or dropped when pages are resaved, and refused when it no longer fits. PDFs
 * pass between the steps as byte strings. The QPDF library alters them in memory, and the qpdf
 * command inspects copies written to a temporary directory, so the result is judged by more than
 * the code that wrote it. What ties a reading to its document is a print of the page tree stored
 * beside it, and many cases change one thing and ask whether the reading is still used.
 */
#include "reading/qpdf_include.hpp"  // first: before any qpdf header
#include "reading/store.hpp"

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <thread>

#include "reading/reading_sample.hpp"
#include "test_paths.hpp"
#include "tolvarine/score_reader/reading/json.hpp"

namespace tolvarine::score_reader {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error, so a caller that depends on
// the content has to check it.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const fs::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The status is what pclose returns, a wait status and not a plain exit code; the tests compare it
// with 0 alone. It is -1 when the command could not be started.
struct Run {
  int status;
  std::string out;
};

// The command goes through the shell, which is why callers put file paths in quotes. Error output
// is discarded, so a failing command shows up as a status other than 0 or as missing text.
Run run(const std::string& command) {
  Run r{-1, {}};
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return r;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
  // The pipe has been read to its end by now, so the child cannot be stuck on a full pipe while
  // pclose waits for it.
  r.status = pclose(pipe);
  return r;
}

// QPDF does not copy the bytes and goes on reading objects from them later, so they must outlive
// the returned document. Input it cannot parse makes it throw.
std::unique_ptr<QPDF> open(std::string_view bytes) {
  auto doc = std::make_unique<QPDF>();
  doc->setSuppressWarnings(true);
  doc->processMemoryFile("test.pdf", bytes.data(), bytes.size());
  return doc;
}

// The order matters: memory output is chosen before the write, and the buffer can be fetched only
// after it. The caller owns that buffer, hence the unique_ptr.
std::string save(QPDF& doc) {
  QPDFWriter w(doc);
  w.setOutputMemory();
  w.write();
  std::unique_ptr<Buffer> b(w.getBuffer());
  return std::string(reinterpret_cast<const char*>(b->getBuffer()), b->getSize());
}

// Changes a document with the PDF library and gives its saved bytes.
template <class F>
std::string changed(std::string_view bytes, F&& change) {
  auto doc = open(bytes);
  change(*doc);
  return save(*doc);
}

// Gives each test a fresh directory, the bytes of a real document of three pages, and a reading
// with one entry for each of those pages.
class PdfStore : public ::testing::Test {
 protected:
  void SetUp() override {
    lily_ = read_file(fs::path(TOLVARINE_TEST_DATA) / "reading" / "three_pages.pdf");
    // Catches a missing sample file here, before it turns into confusing PDF errors in the tests.
    ASSERT_GT(lily_.size(), 1000u);
    // The process id keeps test processes that run side by side out of each other's files.
    dir_ = fs::temp_directory_path() / ("reading_store_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // The count has to match the document's three pages for the reading to load. Just the first
    // entry has content, so empty pages are carried as well.
    pages_ = {testing::sample_page(), PageNotation{}, PageNotation{}};
  }
  void TearDown() override {
    // With an error code, remove_all reports a failure there instead of throwing out of the
    // clean-up.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  fs::path temp(const std::string& name, std::string_view bytes) {
    fs::path p = dir_ / name;
    write_file(p, bytes);
    return p;
  }
  // The object is "trailer" or an object number, and extra is a qpdf option that asks for the
  // stream's data instead of its dictionary.
  std::string show(const fs::path& file, const std::string& object, const char* extra = "") {
    return run("qpdf --show-object=" + object + " " + extra + " '" + file.string() + "'").out;
  }

  std::string lily_;
  fs::path dir_;
  std::vector<PageNotation> pages_;
};

// The object number of "<key> N 0 R" in a dictionary's text.
std::string reference_to(const std::string& dict, const std::string& key) {
  // The space after the key keeps a longer key with the same beginning from matching. For "/Root
  // 12 0 R" the digits start at 6 and end at 8, giving "12". A value that is not a reference of
  // generation 0 gives an empty string.
  std::size_t at = dict.find(key + " ");
  if (at == std::string::npos) return "";
  at += key.size() + 1;
  std::size_t end = dict.find_first_not_of("0123456789", at);
  if (end == at || dict.compare(end, 4, " 0 R") != 0) return "";
  return dict.substr(at, end - at);
}

TEST_F(PdfStore, StoredReadingIsAStreamUnderTheCatalogueAndLoadsBack) {
  auto stored = store_reading_in_pdf(lily_, pages_);
  ASSERT_TRUE(stored) << stored.error();
  fs::path file = temp("stored.pdf", *stored);

  EXPECT_EQ(run("qpdf --check '" + file.string() + "'").status, 0);
  std::string json = run("qpdf --json=2 --json-key=qpdf '" + file.string() + "'").out;
  EXPECT_NE(json.find("\"/TolvarineReading\": \""), std::string::npos);
  EXPECT_NE(json.find("\"/Type\": \"/TolvarineReading\""), std::string::npos);
  EXPECT_NE(json.find("\"/Type\": \"/XRef\""), std::string::npos);  // a cross-reference stream

  // Follows the references from the trailer to the catalogue and on to the stream, the way a PDF
  // reader would find it.
  std::string root = reference_to(show(file, "trailer"), "/Root");
  ASSERT_FALSE(root.empty());
  std::string stream = reference_to(show(file, root), "/TolvarineReading");
  ASSERT_FALSE(stream.empty());
  std::string dict = show(file, stream);
  EXPECT_NE(dict.find("/Type /TolvarineReading"), std::string::npos);
  EXPECT_NE(dict.find("/Filter /FlateDecode"), std::string::npos);
  // Asks for the data after decompression, so it can be compared with the JSON text byte for byte.
  std::string text = show(file, stream, "--filtered-stream-data");
  auto doc = open(*stored);
  Carried expected{1, page_tree_print(*doc), pages_};
  EXPECT_EQ(text, write_reading_json(expected));
  // Storing must leave the print as it was. If the new catalogue entry counted towards it, a
  // reading would stop matching its document by being stored.
  EXPECT_EQ(page_tree_print(*doc), page_tree_print(*open(lily_)));
  EXPECT_EQ(page_tree_print(*doc).size(), 16u);

  auto loaded = load_reading_from_pdf(*doc, 3);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, pages_);
  // The caller's page count must match too: a reading of three pages is not given out for two.
  EXPECT_FALSE(load_reading_from_pdf(*doc, 2));
  EXPECT_FALSE(load_reading_from_pdf_bytes(lily_));
}

TEST_F(PdfStore, StoringAgainReplacesTheOldStream) {
  auto first = store_reading_in_pdf(lily_, pages_);
  ASSERT_TRUE(first);
  std::vector<PageNotation> other(3);
  // One flag sets this reading apart from the first, so the load below shows which of the two
  // survived.
  other[1].text_meter = true;
  auto second = store_reading_in_pdf(*first, other);
  ASSERT_TRUE(second);
  fs::path file = temp("twice.pdf", *second);
  EXPECT_EQ(run("qpdf --check '" + file.string() + "'").status, 0);
  std::string json = run("qpdf --json=2 --json-key=qpdf '" + file.string() + "'").out;
  // Counts streams by their type entry, because an old stream left in the file without a reference
  // would go unnoticed by a load.
  std::size_t count = 0;
  for (std::size_t at = json.find("\"/Type\": \"/TolvarineReading\""); at != std::string::npos;
       at = json.find("\"/Type\": \"/TolvarineReading\"", at + 1))
    ++count;
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(load_reading_from_pdf_bytes(*second), other);
}

// The writer's file identifier comes from the content: two writes of one
// document, a clock second apart, give the same bytes.
TEST_F(PdfStore, TheSameDocumentWritesTheSameBytesAtAnyTime) {
  auto first = store_reading_in_pdf(lily_, pages_);
  ASSERT_TRUE(first) << first.error();
  const auto second_now = [] {
    return std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
  };
  // Waits until the clock shows another whole second, so a time stamp counted in seconds would
  // differ between the two writes.
  const auto written = second_now();
  while (second_now() == written) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  auto again = store_reading_in_pdf(lily_, pages_);
  ASSERT_TRUE(again) << again.error();
  EXPECT_EQ(*first, *again);
  // Resaving without the middle page writes a new file of its own, which must be just as
  // repeatable.
  EXPECT_EQ(resave_pdf(*first, {0, 2}), resave_pdf(*again, {0, 2}));
}

TEST_F(PdfStore, DirectCatalogueValueIsOverwritten) {
  // Puts a number where the stream belongs. Loading treats that as no reading, and storing
  // replaces it instead of failing on it.
  std::string bytes = changed(
      lily_, [](QPDF& doc) { doc.getRoot().replaceKey("/TolvarineReading", QPDFObjectHandle::newInteger(7)); });
  EXPECT_FALSE(load_reading_from_pdf_bytes(bytes));
  auto stored = store_reading_in_pdf(bytes, pages_);
  ASSERT_TRUE(stored) << stored.error();
  EXPECT_EQ(load_reading_from_pdf_bytes(*stored), pages_);
}

TEST_F(PdfStore, TinyReadingIsStoredUncompressed) {
  auto stored = store_reading_in_pdf(lily_, {});
  ASSERT_TRUE(stored);
  fs::path file = temp("tiny.pdf", *stored);
  std::string root = reference_to(show(file, "trailer"), "/Root");
  std::string stream = reference_to(show(file, root), "/TolvarineReading");
  std::string dict = show(file, stream);
  EXPECT_NE(dict.find("/Type /TolvarineReading"), std::string::npos);
  EXPECT_EQ(dict.find("/Filter"), std::string::npos) << dict;
  // With no filter the raw data is the JSON itself. Searching backwards from position 0 can match
  // only there, so this tests the beginning of the text.
  EXPECT_EQ(show(file, stream, "--raw-stream-data").rfind("{\"version\":1,", 0), 0u);
  // A document of three pages does not use a reading of none.
  EXPECT_FALSE(load_reading_from_pdf_bytes(*stored));
  auto doc = open(*stored);
  // For a count of 0 the same stream does load, and gives an empty list rather than no reading.
  EXPECT_EQ(load_reading_from_pdf(*doc, 0), std::vector<PageNotation>{});
}

TEST_F(PdfStore, StoringRefusals) {
  auto not_pdf = store_reading_in_pdf("not a pdf at all", pages_);
  ASSERT_FALSE(not_pdf);
  // Only the beginning is compared, as the rest of the message may vary with the cause.
  EXPECT_EQ(not_pdf.error().rfind("Could not read the PDF: ", 0), 0u);

  // A reading that could never load back is not stored.
  std::vector<PageNotation> bad = pages_;
  // JSON has no number for NaN. The sample page needs at least one staff for this line.
  bad[0].staves[0].x1 = std::numeric_limits<float>::quiet_NaN();
  auto refused = store_reading_in_pdf(lily_, bad);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().rfind("Could not write the reading: ", 0), 0u);
}

// A stored reading that no longer fits the pages, or that breaks a rule of
// the JSON form, is not used; changes outside the pages keep it.
TEST_F(PdfStore, StoredReadingIsUsedOnlyForTheSamePages) {
  auto stored = store_reading_in_pdf(lily_, pages_);
  ASSERT_TRUE(stored);
  // Swaps the stream's text and leaves the rest of the document alone. The null filter marks the
  // new text as uncompressed.
  auto set_reading_text = [&](std::string text) {
    return changed(*stored, [&](QPDF& doc) {
      doc.getRoot()
          .getKey("/TolvarineReading")
          .replaceStreamData(text, QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
    });
  };
  auto doc = open(*stored);
  std::string print = page_tree_print(*doc);
  std::string good = write_reading_json(Carried{1, print, pages_});
  std::string with_null = good;
  // The 11 characters are those of "top":0.125 with its quotes. The sample page must contain that
  // value, since replace throws when the search finds nothing.
  with_null.replace(with_null.find("\"top\":0.125"), 11, "\"top\":null");

  struct Case {
    const char* what;
    std::string bytes;
    bool used;
  };
  const Case cases[] = {
      {"as stored", *stored, true},
      {"uncompressed text", set_reading_text(good), true},
      {"metadata changed",
       changed(*stored,
               [](QPDF& d) {
                 // The title lies outside the page tree, so the print and the reading both stay
                 // valid.
                 d.getTrailer().getKey("/Info").replaceKey("/Title", QPDFObjectHandle::newString("Another title"));
               }),
       true},
      {"page rotated",
       changed(*stored, [](QPDF& d) { QPDFPageDocumentHelper(d).getAllPages()[1].rotatePage(90, true); }), false},
      {"page dropped",
       changed(*stored,
               [](QPDF& d) {
                 QPDFPageDocumentHelper h(d);
                 h.removePage(h.getAllPages()[2]);
               }),
       false},
      {"pages swapped",
       changed(*stored,
               [](QPDF& d) {
                 QPDFPageDocumentHelper h(d);
                 auto p = h.getAllPages();
                 h.removePage(p[0]);
                 // Passing false appends the page, so pages 1, 2, 3 become 2, 3, 1. The count
                 // still fits, and it is the print that has to tell the difference.
                 h.addPage(p[0], false);
               }),
       false},
      {"media box changed",
       changed(*stored,
               [](QPDF& d) {
                 QPDFObjectHandle(d.getAllPages()[0]).replaceKey("/MediaBox", QPDFObjectHandle::parse("[0 0 300 400]"));
               }),
       false},
      {"crop box added",
       changed(
           *stored,
           [](QPDF& d) {
             QPDFObjectHandle(d.getAllPages()[2]).replaceKey("/CropBox", QPDFObjectHandle::parse("[10 10 200 300]"));
           }),
       false},
      {"content changed",
       changed(
           *stored,
           [](QPDF& d) {
             // These operators save and restore the graphics state and draw nothing. The page
             // looks the same, yet the reading is dropped, because the print goes by content and
             // not by appearance.
             QPDFPageObjectHelper(d.getAllPages()[0]).addPageContents(QPDFObjectHandle::newStream(&d, "q Q"), false);
           }),
       false},
      {"version 2", set_reading_text(R"({"version":2,"print":")" + print + R"(","pages":[{},{},{}]})"), false},
      {"other print", set_reading_text(write_reading_json(Carried{1, "0000000000000000", pages_})), false},
      {"null in a float", set_reading_text(with_null), false},
      {"missing field", set_reading_text(R"({"version":1,"print":")" + print + R"("})"), false},
      {"broken JSON", set_reading_text(good.substr(0, good.size() - 1)), false},
      {"trailing text", set_reading_text(good + " x"), false},
      {"not a stream",
       changed(*stored,
               [](QPDF& d) { d.getRoot().replaceKey("/TolvarineReading", QPDFObjectHandle::newString("{}")); }),
       false},
      {"broken stream",
       changed(*stored,
               [](QPDF& d) {
                 // The data claims to be deflated but is not, so decoding fails. That has to end
                 // as no reading, not as an exception that leaves the load.
                 d.getRoot()
                     .getKey("/TolvarineReading")
                     .replaceStreamData("garbage", QPDFObjectHandle::newName("/FlateDecode"),
                                        QPDFObjectHandle::newNull());
               }),
       false},
  };
  for (const Case& c : cases) {
    auto loaded = load_reading_from_pdf_bytes(c.bytes);
    // Compares both ways: a reading wrongly accepted fails the case just as one wrongly refused
    // does.
    EXPECT_EQ(loaded.has_value(), c.used) << c.what;
    if (loaded) {
      EXPECT_EQ(*loaded, pages_) << c.what;
    }
  }
}

TEST_F(PdfStore, FingerprintOfPagesWithoutOrWithBrokenContent) {
  std::string base = page_tree_print(*open(lily_));
  std::string no_content = changed(lily_, [](QPDF& d) { QPDFObjectHandle(d.getAllPages()[0]).removeKey("/Contents"); });
  // Relies on the first page's /Contents being a single stream and not an array, as it is replaced
  // in place.
  std::string broken = changed(lily_, [](QPDF& d) {
    QPDFObjectHandle(d.getAllPages()[0])
        .getKey("/Contents")
        .replaceStreamData("garbage", QPDFObjectHandle::newName("/FlateDecode"), QPDFObjectHandle::newNull());
  });
  std::string a = page_tree_print(*open(no_content));
  std::string b = page_tree_print(*open(broken));
  EXPECT_NE(a, base);
  EXPECT_NE(b, base);
  // Missing content and content that cannot be decoded each get a print of their own, so one is
  // not mistaken for the other or for the intact document.
  EXPECT_NE(a, b);
  EXPECT_EQ(b, page_tree_print(*open(broken)));
  for (char c : a) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
}

TEST_F(PdfStore, ResaveKeepsTheChosenPagesInDocumentOrder) {
  auto doc = open(lily_);
  std::vector<std::string> contents;
  for (auto& page : QPDFPageDocumentHelper(*doc).getAllPages()) {
    std::string all;
    // A page may spread its content over several streams, so they are joined. The data is decoded,
    // which keeps the comparison independent of how each file compresses it.
    for (auto& s : page.getPageContents()) {
      auto data = s.getStreamData();
      all.append(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    }
    contents.push_back(all);
  }

  // The request is out of order and names page 2 twice. The result has pages 0 and 2, once each,
  // in the document's order.
  auto kept = resave_pdf(lily_, {2, 0, 2});
  ASSERT_TRUE(kept) << kept.error();
  fs::path file = temp("kept.pdf", *kept);
  EXPECT_EQ(run("qpdf --check '" + file.string() + "'").status, 0);
  EXPECT_EQ(run("qpdf --show-npages '" + file.string() + "'").out, "2\n");
  auto out = open(*kept);
  auto pages = QPDFPageDocumentHelper(*out).getAllPages();
  ASSERT_EQ(pages.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    std::string all;
    for (auto& s : pages[i].getPageContents()) {
      auto data = s.getStreamData();
      all.append(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    }
    // Output page 0 comes from source page 0 and output page 1 from source page 2.
    EXPECT_EQ(all, contents[i == 0 ? 0 : 2]);
  }
  // The dropped page's content is gone from the file.
  std::string json = run("qpdf --json=2 --json-key=pages '" + file.string() + "'").out;
  EXPECT_EQ(json.find("\"pageposfrom1\": 3"), std::string::npos);

  auto all = resave_pdf(lily_, {0, 1, 2});
  ASSERT_TRUE(all);
  EXPECT_EQ(QPDFPageDocumentHelper(*open(*all)).getAllPages().size(), 3u);

  // A stored reading stays while every page does, and leaves with any page.
  auto stored = store_reading_in_pdf(lily_, pages_);
  ASSERT_TRUE(stored) << stored.error();
  // Reversed indexes still cover the whole document, so the pages keep their order and the reading
  // stays valid.
  auto every = resave_pdf(*stored, {2, 1, 0});
  ASSERT_TRUE(every) << every.error();
  EXPECT_EQ(load_reading_from_pdf_bytes(*every), pages_);
  auto some = resave_pdf(*stored, {0, 2});
  ASSERT_TRUE(some) << some.error();
  EXPECT_FALSE(open(*some)->getRoot().hasKey("/TolvarineReading"));
  // A stream's dictionary is not packed into a compressed object stream, so a leftover reading
  // would show its type name in the raw bytes even with no reference to it.
  EXPECT_EQ(some->find("TolvarineReading"), std::string::npos);

  struct Case {
    std::vector<std::size_t> indexes;
    const char* error;
  };
  // One index out of range refuses the whole request, even beside a valid one, and so does an
  // empty list.
  const Case refusals[] = {{{3}, "No such pages in a file of 3."},
                           {{}, "No such pages in a file of 3."},
                           {{0, 7}, "No such pages in a file of 3."}};
  for (const Case& c : refusals) {
    auto r = resave_pdf(lily_, c.indexes);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), c.error);
  }
  auto bad = resave_pdf("%PDF-nothing", {0});
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().rfind("Could not read the PDF: ", 0), 0u);
}

TEST_F(PdfStore, ProducerText) {
  auto lily = open(lily_);
  std::string text = pdf_producer_text(*lily);
  EXPECT_EQ(text.rfind("LilyPond 2.", 0), 0u) << text;
  EXPECT_NE(text.find(" \u00b7 "), std::string::npos) << text;

  // A missing value leaves its key out. The flag chooses whether the information dictionary sits
  // directly in the trailer or is an object referred to from it; both must be read.
  auto with_info = [&](std::optional<std::string> creator, std::optional<std::string> producer, bool direct) {
    std::string bytes = changed(lily_, [&](QPDF& d) {
      auto info = QPDFObjectHandle::newDictionary();
      if (creator) info.replaceKey("/Creator", QPDFObjectHandle::newString(*creator));
      if (producer) info.replaceKey("/Producer", QPDFObjectHandle::newString(*producer));
      d.getTrailer().replaceKey("/Info", direct ? info : d.makeIndirectObject(info));
    });
    return pdf_producer_text(*open(bytes));
  };
  // The length is given because the text contains zero bytes, at which a plain C string would end.
  const std::string utf16_bom_sibelius = std::string("\xFE\xFF\x00S\x00i\x00\xE9", 8);
  struct Case {
    std::optional<std::string> creator, producer;
    bool direct;
    std::string want;
  };
  // Equal texts appear once, control characters and outer blanks go, and bytes without a Unicode
  // mark are read in the PDF's own encoding, where 0x8d is an opening quote. The limit is 255
  // characters, not bytes: 200 + 3 for the separator + 52. The split literal keeps the F of Finale
  // from being read as part of the hex escape before it.
  const Case cases[] = {
      {"Sibelius", "Sibelius", false, "Sibelius"},
      {utf16_bom_sibelius, "Acrobat \x8d Distiller", false, "Si\u00e9 \u00b7 Acrobat \u201c Distiller"},
      {std::nullopt, " \n ", false, ""},
      {"\xEF\xBB\xBF"
       "Finale\x01 2014 ",
       std::nullopt, true, "Finale 2014"},
      {std::string(300, 'a'), "b", false, std::string(255, 'a')},
      {std::string(200, 'a'), std::string(200, 'b'), false, std::string(200, 'a') + " \u00b7 " + std::string(52, 'b')},
      {std::nullopt, std::nullopt, true, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(with_info(c.creator, c.producer, c.direct), c.want);
}

TEST_F(PdfStore, FilesAreReplacedThroughATemporaryFile) {
  fs::path file = temp("score.pdf", lily_);
  auto ok = store_reading_in_pdf_file(file, pages_);
  ASSERT_TRUE(ok) << ok.error();
  EXPECT_EQ(load_reading_from_pdf_bytes(read_file(file)), pages_);
  // On success the temporary file has taken the place of the original, so nothing may remain under
  // its name.
  EXPECT_FALSE(fs::exists(file.string() + ".part"));

  fs::path junk = temp("junk.pdf", "not a pdf");
  auto refused = store_reading_in_pdf_file(junk, pages_);
  ASSERT_FALSE(refused);
  // A refused store must leave the original as it was, byte for byte, with no partial file beside
  // it.
  EXPECT_EQ(read_file(junk), "not a pdf");
  EXPECT_FALSE(fs::exists(junk.string() + ".part"));
  EXPECT_FALSE(store_reading_in_pdf_file(dir_ / "missing.pdf", pages_));
}

}  // namespace
}  // namespace tolvarine::score_reader
