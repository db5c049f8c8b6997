// The library list is searched each frame it is drawn; a watched folder is
// synced on every return to the library; a PDF's metadata is sniffed as it
// enters. Targets: a query over 10,000 scores under 1 ms (through the cache
// the library keeps), an unchanged sync
// of 10,000 nested PDFs under 1 s, the sniffer on a 200-page PDF under 20 ms.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/search.hpp"
#include "tolvarine/core/library/sniffer.hpp"
#include "tolvarine/core/library/sync.hpp"

namespace {

using namespace tolvarine::core::library;
namespace fs = std::filesystem;

// Makes the same n records on each call: the generator has a fixed seed and is drawn twice per
// record, for the title and then the date. The other fields cycle with i, so record 1 is a
// Romantic piece by Chopin in c-moll, tagged recital. All records share one placeholder hash,
// which BM_ApplySync replaces.
std::vector<ScoreRecord> library_of(std::size_t n) {
  static constexpr const char* composers[] = {"Johann Sebastian Bach", "Frédéric Chopin", "Erik Satie",
                                              "Francisco Tárrega",     "Clara Schumann",  ""};
  static constexpr const char* keys[] = {"D major", "c-moll", "E minor", "Bb major"};
  std::mt19937 rng(7);
  std::vector<ScoreRecord> scores;
  scores.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    ScoreRecord s = new_score_record(
        "score_" + std::to_string(i),
        "/home/ann/Scores/Folder " + std::to_string(i % 40) + "/Piece " + std::to_string(i) + ".pdf",
        std::string(64, 'a'));
    // 500 numbers and two styles give at most 1,000 different titles, so 10,000 records hold many
    // ties for a sort by title.
    s.title = "Étude No. " + std::to_string(rng() % 500) + " in the " + (i % 3 ? "Romantic" : "Baroque") + " style";
    s.composers = {composers[i % 6]};
    s.tags = {"#practice", i % 2 ? "recital" : "jazz"};
    s.genres = {i % 3 ? "Romantic" : "Baroque"};
    // The cycle has four keys, so c-moll falls on i = 1, 5, 9 and so on. Those are odd, and
    // therefore each c-moll record also has the recital tag.
    s.key_signature = keys[i % 4];
    s.notes = "Fingering from the second edition; watch the turn in bar 12.";
    s.rating = static_cast<std::uint8_t>(i % 6);
    s.date_added = rng() % 100000;
    scores.push_back(std::move(s));
  }
  return scores;
}

// Searches without a cache, so each iteration pays the full cost of the query over all records.
// The found counter shows how many records matched, which helps to tell a faster search from one
// that returns less.
void BM_SearchScores(benchmark::State& state, const char* text, LibrarySortKey key) {
  const auto scores = library_of(10000);
  LibraryQuery q;
  q.text = text;
  std::size_t found = 0;
  for (auto _ : state) {
    auto r = search_scores(scores, q, false, key);
    found = r.size();
    benchmark::DoNotOptimize(r.data());
  }
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK_CAPTURE(BM_SearchScores, no_words_by_title, "", LibrarySortKey::Title)->Unit(benchmark::kMicrosecond);
// The query is typed without the accent that the titles carry in Étude, and its second word
// appears in the composer, not the title.
BENCHMARK_CAPTURE(BM_SearchScores, two_words_by_title, "etude chopin", LibrarySortKey::Title)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchScores, key_and_word_by_composer, "c minor recital", LibrarySortKey::Composer)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchScores, rare_word_by_date, "bar 12", LibrarySortKey::DateAdded)
    ->Unit(benchmark::kMicrosecond);

// The list as the library screen searches it: through the cache its holder
// keeps, made again only when the library changes.
void BM_SearchScoresCached(benchmark::State& state, const char* text, LibrarySortKey key) {
  const auto scores = library_of(10000);
  LibraryQuery q;
  q.text = text;
  ScoreSearchCache cache;
  std::size_t found = 0;
  for (auto _ : state) {
    // The last argument stays 1 throughout, as for a library that does not change. The cache lives
    // outside the loop, so only the first iteration meets it empty.
    auto r = search_scores(scores, q, false, key, cache, 1);
    found = r.size();
    benchmark::DoNotOptimize(r.data());
  }
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK_CAPTURE(BM_SearchScoresCached, no_words_by_title, "", LibrarySortKey::Title)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchScoresCached, two_words_by_title, "etude chopin", LibrarySortKey::Title)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchScoresCached, key_and_word_by_composer, "c minor recital", LibrarySortKey::Composer)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchScoresCached, rare_word_by_date, "bar 12", LibrarySortKey::DateAdded)
    ->Unit(benchmark::kMicrosecond);

