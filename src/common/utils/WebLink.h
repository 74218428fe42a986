#pragma once
#include <string_view>

namespace fern {

/// An absolute http:// or https:// link (scheme case-insensitive) without spaces or control
/// characters; only such links are ever handed to the platform, and configs are checked for it.
bool IsWebLink(std::string_view url);

} // namespace fern
