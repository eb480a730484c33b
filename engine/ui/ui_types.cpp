/*
 * Calls typeOf for the interface types and records, from RectTransform to Sprite, and then
 * registerSpriteKind for the sprite resource kind.
 */
#include "engine/ui/ui_types.hpp"

#include "engine/ui/activation_events.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"

namespace sb {

// The list is written out by hand, so a new interface type that scene data names needs its own
// line here.
void registerUiTypes() {
    typeOf<RectTransform>();
    typeOf<Canvas>();
    typeOf<CanvasGroup>();
    typeOf<RectMask>();
    typeOf<Graphic>();
    typeOf<Image>();
    typeOf<RawImage>();
    typeOf<Text>();
    typeOf<Selectable>();
    typeOf<Button>();
    typeOf<Toggle>();
    typeOf<Slider>();
    typeOf<ScrollView>();
    typeOf<EventTriggerEntry>();
    typeOf<EventTrigger>();
    typeOf<ActivationEvents>();
    typeOf<Sprite>();
    registerSpriteKind();
}

}  // namespace sb
