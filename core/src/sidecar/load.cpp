// The versioned loader. Every layout is a run of the one field list, so the
// bytes are read once along that list and each layout's outcome follows from
// how far the read got: layout N reads the bytes when the first fields it has
// read in full, and a strict read also needs them to end at the last byte.
// Three runs cover all 29 layouts: the list itself, the list with nine-field
// fingerboards from position 19 on (versions 12 to 25, which share the first
// 18 fields), and the list without `embedded_pdf` (version 0). The order of
// trial stays newest first, strict before lenient; only the repeated reading
// of the shared fields is saved, so a file that reads under no layout costs a
// few passes over its bytes rather than 58.

#include "tolvarine/core/sidecar/load.hpp"

#include <cstring>
#include <utility>

#include "sidecar/fields.hpp"

namespace tolvarine::core {
namespace {

// One read along a run of the field list, stopped at the first failure.
struct Scan {
  SidecarState state;
  RecordMap<ViolinFingerboardDataV1> fingerboards_v1;
  std::size_t last = 0;                                        // position of the last field read in full
  std::array<std::size_t, kSidecarFieldCount + 1> end{};       // end[p]: offset behind field p
  std::array<std::size_t, kSidecarFieldCount + 1> forgiven{};  // forgiven[p]: record fields dropped up to p
  DecodeError error;                                           // the failure that stopped the read
};

enum class Run { Fields, FingerboardsV1, WithoutEmbeddedPdf };

void run_scan(Scan& scan, ByteView bytes, std::size_t offset, std::size_t first, std::size_t last, Run run) {
  Reader r(bytes.subspan(offset));
  scan.last = first - 1;
  for (std::size_t p = first; p <= last; ++p) {
    bool ok = true;
    if (run == Run::WithoutEmbeddedPdf && p == kEmbeddedPdfField) {
      // not in the layout: nothing to read
    } else if (run == Run::FingerboardsV1 && p == kViolinFingerboardsField) {
      ok = read_value(r, scan.fingerboards_v1);
    } else {
      ok = kSidecarFields[p - 1].read(r, scan.state);
    }
    if (!ok) {
      scan.error = r.error();
      return;
    }
    scan.last = p;
    scan.end[p] = offset + r.position();
    scan.forgiven[p] = r.forgiven();
  }
}

std::optional<std::size_t> front_len(const Scan& scan) {
  if (scan.last < kLigadosField) return std::nullopt;
  std::size_t n = 0;
  for (std::size_t p = 1; p <= kLigadosField; ++p) n += kSidecarFields[p - 1].len(scan.state);
  return n;
}

// The trial of every layout on one byte sequence.
class Trials {
 public:
  explicit Trials(ByteView bytes) : bytes_(bytes) { run_scan(fields_, bytes_, 0, 1, kSidecarFieldCount, Run::Fields); }

  // The error of reading the bytes as the layout, or none when it reads them.
  std::optional<DecodeError> failure(const SidecarLayout& layout, bool strict) {
    const Scan* scan = &fields_;
    if (!layout.has_embedded_pdf) {
      scan = &oldest();
    } else if (layout.fingerboards_v1) {
      if (fields_.last < kViolinFingerboardsField - 1) return fields_.error;
      scan = &fingerboards_v1();
    }
    if (scan->last < layout.last_field) return scan->error;
    if (strict && scan->end[layout.last_field] != bytes_.size()) return DecodeError::bytes_remaining();
    return std::nullopt;
  }

  // The first layout, newest first, that reads the bytes.
  const SidecarLayout* first_match(bool strict) {
    for (const SidecarLayout& layout : kSidecarLayouts)
      if (!failure(layout, strict)) return &layout;
    return nullptr;
  }

  // The record of a layout that read the bytes, brought up to date. Moves the
  // fields out: the trials end here.
  SidecarState take(const SidecarLayout& layout) {
    SidecarLayoutRecord record;
    record.layout = &layout;
    for (std::size_t p = 1; p <= layout.last_field; ++p) {
      if (!layout.has_field(p)) continue;
      Scan& from = !layout.has_embedded_pdf                                  ? oldest()
                   : layout.fingerboards_v1 && p >= kViolinFingerboardsField ? fingerboards_v1()
                                                                             : fields_;
      kSidecarFields[p - 1].move(record.fields, from.state);
    }
    if (layout.fingerboards_v1) record.violin_fingerboards_v1 = std::move(fingerboards_v1().fingerboards_v1);
    if (layout.is_current()) return std::move(record.fields);
    return migrate_sidecar(std::move(record));
  }

  // The length of the fields up to `ligados` as read, or none when they do
  // not read.
  std::optional<std::size_t> front() const { return front_len(fields_); }

  // Whether reading the layout's fields dropped a record field that may be
  // missing; the layout has read the bytes.
  bool forgave(const SidecarLayout& layout) {
    if (!layout.has_embedded_pdf) return oldest().forgiven[layout.last_field] > 0;
    if (!layout.fingerboards_v1) return fields_.forgiven[layout.last_field] > 0;
    return fields_.forgiven[kViolinFingerboardsField - 1] + fingerboards_v1().forgiven[layout.last_field] > 0;
  }

