#pragma once
// Keeps the tutorials' progress in the player record: the battle tutorial's step reached and
// the world-map topics queued and not yet finished, each with the step it reached. The
// tutorials report what they do on the metagame bus; this module writes it down.
#include "metagame/MetagameRules.h"

namespace fern {

class TutorialProgressRules : public MetagameRules {
public:
    bool HandleEvent(MetagameEvent& event, MetagameContext& context) override;
};

} // namespace fern
