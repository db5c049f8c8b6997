// Text-showing operations: positioned music glyphs and page text.

#include <algorithm>
#include <cmath>
#include <limits>

#include "fonts/pdf_program.hpp"
#include "pdf/font.hpp"
#include "pdf/interpreter.hpp"
#include "pdf/name_text.hpp"
#include "symbols/font_loading.hpp"
#include "symbols/shown_glyphs.hpp"
#include "symbols/text_showing.hpp"
#include "tolvarine/base/hash.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/score_reader/fonts/glyph_prints.hpp"
#include "tolvarine/score_reader/fonts/outline_match.hpp"
#include "tolvarine/score_reader/pdf/font_overrides.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"

namespace tolvarine::score_reader {

namespace {

// A glyph of the run that is to become a music glyph or a beam piece. Positions and widths are in
// units of the scaled font size, so multiplying by s in show_text_glyphs gives a text-space
// length. code is the value after the font's remap and serves classification, while shown_code
// finds the outline.
struct Candidate {
  std::uint32_t shown_code = 0;  // before the font's remap
  std::optional<std::string> glyph_name;
  std::uint32_t unicode = kNoUnicode;
  std::uint32_t code = 0;
  float pos = 0;
  float width = 0;
};

// What one run of text gathers before it is placed: kept from run to run
// on the thread, so that a run needs no fresh buffers; a run shown while
// another is under way takes buffers of its own.
struct RunBuffers {
  std::string text;
  std::vector<std::pair<float, float>> words;
  std::vector<Candidate> candidates;
  bool in_use = false;
};

class LentRunBuffers {
 public:
  // The flag is tested before it is set. An outer run therefore takes the thread's buffers, and a
  // run started inside it finds them in use and falls back to own_. Clearing the containers drops
  // the last run's contents.
  LentRunBuffers() : kept_(thread_buffers()), buffers_(kept_.in_use ? own_ : kept_) {
    buffers_.in_use = true;
    buffers_.text.clear();
    buffers_.words.clear();
    buffers_.candidates.clear();
  }
  // Releases whichever set was taken: a nested run resets the flag of its own set and leaves the
  // outer run's claim on the kept one alone.
  ~LentRunBuffers() { buffers_.in_use = false; }
  // Copying is barred because buffers_ may refer to the object's own own_, and because two holders
  // would both release the same set.
  LentRunBuffers(const LentRunBuffers&) = delete;
  LentRunBuffers& operator=(const LentRunBuffers&) = delete;
  RunBuffers& operator*() { return buffers_; }

 private:
  static RunBuffers& thread_buffers() {
    thread_local RunBuffers kept;
    return kept;
  }
  // Members are initialised in the order declared, so kept_ must stay ahead of buffers_, whose
  // initialiser reads it.
  RunBuffers& kept_;
  RunBuffers own_;
  RunBuffers& buffers_;
};

// Strips spaces, tabs and line ends only. Text made up wholly of these gives an empty string, as
// both searches then return npos.
std::string trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

}  // namespace

// Matches the start of the lower-cased name, so "OpusTextStd" counts and a name with anything
// before the family does not. In such a font 'q' gives U+1D15F; a character outside the list gives
// nullopt, which tells the caller to treat it as ordinary text.
std::optional<std::uint32_t> text_font_note_symbol(std::string_view font_name, std::uint32_t ch) {
  std::string n;
  for (char c : font_name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  bool note_font = false;
  for (const char* p : {"opustext", "helsinkitext", "inkpen2text", "reprisetext"})
    note_font = note_font || n.rfind(p, 0) == 0;
  if (!note_font) return std::nullopt;
  switch (ch) {
    case '.': return 0x1D16D;
    case 'e': return 0x1D160;
    case 'h': return 0x1D15E;
    case 'q': return 0x1D15F;
    case 'w': return 0x1D15D;
    case 'x': return 0x1D161;
    default: return std::nullopt;
  }
}

// Turns private-use music characters into standard Unicode ones and drops what has no readable
// form. next_scalar moves the index on, which is why the loop has no step of its own.
std::string clean_text_run(const std::string& text, std::string_view font_name) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::uint32_t ch = base::next_scalar(text, at);
    // Note letters are settled first and skip the table below, so in a note font 'h' becomes a
    // half note even inside a word.
    if (auto note = text_font_note_symbol(font_name, ch)) {
      base::append_utf8(out, *note);
      continue;
    }
    std::uint32_t m = ch;
    switch (ch) {
      case 0xE1D0:
      case 0xECA0: m = 0x1D15C; break;
      case 0xE1D2:
      case 0xECA2: m = 0x1D15D; break;
      case 0xE1D3:
      case 0xE1D4:
      case 0xECA3:
      case 0xECA4: m = 0x1D15E; break;
      case 0xE1D5:
      case 0xE1D6:
      case 0xECA5:
      case 0xECA6: m = 0x1D15F; break;
      case 0xE1D7:
      case 0xE1D8:
      case 0xECA7:
      case 0xECA8: m = 0x1D160; break;
      case 0xE1D9:
      case 0xE1DA:
      case 0xECA9:
      case 0xECAA: m = 0x1D161; break;
      case 0xE1E7:
      case 0xECB7: m = 0x1D16D; break;
      case 0xE260:
      case 0xED60: m = 0x266D; break;
      case 0xE261:
      case 0xED61: m = 0x266E; break;
      case 0xE262:
      case 0xED62: m = 0x266F; break;
      case 0xE263:
      case 0xED63: m = 0x1D12A; break;
      case 0xE264:
      case 0xED64: m = 0x1D12B; break;
      case 0xE870: m = 0xB0; break;
      case 0xE871: m = 0xF8; break;
      case 0xE872: m = '+'; break;
      case 0xE873: m = 0x394; break;
      case 0xE874: m = 0x2212; break;
      default: break;
    }
    // The test is on the mapped value m, not on ch. 0xE1D5 has become 0x1D15F and stays, while a
    // private-use value the table leaves as it is gets dropped, along with the control characters,
    // tab and line end included.
    if ((m >= 0xE000 && m <= 0xF8FF) || m < 0x20 || (m >= 0x7F && m <= 0x9F)) continue;
    base::append_utf8(out, m);
  }
  return out;
}

