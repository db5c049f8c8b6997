#pragma once
// Updates as read from the wire, struct by struct, before they are
// integrated: what the reader answers, what merging and slicing work on, and
// what the writer writes back for structs that still wait.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content.hpp"
#include "delete_set.hpp"
#include "tolvarine/base/result.hpp"

namespace tolvarine::crdt::detail {

class Encoder;

// Bits of a struct's info byte beside its content reference.
constexpr std::uint8_t kBitOrigin = 0x80, kBitRightOrigin = 0x40, kBitParentSub = 0x20;

// A struct as read from an update, before integration.
struct StructRef {
  enum class Kind : std::uint8_t { Gc, Skip, Item } kind = Kind::Item;
  bool has_origin = false, has_right_origin = false;
  bool has_parent_name = false, has_parent_id = false, has_parent_sub = false;
  ContentKind content = ContentKind::Deleted;
  Id id;
  std::uint64_t length = 0;
  Id origin, right_origin;
  Id parent_id;
  std::string names;            // the parent's name (when given), then the key (when given)
  std::size_t name_length = 0;  // of the parent's name in `names`
  Values values;
  std::shared_ptr<Opaque> opaque;  // shared: a parsed update may be applied more than once

  std::string_view parent_name() const { return std::string_view(names).substr(0, name_length); }
  std::string_view parent_sub() const { return std::string_view(names).substr(name_length); }
};

// The structs of one client's block: [begin, end) of the update's structs.
struct RefBlock {
  std::uint64_t client;
  std::size_t begin, end;
};

// An update read struct by struct: every struct in the order the update
// holds them, and the blocks they came in, in that order too (the update
// utilities work on them so, without a document).
struct UpdateParts {
  std::vector<StructRef> refs;
  std::vector<RefBlock> blocks;
  DeleteSet deletes;
};
Result<UpdateParts> read_update_parts(std::span<const std::uint8_t> bytes, bool structs_only = false);

// An update ready to apply: one block per client, by ascending client.
struct ParsedUpdate : UpdateParts {};
Result<ParsedUpdate> parse_update(std::span<const std::uint8_t> bytes);
// Drops the first `n` elements of the struct's content.
void drop_content_front(StructRef& r, std::uint64_t n);
void slice_ref(StructRef& r, std::uint64_t diff);
void merge_struct_lists(std::vector<std::vector<StructRef>> lists, void (*cut)(StructRef&, std::uint64_t),
                        const std::function<void(StructRef&&)>& write);
void write_ref(Encoder& e, const StructRef& r, std::uint64_t offset, bool keep_key_bit);

}  // namespace tolvarine::crdt::detail
