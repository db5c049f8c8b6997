#include "tolvarine/score_reader/fonts/program.hpp"

#include <charconv>
#include <cmath>

namespace tolvarine::score_reader {
namespace {

// Operations of a content stream: numeric operands (non-numbers as none) and
// the operator. Fails on an unterminated string, array or dictionary.
struct Operation {
  std::vector<std::optional<float>> operands;
  std::string_view op;
};

bool is_white(std::uint8_t c) { return c == 0 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32; }
bool is_delim(std::uint8_t c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' ||
         c == '%';
}

std::optional<std::vector<Operation>> split_operations(std::span<const std::uint8_t> b, std::size_t max_ops) {
  std::vector<Operation> ops;
  Operation cur;
  std::size_t i = 0, n = b.size();
  int nesting = 0;  // arrays and dictionaries count as one (non-numeric) operand
  auto push_operand = [&](std::optional<float> v) {
    if (nesting == 0) cur.operands.push_back(v);
  };
  while (i < n && ops.size() < max_ops) {
    std::uint8_t c = b[i];
    if (is_white(c)) { ++i; continue; }
    if (c == '%') {
      while (i < n && b[i] != '\n' && b[i] != '\r') ++i;
      continue;
    }
    if (c == '(') {
      int depth = 0;
      std::size_t j = i;
      for (; j < n; ++j) {
        if (b[j] == '\\') { ++j; continue; }
        if (b[j] == '(') ++depth;
        else if (b[j] == ')' && --depth == 0) break;
      }
      if (j >= n) return std::nullopt;
      i = j + 1;
      push_operand(std::nullopt);
      continue;
    }
    if (c == '<' && i + 1 < n && b[i + 1] == '<') { if (nesting == 0) push_operand(std::nullopt); ++nesting; i += 2; continue; }
    if (c == '>' && i + 1 < n && b[i + 1] == '>') { if (--nesting < 0) return std::nullopt; i += 2; continue; }
    if (c == '<') {
      std::size_t j = i + 1;
      while (j < n && b[j] != '>') ++j;
      if (j >= n) return std::nullopt;
      i = j + 1;
      push_operand(std::nullopt);
      continue;
    }
    if (c == '[') { if (nesting == 0) push_operand(std::nullopt); ++nesting; ++i; continue; }
    if (c == ']') { if (--nesting < 0) return std::nullopt; ++i; continue; }
    if (c == '{' || c == '}' || c == ')' || c == '>') return std::nullopt;
    std::size_t j = i + (c == '/' ? 1 : 0);
    while (j < n && !is_white(b[j]) && !is_delim(b[j])) ++j;
    std::string_view tok(reinterpret_cast<const char*>(b.data() + i), j - i);
    i = j;
    if (c == '/') { push_operand(std::nullopt); continue; }
    bool numeric = !tok.empty() && (std::isdigit(static_cast<unsigned char>(tok[0])) || tok[0] == '-' ||
                                    tok[0] == '+' || tok[0] == '.');
    if (numeric) {
      std::string_view t = tok;
      if (t[0] == '+') t.remove_prefix(1);
      float v = 0;
      auto r = std::from_chars(t.data(), t.data() + t.size(), v);
      if (r.ec == std::errc() && r.ptr == t.data() + t.size()) push_operand(v);
      else if (!t.empty() && t[0] == '.') {
        std::string with_zero(1, '0');
        with_zero.append(t);
        auto r2 = std::from_chars(with_zero.data(), with_zero.data() + with_zero.size(), v);
        push_operand(r2.ec == std::errc() ? std::optional<float>(v) : std::nullopt);
      } else {
        push_operand(std::nullopt);
      }
      continue;
    }
    if (nesting > 0) continue;  // true, false, null inside an array
    if (tok == "true" || tok == "false" || tok == "null") { push_operand(std::nullopt); continue; }
    if (tok == "BI") {
      // Inline image: skip to the EI that follows ID data.
      std::string_view rest(reinterpret_cast<const char*>(b.data() + i), n - i);
      auto e = rest.find("EI");
      i = e == std::string_view::npos ? n : i + e + 2;
      cur.op = "BI";
      ops.push_back(std::move(cur));
      cur = {};
      continue;
    }
    cur.op = tok;
    ops.push_back(std::move(cur));
    cur = {};
  }
  if (nesting != 0 && ops.size() < max_ops) return std::nullopt;
  return ops;
}

}  // namespace

std::optional<OutlineCommands> run_type3_procedure(std::span<const std::uint8_t> content) {
  auto ops = split_operations(content, 20000);
  if (!ops) return std::nullopt;
  FontMatrix ctm{1, 0, 0, 1, 0, 0};
  std::vector<FontMatrix> saved;
  OutlineCommands path, outline;
  OutlinePoint current{0, 0};
  for (const auto& o : *ops) {
    const auto& a = o.operands;
    auto num = [&](std::size_t from_end) -> float {
      if (from_end > a.size()) return 0;
      auto v = a[a.size() - from_end];
      return v ? *v : 0;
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
        ctm = {m[0] * ctm[0] + m[1] * ctm[2], m[0] * ctm[1] + m[1] * ctm[3], m[2] * ctm[0] + m[3] * ctm[2],
               m[2] * ctm[1] + m[3] * ctm[3], m[4] * ctm[0] + m[5] * ctm[2] + ctm[4],
               m[4] * ctm[1] + m[5] * ctm[3] + ctm[5]};
      }
    } else if (op == "q") {
      saved.push_back(ctm);
    } else if (op == "Q") {
      if (!saved.empty()) {
        ctm = saved.back();
        saved.pop_back();
      }
    } else if (op == "f" || op == "F" || op == "f*" || op == "B" || op == "B*" || op == "b" || op == "b*") {
      outline.insert(outline.end(), path.begin(), path.end());
      path.clear();
      outline.push_back(OutlineCommand::close());
    } else if (op == "S" || op == "s" || op == "n") {
      path.clear();
    }
  }
  if (outline.empty()) return std::nullopt;
  return outline;
}

