/*
 * Turns one character code of a loaded font program into a glyph outline and caches both programs
 * and outlines. FontProgramCache::glyph looks for a finished outline, then for the program, which
 * it reads through the caller's function if needed, and hands the program to font_program_glyph.
 * That function picks the route by the kind of program; Type 3 glyphs are drawn by
 * run_type3_procedure, a small interpreter of content operators. Outlines, programs and verdicts
 * are shared between threads, with one lock for each of the three maps.
 */
#include "tolvarine/score_reader/fonts/program.hpp"

#include <cmath>

#include "pdf/content_tokens.hpp"

namespace tolvarine::score_reader {

// Points are transformed by the current matrix as they are added to `path`, and a painting
// operator moves the path into `outline`. Colours, text and images are ignored. No outline results
// when nothing was filled or the lexer reports something left open.
std::optional<OutlineCommands> run_type3_procedure(std::span<const std::uint8_t> content, std::uint64_t* work) {
  ContentLexer lexer({reinterpret_cast<const char*>(content.data()), content.size()});
  ContentOperation o;
  FontMatrix ctm{1, 0, 0, 1, 0, 0};
  std::vector<FontMatrix> saved;
  OutlineCommands path, outline;
  OutlinePoint current{0, 0};
  int count = 0;
  // The limit of 20000 operations bounds the time spent on one glyph; what was filled up to then
  // is still used.
  for (; count < 20000 && lexer.next(o); ++count) {
    const auto a = o.operands;
    // Operands are counted from the end, 1 being the last, so surplus leading operands do no harm.
    // For "10 20 m", num(2) is 10 and num(1) is 20. A missing or non-numeric operand reads as 0;
    // from_end itself must be at least 1.
    auto num = [&](std::size_t from_end) -> float {
      if (from_end > a.size()) return 0;
      const ContentOperand& v = a[a.size() - from_end];
      return v.is_number() ? v.number : 0;
    };
    auto pt = [&](std::size_t from_end) {
      float x = num(from_end), y = num(from_end - 1);
      return OutlinePoint{ctm[0] * x + ctm[2] * y + ctm[4], ctm[1] * x + ctm[3] * y + ctm[5]};
    };
    std::string_view op = o.op;
    if (op == "m") {
      current = pt(2);
      path.push_back(OutlineCommand::move(current));
    } else if (op == "l") {
      current = pt(2);
      path.push_back(OutlineCommand::line(current));
    } else if (op == "c") {
      auto p1 = pt(6), p2 = pt(4), p3 = pt(2);
      path.push_back(OutlineCommand::curve(p1, p2, p3));
      current = p3;
    } else if (op == "v") {
      // "v" has no first control point of its own, so the current point serves as one; in "y"
      // below, the end point doubles as the second.
      auto p1 = pt(4), p2 = pt(2);
      path.push_back(OutlineCommand::curve(current, p1, p2));
      current = p2;
    } else if (op == "y") {
      auto p1 = pt(4), p2 = pt(2);
      path.push_back(OutlineCommand::curve(p1, p2, p2));
      current = p2;
    } else if (op == "h") {
      path.push_back(OutlineCommand::close());
    } else if (op == "re") {
      float x = num(4), y = num(3), w = num(2), h = num(1);
      auto map = [&](float px, float py) {
        return OutlinePoint{ctm[0] * px + ctm[2] * py + ctm[4], ctm[1] * px + ctm[3] * py + ctm[5]};
      };
      OutlinePoint c0 = map(x, y);
      path.push_back(OutlineCommand::move(c0));
      path.push_back(OutlineCommand::line(map(x + w, y)));
      path.push_back(OutlineCommand::line(map(x + w, y + h)));
      path.push_back(OutlineCommand::line(map(x, y + h)));
      path.push_back(OutlineCommand::close());
      current = c0;
    } else if (op == "cm") {
      if (a.size() >= 6) {
        FontMatrix m{num(6), num(5), num(4), num(3), num(2), num(1)};
        // The new matrix acts before the old one. With a current scale of 2, "1 0 0 1 5 0 cm"
        // gives a shift of 5 * 2 = 10.
        ctm = {m[0] * ctm[0] + m[1] * ctm[2],          m[0] * ctm[1] + m[1] * ctm[3],
               m[2] * ctm[0] + m[3] * ctm[2],          m[2] * ctm[1] + m[3] * ctm[3],
               m[4] * ctm[0] + m[5] * ctm[2] + ctm[4], m[4] * ctm[1] + m[5] * ctm[3] + ctm[5]};
      }
    } else if (op == "q") {
      saved.push_back(ctm);
    } else if (op == "Q") {
      // A "Q" without a matching "q" is ignored and leaves the matrix as it is.
      if (!saved.empty()) {
        ctm = saved.back();
        saved.pop_back();
      }
    } else if (op == "f" || op == "F" || op == "f*" || op == "B" || op == "B*" || op == "b" || op == "b*") {
      outline.insert(outline.end(), path.begin(), path.end());
      path.clear();
      outline.push_back(OutlineCommand::close());
    } else if (op == "S" || op == "s" || op == "n") {
      // A path that is only stroked or dropped adds nothing, since the outline describes filled
      // areas.
      path.clear();
    }
  }
  // Written before the failure return, so the caller learns the cost of a failed procedure too.
  if (work) *work = static_cast<std::uint64_t>(count);
  if (lexer.left_open() || outline.empty()) return std::nullopt;
  return outline;
}

// A null result means no glyph. The outline stays in the font's own units, and the attached matrix
// says how to scale it.
SharedOutline font_program_glyph(const FontProgram& program, std::uint32_t code,
                                 std::optional<std::string_view> glyph_name, std::optional<std::uint32_t> unicode,
                                 std::uint64_t* work) {
  auto make = [](OutlineCommands c, const FontMatrix& m) {
    auto o = std::make_shared<GlyphOutline>();
    o->commands = std::move(c);
    o->font_matrix = m;
    return SharedOutline(std::move(o));
  };
  if (const auto* tt = std::get_if<TrueTypeFontProgram>(&program)) {
    std::optional<std::uint32_t> gid;
    if (tt->is_type0) {
      if (tt->cid_to_gid) {
        // A code beyond the end of the map has no glyph; it does not fall back to the identity.
        if (code < tt->cid_to_gid->size()) gid = (*tt->cid_to_gid)[code];
      } else if (code <= 65535) {
        gid = code;
      }
    } else {
      gid = truetype_glyph_id(tt->program, code, glyph_name, unicode);
    }
    if (!gid) return nullptr;
    auto cmds = truetype_glyph_commands(tt->program, *gid, work);
    if (!cmds) return nullptr;
    // With 2048 units per em the matrix scales by 1/2048, which makes the em 1 unit wide.
    float s = 1.0f / float(tt->program.units_per_em);
    return make(std::move(*cmds), {s, 0, 0, s, 0, 0});
  }
  if (const auto* cff = std::get_if<CffFontProgram>(&program)) {
    auto gid = cff->is_type0 ? cff_cid_glyph_id(cff->program, code) : cff_glyph_id(cff->program, code, glyph_name);
    if (!gid) return nullptr;
    auto cmds = cff_glyph_outline(cff->program, *gid, work);
    if (!cmds) return nullptr;
    return make(std::move(*cmds), cff->program.font_matrix);
  }
  if (const auto* t1 = std::get_if<Type1Program>(&program)) {
    std::string_view name;
    // A given name takes precedence over the code; the font's built-in encoding, which covers
    // codes 0 to 255, serves only when there is none.
    if (glyph_name) {
      name = *glyph_name;
    } else {
      if (code > 255) return nullptr;
      auto it = t1->encoding.find(static_cast<std::uint8_t>(code));
      if (it == t1->encoding.end()) return nullptr;
      name = it->second;
    }
    auto cmds = type1_glyph_outline(*t1, name, work);
    if (!cmds) return nullptr;
    return make(std::move(*cmds), t1->font_matrix);
  }
  const auto& t3 = std::get<Type3Program>(program);
  // Type 3 procedures are found by name alone, so a caller that has only a code gets nothing.
  if (!glyph_name) return nullptr;
  auto it = t3.procs.find(*glyph_name);
  if (it == t3.procs.end()) return nullptr;
  auto cmds = run_type3_procedure(it->second, work);
  if (!cmds) return nullptr;
  return make(std::move(*cmds), t3.font_matrix);
}

// The key is font and code only. The name and Unicode value of the first call decide the stored
// outline, so a font's code must come with the same ones each time. A cache hit reports 0 work.
SharedOutline FontProgramCache::glyph(std::uint64_t font, const std::function<SharedFontProgram()>& read,
                                      std::uint32_t code, std::optional<std::string_view> glyph_name,
                                      std::optional<std::uint32_t> unicode, std::uint64_t* work) {
  if (work) *work = 0;
  {
    std::lock_guard lock(glyph_lock_);
    auto it = glyphs_.find({font, code});
    if (it != glyphs_.end()) return it->second;
  }
  SharedFontProgram program;
  {
    std::lock_guard lock(program_lock_);
    auto it = programs_.find(font);
    // Reading under the lock means a program is read once even when several threads want it.
    // `read` must therefore not call back into methods that take this lock. A null program is
    // stored as well and is not read again.
    if (it == programs_.end()) it = programs_.emplace(font, read()).first;
    program = it->second;
  }
  SharedOutline outline;
  if (program) {
    try {
      outline = font_program_glyph(*program, code, glyph_name, unicode, work);
    } catch (...) {
      // An exception counts as a missing glyph and is cached like one, so the failing work is not
      // repeated.
      outline = nullptr;
    }
  }
  // The outline was made without a lock, so two threads may both have made it; the later one
  // simply replaces the earlier.
  std::lock_guard lock(glyph_lock_);
  glyphs_[{font, code}] = outline;
  return outline;
}

std::size_t FontProgramCache::program_count() const {
  // Fonts whose reading gave no program are counted too, since they have an entry.
  std::lock_guard lock(program_lock_);
  return programs_.size();
}

std::optional<FontProgramCache::ContentVerdict> FontProgramCache::content_verdict(std::uint64_t font) const {
  std::lock_guard lock(verdict_lock_);
  auto it = verdicts_.find(font);
  if (it == verdicts_.end()) return std::nullopt;
  return it->second;
}

void FontProgramCache::store_content_verdict(std::uint64_t font, ContentVerdict verdict) {
  std::lock_guard lock(verdict_lock_);
  verdicts_[font] = std::move(verdict);
}

}  // namespace tolvarine::score_reader
