#pragma once
// Comment pins and what they read of the application: the comment open in
// its popup and the speed trap's pulses.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/toolkit/shapes.hpp"

namespace tolvarine::core {
struct CommentData;
}

namespace tolvarine::client::paint {
class PaintPass;
}  // namespace tolvarine::client::paint

namespace tolvarine::client::comments {

// A red halo the speed trap started on a comment, at the toolkit's input
// time in seconds.
struct CommentPulse {
  std::string comment_id;
  double started_secs = 0;
};

// The question before a comment's link is opened, with the document it was
// asked over (comment_popup.cpp).
struct KeptCommentLinkQuestion;

struct CommentPinState {
  // The comment shown in its popup, opened from the page.
  std::optional<std::string> open_comment_id;
  // The comment whose deletion waits for a second click.
  std::optional<std::string> delete_armed_id;
  std::vector<CommentPulse> pulses;
  std::shared_ptr<KeptCommentLinkQuestion> link_question;
};

// The largest |sin(3 pi t)| (1 - t) over the comment's pulses, t being the
// pulse's age over 1.2 s; 0 when none is younger than that (or in the future).
float comment_pulse_intensity(const std::vector<CommentPulse>& pulses, std::string_view id, double now_secs);
// Two red rounded outlines round the pin, farther out as the halo weakens;
// none for an intensity of 0 or less.
std::vector<toolkit::Shape> comment_pulse_halo(base::Rect pin, float intensity);
// The border colour of a pin with a sign kind 1 to 5 (0: no sign).
toolkit::Color comment_sign_border_color(std::uint8_t kind);
// The lock badge of a private comment at the pin's corner.
void paint_private_badge(paint::PaintPass& pass, base::Point corner);
// The pin of one comment on the page, and its popup while it is open.
void paint_comment_pin(paint::PaintPass& pass, const core::CommentData& comment);

}  // namespace tolvarine::client::comments
