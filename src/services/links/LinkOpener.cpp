#include "services/links/LinkOpener.h"

#include "common/utils/WebLink.h"
#include "engine/core/Log.h"

namespace fern {

bool LinkOpener::CheckWebLink(const std::string& url) {
    if (IsWebLink(url)) return true;
    engine::Log::Error("Refusing to open '" + url + "': only http and https links are opened");
    return false;
}

} // namespace fern
