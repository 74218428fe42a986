#include "engine/core/Object.h"

#include "engine/core/Engine.h"

namespace fern::engine {

Object::Object() {
    SlotTable& t = Table();
    if (!t.freeSlots.empty()) {
        slotIndex = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slotIndex = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    Slot& s = t.slots[slotIndex];
    s.object = this;
    slotGeneration = s.generation;
}

Object::~Object() {
    SlotTable& t = Table();
    Slot& s = t.slots[slotIndex];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;
    t.freeSlots.push_back(slotIndex);
}

void Object::Destroy(Object* object) {
    if (!object || object->destroyRequested) return;
    object->destroyRequested = true;
    Engine::Require().QueueDestroy(*object);
}

} // namespace fern::engine
