#pragma once
// A request to the service in the signed-in session's name.

#include <string>
#include <string_view>

#include "tolvarine/core/account/http.hpp"

namespace tolvarine::core {

// The base without its trailing "/" followed by the path, with the bearer
// header of the token.
HttpRequest authorised_request(std::string method, std::string_view base_url, std::string path, std::string_view token);

}  // namespace tolvarine::core