 private:
  Scan& fingerboards_v1() {
    if (!v1_) {
      v1_.emplace();
      run_scan(*v1_, bytes_, fields_.end[kViolinFingerboardsField - 1], kViolinFingerboardsField,
               sidecar_layout(25).last_field, Run::FingerboardsV1);
    }
    return *v1_;
  }
  Scan& oldest() {
    if (!v0_) {
      v0_.emplace();
      run_scan(*v0_, bytes_, 0, 1, sidecar_layout(0).last_field, Run::WithoutEmbeddedPdf);
    }
    return *v0_;
  }

  ByteView bytes_;
  Scan fields_;
  std::optional<Scan> v1_;
  std::optional<Scan> v0_;
};

const SidecarLayout& current_layout() { return kSidecarLayouts.front(); }

}  // namespace

Decoded<SidecarState> decode_sidecar_layout(const SidecarLayout& layout, ByteView bytes, bool strict) {
  Trials trials(bytes);
  if (auto error = trials.failure(layout, strict)) return unexpected(std::move(*error));
  return trials.take(layout);
}

std::optional<std::size_t> read_through_ligados_prefix(ByteView bytes) {
  Scan scan;
  run_scan(scan, bytes, 0, 1, kLigadosField, Run::Fields);
  return front_len(scan);
}

std::optional<Bytes> strip_blob_list_after_ligados(ByteView bytes, std::size_t front_len) {
  const std::size_t n = bytes.size();
  if (front_len > n) return std::nullopt;
  if (front_len == n) return Bytes(bytes.begin(), bytes.end());
  auto u64_at = [&](std::size_t at) {
    std::uint64_t v;
    std::memcpy(&v, bytes.data() + at, 8);
    return v;
  };
  if (n - front_len < 8) return std::nullopt;
  const std::uint64_t count = u64_at(front_len);
  std::size_t p = front_len + 8;
  // Each blob takes at least 8 bytes, so a huge count ends at the end of input.
  for (std::uint64_t i = 0; i < count; ++i) {
    if (n - p < 8) return std::nullopt;
    const std::uint64_t len = u64_at(p);
    if (len > n - p - 8) return std::nullopt;
    p += 8 + static_cast<std::size_t>(len);
  }
  Bytes out;
  out.reserve(front_len + (n - p));
  out.insert(out.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(front_len));
  out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(p), bytes.end());
  return out;
}

namespace {

// One pass of the trials, newest layout first; the lenient pass ends with
// JSON.
Decoded<LoadedSidecar> load_pass(Trials& trials, ByteView bytes, bool strict) {
  if (const SidecarLayout* layout = trials.first_match(strict)) {
    const bool forgiven = trials.forgave(*layout);
    return LoadedSidecar{trials.take(*layout), layout, strict ? SidecarPass::Strict : SidecarPass::Lenient, forgiven};
  }
  if (!strict)
    if (auto json = read_sidecar_json(bytes)) return LoadedSidecar{std::move(*json), nullptr, SidecarPass::Json, false};
  return unexpected(*trials.failure(current_layout(), strict));
}

}  // namespace

Decoded<LoadedSidecar> load_sidecar_any_version(ByteView bytes, bool strict) {
  Trials trials(bytes);
  return load_pass(trials, bytes, strict);
}

Decoded<LoadedSidecar> load_sidecar_traced(ByteView bytes) {
  // The strict and the lenient pass share one reading of the bytes.
  Trials trials(bytes);
  if (auto strict = load_pass(trials, bytes, true)) return strict;

  // Some old files carry a list of blobs right behind `ligados`: cut it out and
  // try strictly again. A front that ends at the last byte leaves nothing to cut.
  if (auto front = trials.front(); front && *front != bytes.size()) {
    if (auto cut = strip_blob_list_after_ligados(bytes, *front)) {
      if (auto repaired = load_sidecar_any_version(*cut, true)) {
        repaired->pass = SidecarPass::Repaired;
        return repaired;
      }
    }
  }

  return load_pass(trials, bytes, false);
}

Decoded<SidecarState> load_sidecar(ByteView bytes) {
  auto loaded = load_sidecar_traced(bytes);
  if (!loaded) return unexpected(std::move(loaded.error()));
  return std::move(loaded->state);
}

std::optional<Bytes> check_archived_annotations(ByteView bytes, bool repair) {
  std::optional<Bytes> chosen;
  if (repair)
    if (const auto front = read_through_ligados_prefix(bytes)) {
      chosen = strip_blob_list_after_ligados(bytes, *front);
      if (!chosen) return std::nullopt;
    }
  if (!chosen) chosen = Bytes(bytes.begin(), bytes.end());
  if (!load_sidecar(*chosen)) return std::nullopt;
  return chosen;
}

}  // namespace tolvarine::core
