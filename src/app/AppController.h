#pragma once
#include "engine/core/Component.h"

namespace fern {

/// The entry component of "App Scene", which is loaded at launch and stays loaded for the
/// whole run. It prepares the run (frame rate) before any other scene is loaded.
class AppController : public engine::Component {
public:
    static constexpr int kFrameRate = 60;
    void Awake() override;
};

} // namespace fern
