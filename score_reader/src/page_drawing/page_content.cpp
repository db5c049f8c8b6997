// The page-content writers' work on the PDF library; every library exception
// becomes an error text here or in the callers' outer guard.

#include "page_drawing/page_content.hpp"

#include <qpdf/QPDFObjectHandle.hh>

#include <optional>
#include <stdexcept>

#include "page_drawing/content_text.hpp"
#include "pdf/document.hpp"
#include "reading/pdf_access.hpp"
#include "tolvarine/score_reader/page_drawing/corrections.hpp"
#include "tolvarine/score_reader/page_drawing/glyph_outlines.hpp"

namespace tolvarine::score_reader {

namespace {

using namespace content_text;

// Bounds the climb through /Parent links, so that a page tree whose links form a cycle still comes
// to an end.
constexpr int kParentLookups = 32;

// The handle returned refers to the document's own object, so replacing a key through it changes
// the page itself. An id that leads to anything else gives an error such as "object 12 0 is not a
// page dictionary".
Result<QPDFObjectHandle> page_dictionary(QPDF& pdf, QPDFObjGen page) {
  QPDFObjectHandle dict = pdf.getObject(page);
  if (!dict.isDictionary())
    return fail("object " + std::to_string(page.getObj()) + " " + std::to_string(page.getGen()) +
                " is not a page dictionary");
  return dict;
}

Result<QPDFObjectHandle> dictionary_at(QPDF& pdf, QPDFObjGen id) {
  QPDFObjectHandle dict = pdf.getObject(id);
  if (!dict.isDictionary())
    return fail("object " + std::to_string(id.getObj()) + " " + std::to_string(id.getGen()) + " is not a dictionary");
  return dict;
}

// The resource dictionary the page's content finds, as a copy, with the id
// of the shared dictionary when the page refers to one.
struct PageResources {
  QPDFObjectHandle dict;
  std::optional<QPDFObjGen> shared;
};

// Looks in order at a shared dictionary the page refers to, a dictionary written in the page
// itself, the nearest ancestor that has one, and finally falls back to an empty one. The result is
// a copy, so nothing in the document changes until add_page_resource writes it back.
Result<PageResources> page_resources(QPDF& pdf, QPDFObjGen page) {
  auto dict = page_dictionary(pdf, page);
  if (!dict) return unexpected(dict.error());
  QPDFObjectHandle stored = dict->getKey("/Resources");
  if (stored.isIndirect()) {
    auto shared = dictionary_at(pdf, stored.getObjGen());
    if (!shared) return unexpected(shared.error());
    // The id goes along so that the changed copy can later take the place of the shared object,
    // which keeps the page's reference as it is.
    return PageResources{shared->shallowCopy(), stored.getObjGen()};
  }
  if (stored.isDictionary()) return PageResources{stored.shallowCopy(), std::nullopt};
  QPDFObjectHandle node = *dict;
  for (int level = 0; level < kParentLookups; ++level) {
    QPDFObjectHandle parent = node.getKey("/Parent");
    if (!parent.isIndirect()) break;
    node = pdf.getObject(parent.getObjGen());
    if (!node.isDictionary()) return PageResources{QPDFObjectHandle::newDictionary(), std::nullopt};
    QPDFObjectHandle inherited = node.getKey("/Resources");
    // No id is given for an inherited dictionary: the caller then stores the copy on the page, and
    // sibling pages go on using the ancestor's.
    if (inherited.isDictionary()) return PageResources{inherited.shallowCopy(), std::nullopt};
  }
  return PageResources{QPDFObjectHandle::newDictionary(), std::nullopt};
}

// Indirect values are equal only when they are the same object, even if two objects have equal
// content. A direct and an indirect value never match, and two direct values are compared by their
// written form.
bool same_value(QPDFObjectHandle a, QPDFObjectHandle b) {
  if (a.isIndirect() || b.isIndirect()) return a.isIndirect() && b.isIndirect() && a.getObjGen() == b.getObjGen();
  return a.unparse() == b.unparse();
}

std::string free_name_in(QPDFObjectHandle category, std::string_view name, QPDFObjectHandle value) {
  const std::string plain(name);
  if (!category.isDictionary()) return plain;
  auto usable = [&](const std::string& candidate) {
    return !category.hasKey("/" + candidate) || same_value(category.getKey("/" + candidate), value);
  };
  if (usable(plain)) return plain;
  // With "Name" and "Name1" both taken by other values the answer is "Name2"; if "Name1" already
  // holds this value it is used again. The loop ends because a dictionary has finitely many keys.
  for (unsigned n = 1;; ++n) {
    std::string candidate = plain + std::to_string(n);
    if (usable(candidate)) return candidate;
  }
}

}  // namespace

Result<std::unique_ptr<EditedPdf>> load_edited_pdf(std::string_view pdf_bytes) {
  try {
    auto doc = std::make_unique<EditedPdf>();
    // The input is copied first because the library goes on reading from this buffer after
    // processMemoryFile returns. Holding both in one heap object keeps the buffer in place when
    // the result is handed on.
    doc->bytes.assign(pdf_bytes);
    doc->pdf.setSuppressWarnings(true);
    ready_pdf_crypto(doc->bytes);
    doc->pdf.processMemoryFile("score.pdf", doc->bytes.data(), doc->bytes.size());
    for (const QPDFObjectHandle& page : doc->pdf.getAllPages()) doc->pages.push_back(page.getObjGen());
    return doc;
  } catch (const std::exception& e) {
    return fail(std::string("Could not read the PDF: ") + e.what());
  }
}

// The index counts from 0 and the message from 1. A document without pages refuses every index, 0
// included.
Result<void> check_page_index(std::uint64_t page_index, std::size_t page_count) {
  if (page_index < page_count) return {};
  return fail("No page " + std::to_string(page_index + 1) + " in a file of " + std::to_string(page_count));
}

Result<void> append_page_content(QPDF& pdf, QPDFObjGen page, std::string_view content) {
  try {
    auto dict = page_dictionary(pdf, page);
    if (!dict) return unexpected(dict.error());
    std::vector<QPDFObjectHandle> earlier;
    QPDFObjectHandle stored = dict->getKey("/Contents");
    // An array is taken apart so that its entries stand directly in the new array, and a single
    // stream becomes one entry. The entries themselves are reused unchanged; a page without
    // contents simply contributes none.
    if (stored.isArray()) earlier = stored.getArrayAsVector();
    else if (!stored.isNull()) earlier.push_back(stored);
    QPDFObjectHandle open = QPDFObjectHandle::newStream(&pdf, std::string("q\n"));
    // The Q restores the graphics state saved by the opening stream, so a matrix, colour or clip
    // the page leaves behind does not reach the new content.
    QPDFObjectHandle close = QPDFObjectHandle::newStream(&pdf, "Q\n" + std::string(content));
    std::vector<QPDFObjectHandle> contents{open};
    contents.insert(contents.end(), earlier.begin(), earlier.end());
    contents.push_back(close);
    auto changed = page_dictionary(pdf, page);
    if (!changed) return unexpected(changed.error());
    changed->replaceKey("/Contents", QPDFObjectHandle::newArray(contents));
    return {};
  } catch (const std::exception& e) {
    return fail(e.what());
  }
}

// Only asks, without changing the document. add_page_resource gives the same name as long as the
// page's resources have not changed in between.
Result<std::string> free_resource_name(QPDF& pdf, QPDFObjGen page, std::string_view category, std::string_view name,
                                       QPDFObjectHandle value) {
  try {
    auto resources = page_resources(pdf, page);
    if (!resources) return unexpected(resources.error());
    return free_name_in(resources->dict.getKey("/" + std::string(category)), name, value);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
}

Result<std::string> add_page_resource(QPDF& pdf, QPDFObjGen page, std::string_view category, std::string_view name,
                                      QPDFObjectHandle value) {
  try {
    auto resources = page_resources(pdf, page);
    if (!resources) return unexpected(resources.error());
    QPDFObjectHandle r = resources->dict;
    const std::string key = "/" + std::string(category);
    QPDFObjectHandle entry = r.getKey(key);
    const std::string used = free_name_in(entry, name, value);
    // When the category is an object of its own, a copy with the added name replaces it under the
    // same id. Other resource dictionaries that refer to it see the new name too, and the names
    // they already use keep their values.
    if (entry.isIndirect()) {
      auto shared = dictionary_at(pdf, entry.getObjGen());
      if (!shared) return unexpected(shared.error());
      QPDFObjectHandle copy = shared->shallowCopy();
      copy.replaceKey("/" + used, value);
      pdf.replaceObject(entry.getObjGen(), copy);
    } else if (entry.isDictionary()) {
      QPDFObjectHandle copy = entry.shallowCopy();
      copy.replaceKey("/" + used, value);
      r.replaceKey(key, copy);
    } else {
      QPDFObjectHandle fresh = QPDFObjectHandle::newDictionary();
      fresh.replaceKey("/" + used, value);
      r.replaceKey(key, fresh);
    }
    // The whole dictionary is written back last, once it holds the new category. A shared one is
    // replaced under its id; in the other cases it becomes the page's own /Resources, which is how
    // an inherited dictionary turns into a private copy.
    if (resources->shared) {
      pdf.replaceObject(*resources->shared, r);
    } else {
      auto changed = page_dictionary(pdf, page);
      if (!changed) return unexpected(changed.error());
      changed->replaceKey("/Resources", r);
    }
    return used;
  } catch (const std::exception& e) {
    return fail(e.what());
  }
}

// Also sets `w` and `h` to the size of the page box, which draw_correction needs for scaling. The
// q opened here stays open, and the caller must add the matching Q after its drawing.
std::string display_matrix_text(QPDF& pdf, QPDFObjGen page, float& w, float& h) {
  const PageBox box = page_box(
      pdf, ObjectId{static_cast<std::uint32_t>(page.getObj()), static_cast<std::uint16_t>(page.getGen())});
  w = box.width;
  h = box.height;
  const Matrix& m = box.from_view;
  std::string out = "q\n";
  for (float v : {m.a, m.b, m.c, m.d, m.e, m.f}) {
    put_shortest(out, v);
    out += ' ';
  }
  out += "cm\n";
  return out;
}

// Positions come as fractions of the page measured from the top left, while the drawing space has
// y going up. On a page 800 high, y = 0.25 becomes 800 - 200 = 600. The q and Q around the result
// keep colours and line widths from leaking into the next correction.
std::string draw_correction(const CorrectionDrawing& c, float w, float h) {
  w = std::max(w, 1.0F);
  h = std::max(h, 1.0F);
  std::string out = "q\n";
  auto point = [&](float x, float y) { put_point(out, x * w, h - y * h); };
  auto segment = [&](float x0, float y0, float x1, float y1) {
    point(x0, y0);
    out += " m ";
    point(x1, y1);
    out += " l S\n";
  };
  if (c.whiteout) {
    const auto [left, top, right, bottom] = *c.whiteout;
    out += "1 g\n";
    // The rectangle operator takes the lower left corner with a width and height, so the bottom
    // edge is the one passed as the corner.
    point(left, bottom);
    out += ' ';
    put_fixed(out, (right - left) * w);
    out += ' ';
    put_fixed(out, (bottom - top) * h);
    out += " re f\n";
    // The white fill has just covered these staff lines, so the ones within its height are drawn
    // again across its width; lines above or below it were not touched.
    for (float y : c.staff_lines) {
      if (!(top <= y && y <= bottom)) continue;
      out += "0 G\n";
      put_fixed(out, c.staff_space * 0.13F * h);
      out += " w\n";
      segment(left, y, right, y);
    }
  }
  if (!c.redraw_lines.empty()) {
    out += "0 G\n";
    put_fixed(out, c.staff_space * 0.1F * h);
    out += " w\n";
    for (const auto& [x0, y0, x1, y1] : c.redraw_lines) segment(x0, y0, x1, y1);
  }
  if (c.glyph) {
    // The origin is converted like any other point and the staff space becomes the glyph size. A
    // code point without an outline draws nothing, but the white box and lines before it remain.
    if (auto path = glyph_path_text(*c.glyph, c.glyph_origin[0] * w, h - c.glyph_origin[1] * h, c.staff_space * h)) {
      out += "0 g\n";
      out += *path;
      out += "\nf\n";
    }
  }
  out += "Q\n";
  return out;
}

Result<std::string> edit_page_contents(std::string_view pdf_bytes, std::span<const CorrectionDrawing> corrections) {
  auto doc = load_edited_pdf(pdf_bytes);
  if (!doc) return unexpected(doc.error());
  EditedPdf& d = **doc;
  // All page numbers are checked before any page is changed, so one bad number fails the whole
  // request.
  for (const CorrectionDrawing& c : corrections) {
    if (auto ok = check_page_index(c.page_index, d.pages.size()); !ok) return unexpected(ok.error());
  }
  try {
    for (std::size_t p = 0; p < d.pages.size(); ++p) {
      std::string content;
      float w = 0, h = 0;
      for (const CorrectionDrawing& c : corrections) {
        if (c.page_index != p) continue;
        // The matrix text is never empty, so empty content means that this is the page's first
        // correction. It is written once, and later corrections on the page share it along with
        // `w` and `h`.
        if (content.empty()) content = display_matrix_text(d.pdf, d.pages[p], w, h);
        content += draw_correction(c, w, h);
      }
      // A page without corrections is left exactly as it was, with no wrapping streams added.
      if (content.empty()) continue;
      content += "Q\n";
      if (auto ok = append_page_content(d.pdf, d.pages[p], content); !ok) return unexpected(ok.error());
    }
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  return pdf_access::save(d.pdf);
}

}  // namespace tolvarine::score_reader
