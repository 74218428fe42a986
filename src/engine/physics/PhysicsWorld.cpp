#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace fern::engine {

PhysicsWorld& PhysicsWorld::Instance() {
    static PhysicsWorld world;
    return world;
}

namespace {

template <class Event>
std::uint8_t CallbackBit(Event event) { return static_cast<std::uint8_t>(1 << static_cast<int>(event)); }

std::uint64_t KeyOf(const Collider2D& x, const Collider2D& y) {
    std::uint64_t i = x.colliderId(), j = y.colliderId();
    if (i > j) std::swap(i, j);
    return (i << 32) | j;
}

} // namespace

void PhysicsWorld::Add(Collider2D& c) {
    if (c.worldSlot >= 0) return;
    c.worldSlot = static_cast<int>(colliders.size());
    colliders.push_back(&c);
}

void PhysicsWorld::Remove(Collider2D& c, bool deliverExits) {
    if (c.worldSlot < 0) return;
    auto slot = static_cast<std::size_t>(c.worldSlot);
    colliders[slot] = colliders.back();
    colliders[slot]->worldSlot = static_cast<int>(slot);
    colliders.pop_back();
    c.worldSlot = -1;
    c.sweepRank = kNoRank;

    // Only pairs whose enter was delivered get an exit; a pair found in this step whose enter
    // is still pending simply never starts. The collider's contacts are marked ended (the next
    // step drops them) and found in key order: those where it has the higher id (their lower
    // id is smaller than its own), then those where it has the lower id, one run of keys.
    // Nobody may hear an exit (as in a battle): the contacts only end.
    deliverExits = deliverExits && Component::AnyMayHearTrigger(CallbackBit(Event::Exit));
    std::vector<Contact> ended;
    auto end = [&](Contact& contact) {
        if (contact.ended) return;
        contact.ended = true;
        ++endedCount;
        if (contact.entered && deliverExits) ended.push_back(contact);
    };
    if (!contacts.empty()) {
        if (!byHigherIdMade) {
            byHigherId.clear();
            for (std::size_t k = 0; k < contacts.size(); ++k)
                byHigherId.emplace_back(static_cast<std::uint32_t>(contacts[k].key & 0xFFFFFFFFu), static_cast<std::uint32_t>(k));
            std::sort(byHigherId.begin(), byHigherId.end());
            byHigherIdMade = true;
        }
        const std::uint32_t id = c.colliderId();
        auto higher = std::lower_bound(byHigherId.begin(), byHigherId.end(), std::pair<std::uint32_t, std::uint32_t>{id, 0u});
        for (; higher != byHigherId.end() && higher->first == id; ++higher) end(contacts[higher->second]);
        const std::uint64_t low = static_cast<std::uint64_t>(id) << 32;
        auto lower = std::lower_bound(contacts.begin(), contacts.end(), low,
                                      [](const Contact& x, std::uint64_t k) { return x.key < k; });
        for (; lower != contacts.end() && (lower->key >> 32) == id; ++lower) end(*lower);
    }
    for (const Contact& contact : ended) Deliver(Event::Exit, *contact.a, *contact.b);
}

void PhysicsWorld::Add(Rigidbody2D& body) {
    if (body.worldSlot >= 0) return;
    body.worldSlot = static_cast<int>(bodies.size());
    bodies.push_back(&body);
}

void PhysicsWorld::Remove(Rigidbody2D& body) {
    if (body.worldSlot < 0) return;
    // Order-keeping removal: bodies move in the order they were enabled.
    bodies.erase(bodies.begin() + body.worldSlot);
    for (std::size_t i = static_cast<std::size_t>(body.worldSlot); i < bodies.size(); ++i)
        bodies[i]->worldSlot = static_cast<int>(i);
    body.worldSlot = -1;
}

bool PhysicsWorld::TakesPart(const Collider2D& collider, const Rigidbody2D* body) {
    return !body || body->simulated;
}

