// Makes the renderer's component types known to scene data before content loads.
#pragma once

namespace sb {

void registerRenderTypes();

}  // namespace sb
