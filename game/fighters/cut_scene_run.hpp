// How a scripted scene's running character hears its animation events. The scene's controller lives in
// the level library, above the fighters, so the fighters' animation-event component reaches it only
// through this interface, looked up in the character's own object and its parents.
#pragma once

namespace sb::fighters {

class ICutSceneRun {
  public:
    virtual ~ICutSceneRun() = default;

    // The left wall run is over: run along the right wall next.
    virtual void startRightWallRun() = 0;

  protected:
    ICutSceneRun() = default;
    ICutSceneRun(const ICutSceneRun&) = default;
    ICutSceneRun& operator=(const ICutSceneRun&) = default;
};

}  // namespace sb::fighters