void PhysicsWorld::Step(float dt, Vector2 gravity) {
    // Physics stands still while the game is paused: nothing moves and no contact changes.
    if (!(dt > 0.f)) return;
    MoveBodies(dt, gravity);
    FindContacts();
    // Callbacks may disable colliders (ending their contacts at once, with exits) or enable
    // new ones (which join at the next step), so enter and stay are only delivered for pairs
    // that are still in contact.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const Pending p = pending[i];
        // Stays are most of the contacts, and mostly nobody listens: no look-up for those.
        if (p.event == Event::Stay && !(Component::AnyMayHearTrigger(CallbackBit(Event::Stay)) && MayBeHeard(Event::Stay, p.contact)))
            continue;
        if (p.event != Event::Exit) {
            Contact* live = FindContact(p.contact.key);
            if (!live) continue;
            live->entered = true;  // before the call: a callback that ends it then gets its exit
        }
        // Exits may be of contacts found in an earlier step, whose bodies may be gone.
        if (p.event == Event::Exit)
            Deliver(p.event, *p.contact.a, *p.contact.b);
        else
            Deliver(p.event, p.contact);
    }
    pending.clear();
}

void PhysicsWorld::MoveBodies(float dt, Vector2 gravity) {
    for (Rigidbody2D* body : bodies) {
        if (!body->simulated || body->bodyType == Rigidbody2D::BodyType::Static) continue;
        // Semi-implicit Euler: the velocity takes this step's gravity before it moves the body.
        if (body->bodyType == Rigidbody2D::BodyType::Dynamic) body->velocity += gravity * (body->gravityScale * dt);
        Vector2 step = body->velocity * dt;
        if (step.x != 0.f || step.y != 0.f) body->transform().Translate(Vector3(step.x, step.y, 0.f));
    }
}

void PhysicsWorld::FindContacts() {
    // Every active body is in `bodies`; a collider with none of their objects on its way to the
    // root moves with no body, and the full look-up (a component search per object) is left
    // for the few that do.
    bodyObjects.clear();
    for (const Rigidbody2D* body : bodies) bodyObjects.push_back(&body->gameObject());
    std::sort(bodyObjects.begin(), bodyObjects.end());
    auto bodyOf = [this](const Collider2D& c) -> Rigidbody2D* {
        if (bodyObjects.empty()) return nullptr;
        for (const Transform* t = &c.transform(); t; t = t->parent())
            if (std::binary_search(bodyObjects.begin(), bodyObjects.end(), &t->gameObject()))
                return c.attachedRigidbody();
        return nullptr;
    };
    proxies.clear();
    for (Collider2D* c : colliders) {
        Rigidbody2D* body = bodyOf(*c);
        if (!TakesPart(*c, body)) {
            c->sweepRank = kNoRank;
            continue;
        }
        const int layer = c->layer >= 0 && c->layer < kLayerCount ? c->layer : 0;
        proxies.push_back({c, body, c->WorldShape(), 1u << layer, ignoredLayers[static_cast<std::size_t>(layer)]});
    }
    SortForSweep();
    boxes.clear();
    for (const SortKey& key : sortKeys) {
        const Proxy& p = proxies[key.proxy];
        boxes.push_back({p.shape.min.x, p.shape.max.x, p.shape.min.y, p.shape.max.y, p.layerBit, p.ignored, key.proxy,
                         p.body != nullptr, p.collider->isTrigger});
    }

    // Sort and sweep along x: only pairs whose x ranges overlap are tested further. A pair
    // reports contacts only when at least one side moves with a body, so a collider without
    // one is only swept against the bodies ahead of it (an army of body-less units standing
    // in one clump costs nothing here).
    bodied.clear();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].hasBody) bodied.push_back(static_cast<std::uint32_t>(i));
    found.clear();
    auto test = [&](const SweepBox& p, const SweepBox& q) {
        if (!MayTouch(p, q)) return;
        const Proxy& x = proxies[p.proxy];
        const Proxy& y = proxies[q.proxy];
        if (Touches(x, y)) found.push_back(MakeContact(x, y));
    };
    std::size_t nextBodied = 0;  // the first entry of `bodied` after position i
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const SweepBox& p = boxes[i];
        while (nextBodied < bodied.size() && bodied[nextBodied] <= i) ++nextBodied;
        if (p.hasBody) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const SweepBox& q = boxes[j];
                if (q.minX > p.maxX) break;
                test(p, q);
            }
        } else {
            for (std::size_t k = nextBodied; k < bodied.size(); ++k) {
                const SweepBox& q = boxes[bodied[k]];
                if (q.minX > p.maxX) break;
                test(p, q);
            }
        }
    }
    // Sorted by key through a list of keys and places: moving whole contacts is what costs
    // when a shot crosses a crowd and touches dozens of units.
    keyed.clear();
    for (std::size_t k = 0; k < found.size(); ++k) keyed.emplace_back(found[k].key, static_cast<std::uint32_t>(k));
    std::sort(keyed.begin(), keyed.end());
    sorted.clear();
    for (const auto& [key, at] : keyed) sorted.push_back(found[at]);
    found.swap(sorted);

    // Both lists are sorted by key: a merge gives exits, stays and enters in key order.
    pending.clear();
    std::size_t i = 0, j = 0;
    while (i < contacts.size() || j < found.size()) {
        if (i < contacts.size() && contacts[i].ended) {
            ++i;  // gone with its collider: its exit was delivered then
            continue;
        }
        if (j == found.size() || (i < contacts.size() && contacts[i].key < found[j].key)) {
            if (contacts[i].entered) pending.push_back({Event::Exit, contacts[i]});
            ++i;
        } else if (i == contacts.size() || found[j].key < contacts[i].key) {
            pending.push_back({Event::Enter, found[j++]});
        } else {
            // Still touching.
            found[j].entered = contacts[i].entered;
            pending.push_back({found[j].entered ? Event::Stay : Event::Enter, found[j]});
            ++i;
            ++j;
        }
    }
    contacts.swap(found);
    endedCount = 0;
    byHigherIdMade = false;
}

