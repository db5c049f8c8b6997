/*
 * Edits a PDF through MuPDF: it grows pages, draws paths and text, adds links and writes the
 * result out as bytes. `Impl` holds the library lock, the context and the document for as long as
 * the editor lives, so other users of that lock wait until it is destroyed. Drawing first turns
 * the objects into one string of PDF operators, then attaches it after the page's own content with
 * the fonts and alpha states it names. Work that loads or changes a page runs inside fz_try, which
 * jumps on an error, so clean-up sits in fz_always or fz_catch and the error comes back as a
 * `Result`.
 */
#include "tolvarine/render/pdf_writing/pdf_editor.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "library.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/render/context.hpp"

namespace tolvarine::render {

using detail::caught_error;

namespace {

// Owns one reference each to `font` and `object`, both dropped in ~Impl. `font` can be null for a
// standard face whose metrics could not be loaded; such a font can still be written but not
// measured.
struct EditorFont {
  fz_font* font = nullptr;
  std::optional<StandardFont> standard;
  pdf_obj* object = nullptr;  // the font dictionary, once a text used it
};

// A number as a PDF real: plain decimal, at most four places, no "-0".
std::string number(float value) {
  // Large enough for any finite float: a sign, 39 digits, the point, four places and the closing
  // zero make 46 bytes.
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.4f", static_cast<double>(value));
  // The text has four places at first, so the zeros cut are only those after the point: 10 goes
  // from "10.0000" to "10." and then to "10".
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  // Tiny negative values end up here: -0.00001 prints as "-0.0000" and is cut to "-0".
  if (text == "-0") text = "0";
  return text;
}

// Red, green and blue as operands from 0 to 1, each with a space after it so that the operator can
// follow at once: 255, 0, 51 gives "1 0 0.2 ". Alpha is left out, since PDF takes it from a
// graphics state.
std::string colour_text(const Rgba& colour) {
  std::string out;
  for (int i = 0; i < 3; ++i) out += number(static_cast<float>(colour[static_cast<std::size_t>(i)]) / 255.0f) + " ";
  return out;
}

// An infinity or NaN would be printed as a word, which is no PDF number, so draw() leaves out a
// path that has one. Each value of a step is tested, whatever its operator uses.
bool finite_steps(const PathObject& path) {
  for (const PathStep& step : path.steps)
    for (float v : step.p)
      if (!std::isfinite(v)) return false;
  return std::isfinite(path.width);
}

// Writes the lowest `digits` hex digits, the highest of them first: 0x41 becomes "41" with two
// digits and "0041" with four.
void append_hex(std::string& out, unsigned value, int digits) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int i = digits - 1; i >= 0; --i) out += kHex[(value >> (4 * i)) & 15u];
}

const char* standard_name(StandardFont font) { return font == StandardFont::helvetica ? "Helvetica" : "Times-Italic"; }

}  // namespace

struct PdfEditor::Impl {
  // The order of these members matters. ~Impl drops the fonts while the context still lives; the
  // members then go in reverse, the document before the context and the lock last.
  std::unique_lock<std::mutex> library = detail::hold_library();
  std::optional<Context> context;
  std::optional<Document> document;
  std::vector<EditorFont> fonts;
  // Shared by font and state names and only ever counted up, so a name given on one page is not
  // given again on another.
  int next_name = 0;

  fz_context* ctx() const { return detail::context_of(*document); }
  // Null for a document that is not a PDF. open() turns those away, so the editor's other methods
  // use the result unchecked.
  pdf_document* pdf() const { return pdf_specifics(ctx(), detail::document_of(*document)); }

  ~Impl() {
    // ctx() reads through `document`, so it cannot be called when opening failed before there was
    // one. No font can have been added by then.
    if (!document) return;
    for (EditorFont& font : fonts) {
      pdf_drop_obj(ctx(), font.object);
      fz_drop_font(ctx(), font.font);
    }
  }

