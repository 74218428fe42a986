#include "app/autoplay/RecordedActionsPlayer.h"

#include "app/autoplay/BattleActions.h"
#include "battle/GameController.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace fern {

void RecordedActionsPlayer::Update() {
    if (next >= actions.size() || actions[next].frame > engine::Time::frameCount()) return;
    if (!driver) driver = engine::SceneManager::Instance().FindObjectOfType<GameController>();
    auto* game = static_cast<GameController*>(driver.Get());
    if (!game) return;
    while (next < actions.size() && actions[next].frame <= engine::Time::frameCount()) {
        if (!BattleActions::Perform(*game, actions[next])) ++failed;
        ++next;
    }
}

} // namespace fern
