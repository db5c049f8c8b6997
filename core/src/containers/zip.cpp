/*
 * Reads and writes ZIP archives through libzip and unpacks gzip data through zlib. Opening an
 * archive lists its entries once; contents are then streamed in chunks, each counted against the
 * import limits before it is handed on. On the writing side, adding an entry only registers a
 * source, and libzip reads the sources when the archive is finished, so buffers and descriptions
 * of files have to live until then. A file on disk is checked against its expected length and
 * digest during that read. A writer dropped unfinished discards its archive.
 */
#include "tolvarine/core/containers/zip.hpp"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <list>

#include "tolvarine/base/hash.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core::containers {
namespace {

ContainerError io_error(std::string text) { return {ContainerFailure::Io, std::move(text)}; }
ContainerError decompress_error(std::string text) { return {ContainerFailure::Decompress, std::move(text)}; }

std::string zip_text(zip_error_t* error) { return zip_error_strerror(error); }

}  // namespace

struct ZipReader::Archive {
  zip_t* zip = nullptr;
  ~Archive() {
    if (zip) zip_discard(zip);
  }
};

ZipReader::ZipReader(ZipReader&&) noexcept = default;
ZipReader& ZipReader::operator=(ZipReader&&) noexcept = default;
ZipReader::~ZipReader() = default;

Result<ZipReader, ContainerError> ZipReader::open(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return tl::unexpected(io_error(std::strerror(errno)));
  FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    const int saved = errno;
    ::close(fd);
    return tl::unexpected(io_error(std::strerror(saved)));
  }
  zip_error_t error;
  zip_error_init(&error);
  // From here the source owns the file, which in turn owns the descriptor. If this call fails, the
  // file is still ours to close.
  zip_source_t* source = zip_source_filep_create(file, 0, -1, &error);
  if (!source) {
    std::fclose(file);
    std::string text = zip_text(&error);
    zip_error_fini(&error);
    return tl::unexpected(io_error(std::move(text)));
  }
  zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (!zip) {
    zip_source_free(source);  // closes the file
    std::string text = zip_text(&error);
    zip_error_fini(&error);
    return tl::unexpected(decompress_error(std::move(text)));
  }
  zip_error_fini(&error);
  ZipReader reader;
  reader.archive_ = std::make_unique<Archive>();
  // Owned by the reader from now on, so the error return in the loop below also closes the
  // archive.
  reader.archive_->zip = zip;
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  reader.entries_.reserve(static_cast<std::size_t>(std::max<zip_int64_t>(count, 0)));
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const char* name = zip_get_name(zip, index, ZIP_FL_ENC_GUESS);
    zip_stat_t st;
    if (!name || zip_stat_index(zip, index, ZIP_FL_ENC_GUESS, &st) != 0)
      return tl::unexpected(decompress_error(zip_strerror(zip)));
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // For entries made on Unix the upper 16 bits hold the file mode, and its type bits tell a
    // symbolic link: 0xA1FF0000 shifted down is octal 0120777, masked 0120000.
    const bool link = zip_file_get_external_attributes(zip, index, 0, &system, &attributes) == 0 &&
                      system == ZIP_OPSYS_UNIX && ((attributes >> 16) & 0170000) == 0120000;
    // A size the archive does not state is stored as 0. Entries are pushed in libzip's order, so
    // position i in the list is index i, which find relies on.
    reader.entries_.push_back({name, index, (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0,
                               (st.valid & ZIP_STAT_SIZE) ? st.size : 0, link});
  }
  return reader;
}

const ZipEntryInfo* ZipReader::find(std::string_view name) const {
  // The copy adds the terminating null. A name with a null inside would be looked up cut short,
  // and the exact comparison below turns such a match down.
  const zip_int64_t i = zip_name_locate(archive_->zip, std::string(name).c_str(), ZIP_FL_ENC_GUESS);
  if (i < 0) return nullptr;
  const auto& e = entries_[static_cast<std::size_t>(i)];
  return e.name == name ? &e : nullptr;
}

