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
    // UnlockPack writes a readable date, so anything else is damage from outside: an empty or
    // unreadable date, or one outside the sane years (adding the offer's days near the
    // calendar's end would raise). Raising here would stop the world map from building on
    // every start, so a damaged offer counts as over and the rest of the save plays on.
    const StoredTime::Result unlocked = StoredTime::Read(unlockDate);
    if (!unlocked.time) return engine::TimeSpan();
    const engine::DateTime end = unlocked.time->AddDays(availableForDays);
    return end - timeService.GetLocalTime();
}

bool StarterPackSaveData::IsAvailable(const TimeService& timeService, int availableForDays) const {
    // A locked or purchased pack is ruled out before its unlock date is read; exactly zero time
    // left counts as over.
    return isUnlocked && !WasAlreadyPurchased() && OfferRemaining(timeService, availableForDays) > engine::TimeSpan();
}

void StarterPackSaveData::MakeDirty() const { save_detail::Announce(); }

} // namespace fern
