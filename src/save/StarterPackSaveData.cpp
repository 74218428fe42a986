#include "save/StarterPackSaveData.h"

#include "common/time/TimeService.h"
#include "save/StoredTime.h"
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
    // Written by UnlockPack itself, so an unreadable date is left to raise. A readable one
    // outside the sane years is damage (adding the offer's days near the calendar's end would
    // raise on every frame): the offer counts as over.
    const engine::DateTime unlocked = TimeService::ReadToLocalTime(unlockDate);
    if (!StoredTime::IsSaneYear(unlocked.Year())) return engine::TimeSpan();
    const engine::DateTime end = unlocked.AddDays(availableForDays);
    return end - timeService.GetLocalTime();
}

bool StarterPackSaveData::IsAvailable(const TimeService& timeService, int availableForDays) const {
    return isUnlocked && !WasAlreadyPurchased() && OfferRemaining(timeService, availableForDays) > engine::TimeSpan();
}

void StarterPackSaveData::MakeDirty() const { save_detail::Announce(); }

} // namespace fern
