/*
 * Reads room records from parsed JSON values, writes them back out, and builds the member text
 * shown for a room. Room cards and their info are read strictly: a known field of the wrong type
 * fails the record with a message. Recent rooms are read leniently: an unusable field falls back
 * to a default, and only a missing code rejects the entry. The list readers skip elements that
 * fail, so one bad entry does not cost the others.
 */
#include "tolvarine/core/room/room_records.hpp"

#include <algorithm>
#include <cstdint>

#include "tolvarine/base/float_text.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {
namespace {

using base::json::Value;

// What a value is, as the messages name it.
std::string unexpected_text(const Value& v) {
  // The branches must be `if constexpr`, because each body compiles only for its own alternative:
  // std::to_string, for example, has no overload for a string or an array. The final else takes
  // what is left, the object.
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

// Moves the string out of v, so v must not be read for its text afterwards. On failure both v and
// out are untouched.
Result<void, std::string> take_text(Value& v, std::string& out) {
  auto* s = std::get_if<std::string>(&v.data);
  if (!s) return tl::unexpected(invalid_type(v, "a string"));
  out = std::move(*s);
  return {};
}

// Null is a valid answer here and clears out; any other value that is not a string is still an
// error.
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

// Separates a number out of range from a value of the wrong kind: 300 gives "invalid value:
// integer `300`, expected u8", while a string or a floating point number gives "invalid type".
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
  // Collected aside and moved into out only at the end, so a bad element leaves out as it was. The
  // strings already taken from the array are gone by then.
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

// The order is part of the format: an entry's index selects the case in take_field and is also the
// field's position when the record arrives as an array. Reordering or inserting a name means
// changing the switch too, and shifts the meaning of array input.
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
    // Index 9, score_sha256. It may be null in the input but is a plain string in RoomInfo, so
    // null turns into the empty string; write_room_info turns empty back into null.
    default: {
      std::optional<std::string> hash;
      if (auto r = take_optional_text(v, hash); !r) return r;
      info.score_sha256 = hash.value_or("");
      return {};
    }
  }
}

}  // namespace

// Accepts an object keyed by field name or an array in kFields order. Fields that are absent keep
// the defaults of RoomInfo. Takes the value by copy or move because the fields' strings are moved
// out of it.
Result<RoomInfo, std::string> read_room_info_value(Value value) {
  RoomInfo info;
  if (auto* object = std::get_if<Value::Object>(&value.data)) {
    for (auto& [key, v] : *object) {  // ascending key order
      // Unknown keys are skipped rather than refused, so a sender may add fields without breaking
      // this reader. When several fields are bad, the error reported is that of the lowest key.
      const auto* f = std::find(std::begin(kFields), std::end(kFields), key);
      if (f == std::end(kFields)) continue;
      if (auto r = take_field(static_cast<std::size_t>(f - std::begin(kFields)), v, info); !r)
        return tl::unexpected(std::move(r).error());
    }
    return info;
  }
  if (auto* array = std::get_if<Value::Array>(&value.data)) {
    // Only a longer array is refused. A shorter one fills the leading fields: two elements set
    // title and title_from_score and leave the rest at their defaults.
    if (array->size() > std::size(kFields))
      return tl::unexpected("invalid length " + std::to_string(array->size()) + ", expected struct RoomInfo with " +
                            std::to_string(std::size(kFields)) + " elements");
    for (std::size_t i = 0; i < array->size(); ++i)
      if (auto r = take_field(i, (*array)[i], info); !r) return tl::unexpected(std::move(r).error());
    return info;
  }
  return tl::unexpected(invalid_type(value, "struct RoomInfo"));
}