namespace {

bool SweepsBefore(float minX, std::uint32_t id, float otherMinX, std::uint32_t otherId) {
    if (minX != otherMinX) return minX < otherMinX;
    return id < otherId;
}

template <class Key>
bool KeySweepsBefore(const Key& p, const Key& q) {
    return SweepsBefore(p.minX, p.id, q.minX, q.id);
}

/// Insertion sort that gives up (false, the keys then in some order) once it has moved keys
/// `budget` places in all.
template <class Key>
bool InsertionSort(std::vector<Key>& keys, std::size_t budget) {
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (!KeySweepsBefore(keys[i], keys[i - 1])) continue;
        const Key key = keys[i];
        std::size_t j = i;
        do {
            keys[j] = keys[j - 1];
            --j;
            if (budget-- == 0) {
                keys[j] = key;
                return false;
            }
        } while (j > 0 && KeySweepsBefore(key, keys[j - 1]));
        keys[j] = key;
    }
    return true;
}

} // namespace

void PhysicsWorld::SortForSweep() {
    // Sorted through small keys side by side: comparing through the proxies (and their
    // colliders, for the ids) missed the cache at every step once the armies are large.
    sortKeys.clear();
    anyUnordered = false;
    for (std::uint32_t i = 0; i < proxies.size(); ++i) {
        const float minX = proxies[i].shape.min.x;
        anyUnordered = anyUnordered || std::isnan(minX);
        sortKeys.push_back({minX, proxies[i].collider->colliderId(), i});
    }
    auto fullSort = [](std::vector<SortKey>& keys) { std::sort(keys.begin(), keys.end(), KeySweepsBefore<SortKey>); };
    if (anyUnordered) {
        fullSort(sortKeys);
    } else {
        byRank.assign(rankedCount, kNoRank);
        freshKeys.clear();
        for (std::uint32_t k = 0; k < sortKeys.size(); ++k) {
            const std::uint32_t rank = proxies[sortKeys[k].proxy].collider->sweepRank;
            if (rank < rankedCount && byRank[rank] == kNoRank)
                byRank[rank] = k;
            else
                freshKeys.push_back(sortKeys[k]);
        }
        // The order of the last step, then the new ones sorted and merged in.
        std::vector<SortKey>& laidOut = laidOutKeys;
        laidOut.clear();
        for (std::uint32_t k : byRank)
            if (k != kNoRank) laidOut.push_back(sortKeys[k]);
        if (!InsertionSort(laidOut, 4 * laidOut.size() + 64)) fullSort(laidOut);
        fullSort(freshKeys);
        sortKeys.clear();
        std::merge(laidOut.begin(), laidOut.end(), freshKeys.begin(), freshKeys.end(), std::back_inserter(sortKeys),
                   KeySweepsBefore<SortKey>);
    }
    for (std::uint32_t k = 0; k < sortKeys.size(); ++k) proxies[sortKeys[k].proxy].collider->sweepRank = anyUnordered ? kNoRank : k;
    rankedCount = anyUnordered ? 0 : static_cast<std::uint32_t>(sortKeys.size());
}

