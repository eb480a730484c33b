// Makes the interface transitions and small decorative helpers known by name, before content loads.
#pragma once

namespace sb::decor {

void registerDecorTypes();

}  // namespace sb::decor