SharedOutline font_program_glyph(const FontProgram& program, std::uint32_t code,
                                 std::optional<std::string_view> glyph_name, std::optional<std::uint32_t> unicode) {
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
        if (code < tt->cid_to_gid->size()) gid = (*tt->cid_to_gid)[code];
      } else if (code <= 65535) {
        gid = code;
      }
    } else {
      gid = truetype_glyph_id(tt->program, code, glyph_name, unicode);
    }
    if (!gid) return nullptr;
    auto cmds = truetype_glyph_commands(tt->program, *gid);
    if (!cmds) return nullptr;
    float s = 1.0f / float(tt->program.units_per_em);
    return make(std::move(*cmds), {s, 0, 0, s, 0, 0});
  }
  if (const auto* cff = std::get_if<CffFontProgram>(&program)) {
    auto gid = cff->is_type0 ? cff_cid_glyph_id(cff->program, code) : cff_glyph_id(cff->program, code, glyph_name);
    if (!gid) return nullptr;
    auto cmds = cff_glyph_outline(cff->program, *gid);
    if (!cmds) return nullptr;
    return make(std::move(*cmds), cff->program.font_matrix);
  }
  if (const auto* t1 = std::get_if<Type1Program>(&program)) {
    std::string_view name;
    if (glyph_name) {
      name = *glyph_name;
    } else {
      if (code > 255) return nullptr;
      auto it = t1->encoding.find(static_cast<std::uint8_t>(code));
      if (it == t1->encoding.end()) return nullptr;
      name = it->second;
    }
    auto cmds = type1_glyph_outline(*t1, name);
    if (!cmds) return nullptr;
    return make(std::move(*cmds), t1->font_matrix);
  }
  const auto& t3 = std::get<Type3Program>(program);
  if (!glyph_name) return nullptr;
  auto it = t3.procs.find(*glyph_name);
  if (it == t3.procs.end()) return nullptr;
  auto cmds = run_type3_procedure(it->second);
  if (!cmds) return nullptr;
  return make(std::move(*cmds), t3.font_matrix);
}

SharedOutline FontProgramCache::glyph(std::uint64_t font, const std::function<SharedFontProgram()>& read,
                                      std::uint32_t code, std::optional<std::string_view> glyph_name,
                                      std::optional<std::uint32_t> unicode) {
  {
    std::lock_guard lock(glyph_lock_);
    auto it = glyphs_.find({font, code});
    if (it != glyphs_.end()) return it->second;
  }
  SharedFontProgram program;
  {
    std::lock_guard lock(program_lock_);
    auto it = programs_.find(font);
    if (it == programs_.end()) it = programs_.emplace(font, read()).first;
    program = it->second;
  }
  SharedOutline outline;
  if (program) {
    try {
      outline = font_program_glyph(*program, code, glyph_name, unicode);
    } catch (...) {
      outline = nullptr;
    }
  }
  std::lock_guard lock(glyph_lock_);
  glyphs_[{font, code}] = outline;
  return outline;
}

std::size_t FontProgramCache::program_count() const {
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
