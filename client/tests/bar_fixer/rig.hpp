#pragma once
// An application state without a window holding a LilyPond score, its
// reading as the score reader gives it, and the bar fixer as the tool.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "test_paths.hpp"
#include "tolvarine/base/files.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/bar_fixer/commands.hpp"
#include "tolvarine/client/bar_fixer/host.hpp"
#include "tolvarine/client/bar_fixer/record.hpp"
#include "tolvarine/client/paint/patches.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

namespace tolvarine::client::bar_fixer {

using namespace tolvarine;
using namespace tolvarine::client;
namespace fs = std::filesystem;

// Three pages engraved by LilyPond, one system each.
inline const fs::path kThreePages = fs::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/data/reading/three_pages.pdf";

inline const std::vector<std::uint8_t>& score_bytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    auto read = base::read_regular_file(kThreePages, std::uint64_t{64} << 20);
    return read ? std::move(*read) : std::vector<std::uint8_t>{};
  }();
  return bytes;
}

// The score read once for every test.
inline std::shared_ptr<const score_reader::Carried> score_reading() {
  static const auto reading = [] {
    auto out = std::make_shared<score_reader::Carried>();
    if (auto score = score_reader::open_pdf_document(score_bytes()))
      out->pages = score_reader::read_notation(*score).pages;
    return std::shared_ptr<const score_reader::Carried>(std::move(out));
  }();
  return reading;
}

struct Rig {
  fs::path dir = fs::temp_directory_path() / ("tolvarine-bar-fixer-" + std::to_string(::getpid()));
  app::AppState state = app::construct_app_state(
      core::LoadedSettings{core::default_history_config(), dir / "settings.json"});
  bar_fixer::AppBarFixerHost host{state};

  Rig() {
    fs::create_directories(dir);
    state.document.source = app::LocalDocument{};
    state.document.pdf_bytes = score_bytes();
    state.document.reading = score_reading();
    app::record_of<records::ToolState>(state).active_tool = records::kBarFixerTool;
    bar_fixer::sync_open(state);
  }
  ~Rig() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  core::BarFixerSession& session() { return app::record_of<bar_fixer::BarFixerRecord>(state).session; }
  std::vector<std::string> stored_ids() {
    std::vector<std::string> ids;
    for (const auto& p : paint::score_patches_of_document(state)) ids.push_back(p.patch_id);
    return ids;
  }
};

// A placed note kept under `id`, taken from the stored patch `stored`.
inline core::BarEdit placed(std::string id, std::optional<std::string> stored = std::nullopt) {
  core::BarEdit e;
  e.patch_id = std::move(id);
  e.stored_id = std::move(stored);
  return e;
}

// A patch over the first measure of page 0 of the score.
inline core::ScorePatch head_patch(std::string id, float x = 0.3f) {
  core::ScorePatch p;
  p.patch_id = std::move(id);
  p.page_index = 0;
  p.measure_index = 0;
  p.bar_number = 1;
  p.bounding_box = {x, 0.2f, 0.01f, 0.008f};
  p.operation = core::patch_operation::ReplaceNotehead{};
  p.glyph_type = core::glyph_type::NoteHeadBlack{};
  p.staff_space = 0.008f;
  p.staff_top = 0.18f;
  p.head_center = core::Point{x, 0.204f};
  p.glyph_origin = {x, 0.204f};
  p.mask = core::RectF32{x, 0.2f, 0.01f, 0.008f};
  return p;
}

}  // namespace tolvarine::client::bar_fixer
