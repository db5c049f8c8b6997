#pragma once
// Hands a web address or a file to the desktop's default program for it.

#include <string>

#include "tolvarine/base/result.hpp"

namespace tolvarine::platform {

// Starts `xdg-open` with the address as its one argument and does not wait
// for it; errors when it could not be started.
Result<void, std::string> open_with_default_handler(const std::string& address);

}  // namespace tolvarine::platform
