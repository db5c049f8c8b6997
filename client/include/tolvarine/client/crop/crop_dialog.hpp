#pragma once
// The crop and rotate dialog: one crop and one quarter-turn rotation for the
// whole document, edited over a preview of one page whose four edges are
// dragged, with the rotate, auto-crop and reset buttons, and applied to every
// page at once.

#include <cstddef>
#include <cstdint>
#include <string>

#include "tolvarine/client/chrome/menus/record.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/core/records/page.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::crop {

inline constexpr const char* kCropModalId = "crop_modal";
inline constexpr const char* kCropModalShieldId = "crop_modal_shield";
inline constexpr const char* kCropTitle = "Crop & Rotate Margins";
inline constexpr const char* kCropNote = "Drag the sides in to the music. The same crop is used on every page.";
inline constexpr const char* kRotateLeft = "Rotate Left";
inline constexpr const char* kRotateRight = "Rotate Right";
inline constexpr const char* kAutoCrop = "Auto-Crop";
inline constexpr const char* kResetToFullPage = "Reset to Full Page";
inline constexpr const char* kApplyToAllPages = "Apply to All Pages";
inline constexpr const char* kCropCancel = "Cancel";
inline constexpr const char* kPreviousPage = "\u25C0";
inline constexpr const char* kNextPage = "\u25B6";

// What the application hands the dialog each frame about the page it shows.
struct CropPreview {
  toolkit::TextureId texture = nullptr;       // none while the page is not rendered
  float page_width = 612, page_height = 792;  // points, unturned
  std::size_t page_count = 0;
};

struct CropDecision {
  enum class Tag : std::uint32_t { Cancel = 0, Apply = 1, None = 2 };
  Tag tag = Tag::None;
  core::DocumentCrop crop;  // what to store, on Apply
};

// Each frame while the dialog is open: the shield, then (unless Escape was
// pressed this frame) the window. Any answer but None closes it.
CropDecision show_modal(toolkit::Context& context, chrome::CropDialogState& state, const CropPreview& preview);

// The rules of the dialog's controls.
// 90, 180 and 270 stay; any other rotation counts as 0.
std::uint16_t shown_turn(int rotation_degrees);
core::DocumentCrop crop_draft(const chrome::CropDialogState& state);
void set_draft(chrome::CropDialogState& state, const core::DocumentCrop& crop);
// The content box (unturned page fractions) as the page shows it after the
// turn, sanitised: what "Auto-Crop" sets.
core::NormRect auto_rect(const core::NormRect& content, std::uint16_t turn);
// Edges sanitised and the rotation kept only at a quarter turn.
core::DocumentCrop sanitized_crop(const core::DocumentCrop& crop);
// "Trim: left 10%, top 5%, right 10%, bottom 5%  |  Turned 90°".
std::string crop_status_text(const core::DocumentCrop& crop);
// The preview's size for a page of these points turned by `turn`: at most
// 420 by 380, at least 1 by 1.
toolkit::Point preview_size(float page_width, float page_height, std::uint16_t turn);

}  // namespace tolvarine::client::crop
