#pragma once
#include "engine/assets/Fields.h"

namespace fern {

/// The feedback prompt; a one-way flag.
struct GiveUsFeedbackSaveData {
    bool hasClickedOnFeedback = false;

    FERN_FIELDS(GiveUsFeedbackSaveData, hasClickedOnFeedback)

    void MarkAsClicked();
    bool WasAlreadyClicked() const { return hasClickedOnFeedback; }
    void MakeDirty() const;
};

} // namespace fern