void PhysicsWorld::SetLayersIgnored(int a, int b, bool ignore) {
    auto set = [&](int row, int column) {
        std::uint32_t& bits = ignoredLayers[static_cast<std::size_t>(row)];
        bits = ignore ? bits | (1u << column) : bits & ~(1u << column);
    };
    set(a, b);
    set(b, a);
}

PhysicsWorld::Contact* PhysicsWorld::FindContact(std::uint64_t key) {
    auto it = std::lower_bound(contacts.begin(), contacts.end(), key,
                               [](const Contact& c, std::uint64_t k) { return c.key < k; });
    return it != contacts.end() && it->key == key && !it->ended ? &*it : nullptr;
}

const PhysicsWorld::Contact* PhysicsWorld::FindContact(std::uint64_t key) const {
    return const_cast<PhysicsWorld*>(this)->FindContact(key);
}

bool PhysicsWorld::AreTouching(const Collider2D& a, const Collider2D& b) const {
    return a.worldSlot >= 0 && b.worldSlot >= 0 && FindContact(KeyOf(a, b)) != nullptr;
}

void PhysicsWorld::Deliver(Event event, Collider2D& a, Collider2D& b) {
    if (!Component::AnyMayHearTrigger(CallbackBit(event))) return;  // no body look-ups for nobody
    DeliverTo(event, a, a.attachedRigidbody(), b);
    DeliverTo(event, b, b.attachedRigidbody(), a);
}

void PhysicsWorld::Deliver(Event event, const Contact& contact) {
    DeliverTo(event, *contact.a, contact.bodyA, *contact.b);
    DeliverTo(event, *contact.b, contact.bodyB, *contact.a);
}

namespace {

/// Whether a component of the collider's object, or of the body's it moves with, may override
/// the callback of `bit`.
bool MayHear(std::uint8_t bit, const Collider2D& self, const Rigidbody2D* selfBody) {
    const GameObject& object = self.gameObject();
    if (object.MayHearTrigger(bit)) return true;
    return selfBody && &selfBody->gameObject() != &object && selfBody->gameObject().MayHearTrigger(bit);
}

} // namespace

bool PhysicsWorld::MayBeHeard(Event event, const Contact& contact) {
    const std::uint8_t bit = CallbackBit(event);
    return MayHear(bit, *contact.a, contact.bodyA) || MayHear(bit, *contact.b, contact.bodyB);
}

