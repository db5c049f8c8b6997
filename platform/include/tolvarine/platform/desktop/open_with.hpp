#pragma once
// Hands a web address or a file to the desktop's default program for it.

#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"

namespace tolvarine::platform {

// Starts `xdg-open` with the address as its one argument and does not wait
// for it; errors when it could not be started.
Result<void, std::string> open_with_default_handler(const std::string& address);

// Runs a program with these arguments (no shell reads them) and waits for
// it: nothing when it exits with 0, else the reason.
Result<void, std::string> run_program(const std::vector<std::string>& arguments);

// Nothing when the address may be handed to the browser: an http, https or
// mailto address (the scheme in any case) without spaces or control
// characters; else the reason.
Result<void, std::string> check_browser_address(std::string_view url);

// Opens an http, https or mailto address with the desktop's default program
// for it: the openers ("xdg-open", "gio open", "sensible-browser") are tried
// in turn, each given the address as one argument (no shell reads it), and
// waited for; the last one's failure. An address check_browser_address
// refuses is not handed to any.
Result<void, std::string> open_in_browser(const std::string& url);

}  // namespace tolvarine::platform
