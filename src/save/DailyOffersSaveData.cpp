#include "save/DailyOffersSaveData.h"

#include "common/time/TimeService.h"
#include "save/Announce.h"

namespace fern {

DailyOfferPurchase* DailyOffersSaveData::FindPurchaseForSlot(int slot) {
    for (DailyOfferPurchase& purchase : purchases)
        if (purchase.slot == slot) return &purchase;
    return nullptr;
}

const DailyOfferPurchase* DailyOffersSaveData::FindPurchaseForSlot(int slot) const {
    return const_cast<DailyOffersSaveData*>(this)->FindPurchaseForSlot(slot);
}

DailyOfferPurchase& DailyOffersSaveData::GetOrCreatePurchaseForSlot(int slot) {
    if (DailyOfferPurchase* found = FindPurchaseForSlot(slot)) return *found;
    DailyOfferPurchase purchase;
    purchase.slot = slot;
    purchases.push_back(purchase);
    // The reference is taken from the vector after the append, because the local entry was copied
    // in and dies with this call.
    return purchases.back();
}

void DailyOffersSaveData::MarkAsPurchased(const TimeService& timeService, int slot) {
    GetOrCreatePurchaseForSlot(slot).date = TimeService::WriteGmtTime(timeService.Today());
    MakeDirty();
}

bool DailyOffersSaveData::WasAlreadyPurchasedToday(const TimeService& timeService, int slot) const {
    const DailyOfferPurchase* purchase = FindPurchaseForSlot(slot);
    if (!purchase) return false;
    // The record writes this date itself, so an unreadable one is left to raise.
    const engine::DateTime bought = TimeService::ReadToLocalTime(purchase->date);
    const engine::DateTime today = timeService.Today();
    // Both parts are needed: day 32 is 1 February in every year, so the day number alone would
    // match a purchase from a year ago.
    return bought.Year() == today.Year() && bought.DayOfYear() == today.DayOfYear();
}

void DailyOffersSaveData::MakeDirty() const { save_detail::Announce(); }

} // namespace fern
