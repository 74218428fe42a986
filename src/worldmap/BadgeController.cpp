#include "worldmap/BadgeController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace fern {

void BadgeController::UpdateModel(int count) {
    model.count = count;
    if (view.text) view.text->SetText(std::to_string(count));
    gameObject().SetActive(count > 0);
}

} // namespace fern