  // The glyph that shows `c`: a WinAnsi code for a standard font, a glyph
  // index for an embedded one; none when the font lacks it.
  std::optional<unsigned> code_of(const EditorFont& font, char32_t c) const {
    if (font.standard) {
      const int code = fz_windows_1252_from_unicode(static_cast<int>(c));
      // Control characters have nothing to show, and a character outside WinAnsi gives no positive
      // code. The euro sign, U+20AC, is found as 0x80.
      if (code <= 0 || c < 0x20) return std::nullopt;
      return static_cast<unsigned>(code);
    }
    const int gid = glyph_of(font, c);
    // Glyph 0 stands for a missing character, and glyph_of() also returns 0 when it fails, so both
    // count as lacking.
    if (gid <= 0) return std::nullopt;
    return static_cast<unsigned>(gid);
  }

  // The glyph index in the font's own outlines, for measuring.
  int glyph_of(const EditorFont& font, char32_t c) const {
    if (font.font == nullptr) return 0;
    fz_context* c_ctx = ctx();
    int gid = 0;
    // An error jumps to fz_catch with longjmp, after which a changed local may have lost its value
    // unless it is marked with fz_var. The other fz_var calls in this file serve the same end.
    fz_var(gid);
    fz_try(c_ctx) { gid = fz_encode_character(c_ctx, font.font, static_cast<int>(c)); }
    fz_catch(c_ctx) { gid = 0; }
    return gid;
  }
};

namespace {

// The glyph's ink box at `size` (when asked for) and its advance; an empty
// box and no advance when the library fails. Kept apart from the callers'
// loops so that no local of theirs lives across the library's jump.
void glyph_metrics(fz_context* ctx, fz_font* font, int gid, float size, fz_rect* box, float* advance) {
  // MuPDF gives the advance for a font of size 1, so it is multiplied by `size`: 0.5 at size 12 is
  // 6. The box is scaled by the matrix instead.
  fz_try(ctx) {
    if (box != nullptr) *box = fz_bound_glyph(ctx, font, gid, fz_scale(size, size));
    *advance = fz_advance_glyph(ctx, font, gid, 0) * size;
  }
  fz_catch(ctx) {
    if (box != nullptr) *box = fz_empty_rect;
    *advance = 0;
  }
}

}  // namespace

