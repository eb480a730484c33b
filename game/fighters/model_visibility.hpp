// Whether a fighter's model is on screen, as the one-button attack and thrown weapons ask before they
// reach an enemy.
#pragma once

namespace sb {
class SceneObject;
}

namespace sb::fighters {

// True when one of the model's renderers (on it or below it) may be seen by the main camera. A model
// without renderers (a test scene, a host that draws nothing) hides nothing, and neither does none.
bool modelVisible(const SceneObject* model);

}  // namespace sb::fighters
