#pragma once
#include "common/events/MetagameEventService.h"

namespace fern::save_detail {

/// Every change of a stored value ends here: the player record saves on the announcement.
inline void Announce() { MetagameEventService::SaveDataWasUpdated(); }

} // namespace fern::save_detail
