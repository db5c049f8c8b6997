// Text-showing operations: positioned music glyphs and page text.

#include <cmath>

#include "pdf/interpreter.hpp"
#include "pdf/pdf_font.hpp"

namespace tolvarine::score_reader {

namespace {

// A shown code that may become a page glyph. Position and width stay in units of the scaled font
// size along the baseline, because the page matrix is applied only after the whole run has been
// measured.
struct Candidate {
  std::optional<std::string> glyph_name;
  std::uint32_t unicode = kNoUnicode;
  std::uint32_t code = 0;
  float pos = 0;
  float width = 0;
};

// Covers Unicode's White_Space set, so a no-break space (0xA0) ends a word as well, while the
// zero-width space 0x200B does not.
bool is_white_space(std::uint32_t u) {
  return (u >= 0x09 && u <= 0x0D) || u == 0x20 || u == 0x85 || u == 0xA0 || u == 0x1680 ||
         (u >= 0x2000 && u <= 0x200A) || u == 0x2028 || u == 0x2029 || u == 0x202F ||
         u == 0x205F || u == 0x3000;
}

// The range is not checked here: the caller filters out surrogates and values above 0x10FFFF
// first. For example, 0x266D takes the three-byte branch and gives E2 99 AD.
void append_utf8(std::string& s, std::uint32_t u) {
  if (u < 0x80) {
    s += static_cast<char>(u);
  } else if (u < 0x800) {
    s += static_cast<char>(0xC0 | (u >> 6));
    s += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    s += static_cast<char>(0xE0 | (u >> 12));
    s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (u >> 18));
    s += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// Text of nothing but blanks gives an empty string, which the caller takes as a sign to record no
// page text.
std::string trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

}  // namespace

// Works in two passes. The first walks the elements and gathers text, word spans and candidates
// along a one-dimensional pen position; the second maps them to the page. The text matrix is moved
// on between the two, so later operations continue where this one ended.
void show_text_glyphs(PageContext& ctx, const std::vector<Obj>& resources, Obj* innermost,
                      GraphicsState& gs, const std::vector<TextElement>& elements) {
  if (!gs.font_name) return;
  PagePrimitives& page = *ctx.page;
  if (gs.fill_red && page.producer.size() > 4 && ctx.producer_starts("iText")) return;
  // Scope identity: the innermost resource dictionary's object id, or the
  // address of its handle for a direct dictionary.
  FontCacheKey key{nullptr, *gs.font_name};
  if (innermost) {
    QPDFObjGen g = innermost->getObjGen();
    key.scope = g.isIndirect()
                    ? reinterpret_cast<const void*>((static_cast<std::uintptr_t>(g.getObj()) << 16) |
                                                    static_cast<std::uintptr_t>(g.getGen()))
                    : static_cast<const void*>(innermost);
  }
  auto it = ctx.fonts.find(key);
  if (it == ctx.fonts.end()) {
    std::shared_ptr<PdfFont> loaded;
    if (auto dict = lookup_in_dicts(resources, "/Font", *gs.font_name); dict && dict->isDictionary()) {
      loaded = std::make_shared<PdfFont>(load_pdf_font(*dict));
      const std::string plain = strip_font_subset_prefix(loaded->name);
      const auto& overrides = ctx.score->overrides.fonts;
      // Searched from the back, so the last override given for a font name wins. Names are
      // compared without the subset prefix.
      for (auto o = overrides.rbegin(); o != overrides.rend(); ++o) {
        if (o->font_name != plain) continue;
        if (o->is_text) {
          loaded->is_music_font = false;
          loaded->recognised_by_content = false;
        } else if (!loaded->is_music_font) {
          loaded->is_music_font = true;
          loaded->recognised_by_content = true;
        }
        break;
      }
    }
    // A font that was not found is stored as a null entry, so the resource lookup is not repeated
    // for the next text shown with the same name in the same scope.
    it = ctx.fonts.emplace(key, std::move(loaded)).first;
  }
  if (!it->second) return;
  const PdfFont& font = *it->second;

  // Positions below count in units of s, so character and word spacing are divided by it. A size
  // near zero turns spacing off instead of dividing by almost nothing.
  const float s = gs.font_size * font.size_multiplier;
  const bool spaced = std::fabs(s) > 1e-6f;
  const float c = spaced ? gs.char_spacing / s : 0, w = spaced ? gs.word_spacing / s : 0;
  float pos = 0;
  std::string text;
  std::vector<std::pair<float, float>> words;
  std::optional<std::pair<float, float>> word;
  auto close_word = [&] {
    if (word) words.push_back(*word);
    word.reset();
  };
  std::vector<Candidate> candidates;
  for (const TextElement& e : elements) {
    if (e.is_number) {
      // The number is in thousandths of the unscaled font size, hence the division by
      // size_multiplier. With a multiplier of 1, -250 moves the pen on by 0.25, ends the word and
      // adds a space to the text; -200 only moves it by 0.2.
      pos += -e.number / 1000 / font.size_multiplier;
      if (e.number < -200) {
        close_word();
        if (text.empty() || text.back() != ' ') text += ' ';
      }
      continue;
    }
    const std::string& bytes = e.bytes;
    std::size_t i = 0;
    while (i < bytes.size()) {
      std::uint32_t code, unicode = kNoUnicode;
      float advance, gwidth;
      bool blank;
      std::optional<std::string> gname;
      std::uint32_t shown_code;
      // A single byte left over at the end of a two-byte string fails this test and is read by the
      // one-byte rules.
      if (font.two_byte_codes && i + 1 < bytes.size()) {
        code = (static_cast<std::uint8_t>(bytes[i]) << 8) | static_cast<std::uint8_t>(bytes[i + 1]);
        i += 2;
        auto wi = font.width_by_cid.find(code);
        advance = gwidth = (wi != font.width_by_cid.end() ? wi->second : font.default_width) / 1000;
        // The font's own code map comes first; decode_code is asked only when the map lacks the
        // code.
        if (auto u = font.unicode_by_cid.find(code); u != font.unicode_by_cid.end()) unicode = u->second;
        else if (auto d = decode_code(font, code)) unicode = *d;
        shown_code = code;
        blank = unicode != kNoUnicode && is_white_space(unicode);
      } else {
        const std::uint8_t b = static_cast<std::uint8_t>(bytes[i++]);
        code = b;
        const std::int64_t idx = std::int64_t{b} - font.first_char;
        if (idx >= 0 && idx < static_cast<std::int64_t>(font.widths.size())) {
          const float W = font.widths[static_cast<std::size_t>(idx)];
          // A zero or negative width advances the pen by nothing, yet the glyph itself is given
          // half an em, so that its extent on the page does not collapse to zero.
          gwidth = W > 0 ? font.width_scale * W : 0.5f;
          advance = font.width_scale * std::max(W, 0.0f);
        } else {
          gwidth = advance = 0.5f;
        }
        if (auto u = font.unicode_by_code.find(b); u != font.unicode_by_code.end()) unicode = u->second;
        else if (auto d = decode_code(font, b)) unicode = *d;
        if (auto g = font.glyph_name_by_code.find(b); g != font.glyph_name_by_code.end()) gname = g->second;
        auto r = font.code_remap.find(b);
        // Width, Unicode value and name are looked up by the raw byte; the remapped code goes only
        // into the candidate.
        shown_code = r != font.code_remap.end() ? static_cast<std::uint32_t>(r->second) : b;
        blank = b == 32 || (unicode != kNoUnicode && is_white_space(unicode));
      }
      // A code point in this range makes a candidate in a text font too, so one run can yield both
      // page text and glyphs.
      if ((unicode >= 0xE510 && unicode <= 0xE51E) || font.is_music_font)
        candidates.push_back({gname, unicode, shown_code, pos, gwidth});
      if (blank) {
        close_word();
      } else {
        if (!word) word = std::pair{pos, pos};
        // The word ends at the glyph's advance, before character spacing is added, so trailing
        // spacing does not widen its span.
        word->second = pos + advance;
      }
      if (unicode != kNoUnicode && unicode < 0x110000 && !(unicode >= 0xD800 && unicode < 0xE000))
        append_utf8(text, unicode);
      pos += advance + c;
      // PDF applies word spacing to the single-byte code 32 only, so fonts with two-byte codes
      // never get it.
      if (!font.two_byte_codes && code == 32 && spaced) pos += w;
    }
  }
  close_word();

  const Matrix M = concat(gs.text_matrix, gs.ctm);
  const float Th = gs.horizontal_scale;
  const Pt d{Th * M.a, Th * M.b}, u{M.c, M.d}, o{M.e, M.f};
  // Maps a point on the baseline (t) and above it (v), both in units of s, to page coordinates.
  // Horizontal scaling is already part of d and leaves u untouched.
  auto place = [&](float t, float v) {
    return Pt{o.x + s * (t * d.x + v * u.x), o.y + s * (t * d.y + v * u.y)};
  };
  // The height of one em on the page. At s = 12 with unit matrices E is 12, and the text box
  // reaches from 2.4 below the baseline to 9.6 above it.
  const float E = std::fabs(s) * std::hypot(u.x, u.y);
  const float x0 = o.x, x1 = o.x + pos * s * d.x;
  // Done before the visibility test: invisible text must still move the pen, or the text shown
  // after it would land too far back. The run number likewise counts hidden runs.
  gs.text_matrix.e += Th * pos * s * gs.text_matrix.a;
  gs.text_matrix.f += Th * pos * s * gs.text_matrix.b;
  const std::uint32_t run = ++ctx.text_runs;
  // Render modes 3 (invisible) and 7 (clip only) paint nothing.
  const bool visible = gs.render_mode != 3 && gs.render_mode != 7 && !ctx.hidden && E * E > 0;
  if (!visible) return;
  const Box text_box{std::min(x0, x1), o.y - 0.2f * E, std::max(x0, x1), o.y + 0.8f * E};
  if (pos != 0) page.text_boxes.push_back({font.name, ctx.frac(text_box)});
  if (!font.is_music_font) {
    std::string cleaned = trim(text);
    if (!cleaned.empty()) {
      // texts, text_italic, text_identity and text_words each get one entry here, so the same
      // index describes the same run in all four.
      page.texts.push_back({cleaned, ctx.frac(text_box), E / ctx.height});
      std::string lower;
      for (char ch : font.name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      page.text_italic.push_back(lower.find("italic") != std::string::npos ||
                                 lower.find("oblique") != std::string::npos);
      page.text_identity.push_back(font.is_identity);
      std::vector<std::pair<float, float>> spans;
      for (auto [a, b] : words) {
        float pa = (place(a, 0).x - ctx.left) / ctx.width, pb = (place(b, 0).x - ctx.left) / ctx.width;
        // Mirrored text runs right to left on the page, so the ends are put in order.
        spans.push_back({std::min(pa, pb), std::max(pa, pb)});
      }
      page.text_words.push_back(std::move(spans));
    }
  }
  for (const Candidate& cand : candidates) {
    TextGlyph g;
    g.font = font.name;
    g.glyph_name = cand.glyph_name;
    g.unicode = cand.unicode;
    g.code = cand.code;
    g.width = cand.width * 1000;
    g.size = font.size_factor * E / ctx.height;
    g.run = run;
    const Pt at = place(cand.pos, 0);
    g.x = (at.x - ctx.left) / ctx.width;
    // Page y grows upwards, while the stored fraction is measured down from the top edge.
    g.y = (ctx.top - at.y) / ctx.height;
    g.extent = std::fabs(place(cand.pos + cand.width, 0).x - at.x) / ctx.width;
    // Both side lists are first brought to the glyph count, so the empty entry added to each lands
    // at the new glyph's index.
    page.glyph_paths.resize(page.glyphs.size());
    page.glyph_prints.resize(page.glyphs.size());
    page.glyphs.push_back(std::move(g));
    page.glyph_paths.emplace_back();
    page.glyph_prints.emplace_back();
  }
}

}  // namespace tolvarine::score_reader
