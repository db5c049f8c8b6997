/*
 * Installs the built-in sample scores: it writes each PDF and a file of markings under the data
 * root, then records them in the library manifest. The row number ties a score's details, PDF
 * bytes, markings and record ids together, so the tables have to keep the same order. First-time
 * seeding and a reset share one path: files first, then manifest records, then an immediate save,
 * so a failed file write leaves the manifest untouched.
 */
#include "tolvarine/core/library/worker/samples.hpp"

#include <system_error>

#include "library/worker/sample_data.hpp"
#include "tolvarine/base/files.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/library_file.hpp"
#include "tolvarine/core/library/manifest.hpp"
#include "tolvarine/core/sidecar/state.hpp"

namespace tolvarine::core::library {
namespace {

constexpr SampleScore kSamples[] = {
    {"gymnopedie_no1", "gymnopedie_no1.pdf", "Gymnop\u00e9die No. 1", "Erik Satie", "D major",
     "Engraved for Tolvarine with LilyPond from our own source of Satie's 1888 score. Public domain.", 0, 2},
    {"capricho_arabe", "capricho_arabe.pdf", "Capricho \u00c1rabe", "Francisco T\u00e1rrega", "D minor",
     "Engraved for Tolvarine with LilyPond from our own reduction of T\u00e1rrega's 1892 serenata. "
     "CC BY-SA 4.0. Tolvarine's markings are shared under the same licence.",
     1, 4},
    {"bach_partita3_preludio", "bach_partita3_preludio.pdf", "Partita No. 3 in E Major, BWV 1006: Preludio",
     "Johann Sebastian Bach", "E major",
     "Engraved for Tolvarine with LilyPond from our own edition of passages of Bach's 1720 manuscript. "
     "CC BY-SA 3.0. Tolvarine's markings are shared under the same licence.",
     2, 4},
};

// Pages count from 0, so page 3 is the last of a four-page score.
struct Marking {
  std::uint16_t page;
  float x, y;
  std::string_view text;
};
// A few markings per sample: the kind a teacher writes in.
constexpr Marking kMarkings0[] = {{0, 90, 150, "pp, let it ring"}, {0, 300, 480, "breathe"}, {1, 120, 200, "rit."}};
constexpr Marking kMarkings1[] = {
    {0, 80, 160, "tremolo: p a m i"}, {1, 200, 300, "bring out the bass"}, {3, 150, 420, "rall. to the end"}};
constexpr Marking kMarkings2[] = {
    {0, 70, 150, "detach\u00e9, upper half"}, {1, 260, 330, "bariolage: keep E open"}, {3, 140, 400, "broaden"}};
// One entry per row of kSamples: a row without one gets no annotation bytes, and
// seed_sample_scores then fails.
constexpr std::span<const Marking> kMarkings[] = {kMarkings0, kMarkings1, kMarkings2};

// The id depends on its arguments alone, so seeding again gives the same ids. Row 1 with n 2 makes
// 1 * 256 + 2 + 1 = 259, a tail of 000000000103. Ids of one kind stay distinct across rows while n
// is under 256.
std::string record_id(std::string_view kind, std::size_t row, std::size_t n) {
  char tail[13];
  std::snprintf(tail, sizeof tail, "%012zx", row * 256 + n + 1);
  return std::string(kind) + "-01900000-0000-7000-8000-" + tail;
}

}  // namespace

std::span<const SampleScore> sample_score_table() { return kSamples; }

std::span<const std::uint8_t> sample_score_pdf(std::size_t row) { return sample_pdf_bytes(row); }

// Empty bytes stand for a row without markings and for a failed encoding alike.
std::vector<std::uint8_t> sample_score_annotations(std::size_t row) {
  SidecarState state;
  if (row >= std::size(kMarkings)) return {};
  std::size_t n = 0;
  for (const Marking& m : kMarkings[row]) {
    TextData t;
    t.id = record_id("text", row, n++);
    t.author = "Tolvarine";
    t.page_index = m.page;
    t.pos = {m.x, m.y};
    t.text = std::string(m.text);
    t.color = {176, 48, 32, 255};
    state.texts.emplace(t.id, std::move(t));
  }
  // One pencilled arc over the opening bars.
  StrokeData s;
  // The stroke takes the number after the last text: 3 in row 0, whose texts took 0 to 2.
  s.id = record_id("stroke", row, n++);
  s.author = "Tolvarine";
  for (int i = 0; i <= 16; ++i) {
    const float t = static_cast<float>(i) / 16.0f;
    // A parabola through 17 points: x runs from 120 to 360, and y goes from 190 to 150 at the
    // middle (t = 0.5) and back.
    s.points.push_back({120.0f + 240.0f * t, 190.0f - 40.0f * t * (1.0f - t) * 4.0f});
  }
  s.color = {40, 40, 40, 255};
  s.thickness = 1.5f;
  state.strokes.emplace(s.id, std::move(s));
  auto bytes = encode_sidecar(state);
  return bytes ? std::move(*bytes) : std::vector<std::uint8_t>{};
}

Result<std::vector<SeededSample>, std::string> seed_sample_scores(const std::filesystem::path& data_root,
                                                                  std::string_view key) {
  const std::filesystem::path folder = sample_scores_dir(data_root, key);
  // With an error code, a file system failure comes back as a message instead of an exception; a
  // folder already there is no error.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return tl::unexpected(base::utf8_lossy(folder.native()) + ": " + ec.message());
  std::vector<SeededSample> out;
  for (std::size_t row = 0; row < std::size(kSamples); ++row) {
    const auto pdf = sample_score_pdf(row);
    if (pdf.empty()) return tl::unexpected(std::string("the sample scores are missing from this build"));
    const std::filesystem::path pdf_path = folder / std::string(kSamples[row].file_name);
    // The view carries its length because a PDF may hold zero bytes.
    const std::string_view pdf_text(reinterpret_cast<const char*>(pdf.data()), pdf.size());
    if (auto saved = base::save_file(pdf_path, pdf_text); !saved) return tl::unexpected(saved.error());
    const auto annotations = sample_score_annotations(row);
    if (annotations.empty()) return tl::unexpected(std::string("the sample markings could not be written"));
    const std::string_view annotation_text(reinterpret_cast<const char*>(annotations.data()), annotations.size());
    if (auto saved = base::save_file(with_extension(pdf_path, "zelk"), annotation_text); !saved)
      return tl::unexpected(saved.error());
    // The hash is taken from the built-in bytes, not from the saved file; reset_sample_scores
    // finds the manifest's records by it.
    out.push_back({pdf_path, sha256_bytes_hex(pdf), row, kSamples[row].page_count});
  }
  return out;
}

namespace {

std::vector<SampleDescriptor> descriptors(const std::vector<SeededSample>& seeded) {
  std::vector<SampleDescriptor> out;
  for (const SeededSample& s : seeded) {
    const SampleScore& row = kSamples[s.row];
    out.push_back({s.sha256_hash, s.pdf_path, std::string(row.title), std::string(row.composer),
                   std::string(row.key_signature), s.page_count, std::string(row.credit),
                   std::string(kSampleFamilies[row.family])});
  }
  return out;
}

// Writes on the calling thread. The dirty flag is cleared only after a successful write, so a
// failed one leaves it as it was.
Result<void, std::string> save_now(LibraryController& c) {
  auto saved = save_library(c);
  if (!saved) return saved;
  c.dirty = false;
  c.last_saved_at = std::chrono::steady_clock::now();
  return {};
}

}  // namespace

// Success is also the answer when nothing is seeded: an earlier seeding, a score, a watched root
// or replaced_unreadable is each enough to leave disk and manifest alone.
Result<void, std::string> seed_samples_if_empty(LibraryController& c) {
  const UserLibraryManifest& m = c.manifest;
  if (m.samples_seeded || !m.scores.empty() || !m.watched_roots.empty() || c.replaced_unreadable) return {};
  auto seeded = seed_sample_scores(c.data_root, m.user_key);
  if (!seeded) return tl::unexpected(std::move(seeded).error());
  add_sample_score_records(c.manifest, descriptors(*seeded), unix_now());
  mark_library_changed(c);
  return save_now(c);
}

Result<std::vector<SeededSample>, std::string> reset_sample_scores(LibraryController& c) {
  auto seeded = seed_sample_scores(c.data_root, c.manifest.user_key);
  if (!seeded) return seeded;
  add_sample_score_records(c.manifest, descriptors(*seeded), unix_now());
  // Records are matched by content, not path: one with a sample's hash that points elsewhere, or
  // is marked missing, is turned to the fresh copy, and so is every duplicate of it.
  for (ScoreRecord& s : c.manifest.scores)
    for (const SeededSample& sample : *seeded)
      if (s.sha256_hash == sample.sha256_hash) {
        s.file_path = sample.pdf_path;
        s.is_sample = true;
        s.missing = false;
        s.annotated = true;
      }
  mark_library_changed(c);
  if (auto saved = save_now(c); !saved) return tl::unexpected(std::move(saved).error());
  return seeded;
}

}  // namespace tolvarine::core::library
