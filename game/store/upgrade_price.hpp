// The upgrade button of a weapon statistic, shared by the upgrade bar and the clip-size marks: below
// the highest level the button shows the next level's price, at it the button hides and the price
// text is empty.
#pragma once

#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace sb {
class Text;
}

namespace sb::store {

// Shows the button and price for `level`; answers the level an upgrade would buy (level + 1 below
// the highest, else level). A price list too short for the next level is reported on `owner` and
// shows no price, so the button cannot buy.
int showNextUpgrade(int level, int finalValue, const std::vector<int>& prices, Ref<SceneObject>& button,
                    Ref<Text>& priceText, const SceneObject& owner);

}  // namespace sb::store
