#include "tolvarine/core/records/json.hpp"

#include "tolvarine/core/records/json_tables.hpp"

namespace tolvarine::core {
namespace json = base::json;

namespace {
// The fingerboard and the staff bar: their own expected text, and in the
// array form a last element that falls back to its default when it does not
// read (a syntax error in it still fails).
template <class R, std::size_t N, class Last>
json::Result<void> read_with_lenient_tail(json::Reader& r, const json::Record<R, N>& table, std::string_view expected,
                                          R& rec, Last R::*last) {
  const int c = r.peek();
  if (c == -1) return json::read_record(r, table, rec);  // "EOF while parsing a value"
  if (c == '{') return json::read_record(r, table, rec);
  if (c != '[') return tl::unexpected(r.invalid_type(expected));
  TOLVARINE_JSON_TRY(r.begin_array());
  json::Items items;
  for (std::size_t i = 0; i < N; ++i) {
    auto more = r.next_element(items);
    if (!more) return tl::unexpected(std::move(more).error());
    if (!*more) {
      TOLVARINE_JSON_TRY(r.end_array());
      if (i + 1 < N) return tl::unexpected(r.invalid_length(i, expected));
      return {};
    }
    if (i + 1 < N) TOLVARINE_JSON_TRY(table.fields[i].read(r, rec));
    else TOLVARINE_JSON_TRY(json::read_lenient(r, rec.*last));
  }
  return r.end_array();
}
}  // namespace

json::Result<void> json_read(json::Reader& r, ViolinFingerboardData& v) {
  static constexpr auto table = json_record(std::type_identity<ViolinFingerboardData>{});
  return read_with_lenient_tail(r, table, "a violin fingerboard diagram", v, &ViolinFingerboardData::instrument);
}

json::Result<void> json_read(json::Reader& r, StaffBarData& v) {
  static constexpr auto table = json_record(std::type_identity<StaffBarData>{});
  return read_with_lenient_tail(r, table, "a staff", v, &StaffBarData::stems);
}

TOLVARINE_DEFINE_COLLECTION_JSON_READ(ViolinFingerboardData)
TOLVARINE_DEFINE_COLLECTION_JSON_READ(StaffBarData)

json::Result<RemoteOverrides> read_remote_overrides_json(std::string_view body) {
  return json::read_document<RemoteOverrides>(body);
}

json::Result<RemoteFavorites> read_remote_favorites_json(std::string_view body) {
  return json::read_document<RemoteFavorites>(body);
}

}  // namespace tolvarine::core
