#include "tolvarine/score_reader/fonts/font_program.hpp"
#include "tolvarine/score_reader/qpdf_include.hpp"  // first: before any qpdf header

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "pdf/document.hpp"
#include "pdf/font_names.hpp"

namespace tolvarine::score_reader {
namespace {

// The page reader's stream data as bytes.
std::optional<std::vector<std::uint8_t>> as_bytes(std::optional<std::string> data) {
  if (!data) return std::nullopt;
  return std::vector<std::uint8_t>(data->begin(), data->end());
}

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
    if (is_white(c)) {
      ++i;
      continue;
    }
    if (c == '%') {
      while (i < n && b[i] != '\n' && b[i] != '\r') ++i;
      continue;
    }
    if (c == '(') {
      int depth = 0;
      std::size_t j = i;
      for (; j < n; ++j) {
        if (b[j] == '\\') {
          ++j;
          continue;
        }
        if (b[j] == '(') ++depth;
        else if (b[j] == ')' && --depth == 0) break;
      }
      if (j >= n) return std::nullopt;
      i = j + 1;
      push_operand(std::nullopt);
      continue;
    }
    if (c == '<' && i + 1 < n && b[i + 1] == '<') {
      if (nesting == 0) push_operand(std::nullopt);
      ++nesting;
      i += 2;
      continue;
    }
    if (c == '>' && i + 1 < n && b[i + 1] == '>') {
      if (--nesting < 0) return std::nullopt;
      i += 2;
      continue;
    }
    if (c == '<') {
      std::size_t j = i + 1;
      while (j < n && b[j] != '>') ++j;
      if (j >= n) return std::nullopt;
      i = j + 1;
      push_operand(std::nullopt);
      continue;
    }
    if (c == '[') {
      if (nesting == 0) push_operand(std::nullopt);
      ++nesting;
      ++i;
      continue;
    }
    if (c == ']') {
      if (--nesting < 0) return std::nullopt;
      ++i;
      continue;
    }
    if (c == '{' || c == '}' || c == ')' || c == '>') return std::nullopt;
    std::size_t j = i + (c == '/' ? 1 : 0);
    while (j < n && !is_white(b[j]) && !is_delim(b[j])) ++j;
    std::string_view tok(reinterpret_cast<const char*>(b.data() + i), j - i);
    i = j;
    if (c == '/') {
      push_operand(std::nullopt);
      continue;
    }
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
    if (tok == "true" || tok == "false" || tok == "null") {
      push_operand(std::nullopt);
      continue;
    }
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
        ctm = {m[0] * ctm[0] + m[1] * ctm[2],          m[0] * ctm[1] + m[1] * ctm[3],
               m[2] * ctm[0] + m[3] * ctm[2],          m[2] * ctm[1] + m[3] * ctm[3],
               m[4] * ctm[0] + m[5] * ctm[2] + ctm[4], m[4] * ctm[1] + m[5] * ctm[3] + ctm[5]};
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

SharedFontProgram read_font_program(QPDFObjectHandle font) {
  try {
    if (!font.isDictionary()) return nullptr;
    QPDFObjectHandle subtype = font.getKey("/Subtype");
    if (subtype.isIndirect() || !subtype.isName()) return nullptr;
    std::string st = subtype.getName();
    bool type0 = false;
    QPDFObjectHandle descriptor_owner = font;
    if (st == "/Type0") {
      QPDFObjectHandle desc = font.getKey("/DescendantFonts");
      if (!desc.isArray() || desc.getArrayNItems() == 0) return nullptr;
      descriptor_owner = desc.getArrayItem(0);
      if (!descriptor_owner.isDictionary()) return nullptr;
      type0 = true;
    } else if (st == "/Type3") {
      QPDFObjectHandle procs = font.getKey("/CharProcs");
      if (!procs.isDictionary()) return nullptr;
      Type3Program t3;
      for (auto& [name, value] : procs.ditems()) {
        if (!value.isStream()) continue;
        auto bytes = as_bytes(stream_bytes_or_raw(value));
        if (!bytes) continue;
        t3.procs[name.size() > 0 && name[0] == '/' ? name.substr(1) : name] = std::move(*bytes);
      }
      QPDFObjectHandle fm = font.getKey("/FontMatrix");
      if (!fm.isArray()) return nullptr;
      std::vector<float> nums;
      for (int i = 0; i < fm.getArrayNItems(); ++i) {
        QPDFObjectHandle v = fm.getArrayItem(i);
        double d;
        if (v.getValueAsNumber(d)) nums.push_back(static_cast<float>(d));
      }
      if (nums.size() != 6) return nullptr;
      t3.font_matrix = {nums[0], nums[1], nums[2], nums[3], nums[4], nums[5]};
      return std::make_shared<const FontProgram>(std::move(t3));
    }
    QPDFObjectHandle fd = descriptor_owner.getKey("/FontDescriptor");
    if (!fd.isDictionary()) return nullptr;
    if (fd.hasKey("/FontFile2")) {
      auto bytes = as_bytes(font_file_bytes(fd, "FontFile2"));
      if (!bytes) return nullptr;
      TrueTypeFontProgram tt;
      tt.is_type0 = type0;
      if (type0) {
        QPDFObjectHandle map = descriptor_owner.getKey("/CIDToGIDMap");
        if (map.isStream())
          if (auto m = as_bytes(stream_bytes_or_raw(map))) tt.cid_to_gid = cid_to_gid_values(*m);
      }
      auto p = parse_truetype_program(*bytes);
      if (!p) return nullptr;
      tt.program = std::move(*p);
      return std::make_shared<const FontProgram>(std::move(tt));
    }
    if (fd.hasKey("/FontFile3")) {
      auto bytes = as_bytes(font_file_bytes(fd, "FontFile3"));
      if (!bytes) return nullptr;
      const auto& b = *bytes;
      if (b.size() >= 4 && b[0] == 0 && b[1] == 1 && b[2] == 0 && b[3] == 0) {
        auto p = parse_truetype_program(b);
        if (!p) return nullptr;
        return std::make_shared<const FontProgram>(TrueTypeFontProgram{std::move(*p), type0, std::nullopt});
      }
      auto p = parse_cff_program(b);
      if (!p) return nullptr;
      return std::make_shared<const FontProgram>(CffFontProgram{std::move(*p), type0});
    }
    if (fd.hasKey("/FontFile")) {
      auto bytes = as_bytes(font_file_bytes(fd, "FontFile"));
      if (!bytes) return nullptr;
      auto p = decode_type1_charstrings(*bytes);
      if (!p) return nullptr;
      return std::make_shared<const FontProgram>(std::move(*p));
    }
  } catch (...) {
  }
  return nullptr;
}

std::uint64_t FontProgramCache::identity(QPDFObjectHandle& font) {
  try {
    if (font.isIndirect()) {
      QPDFObjGen og = font.getObjGen();
      return (std::uint64_t(std::uint32_t(og.getObj())) << 16) ^ std::uint64_t(std::uint32_t(og.getGen()));
    }
  } catch (...) {
  }
  // Direct dictionaries are told apart by object identity; their ids lie
  // above the range of indirect ones.
  std::lock_guard lock(program_lock_);
  for (auto& [h, id] : direct_fonts_)
    if (h.isSameObjectAs(font)) return id;
  std::uint64_t id = (1ull << 63) + direct_fonts_.size();
  direct_fonts_.emplace_back(font, id);
  return id;
}

SharedOutline FontProgramCache::glyph(QPDFObjectHandle font, std::uint32_t code,
                                      std::optional<std::string_view> glyph_name,
                                      std::optional<std::uint32_t> unicode) {
  std::uint64_t id = identity(font);
  {
    std::lock_guard lock(glyph_lock_);
    auto it = glyphs_.find({id, code});
    if (it != glyphs_.end()) return it->second;
  }
  SharedFontProgram program;
  {
    std::lock_guard lock(program_lock_);
    auto it = programs_.find(id);
    if (it == programs_.end()) it = programs_.emplace(id, read_font_program(font)).first;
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
  glyphs_[{id, code}] = outline;
  return outline;
}

std::size_t FontProgramCache::program_count() const {
  std::lock_guard lock(program_lock_);
  return programs_.size();
}

}  // namespace tolvarine::score_reader