PdfEditor::PdfEditor(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PdfEditor::PdfEditor(PdfEditor&&) noexcept = default;
PdfEditor& PdfEditor::operator=(PdfEditor&&) noexcept = default;
PdfEditor::~PdfEditor() = default;

Result<PdfEditor, Error> PdfEditor::open(std::span<const std::uint8_t> bytes) {
  // Takes the library lock before the context is made. Each early return below releases it again
  // by destroying `impl`.
  auto impl = std::make_unique<Impl>();
  auto context = Context::create();
  if (!context) return unexpected(std::move(context.error()));
  impl->context.emplace(std::move(*context));
  auto document = impl->context->open_bytes(bytes);
  if (!document) return unexpected(std::move(document.error()));
  impl->document.emplace(std::move(*document));
  // The context may open documents of other kinds too, but those have no PDF structure to edit.
  if (impl->pdf() == nullptr) return unexpected(Error{ErrorKind::format, "not a PDF document"});
  return PdfEditor(std::move(impl));
}

int PdfEditor::page_count() const { return impl_->document->page_count(); }

Result<PageSize, Error> PdfEditor::page_size(int index) const { return impl_->document->page_size(index); }

Result<FontId, Error> PdfEditor::load_font(std::span<const std::uint8_t> bytes) {
  fz_context* ctx = impl_->ctx();
  fz_buffer* buffer = nullptr;
  fz_font* font = nullptr;
  fz_var(buffer);
  fz_var(font);
  fz_try(ctx) {
    buffer = fz_new_buffer_from_copied_data(ctx, bytes.data(), bytes.size());
    // The font keeps its own reference to the buffer, so ours is dropped whether or not this
    // succeeds.
    font = fz_new_font_from_buffer(ctx, nullptr, buffer, 0, 1);
    // Checked at loading, so that a font which can be measured but not embedded is refused here
    // and not later in draw().
    if (!pdf_font_writing_supported(font)) fz_throw(ctx, FZ_ERROR_GENERIC, "this kind of font cannot be embedded");
  }
  fz_always(ctx) { fz_drop_buffer(ctx, buffer); }
  fz_catch(ctx) {
    fz_drop_font(ctx, font);
    return unexpected(caught_error(ctx, ErrorKind::format));
  }
  // The id is the index in `fonts`. Entries are not removed, so an id stays valid for the life of
  // the editor; loading the same bytes twice gives two ids.
  impl_->fonts.push_back({font, std::nullopt, nullptr});
  return static_cast<FontId>(impl_->fonts.size() - 1);
}

FontId PdfEditor::standard_font(StandardFont which) {
  // Each standard face gets a single entry, so asking again returns the same id and its font
  // dictionary is written once. Embedded fonts have no `standard` value and cannot match.
  for (std::size_t i = 0; i < impl_->fonts.size(); ++i)
    if (impl_->fonts[i].standard == which) return static_cast<FontId>(i);
  fz_context* ctx = impl_->ctx();
  fz_font* font = nullptr;
  fz_var(font);
  // The metrics come from the library's stand-in for the standard face; a
  // build without it measures nothing but still writes the text.
  fz_try(ctx) { font = fz_new_base14_font(ctx, standard_name(which)); }
  fz_catch(ctx) { font = nullptr; }
  impl_->fonts.push_back({font, which, nullptr});
  return static_cast<FontId>(impl_->fonts.size() - 1);
}

// Uses the same test as draw(), so false means that the character would be left out of the text.
// An unknown id also gives false.
bool PdfEditor::has_glyph(FontId id, char32_t c) const {
  if (id < 0 || static_cast<std::size_t>(id) >= impl_->fonts.size()) return false;
  return impl_->code_of(impl_->fonts[static_cast<std::size_t>(id)], c).has_value();
}

// The box around the ink of a text that starts at x = 0 on its baseline, or nothing when no glyph
// has ink, as with spaces alone. Two glyphs with an advance of 6 and ink from 1 to 5 give 1 to 11,
// since the second is moved by 6.
std::optional<TextBounds> PdfEditor::text_bounds(FontId id, std::string_view text, float size) const {
  if (id < 0 || static_cast<std::size_t>(id) >= impl_->fonts.size() || !std::isfinite(size)) return std::nullopt;
  const EditorFont& font = impl_->fonts[static_cast<std::size_t>(id)];
  if (font.font == nullptr) return std::nullopt;
  fz_context* ctx = impl_->ctx();
  std::optional<TextBounds> out;
  float pen = 0;
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = base::next_scalar(text, at);
    // draw() skips the same characters by the same test, so what is measured is what gets written.
    if (!impl_->code_of(font, c)) continue;
    // For a standard font, code_of() gives a WinAnsi code, which is no index into the outlines, so
    // the glyph is looked up separately.
    const int gid = impl_->glyph_of(font, c);
    fz_rect box = fz_empty_rect;
    float advance = 0;
    glyph_metrics(ctx, font.font, gid, size, &box, &advance);
    // A blank glyph has no ink, whatever box the font gives it.
    if (!fz_is_empty_rect(box) && !base::is_white_space(c)) {
      const TextBounds glyph{pen + box.x0, box.y0, pen + box.x1, box.y1};
      if (!out) out = glyph;
      else
        *out = {std::min(out->left, glyph.left), std::min(out->bottom, glyph.bottom), std::max(out->right, glyph.right),
                std::max(out->top, glyph.top)};
    }
    // Blanks move the pen as well, so a space between two words counts towards the width.
    pen += advance;
  }
  return out;
}

// The distance the pen travels, unlike text_bounds(), which measures ink: a space at the end
// counts here. An unknown id, a font without metrics or a size that is not finite gives 0.
float PdfEditor::text_advance(FontId id, std::string_view text, float size) const {
  if (id < 0 || static_cast<std::size_t>(id) >= impl_->fonts.size() || !std::isfinite(size)) return 0;
  const EditorFont& font = impl_->fonts[static_cast<std::size_t>(id)];
  if (font.font == nullptr) return 0;
  fz_context* ctx = impl_->ctx();
  float pen = 0;
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = base::next_scalar(text, at);
    if (!impl_->code_of(font, c)) continue;
    const int gid = impl_->glyph_of(font, c);
    float advance = 0;
    glyph_metrics(ctx, font.font, gid, size, nullptr, &advance);
    pen += advance;
  }
  return pen;
}

