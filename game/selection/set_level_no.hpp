// SetLevelNo: the level number a level button carries (the level selection numbers its buttons).
#pragma once

#include "engine/core/component.hpp"

namespace sb::selection {

class SetLevelNo : public Component {
    REFLECT_TYPE(SetLevelNo, Component)
  public:
    int LevelNum = 0;

    static void describe(TypeBuilder<SetLevelNo>& t) {
        t.field("LevelNum", &SetLevelNo::LevelNum).op("SetMyLevelNum", &SetLevelNo::SetMyLevelNum);
    }
    void SetMyLevelNum(int Pr_Num) { LevelNum = Pr_Num; }
};

}  // namespace sb::selection
