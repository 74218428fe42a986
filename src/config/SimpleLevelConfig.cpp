/*
 * Checks a level's gates and their spawn scripts, adding to what LevelConfig already checks.
 * Problems are collected rather than ending the pass, so one run can report several gates, each
 * under its indexed path.
 */
#include "config/SimpleLevelConfig.h"

#include <string>

#include "config/IngameInventoryConfig.h"
#include "config/UnitConfig.h"
#include "engine/assets/FieldIO.h"

namespace fern {

FERN_ASSET_IMPL(SimpleLevelConfig)

void SimpleLevelConfig::Validate(engine::AssetValidation& validation) const {
    LevelConfig::Validate(validation);
    if (gates.empty()) validation.Error("gates", "a level needs at least one gate");
    for (std::size_t i = 0; i < gates.size(); ++i) {
        const auto& gate = gates[i];
        std::string path = "gates[" + std::to_string(i) + "]";
        if (!gate.gate) validation.Error(path + ".gate", "required");
        if (gate.distance <= 0) validation.Error(path + ".distance", "must be above 0");
        // Zero passes because it means no override.
        if (gate.healthOverride < 0) validation.Error(path + ".healthOverride", "must not be negative");
        bool anyDelay = false;
        for (std::size_t s = 0; s < gate.spawnList.size(); ++s) {
            float delay = gate.spawnList[s].delay;
            if (delay < 0.f)
                validation.Error(path + ".spawnList[" + std::to_string(s) + "].delay", "must not be negative");
            // One lasting step is enough: delays 0, 0, 1.5 pass, while 0, 0 are reported. A
            // negative delay doesn't count as lasting, and an empty list is accepted.
            anyDelay = anyDelay || delay > 0.f;
        }
        // Without any delay the script would run one step per frame for as long as the gate stands.
        if (!gate.spawnList.empty() && !anyDelay)
            validation.Error(path + ".spawnList", "every step has delay 0; at least one step must last");
    }
}

} // namespace fern
