#pragma once
// The user's corrections of how a page's staves were grouped into systems:
// a system split in two, or merged with the next. Each is one record of the
// "systems" object of a score's symbol overrides, a list per score key in the
// order the corrections were made.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "tolvarine/base/json_reader.hpp"

namespace tolvarine::core {

struct SystemMerge {
  std::uint64_t system = 0;
  friend bool operator==(const SystemMerge&, const SystemMerge&) = default;
};
struct SystemSplit {
  std::uint64_t system = 0;
  std::uint64_t after = 0;
  friend bool operator==(const SystemSplit&, const SystemSplit&) = default;
};
using SystemEdit = std::variant<SystemMerge, SystemSplit>;

struct SystemOverride {
  std::uint64_t page = 0;
  SystemEdit edit;
  friend bool operator==(const SystemOverride&, const SystemOverride&) = default;
};

// {"page":P,"edit":{"split":{"system":S,"after":A}}} or
// {"page":P,"edit":{"merge":{"system":S}}}, without white space.
std::string write_system_override(const SystemOverride& record);

// One record from the text of one JSON value: an object with "page" and
// "edit" (other keys skipped, a key twice or one missing refused) or an array
// of exactly those two; numbers non-negative integers; "edit" an object of
// exactly one key, "split" or "merge", whose value is an object. None when
// the value is anything else.
std::optional<SystemOverride> system_override_from_json(std::string_view value);

// The members of an object, each at most once, handed by name to `member`
// with the cursor at its value; false on anything but an object, a key
// twice or a value `member` refuses.
bool read_members_once(base::json::Reader& reader, const std::function<bool(const std::string&)>& member);

// One member of the "systems" object, its value at the reader's cursor: the
// records of an array in order, the unreadable ones dropped; any other value
// gives the key an empty list. Fails only on text that is not JSON.
base::json::Result<std::vector<SystemOverride>> read_system_override_list(base::json::Reader& reader);

}  // namespace tolvarine::core