bool is_generated_font_name(std::string_view name) {
  auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  // After the prefix come groups of digits parted by single hyphens. "CairoFont-3-0" passes;
  // "CairoFont-", "CairoFont--1" and "CairoFont-3-" fail, the last because its final group is
  // empty.
  if (name.substr(0, 10) == "CairoFont-") {
    std::string_view rest = name.substr(10);
    if (rest.empty()) return false;
    std::size_t group = 0;
    for (char c : rest) {
      if (c == '-') {
        if (group == 0) return false;
        group = 0;
      } else if (is_digit(c)) {
        ++group;
      } else {
        return false;
      }
    }
    return group > 0;
  }
  // A printer driver's name, up to a "*" it may carry.
  return name_text::is_truetype_driver_name(name.substr(0, name.find('*')));
}

// Works on a copy and clears the Unicode value and the code, so that the marked role name is the
// one identity left for the glyph and the old values cannot contradict it.
TextGlyph apply_glyph_override(const TextGlyph& glyph, SymbolRole role) {
  TextGlyph g = glyph;
  g.glyph_name = std::string(kOverrideMarker) + std::string(role_name(role));
  g.unicode = kNoUnicode;
  g.code = kNoUnicode;
  return g;
}

CoveragePrint coverage_print(const CurrentPath& path, const Box& box);  // path_geometry.cpp

// Rebuilds the glyph's outline as a path in page coordinates and reduces it to a shape record. d
// and u are the page vectors of one text unit along and across the baseline, and o is the text
// origin. Returns nothing for an outline that draws nothing or has no area.
std::optional<ShapeRecord> place_glyph_outline(const GlyphOutline& outline, float pos, float s, float tfs, Pt d, Pt u,
                                               Pt o, const PageContext& frame) {
  const auto& m = outline.font_matrix;
  const Matrix fm{m[0], m[1], m[2], m[3], m[4], m[5]};
  auto to_page = [&](OutlinePoint a) {
    const Pt q = fm.apply(a);
    // pos is scaled by s, which includes the font's size multiplier, but the outline by tfs alone,
    // as the font matrix has already scaled it. With pos 2, s 5, tfs 10 and q.x 0.5, t is 10 + 5 =
    // 15.
    const float t = pos * s + tfs * q.x, v = tfs * q.y;
    return Pt{o.x + t * d.x + v * u.x, o.y + t * d.y + v * u.y};
  };
  CurrentPath path;
  bool any = false;
  for (const OutlineCommand& step : outline.commands) {
    switch (step.kind) {
      case OutlineKind::MoveTo:
        path_move_to(path, to_page(step.p[0]));
        any = true;
        break;
      case OutlineKind::LineTo:
        path_line_to(path, to_page(step.p[0]));
        any = true;
        break;
      case OutlineKind::CurveTo: {
        // A curve needs a start point; one that comes before any move is skipped, since reading an
        // empty current would be undefined.
        if (!path.current) break;
        const Curve c{*path.current, to_page(step.p[0]), to_page(step.p[1]), to_page(step.p[2])};
        // The box grows by the control points too, so it encloses the curve but may be larger than
        // its exact bounds.
        for (Pt p : {c.p1, c.p2, c.p3}) path.extend(p);
        path.curves.push_back(c);
        path.has_curves = true;
        // The subpath takes the curve as four chords, with points at the quarters of its
        // parameter. At t = 0.5 the four control points weigh 1/8, 3/8, 3/8 and 1/8; t = 1 gives
        // the end point.
        for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) {
          const float w = 1 - t;
          path.add_subpath_point(
              {w * w * w * c.p0.x + 3 * w * w * t * c.p1.x + 3 * w * t * t * c.p2.x + t * t * t * c.p3.x,
               w * w * w * c.p0.y + 3 * w * w * t * c.p1.y + 3 * w * t * t * c.p2.y + t * t * t * c.p3.y});
        }
        path.current = c.p3;
        path.run.clear();
        any = true;
        break;
      }
      case OutlineKind::Close: path_close(path); break;
    }
  }
  path.drop_lone_point();
  // Written as !(… > 0) so that a NaN extent is refused as well as a flat one. The box test must
  // come first, as the later parts read through path.bbox.
  if (!any || !path.bbox || !(path.bbox->x1 - path.bbox->x0 > 0) || !(path.bbox->y1 - path.bbox->y0 > 0) ||
      path.subpaths.empty())
    return std::nullopt;
  return ShapeRecord{frame.frac(*path.bbox), coverage_print(path, *path.bbox), path.subpath_count,
                     static_cast<std::uint8_t>(path.has_curves ? 1 : 0)};
}

