#include "game/level/time_controller_for_freez.hpp"

#include <cmath>
#include <string>
#include <typeindex>

#include "engine/core/world.hpp"

namespace sb::level {

void time_controller_for_freez::describe(TypeBuilder<time_controller_for_freez>& t) {
    t.field("total_time", &time_controller_for_freez::total_time)
        .field("init_time", &time_controller_for_freez::init_time)
        .field("end_time", &time_controller_for_freez::end_time)
        .field("time_change_at", &time_controller_for_freez::time_change_at)
        .field("temp_time", &time_controller_for_freez::temp_time)
        .field("Hurricane_Time", &time_controller_for_freez::Hurricane_Time)
        .field("do_it", &time_controller_for_freez::do_it)
        .op("Start_Work", &time_controller_for_freez::Start_Work)
        .op("time_finished", &time_controller_for_freez::time_finished);
}

float time_controller_for_freez::now() const {
    // Game time, so the count stands still while the level is paused.
    return static_cast<float>(clock().gameTime);
}

void time_controller_for_freez::showText(const std::string& text) {
    if (Hurricane_Time) Hurricane_Time->setText(text);
}

void time_controller_for_freez::onActivate() {
    // Re-activated while counting, the counter starts its full wait again.
    end_time = now() + temp_time;
}

void time_controller_for_freez::onFirstFrame() {
    showText("");
    do_it = false;
    end_time = now() + total_time;
    temp_time = total_time;
}

void time_controller_for_freez::Start_Work() {
    temp_time = workSeconds();
    end_time = now() + workSeconds();
    do_it = true;
    // Shown at once, so the count is on screen from the frame the move was used.
    total_time = end_time - now();
    showText(std::to_string(static_cast<long long>(std::lround(total_time))));
}

void time_controller_for_freez::onFrame() {
    if (!do_it) return;
    total_time = end_time - now();
    if (total_time <= 0.0f) {
        time_finished();
        do_it = false;
        return;
    }
    showText(std::to_string(static_cast<long long>(std::lround(total_time))));
}

void time_controller_for_freez::time_finished() {
    showText("");
}

}  // namespace sb::level
