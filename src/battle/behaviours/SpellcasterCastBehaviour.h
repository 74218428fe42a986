#pragma once
#include "battle/behaviours/SpellcasterBaseBehaviour.h"

namespace fern {

/// The healer's cast state: the clip's attack event heals the most hurt friend in reach.
class SpellcasterCastBehaviour : public SpellcasterBaseBehaviour {
public:
    FERN_STATE_BEHAVIOUR(SpellcasterCastBehaviour, SpellcasterBaseBehaviour)

protected:
    void HandleAttackEvent() override;
};

} // namespace fern
