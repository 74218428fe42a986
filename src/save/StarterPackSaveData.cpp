#include "save/StarterPackSaveData.h"

#include "common/time/TimeService.h"
#include "save/Announce.h"

namespace fern {

void StarterPackSaveData::UnlockPack(const TimeService& timeService) {
    isUnlocked = true;
    unlockDate = timeService.NowAsString();
    MakeDirty();
}

void StarterPackSaveData::MarkAsPurchased(const TimeService& timeService) {
    purchaseDate = timeService.NowAsString();
    MakeDirty();
}

engine::TimeSpan StarterPackSaveData::OfferRemaining(const TimeService& timeService, int availableForDays) const {
    if (!isUnlocked) return engine::TimeSpan();
    // Written by UnlockPack itself, so an unreadable date is left to raise.
    const engine::DateTime end = TimeService::ReadToLocalTime(unlockDate).AddDays(availableForDays);
    return end - timeService.GetLocalTime();
}

bool StarterPackSaveData::IsAvailable(const TimeService& timeService, int availableForDays) const {
    return isUnlocked && !WasAlreadyPurchased() && OfferRemaining(timeService, availableForDays) > engine::TimeSpan();
}

void StarterPackSaveData::MakeDirty() const { save_detail::Announce(); }

} // namespace fern
