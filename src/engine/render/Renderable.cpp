/*
 * Keeps one unordered list of enabled renderables, each remembering its own slot so that leaving
 * the list needs no search.
 */
#include "engine/render/Renderable.h"

namespace fern::engine {

namespace {

std::vector<Renderable*>& List() {
    static std::vector<Renderable*> list;
    return list;
}

std::uint64_t nextSequence = 1;

} // namespace

Renderable::Renderable() : sequence(nextSequence++) {}

Renderable::~Renderable() {
    if (activeSlot >= 0) Renderable::OnDisable();
}

const std::vector<Renderable*>& Renderable::active() { return List(); }

void Renderable::OnEnable() {
    if (activeSlot >= 0) return;
    auto& list = List();
    activeSlot = static_cast<int>(list.size());
    list.push_back(this);
}

void Renderable::OnDisable() {
    if (activeSlot < 0) return;
    auto& list = List();
    // The last entry fills the gap: removing A from A, B, C gives C, B. If this is the last entry
    // it replaces itself, so activeSlot must be reset afterwards.
    Renderable* last = list.back();
    list[static_cast<std::size_t>(activeSlot)] = last;
    last->activeSlot = activeSlot;
    list.pop_back();
    activeSlot = -1;
}

} // namespace fern::engine
