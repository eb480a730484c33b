/*
 * Turns the system clock into a UTC date; tm counts years from 1900 and months from 0.
 */
#include "engine/platform/calendar.hpp"

#include <chrono>
#include <ctime>

namespace sb {

UtcDate SystemCalendar::today() const {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

}  // namespace sb
