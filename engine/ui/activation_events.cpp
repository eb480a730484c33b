/*
 * Registers the onShown binding under its name for scene data.
 */
#include "engine/ui/activation_events.hpp"

namespace sb {

void ActivationEvents::describe(TypeBuilder<ActivationEvents>& t) {
    t.field("onShown", &ActivationEvents::onShown);
}

}  // namespace sb
