#pragma once
#include <vector>

#include "engine/assets/Fields.h"
#include "save/DailyOfferPurchase.h"

namespace fern {

class TimeService;

/// At most one purchase entry per daily-offer slot, each holding only the last purchase day.
struct DailyOffersSaveData {
    std::vector<DailyOfferPurchase> purchases;

    FERN_FIELDS(DailyOffersSaveData, purchases)

    DailyOfferPurchase* FindPurchaseForSlot(int slot);
    const DailyOfferPurchase* FindPurchaseForSlot(int slot) const;
    /// Valid until the next append.
    DailyOfferPurchase& GetOrCreatePurchaseForSlot(int slot);
    void MarkAsPurchased(const TimeService& timeService, int slot);
    /// Same calendar day as today. An unreadable stored date throws the time reader's error.
    bool WasAlreadyPurchasedToday(const TimeService& timeService, int slot) const;

    void MakeDirty() const;
};

} // namespace fern
