// The reading store's work on PDF documents, done with qpdf. Every entry
// catches the library's exceptions and turns them into error values.

#include "reading/pdf_access.hpp"
#include "reading/qpdf_include.hpp"  // first: before any qpdf header

#include <zlib.h>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>
#include <stdexcept>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::score_reader {

namespace {

constexpr std::size_t content_limit = 67108864;   // decoded page content counted by the fingerprint
constexpr std::size_t reading_limit = 268435456;  // decoded stored reading
constexpr std::size_t compression_gain = 19;      // compress only when it saves more than this
constexpr int parent_lookups = 32;
constexpr const char* reading_key = "/TolvarineReading";

std::string error_text(const std::exception& e) { return e.what(); }

// Collects piped bytes up to a limit; past it the pipe is broken off.
class LimitedSink : public Pipeline {
 public:
  LimitedSink(std::string& out, std::size_t limit) : Pipeline("limited sink", nullptr), out_(out), limit_(limit) {}
  void write(unsigned char const* data, std::size_t len) override {
    if (len > limit_ - std::min(limit_, out_.size())) {
      over_ = true;
      throw std::length_error("data larger than the limit");
    }
    out_.append(reinterpret_cast<const char*>(data), len);
  }
  void finish() override {}
  bool over() const { return over_; }

 private:
  std::string& out_;
  std::size_t limit_;
  bool over_ = false;
};

// Appends the decoded data of `stream` to `out` while it stays within `limit`
// bytes in total; false when it cannot be decoded or is too large.
bool append_decoded(QPDFObjectHandle stream, std::string& out, std::size_t limit) {
  if (!stream.isStream()) return false;
  LimitedSink sink(out, limit);
  bool filtered = false;
  bool ok = false;
  try {
    ok = stream.pipeStreamData(&sink, &filtered, 0, qpdf_dl_generalized, true, false);
  } catch (const std::exception&) {
    return false;
  }
  if (!ok || sink.over()) return false;
  if (!filtered) {
    QPDFObjectHandle filter = stream.getDict().getKey("/Filter");
    bool none = filter.isNull() || (filter.isArray() && filter.getArrayNItems() == 0);
    if (!none) return false;
  }
  return true;
}

struct Fnv {
  std::uint64_t h = 0xcbf29ce484222325ull;
  void mix(std::string_view s) {
    for (unsigned char c : s) {
      h ^= c;
      h *= 0x100000001b3ull;
    }
  }
};

void mix_page_key(Fnv& fnv, QPDFObjectHandle page, const char* key) {
  if (!page.isDictionary()) return;
  QPDFObjectHandle dict = page;
  for (int lookup = 0; lookup < parent_lookups; ++lookup) {
    if (dict.hasKey(key)) {
      QPDFObjectHandle value = dict.getKey(key);
      if (value.isNull()) return;  // a reference that does not resolve
      std::string text = std::string(key + 1) + "=" + value.unparseResolved();
      fnv.mix(text);
      return;
    }
    QPDFObjectHandle parent = dict.getKey("/Parent");
    if (!parent.isIndirect() || !parent.isDictionary()) return;
    dict = parent;
  }
}

// The decoded content of a page, each stream followed by a line feed.
std::optional<std::string> page_content(QPDFObjectHandle page) {
  std::string out;
  if (!page.isDictionary()) return out;
  QPDFObjectHandle contents = page.getKey("/Contents");
  std::vector<QPDFObjectHandle> streams;
  if (contents.isStream()) {
    streams.push_back(contents);
  } else if (contents.isArray()) {
    streams = contents.getArrayAsVector();
  } else if (!contents.isNull()) {
    return std::nullopt;
  }
  for (auto& s : streams) {
    if (!append_decoded(s, out, content_limit)) return std::nullopt;
    if (out.size() >= content_limit) return std::nullopt;
    out += '\n';
  }
  return out;
}

std::string fingerprint(QPDF& doc) {
  Fnv fnv;
  std::uint32_t number = 0;
  for (QPDFObjectHandle page : doc.getAllPages()) {
    ++number;
    char le[4] = {static_cast<char>(number & 0xFF), static_cast<char>((number >> 8) & 0xFF),
                  static_cast<char>((number >> 16) & 0xFF), static_cast<char>((number >> 24) & 0xFF)};
    fnv.mix(std::string_view(le, 4));
    for (const char* key : {"/MediaBox", "/CropBox", "/Rotate"}) mix_page_key(fnv, page, key);
    std::optional<std::string> content;
    try {
      content = page_content(page);
    } catch (const std::exception&) {
      content.reset();
    }
    fnv.mix(content ? std::string_view(*content) : std::string_view("unread"));
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv.h));
  return hex;
}

