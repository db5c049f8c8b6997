// The JSON form of the reading on the strict JSON engine, driven by the
// record tables of reading_tables.hpp.

#include "tolvarine/score_reader/reading_json.hpp"

#include "reading/reading_tables.hpp"
#include "tolvarine/score_reader/chord_kinds.hpp"

namespace tolvarine::score_reader {

// Texts known to chord_kind_constant need no store. Others go to the store read_reading_json has
// set, so equal texts in one document share one copy. With none set, a store local to the call is
// enough: the text it returns shares ownership of its characters and outlives it.
json::Result<void> json_read(json::Reader& r, SharedText& v) {
  auto s = r.string_view();
  if (!s) return tl::unexpected(std::move(s).error());
  if (auto constant = chord_kind_constant(*s)) {
    v = *constant;
  } else if (reading_tables::current_texts) {
    v = reading_tables::current_texts->intern(*s);
  } else {
    TextStore own;
    v = own.intern(*s);
  }
  return {};
}

// A sign without an end is written as a bare string, one with an end as an object whose single key
// is the sign's name. The enum value indexes jump_sign_names here and is rebuilt from that index
// in json_read, so both orders must agree.
void json_write(json::Writer& w, const JumpKind& v) {
  const std::string_view name = jump_sign_names[static_cast<std::size_t>(v.sign)];
  if (!v.carries_end()) {
    w.string(name);
    return;
  }
  w.begin_object();
  w.key(name);
  json::write_value(w, v.end);
  w.end_object();
}

json::Result<void> json_read(json::Reader& r, JumpKind& v) {
  auto head = r.variant_head(jump_sign_names);
  if (!head) return tl::unexpected(std::move(head).error());
  v.sign = static_cast<JumpKind::Sign>(head->index);
  // A sign that carries no end must not keep whatever end v held before the call.
  v.end = JumpEnd::End;
  if (v.carries_end()) {
    if (!head->in_object) return tl::unexpected(r.unit_variant_given("newtype variant"));
    TOLVARINE_JSON_TRY(json::read_value(r, v.end));
  } else if (head->in_object) {
    // A sign without an end may also come as an object, but then only with null as its value.
    TOLVARINE_JSON_TRY(r.null());
  }
  return r.variant_end(*head);
}

void write_outcome(json::Writer& w, const MeasureOutcome& v) {
  w.begin_object();
  if (v) {
    w.key("Ok");
    json::write_value(w, *v);
  } else {
    w.key("Err");
    json::write_value(w, v.error());
  }
  w.end_object();
}

// Both outcomes carry a value, so a bare name is refused. Index 0 is taken as the music and any
// other as the culprit, so outcome_names must list them in that order, with the names
// write_outcome writes.
json::Result<void> json_read(json::Reader& r, MeasureOutcome& v) {
  auto head = r.variant_head(outcome_names);
  if (!head) return tl::unexpected(std::move(head).error());
  if (!head->in_object) return tl::unexpected(r.unit_variant_given("newtype variant"));
  if (head->index == 0) {
    MeasureMusic music;
    TOLVARINE_JSON_TRY(json::read_value(r, music));
    v = std::move(music);
  } else {
    Culprit culprit{};
    TOLVARINE_JSON_TRY(json::read_value(r, culprit));
    v = unexpected(culprit);
  }
  return r.variant_end(*head);
}

template <class T>
std::string write_reading_json(const T& value) {
  return json::to_text(value);
}

template <class T>
Result<std::string> write_reading_json_checked(const T& value) {
  // The count lives outside this function: it is cleared first so that numbers from an earlier
  // write are not charged to this value, and again once read.
  reading_tables::non_finite_floats = 0;
  std::string text = json::to_text(value);
  const std::size_t bad = reading_tables::non_finite_floats;
  reading_tables::non_finite_floats = 0;
  if (bad > 0)
    return fail("the reading holds " + std::to_string(bad) + (bad == 1 ? " number" : " numbers") +
                " that is not finite and would not read back");
  return text;
}

template <class T>
Result<T, ReadingJsonError> read_reading_json(std::string_view text) {
  // Set for the length of the parse, then the outer store is put back, so a read inside another
  // leaves the outer one's texts together. The result may outlive this store, since interned texts
  // share ownership of their characters.
  TextStore texts;
  TextStore* outer = reading_tables::current_texts;
  reading_tables::current_texts = &texts;
  auto value = json::read_document<T>(text);
  reading_tables::current_texts = outer;
  return value;
}

// The templates above are defined in this source file, so other files can link them only for the
// types instantiated here; a new type needs its own line below.
#define TOLVARINE_READING_JSON(Type)                                          \
  template std::string write_reading_json<Type>(const Type&);                 \
  template Result<std::string> write_reading_json_checked<Type>(const Type&); \
  template Result<Type, ReadingJsonError> read_reading_json<Type>(std::string_view);

TOLVARINE_READING_JSON(Carried)
TOLVARINE_READING_JSON(PageNotation)
TOLVARINE_READING_JSON(Staff)
TOLVARINE_READING_JSON(TabStaff)
TOLVARINE_READING_JSON(Measure)
TOLVARINE_READING_JSON(MeasureMusic)
TOLVARINE_READING_JSON(Written)
TOLVARINE_READING_JSON(WrittenMeter)
TOLVARINE_READING_JSON(Frac)
TOLVARINE_READING_JSON(Stop)
TOLVARINE_READING_JSON(NoteRef)
TOLVARINE_READING_JSON(NoteEvent)
TOLVARINE_READING_JSON(Grace)
TOLVARINE_READING_JSON(Ornamentation)
TOLVARINE_READING_JSON(ReadItem)
TOLVARINE_READING_JSON(Marks)
TOLVARINE_READING_JSON(LeftOutNote)
TOLVARINE_READING_JSON(EyeNote)
TOLVARINE_READING_JSON(TempoMark)
TOLVARINE_READING_JSON(MetronomeRead)
TOLVARINE_READING_JSON(Syllable)
TOLVARINE_READING_JSON(Pitch)
TOLVARINE_READING_JSON(Degree)
TOLVARINE_READING_JSON(ChordRead)
TOLVARINE_READING_JSON(ChordSymbol)
TOLVARINE_READING_JSON(Dynamic)
TOLVARINE_READING_JSON(Hairpin)
TOLVARINE_READING_JSON(Slur)
TOLVARINE_READING_JSON(SlurSkip)
TOLVARINE_READING_JSON(OttavaSpan)
TOLVARINE_READING_JSON(Articulation)
TOLVARINE_READING_JSON(Rect)
TOLVARINE_READING_JSON(DetectedFingering)
TOLVARINE_READING_JSON(PageFingerings)
TOLVARINE_READING_JSON(PageForm)
TOLVARINE_READING_JSON(RepeatBar)
TOLVARINE_READING_JSON(VoltaMark)
TOLVARINE_READING_JSON(JumpMark)
TOLVARINE_READING_JSON(JumpKind)
TOLVARINE_READING_JSON(SystemCues)
TOLVARINE_READING_JSON(Range)

#undef TOLVARINE_READING_JSON

}  // namespace tolvarine::score_reader
