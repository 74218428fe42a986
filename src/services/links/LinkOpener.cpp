/*
 * Decides which links may be opened, and logs each refusal for the openers that ask through
 * CheckWebLink.
 */
#include "services/links/LinkOpener.h"

#include <cctype>

#include "engine/core/Log.h"

namespace fern {

namespace {

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

} // namespace

bool LinkOpener::IsWebLink(std::string_view url) {
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://"))
        schemeLength = 8;
    else if (StartsWithNoCase(url, "http://"))
        schemeLength = 7;
    else
        return false;
    if (url.size() == schemeLength) return false; // no host
    // The cast keeps bytes above 0x7f from turning negative where char is signed, which would
    // refuse them as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

bool LinkOpener::CheckWebLink(const std::string& url) {
    if (IsWebLink(url)) return true;
    engine::Log::Error("Refusing to open '" + url + "': only http and https links are opened");
    return false;
}

} // namespace fern
