// The one-way flags of the feedback and rating prompts and the debug switches.
#include "save/Announce.h"
#include "save/CheatsSaveData.h"
#include "save/GiveUsFeedbackSaveData.h"
#include "save/RateThisAppSaveData.h"

namespace fern {

void GiveUsFeedbackSaveData::MarkAsClicked() {
    hasClickedOnFeedback = true;
    MakeDirty();
}

void GiveUsFeedbackSaveData::MakeDirty() const { save_detail::Announce(); }

void RateThisAppSaveData::MarkAsClicked() {
    hasGivenReview = true;
    MakeDirty();
}

void RateThisAppSaveData::MakeDirty() const { save_detail::Announce(); }

void CheatsSaveData::MakeDirty() const { save_detail::Announce(); }

} // namespace fern
