#pragma once
// ZIP files over libzip: a reader that lists a file's entries from its
// central directory and reads any entry through the guard of limits.hpp, a
// gzip stream read through the same guard, and a writer of new ZIP files
// whose entries are written in order with a fixed time stamp.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/containers/limits.hpp"

namespace tolvarine::core::containers {

struct ZipEntryInfo {
  std::string name;  // UTF-8; a name that is not UTF-8 is read as code page 437
  std::uint64_t index = 0;
  std::uint64_t compressed_size = 0;
  std::uint64_t size = 0;  // as the directory declares it
  bool is_link = false;    // a symbolic link by its Unix attributes
  bool operator==(const ZipEntryInfo&) const = default;
};

// Where the bytes of one entry go, step by step; a failure ends the read
// with that text as an Io error.
using ChunkSink = std::function<Result<void, std::string>(std::span<const std::uint8_t>)>;

class ZipReader {
 public:
  // Opens the file and reads its central directory only. A file that cannot
  // be opened is Io (the system's text); one whose directory does not read
  // is Decompress (the ZIP reader's text).
  static Result<ZipReader, ContainerError> open(const std::filesystem::path& path);
  ZipReader(ZipReader&&) noexcept;
  ZipReader& operator=(ZipReader&&) noexcept;
  ~ZipReader();

  // Every entry in directory order.
  const std::vector<ZipEntryInfo>& entries() const { return entries_; }
  const ZipEntryInfo* find(std::string_view name) const;

  // The entry's expanded bytes, counted against `limits` and `total` after
  // every step; a read failure is Decompress ("<name>: <reason>"), a crossed
  // limit ExpandsTooFar (the name). A declared size above the entry limit
  // fails before anything is read.
  Result<std::vector<std::uint8_t>, ContainerError> read(const ZipEntryInfo& entry, const ImportLimits& limits,
                                                         std::uint64_t& total) const;
  // The same, each step handed to `sink` once it passed the limits; the
  // number of bytes read.
  Result<std::uint64_t, ContainerError> copy(const ZipEntryInfo& entry, const ImportLimits& limits,
                                             std::uint64_t& total, const ChunkSink& sink) const;

 private:
  ZipReader() = default;
  struct Archive;
  std::unique_ptr<Archive> archive_;
  std::vector<ZipEntryInfo> entries_;
};

// A gzip stream held in memory, decompressed through a 32 KiB input buffer
// under the limits, its compressed size being the length of `bytes`; a
// damaged stream is Decompress ("<name>: <reason>").
Result<std::vector<std::uint8_t>, ContainerError> read_gzip_bounded(std::span<const std::uint8_t> bytes,
                                                                    const ImportLimits& limits, std::uint64_t& total,
                                                                    std::string_view name);

// Writes a new ZIP file at `path` when finished (replacing what is there).
// Every entry has the time 1980-01-01 00:00, no permissions, no encryption,
// a UTF-8 name, and is written in the order added.
class ZipWriter {
 public:
  static Result<ZipWriter, std::string> create(const std::filesystem::path& path);
  // A ZIP built in memory; finish_to_bytes gives it.
  static Result<ZipWriter, std::string> create_in_memory();
  ZipWriter(ZipWriter&&) noexcept;
  ZipWriter& operator=(ZipWriter&&) noexcept;
  ~ZipWriter();  // an unfinished writer leaves nothing behind

  // Bytes kept by the writer until it finishes.
  Result<void, std::string> add_bytes(std::string_view name, std::vector<std::uint8_t> bytes, bool deflate);
  // A file read when the writer finishes, stored as it is. Its length and
  // SHA-256 (64 lower-case digits) must then still be the ones given, or
  // finishing fails: what was hashed is what is written.
  Result<void, std::string> add_file(std::string_view name, const std::filesystem::path& file, std::uint64_t size,
                                     std::string sha256_hex);
  Result<void, std::string> finish();
  Result<std::vector<std::uint8_t>, std::string> finish_to_bytes();

 private:
  ZipWriter() = default;
  struct Archive;
  std::unique_ptr<Archive> archive_;
};

}  // namespace tolvarine::core::containers