Result<std::uint64_t, ContainerError> ZipReader::copy(const ZipEntryInfo& entry, const ImportLimits& limits,
                                                      std::uint64_t& total, const ChunkSink& sink) const {
  if (entry.size > limits.max_entry_bytes)
    return tl::unexpected(ContainerError{ContainerFailure::ExpandsTooFar, entry.name});
  zip_file_t* file = zip_fopen_index(archive_->zip, entry.index, 0);
  if (!file) return tl::unexpected(decompress_error(entry.name + ": " + zip_strerror(archive_->zip)));
  struct Close {
    zip_file_t* f;
    ~Close() { zip_fclose(f); }
  } close{file};
  BoundedCount count(limits, total, entry.compressed_size, entry.name);
  std::vector<std::uint8_t> step(kReadStep);
  for (;;) {
    const zip_int64_t n = zip_fread(file, step.data(), step.size());
    if (n < 0) return tl::unexpected(decompress_error(entry.name + ": " + zip_file_strerror(file)));
    if (n == 0) break;
    // Counted before the sink sees it, so a chunk that breaks a limit is not passed on. Earlier
    // chunks have been, so after an error the receiver may hold a partial entry.
    if (auto ok = count.add(static_cast<std::uint64_t>(n)); !ok) return tl::unexpected(std::move(ok).error());
    if (auto ok = sink({step.data(), static_cast<std::size_t>(n)}); !ok)
      return tl::unexpected(io_error(std::move(ok).error()));
  }
  return count.entry_bytes();
}

Result<std::vector<std::uint8_t>, ContainerError> ZipReader::read(const ZipEntryInfo& entry, const ImportLimits& limits,
                                                                  std::uint64_t& total) const {
  std::vector<std::uint8_t> out;
  auto copied = copy(entry, limits, total, [&](std::span<const std::uint8_t> step) -> Result<void, std::string> {
    out.insert(out.end(), step.begin(), step.end());
    return {};
  });
  if (!copied) return tl::unexpected(std::move(copied).error());
  return out;
}

Result<std::vector<std::uint8_t>, ContainerError> read_gzip_bounded(std::span<const std::uint8_t> bytes,
                                                                    const ImportLimits& limits, std::uint64_t& total,
                                                                    std::string_view name) {
  z_stream z{};
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
    return tl::unexpected(decompress_error(std::string(name) + ": the decompressor could not start"));
  struct End {
    z_stream* z;
    ~End() { inflateEnd(z); }
  } end{&z};
  BoundedCount count(limits, total, bytes.size(), name);
  constexpr std::size_t kInputStep = 32 * 1024;
  std::vector<std::uint8_t> out, step(kReadStep);
  std::size_t fed = 0;
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    // Input is fed at most 32 KiB at a time, and only once the last piece is used up: 70 KiB goes
    // in as 32, 32 and 6.
    if (z.avail_in == 0 && fed < bytes.size()) {
      const std::size_t n = std::min(kInputStep, bytes.size() - fed);
      z.next_in = const_cast<Bytef*>(bytes.data() + fed);
      z.avail_in = static_cast<uInt>(n);
      fed += n;
    }
    z.next_out = step.data();
    z.avail_out = static_cast<uInt>(step.size());
    status = inflate(&z, Z_NO_FLUSH);
    // Z_BUF_ERROR means that no progress was possible, not that the data is bad; it is judged
    // below by whether input is left.
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
      return tl::unexpected(
          decompress_error(std::string(name) + ": " + (z.msg ? z.msg : "the gzip stream is damaged")));
    const std::size_t produced = step.size() - z.avail_out;
    // No output, no pending input and nothing left to feed means the end of the stream will not
    // come. Without this test a truncated or empty stream would loop for ever.
    if (status == Z_BUF_ERROR && produced == 0 && z.avail_in == 0 && fed == bytes.size())
      return tl::unexpected(decompress_error(std::string(name) + ": the gzip stream ends too early"));
    if (produced == 0) continue;
    if (auto ok = count.add(produced); !ok) return tl::unexpected(std::move(ok).error());
    out.insert(out.end(), step.begin(), step.begin() + static_cast<std::ptrdiff_t>(produced));
  }
  return out;
}

// --- writing ---------------------------------------------------------------

namespace {

// A file read by the ZIP writer as it writes the entry, checked against the
// length and SHA-256 the entry's name and record were made from.
struct VerifiedFile {
  std::filesystem::path path;
  std::uint64_t size = 0;
  std::string sha256_hex;
  // Shared with the writer, as libzip may free this object before the message is read.
  std::shared_ptr<std::string> problem;
  int fd = -1;
  std::unique_ptr<base::Sha256> digest;
  std::uint64_t read = 0;
  zip_error_t error;

