#include "pdf/document.hpp"
#include "pdf/object_streams.hpp"
#include "reading/qpdf_include.hpp"  // first: before any qpdf header
#include "reading/store.hpp"

#include <libdeflate.h>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tolvarine::score_reader {

std::string write_open_error(const OpenError& error) {
  if (error.kind == OpenError::Kind::Password) return "the PDF is protected by a password";
  return "the PDF could not be read: " + error.message;
}

Obj resolve(Obj o) {
  try {
    // The library resolves indirect objects on access; an unresolvable one
    // reads as null.
    if (o.isIndirect() && o.isNull()) return Obj::newNull();
    return o;
  } catch (const std::exception&) {
    return Obj::newNull();
  }
}

std::optional<Obj> dict_get(Obj dict, const char* key) {
  try {
    if (!dict.isDictionary() || !dict.hasKey(key)) return std::nullopt;
    Obj v = dict.getKey(key);
    if (v.isNull()) return std::nullopt;
    return v;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool is_number(Obj o) {
  try {
    return o.isInteger() || o.isReal();
  } catch (const std::exception&) {
    return false;
  }
}

float number_value(Obj o) {
  try {
    if (o.isInteger()) return static_cast<float>(o.getIntValue());
    if (o.isReal()) return static_cast<float>(o.getNumericValue());
  } catch (const std::exception&) {
  }
  return 0.0f;
}

std::vector<float> numbers_in_array(Obj array) {
  std::vector<float> out;
  try {
    if (!array.isArray()) return out;
    int n = array.getArrayNItems();
    for (int i = 0; i < n; ++i) {
      Obj item = array.getArrayItem(i);
      if (item.isIndirect()) continue;  // references are skipped
      if (is_number(item)) out.push_back(number_value(item));
    }
  } catch (const std::exception&) {
  }
  return out;
}

std::optional<Matrix> matrix_of_numbers(Obj array) {
  auto v = numbers_in_array(array);
  if (v.size() != 6) return std::nullopt;
  return Matrix{v[0], v[1], v[2], v[3], v[4], v[5]};
}

ObjectId id_of(Obj o) {
  QPDFObjGen g = o.getObjGen();
  return {static_cast<std::uint32_t>(g.getObj()), static_cast<std::uint16_t>(g.getGen())};
}

std::vector<ObjectId> references_of_array(Obj array) {
  std::vector<ObjectId> out;
  try {
    if (!array.isArray()) return out;
    int n = array.getArrayNItems();
    for (int i = 0; i < n; ++i) {
      Obj item = array.getArrayItem(i);
      if (item.isIndirect()) out.push_back(id_of(item));
    }
  } catch (const std::exception&) {
  }
  return out;
}

Obj object_by_id(QPDF& pdf, ObjectId id) {
  try {
    return pdf.getObjectByID(static_cast<int>(id.number), id.generation);
  } catch (const std::exception&) {
    return Obj::newNull();
  }
}

std::optional<Obj> inherited_page_attribute(QPDF& pdf, ObjectId page, const char* key) {
  try {
    Obj dict = object_by_id(pdf, page);
    for (int examined = 0; examined < 32; ++examined) {
      if (!dict.isDictionary()) return std::nullopt;
      if (dict.hasKey(key)) {
        Obj v = dict.getKey(key);
        if (v.isNull()) return std::nullopt;
        return v;
      }
      if (!dict.hasKey("/Parent")) return std::nullopt;
      Obj parent = dict.getKey("/Parent");
      if (!parent.isIndirect()) return std::nullopt;
      dict = parent;
    }
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

std::optional<Obj> lookup_in_dicts(const std::vector<Obj>& chain, const char* category, const std::string& name) {
  for (Obj res : chain) {
    auto cat = dict_get(res, category);
    if (!cat || !cat->isDictionary()) continue;
    auto v = dict_get(*cat, name.c_str());
    if (v) return v;
  }
  return std::nullopt;
}

void DecodedBuffer::reserve_more(std::size_t more) {
  const std::size_t wanted = size_ + std::min(more, kMaxDecodedBytes - size_);
  if (wanted <= room_) return;
  const std::size_t room = std::bit_ceil(wanted);
  // One byte more for the zero after the bytes, where no decoder writes.
  auto bytes = std::make_unique_for_overwrite<unsigned char[]>(room + 1);
  if (size_ > 0) std::memcpy(bytes.get(), bytes_.get(), size_);
  bytes_ = std::move(bytes);
  room_ = room;
  grow_by(0);
}

void DecodedBuffer::append(const char* data, std::size_t count) {
  reserve_more(count);
  count = std::min(count, spare());
  if (count > 0) std::memcpy(end(), data, count);
  grow_by(count);
}

void DecodedBuffer::trim() {
  if (room_ > kKeptInflateBytes) *this = {};
}

bool inflate_zlib_append(std::span<const unsigned char> data, DecodedBuffer& out) {
  if (data.empty()) return false;
  struct Free {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
  };
  thread_local std::unique_ptr<libdeflate_decompressor, Free> decompressor{libdeflate_alloc_decompressor()};
  if (!decompressor) return false;
  // Content streams shrink to a tenth or less; the room the buffer has is
  // used whole (a page a little longer than the last decodes into the same
  // room), and grows up to the bound. Never zeroed, as the decoder writes
  // every byte it hands back.
  std::size_t wanted = std::max<std::size_t>(data.size() * 16, 1 << 18);
  for (;;) {
    out.reserve_more(wanted);
    const std::size_t room = out.spare();
    if (room == 0) return false;
    std::size_t used = 0, written = 0;
    const libdeflate_result r = libdeflate_zlib_decompress_ex(decompressor.get(), data.data(), data.size(), out.end(),
                                                              room, &used, &written);
    // Only a whole stream's bytes count; the zero after the bytes is put
    // back where a decoding that failed wrote over it.
    const bool whole = r == LIBDEFLATE_SUCCESS && used == data.size();
    out.grow_by(whole ? written : 0);
    if (r == LIBDEFLATE_SUCCESS) return whole;
    if (r != LIBDEFLATE_INSUFFICIENT_SPACE || out.size() + room >= kMaxDecodedBytes) return false;
    wanted = room * 4;
  }
}

bool inflate_zlib_whole(std::span<const unsigned char> data,
                        const std::function<void(std::span<const unsigned char>)>& take) {
  // Kept for the next stream, unless a large one grew it.
  thread_local DecodedBuffer out;
  struct Trim {
    ~Trim() { out.trim(); }
  } trim;
  out.clear();
  if (!inflate_zlib_append(data, out)) return false;
  const std::string_view bytes = out.view();
  take({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
  return true;
}

namespace {

struct TooLarge {};

// Collects decoded bytes into a string or a DecodedBuffer and gives up past
// the limit; it never reserves more than it has been handed (the buffer: than
// the power of two at or above that).
template <class Out>
class CappedSink : public Pipeline {
 public:
  explicit CappedSink(Out& out) : Pipeline("capped", nullptr), out_(out) {}
  void write(unsigned char const* data, size_t len) override {
    if (len > kMaxDecodedBytes - out_.size()) {
      overflow_ = true;
      throw TooLarge{};
    }
    out_.append(reinterpret_cast<const char*>(data), len);
  }
  void finish() override {}
  bool overflow_ = false;

 private:
  Out& out_;
};

// Gathers a stream's stored bytes, which the file's size bounds.
class RawSink : public Pipeline {
 public:
  explicit RawSink(std::vector<unsigned char>& out) : Pipeline("raw", nullptr), out_(out) {}
  void write(unsigned char const* data, size_t len) override { out_.insert(out_.end(), data, data + len); }
  void finish() override {}

 private:
  std::vector<unsigned char>& out_;
};

// A stream whose one filter is /FlateDecode without parameters, decoded
// whole at the end of `out` by libdeflate, which takes a third to a quarter of
// zlib's time over a page's content or a font. False, with nothing written,
// where it cannot: another filter or parameters, data that is not one whole
// zlib stream (damaged, cut short, bytes after its end) or that decodes past
// the bound; qpdf's own decoding then reads the stream as it always has,
// with its repairs and warnings. A stream both decode gives the same bytes.
bool inflate_whole(Obj stream, DecodedBuffer& out) {
  Obj dict = stream.getDict();
  Obj filter = dict.getKey("/Filter");
  if (filter.isArray() && filter.getArrayNItems() == 1) filter = filter.getArrayItem(0);
  if (!filter.isName() || filter.getName() != "/FlateDecode") return false;
  if (dict.hasKey("/DecodeParms") && !dict.getKey("/DecodeParms").isNull()) return false;
  // Decrypted where the document is encrypted, not decoded: the stored bytes
  // gathered in a buffer kept for the thread's next stream (qpdf's own would
  // grow a string for each stream and copy it out again).
  thread_local std::vector<unsigned char> raw;
  struct Trim {
    ~Trim() {
      if (raw.capacity() > kKeptInflateBytes) raw = {};
    }
  } trim;
  raw.clear();
  RawSink raw_sink(raw);
  bool filtered = false;  // never, without decoding
  if (!stream.pipeStreamData(&raw_sink, &filtered, 0, qpdf_dl_none, false, false))
    throw std::runtime_error("the stream's data cannot be read");
  if (raw.empty()) return false;
  return inflate_zlib_append(raw, out);
}

}  // namespace

DecodedStream decode_stream_checked(Obj stream) {
  DecodedStream r;
  std::string out;
  CappedSink sink(out);
  // Kept for the next stream, unless a large one grew it.
  thread_local DecodedBuffer decoded;
  struct Trim {
    ~Trim() { decoded.trim(); }
  } trim;
  try {
    if (!stream.isStream()) return r;
    decoded.clear();
    if (inflate_whole(stream, decoded)) r.data = std::string(decoded.view());
    else if (stream.pipeStreamData(&sink, 0, qpdf_dl_generalized, true, false)) r.data = std::move(out);
  } catch (...) {
  }
  r.too_large = sink.overflow_;
  return r;
}

std::optional<std::string> page_content(Obj page) {
  DecodedBuffer out;
  if (!page_content(page, out)) return std::nullopt;
  return std::string(out.view());
}

bool page_content(Obj page, DecodedBuffer& out) {
  out.clear();
  CappedSink sink(out);
  try {
    std::vector<Obj> streams;
    Obj contents = page.getKey("/Contents");
    if (contents.isArray()) {
      for (int i = 0; i < contents.getArrayNItems(); ++i)
        if (Obj item = contents.getArrayItem(i); item.isStream()) streams.push_back(item);
    } else if (contents.isStream()) {
      streams.push_back(contents);
    }
    bool need_newline = false;
    for (Obj& stream : streams) {
      if (need_newline) sink.write(reinterpret_cast<const unsigned char*>("\n"), 1);
      const std::size_t start = out.size();
      if (!inflate_whole(stream, out) && !stream.pipeStreamData(&sink, 0, qpdf_dl_specialized)) {
        out.clear();
        return false;
      }
      need_newline = out.size() == start || out.view().back() != '\n';
    }
  } catch (...) {
    out.clear();
    return false;
  }
  return true;
}

std::optional<std::string> decode_stream(Obj stream) { return decode_stream_checked(stream).data; }

std::optional<std::string> stream_bytes_or_raw(Obj stream) {
  if (auto d = decode_stream(stream)) return d;
  try {
    if (!stream.isStream()) return std::nullopt;
    std::string out;
    CappedSink sink(out);
    // Without decoding qpdf attempts no filtering and says so: its answer
    // is no failure here. The stored bytes are what reached the sink.
    stream.pipeStreamData(&sink, 0, qpdf_dl_none, true, false);
    return out;
  } catch (...) {
    return std::nullopt;
  }
}

namespace {

std::optional<std::array<float, 4>> rect_of_array(Obj array) {
  auto v = numbers_in_array(array);
  if (v.size() != 4) return std::nullopt;
  return std::array<float, 4>{std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]), std::max(v[1], v[3])};
}

std::string lower_ascii(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void read_optional_content(QPDF& pdf, std::unordered_set<ObjectId, ObjectIdHash>& hidden) {
  Obj root = pdf.getRoot();
  auto props = dict_get(root, "/OCProperties");
  if (!props || !props->isDictionary()) return;
  auto d = dict_get(*props, "/D");
  if (!d || !d->isDictionary()) return;
  auto base = dict_get(*d, "/BaseState");
  if (base && base->isName() && base->getName() == "/OFF") {
    auto ocgs = dict_get(*props, "/OCGs");
    if (ocgs)
      for (ObjectId id : references_of_array(*ocgs)) hidden.insert(id);
    auto on = dict_get(*d, "/ON");
    if (on)
      for (ObjectId id : references_of_array(*on)) hidden.erase(id);
  }
  auto off = dict_get(*d, "/OFF");
  if (off)
    for (ObjectId id : references_of_array(*off)) hidden.insert(id);
}

}  // namespace

PageBox page_box(QPDF& pdf, ObjectId page) {
  std::array<float, 4> box{0, 0, 612, 792};
  if (auto mb = inherited_page_attribute(pdf, page, "/MediaBox"))
    if (auto r = rect_of_array(*mb)) box = *r;
  if (auto cb = inherited_page_attribute(pdf, page, "/CropBox"))
    if (auto r = rect_of_array(*cb); r && (*r)[2] - (*r)[0] > 1 && (*r)[3] - (*r)[1] > 1) box = *r;
  long long rotate = 0;
  if (auto rot = inherited_page_attribute(pdf, page, "/Rotate")) {
    try {
      if (rot->isInteger()) rotate = rot->getIntValue();
      else if (rot->isReal()) {
        double v = rot->getNumericValue();
        if (std::isfinite(v) && std::fabs(v) < 1e15) rotate = std::llround(v);
      }
    } catch (const std::exception&) {
    }
  }
  if (rotate % 90 != 0) rotate = 0;
  rotate = ((rotate % 360) + 360) % 360;
  const float x0 = box[0], y0 = box[1], x1 = box[2], y1 = box[3];
  const float w = x1 - x0, h = y1 - y0;
  PageBox pb;
  switch (rotate) {
    case 90:
      pb.to_view = {0, -1, 1, 0, -y0, x1};
      pb.from_view = {0, 1, -1, 0, x1, y0};
      pb.width = h;
      pb.height = w;
      break;
    case 180:
      pb.to_view = {-1, 0, 0, -1, x1, y1};
      pb.from_view = {-1, 0, 0, -1, x1, y1};
      pb.width = w;
      pb.height = h;
      break;
    case 270:
      pb.to_view = {0, 1, -1, 0, y1, -x0};
      pb.from_view = {0, -1, 1, 0, x0, y1};
      pb.width = h;
      pb.height = w;
      break;
    default:
      pb.to_view = {1, 0, 0, 1, -x0, -y0};
      pb.from_view = {1, 0, 0, 1, x0, y0};
      pb.width = w;
      pb.height = h;
  }
  return pb;
}

PageBox page_box(const PdfScore& score, ObjectId page) {
  if (!score.document || !score.document->qpdf) return {};
  std::lock_guard guard(score.document->lock);
  return page_box(*score.document->qpdf, page);
}

namespace {

// What a file cut short still holds, found by the headers of its objects
// ("12 0 obj"): the catalog, the pages, and the next free object number.
struct FoundObjects {
  std::optional<std::string> catalog;  // "N G"
  std::vector<std::string> pages;      // "N G", in file order
  std::uint64_t next = 1;
};

bool is_pdf_space(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The type named in the dictionary that starts an object's body.
std::string_view type_in(std::string_view body) {
  const std::size_t end = std::min({body.find("stream"), body.find("endobj"), body.size()});
  const std::size_t at = body.substr(0, end).find("/Type");
  if (at == std::string_view::npos) return {};
  std::size_t p = at + 5;
  while (p < end && is_pdf_space(body[p])) ++p;
  if (p >= end || body[p] != '/') return {};
  std::size_t q = p + 1;
  while (q < end && !is_pdf_space(body[q]) && std::string_view("/<>[]()").find(body[q]) == std::string_view::npos) ++q;
  return body.substr(p + 1, q - p - 1);
}

FoundObjects find_objects(std::string_view text) {
  FoundObjects found;
  for (std::size_t at = text.find("obj"); at != std::string_view::npos; at = text.find("obj", at + 3)) {
    // Backwards from "obj": spaces, the generation, spaces, the number.
    std::size_t p = at;
    auto back_over = [&](auto&& keep) {
      const std::size_t from = p;
      while (p > 0 && keep(text[p - 1])) --p;
      return p < from;
    };
    if (!back_over(is_pdf_space) || !back_over(is_digit)) continue;
    const std::size_t generation = p;
    if (!back_over(is_pdf_space)) continue;
    const std::size_t number_end = p;
    if (!back_over(is_digit) || (p > 0 && !is_pdf_space(text[p - 1]))) continue;
    const std::string number(text.substr(p, number_end - p));
    if (number.size() > 9) continue;
    std::string_view gen = text.substr(generation, at - generation);
    while (!gen.empty() && is_pdf_space(gen.back())) gen.remove_suffix(1);
    const std::string id = number + " " + std::string(gen);
    found.next = std::max<std::uint64_t>(found.next, std::stoull(number) + 1);
    const std::string_view type = type_in(text.substr(at + 3, 4096));
    if (type == "Catalog") found.catalog = id;
    else if (type == "Page") found.pages.push_back(id);
  }
  return found;
}

// The bytes of a file cut short with what its end lost written after them:
// a trailer naming its catalog, or a new catalog and page tree of the pages
// found. None when there is nothing to name.
std::optional<std::vector<std::uint8_t>> with_new_end(std::span<const std::uint8_t> bytes, const FoundObjects& found,
                                                      bool own_page_tree) {
  std::string end = "\n";
  std::string root;
  if (!own_page_tree) {
    if (!found.catalog) return std::nullopt;
    root = *found.catalog;
  } else {
    if (found.pages.empty()) return std::nullopt;
    const std::string tree = std::to_string(found.next) + " 0";
    std::string kids;
    for (const std::string& page : found.pages) kids += page + " R ";
    end += tree + " obj\n<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(found.pages.size()) +
           " >>\nendobj\n";
    root = std::to_string(found.next + 1) + " 0";
    end += root + " obj\n<< /Type /Catalog /Pages " + tree + " R >>\nendobj\n";
  }
  end += "trailer\n<< /Root " + root + " R /Size " + std::to_string(found.next + 2) + " >>\n%%EOF\n";
  std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
  out.insert(out.end(), end.begin(), end.end());
  return out;
}

struct Unreadable {
  std::string message;
};

// Opens the document's bytes with qpdf (its own recovery of a damaged
// cross-reference table included); throws Unreadable, or the library's
// exception.
Result<PdfScore, OpenError> open_document_bytes(std::shared_ptr<PdfDocument> doc) {
  doc->qpdf = std::make_unique<QPDF>();
  doc->qpdf->setSuppressWarnings(true);
  doc->qpdf->setAttemptRecovery(true);
  ready_pdf_crypto({reinterpret_cast<const char*>(doc->bytes.data()), doc->bytes.size()});
  doc->qpdf->processMemoryFile("score.pdf", reinterpret_cast<const char*>(doc->bytes.data()), doc->bytes.size(), "");
  QPDF& pdf = *doc->qpdf;
  if (pdf.getTrailer().hasKey("/Encrypt") && !pdf.isEncrypted())
    return tolvarine::unexpected(OpenError{OpenError::Kind::Password, "encrypted"});
  PdfScore score;
  for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages()) score.page_ids.push_back(id_of(page.getObjectHandle()));
  if (score.page_ids.empty()) throw Unreadable{"no pages"};
  try {
    read_optional_content(pdf, score.hidden_groups);
  } catch (const std::exception&) {
  }
  score.document = std::move(doc);
  return score;
}

// The library reads from the buffer for as long as the document lives: the
// bytes are moved into the document, and handed back where it does not open
// (the same buffer, so views of it stay good), for the next way of opening
// them.
Result<PdfScore, OpenError> open_with_qpdf(std::vector<std::uint8_t>& bytes) {
  auto doc = std::make_shared<PdfDocument>();
  doc->bytes = std::move(bytes);
  const auto hand_back = [&] {
    doc->qpdf.reset();
    bytes = std::move(doc->bytes);
  };
  try {
    Result<PdfScore, OpenError> opened = open_document_bytes(doc);
    if (!opened) hand_back();
    return opened;
  } catch (...) {
    hand_back();
    throw;
  }
}

// `owned`, where the caller handed its buffer over, holds `bytes`: the file
// as it stands is opened in it rather than in a copy.
Result<PdfScore, OpenError> open_pdf_bytes(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>* owned) {
  auto fail_with = [](const std::string& text) {
    OpenError e;
    e.kind = lower_ascii(text).find("password") != std::string::npos ? OpenError::Kind::Password
                                                                     : OpenError::Kind::Unreadable;
    e.message = text;
    return tolvarine::unexpected(e);
  };
  // The library's reason, without the name it gives the buffer.
  auto attempt = [](std::vector<std::uint8_t>& b, std::string& why) -> std::optional<Result<PdfScore, OpenError>> {
    try {
      return open_with_qpdf(b);
    } catch (const Unreadable& e) {
      why = e.message;
    } catch (const QPDFExc& e) {
      why = e.getMessageDetail();
    } catch (const std::exception& e) {
      why = e.what();
    } catch (...) {
      why = "unknown failure";
    }
    return std::nullopt;
  };
  std::string why;
  // The file unpacked where it can be (pdf/object_streams.hpp); as it stands
  // where it cannot, or where the unpacked file should not open.
  if (auto unpacked = unpack_object_streams(bytes))
    if (auto opened = attempt(*unpacked, why)) return std::move(*opened);
  std::vector<std::uint8_t> copy;
  if (!owned) copy.assign(bytes.begin(), bytes.end());
  if (auto opened = attempt(owned ? *owned : copy, why)) return std::move(*opened);
  if (lower_ascii(why).find("password") != std::string::npos) return fail_with(why);
  // A file cut short has lost its trailer, often its page tree and catalog
  // too: what is left is read through an end written after it.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.substr(0, 1024).find("%PDF-") == std::string_view::npos) return fail_with(why);
  const FoundObjects found = find_objects(text);
  std::string ignored;
  for (bool own_page_tree : {false, true})
    if (auto repaired = with_new_end(bytes, found, own_page_tree))
      if (auto opened = attempt(*repaired, ignored)) return std::move(*opened);
  return fail_with(why == "no pages" ? why
                                     : "the file is damaged (cut short or broken) and no page could be read from it");
}

}  // namespace

Result<PdfScore, OpenError> open_pdf_document(std::span<const std::uint8_t> bytes) {
  return open_pdf_bytes(bytes, nullptr);
}

Result<PdfScore, OpenError> open_pdf_document(std::vector<std::uint8_t>&& bytes) {
  return open_pdf_bytes(bytes, &bytes);
}

std::string pdf_producer_text(const PdfScore& score) {
  if (!score.document || !score.document->qpdf) return {};
  std::lock_guard guard(score.document->lock);
  std::optional<std::string>& producer = score.document->producer;
  if (!producer) producer = pdf_producer_text(*score.document->qpdf);
  return *producer;
}

std::optional<std::vector<PageNotation>> load_reading_from_pdf(const PdfScore& score) {
  if (!score.document || !score.document->qpdf) return std::nullopt;
  std::lock_guard guard(score.document->lock);
  return load_reading_from_pdf(*score.document->qpdf, score.page_ids.size());
}

}  // namespace tolvarine::score_reader
