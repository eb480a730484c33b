// Whether a touch control takes touches: a hidden-behind or disabled button keeps its picture but lets
// touches through.
#pragma once

namespace sb {
class SceneObject;
}

namespace sb::fighters {

// Makes the button's graphic take touches or let them through; nothing without a button or graphic.
void setTouchable(SceneObject* button, bool touchable);

}  // namespace sb::fighters
