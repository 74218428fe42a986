#pragma once
// The card rules dinos and shots share: adding (with the upgrade badge), claiming and spending.
// Templates over the record type so each collection keeps its own record class.
#include <string>
#include <vector>

#include "save/Saturating.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "save/Announce.h"

namespace fern::save_detail {

/// Adds cards to `record`; sets the badge when the next level's card cost became affordable.
template <class Record, class Config>
void AddCards(Record& record, const Config& config, int cards, bool needsClaiming) {
    const bool couldAffordBefore = record.CanAffordCards(config);
    record.collectedCards = SaturatingAdd(record.collectedCards, cards);
    if (needsClaiming) record.unclaimedCards = SaturatingAdd(record.unclaimedCards, cards);
    if (!couldAffordBefore && record.CanAffordCards(config)) record.hasNewUpgradeNotifcation = true;
    Announce();
}

/// `kind` is "dino" or "shot", as the message names it.
template <class Record>
void ClaimCards(Record& record, int cardCount, const char* kind) {
    if (record.unclaimedCards >= cardCount) {
        record.unclaimedCards = SaturatingSubtract(record.unclaimedCards, cardCount);
    } else {
        engine::Log::Error("Trying to claim " + std::to_string(cardCount) +
                           " cards which is more than the currently " + std::to_string(record.unclaimedCards) +
                           " unclaimed cards for " + kind + " " + record.name);
        record.unclaimedCards = 0;
    }
    Announce();
}

template <class Record>
void SpendCards(Record& record, int cardCount) {
    if (record.collectedCards < cardCount)
        throw engine::GameError("Cannot afford card cost of " + std::to_string(cardCount) + " for " + record.name +
                                ". Current card count is " + std::to_string(record.collectedCards));
    record.collectedCards = SaturatingSubtract(record.collectedCards, cardCount);
    Announce();
}

/// The first record with exactly that name, or nullptr.
template <class Record>
Record* FindByName(std::vector<Record>& records, const std::string& name) {
    for (Record& record : records)
        if (record.name == name) return &record;
    return nullptr;
}

/// Clears every set badge; announces once, and only when one was set.
template <class Record>
void ClearAllBadges(std::vector<Record>& records) {
    bool changed = false;
    for (Record& record : records) {
        if (record.hasNewUpgradeNotifcation) {
            record.hasNewUpgradeNotifcation = false;
            changed = true;
        }
    }
    if (changed) Announce();
}

} // namespace fern::save_detail
