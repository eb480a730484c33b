/*
 * Names the physics component types to typeOf one by one; a type left out is not covered by this
 * call.
 */
#include "engine/physics/register_types.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_body.hpp"

namespace sb {

void registerPhysicsTypes() {
    typeOf<Collider>();
    typeOf<BoxCollider>();
    typeOf<SphereCollider>();
    typeOf<CapsuleCollider>();
    typeOf<ConvexCollider>();
    typeOf<PhysicsBody>();
}

}  // namespace sb