  // Sets the error libzip asks for later and keeps just the first message, so a follow-on failure
  // does not hide the cause.
  zip_int64_t fail(int code, int system, std::string text) {
    zip_error_set(&error, code, system);
    if (problem->empty()) *problem = base::utf8_lossy(path.native()) + ": " + std::move(text);
    return -1;
  }

  // libzip drives this while the archive is being closed: open, reads up to a result of 0, then
  // close. After a -1 it can fetch the error through ZIP_SOURCE_ERROR.
  static zip_int64_t callback(void* self, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto& f = *static_cast<VerifiedFile*>(self);
    switch (cmd) {
      case ZIP_SOURCE_OPEN:
        f.fd = ::open(f.path.c_str(), O_RDONLY | O_CLOEXEC);
        if (f.fd < 0) return f.fail(ZIP_ER_OPEN, errno, std::strerror(errno));
        // A fresh digest and count, so that a second opening starts over.
        f.digest = std::make_unique<base::Sha256>();
        f.read = 0;
        return 0;
      case ZIP_SOURCE_READ: {
        ssize_t n;
        do n = ::read(f.fd, data, len);
        while (n < 0 && errno == EINTR);
        if (n < 0) return f.fail(ZIP_ER_READ, errno, std::strerror(errno));
        // Only at the end of the file can the whole be judged: a short file fails on length, an
        // altered one of equal length on its digest, and the entry does not complete.
        if (n == 0) {
          if (f.read != f.size || base::sha256_hex(f.digest->finish()) != f.sha256_hex)
            return f.fail(ZIP_ER_INCONS, 0, "the file changed while it was being written");
          return 0;
        }
        f.read += static_cast<std::uint64_t>(n);
        if (f.read > f.size) return f.fail(ZIP_ER_INCONS, 0, "the file changed while it was being written");
        f.digest->update({static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(n)});
        return n;
      }
      case ZIP_SOURCE_CLOSE:
        if (f.fd >= 0) ::close(f.fd);
        f.fd = -1;
        return 0;
      case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->size = f.size;
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
      }
      case ZIP_SOURCE_ERROR: return zip_error_to_data(&f.error, data, len);
      // libzip owns the object once the source exists, and this is where it is deleted.
      case ZIP_SOURCE_FREE:
        if (f.fd >= 0) ::close(f.fd);
        zip_error_fini(&f.error);
        delete &f;
        return 0;
      case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
      default: zip_error_set(&f.error, ZIP_ER_OPNOTSUPP, 0); return -1;
    }
  }
};

}  // namespace

struct ZipWriter::Archive {
  zip_t* zip = nullptr;
  zip_source_t* memory = nullptr;  // the buffer of an archive built in memory
  // libzip reads these bytes only when the archive is closed, so they have to stay in place; a
  // list does not move its elements as it grows.
  std::list<std::vector<std::uint8_t>> kept;
  std::shared_ptr<std::string> problem = std::make_shared<std::string>();
  // Discarding comes first, while the kept buffers still exist, since members are destroyed after
  // this body.
  ~Archive() {
    if (zip) zip_discard(zip);
    if (memory) zip_source_free(memory);
  }

  // Takes over the source: a failed add frees it here, while after a successful one it belongs to
  // the archive and must not be freed, even if a later setting fails. Time, date and attributes
  // are the same for each entry, so they do not depend on where the data came from.
  Result<void, std::string> added(zip_source_t* source, std::string_view name, bool deflate) {
    const zip_int64_t i = zip_file_add(zip, std::string(name).c_str(), source, ZIP_FL_ENC_UTF_8);
    if (i < 0) {
      zip_source_free(source);
      return tl::unexpected(std::string(name) + ": " + zip_strerror(zip));
    }
    const auto index = static_cast<zip_uint64_t>(i);
    if (zip_set_file_compression(zip, index, deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, deflate ? 6 : 0) != 0 ||
        zip_file_set_dostime(zip, index, 0x0000, 0x0021, 0) != 0 ||
        zip_file_set_external_attributes(zip, index, 0, ZIP_OPSYS_DOS, 0) != 0)
      return tl::unexpected(std::string(name) + ": " + zip_strerror(zip));
    return {};
  }
};

