#pragma once
// The Transpose window's exports: the transposed PDF and the transposed
// MusicXML, each checked against the view's state, saved where the user
// chooses, with the outcome in the window's status text.

#include <string>
#include <string_view>

#include "tolvarine/core/settings/values.hpp"

namespace tolvarine::client::app {
struct AppState;
}  // namespace tolvarine::client::app

namespace tolvarine::client::transposition {

// The name both exports offer, without extension: the base, then the chosen
// pages and the new key ("Etude (Pages 2–3, D major)"), or the signed
// interval when the score shows no key ("Etude (+2)").
std::string transposed_file_stem(const app::AppState& state, std::string_view base);

// The chosen pages in the chosen key as a new PDF that carries its
// transposed reading.
void start_transposed_pdf_export(app::AppState& state);

// The transposed score as MusicXML (ExportFormat::MusicXml) or compressed
// MusicXML (ExportFormat::Mxl).
void start_transposed_musicxml_export(app::AppState& state, core::ExportFormat format);

}  // namespace tolvarine::client::transposition