namespace {

// A name for a new resource that the dictionary does not have yet.
std::string fresh_name(fz_context* ctx, pdf_obj* dict, int& counter, const char* prefix) {
  for (;;) {
    // The counter moves on past names already taken: at 3, with "TlF3" in the dictionary, the
    // result is "TlF4" and the counter ends at 5.
    std::string name = prefix + std::to_string(counter++);
    if (pdf_dict_gets(ctx, dict, name.c_str()) == nullptr) return name;
  }
}

// The dictionaries a page's drawing is given: its copied resources and the
// copies of their font and state dictionaries.
struct PageResources {
  // Three owned references. attach_page_content() drops them, along with the page, on success and
  // on failure.
  pdf_obj* resources;
  pdf_obj* fonts;
  pdf_obj* states;
};

// A page opened for drawing: the page, the matrix from the page as shown (y
// up from its bottom-left corner) to its own space, through its boxes and
// rotation, and copies of its resources with their font and state
// dictionaries, so that pages sharing them are not changed.
struct PageForDrawing {
  pdf_page* page;
  fz_matrix to_user;
  PageResources resources;
};

Result<PageForDrawing, Error> open_page_for_drawing(fz_context* ctx, pdf_document* doc, int page_index) {
  pdf_page* page = nullptr;
  pdf_obj* resources = nullptr;
  pdf_obj* font_dict = nullptr;
  pdf_obj* state_dict = nullptr;
  fz_var(page);
  fz_var(resources);
  fz_var(font_dict);
  fz_var(state_dict);
  fz_matrix to_user = fz_identity;
  fz_var(to_user);
  fz_try(ctx) {
    page = pdf_load_page(ctx, doc, page_index);
    fz_rect shown = pdf_bound_page(ctx, page);
    fz_rect mediabox;
    fz_matrix page_ctm;
    pdf_page_transform(ctx, page, &mediabox, &page_ctm);
    // Turns y up from the bottom into the y down that MuPDF uses: on a page shown from (0, 0) to
    // (600, 800), the point (10, 20) becomes (10, 780). The inverse of the page's matrix then
    // leads from there to the page's own space.
    const fz_matrix flip{1, 0, 0, -1, shown.x0, shown.y1};
    to_user = fz_concat(flip, fz_invert_matrix(page_ctm));
    pdf_obj* inherited = pdf_dict_get_inheritable(ctx, page->obj, PDF_NAME(Resources));
    resources = pdf_is_dict(ctx, inherited) ? pdf_copy_dict(ctx, inherited) : pdf_new_dict(ctx, doc, 2);
    // Copying the resources copies only the top level, so the font and state dictionaries inside
    // would still be shared. They are copied on their own before any name is added.
    pdf_obj* fonts = pdf_dict_get(ctx, resources, PDF_NAME(Font));
    font_dict = pdf_is_dict(ctx, fonts) ? pdf_copy_dict(ctx, fonts) : pdf_new_dict(ctx, doc, 4);
    pdf_obj* states = pdf_dict_get(ctx, resources, PDF_NAME(ExtGState));
    state_dict = pdf_is_dict(ctx, states) ? pdf_copy_dict(ctx, states) : pdf_new_dict(ctx, doc, 4);
  }
  fz_catch(ctx) {
    pdf_drop_obj(ctx, resources);
    pdf_drop_obj(ctx, font_dict);
    pdf_drop_obj(ctx, state_dict);
    // `page` is still null when loading it was what failed, and no member address may be taken
    // from a null pointer.
    fz_drop_page(ctx, page != nullptr ? &page->super : nullptr);
    return unexpected(caught_error(ctx, ErrorKind::page));
  }
  return PageForDrawing{page, to_user, {resources, font_dict, state_dict}};
}

// Puts the fonts (written into the document on first use) and the
// transparency states (fill and stroke alphas) under their names, gives the
// page the resources and wraps its own content between "q" and the start of
// `content`; drops the page and the dictionaries whatever happens. A function
// of its own so that no local of the caller lives across the library's jump.
Result<void, Error> attach_page_content(fz_context* ctx, pdf_document* doc, pdf_page* page, PageResources r,
                                        const std::vector<std::pair<std::string, EditorFont*>>& fonts,
                                        const std::vector<std::pair<std::string, std::pair<double, double>>>& states,
                                        const std::string& content) {
  pdf_obj* contents = nullptr;
  fz_buffer* opening = nullptr;
  fz_buffer* buffer = nullptr;
  fz_var(contents);
  fz_var(opening);
  fz_var(buffer);
  fz_try(ctx) {
    for (const auto& [name, font] : fonts) {
      // Written into the document once; later pages refer to the same object.
      if (font->object == nullptr) {
        if (font->standard) {
          // A standard font is only named, with nothing embedded, and its WinAnsi encoding matches
          // the codes that code_of() gives for it.
          font->object = pdf_add_new_dict(ctx, doc, 4);
          pdf_dict_put(ctx, font->object, PDF_NAME(Type), PDF_NAME(Font));
          pdf_dict_put(ctx, font->object, PDF_NAME(Subtype), PDF_NAME(Type1));
          pdf_dict_put_name(ctx, font->object, PDF_NAME(BaseFont), standard_name(*font->standard));
          pdf_dict_put(ctx, font->object, PDF_NAME(Encoding), PDF_NAME(WinAnsiEncoding));
        } else {
          font->object = pdf_add_cid_font(ctx, doc, font->font);
        }
      }
      pdf_dict_puts(ctx, r.fonts, name.c_str(), font->object);
    }
    for (const auto& [name, alphas] : states) {
      pdf_obj* state = pdf_dict_puts_dict(ctx, r.states, name.c_str(), 3);
      pdf_dict_put(ctx, state, PDF_NAME(Type), PDF_NAME(ExtGState));
      // In PDF, `ca` is the alpha for fills and `CA` the one for strokes, in the order of the
      // pair.
      pdf_dict_put_real(ctx, state, PDF_NAME(ca), alphas.first);
      pdf_dict_put_real(ctx, state, PDF_NAME(CA), alphas.second);
    }
    pdf_dict_put(ctx, r.resources, PDF_NAME(Font), r.fonts);
    pdf_dict_put(ctx, r.resources, PDF_NAME(ExtGState), r.states);
    pdf_dict_put(ctx, page->obj, PDF_NAME(Resources), r.resources);

    // The page's own content between "q" and our leading "Q".
    opening = fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>("q\n"), 2);
    buffer = fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(content.data()),
                                            content.size());
    contents = pdf_new_array(ctx, doc, 4);
    pdf_array_push_drop(ctx, contents, pdf_add_stream(ctx, doc, opening, nullptr, 0));
    pdf_obj* old = pdf_dict_get(ctx, page->obj, PDF_NAME(Contents));
    // A page's content may be a single stream, an array of them or absent. An old array [A, B]
    // becomes [q, A, B, new]; the "Q" that opens the new stream undoes any change of matrix, clip
    // or colour the old content left behind.
    if (pdf_is_array(ctx, old)) {
      for (int i = 0, n = pdf_array_len(ctx, old); i < n; ++i)
        pdf_array_push(ctx, contents, pdf_array_get(ctx, old, i));
    } else if (old != nullptr) {
      pdf_array_push(ctx, contents, old);
    }
    pdf_array_push_drop(ctx, contents, pdf_add_stream(ctx, doc, buffer, nullptr, 0));
    pdf_dict_put(ctx, page->obj, PDF_NAME(Contents), contents);
  }
  fz_always(ctx) {
    // The dictionaries and the array took references of their own when these were put in, so ours
    // are dropped on both paths. The streams were handed over by the push_drop calls.
    pdf_drop_obj(ctx, contents);
    pdf_drop_obj(ctx, r.resources);
    pdf_drop_obj(ctx, r.fonts);
    pdf_drop_obj(ctx, r.states);
    fz_drop_buffer(ctx, opening);
    fz_drop_buffer(ctx, buffer);
    fz_drop_page(ctx, page != nullptr ? &page->super : nullptr);
  }
  fz_catch(ctx) { return unexpected(caught_error(ctx, ErrorKind::unspecified)); }
  return {};
}

}  // namespace

