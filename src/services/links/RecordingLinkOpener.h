#pragma once
#include <string>
#include <vector>

#include "services/analytics/LocalServiceLog.h"
#include "services/links/LinkOpener.h"

namespace fern {

/// The headless and test form: refuses the same links as the desktop form, and records each
/// opened one in the data folder's service log ("links.jsonl") instead of starting a browser.
class RecordingLinkOpener : public LinkOpener {
public:
    LocalServiceLog log{"links.jsonl"};

    bool Open(const std::string& url) override;
    /// The links opened in this run, oldest first.
    const std::vector<std::string>& OpenedUrls() const { return opened; }

private:
    std::vector<std::string> opened;
};

} // namespace fern
