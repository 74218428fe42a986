#pragma once
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/DateTime.h"

namespace fern {

class TimeService;

/// A one-off pack offer (the starter pack and the legendary pack): locked, then unlocked for a
/// configured number of days, then purchased for good.
struct StarterPackSaveData {
    bool isUnlocked = false;
    /// When it became available (stored time format); "" = never.
    std::string unlockDate;
    /// When it was bought; "" = not bought.
    std::string purchaseDate;

    FERN_FIELDS(StarterPackSaveData, isUnlocked, unlockDate, purchaseDate)

    bool WasAlreadyPurchased() const { return !purchaseDate.empty(); }
    /// Calling it again restarts the offer period.
    void UnlockPack(const TimeService& timeService);
    void MarkAsPurchased(const TimeService& timeService);
    /// Zero while locked. An unreadable unlock date throws the time reader's error.
    engine::TimeSpan OfferRemaining(const TimeService& timeService, int availableForDays) const;
    bool IsAvailable(const TimeService& timeService, int availableForDays) const;

    void MakeDirty() const;
};

} // namespace fern