namespace {

// The codes whose glyphs tell what a font is: those of its Widths (one byte
// each), or for a Type 0 font the first 256 CIDs of its W array.
std::vector<std::uint32_t> sampled_codes(const PdfFont& font) {
  std::vector<std::uint32_t> codes;
  if (font.two_byte_codes) {
    for (const auto& [cid, width] : font.width_by_cid) codes.push_back(cid);
    // Sorting before the cut makes the sample the 256 lowest CIDs, whatever order the map yields
    // them in.
    std::sort(codes.begin(), codes.end());
    if (codes.size() > 256) codes.resize(256);
    return codes;
  }
  for (std::size_t i = 0; i < font.widths.size(); ++i) {
    const std::int64_t code = font.first_char + static_cast<std::int64_t>(i);
    // Codes outside one byte are left out: a first_char of 250 with ten widths gives 250 to 255.
    // The signed sum lets a negative first_char be tested rather than wrap round.
    if (code >= 0 && code <= 255) codes.push_back(static_cast<std::uint32_t>(code));
  }
  return codes;
}

// The font a font of one or two glyphs (a lone 8va mark, a pair of dynamics;
// the prints given without the subset's missing glyph) is a subset of: the
// one whose prints each of them is.
std::optional<std::string_view> fewer_prints_name(std::vector<std::uint64_t> prints) {
  // std::unique removes only neighbours that are equal, hence the sort. The size afterwards counts
  // distinct prints, and it is passed on as the number that must match.
  std::sort(prints.begin(), prints.end());
  prints.erase(std::unique(prints.begin(), prints.end()), prints.end());
  if (prints.empty() || prints.size() >= kPrintsNamingAMusicFont) return std::nullopt;
  return identify_font_by_prints(std::span<const std::uint64_t>(prints), prints.size());
}

// The prints of the sampled glyphs, and their outlines as shapes on a page
// where one em is one point; none when the page's outline work ran out on
// the way.
std::optional<FontProgramCache::ContentVerdict> judge_font_content(PageContext& ctx, const PdfFont& font) {
  std::vector<std::uint64_t> prints, coded_prints;  // coded: but for code 0, a subset's missing glyph
  std::vector<ShapeRecord> shapes;
  // Position 0, both sizes 1, the baseline along x, up along y and the origin at zero.
  const OutlinePlacement em{0, 1, 1, 1, 0, 0, 1, 0, 0};
  for (const std::uint32_t code : sampled_codes(font)) {
    std::uint32_t uni = kNoUnicode;
    std::optional<std::string> gname;
    if (font.two_byte_codes) {
      // The font's own Unicode map comes first, and decoding the code is the fallback;
      // show_text_glyphs uses the same order.
      if (auto u = font.unicode_by_cid.find(code); u != font.unicode_by_cid.end()) uni = u->second;
      else if (auto d = decode_code(font, code)) uni = *d;
    } else {
      const auto b = static_cast<std::uint8_t>(code);
      uni = font.byte_unicode[b];
      if (auto gn = font.glyph_name_by_code.find(b); gn != font.glyph_name_by_code.end()) gname = gn->second;
    }
    auto outline = shown_glyph_outline(ctx, font, code, gname, uni, em);
    // Checked after every outline, since the call itself may use up the allowance. A verdict from
    // part of the glyphs would be misleading, so none is given and the caller stores nothing.
    if (ctx.outline_work > kMaxOutlineWork) return std::nullopt;
    if (!outline) continue;
    prints.push_back(outline->fingerprint);
    if (code != 0) coded_prints.push_back(outline->fingerprint);
    if (outline->shape) shapes.push_back(*outline->shape);
  }
  FontProgramCache::ContentVerdict verdict;
  // From the strongest evidence to the weakest: the default match, then one that needs fewer
  // prints, then the fonts of one or two glyphs. The later two go into few_prints_name, which the
  // reader consults only when print_name is empty.
  if (auto name = identify_font_by_prints(std::span<const std::uint64_t>(prints)))
    verdict.print_name = std::string(*name);
  else if (auto few = identify_font_by_prints(std::span<const std::uint64_t>(prints), kPrintsNamingAMusicFont))
    verdict.few_prints_name = std::string(*few);
  else if (auto lone = fewer_prints_name(coded_prints)) verdict.few_prints_name = std::string(*lone);
  verdict.music_shapes = glyph_shapes_look_like_music(shapes, ctx.width, ctx.height, 1);
  return verdict;
}

// The font record of a font dictionary, loaded once per document for the
// dictionaries that have an object number (the page reader holds the
// document's lock).
std::shared_ptr<const PdfFont> document_font(PageContext& ctx, Obj dict) {
  const QPDFObjGen g = dict.getObjGen();
  // A direct dictionary has no object number to key on, so it is loaded afresh at each call.
  if (!g.isIndirect() || !ctx.doc) return std::make_shared<const PdfFont>(load_pdf_font(dict));
  // Object number and generation share one key: object 12, generation 0 gives 12 * 65536 = 786432.
  const std::uint64_t id = (std::uint64_t(std::uint32_t(g.getObj())) << 16) ^ std::uint32_t(g.getGen());
  auto& known = ctx.doc->fonts[id];
  if (!known) known = std::make_shared<const PdfFont>(load_pdf_font(dict));
  return known;
}

}  // namespace

