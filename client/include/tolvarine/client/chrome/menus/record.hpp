#pragma once
// What the menus keep in the application state: the file dialogs they open
// and the crop dialog's state that the crop and rotate command prepares.

#include <cstdint>
#include <memory>
#include <optional>

#include "tolvarine/core/records/values.hpp"
#include "tolvarine/platform/desktop/file_dialogs.hpp"

namespace tolvarine::client::chrome {

struct CropDialogState {
  core::NormRect content_box{0, 0, 1, 1};
  std::uint64_t page = 0;
  core::NormRect crop{0, 0, 1, 1};
  std::int16_t rotation = 0;
  std::uint32_t interaction = 2;  // 2: closed, 0: just opened
  // Where the dialog drew the page last; none before its first frame.
  std::optional<base::Rect> preview_rect;
};

struct MenuRecord {
  // The desktop's dialogs, chosen at the first use when none was given.
  std::shared_ptr<platform::FileDialogs> file_dialogs;
  CropDialogState crop_dialog;
};

}  // namespace tolvarine::client::chrome
