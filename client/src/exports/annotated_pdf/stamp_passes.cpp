// Fingering and string-number stamps: one Helvetica letter centred on the
// stamp's point, a string number other than "X" inside a thin ring.
#include "exports/annotated_pdf/page_marks.hpp"
#include "tolvarine/client/paint/marks/stamp_labels.hpp"

namespace tolvarine::client::exports::annotated_pdf {
namespace {

// Works for any stamp with size, pos and color. The size was chosen on screen, so it is divided by
// the zoom before the factor is applied.
template <class T>
void draw_letter(PageMarks& marks, const T& stamp, std::string_view label, float factor) {
  const float u = stamp.size / marks.zoom();
  marks.add_centred_text(marks.fonts().helvetica, std::string(label), u * factor, marks.page_point(stamp.pos),
                         stamp.color);
}

}  // namespace

void draw_fingering_stamps(PageMarks& marks, const core::SidecarState& annotations) {
  for (const core::ZelkStampData* stamp : records_on_page(annotations.zelk_stamps, marks.page()))
    draw_letter(marks, *stamp, paint::right_hand_label(stamp->finger), 1);
  for (const core::LhStampData* stamp : records_on_page(annotations.lh_stamps, marks.page()))
    draw_letter(marks, *stamp, paint::left_hand_label(stamp->finger), 1);
  for (const core::StringStampData* stamp : records_on_page(annotations.string_stamps, marks.page())) {
    // The stored number counts from 0: values 0 to 5 print as 1 to 6, and anything above prints as
    // a bare X.
    const auto number = static_cast<std::size_t>(stamp->number);
    if (number > 5) {
      draw_letter(marks, *stamp, "X", 1.2f);
      continue;
    }
    const float u = stamp->size / marks.zoom();
    marks.add(ring_path(marks.page_point(stamp->pos), 0.7f * u).stroked(stamp->color, 0.08f * u));
    // The closing zero is needed because the array becomes a string_view, which finds its length
    // by looking for it.
    const char digit[] = {static_cast<char>('1' + number), '\0'};
    draw_letter(marks, *stamp, digit, 0.95f);
  }
}

}  // namespace tolvarine::client::exports::annotated_pdf