std::unique_ptr<QPDF> open_pdf(std::string_view bytes) {
  auto doc = std::make_unique<QPDF>();
  doc->setSuppressWarnings(true);
  ready_pdf_crypto(bytes);
  doc->processMemoryFile("score.pdf", bytes.data(), bytes.size());
  return doc;
}

// A whole rewrite with a cross-reference stream; streams keep their encoding.
// The file identifier is drawn from the content rather than the clock, so the
// same document always writes the same bytes.
std::string save_pdf(QPDF& doc) {
  ready_pdf_crypto();  // the file identifier is a digest
  QPDFWriter writer(doc);
  writer.setOutputMemory();
  writer.setDeterministicID(true);
  writer.setObjectStreamMode(qpdf_o_generate);
  writer.setCompressStreams(false);
  writer.setDecodeLevel(qpdf_dl_none);
  writer.write();
  std::unique_ptr<Buffer> buffer(writer.getBuffer());
  return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

std::optional<std::string> deflate_best(std::string_view text) {
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::string out(size, '\0');
  int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                     static_cast<uLong>(text.size()), Z_BEST_COMPRESSION);
  if (rc != Z_OK) return std::nullopt;
  out.resize(size);
  return out;
}

}  // namespace

std::string page_tree_print(QPDF& doc) {
  try {
    return fingerprint(doc);
  } catch (...) {
    return "";  // a page tree that cannot be walked matches no stored reading
  }
}

