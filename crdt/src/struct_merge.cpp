// Slicing and merging the structs of updates, as Yjs merges updates: for
// the update utilities and for the structs a document keeps waiting.

#include <algorithm>
#include <optional>

#include "update_parts.hpp"

namespace tolvarine::crdt::detail {

namespace {

std::uint64_t end_of(const StructRef& r) { return r.id.clock + r.length; }

StructRef skip(std::uint64_t client, std::uint64_t clock, std::uint64_t length) {
  StructRef r;
  r.kind = StructRef::Kind::Skip;
  r.id = Id{client, clock};
  r.length = length;
  return r;
}

}  // namespace

// Drops the first `n` elements of the content.
void drop_content_front(StructRef& r, std::uint64_t n) {
  if (r.content == ContentKind::Any) {
    r.values.erase_front(n);
    return;
  }
  if (!r.opaque) return;
  auto o = std::make_shared<Opaque>(*r.opaque);
  if (r.content == ContentKind::String) {
    o->text = split_utf16(o->text, n);
  } else {
    o->json.erase(o->json.begin(), o->json.begin() + static_cast<std::ptrdiff_t>(n));
  }
  r.opaque = std::move(o);
}

// The part of `r` from `diff` on, as Yjs slices a struct of an update: an
// item keeps its parent and key.
void slice_ref(StructRef& r, std::uint64_t diff) {
  if (r.kind == StructRef::Kind::Item) {
    r.has_origin = true;
    r.origin = Id{r.id.client, r.id.clock + diff - 1};
    drop_content_front(r, diff);
  }
  r.id.clock += diff;
  r.length -= diff;
}

// Merges lists of structs as Yjs merges updates: each list is read in its
// order (an update's order: highest client first, then by clock); the list
// whose next struct comes first (highest client, then lowest clock; a tie
// keeps the order of the previous round) is read on, what is already
// written is dropped from the others, overlaps are sliced (by `cut`) and
// gaps become skips. Ranges of one kind merge; items never do.
void merge_struct_lists(std::vector<std::vector<StructRef>> lists, void (*cut)(StructRef&, std::uint64_t),
                        const std::function<void(StructRef&&)>& write) {
  struct Reader {
    std::vector<StructRef> refs;
    std::size_t i = 0;
    StructRef* cur() { return i < refs.size() ? &refs[i] : nullptr; }
  };
  std::vector<Reader> readers;
  readers.reserve(lists.size());
  for (auto& l : lists) {
    std::erase_if(l, [](const StructRef& r) { return r.kind == StructRef::Kind::Skip; });
    readers.push_back(Reader{std::move(l)});
  }
  std::vector<Reader*> order;
  for (auto& r : readers) order.push_back(&r);
  std::optional<StructRef> w;
  auto before = [](Reader* a, Reader* b) {
    const StructRef& x = *a->cur();
    const StructRef& y = *b->cur();
    if (x.id.client != y.id.client) return x.id.client > y.id.client;
    return x.id.clock < y.id.clock;
  };
  while (true) {
    std::erase_if(order, [](Reader* r) { return r->cur() == nullptr; });
    std::stable_sort(order.begin(), order.end(), before);
    if (order.empty()) break;
    Reader* c = order.front();
    std::uint64_t first_client = c->cur()->id.client;
    if (w) {
      StructRef* curr = c->cur();
      bool iterated = false;
      while (curr != nullptr && end_of(*curr) <= end_of(*w) && curr->id.client >= w->id.client) {
        ++c->i;
        curr = c->cur();
        iterated = true;
      }
      if (curr == nullptr || curr->id.client != first_client || (iterated && curr->id.clock > end_of(*w))) continue;
      if (first_client != w->id.client) {
        write(std::move(*w));
        w = std::move(*curr);
        ++c->i;
      } else if (end_of(*w) < curr->id.clock) {
        if (w->kind == StructRef::Kind::Skip) {
          w->length = end_of(*curr) - w->id.clock;
        } else {
          std::uint64_t gap_at = end_of(*w);
          write(std::move(*w));
          w = skip(first_client, gap_at, curr->id.clock - gap_at);
        }
      } else {
        std::uint64_t diff = end_of(*w) - curr->id.clock;
        if (diff > 0) {
          if (w->kind == StructRef::Kind::Skip) w->length -= diff;
          else cut(*curr, diff);
        }
        if (w->kind != StructRef::Kind::Item && w->kind == curr->kind) {
          w->length += curr->length;  // the next round steps over `curr`
        } else {
          write(std::move(*w));
          w = std::move(*curr);
          ++c->i;
        }
      }
    } else {
      w = std::move(*c->cur());
      ++c->i;
    }
    for (StructRef* next = c->cur(); next != nullptr && next->id.client == first_client &&
                                     next->id.clock == end_of(*w) && next->kind != StructRef::Kind::Skip;
         next = c->cur()) {
      write(std::move(*w));
      w = std::move(*next);
      ++c->i;
    }
  }
  if (w) write(std::move(*w));
}

}  // namespace tolvarine::crdt::detail