// 10,000 PDFs in 100 folders of 100 (two levels deep), with annotation
// files beside a tenth of them, synced against records that match.
void BM_SyncUnchanged(benchmark::State& state) {
  const fs::path root_path = fs::temp_directory_path() / ("library_bench_" + std::to_string(::getpid()));
  fs::remove_all(root_path);
  WatchedDirectoryRoot root{"root_b", root_path, "bench", true, true, std::nullopt, 0};
  std::vector<ScoreRecord> scores;
  for (int f = 0; f < 100; ++f) {
    // Integer division groups the folders by ten: folder 37 lies in Set 3/Folder 37.
    const fs::path rel_folder = fs::path("Set " + std::to_string(f / 10)) / ("Folder " + std::to_string(f));
    fs::create_directories(root_path / rel_folder);
    for (int i = 0; i < 100; ++i) {
      const fs::path rel = rel_folder / ("Piece " + std::to_string(i) + ".pdf");
      // The text holds both counters, so no two files have the same contents or the same hash.
      std::ofstream(root_path / rel) << "%PDF-1.4 " << f << " " << i;
      if (i % 10 == 0) std::ofstream(root_path / rel_folder / ("Piece " + std::to_string(i) + ".zelk")) << "marks";
    }
  }
  // A first sync against no records reports the files as added, and those records become the
  // library for the timed syncs. They are given ids here, each one unique.
  auto first = sync_watched_root(root, {root}, {});
  for (std::size_t i = 0; i < first->added.size(); ++i) {
    first->added[i].id = "s" + std::to_string(i);
    scores.push_back(first->added[i]);
  }
  // The flag has to agree with the annotation files written above, or the records would not match
  // the disk. Those exist where the piece number divides by ten: for Piece 30.pdf, the text after
  // the first six characters of the stem is 30, so the flag is set; Piece 7.pdf already fails the
  // test on its ending.
  for (auto& s : scores)
    s.annotated = s.relative_path->filename().string().ends_with("0.pdf") &&
                  (s.relative_path->filename().string() == "Piece 0.pdf" ||
                   std::stoi(s.relative_path->stem().string().substr(6)) % 10 == 0);
  std::size_t changes = 0;
  for (auto _ : state) {
    auto r = sync_watched_root(root, {root}, scores);
    // Shown as a counter so that a run can be checked: zero means that the tree was indeed found
    // unchanged.
    changes = r->changes.size();
    benchmark::DoNotOptimize(r);
  }
  state.counters["files"] = static_cast<double>(scores.size());
  state.counters["changes"] = static_cast<double>(changes);
  fs::remove_all(root_path);
}
BENCHMARK(BM_SyncUnchanged)->Unit(benchmark::kMillisecond)->Iterations(5);

