/*
 * Keeps accepted links in memory and in the service log; refused ones reach neither.
 */
#include "services/links/RecordingLinkOpener.h"

namespace fern {

bool RecordingLinkOpener::Open(const std::string& url) {
    if (!CheckWebLink(url)) return false;
    opened.push_back(url);
    log.Write("open", "\"url\":" + LocalServiceLog::Quote(url));
    return true;
}

} // namespace fern