void PhysicsWorld::DeliverTo(Event event, Collider2D& self, Rigidbody2D* selfBody, Collider2D& other) {
    // Most contacts are heard by one side only (a shot hears whom it enters; the units it
    // flies over hear nothing): an object with no component that may override the callback
    // is not walked at all.
    const std::uint8_t callback = CallbackBit(event);
    if (!MayHear(callback, self, selfBody)) return;
    GameObject& object = self.gameObject();
    Rigidbody2D* const bodyToo = selfBody && &selfBody->gameObject() != &object ? selfBody : nullptr;
    // A callback may disable a collider, which delivers exits from inside this one: each depth
    // has its own list, so nothing allocates once the lists have grown.
    if (receivers.size() <= static_cast<std::size_t>(deliveryDepth))
        receivers.push_back(std::make_unique<std::vector<Component*>>());
    std::vector<Component*>& list = *receivers[static_cast<std::size_t>(deliveryDepth)];
    list.clear();
    object.GetComponents<Component>(list);
    // Like the collider's own object, the object of the body it moves with hears its contacts.
    if (bodyToo) bodyToo->gameObject().GetComponents<Component>(list);
    ++deliveryDepth;
    for (Component* c : list) {
        // Only components that are active and enabled get callbacks, as everywhere.
        if (!c->MayHearTrigger(callback) || !c->IsActiveAndEnabled()) continue;
        switch (event) {
        case Event::Enter: GuardedCall(*c, "OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(other); }); break;
        case Event::Stay: GuardedCall(*c, "OnTriggerStay2D", [&] { c->OnTriggerStay2D(other); }); break;
        case Event::Exit: GuardedCall(*c, "OnTriggerExit2D", [&] { c->OnTriggerExit2D(other); }); break;
        }
    }
    --deliveryDepth;
    list.clear();
}

void PhysicsWorld::Query(const Shape2D& shape, std::vector<Collider2D*>& results) const {
    std::size_t first = results.size();
    for (Collider2D* c : colliders) {
        if (!TakesPart(*c, c->attachedRigidbody())) continue;
        if (Shape2D::Overlap(shape, c->WorldShape())) results.push_back(c);
    }
    std::sort(results.begin() + static_cast<std::ptrdiff_t>(first), results.end(),
              [](const Collider2D* x, const Collider2D* y) { return x->colliderId() < y->colliderId(); });
}

void PhysicsWorld::QueryPoint(Vector2 point, std::vector<Collider2D*>& results) const {
    std::size_t first = results.size();
    for (Collider2D* c : colliders) {
        if (!TakesPart(*c, c->attachedRigidbody())) continue;
        if (c->WorldShape().Contains(point)) results.push_back(c);
    }
    std::sort(results.begin() + static_cast<std::ptrdiff_t>(first), results.end(),
              [](const Collider2D* x, const Collider2D* y) { return x->colliderId() < y->colliderId(); });
}

bool PhysicsWorld::MayTouch(const SweepBox& p, const SweepBox& q) {
    // The x ranges overlap already.
    if (q.minY > p.maxY || q.maxY < p.minY) return false;
    if (!p.isTrigger && !q.isTrigger) return false;
    if (!p.hasBody && !q.hasBody) return false;
    return (p.ignored & q.layerBit) == 0;
}

bool PhysicsWorld::Touches(const Proxy& p, const Proxy& q) {
    // The x ranges overlap already.
    if (q.shape.min.y > p.shape.max.y || q.shape.max.y < p.shape.min.y) return false;
    if (!p.collider->isTrigger && !q.collider->isTrigger) return false;
    if (!p.body && !q.body) return false;
    if (p.ignored & q.layerBit) return false;
    // Parts of one object or one body never touch each other.
    if (&p.collider->gameObject() == &q.collider->gameObject()) return false;
    if (p.body && p.body == q.body) return false;
    return Shape2D::Overlap(p.shape, q.shape);
}

PhysicsWorld::Contact PhysicsWorld::MakeContact(const Proxy& x, const Proxy& y) {
    bool isInOrder = x.collider->colliderId() < y.collider->colliderId();
    const Proxy& low = isInOrder ? x : y;
    const Proxy& high = isInOrder ? y : x;
    return {KeyOf(*low.collider, *high.collider), low.collider, high.collider, false, low.body, high.body};
}

} // namespace fern::engine
