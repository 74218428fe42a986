#pragma once
// The registry of state behaviour classes and FERN_STATE_BEHAVIOUR_IMPL. Include from .cpp
// files only: it pulls in nlohmann/json.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/assets/FieldCopy.h"
#include "engine/assets/FieldIO.h"

namespace fern::engine {

/// Maps the behaviour class names of animator files to the classes. The engine registers none;
/// game code registers its behaviours with FERN_STATE_BEHAVIOUR_IMPL.
class StateMachineBehaviourRegistry {
public:
    struct Entry {
        std::string name;
        std::unique_ptr<StateMachineBehaviour> (*create)() = nullptr;
        void (*readFields)(StateMachineBehaviour& behaviour, FieldReader& reader) = nullptr;
    };

    static StateMachineBehaviourRegistry& Instance();

    /// Throws GameError when the name is registered already.
    void Register(Entry entry);
    const Entry* Find(std::string_view name) const;

private:
    std::vector<std::unique_ptr<Entry>> entries;
};

} // namespace fern::engine

/// Defines Clone and registers the class under its name. Use once in the class's .cpp file,
/// inside its namespace.
#define FERN_STATE_BEHAVIOUR_IMPL(Type)                                                          \
    std::unique_ptr<::fern::engine::StateMachineBehaviour> Type::Clone() const {                 \
        auto copy = std::make_unique<Type>();                                                    \
        ::fern::engine::fields::CopyVisitor visitor;                                             \
        Type::VisitFieldPairs(visitor, *copy, *this);                                            \
        return copy;                                                                             \
    }                                                                                            \
    static const bool fernBehaviourRegistered_##Type =                                          \
        (::fern::engine::StateMachineBehaviourRegistry::Instance().Register(                     \
             {#Type,                                                                             \
              []() -> std::unique_ptr<::fern::engine::StateMachineBehaviour> { return std::make_unique<Type>(); }, \
              [](::fern::engine::StateMachineBehaviour& b, ::fern::engine::FieldReader& r) {     \
                  static_cast<Type&>(b).VisitFields(r);                                          \
              }}),                                                                               \
         true);
