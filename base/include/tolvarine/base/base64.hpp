#pragma once
// Base64 (RFC 4648): the standard alphabet with "=" padding, and the URL-safe
// alphabet without padding.

#include <string>

#include "tolvarine/base/hash.hpp"

namespace tolvarine::base {

std::string base64_encode(ByteSpan bytes);
std::string base64url_encode_unpadded(ByteSpan bytes);

}  // namespace tolvarine::base