Result<void, Error> PdfEditor::draw(int page_index, std::span<const PageObject> objects) {
  if (auto page_ok = detail::check_page(*impl_->document, page_index); !page_ok)
    return unexpected(std::move(page_ok.error()));
  if (objects.empty()) return {};
  fz_context* ctx = impl_->ctx();
  pdf_document* doc = impl_->pdf();

  // What the objects need: their fonts and their transparency states.
  std::vector<FontId> used_fonts;
  // A transparency state by its fill and stroke alphas.
  using Alphas = std::pair<std::uint8_t, std::uint8_t>;
  std::vector<Alphas> used_alphas;
  // A fill or stroke that is not painted counts as opaque, so its unused colour does not ask for a
  // state: a path only filled with alpha 64 gives {64, 255}. Text is always filled and not
  // stroked.
  auto alphas_of = [](const PageObject& object) -> Alphas {
    if (const auto* text = std::get_if<TextObject>(&object)) return {text->color[3], 255};
    const auto& path = std::get<PathObject>(object);
    return {path.fill != FillRule::none ? path.fill_color[3] : std::uint8_t{255},
            path.stroke ? path.stroke_color[3] : std::uint8_t{255}};
  };
  // Font ids are checked before the page is opened, so a bad one leaves the document unchanged and
  // there is nothing to drop.
  for (const PageObject& object : objects) {
    if (const auto* text = std::get_if<TextObject>(&object)) {
      if (text->font < 0 || static_cast<std::size_t>(text->font) >= impl_->fonts.size())
        return unexpected(Error{ErrorKind::unspecified, "a text names no font of this document"});
      if (std::find(used_fonts.begin(), used_fonts.end(), text->font) == used_fonts.end())
        used_fonts.push_back(text->font);
    }
    const Alphas alphas = alphas_of(object);
    if (alphas != Alphas{255, 255} && std::find(used_alphas.begin(), used_alphas.end(), alphas) == used_alphas.end())
      used_alphas.push_back(alphas);
  }

  auto loaded = open_page_for_drawing(ctx, doc, page_index);
  if (!loaded) return unexpected(std::move(loaded.error()));
  // The page and the dictionaries are owned from here on, and attach_page_content() is what drops
  // them. A return added in between would leak them.
  pdf_page* page = loaded->page;
  pdf_obj* font_dict = loaded->resources.fonts;
  pdf_obj* state_dict = loaded->resources.states;
  const fz_matrix to_user = loaded->to_user;

  // Names of the fonts and states on this page.
  std::map<FontId, std::string> font_names;
  std::map<Alphas, std::string> alpha_names;
  for (FontId id : used_fonts) font_names[id] = fresh_name(ctx, font_dict, impl_->next_name, "TlF");
  for (const Alphas& a : used_alphas) alpha_names[a] = fresh_name(ctx, state_dict, impl_->next_name, "TlG");

  // The first "Q" closes the "q" placed before the page's own content. The second operator opens a
  // state for all the objects, closed at the end of the string.
  std::string content = "Q\nq\n";
  // Set once for all objects, so that each can be written in the coordinates of the page as shown,
  // however the page is rotated.
  content += number(to_user.a) + " " + number(to_user.b) + " " + number(to_user.c) + " " + number(to_user.d) + " " +
             number(to_user.e) + " " + number(to_user.f) + " cm\n";
  auto state_of = [&](const PageObject& object) -> std::string {
    const Alphas alphas = alphas_of(object);
    // An opaque object needs no state: each is drawn between its own "q" and "Q", so the alpha of
    // the one before does not carry over.
    if (alphas == Alphas{255, 255}) return {};
    return "/" + alpha_names[alphas] + " gs\n";
  };
  // The glyphs of each text, in the encoding of its font.
  std::vector<std::vector<unsigned>> codes(objects.size());
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (const auto* text = std::get_if<TextObject>(&objects[i])) {
      const EditorFont& font = impl_->fonts[static_cast<std::size_t>(text->font)];
      if (!std::isfinite(text->x) || !std::isfinite(text->y) || !std::isfinite(text->size)) continue;
      for (std::size_t at = 0; at < text->text.size();) {
        const char32_t c = base::next_scalar(text->text, at);
        if (auto code = impl_->code_of(font, c)) codes[i].push_back(*code);
      }
      content += "q\n" + state_of(objects[i]);
      content += colour_text(text->color) + "rg\nBT\n/" + font_names[text->font] + " " + number(text->size) + " Tf\n" +
                 number(text->x) + " " + number(text->y) + " Td\n<";
      // A WinAnsi code takes one byte and an embedded font's glyph index takes two: code 0x41 is
      // written as "41", glyph 36 as "0024".
      for (unsigned code : codes[i]) append_hex(content, code, font.standard ? 2 : 4);
      content += "> Tj\nET\nQ\n";
      continue;
    }
    const auto& path = std::get<PathObject>(objects[i]);
    if (path.steps.empty() || !finite_steps(path)) continue;
    content += "q\n" + state_of(objects[i]);
    if (path.stroke) {
      content += number(std::max(path.width, 0.0f)) + " w\n";
      // The first pair sets round caps and joins, the second butt caps and mitred joins.
      content += path.rounded ? "1 J 1 j\n" : "0 J 0 j\n";
      content += colour_text(path.stroke_color) + "RG\n";
    }
    if (path.stroke && !path.dash.empty()) {
      // The lengths of dash and gap, starting at phase 0: {1, 2.5} becomes "[1 2.5] 0 d".
      content += "[";
      for (std::size_t d = 0; d < path.dash.size(); ++d)
        content += (d ? " " : "") + number(std::max(path.dash[d], 0.0f));
      content += "] 0 d\n";
    }
    if (path.fill != FillRule::none) content += colour_text(path.fill_color) + "rg\n";
    for (const PathStep& step : path.steps) {
      const auto& p = step.p;
      switch (step.op) {
        case PathOp::move: content += number(p[0]) + " " + number(p[1]) + " m\n"; break;
        case PathOp::line: content += number(p[0]) + " " + number(p[1]) + " l\n"; break;
        case PathOp::curve:
          content += number(p[0]) + " " + number(p[1]) + " " + number(p[2]) + " " + number(p[3]) + " " + number(p[4]) +
                     " " + number(p[5]) + " c\n";
          break;
        case PathOp::close: content += "h\n"; break;
      }
    }
    const bool even_odd = path.fill == FillRule::even_odd;
    // "B" fills and strokes, "f" fills, and a star selects the even-odd rule. "S" strokes, and "n"
    // ends a path that paints nothing, since a path has to be ended before other operators follow.
    if (path.fill != FillRule::none) content += path.stroke ? (even_odd ? "B*\n" : "B\n") : (even_odd ? "f*\n" : "f\n");
    else content += path.stroke ? "S\n" : "n\n";
    content += "Q\n";
  }
  content += "Q\n";

  std::vector<std::pair<std::string, EditorFont*>> fonts;
  // Pointers into `fonts` hold only while no font is added, which is the case until the call below
  // returns.
  for (FontId id : used_fonts) fonts.emplace_back(font_names[id], &impl_->fonts[static_cast<std::size_t>(id)]);
  std::vector<std::pair<std::string, std::pair<double, double>>> states;
  // PDF takes alphas from 0 to 1, so a byte of 64 becomes about 0.251.
  for (const Alphas& a : used_alphas) states.push_back({alpha_names[a], {a.first / 255.0, a.second / 255.0}});
  return attach_page_content(ctx, doc, page, loaded->resources, fonts, states, content);
}

