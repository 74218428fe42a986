#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/physics/Shape2D.h"

namespace fern::engine {

class Collider2D;
class GameObject;
class Component;
class Rigidbody2D;

/// The colliders and bodies that take part in the simulation, and the trigger contacts between
/// them. As usual in 2D physics, a pair only reports contacts when at least one of the two
/// moves with a Rigidbody2D (on its object or a parent): static colliders do not touch each
/// other, so anything that wants to hear contacts (a shot, a pickup, a charging unit) carries
/// a body, a kinematic one when it moves by itself. One per process (the engine runs one scene graph at a time); colliders and bodies join
/// it while they are active and enabled. The PhysicsSystem steps it; Physics2D queries it.
class PhysicsWorld {
public:
    static PhysicsWorld& Instance();

    /// Moves the bodies by `dt` seconds, then finds the touching pairs and reports enter, stay
    /// and exit. `dt` <= 0 (the game is paused) does nothing at all.
    void Step(float dt, Vector2 gravity);

    /// Whether the two colliders touched at the last step and both still take part.
    bool AreTouching(const Collider2D& a, const Collider2D& b) const;

    /// Appends the colliders taking part whose shape overlaps `shape`, in id order.
    void Query(const Shape2D& shape, std::vector<Collider2D*>& results) const;
    /// Appends the colliders taking part that contain `point`, in id order.
    void QueryPoint(Vector2 point, std::vector<Collider2D*>& results) const;

    static constexpr int kLayerCount = 32;
    /// The layer collision matrix (layers 0 to 31, checked by Physics2D).
    void SetLayersIgnored(int a, int b, bool ignore);
    bool AreLayersIgnored(int a, int b) const { return (ignoredLayers[static_cast<std::size_t>(a)] >> b) & 1u; }

    int colliderCount() const { return static_cast<int>(colliders.size()); }
    int bodyCount() const { return static_cast<int>(bodies.size()); }
    int contactCount() const { return static_cast<int>(contacts.size() - endedCount); }

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    enum class Event { Enter, Stay, Exit };  // in the order of the trigger callback bits
    struct Contact {
        std::uint64_t key;
        Collider2D* a;  // the lower id
        Collider2D* b;
        bool entered = false;  // its OnTriggerEnter2D has been delivered
        // The bodies a and b moved with when the contact was found (valid during that step).
        Rigidbody2D* bodyA = nullptr;
        Rigidbody2D* bodyB = nullptr;
        bool ended = false;  // a collider stopped taking part since it was found: it is gone
    };
    struct Proxy {
        Collider2D* collider;
        Rigidbody2D* body;
        Shape2D shape;
        std::uint32_t layerBit;  // 1 << its layer
        std::uint32_t ignored;   // the layers it never touches
    };
    struct Pending {
        Event event;
        Contact contact;
    };

    void Add(Collider2D& collider);
    void Remove(Collider2D& collider, bool deliverExits);
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);

    static Contact MakeContact(const Proxy& x, const Proxy& y);
    /// Whether two proxies whose x ranges overlap are in contact.
    static bool Touches(const Proxy& p, const Proxy& q);
    void MoveBodies(float dt, Vector2 gravity);
    void FindContacts();
    Contact* FindContact(std::uint64_t key);
    const Contact* FindContact(std::uint64_t key) const;
    void Deliver(Event event, Collider2D& a, Collider2D& b);
    /// With the bodies found in this step (enter and stay): no look-up of the bodies again.
    void Deliver(Event event, const Contact& contact);
    void DeliverTo(Event event, Collider2D& self, Rigidbody2D* selfBody, Collider2D& other);
    /// Whether a component on either side may override the event's callback.
    static bool MayBeHeard(Event event, const Contact& contact);
    static bool TakesPart(const Collider2D& collider, const Rigidbody2D* body);

    std::array<std::uint32_t, kLayerCount> ignoredLayers{};  // bit b of row a: a and b never touch
    std::vector<Collider2D*> colliders;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Contact> contacts;      // sorted by key; the ended ones count as absent
    std::size_t endedCount = 0;
    // (higher collider id, place in contacts) of the contacts, sorted: made on the first
    // removal after a step, so a removal finds its contacts without a walk of all of them.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> byHigherId;
    bool byHigherIdMade = false;
    std::vector<Contact> found;         // this step's, before the swap
    std::vector<Contact> sorted;        // found, in key order
    std::vector<std::pair<std::uint64_t, std::uint32_t>> keyed;  // keys and places in found
    std::vector<Proxy> proxies;
    std::vector<const GameObject*> bodyObjects;  // objects of the active bodies, sorted (look-ups only)
    struct SortKey {
        float minX;
        std::uint32_t id;
        std::uint32_t proxy;
    };
    /// Puts sortKeys in sweep order (left edge, then collider id). Things move little between
    /// two steps, so the keys are first laid out in the order of the last step (each collider
    /// keeps its place in it) and then sorted by insertion, the few new ones merged in: the
    /// work of what moved instead of a full sort of every collider in every step. The order is
    /// total (ids are unique), so it is the one a full sort gives; a left edge that is no number
    /// orders nothing, and then the keys get the full sort in collider order as always.
    void SortForSweep();
    static constexpr std::uint32_t kNoRank = 0xFFFFFFFFu;
    std::vector<SortKey> sortKeys;
    std::vector<SortKey> freshKeys;          // of colliders that did not take part in the last step
    std::vector<SortKey> laidOutKeys;        // the others, in the last step's order
    std::vector<std::uint32_t> byRank;       // place in the last step's order -> key, or kNoRank
    std::uint32_t rankedCount = 0;           // colliders in the last step's order
    bool anyUnordered = false;               // some left edge is no number
    /// What the sweep reads of a proxy, side by side in sweep order: the proxies themselves lie
    /// in collider order, so a sweep through a crowd read a far-apart proxy (and its collider)
    /// for every pair of neighbours on x, most of them of one side and never in contact.
    struct SweepBox {
        float minX, maxX, minY, maxY;
        std::uint32_t layerBit;
        std::uint32_t ignored;
        std::uint32_t proxy;
        bool hasBody;
        bool isTrigger;
    };
    /// The part of Touches that SweepBox holds: false when the two cannot be in contact.
    static bool MayTouch(const SweepBox& p, const SweepBox& q);
    std::vector<SweepBox> boxes;        // proxies sorted by their left edge, then collider id
    std::vector<std::uint32_t> bodied;  // positions in `boxes` of the proxies with a body
    std::vector<Pending> pending;
    std::vector<std::unique_ptr<std::vector<Component*>>> receivers;  // one list per nesting depth
    int deliveryDepth = 0;
};

} // namespace fern::engine
