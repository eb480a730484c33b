/*
 * Turns the state of the world into the Sight a bot decides from. look refreshes the player, the
 * enemies and the health bar, while glanceAtButtons refreshes the item counts and grab buttons;
 * each leaves the other's fields as they were. Interface elements are found through TouchHands, so
 * hidden ones count as absent, and fighters are found by tag. The small helpers search an element
 * or fighter first and then its children, depth first, and report absence with null, -1 or an
 * empty string.
 */
#include "app/bots/bot_eyes.hpp"

#include <algorithm>
#include <cctype>

#include "engine/anim/animator.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

#include "game/fighters/ui_button.hpp"
#include "game/names/tags.hpp"

#include "app/bots/hud_names.hpp"
#include "app/bots/touch_hands.hpp"

namespace sb::bots {
namespace {

// The animator of a fighter sits on its model child, or on the fighter itself.
const Animator* animatorOf(const SceneObject& fighter) {
    if (auto* own = fighter.getComponent<Animator>()) return own;
    for (size_t i = 0; i < fighter.childCount(); ++i)
        if (auto* found = animatorOf(fighter.child(i))) return found;
    return nullptr;
}

bool containsWord(std::string_view text, std::string_view word) {
    // std::tolower is undefined for negative values, which a plain char can hold, hence the cast
    // to unsigned char first.
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

// The fill of the first slider or filled image of the bar (itself or inside it); -1 without one.
float fillOf(const SceneObject& element) {
    if (auto* slider = element.getComponent<Slider>()) {
        const float span = slider->maxValue - slider->minValue;
        // With a range of 0 to 200 and a value of 50 this gives 0.25; an empty range counts as
        // full instead of dividing by zero.
        return span > 0.0f ? (slider->value() - slider->minValue) / span : 1.0f;
    }
    if (auto* image = element.getComponent<Image>(); image && image->imageType == ImageType::Filled)
        return image->fillAmount();
    // An empty bar is a valid 0, so only a negative result lets the search go on to the next
    // child.
    for (size_t i = 0; i < element.childCount(); ++i)
        if (const float fill = fillOf(element.child(i)); fill >= 0.0f) return fill;
    return -1.0f;
}

float barFill(const TouchHands& hands) {
    SceneObject* bar = hands.element(hud::kHealthBar);
    const float fill = bar ? fillOf(*bar) : -1.0f;
    // Without a readable bar the bot takes itself for unhurt, so its low-health thresholds are not
    // met.
    return fill >= 0.0f ? fill : 1.0f;
}

const Text* textOf(const SceneObject& element) {
    if (auto* own = element.getComponent<Text>()) return own;
    for (size_t i = 0; i < element.childCount(); ++i)
        if (const Text* found = textOf(element.child(i))) return found;
    return nullptr;
}

}  // namespace

int numberShown(const TouchHands& hands, std::string_view element) {
    SceneObject* shown = hands.element(element);
    const Text* text = shown ? textOf(*shown) : nullptr;
    // Nine digits at most keep the sum below within an int: 999999999 still fits.
    if (!text || text->text.empty() || text->text.size() > 9) return -1;
    int value = 0;
    for (char c : text->text) {
        // One character that is no digit, a sign or a space included, makes the whole text
        // unreadable: "12" gives 12, "x12" gives -1.
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string buttonRaising(const TouchHands& hands, fighters::InputAction action) {
    SceneObject* button = hands.elementWhere([&](const SceneObject& o) {
        // A guarded button that may not be used now is switched off and its picture hidden.
        const auto* raising = o.getComponent<fighters::UIButton>();
        return raising && raising->enabled() && raising->actionDown == action;
    });
    return button ? button->name() : std::string();
}

float SeenEnemy::distance() const {
    // The larger of the two, not the straight line: across -3 and depth 1 make 3. Height plays no
    // part, as both are measured on the ground plane.
    return std::max(std::abs(across), std::abs(depth));
}

bool SeenEnemy::attacking() const {
    for (std::string_view word : {"punch", "kick", "attack", "combo"})
        if (containsWord(animation, word)) return true;
    return false;
}

bool SeenEnemy::reeling() const {
    // Words match anywhere in the name and in any letter case, independently of attacking(), so a
    // state called "KickHit" would count as both.
    for (std::string_view word : {"hit", "knock", "stand", "fall", "death", "die"})
        if (containsWord(animation, word)) return true;
    return false;
}

int Sight::enemiesWithin(float distance) const {
    return static_cast<int>(std::count_if(enemies.begin(), enemies.end(),
                                          [&](const SeenEnemy& e) { return e.distance() <= distance; }));
}

void glanceAtButtons(const TouchHands& hands, Sight& out) {
    out.medicKits = numberShown(hands, hud::kMedicKitCount);
    out.powerKills = numberShown(hands, hud::kPowerKillCount);
    // These two actions differ only in their spelling: the first starts a grab, the second carries
    // it on.
    out.grabButton = buttonRaising(hands, fighters::InputAction::GrabCombo);
    out.grabComboButton = buttonRaising(hands, fighters::InputAction::GRABCOMBO);
}

void look(World& world, const TouchHands& hands, Sight& out) {
    out.enemies.clear();
    SceneObject* player = world.findWithTag(tags::Player);
    out.playerSeen = player != nullptr;
    // With no player in the scene the last known position stays, and the enemies are measured from
    // there.
    if (player) out.player = player->transform().position();
    if (Camera* camera = Camera::main(world)) {
        glm::vec3 right = camera->object().transform().right();
        // Flattened, so a tilted camera adds no height to the distances; a right vector with
        // almost no horizontal part is skipped and the previous direction kept.
        right.y = 0.0f;
        if (glm::length(right) > 1e-4f) out.screenRight = glm::normalize(right);
    }
    // Kept between calls for its capacity.
    static thread_local std::vector<SceneObject*> found;
    world.findAllWithTag(tags::Enemy, found);
    for (SceneObject* enemy : found) {
        SeenEnemy seen;
        seen.position = enemy->transform().position();
        if (const Animator* animator = animatorOf(*enemy)) seen.animation = animator->currentStateName();
        const glm::vec3 offset = seen.position - out.player;
        // With screenRight (1,0,0) and an offset of (3,1,-4), across is 3, the rest is (0,1,-4),
        // flattened to (0,0,-4), and depth is 4.
        seen.across = glm::dot(offset, out.screenRight);
        glm::vec3 sideways = offset - seen.across * out.screenRight;
        sideways.y = 0.0f;
        seen.depth = glm::length(sideways);
        out.enemies.push_back(std::move(seen));
    }
    // nearest() takes the front of the list, so it depends on this order.
    std::sort(out.enemies.begin(), out.enemies.end(),
              [](const SeenEnemy& a, const SeenEnemy& b) { return a.distance() < b.distance(); });
    out.health = barFill(hands);
}

}  // namespace sb::bots
