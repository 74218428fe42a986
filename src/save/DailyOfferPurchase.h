#pragma once
#include <string>

#include "engine/assets/Fields.h"

namespace fern {

/// The last purchase day of one daily-offer slot.
struct DailyOfferPurchase {
    /// Local midnight of the purchase day in the stored time format; "" for a new entry.
    std::string date;
    int slot = 0;

    FERN_FIELDS(DailyOfferPurchase, date, slot)
};

} // namespace fern