// Decides a font's name and whether it is music, without changing the font. The user's override
// for text wins outright, then a font already known as music is kept as it is, then the glyph
// prints, and last the user's override for music or the look of the shapes.
FontReading recognise_font_by_content(PageContext& ctx, const PdfFont& font) {
  FontReading reading{font.name, font.is_music_font, font.recognised_by_content};
  std::optional<bool> says_text;
  // Role 2 means no override. says_text stays empty then, is true for role 1 and false for another
  // role, which asks for music.
  if (const std::uint8_t role = find_override(ctx.score->overrides, font.name); role != 2) says_text = role == 1;
  // A family the name rules gave without its size (from a generated name)
  // takes the size its prints tell.
  const bool unsized_feta = font.is_music_font && font.name == "Emmentaler" && is_generated_font_name(font.base_name);
  if (says_text == true) {
    reading.is_music_font = reading.recognised_by_content = false;
    return reading;
  }
  if (font.is_music_font && !unsized_feta) return reading;
  // Worked out once per font of the document.
  std::optional<FontProgramCache::ContentVerdict> verdict;
  // Lazy, because outlining a font's glyphs is costly: fonts settled by the returns above never
  // reach it. The result is kept in verdict, so repeated calls within this function do the work
  // once.
  auto content = [&]() -> const FontProgramCache::ContentVerdict& {
    if (verdict) return *verdict;
    FontProgramCache* cache = document_font_programs(ctx);
    Obj dictionary = font.dictionary;
    const std::uint64_t id = cache ? font_identity(*cache, dictionary) : 0;
    if (cache) verdict = cache->content_verdict(id);
    if (!verdict) {
      verdict = judge_font_content(ctx, font);
      // The page's outline work ran out. An empty verdict serves this call but stays out of the
      // cache, so another page can still judge the font in full.
      if (!verdict) return *(verdict = FontProgramCache::ContentVerdict{});  // not for other pages
      if (cache) cache->store_content_verdict(id, *verdict);
    }
    return *verdict;
  };
  if (unsized_feta) {
    // Accepts only a sized name of the same family; with another name or none, the reading keeps
    // "Emmentaler" and stays music.
    if (const auto& name = content().print_name; name && name->rfind("Emmentaler-", 0) == 0) reading.name = *name;
    return reading;
  }
  // Recognition by content: the prints of the font's glyphs name it, five of
  // one music font and none of another, or three where they are all the page
  // shows of it (a page of a few symbols, too few to look like music). A font
  // they do not name is read as music when the user says so or its glyphs
  // look like music.
  const bool by_shape = !says_text && content().music_shapes;
  if (const auto& name = content().print_name ? content().print_name : content().few_prints_name) {
    reading.name = *name;
    reading.is_music_font = reading.recognised_by_content = true;
    return reading;
  }
  // The font's own name is kept here, because no prints gave a better one.
  if (says_text == false || by_shape) reading.is_music_font = reading.recognised_by_content = true;
  return reading;
}

