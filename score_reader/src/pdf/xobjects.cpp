// Form and image XObjects, 1 x 1 image masks and optional-content membership.

#include <exception>

#include "pdf/content_tokens.hpp"
#include "pdf/interpreter.hpp"
#include "pdf/path_geometry.hpp"

namespace tolvarine::score_reader {

namespace {

std::optional<Obj> direct_key(Obj dict, const char* short_key, const char* long_key) {
  try {
    if (!dict.isDictionary()) return std::nullopt;
    if (dict.hasKey(short_key)) return dict.getKey(short_key);
    if (dict.hasKey(long_key)) return dict.getKey(long_key);
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

bool group_hidden(PageContext& ctx, Obj entry) {
  return entry.isIndirect() && ctx.score->hidden_groups.count(id_of(entry)) > 0;
}

// What tells a 1 x 1 image mask that paints, from an image dictionary or an
// inline image's: "IM" (else "ImageMask") the Boolean true; "D" (else
// "Decode") an array whose first number above 0.5 inverts the mask; "W" (else
// "Width") and "H" (else "Height") the Integer 1.
struct MaskKeys {
  bool image_mask = false;
  bool inverted = false;
  bool unit = false;
};

bool mask_paints(const MaskKeys& keys, std::string_view samples) {
  if (!keys.image_mask || !keys.unit || samples.empty()) return false;
  const bool bit = (static_cast<unsigned char>(samples[0]) & 0x80) != 0;
  // A sample of 0 paints under the default decoding; Decode [1 0] swaps it.
  return bit == keys.inverted;
}

bool is_one(std::optional<Obj> o) {
  try {
    return o && !o->isIndirect() && o->isInteger() && o->getIntValue() == 1;
  } catch (const std::exception&) {
    return false;
  }
}

MaskKeys mask_keys(Obj dict) {
  MaskKeys keys;
  try {
    auto im = direct_key(dict, "/IM", "/ImageMask");
    keys.image_mask = im && !im->isIndirect() && im->isBool() && im->getBoolValue();
    if (auto d = direct_key(dict, "/D", "/Decode"); d && !d->isIndirect() && d->isArray() && d->getArrayNItems() > 0) {
      Obj first = d->getArrayItem(0);
      keys.inverted = is_number(first) && number_value(first) > 0.5f;
    }
    keys.unit = is_one(direct_key(dict, "/W", "/Width")) && is_one(direct_key(dict, "/H", "/Height"));
  } catch (const std::exception&) {
    keys = {};
  }
  return keys;
}

MaskKeys mask_keys(const ContentOperation& image) {
  const auto pairs = image.operands;
  auto key = [&](std::string_view short_key, std::string_view long_key) -> const ContentOperand* {
    for (std::string_view k : {short_key, long_key})
      for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
        if (pairs[i].is_name() && pairs[i].text == k) return &pairs[i + 1];
    return nullptr;
  };
  auto one = [](const ContentOperand* o) { return o && o->kind == ContentOperand::Kind::Integer && o->integer == 1; };
  MaskKeys keys;
  const ContentOperand* im = key("/IM", "/ImageMask");
  keys.image_mask = im && im->kind == ContentOperand::Kind::Boolean && im->boolean;
  if (const ContentOperand* d = key("/D", "/Decode"); d && d->kind == ContentOperand::Kind::Array && d->count > 0) {
    const ContentOperand& first = image.array(*d)[0];
    keys.inverted = first.is_number() && first.number > 0.5f;
  }
  keys.unit = one(key("/W", "/Width")) && one(key("/H", "/Height"));
  return keys;
}

}  // namespace

bool optional_content_hidden(PageContext& ctx, Obj value) {
  try {
    if (group_hidden(ctx, value)) return true;
    if (!value.isDictionary()) return false;
    auto type = dict_get(value, "/Type");
    if (!type || !type->isName() || type->getName().size() != 5) return false;
    if (type->getName() != "/OCMD") return false;
    auto ocgs = dict_get(value, "/OCGs");
    if (!ocgs) return false;
    std::vector<bool> flags;
    if (ocgs->isArray()) {
      if (ocgs->getArrayNItems() == 0) return false;
      for (Obj e : ocgs->getArrayAsVector()) flags.push_back(group_hidden(ctx, e));
    } else {
      // A single entry; the raw value is needed to tell a reference.
      Obj raw = value.getKey("/OCGs");
      flags.push_back(group_hidden(ctx, raw));
    }
    std::string policy = "/AnyOn";
    if (auto p = dict_get(value, "/P"); p && p->isName()) policy = p->getName();
    bool any_hidden = false, all_hidden = true;
    for (bool f : flags) any_hidden = any_hidden || f, all_hidden = all_hidden && f;
    if (policy == "/AllOn") return any_hidden;
    if (policy == "/AnyOff") return !any_hidden;
    if (policy == "/AllOff") return !all_hidden;
    return all_hidden;
  } catch (const std::exception&) {
    return false;
  }
}

bool inline_mask_paints(const ContentOperation& image) { return mask_paints(mask_keys(image), image.image_data); }

void paint_unit_square(PageContext& ctx, const Matrix& ctm, const ClipRecord& clip) {
  CurrentPath p;
  path_move_to(p, ctm.apply({0, 0}));
  path_line_to(p, ctm.apply({1, 0}));
  path_line_to(p, ctm.apply({1, 1}));
  path_line_to(p, ctm.apply({0, 1}));
  path_close(p);
  paint_path(ctx, p, false, true, clip);
}

namespace {

std::uint64_t object_key(const Obj& o) {
  const QPDFObjGen g = o.getObjGen();
  return (std::uint64_t(std::uint32_t(g.getObj())) << 16) ^ std::uint32_t(g.getGen());
}

// What a page makes of an XObject stream, the first time it is named.
void read_xobject(PageContext& ctx, Obj xo, XObjectEntry& entry) {
  Obj dict = xo.getDict();
  entry.hidden = dict.hasKey("/OC") && optional_content_hidden(ctx, dict.getKey("/OC"));
  if (entry.hidden) return;
  auto subtype = dict_get(dict, "/Subtype");
  if (!subtype || !subtype->isName()) return;
  if (subtype->getName() == "/Form") {
    if (auto arr = dict_get(dict, "/Matrix"))
      if (auto mm = matrix_of_numbers(*arr)) entry.matrix = *mm;
    if (auto res = dict_get(dict, "/Resources"); res && res->isDictionary()) entry.resources = *res;
    // A content past the limit is skipped; one whose filters fail is read raw.
    auto decoded = decode_stream_checked(xo);
    if (decoded.too_large) return;
    auto content = decoded.data ? std::move(decoded.data) : stream_bytes_or_raw(xo);
    if (!content) return;
    entry.content = std::move(*content);
    entry.kind = XObjectEntry::Kind::Form;
  } else if (subtype->getName() == "/Image") {
    auto samples = stream_bytes_or_raw(xo);
    entry.kind = samples && mask_paints(mask_keys(dict), *samples) ? XObjectEntry::Kind::UnitMask
                                                                   : XObjectEntry::Kind::Raster;
  }
}

// The entry of the XObject that `name` gives in the chain; none when it is no
// stream. A form whose content the page cannot keep (beyond what it may hold
// of form content) is read again at every draw, into `unkept`.
XObjectEntry* find_xobject(PageContext& ctx, const std::vector<Obj>& resources, std::string_view name,
                           std::optional<XObjectEntry>& unkept) {
  auto xo = lookup_in_dicts(resources, "/XObject", std::string(name));
  if (!xo || !xo->isStream()) return nullptr;
  const std::uint64_t id = object_key(*xo);
  if (auto it = ctx.xobjects.find(id); it != ctx.xobjects.end()) return &it->second;
  XObjectEntry entry;
  read_xobject(ctx, *xo, entry);
  if (ctx.form_content_bytes + entry.content.size() > kMaxFormContentBytes) {
    unkept = std::move(entry);
    return &*unkept;
  }
  ctx.form_content_bytes += entry.content.size();
  return &ctx.xobjects.emplace(id, std::move(entry)).first->second;
}

}  // namespace

void draw_xobject(PageContext& ctx, const std::vector<Obj>& resources, std::string_view name, const Matrix& ctm,
                  const ClipRecord&, int depth) {
  if (ctx.hidden) return;
  try {
    std::optional<XObjectEntry> unkept;
    XObjectEntry* entry = find_xobject(ctx, resources, name, unkept);
    if (!entry || entry->hidden) return;
    switch (entry->kind) {
      case XObjectEntry::Kind::Form: {
        if (depth > kMaxFormDepth - 1) return;
        // The form's resources before the caller's chain.
        std::vector<Obj> chain;
        chain.reserve(resources.size() + 1);
        if (entry->resources) chain.push_back(*entry->resources);
        chain.insert(chain.end(), resources.begin(), resources.end());
        interpret_content_stream(ctx, entry->content, chain, concat(entry->matrix, ctm), depth + 1);
        ctx.hidden = false;
        return;
      }
      case XObjectEntry::Kind::UnitMask: paint_unit_square(ctx, ctm, ClipRecord{}); return;
      case XObjectEntry::Kind::Raster: ++ctx.page->raster_image_count; return;
      case XObjectEntry::Kind::Skipped: return;
    }
  } catch (const std::exception&) {
  }
}

}  // namespace tolvarine::score_reader
