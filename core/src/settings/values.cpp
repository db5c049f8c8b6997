#include "tolvarine/core/settings/values.hpp"

namespace tolvarine::core {
namespace json = base::json;

json::Result<void> json_read(json::Reader& r, InstrumentChoice& v) {
  static constexpr std::string_view names[] = {"Auto", "Fixed"};
  auto head = r.variant_head(names);
  if (!head) return tl::unexpected(std::move(head).error());
  if (head->index == 0) {
    if (head->in_object) TOLVARINE_JSON_TRY(r.null());
    v.fixed.reset();
  } else {
    if (!head->in_object) return tl::unexpected(r.unit_variant_given("newtype variant"));
    AuditionInstrumentKind kind{};
    TOLVARINE_JSON_TRY(json::read_value(r, kind));
    v.fixed = kind;
  }
  return r.variant_end(*head);
}

void json_write(json::Writer& w, const InstrumentChoice& v) {
  if (!v.fixed) return w.string("Auto");
  w.begin_object();
  w.key("Fixed");
  json::write_value(w, *v.fixed);
  w.end_object();
}

json::Result<void> json_read(json::Reader& r, RampEvery& v) {
  static constexpr std::string_view names[] = {"Bars", "Seconds"};
  auto head = r.variant_head(names);
  if (!head) return tl::unexpected(std::move(head).error());
  if (!head->in_object) return tl::unexpected(r.unit_variant_given("newtype variant"));
  auto count = r.u16();
  if (!count) return tl::unexpected(std::move(count).error());
  v = {static_cast<RampEvery::Unit>(head->index), *count};
  return r.variant_end(*head);
}

void json_write(json::Writer& w, const RampEvery& v) {
  w.begin_object();
  w.key(v.unit == RampEvery::Unit::Bars ? "Bars" : "Seconds");
  w.unsigned_integer(v.count);
  w.end_object();
}

}  // namespace tolvarine::core
