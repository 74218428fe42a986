#pragma once
// Serialized fields of scene components, for object templates (assets/templates/*.json).
//
//   class UnitShadow : public engine::Component {
//   public:
//       float width = 80.f;
//       engine::Handle<engine::GameObject> follow;     // "#Body" in the template
//       FERN_COMPONENT(UnitShadow, engine::Component, width, follow)
//   };
//   // in UnitShadow.cpp (which includes "engine/assets/ComponentFieldIO.h"):
//   FERN_COMPONENT_IMPL(UnitShadow)
//
// The field list works like FERN_FIELDS (declaration order, base class fields first); on top of
// the record field types, component fields may be references to parts of the same template:
// Handle<GameObject>, Handle<SomeComponent>, GameObject*, Transform* and SomeComponent*, written
// "#Path/To/Child" or "#Path/To/Child:ComponentType" ("#" alone is the template's root), and
// Vector2/Vector3 values, written [x, y(, z)]. FERN_COMPONENT_IMPL registers the class by name
// so that templates can name it in "type". Abstract bases register with
// FERN_ABSTRACT_COMPONENT_IMPL (they can be named after ':' in references, but not created).
//
// A registered class needs a public default constructor. Templates are checked by reading their
// fields into a detached default instance of each class (attached to no object, never awake), so
// neither constructor nor destructor may assume an object: that belongs in Awake and OnDestroy.

#include "engine/assets/Fields.h"

namespace fern::engine::fields {

/// Visits the fields of `Base` when it declares any; engine::Component itself has none.
template <class Base, class V>
void VisitBaseComponentFields(Base& self, V& visitor) {
    if constexpr (requires { self.Base::VisitFields(visitor); }) self.Base::VisitFields(visitor);
}
template <class Base, class V>
void VisitBaseComponentFields(const Base& self, V& visitor) {
    if constexpr (requires { self.Base::VisitFields(visitor); }) self.Base::VisitFields(visitor);
}

} // namespace fern::engine::fields

/// Declares the serialized fields of a scene component class, in declaration order. `Base` is
/// the class it derives from (engine::Component or another component). Leaves the class body in
/// `public:`.
#define FERN_COMPONENT(Type, Base, ...)                                                          \
public:                                                                                          \
    [[maybe_unused]] static constexpr const char* kComponentTypeName = #Type;                    \
    template <class FernV>                                                                       \
    void VisitFields(FernV& fernVisitor) {                                                       \
        ::fern::engine::fields::VisitBaseComponentFields<Base>(*this, fernVisitor);              \
        FERN_FOR_EACH(FERN_VISIT_ONE, __VA_ARGS__)                                               \
    }                                                                                            \
    template <class FernV>                                                                       \
    void VisitFields(FernV& fernVisitor) const {                                                 \
        ::fern::engine::fields::VisitBaseComponentFields<Base>(*this, fernVisitor);              \
        FERN_FOR_EACH(FERN_VISIT_ONE, __VA_ARGS__)                                               \
    }
