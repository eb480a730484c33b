// What the level clock needs of the HUD canvas, which lives in a library above the level flow.
#pragma once

namespace sb::level {

// What the level clock needs of the HUD canvas, which lives in a library above the level flow: the
// canvas takes the seconds since the level loaded (its `time_remain`) and redraws its clock text.
class ILevelClockDisplay {
  public:
    virtual ~ILevelClockDisplay() = default;
    virtual void showLevelTime(float secondsSinceLoad) = 0;

  protected:
    ILevelClockDisplay() = default;
    ILevelClockDisplay(const ILevelClockDisplay&) = default;
    ILevelClockDisplay& operator=(const ILevelClockDisplay&) = default;
};

}  // namespace sb::level
