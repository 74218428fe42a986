/*
 * Walks the recorded list with one cursor and performs each action once its frame has come and the
 * level driver has been found.
 */
#include "app/autoplay/RecordedActionsPlayer.h"

#include "app/autoplay/BattleActions.h"
#include "battle/GameController.h"
#include "battle_ui/SpellsPanel.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace fern {

void RecordedActionsPlayer::Update() {
    if (next >= actions.size() || actions[next].frame > engine::Time::frameCount()) return;
    if (!driver) {
        driver = engine::SceneManager::Instance().FindObjectOfType<GameController>();
        spellsPanel = engine::SceneManager::Instance().FindObjectOfType<SpellsPanel>();
    }
    auto* game = static_cast<GameController*>(driver.Get());
    if (!game) return;
    // Actions that fell due before the driver existed are caught up here in one update, in order.
    while (next < actions.size() && actions[next].frame <= engine::Time::frameCount()) {
        // A failed action is counted and passed over, never retried.
        if (!BattleActions::Perform(*game, static_cast<SpellsPanel*>(spellsPanel.Get()), actions[next])) ++failed;
        ++next;
    }
}

} // namespace fern
