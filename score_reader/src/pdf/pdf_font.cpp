#include "pdf/pdf_font.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

namespace tolvarine::score_reader {

std::string strip_font_subset_prefix(const std::string& name) {
  if (name.size() > 7 && name[6] == '+' &&
      std::all_of(name.begin(), name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; }))
    return name.substr(7);
  return name;
}

bool is_music_font_name(const std::string& name) {
  std::string n;
  for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  n = strip_font_subset_prefix(n);
  static const char* const kWords[] = {"emmentaler", "feta",   "bravura", "leland", "mscore",
                                       "petaluma",   "gonville", "musix", "sonata", "maestro",
                                       "opus",       "helsinki", "capella", "nwcv"};
  if (n == "mscoretext") return false;
  for (const char* w : kWords)
    if (n.find(w) != std::string::npos) return n.find("text") == std::string::npos;
  return false;
}

PdfFont load_pdf_font(Obj dict) {
  PdfFont font;
  font.dictionary = dict;
  try {
    if (auto base = dict_get(dict, "/BaseFont"); base && base->isName())
      font.name = strip_font_subset_prefix(base->getName().substr(1));
    std::string subtype;
    if (auto st = dict_get(dict, "/Subtype"); st && st->isName()) subtype = st->getName().substr(1);
    const bool type0 = subtype == "Type0", type3 = subtype == "Type3";
    font.two_byte_codes = type0;
    if (!type0) {
      if (auto enc = dict_get(dict, "/Encoding"); enc && enc->isDictionary()) {
        if (auto diff = dict_get(*enc, "/Differences"); diff && diff->isArray()) {
          std::int64_t code = 0;
          for (Obj e : diff->getArrayAsVector()) {
            if (e.isInteger()) {
              code = e.getIntValue();
            } else if (e.isName()) {
              if (code >= 0 && code < 256)
                font.glyph_name_by_code[static_cast<std::uint8_t>(code)] = e.getName().substr(1);
              ++code;
            }
          }
        }
      }
    }
    if (auto w = dict_get(dict, "/Widths"); w && w->isArray())
      for (Obj e : w->getArrayAsVector()) font.widths.push_back(number_value(e));
    if (auto fc = dict_get(dict, "/FirstChar"); fc && fc->isInteger()) font.first_char = fc->getIntValue();
    if (type0) {
      if (auto desc = dict_get(dict, "/DescendantFonts"); desc && desc->isArray() && desc->getArrayNItems() > 0) {
        Obj d = desc->getArrayItem(0);
        if (d.isDictionary()) {
          if (auto dw = dict_get(d, "/DW"); dw && is_number(*dw)) font.default_width = number_value(*dw);
          if (auto w = dict_get(d, "/W"); w && w->isArray()) {
            auto items = w->getArrayAsVector();
            auto to_cid = [](float v) -> std::uint32_t {
              if (!(v > 0)) return 0;
              if (v >= 4294967295.0f) return 4294967295u;
              return static_cast<std::uint32_t>(v);
            };
            std::size_t i = 0;
            while (i + 1 < items.size()) {
              if (!is_number(items[i])) break;
              const std::uint32_t c = to_cid(number_value(items[i]));
              if (items[i + 1].isArray()) {
                auto ws = items[i + 1].getArrayAsVector();
                for (std::size_t k = 0; k < ws.size() && k < 70000; ++k)
                  if (is_number(ws[k])) font.width_by_cid[c + static_cast<std::uint32_t>(k)] = number_value(ws[k]);
                i += 2;
              } else if (is_number(items[i + 1])) {
                const std::uint32_t l = to_cid(number_value(items[i + 1]));
                if (i + 2 >= items.size() || !is_number(items[i + 2])) break;
                const float wv = number_value(items[i + 2]);
                for (std::uint64_t cid = c, n = 0; cid <= l && n < 70000; ++cid, ++n)
                  font.width_by_cid[static_cast<std::uint32_t>(cid)] = wv;
                i += 3;
              } else {
                break;
              }
            }
          }
        }
      }
    }
    font.is_music_font = type3 || is_music_font_name(font.name);
    float a = 0.001f, r = 1;
    std::vector<float> fm;
    if (type3)
      if (auto m = dict_get(dict, "/FontMatrix"); m && m->isArray()) fm = numbers_in_array(*m);
    if (!fm.empty()) {
      a = fm[0];
      if (fm.size() >= 4) {
        if (a > 0) r = fm[3] == 0 ? 1 : std::fabs(fm[3]) / a;
        else a = 0.001f;
      } else if (a <= 0) {
        a = 0.001f;
      }
    }
    font.width_scale = a / font.size_multiplier;
    font.y_direction = fm.size() >= 4 && fm[3] < 0 ? -1.0f : 1.0f;
    font.size_factor = r;
  } catch (const std::exception&) {
  }
  return font;
}

}  // namespace tolvarine::score_reader
