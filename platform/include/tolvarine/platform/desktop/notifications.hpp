#pragma once
// A notification of the desktop: one Notify call to the notification
// service of the session bus (org.freedesktop.Notifications). The texts go
// as the call's arguments; no program or shell is started.

#include <string>
#include <string_view>

#include "tolvarine/base/result.hpp"

namespace tolvarine::platform {

inline constexpr const char* kNotificationTitle = "Tolvarine";

// Raises one notification titled and named by the application; waits for
// the service's answer (at most 5 s). `bus_address` picks a bus other than
// the session's own. The reason when there is no bus, no service or the
// service refused.
Result<void, std::string> raise_notification(std::string_view title, std::string_view body,
                                             std::string_view bus_address = {});

// Raises "Tolvarine" with `text` on a detached thread of its own; a failure
// is printed as "Tolvarine could not raise a notification: " and the reason.
void notification_thread(std::string text);

}  // namespace tolvarine::platform
