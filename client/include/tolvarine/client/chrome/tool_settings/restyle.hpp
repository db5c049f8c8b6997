#pragma once
// Carrying a style changed in the tool settings into one markup item: the
// record named by a selection is read from the markup document, its style
// fields set by kind and written back as one undo step (and into the open
// file's collection outside a room).

#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/core/markup/doc/access.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {

// Sets the record's style: strokes and barres take the colour and the size
// as thickness; ligados that too, with the ligado tool's letter size and its
// articulation (upper-cased, kept when empty or one of "H", "P", "S");
// texts, stamps, piano marks and metric rulers the colour and the size;
// guides, diagrams, harmonics, chord stamps and staff bars the colour only.
// Comments, voice notes, voice highlights and masking tapes have no style
// here. A fretboard diagram gives the fretboard tool its colour and size
// and takes the tool's whole style. True when a record was rewritten;
// nothing is written when the record is gone or already has that style.
bool restyle_markup(app::AppState& state, const core::MarkupKind& selection, core::Color colour, float size);

// The ligado articulation a restyle stores: trimmed, upper-cased, kept
// when empty or exactly "H", "P" or "S", else empty.
std::string restyle_articulation(std::string_view articulation);

// The record a selection names, read from the markup document in the view;
// none when it or the document is gone or the kind is not `T`'s.
template <class T>
std::optional<T> selected_record(app::AppState& state, const core::MarkupKind& selection) {
  if (!state.document.markup_doc || core::markup_variant_kind(selection.variant) != core::record_kind_v<T>)
    return std::nullopt;
  return core::load_record_from_doc<T>(*state.document.markup_doc, core::record_kind_info(core::record_kind_v<T>).map,
                                       selection.id);
}

// The record of `T` under `id`, read from the markup document in the view.
template <class T>
std::optional<T> stored_record(app::AppState& state, const std::string& id) {
  if (!state.document.markup_doc) return std::nullopt;
  return core::load_record_from_doc<T>(*state.document.markup_doc, core::record_kind_info(core::record_kind_v<T>).map,
                                       id);
}

// The record of `T` the selection names when it names one, else the one
// under `last`; none when that is gone.
template <class T>
std::optional<T> selected_or_last_record(app::AppState& state, const std::optional<std::string>& last) {
  const auto& selection = app::record_of<records::ToolState>(state).selection;
  const bool selected = selection && core::markup_variant_kind(selection->variant) == core::record_kind_v<T>;
  const std::optional<std::string> id = selected ? std::optional<std::string>(selection->id) : last;
  if (!id) return std::nullopt;
  return stored_record<T>(state, *id);
}

// The record of `T` the selection names, else the one under `last`, given
// the style in use by `restyle` and written by `store` (one undo step) only
// when that changed it. True when it was written.
template <class T, class Restyle, class Store>
bool restyle_selected_or_last(app::AppState& state, const std::optional<std::string>& last, Restyle&& restyle,
                              Store&& store) {
  std::optional<T> record = selected_or_last_record<T>(state, last);
  if (!record) return false;
  const T before = *record;
  restyle(*record);
  if (*record == before) return false;
  store(state, *record);
  return true;
}

}  // namespace tolvarine::client::chrome
