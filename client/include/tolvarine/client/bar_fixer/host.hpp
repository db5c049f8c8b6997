#pragma once
// The program as the bar fixer's host: a borrowed application state and, for
// the commands that have one, the GUI context a repaint is asked of.

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/bar_fixer/host.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::bar_fixer {

class AppBarFixerHost final : public core::BarFixerHost {
 public:
  explicit AppBarFixerHost(app::AppState& state, toolkit::Context* context = nullptr)
      : state_(state), context_(context) {}

  std::optional<core::HostReading> current_reading() override;
  std::optional<std::span<const std::uint8_t>> document_bytes() override;
  std::vector<core::ScorePatch> read_patches() override;
  void store_patches(std::span<const std::string> remove, std::span<const core::ScorePatch> write) override;
  bool undo_document(bool undo) override;
  std::string new_patch_id() override;
  core::ConfirmationSets confirmation_sets() override;
  void set_confirmed(bool notes, std::span<const std::string> keys, bool confirmed) override;
  void reset_bar_fixer_cache(bool bar_changed) override;

 private:
  app::AppState& state_;
  toolkit::Context* context_;
};

}  // namespace tolvarine::client::bar_fixer