Result<void, Error> PdfEditor::grow_page(int page_index, float left, float right, float bottom) {
  if (auto page_ok = detail::check_page(*impl_->document, page_index); !page_ok)
    return unexpected(std::move(page_ok.error()));
  if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(bottom) || left < 0 || right < 0 || bottom < 0)
    return unexpected(Error{ErrorKind::unspecified, "a page can only grow by a finite, positive margin"});
  fz_context* ctx = impl_->ctx();
  pdf_document* doc = impl_->pdf();
  pdf_page* page = nullptr;
  fz_var(page);
  fz_try(ctx) {
    page = pdf_load_page(ctx, doc, page_index);
    fz_rect mediabox;
    fz_matrix page_ctm;
    pdf_page_transform(ctx, page, &mediabox, &page_ctm);
    // The page as shown, y down from its top-left corner, grown; back into
    // the page's own space through its boxes and rotation.
    fz_rect shown = fz_transform_rect(mediabox, page_ctm);
    // y runs down here, so the bottom margin is added to y1. A page of 600 x 800 grown by 40, 60
    // and 100 reaches from -40 to 660 across and from 0 to 900 down.
    fz_rect grown = fz_make_rect(shown.x0 - left, shown.y0, shown.x1 + right, shown.y1 + bottom);
    // On a rotated page the bottom as shown is another side of the stored box; the inverse matrix
    // puts the margin on the right one.
    fz_rect user = fz_transform_rect(grown, fz_invert_matrix(page_ctm));
    // Both boxes are set because a viewer shows only what lies within the CropBox; an old one left
    // in place would hide the new margin. Set on the page itself, they also take the place of
    // inherited boxes.
    pdf_dict_put_rect(ctx, page->obj, PDF_NAME(MediaBox), user);
    pdf_dict_put_rect(ctx, page->obj, PDF_NAME(CropBox), user);
  }
  fz_always(ctx) { fz_drop_page(ctx, page != nullptr ? &page->super : nullptr); }
  fz_catch(ctx) { return unexpected(caught_error(ctx, ErrorKind::page)); }
  return {};
}