namespace {

// Integers may arrive in either the signed or the unsigned alternative, so both are tried. An
// unsigned value above INT64_MAX is refused, since the cast could not preserve it.
Result<void, std::string> take_i64(Value& v, std::int64_t& out) {
  if (const auto* i = std::get_if<std::int64_t>(&v.data)) {
    out = *i;
    return {};
  }
  if (const auto* u = std::get_if<std::uint64_t>(&v.data)) {
    if (*u > static_cast<std::uint64_t>(INT64_MAX))
      return tl::unexpected("invalid value: " + unexpected_text(v) + ", expected i64");
    out = static_cast<std::int64_t>(*u);
    return {};
  }
  return tl::unexpected(invalid_type(v, "i64"));
}

// As with kFields, the index ties each name to its case in take_card_field and to its place in the
// array form.
constexpr std::string_view kCardFields[] = {"room_code",  "room_name",      "hosted",  "archived", "owner_name",
                                            "created_ms", "last_joined_ms", "members", "info"};

Result<void, std::string> take_card_field(std::size_t field, Value& v, RoomCard& card) {
  switch (field) {
    case 0: return take_text(v, card.room_code);
    case 1: return take_optional_text(v, card.room_name);
    case 2: return take_flag(v, card.hosted);
    case 3: return take_flag(v, card.archived);
    case 4: return take_optional_text(v, card.owner_name);
    case 5: return take_i64(v, card.created_ms);
    case 6: return take_i64(v, card.last_joined_ms);
    case 7: return take_texts(v, card.members);
    // Index 8, info, is a whole nested record, so an error inside it fails the card as well. Its
    // message is passed on unchanged and does not say which field it came from.
    default: {
      auto info = read_room_info_value(std::move(v));
      if (!info) return tl::unexpected(std::move(info).error());
      card.info = std::move(*info);
      return {};
    }
  }
}

// Gives null when the reply is not an object, has no "rooms", or holds something other than an
// array there, so callers treat all three as an empty list. The pointer refers into reply and
// lasts only as long as it does.
const Value::Array* rooms_of(const Value& reply) {
  const auto* object = std::get_if<Value::Object>(&reply.data);
  if (!object) return nullptr;
  const auto found = object->find("rooms");
  return found == object->end() ? nullptr : std::get_if<Value::Array>(&found->second.data);
}

const Value* member(const Value::Object& o, std::string_view key) {
  const auto found = o.find(std::string(key));
  return found == o.end() ? nullptr : &found->second;
}

// A missing key and a value that is not a boolean both read as false; the text "true" does not
// count.
bool lenient_flag(const Value::Object& o, std::string_view key) {
  const Value* v = member(o, key);
  const bool* b = v ? std::get_if<bool>(&v->data) : nullptr;
  return b && *b;
}

// Falls back to 0 for a missing key, a value that is not an integer, or one too large for int64. A
// caller cannot tell these from a real 0.
std::int64_t lenient_i64(const Value::Object& o, std::string_view key) {
  const Value* v = member(o, key);
  if (!v) return 0;
  if (const auto* i = std::get_if<std::int64_t>(&v->data)) return *i;
  if (const auto* u = std::get_if<std::uint64_t>(&v->data); u && *u <= static_cast<std::uint64_t>(INT64_MAX))
    return static_cast<std::int64_t>(*u);
  return 0;
}

const std::string* lenient_text(const Value::Object& o, std::string_view key) {
  const Value* v = member(o, key);
  return v ? std::get_if<std::string>(&v->data) : nullptr;
}

}  // namespace

// Follows the same rules as read_room_info_value: object or array, unknown keys skipped, absent
// fields left at their defaults, and the first error ends the read.
Result<RoomCard, std::string> read_room_card_value(Value value) {
  RoomCard card;
  if (auto* object = std::get_if<Value::Object>(&value.data)) {
    for (auto& [key, v] : *object) {
      const auto* f = std::find(std::begin(kCardFields), std::end(kCardFields), key);
      if (f == std::end(kCardFields)) continue;
      if (auto r = take_card_field(static_cast<std::size_t>(f - std::begin(kCardFields)), v, card); !r)
        return tl::unexpected(std::move(r).error());
    }
    return card;
  }
  if (auto* array = std::get_if<Value::Array>(&value.data)) {
    if (array->size() > std::size(kCardFields))
      return tl::unexpected("invalid length " + std::to_string(array->size()) + ", expected struct RoomCard with " +
                            std::to_string(std::size(kCardFields)) + " elements");
    for (std::size_t i = 0; i < array->size(); ++i)
      if (auto r = take_card_field(i, (*array)[i], card); !r) return tl::unexpected(std::move(r).error());
    return card;
  }
  return tl::unexpected(invalid_type(value, "struct RoomCard"));
}

std::vector<RoomCard> read_room_cards(const Value& reply) {
  std::vector<RoomCard> cards;
  if (const auto* rooms = rooms_of(reply))
    for (const Value& element : *rooms) {
      // The element is copied because the strict reader moves strings out of its argument, while
      // reply is const. Cards that fail to parse or carry a blank code are dropped without a
      // report.
      auto card = read_room_card_value(element);
      if (card && !base::is_blank(card->room_code)) cards.push_back(std::move(*card));
    }
  return cards;
}

