#pragma once
// The trigger kinds live with the tutorial topics' config assets, which store them.
#include "config/MetagameTutorialTrigger.h"
