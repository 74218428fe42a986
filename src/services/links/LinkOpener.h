#pragma once
#include <string>
#include <string_view>

namespace fern {

/// Opens a web page for the player (feedback form, store rating page, policies).
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    /// Opens `url` when it is an http or https link; any other scheme is refused with a logged
    /// error. Returns whether the link was handed on.
    virtual bool Open(const std::string& url) = 0;

protected:
    /// IsWebLink, logging the refusal as an error.
    static bool CheckWebLink(const std::string& url);
};

} // namespace fern