ZipWriter::ZipWriter(ZipWriter&&) noexcept = default;
ZipWriter& ZipWriter::operator=(ZipWriter&&) noexcept = default;
ZipWriter::~ZipWriter() = default;

Result<ZipWriter, std::string> ZipWriter::create(const std::filesystem::path& path) {
  int code = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!zip) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_text(&error);
    zip_error_fini(&error);
    return tl::unexpected(std::move(text));
  }
  ZipWriter w;
  w.archive_ = std::make_unique<Archive>();
  w.archive_->zip = zip;
  return w;
}

Result<ZipWriter, std::string> ZipWriter::create_in_memory() {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!buffer) {
    std::string text = zip_text(&error);
    zip_error_fini(&error);
    return tl::unexpected(std::move(text));
  }
  // Closing the archive releases one reference to the buffer; this second one keeps the finished
  // bytes readable afterwards.
  zip_source_keep(buffer);
  zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (!zip) {
    // A failed open takes over no reference, so both are released here.
    zip_source_free(buffer);
    zip_source_free(buffer);
    std::string text = zip_text(&error);
    zip_error_fini(&error);
    return tl::unexpected(std::move(text));
  }
  zip_error_fini(&error);
  ZipWriter w;
  w.archive_ = std::make_unique<Archive>();
  w.archive_->zip = zip;
  w.archive_->memory = buffer;
  return w;
}

Result<std::vector<std::uint8_t>, std::string> ZipWriter::finish_to_bytes() {
  // Closing writes the archive into the buffer, so it must come before the reading. Only a writer
  // from create_in_memory has that buffer.
  if (auto done = finish(); !done) return tl::unexpected(std::move(done).error());
  zip_source_t* source = archive_->memory;
  std::vector<std::uint8_t> out;
  if (zip_source_open(source) != 0) return tl::unexpected(std::string(zip_error_strerror(zip_source_error(source))));
  std::uint8_t step[65536];
  for (;;) {
    const zip_int64_t n = zip_source_read(source, step, sizeof step);
    if (n < 0) {
      std::string text = zip_error_strerror(zip_source_error(source));
      zip_source_close(source);
      return tl::unexpected(std::move(text));
    }
    if (n == 0) break;
    out.insert(out.end(), step, step + n);
  }
  zip_source_close(source);
  return out;
}

Result<void, std::string> ZipWriter::add_bytes(std::string_view name, std::vector<std::uint8_t> bytes, bool deflate) {
  auto& kept = archive_->kept.emplace_back(std::move(bytes));
  zip_source_t* source = zip_source_buffer(archive_->zip, kept.data(), kept.size(), 0);
  if (!source) return tl::unexpected(std::string(name) + ": " + zip_strerror(archive_->zip));
  return archive_->added(source, name, deflate);
}

Result<void, std::string> ZipWriter::add_file(std::string_view name, const std::filesystem::path& file,
                                              std::uint64_t size, std::string sha256_hex) {
  auto* f = new VerifiedFile;
  f->path = file;
  f->size = size;
  f->sha256_hex = std::move(sha256_hex);
  f->problem = archive_->problem;
  zip_error_init(&f->error);
  zip_source_t* source = zip_source_function(archive_->zip, &VerifiedFile::callback, f);
  if (!source) {
    zip_error_fini(&f->error);
    delete f;
    return tl::unexpected(std::string(name) + ": " + zip_strerror(archive_->zip));
  }
  // Stored without compression. The file itself is first opened in finish, so a missing or changed
  // file is reported there.
  return archive_->added(source, name, false);
}

Result<void, std::string> ZipWriter::finish() {
  if (zip_close(archive_->zip) != 0) {
    // The text from a file source names the path and the cause, so it is preferred to libzip's
    // general one.
    std::string text = archive_->problem->empty() ? std::string(zip_strerror(archive_->zip)) : *archive_->problem;
    return tl::unexpected(std::move(text));
  }
  // A successful close has freed the archive, so the destructor must not discard it again. After a
  // failure the pointer stays, and the destructor does the discarding.
  archive_->zip = nullptr;
  return {};
}

}  // namespace tolvarine::core::containers
