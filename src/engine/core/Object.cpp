#include "engine/core/Object.h"

#include <vector>

#include "engine/core/Engine.h"

namespace fern::engine {

namespace {

// Identity table behind Handle: a slot per live object; a slot's generation moves on when its
// object goes, so old handles to a reused slot read as empty.
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

} // namespace

Object::Object() {
    ObjectTable& t = Table();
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
    ObjectTable& t = Table();
    Slot& s = t.slots[slotIndex];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;
    t.freeSlots.push_back(slotIndex);
}

Object* Object::Lookup(std::uint32_t index, std::uint32_t generation) {
    const ObjectTable& t = Table();
    if (index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[index];
    return s.generation == generation ? s.object : nullptr;
}

void Object::Destroy(Object* object) {
    if (!object || object->destroyRequested) return;
    object->destroyRequested = true;
    Engine::Require().QueueDestroy(*object);
}

} // namespace fern::engine
