// Makes the physics component types known to scene data before any content loads.
#pragma once

namespace sb {

void registerPhysicsTypes();

}  // namespace sb
