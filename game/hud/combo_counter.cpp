/*
 * Counts the player's blows as a chain and drives one label from it. The hit event raises the
 * count and shows the label, while the frame update notices that the window has passed, starts the
 * fade and at its end hides the label. Hits and fade are both dated in game time, and a new shown
 * hit cancels a running fade.
 */
#include "game/hud/combo_counter.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/fighters/enemy_actions.hpp"
#include "game/localisation/language_changer_manager.hpp"
#include "game/names/tags.hpp"

namespace sb::hud {

namespace {

constexpr std::string_view kCountMark = "{count}";

}  // namespace

void ComboCounter::describe(TypeBuilder<ComboCounter>& t) {
    t.field("label", &ComboCounter::label)
        .field("format", &ComboCounter::format)
        .field("window", &ComboCounter::window)
        .field("showFrom", &ComboCounter::showFrom)
        .field("fadeSeconds", &ComboCounter::fadeSeconds);
}

void ComboCounter::onCreate() {
    const std::string where = "ComboCounter of \"" + object().path() + "\": ";
    if (window <= 0.0f) {
        Log::warning("HUD", where + "window must be above 0, got " + std::to_string(window) + "; using 1.5");
        window = 1.5f;
    }
    if (fadeSeconds < 0.0f) {
        Log::warning("HUD", where + "fadeSeconds must not be below 0, got " + std::to_string(fadeSeconds) +
                                "; the count goes at once");
        fadeSeconds = 0.0f;
    }
    if (showFrom < 1) {
        Log::warning("HUD",
                     where + "showFrom must be 1 or more, got " + std::to_string(showFrom) + "; using 1");
        showFrom = 1;
    }
    if (format.find(kCountMark) == std::string::npos)
        Log::warning("HUD", where + "format \"" + format + "\" has no \"{count}\"; the number is not shown");
    // Read before any fade has changed it; show and hide both set the label back to this alpha.
    if (Text* text = label.get()) labelAlpha_ = text->color.a;
}

void ComboCounter::onActivate() {
    fighters::EnemyActions::OnHitTaken.subscribe(*this, &ComboCounter::OnEnemyHit);
}

void ComboCounter::onDeactivate() {
    fighters::EnemyActions::OnHitTaken.unsubscribe(*this);
}

void ComboCounter::onFirstFrame() {
    hide();
}

std::string ComboCounter::textFor(int32_t hits) const {
    // The format is the key of its translation in the language files ("{count} HITS").
    std::string out = localisation::translatedOrAsWritten(format);
    // Only the first mark is replaced, so 3 hits turn "{count} HITS" into "3 HITS"; a translation
    // without the mark is shown as it is.
    if (const size_t at = out.find(kCountMark); at != std::string::npos)
        out.replace(at, kCountMark.size(), std::to_string(hits));
    return out;
}

void ComboCounter::OnEnemyHit(SceneObject&, const fighters::DamageObject& blow) {
    const SceneObject* attacker = blow.inflictor.get();
    if (!attacker || !attacker->compareTag(tags::Player)) return;
    const double now = clock().gameTime;
    // A hit can come before onFrame has closed an expired chain, so the window is checked here
    // too. With a window of 1.5, a hit at 10.0 is continued by one at 11.5, while one at 11.75
    // starts again at 1.
    if (count_ > 0 && now - lastHitAt_ > window) count_ = 0;
    ++count_;
    lastHitAt_ = now;
    if (count_ >= showFrom) show();
}

void ComboCounter::onFrame() {
    const double now = clock().gameTime;
    // The fade is dated from the moment the window closed, not from this frame, so a late frame
    // joins it part-way. With a last hit at 10.0, a window of 1.5 and a fade of 0.5, a frame at
    // 11.75 draws the label at half its alpha.
    if (count_ > 0 && now - lastHitAt_ > window) {
        // A count that never showed has nothing to fade.
        if (count_ >= showFrom) fadeFrom_ = lastHitAt_ + window;
        count_ = 0;
    }
    if (fadeFrom_ < 0.0) return;
    Text* text = label.get();
    const double faded = fadeSeconds > 0.0f ? (now - fadeFrom_) / fadeSeconds : 1.0;
    if (!text || faded >= 1.0) {
        hide();
        return;
    }
    text->setAlpha(labelAlpha_ * static_cast<float>(1.0 - std::max(faded, 0.0)));
}

void ComboCounter::show() {
    fadeFrom_ = -1.0;
    Text* text = label.get();
    if (!text) return;
    text->setText(textFor(count_));
    text->setAlpha(labelAlpha_);
    text->object().setActive(true);
}

void ComboCounter::hide() {
    fadeFrom_ = -1.0;
    if (Text* text = label.get()) {
        text->object().setActive(false);
        text->setAlpha(labelAlpha_);
    }
}

}  // namespace sb::hud
