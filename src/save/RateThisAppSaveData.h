#pragma once
#include "engine/assets/Fields.h"

namespace fern {

/// The rating prompt; a one-way flag.
struct RateThisAppSaveData {
    bool hasGivenReview = false;

    FERN_FIELDS(RateThisAppSaveData, hasGivenReview)

    void MarkAsClicked();
    bool WasReviewAlreadyGiven() const { return hasGivenReview; }
    void MakeDirty() const;
};

} // namespace fern
