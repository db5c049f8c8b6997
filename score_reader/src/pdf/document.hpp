#pragma once
// The object-model library behind PdfScore, and the document lookups that the
// interpreter and the font loader share. Nothing here throws: every library
// exception is caught and turned into "none".

#include "reading/qpdf_include.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tolvarine/score_reader/pdf/score.hpp"

namespace tolvarine::score_reader {

using Obj = QPDFObjectHandle;
struct PdfFont;          // pdf/font.hpp
class FontProgramCache;  // parsed font programs and outlines (fonts/program.hpp)

// Most bytes a stream decodes to; more counts as a decoding failure.
inline constexpr std::size_t kMaxDecodedBytes = 67'108'864;
static_assert(std::has_single_bit(kMaxDecodedBytes), "decoding buffers grow by powers of two up to it");
// The most room a decoding buffer keeps for the next stream or page.
inline constexpr std::size_t kKeptInflateBytes = std::size_t{8} << 20;

// Decoded bytes in room kept from one use to the next: a decoder writes
// into it in place, with none of the zeroing a string's resize would take.
// The room grows by powers of two, never past kMaxDecodedBytes. As in a
// string, a zero byte follows the bytes.
class DecodedBuffer {
 public:
  std::string_view view() const { return {reinterpret_cast<const char*>(bytes_.get()), size_}; }
  std::size_t size() const { return size_; }
  void clear() {
    size_ = 0;
    grow_by(0);
  }
  // Room for `more` bytes past the end, or for as many as kMaxDecodedBytes
  // leaves; the bytes kept.
  void reserve_more(std::size_t more);
  // Where the next bytes go, how many fit there, and the count written.
  unsigned char* end() { return bytes_.get() + size_; }
  std::size_t spare() const { return room_ - size_; }
  void grow_by(std::size_t count) {
    size_ += count;
    if (bytes_) bytes_[size_] = 0;
  }
  // At most kMaxDecodedBytes in all.
  void append(const char* data, std::size_t count);
  // Lets go of room past kKeptInflateBytes, which a far larger stream took.
  void trim();

 private:
  std::unique_ptr<unsigned char[]> bytes_;
  std::size_t size_ = 0, room_ = 0;
};

struct PdfDocument {
  std::vector<std::uint8_t> bytes;  // outlives qpdf, which reads from it
  std::unique_ptr<QPDF> qpdf;
  // The library is not thread-safe: one page is read at a time.
  std::mutex lock;
  // The font records of the document's font dictionaries (by object number
  // and generation), loaded once; guarded by `lock`.
  std::unordered_map<std::uint64_t, std::shared_ptr<const PdfFont>> fonts;
  // The font programs the pages embed, parsed as their glyphs are first
  // shown (symbols/font_services.cpp); guarded by `lock`.
  std::shared_ptr<FontProgramCache> font_programs;
  // The content of the page being read, decoded into room kept from the
  // pages before (a page's content is as large as the pages around it);
  // guarded by `lock`.
  DecodedBuffer page_content;
  // The lengths of the lists the drawing of the page read last filled most,
  // which the next page's are reserved at (a page draws about as much as
  // the pages around it); guarded by `lock`.
  std::array<std::size_t, 10> page_list_lengths{};
  // The producer's text (pdf_producer_text), read from the document's
  // information once for all its pages; guarded by `lock`.
  std::optional<std::string> producer;
};

// Follows references; a null handle for what cannot be resolved.
Obj resolve(Obj o);
std::optional<Obj> dict_get(Obj dict, const char* key);
bool is_number(Obj o);
float number_value(Obj o);  // 0 for anything but a number

std::vector<float> numbers_in_array(Obj array);
std::optional<Matrix> matrix_of_numbers(Obj array);
std::vector<ObjectId> references_of_array(Obj array);

std::optional<Obj> inherited_page_attribute(QPDF& pdf, ObjectId page, const char* key);
std::optional<Obj> lookup_in_dicts(const std::vector<Obj>& chain, const char* category, const std::string& name);

// One whole zlib stream (no byte after its end) inflated by libdeflate and
// handed to `take` (the bytes are the decoder's, valid during the call);
// false, with nothing handed, for data that is not one or that decodes past
// kMaxDecodedBytes.
bool inflate_zlib_whole(std::span<const unsigned char> data,
                        const std::function<void(std::span<const unsigned char>)>& take);
// The same, added at the end of `out`; false, with `out` as it was, where
// the data is not one or `out` would pass kMaxDecodedBytes.
bool inflate_zlib_append(std::span<const unsigned char> data, DecodedBuffer& out);

// Decoded stream data, at most kMaxDecodedBytes; none when decoding fails.
std::optional<std::string> decode_stream(Obj stream);
// Decoded data; `too_large` tells a stream that decodes past the limit from
// one whose filters fail.
struct DecodedStream {
  std::optional<std::string> data;
  bool too_large = false;
};
DecodedStream decode_stream_checked(Obj stream);
// A page's content: its content streams decoded straight into one text, a
// newline between two where the first does not end in one, at most
// kMaxDecodedBytes in all (decoding stops there); none past it, or when a
// stream's filters fail.
std::optional<std::string> page_content(Obj page);
// The same into `out`, whose room is kept; false, with `out` emptied, where
// the above gives none.
bool page_content(Obj page, DecodedBuffer& out);
// Decoded data, or the raw bytes when decoding fails.
std::optional<std::string> stream_bytes_or_raw(Obj stream);

ObjectId id_of(Obj o);
Obj object_by_id(QPDF& pdf, ObjectId id);

// The page box of a document open here, its lock held by the caller.
PageBox page_box(QPDF& pdf, ObjectId page);

}  // namespace tolvarine::score_reader
