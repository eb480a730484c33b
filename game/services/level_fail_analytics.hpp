// level_fail_analytics: on the level-failed panel; each time it opens it sends code + "_Level_Fail"
// with the level played.
#pragma once

#include "engine/core/component.hpp"

namespace sb::promotion {
class Get_Data_From_Server;
}

namespace sb::services {

class level_fail_analytics : public Component {
    REFLECT_TYPE(level_fail_analytics, Component)
  public:
    static void describe(TypeBuilder<level_fail_analytics>&) {}
    void onFirstFrame() override;
    void onActivate() override;

  private:
    Ref<promotion::Get_Data_From_Server> server_script;
};

}  // namespace sb::services