// A scan's result of 50,000 new files in a watched folder (and as many
// records already in the library, 1,000 of them moved and 1,000 gone), written
// into the library a slice at a time as the window does. Targets: linear in
// the records; no slice past 100 ms ("slowest_slice_ms").
void BM_ApplySync(benchmark::State& state) {
  const std::size_t n = static_cast<std::size_t>(state.range(0));
  UserLibraryManifest library = new_user_library_manifest("bench");
  library.watched_roots.push_back({"root_b", "/scores", "bench", true, true, std::nullopt, 0});
  library.scores = library_of(n);
  std::vector<SyncChange> changes;
  std::vector<ScoreRecord> added;
  for (std::size_t i = 0; i < n; ++i) {
    // Each old record gets a hash of its own in place of the shared one, so that records cannot be
    // taken for one another by content.
    library.scores[i].sha256_hash = sha256_bytes_hex(tolvarine::base::byte_span("old " + std::to_string(i)));
    library.scores[i].root_id = "root_b";
    library.scores[i].relative_path = "Old/Piece " + std::to_string(i) + ".pdf";
    const fs::path rel = "New/Piece " + std::to_string(i) + ".pdf";
    // No files are on disk for this benchmark; the hash is taken from the relative path, which is
    // unique for each i.
    ScoreRecord r = new_score_record("", "/scores" / rel, sha256_bytes_hex(tolvarine::base::byte_span(rel.native())));
    r.root_id = "root_b";
    r.relative_path = rel;
    // The change must be built before the record is moved into the list on the next line, because
    // it copies the record's path and hash.
    changes.emplace_back(SyncAdded{r.file_path, "root_b", rel, r.sha256_hash, 10, 1});
    added.push_back(std::move(r));
    // Remainders 1 and 2 pick different records, so none is both missing and moved. With n =
    // 50,000 each case occurs 1,000 times.
    if (i % 50 == 1) changes.emplace_back(SyncMissing{library.scores[i].id, library.scores[i].file_path});
    if (i % 50 == 2)
      changes.emplace_back(SyncMoved{library.scores[i].id, library.scores[i].file_path, "/scores/Moved/x.pdf",
                                     "Moved/x" + std::to_string(i) + ".pdf", 10, 1});
  }
  double slowest = 0;
  std::size_t slices = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Applying the changes alters the manifest, so each iteration starts from a new copy, made off
    // the clock.
    UserLibraryManifest m = library;
    SyncApplication application(changes, added);
    state.ResumeTiming();
    // Each call is given 25 ms and returns true once all is applied. Each slice is timed by
    // itself, because the longest one is what would hold up a window; the slowest is kept over all
    // iterations of the run.
    for (bool done = false; !done;) {
      const auto start = std::chrono::steady_clock::now();
      done = application.apply_slice(m, std::chrono::milliseconds(25));
      slowest = std::max(slowest,
                         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      ++slices;
    }
    // The n old records and n added ones must all be there, 100,000 for n = 50,000: missing and
    // moved records stay in the list.
    if (m.scores.size() != 2 * n) std::abort();
  }
  state.counters["slowest_slice_ms"] = slowest;
  state.counters["slices"] = static_cast<double>(slices) / static_cast<double>(state.iterations());
  state.SetComplexityN(state.range(0));
}
// Range fills in powers of two between its ends, so the sizes are 12,500, 16,384, 32,768 and
// 50,000. Complexity fits a growth curve to their times, using the n set in the benchmark.
BENCHMARK(BM_ApplySync)->RangeMultiplier(2)->Range(12'500, 50'000)->Unit(benchmark::kMillisecond)->Complexity();

// A 200-page PDF of the usual form: uncompressed page dictionaries, the
// document information at the end.
void BM_SniffLargePdf(benchmark::State& state) {
  std::string pdf = "%PDF-1.7\n";
  for (int p = 0; p < 200; ++p) {
    // Pages take object numbers 10 to 209 and their streams 300 to 499, clear of objects 1 and 2
    // below.
    pdf += std::to_string(p + 10) + " 0 obj << /Type /Page /Parent 2 0 R /Contents " + std::to_string(p + 300) +
           " 0 R >> endobj\n";
    pdf += std::to_string(p + 300) + " 0 obj << /Length 20000 /Filter /FlateDecode >> stream\n";
    // The streams are filler letters that add up to about 4 MB, all of it ahead of the title and
    // author that the sniffer is to find.
    pdf += std::string(20000, static_cast<char>('A' + p % 26)) + "\nendstream endobj\n";
  }
  pdf += "2 0 obj << /Type /Pages /Count 200 >> endobj\n";
  pdf += "1 0 obj << /Title (Partita No. 3 in E Major, BWV 1006: Preludio) /Author (J. S. Bach) >> endobj\n%%EOF\n";
  const PdfBytes bytes(reinterpret_cast<const std::uint8_t*>(pdf.data()), pdf.size());
  for (auto _ : state) {
    auto m = sniff_score_metadata("Strings/Bach/partita.pdf", bytes);
    benchmark::DoNotOptimize(m);
  }
  state.counters["bytes"] = static_cast<double>(pdf.size());
}
BENCHMARK(BM_SniffLargePdf)->Unit(benchmark::kMillisecond);

}  // namespace