Result<void, Error> PdfEditor::add_link(int page_index, float x0, float y0, float x1, float y1,
                                        const std::string& uri) {
  if (auto page_ok = detail::check_page(*impl_->document, page_index); !page_ok)
    return unexpected(std::move(page_ok.error()));
  fz_context* ctx = impl_->ctx();
  pdf_document* doc = impl_->pdf();
  pdf_page* page = nullptr;
  fz_link* link = nullptr;
  fz_var(page);
  fz_var(link);
  fz_try(ctx) {
    page = pdf_load_page(ctx, doc, page_index);
    // Links take the page as shown with y down from its top.
    fz_rect shown = pdf_bound_page(ctx, page);
    // The corners may come in either order, and y is turned from up to down: on a page 800 high,
    // 640 to 700 becomes 100 to 160.
    fz_rect box = fz_make_rect(shown.x0 + std::min(x0, x1), shown.y1 - std::max(y0, y1), shown.x0 + std::max(x0, x1),
                               shown.y1 - std::min(y0, y1));
    link = pdf_create_link(ctx, page, box, uri.c_str());
  }
  fz_always(ctx) {
    fz_drop_link(ctx, link);
    fz_drop_page(ctx, page != nullptr ? &page->super : nullptr);
  }
  fz_catch(ctx) { return unexpected(caught_error(ctx, ErrorKind::unspecified)); }
  return {};
}