// Only an object with a non-empty room_code text yields a room; everything else is optional.
// Strings are copied, so value stays intact.
std::optional<RecentRoom> read_recent_room(const Value& value) {
  const auto* o = std::get_if<Value::Object>(&value.data);
  if (!o) return std::nullopt;
  const std::string* code = lenient_text(*o, "room_code");
  if (!code || code->empty()) return std::nullopt;
  RecentRoom room;
  room.room_code = *code;
  if (const std::string* joined = lenient_text(*o, "joined_as")) room.joined_as = *joined;
  // A blank name is left unset, so readers of room_name see no name instead of spaces. A usable
  // name is kept untrimmed, unlike the members and the owner below.
  if (const std::string* name = lenient_text(*o, "room_name"); name && !base::is_blank(*name)) room.room_name = *name;
  room.hosted = lenient_flag(*o, "hosted");
  room.last_joined_ms = lenient_i64(*o, "last_joined_ms");
  room.archived = lenient_flag(*o, "archived");
  // Elements that are not text or are blank are left out one by one: [" Ann ", 7, " "] gives the
  // single member "Ann".
  if (const Value* members = member(*o, "members"))
    if (const auto* list = std::get_if<Value::Array>(&members->data))
      for (const Value& m : *list)
        if (const auto* text = std::get_if<std::string>(&m.data); text && !base::is_blank(*text))
          room.members.emplace_back(base::trim(*text));
  if (const std::string* owner = lenient_text(*o, "owner_name"); owner && !base::is_blank(*owner))
    room.owner_name = std::string(base::trim(*owner));
  room.created_ms = lenient_i64(*o, "created_ms");
  return room;
}

std::vector<RecentRoom> read_recent_rooms(const Value& reply) {
  std::vector<RecentRoom> rooms;
  if (const auto* list = rooms_of(reply))
    for (const Value& element : *list)
      if (auto room = read_recent_room(element)) rooms.push_back(std::move(*room));
  return rooms;
}

void write_room_info(base::json::Writer& w, const RoomInfo& info) {
  auto optional_text = [&](const std::optional<std::string>& text) {
    if (text) w.string(*text);
    else w.null();
  };
  auto texts = [&](const std::vector<std::string>& list) {
    w.begin_array();
    for (const auto& t : list) w.string(t);
    w.end_array();
  };
  w.begin_object();
  w.key("title");
  w.string(info.title);
  w.key("title_from_score");
  w.boolean(info.title_from_score);
  w.key("difficulty");
  w.unsigned_integer(info.difficulty);
  w.key("key_signature");
  optional_text(info.key_signature);
  w.key("composers");
  texts(info.composers);
  w.key("arrangers");
  texts(info.arrangers);
  w.key("genres");
  texts(info.genres);
  w.key("tags");
  texts(info.tags);
  // The service takes the notes as a text: none is written as the empty
  // text. A null read back (what earlier builds wrote, and what rooms on the
  // service may still hold) stands for none, so such rooms stay readable.
  w.key("notes");
  w.string(info.notes.value_or(""));
  w.key("score_sha256");
  // An empty hash means none and is written as null, which take_field reads back as empty.
  if (info.score_sha256.empty()) w.null();
  else w.string(info.score_sha256);
  w.end_object();
}

// The keys must match those read_recent_room looks up, because that reader silently takes a
// default for a name it does not find. An unset room or owner name is written as null and reads
// back as unset.
void write_recent_room(base::json::Writer& w, const RecentRoom& room) {
  w.begin_object();
  w.key("room_code");
  w.string(room.room_code);
  w.key("joined_as");
  w.string(room.joined_as);
  w.key("room_name");
  if (room.room_name) w.string(*room.room_name);
  else w.null();
  w.key("hosted");
  w.boolean(room.hosted);
  w.key("last_joined_ms");
  w.signed_integer(room.last_joined_ms);
  w.key("archived");
  w.boolean(room.archived);
  w.key("members");
  w.begin_array();
  for (const auto& m : room.members) w.string(m);
  w.end_array();
  w.key("owner_name");
  if (room.owner_name) w.string(*room.owner_name);
  else w.null();
  w.key("created_ms");
  w.signed_integer(room.created_ms);
  w.end_object();
}

// Puts the owner first when the room is not hosted by this user, then the members in their order
// without repeats. Names are compared exactly, so an owner who is also listed as a member appears
// once only if the trimmed owner name equals the member text.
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

// Names at most two people and counts the rest: Ann, Bo, Cy and Di give "Ann, Bo +2".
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
