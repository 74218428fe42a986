/*
 * Draws random dinos, shots and spells for one chest from copies of the player's claimed models.
 * CreateChoices fills the lists, and each pop picks a candidate and then removes it by record
 * name, so it can't be drawn from that list again. Only dinos have a way back: their removal also
 * copies them to usedDinos, which RecycleRandomUsedDino draws from without taking anything out.
 */
#include "metagame/RandomChoicePool.h"

#include <algorithm>

#include "config/DinoUnitConfig.h"
#include "config/ShotConfig.h"
#include "config/SpellConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "save/PlayerSaveData.h"

namespace fern {

namespace {

// The pointers lead into the given vector, so a pick must be copied out before that vector
// changes. Models without a config have no rarity to compare and are left out.
template <class Model>
std::vector<const Model*> OfRarity(const std::vector<Model>& models, CardRarity rarity) {
    std::vector<const Model*> matching;
    for (const Model& model : models)
        if (model.config && model.config->cardRarity == rarity) matching.push_back(&model);
    return matching;
}

template <class Model>
std::optional<Model> PickUniformly(const std::vector<const Model*>& candidates) {
    if (candidates.empty()) return std::nullopt;
    // Returns a copy, which stays valid when the caller then erases the model from its list. The
    // index relies on Range leaving out its upper bound: three candidates give 0 to 2.
    return *candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

template <class Model>
void EraseByName(std::vector<Model>& models, const std::string& name) {
    std::erase_if(models, [&](const Model& model) { return model.saveData && model.saveData->name == name; });
}

} // namespace

RandomChoicePool RandomChoicePool::CreateChoices(PlayerSaveData& playerSaveData, const WorldConfig& world) {
    RandomChoicePool pool;
    for (const DinoModel& model : world.FindDinoModelsBySaveDatas(playerSaveData.dinos.dinos))
        if (model.saveData->isClaimed) pool.dinos.push_back(model);
    for (const ShotModel& model : world.FindShotModelsBySaveDatas(playerSaveData.shots.shots))
        if (model.saveData->isClaimed) pool.shots.push_back(model);
    for (const SpellModel& model : world.FindSpellModelsBySaveDatas(playerSaveData.spells.spells))
        if (model.saveData->isClaimed) pool.spells.push_back(model);
    return pool;
}

std::optional<DinoModel> RandomChoicePool::PopRandomDino(CardRarity rarity) {
    std::optional<DinoModel> chosen = PickUniformly(OfRarity(dinos, rarity));
    // The name lives in the save record, not in the list element, so the reference survives the
    // erase.
    if (chosen) RemoveDinoByName(chosen->saveData->name);
    return chosen;
}

std::optional<DinoModel> RandomChoicePool::RecycleRandomUsedDino(CardRarity rarity) {
    std::optional<DinoModel> chosen = PickUniformly(OfRarity(usedDinos, rarity));
    if (!chosen) {
        std::string names;
        for (const DinoModel& used : usedDinos) names += (names.empty() ? "" : ", ") + used.saveData->name;
        engine::Log::Info("No used dino to recycle; used dinos: " + names);
    }
    return chosen;
}

// Shots have no used list: after the last one of a rarity is popped, further calls for that rarity
// return nothing.
std::optional<ShotModel> RandomChoicePool::PopRandomShot(CardRarity rarity) {
    std::optional<ShotModel> chosen = PickUniformly(OfRarity(shots, rarity));
    if (chosen) RemoveShotByName(chosen->saveData->name);
    return chosen;
}

SpellModel RandomChoicePool::PopRandomSpell() {
    if (spells.empty()) throw engine::GameError("No spells available.");
    SpellModel chosen = spells[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(spells.size())))];
    RemoveSpellByName(chosen.saveData->name);
    return chosen;
}

void RandomChoicePool::RemoveDinoByName(const std::string& name) {
    // Copying must come before the erase, or there would be nothing left to copy. Item packs
    // remove their dino through here too, so a later dino pack can recycle it.
    for (const DinoModel& model : dinos)
        if (model.saveData && model.saveData->name == name) usedDinos.push_back(model);
    EraseByName(dinos, name);
}

void RandomChoicePool::RemoveShotByName(const std::string& name) { EraseByName(shots, name); }

void RandomChoicePool::RemoveSpellByName(const std::string& name) { EraseByName(spells, name); }

} // namespace fern
