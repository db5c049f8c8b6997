#pragma once
// What the frame's floating windows keep in the application state: which of
// them are open and the order the Comments Panel lists the comments in.

#include "tolvarine/core/markup/comment_list.hpp"

namespace tolvarine::client::frame {

struct FrameWindowsRecord {
  bool about_modal_open = false;
  bool comments_panel_open = false;
  core::CommentSortOrder comment_order = core::CommentSortOrder::Newest;
};

}  // namespace tolvarine::client::frame
