#pragma once
// HorizontalLayoutGroup is declared with its shared base.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
