#pragma once
#include <string>

#include "services/links/LinkOpener.h"

namespace fern {

/// The desktop form: hands the link to the desktop's opener ("xdg-open") as its one argument,
/// started directly (never through a shell) and detached, so the game neither waits for the
/// browser nor leaves a zombie behind. Never use it headless: use RecordingLinkOpener there.
class DesktopLinkOpener : public LinkOpener {
public:
    /// `program` is looked up on PATH; tests pass another one so that no browser opens.
    explicit DesktopLinkOpener(std::string program = "xdg-open") : program(std::move(program)) {}

    /// True once the opener has started; a failure to start it is logged as an error.
    bool Open(const std::string& url) override;

private:
    std::string program;
};

} // namespace fern
