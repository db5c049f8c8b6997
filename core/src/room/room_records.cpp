#include "tolvarine/core/room/room_records.hpp"

#include <algorithm>

#include "tolvarine/base/float_text.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {
namespace {

using base::json::Value;

// What a value is, as the messages name it.
std::string unexpected_text(const Value& v) {
  return std::visit(
      [](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::nullptr_t>) return "null";
        else if constexpr (std::is_same_v<T, bool>) return x ? "boolean `true`" : "boolean `false`";
        else if constexpr (std::is_same_v<T, std::uint64_t> || std::is_same_v<T, std::int64_t>)
          return "integer `" + std::to_string(x) + "`";
        else if constexpr (std::is_same_v<T, double>) return "floating point `" + base::f64_text(x) + "`";
        else if constexpr (std::is_same_v<T, std::string>) return "string \"" + x + "\"";
        else if constexpr (std::is_same_v<T, Value::Array>) return "sequence";
        else return "map";
      },
      v.data);
}

std::string invalid_type(const Value& v, std::string_view expected) {
  return "invalid type: " + unexpected_text(v) + ", expected " + std::string(expected);
}

Result<void, std::string> take_text(Value& v, std::string& out) {
  auto* s = std::get_if<std::string>(&v.data);
  if (!s) return tl::unexpected(invalid_type(v, "a string"));
  out = std::move(*s);
  return {};
}

Result<void, std::string> take_optional_text(Value& v, std::optional<std::string>& out) {
  if (v.is_null()) {
    out.reset();
    return {};
  }
  std::string s;
  if (auto r = take_text(v, s); !r) return r;
  out = std::move(s);
  return {};
}

Result<void, std::string> take_flag(Value& v, bool& out) {
  const bool* b = std::get_if<bool>(&v.data);
  if (!b) return tl::unexpected(invalid_type(v, "a boolean"));
  out = *b;
  return {};
}

Result<void, std::string> take_count(Value& v, std::uint8_t& out) {
  if (const auto* u = std::get_if<std::uint64_t>(&v.data); u && *u <= 255) {
    out = static_cast<std::uint8_t>(*u);
    return {};
  }
  if (std::holds_alternative<std::uint64_t>(v.data) || std::holds_alternative<std::int64_t>(v.data))
    return tl::unexpected("invalid value: " + unexpected_text(v) + ", expected u8");
  return tl::unexpected(invalid_type(v, "u8"));
}

Result<void, std::string> take_texts(Value& v, std::vector<std::string>& out) {
  auto* a = std::get_if<Value::Array>(&v.data);
  if (!a) return tl::unexpected(invalid_type(v, "a sequence"));
  std::vector<std::string> texts;
  texts.reserve(a->size());
  for (Value& e : *a) {
    std::string s;
    if (auto r = take_text(e, s); !r) return tl::unexpected(std::move(r).error());
    texts.push_back(std::move(s));
  }
  out = std::move(texts);
  return {};
}

constexpr std::string_view kFields[] = {"title",     "title_from_score", "difficulty", "key_signature", "composers",
                                        "arrangers", "genres",           "tags",       "notes",         "score_sha256"};

Result<void, std::string> take_field(std::size_t field, Value& v, RoomInfo& info) {
  switch (field) {
    case 0: return take_text(v, info.title);
    case 1: return take_flag(v, info.title_from_score);
    case 2: return take_count(v, info.difficulty);
    case 3: return take_optional_text(v, info.key_signature);
    case 4: return take_texts(v, info.composers);
    case 5: return take_texts(v, info.arrangers);
    case 6: return take_texts(v, info.genres);
    case 7: return take_texts(v, info.tags);
    case 8: return take_optional_text(v, info.notes);
    default: {
      std::optional<std::string> hash;
      if (auto r = take_optional_text(v, hash); !r) return r;
      info.score_sha256 = hash.value_or("");
      return {};
    }
  }
}

}  // namespace

Result<RoomInfo, std::string> read_room_info_value(Value value) {
  RoomInfo info;
  if (auto* object = std::get_if<Value::Object>(&value.data)) {
    for (auto& [key, v] : *object) {  // ascending key order
      const auto* f = std::find(std::begin(kFields), std::end(kFields), key);
      if (f == std::end(kFields)) continue;
      if (auto r = take_field(static_cast<std::size_t>(f - std::begin(kFields)), v, info); !r)
        return tl::unexpected(std::move(r).error());
    }
    return info;
  }
  if (auto* array = std::get_if<Value::Array>(&value.data)) {
    if (array->size() > std::size(kFields))
      return tl::unexpected("invalid length " + std::to_string(array->size()) + ", expected struct RoomInfo with " +
                            std::to_string(std::size(kFields)) + " elements");
    for (std::size_t i = 0; i < array->size(); ++i)
      if (auto r = take_field(i, (*array)[i], info); !r) return tl::unexpected(std::move(r).error());
    return info;
  }
  return tl::unexpected(invalid_type(value, "struct RoomInfo"));
}

std::vector<std::string> room_member_names(const RoomCard& room) {
  std::vector<std::string> names;
  if (!room.hosted && room.owner_name) {
    std::string owner(base::trim(*room.owner_name));
    if (!owner.empty()) names.push_back(std::move(owner));
  }
  for (const std::string& m : room.members)
    if (std::find(names.begin(), names.end(), m) == names.end()) names.push_back(m);
  return names;
}

std::string room_member_summary(const RoomCard& room) {
  const auto names = room_member_names(room);
  switch (names.size()) {
    case 0: return "Just you";
    case 1: return names[0];
    case 2: return names[0] + " & " + names[1];
    default: return names[0] + ", " + names[1] + " +" + std::to_string(names.size() - 2);
  }
}

}  // namespace tolvarine::core