Result<std::vector<std::uint8_t>, Error> PdfEditor::save() {
  fz_context* ctx = impl_->ctx();
  pdf_document* doc = impl_->pdf();
  fz_buffer* buffer = nullptr;
  fz_output* out = nullptr;
  fz_var(buffer);
  fz_var(out);
  fz_try(ctx) {
    buffer = fz_new_buffer(ctx, 1 << 16);
    out = fz_new_output_with_buffer(ctx, buffer);
    pdf_write_options options = pdf_default_write_options;
    options.do_compress = 1;
    pdf_write_document(ctx, doc, out, &options);
    // Closing writes out what is still held back and can fail, so it has to happen inside the try;
    // dropping the output alone would not report that.
    fz_close_output(ctx, out);
  }
  fz_always(ctx) { fz_drop_output(ctx, out); }
  // The buffer is dropped here and not in fz_always, because after a success it is still read
  // below.
  fz_catch(ctx) {
    fz_drop_buffer(ctx, buffer);
    return unexpected(caught_error(ctx, ErrorKind::unspecified));
  }
  unsigned char* data = nullptr;
  const std::size_t size = fz_buffer_storage(ctx, buffer, &data);
  // `data` points into the buffer, so the bytes are copied out before the buffer is dropped.
  std::vector<std::uint8_t> bytes(data, data + size);
  fz_drop_buffer(ctx, buffer);
  return bytes;
}

}  // namespace tolvarine::render
