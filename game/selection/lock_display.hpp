// The owned or locked look of one fighter or weapon on its selection screen, shared by
// characters_lock_unlock and guns: the ownership key is filled at creation (1 for number 1, 0 for the
// others) and each activation shows the look the stored value asks for.
#pragma once

#include <string>

#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace sb {
class PrefStore;
}

namespace sb::selection {

void fillOwnership(PrefStore& store, const std::string& key, int number);
void showOwnership(const PrefStore& store, const std::string& key, Ref<SceneObject>& locked,
                   Ref<SceneObject>& owned);

}  // namespace sb::selection
