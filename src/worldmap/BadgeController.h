#pragma once
#include "engine/core/Component.h"

namespace fern::engine {
class Text;
}

namespace fern {

/// A notification badge on a button: shows the count, and only while it is above 0.
class BadgeController : public engine::Component {
public:
    struct View {
        engine::Text* text = nullptr;
    };
    struct Model {
        int count = 0;
    };
    View view;
    Model model;

    void UpdateModel(int count);
    void RefreshModel() { UpdateModel(model.count); }
};

} // namespace fern