namespace pdf_access {

struct Document {
  std::unique_ptr<QPDF> qpdf;
};

void DocumentDeleter::operator()(Document* d) const { delete d; }

Result<DocumentPtr> open(std::string_view pdf_bytes) {
  try {
    DocumentPtr doc(new Document{open_pdf(pdf_bytes)});
    return doc;
  } catch (const std::exception& e) {
    return fail("Could not read the PDF: " + error_text(e));
  } catch (...) {
    return fail("Could not read the PDF: unknown failure");
  }
}

QPDF& qpdf(Document& doc) { return *doc.qpdf; }

std::optional<std::size_t> page_count(QPDF& doc) {
  try {
    return doc.getAllPages().size();
  } catch (...) {
    return std::nullopt;
  }
}

Result<std::string> store_and_save(Document& document, std::string_view json) {
  QPDF& doc = *document.qpdf;
  try {
    QPDFObjectHandle stream;
    try {
      stream = QPDFObjectHandle::newStream(&doc);
      stream.getDict().replaceKey("/Type", QPDFObjectHandle::newName(reading_key));
      auto packed = deflate_best(json);
      if (!packed) return fail("Could not pack the reading: the compressor failed");
      if (packed->size() + compression_gain < json.size())
        stream.replaceStreamData(*packed, QPDFObjectHandle::newName("/FlateDecode"), QPDFObjectHandle::newNull());
      else stream.replaceStreamData(std::string(json), QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
    } catch (const std::exception& e) {
      return fail("Could not pack the reading: " + error_text(e));
    }

    // The old stored reading is not kept.
    try {
      QPDFObjectHandle root = doc.getRoot();
      if (root.isDictionary() && root.hasKey(reading_key)) {
        QPDFObjectHandle old = root.getKey(reading_key);
        if (old.isIndirect()) doc.replaceObject(old.getObjGen(), QPDFObjectHandle::newNull());
      }
    } catch (const std::exception&) {
      // A catalogue that cannot be read is reported below.
    }
    QPDFObjectHandle added = doc.makeIndirectObject(stream);

    try {
      QPDFObjectHandle root = doc.getRoot();
      if (!root.isDictionary()) return fail("The PDF has no catalog: the catalog is not a dictionary");
      root.replaceKey(reading_key, added);
    } catch (const std::exception& e) {
      return fail("The PDF has no catalog: " + error_text(e));
    }

    return save(doc);
  } catch (const std::exception& e) {
    return fail("Could not write the PDF: " + error_text(e));
  } catch (...) {
    return fail("Could not write the PDF: unknown failure");
  }
}

Result<std::string> save(QPDF& doc) {
  try {
    return save_pdf(doc);
  } catch (const std::exception& e) {
    return fail("Could not write the PDF: " + error_text(e));
  } catch (...) {
    return fail("Could not write the PDF: unknown failure");
  }
}

std::optional<std::string> stored_reading_text(QPDF& doc) {
  try {
    QPDFObjectHandle root = doc.getRoot();
    if (!root.isDictionary() || !root.hasKey(reading_key)) return std::nullopt;
    QPDFObjectHandle stored = root.getKey(reading_key);
    if (!stored.isIndirect() || !stored.isStream()) return std::nullopt;
    std::string text;
    if (!append_decoded(stored, text, reading_limit)) return std::nullopt;
    return text;
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace pdf_access

namespace {

// Decodes a PDF text string: UTF-16BE after FE FF, UTF-8 after EF BB BF,
// PDFDocEncoding otherwise.
std::optional<std::u32string> decode_text_string(const std::string& bytes) {
  std::string utf8;
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE &&
      static_cast<unsigned char>(bytes[1]) == 0xFF) {
    utf8 = QUtil::utf16_to_utf8(bytes);
  } else if (bytes.size() > 2 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
             static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF) {
    utf8 = bytes;
  } else {
    utf8 = QUtil::pdf_doc_to_utf8(bytes);
  }
  return base::decode_utf8_strict(utf8);
}

// Drops control characters, trims white space and keeps 255 characters.
std::u32string clean_text(std::u32string s) {
  s.erase(std::remove_if(s.begin(), s.end(), [](char32_t c) { return c <= 31 || (c >= 127 && c <= 159); }), s.end());
  std::size_t b = 0, e = s.size();
  while (b < e && base::is_white_space(s[b])) ++b;
  while (e > b && base::is_white_space(s[e - 1])) --e;
  s = s.substr(b, e - b);
  if (s.size() > 255) s.resize(255);
  return s;
}

std::string to_utf8(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) base::append_utf8(out, c);
  return out;
}

}  // namespace

std::string pdf_producer_text(QPDF& doc) {
  try {
    QPDFObjectHandle info = doc.getTrailer().getKey("/Info");
    if (!info.isDictionary()) return "";
    std::vector<std::u32string> names;
    for (const char* key : {"/Creator", "/Producer"}) {
      if (!info.hasKey(key)) continue;
      QPDFObjectHandle value = info.getKey(key);
      if (!value.isString()) continue;
      auto text = decode_text_string(value.getStringValue());
      if (!text) continue;
      std::size_t bom = 0;
      while (bom < text->size() && (*text)[bom] == 0xFEFF) ++bom;
      std::u32string cleaned = clean_text(text->substr(bom));
      if (!cleaned.empty() && std::find(names.begin(), names.end(), cleaned) == names.end())
        names.push_back(std::move(cleaned));
    }
    std::u32string joined;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (i) joined += U" \u00B7 ";
      joined += names[i];
    }
    return to_utf8(clean_text(std::move(joined)));
  } catch (...) {
    return "";
  }
}

Result<std::string> resave_pdf(std::string_view pdf_bytes, const std::vector<std::size_t>& indexes) {
  std::unique_ptr<QPDF> doc;
  std::vector<QPDFPageObjectHelper> pages;
  try {
    doc = open_pdf(pdf_bytes);
    pages = QPDFPageDocumentHelper(*doc).getAllPages();
  } catch (const std::exception& e) {
    return fail("Could not read the PDF: " + error_text(e));
  }
  const std::size_t n = pages.size();
  std::set<std::size_t> kept(indexes.begin(), indexes.end());
  if (kept.empty() || *kept.rbegin() >= n) return fail("No such pages in a file of " + std::to_string(n) + ".");
  try {
    QPDFPageDocumentHelper helper(*doc);
    for (std::size_t i = 0; i < n; ++i)
      if (!kept.count(i)) helper.removePage(pages[i]);
    // A stored reading belongs to every page of the file: with pages gone it
    // could never load again and would only carry the dropped pages' music.
    if (kept.size() < n) {
      QPDFObjectHandle root = doc->getRoot();
      if (root.isDictionary() && root.hasKey(reading_key)) root.removeKey(reading_key);
    }
    // Objects that nothing references any more are left out by the rewrite.
    return save_pdf(*doc);
  } catch (const std::exception& e) {
    return fail("Could not write the PDF: " + error_text(e));
  } catch (...) {
    return fail("Could not write the PDF: unknown failure");
  }
}

}  // namespace tolvarine::score_reader