// Works in two passes. The first walks the strings and moves, gathering text, word spans and
// candidates in units of s; the second places them on the page through the matrices as they stood
// before the run. The text matrix is advanced in between.
void show_text_glyphs(PageContext& ctx, const std::vector<Obj>& resources, const Obj* innermost, GraphicsState& gs,
                      std::span<const TextElement> elements) {
  if (!gs.font_name) return;
  PagePrimitives& page = *ctx.page;
  if (gs.fill_red && ctx.engraver.skips_red_text()) return;  // red text of such documents is not read
  // Scope identity: the innermost resource dictionary's object id, or the
  // address of its handle for a direct dictionary.
  FontCacheKey key{nullptr, *gs.font_name};
  if (innermost) {
    QPDFObjGen g = innermost->getObjGen();
    // The number is only packed into a pointer to serve as a key and is never followed.
    key.scope = g.isIndirect() ? reinterpret_cast<const void*>((static_cast<std::uintptr_t>(g.getObj()) << 16) |
                                                               static_cast<std::uintptr_t>(g.getGen()))
                               : static_cast<const void*>(innermost);
  }
  auto it = ctx.fonts.find(key);
  if (it == ctx.fonts.end()) {
    std::shared_ptr<const PdfFont> loaded;
    if (auto dict = lookup_in_dicts(resources, "/Font", *gs.font_name); dict && dict->isDictionary()) {
      loaded = document_font(ctx, *dict);
      const FontReading reading = recognise_font_by_content(ctx, *loaded);
      if (reading.name != loaded->name || reading.is_music_font != loaded->is_music_font ||
          reading.recognised_by_content != loaded->recognised_by_content) {
        // The loaded record is shared through the document and const, so the reading goes into a
        // copy that this page's font cache holds.
        auto read = std::make_shared<PdfFont>(*loaded);
        read->name = reading.name;
        read->is_music_font = reading.is_music_font;
        read->recognised_by_content = reading.recognised_by_content;
        loaded = std::move(read);
      }
    }
    // A font that was not found is stored as null, so later runs return at the next test without
    // searching again.
    it = ctx.fonts.emplace(key, std::move(loaded)).first;
  }
  if (!it->second) return;
  const PdfFont& font = *it->second;

  const float s = gs.font_size * font.size_multiplier;
  const bool spaced = std::fabs(s) > 1e-6f;
  // Spacing is turned into units of s, to be added straight to pos. A size near zero would make
  // the division blow up, so spacing is then ignored.
  const float c = spaced ? gs.char_spacing / s : 0, w = spaced ? gs.word_spacing / s : 0;
  float pos = 0;
  LentRunBuffers lent;
  // The text and its words' spans, for a text font's runs only.
  std::string& text = (*lent).text;
  std::vector<std::pair<float, float>>& words = (*lent).words;
  std::optional<std::pair<float, float>> word;
  auto close_word = [&] {
    if (word && !font.is_music_font) words.push_back(*word);
    word.reset();
  };
  std::vector<Candidate>& candidates = (*lent).candidates;
  // Every glyph counts toward the page's operations, and every music glyph
  // toward its records: past either limit the operation ends where it is,
  // and the page with it.
  const std::size_t room = kMaxPageRecords - std::min(kMaxPageRecords, page_records(ctx));
  bool spent = false;
  for (const TextElement& e : elements) {
    if (spent) break;
    if (e.is_number) {
      // The move is relative to the unmultiplied font size, so the multiplier is divided out here
      // and comes back with s. For 120 at size 10 and multiplier 0.5, pos changes by -0.24, and
      // times s = 5 that is -1.2, or 120/1000 of 10.
      pos += -e.number / 1000 / font.size_multiplier;
      // A wide move either way parts words: LilyPond shows two tuplet
      // numbers as one run, the second placed back to the left.
      if (std::fabs(e.number) > 200) {
        close_word();
        if (text.empty() || text.back() != ' ') text += ' ';
      }
      continue;
    }
    const std::string_view bytes = e.bytes;
    std::size_t i = 0;
    while (i < bytes.size()) {
      if (++ctx.operations > kMaxOperations || candidates.size() >= room) {
        end_page_drawing(ctx);
        // The break leaves only the inner loop, and spent stops the outer one. What was gathered
        // so far is still placed below.
        spent = true;
        break;
      }
      std::uint32_t code, unicode = kNoUnicode;
      float advance, gwidth;
      bool blank;
      std::uint32_t shown_code;
      if (font.two_byte_codes) {
        // Big-endian pairs; a lone last byte is a code of its own.
        if (i + 1 < bytes.size()) {
          // Bytes 0x01 0x2C give code 300.
          code = (static_cast<std::uint8_t>(bytes[i]) << 8) | static_cast<std::uint8_t>(bytes[i + 1]);
          i += 2;
        } else {
          code = static_cast<std::uint8_t>(bytes[i]);
          i += 1;
        }
        auto wi = font.width_by_cid.find(code);
        advance = gwidth = (wi != font.width_by_cid.end() ? wi->second : font.default_width) / 1000;
        if (auto u = font.unicode_by_cid.find(code); u != font.unicode_by_cid.end()) unicode = u->second;
        else if (auto d = decode_code(font, code)) unicode = *d;
        shown_code = code;
        blank = unicode != kNoUnicode && base::is_white_space(unicode);
      } else {
        const std::uint8_t b = static_cast<std::uint8_t>(bytes[i++]);
        code = b;
        // Signed, so that a byte below first_char gives a negative index, which the range test
        // refuses.
        const std::int64_t idx = std::int64_t{b} - font.first_char;
        if (idx >= 0 && idx < static_cast<std::int64_t>(font.widths.size())) {
          const float W = font.widths[static_cast<std::size_t>(idx)];
          // A glyph with zero width moves the pen by nothing but still gets a nominal width of
          // 0.5, which its extent on the page is worked out from.
          gwidth = W > 0 ? font.width_scale * W : 0.5f;
          advance = font.width_scale * std::max(W, 0.0f);
        } else {
          gwidth = advance = 0.5f;
        }
        unicode = font.byte_unicode[b];
        auto r = font.code_remap.find(b);
        shown_code = r != font.code_remap.end() ? static_cast<std::uint32_t>(r->second) : b;
        blank = b == 32 || (unicode != kNoUnicode && base::is_white_space(unicode));
      }
      // The segno and coda, octave signs and dynamics that a text font shows
      // with SMuFL code points (MuseScore's text font) are music glyphs too.
      const bool smufl_in_text = (unicode >= 0xE047 && unicode <= 0xE048) || (unicode >= 0xE510 && unicode <= 0xE51E) ||
                                 (unicode >= 0xE520 && unicode <= 0xE54F);
      if (smufl_in_text || font.is_music_font) {
        // The glyph's name, which a one-byte font's code may give.
        std::optional<std::string> gname;
        if (!font.two_byte_codes)
          if (auto g = font.glyph_name_by_code.find(static_cast<std::uint8_t>(code));
              g != font.glyph_name_by_code.end())
            gname = g->second;
        // Mind the crossed names: the local code fills the field shown_code, and the local
        // shown_code, which is the remapped value, fills the field code.
        candidates.push_back({code, std::move(gname), unicode, shown_code, pos, gwidth});
      }
      if (blank) {
        close_word();
      } else {
        if (!word) word = std::pair{pos, pos};
        // The end leaves out character spacing, which is added to pos only afterwards.
        word->second = pos + advance;
      }
      // Surrogates and values past U+10FFFF cannot be written as UTF-8 and are left out of the
      // text, though the pen still moves past them.
      if (!font.is_music_font && unicode != kNoUnicode && unicode < 0x110000 &&
          !(unicode >= 0xD800 && unicode < 0xE000))
        base::append_utf8(text, unicode);
      pos += advance + c;
      // In PDF, word spacing applies to the single-byte code 32 and not to two-byte codes,
      // whatever character they show.
      if (!font.two_byte_codes && code == 32 && spaced) pos += w;
    }
  }
  close_word();

  const Matrix M = concat(gs.text_matrix, gs.ctm);
  const float Th = gs.horizontal_scale;
  const Pt d{Th * M.a, Th * M.b}, u{M.c, M.d}, o{M.e, M.f};
  // Maps a point of the run, t along the baseline and v above it in units of s, to the page.
  auto place = [&](float t, float v) { return Pt{o.x + s * (t * d.x + v * u.x), o.y + s * (t * d.y + v * u.y)}; };
  const float E = std::fabs(s) * std::hypot(u.x, u.y);
  const float x0 = o.x, x1 = o.x + pos * s * d.x;
  // Must come before the return for invisible text: hidden text moves the pen too, and the next
  // run starts from here. M was computed earlier, so this run's placing is unaffected.
  gs.text_matrix.e += Th * pos * s * gs.text_matrix.a;
  gs.text_matrix.f += Th * pos * s * gs.text_matrix.b;
  const std::uint32_t run = ++ctx.text_runs;
  // Render modes 3 and 7 paint nothing. The last test refuses a zero size and, because it is a >
  // comparison, a NaN one.
  const bool visible = gs.render_mode != 3 && gs.render_mode != 7 && !ctx.hidden && E * E > 0;
  if (!visible) return;
  const Box text_box{std::min(x0, x1), o.y - 0.2f * E, std::max(x0, x1), o.y + 0.8f * E};
  if (pos != 0) page.text_boxes.push_back({font.name, ctx.frac(text_box)});
  if (!font.is_music_font) {
    const std::string untrimmed = clean_text_run(text, font.name);
    std::string cleaned = trim(untrimmed);
    if (!cleaned.empty()) {
      // texts, text_italic, text_font, text_identity and text_words run in parallel, so a text
      // that is kept must add one entry to each of them.
      page.texts.push_back({cleaned, ctx.frac(text_box), E / ctx.height});
      std::string lower;
      for (char ch : font.name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      page.text_italic.push_back(lower.find("italic") != std::string::npos ||
                                 lower.find("oblique") != std::string::npos);
      page.text_font.push_back(
          base::fnv1a_32({reinterpret_cast<const std::uint8_t*>(font.name.data()), font.name.size()}));
      page.text_identity.push_back(font.is_identity);
      std::size_t word_count = 0;
      bool in_word = false;
      for (std::size_t at = 0; at < untrimmed.size();) {
        const bool blank = base::is_white_space(base::next_scalar(untrimmed, at));
        if (!blank && !in_word) ++word_count;
        in_word = !blank;
      }
      std::vector<std::pair<float, float>> spans;
      // Cleaning can remove a whole word, for instance one of unmapped private-use characters.
      // Spans and words then no longer pair up, and an empty list is stored instead of spans
      // matched to the wrong words.
      if (word_count == words.size()) {
        for (auto [a, b] : words) {
          float pa = (place(a, 0).x - ctx.left) / ctx.width, pb = (place(b, 0).x - ctx.left) / ctx.width;
          spans.push_back({std::min(pa, pb), std::max(pa, pb)});
        }
      }
      page.text_words.push_back(std::move(spans));
    }
  }
  if (candidates.empty()) return;
  const MusicFontFamily family = classify_music_font(font.name);
  for (const Candidate& cand : candidates) {
    // In this family these codes are slanted beam pieces. They become quads rather than glyphs,
    // and neighbouring pieces are joined into one.
    if (family == MusicFontFamily::MusixTex &&
        ((cand.code >= 128 && cand.code <= 187) || (cand.code >= 192 && cand.code <= 251))) {
      const bool rising = cand.code <= 187;
      const std::uint32_t j = cand.code - (rising ? 128 : 192);
      // Six codes share a slope, in steps of 0.05 from 0.05 to 0.5. Code 141 has j = 13, and 13 /
      // 6 + 1 = 3 gives 0.15; code 198 has j = 6 and gives -0.10.
      const float g = static_cast<float>(j / 6 + 1) * (rising ? 0.05f : -0.05f);
      const float yd = font.y_direction;
      const float t0 = cand.pos, t1 = cand.pos + cand.width;
      // Corners run start and end of one edge, then end and start of the other, 0.06 either side
      // of the centre line. The joining below relies on this order.
      FracQuad q{{ctx.frac(place(t0, -0.06f * yd)), ctx.frac(place(t1, (g * cand.width - 0.06f) * yd)),
                  ctx.frac(place(t1, (g * cand.width + 0.06f) * yd)), ctx.frac(place(t0, 0.06f * yd))}};
      auto slope = [](const FracQuad& r) {
        const float dx = r.p[1].x - r.p[0].x;
        return dx != 0 ? (r.p[1].y - r.p[0].y) / dx : 0.0f;
      };
      bool joined = false;
      // The index is checked against the current size before use, since it is kept in ctx from
      // earlier runs.
      if (ctx.last_beam_quad && *ctx.last_beam_quad < page.quads.size()) {
        FracQuad& old = page.quads[*ctx.last_beam_quad];
        const float old_w = old.p[1].x - old.p[0].x, new_w = q.p[1].x - q.p[0].x;
        // The new piece joins when its slope is nearly the same and it starts within the old one's
        // stretch, give or take a small gap.
        if (old_w > 0 && new_w > 0 && std::fabs(slope(old) - slope(q)) <= 0.02f && q.p[0].x >= old.p[0].x - 0.0006f &&
            q.p[0].x <= old.p[1].x + 0.0006f) {
          // The old bottom edge's line at the new start.
          const float line_y = old.p[0].y + (q.p[0].x - old.p[0].x) * slope(old);
          if (std::fabs(q.p[0].y - line_y) <= 0.0006f) {
            // A piece that ends inside the old beam adds nothing but still counts as joined, so no
            // duplicate quad is made.
            if (q.p[1].x > old.p[1].x) {
              old.p[1] = q.p[1];
              old.p[2] = q.p[2];
            }
            joined = true;
          }
        }
      }
      if (!joined) {
        page.quads.push_back(q);
        ctx.last_beam_quad = page.quads.size() - 1;
      }
      continue;
    }
    TextGlyph g;
    g.font = font.name;
    g.glyph_name = cand.glyph_name;
    g.unicode = cand.unicode;
    g.code = cand.code;
    g.width = cand.width * 1000;
    g.size = font.size_factor * E / ctx.height;
    g.run = run;
    // Outline: only for glyphs that name, code and Unicode value leave
    // unknown, for blind reading and for fonts recognised by their prints.
    std::optional<PlacedGlyphOutline> outline;
    if (ctx.glyph_mode == 1 || font.recognised_by_content || classify_shown_glyph(g).kind == SymbolKind::Unknown) {
      const OutlinePlacement at{cand.pos, s, gs.font_size, d.x, d.y, u.x, u.y, o.x, o.y};
      outline = shown_glyph_outline(ctx, font, cand.shown_code, cand.glyph_name, cand.unicode, at);
    }
    // In a font known by its prints, the names and codes are dropped so that they cannot mislead,
    // leaving the outline's print to identify the glyph.
    if (font.recognised_by_content) {
      g.glyph_name.reset();
      g.unicode = 0xFFFF;
      g.code = kNoUnicode;
    }
    if (outline) {
      // The print is looked up only for a glyph still unknown, so it does not replace an identity
      // that classification accepts.
      if (!prints_disabled() && classify_music_font(g.font) != MusicFontFamily::Mup &&
          classify_shown_glyph(g).kind == SymbolKind::Unknown)
        if (auto replaced = lookup_glyph_print(g, outline->fingerprint)) g = *replaced;
      const std::string plain = strip_font_subset_prefix(g.font);
      const auto& overrides = ctx.score->overrides.glyphs;
      // Searched from the back, so the last entry for this font and print wins. The break ends the
      // search even if that entry has no role, which keeps an earlier one from taking effect.
      for (auto ov = overrides.rbegin(); ov != overrides.rend(); ++ov) {
        if (ov->font_name != plain || ov->fingerprint != outline->fingerprint) continue;
        if (ov->role && classify_shown_glyph(g).kind == SymbolKind::Unknown) g = apply_glyph_override(g, *ov->role);
        break;
      }
    }
    // a and b move the recorded point from the glyph's origin, along and across the baseline;
    // width_em is the width the extent is based on. All are in units of s, and the cases adjust
    // them by font family.
    float a = 0, b = 0, width_em = cand.width;
    switch (family) {
      case MusicFontFamily::MusixTex:
        if (cand.code == 0) a = 0.44f;
        if (cand.code >= 40 && cand.code <= 42) b = 0.875f;
        if (cand.code == 7 || cand.code == 8) width_em = 0.3f;
        if (cand.code == 9) width_em = 0.4f;
        break;
      // With a width of 0.6 the point moves 0.3 to the left, so the glyph is centred on its
      // origin.
      case MusicFontFamily::Mup: a = -cand.width / 2; break;
      case MusicFontFamily::Capella:
        if (classify_shown_glyph(g).kind == SymbolKind::Dot) a = 0.354f;
        break;
      case MusicFontFamily::NoteWorthy: {
        const GlyphSymbol sym = classify_shown_glyph(g);
        if (sym == GlyphSymbol::flag(true, 1)) b = 0.5f;
        else if (sym.kind == SymbolKind::CommonTime || sym.kind == SymbolKind::CutTime) b = 0.2f;
        break;
      }
      default: break;
    }
    const Pt at = place(cand.pos + a, b * font.y_direction);
    g.x = (at.x - ctx.left) / ctx.width;
    // Page fractions are measured downwards from the top, the opposite of the page's own y.
    g.y = (ctx.top - at.y) / ctx.height;
    // A shift to the right shortens the extent, while one to the left keeps the full width: with a
    // = -0.3 and width 0.6 it runs from -0.3 to 0.3.
    g.extent = std::fabs(place(cand.pos + width_em + std::min(a, 0.0f), 0).x - at.x) / ctx.width;
    // Glyphs may have been added without paths or prints. Padding both lists to the glyph count
    // first keeps the new entries at the same index as their glyph.
    page.glyph_paths.resize(page.glyphs.size());
    page.glyph_prints.resize(page.glyphs.size());
    page.glyphs.push_back(std::move(g));
    page.glyph_paths.push_back(outline ? outline->shape : std::nullopt);
    page.glyph_prints.push_back(outline ? ShownGlyphPrint{true, outline->fingerprint} : ShownGlyphPrint{});
  }
}

}  // namespace tolvarine::score_reader
