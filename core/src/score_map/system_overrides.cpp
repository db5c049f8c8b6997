/*
 * Turns one system edit on a page, a split or a merge, into JSON text and back, and reads lists of
 * such records. A record may be an object with "page" and "edit" or an array of the two in that
 * order; the writer emits the object form alone. The list reader captures each element as text and
 * passes it to the single-record reader, so a refused record is dropped without stopping the ones
 * after it.
 */
#include "tolvarine/core/score_map/system_overrides.hpp"

#include <algorithm>
#include <functional>

namespace tolvarine::core {
namespace {

namespace json = base::json;

// A record the text holds or not; any refusal of the reader means not.
template <class T>
using Maybe = std::optional<T>;

Maybe<std::uint64_t> count(json::Reader& r) {
  auto v = r.u64();
  if (!v) return std::nullopt;
  return *v;
}

// The edit is an object with exactly one key: {"split":{"system":2,"after":5}} gives
// SystemSplit{2, 5}. An empty object leaves keys at 0 and a split beside a merge brings it to 2,
// so both are refused.
Maybe<SystemEdit> read_edit(json::Reader& r) {
  std::optional<SystemEdit> edit;
  std::size_t keys = 0;
  const bool read = read_members_once(r, [&](const std::string& name) {
    ++keys;
    std::optional<std::uint64_t> system, after;
    const auto numbers = [&](const std::string& field) {
      // Inside a merge "after" is skipped like an unknown field, so its value need not be a number
      // there.
      if (field != "system" && (name != "split" || field != "after")) return static_cast<bool>(r.skip());
      auto v = count(r);
      (field == "system" ? system : after) = v;
      return v.has_value();
    };
    if (name != "split" && name != "merge") return false;
    if (!read_members_once(r, numbers) || !system) return false;
    if (name == "merge") {
      edit = SystemMerge{*system};
      return true;
    }
    if (!after) return false;
    edit = SystemSplit{*system, *after};
    return true;
  });
  if (!read || keys != 1 || !edit) return std::nullopt;
  return edit;
}

Maybe<SystemOverride> read_override(json::Reader& r) {
  std::optional<std::uint64_t> page;
  std::optional<SystemEdit> edit;
  if (r.peek_kind() == json::Kind::array) {
    if (!r.begin_array()) return std::nullopt;
    json::Items items;
    auto more = r.next_element(items);
    if (!more || !*more || !(page = count(r))) return std::nullopt;
    more = r.next_element(items);
    if (!more || !*more || !(edit = read_edit(r))) return std::nullopt;
    // The third call has to report the end of the array; a third element refuses the record.
    more = r.next_element(items);
    if (!more || *more || !r.end_array()) return std::nullopt;
  } else {
    const bool read = read_members_once(r, [&](const std::string& name) {
      if (name == "page") return (page = count(r)).has_value();
      if (name == "edit") return (edit = read_edit(r)).has_value();
      return static_cast<bool>(r.skip());
    });
    if (!read || !page || !edit) return std::nullopt;
  }
  return SystemOverride{*page, *edit};
}

}  // namespace

// The callback must consume the member's value. A false result can leave the reader in the middle
// of the object, so the caller has to give up on that reader.
bool read_members_once(base::json::Reader& r, const std::function<bool(const std::string&)>& member) {
  if (r.peek_kind() != json::Kind::object || !r.begin_object()) return false;
  json::Items items;
  std::vector<std::string> seen;
  while (true) {
    auto key = r.next_key(items);
    if (!key) return false;
    if (!*key) break;
    std::string name(**key);
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) return false;
    seen.push_back(name);
    if (!r.colon() || !member(name)) return false;
  }
  return static_cast<bool>(r.end_object());
}

std::string write_system_override(const SystemOverride& record) {
  std::string out = "{\"page\":" + std::to_string(record.page) + ",\"edit\":{";
  if (const auto* split = std::get_if<SystemSplit>(&record.edit))
    out += "\"split\":{\"system\":" + std::to_string(split->system) + ",\"after\":" + std::to_string(split->after) +
           "}";
  else out += "\"merge\":{\"system\":" + std::to_string(std::get<SystemMerge>(record.edit).system) + "}";
  return out + "}}";
}

std::optional<SystemOverride> system_override_from_json(std::string_view value) {
  json::Reader r(value);
  auto record = read_override(r);
  if (!record || !r.finish()) return std::nullopt;
  return record;
}

json::Result<std::vector<SystemOverride>> read_system_override_list(json::Reader& reader) {
  std::vector<SystemOverride> out;
  // A value of another kind is skipped and gives an empty list, so the caller can read on behind
  // it.
  if (reader.peek_kind() != json::Kind::array) {
    TOLVARINE_JSON_TRY(reader.skip());
    return out;
  }
  TOLVARINE_JSON_TRY(reader.begin_array());
  json::Items items;
  while (true) {
    auto more = reader.next_element(items);
    if (!more) return tl::unexpected(std::move(more).error());
    if (!*more) break;
    // Capturing moves the outer reader past the element before it is judged, so its refusal cannot
    // disturb the list.
    auto text = reader.capture();
    if (!text) return tl::unexpected(std::move(text).error());
    if (auto record = system_override_from_json(*text)) out.push_back(*record);
  }
  TOLVARINE_JSON_TRY(reader.end_array());
  return out;
}

}  // namespace tolvarine::core
