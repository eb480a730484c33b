// level_complete_analytics: on the level-success panel; the results screen calls
// push_level_complete_data with the level won, and every win sends code + "_Level_Complete".
#pragma once

#include "engine/core/component.hpp"

namespace sb::promotion {
class Get_Data_From_Server;
}

namespace sb::services {

class level_complete_analytics : public Component {
    REFLECT_TYPE(level_complete_analytics, Component)
  public:
    static void describe(TypeBuilder<level_complete_analytics>& t);
    void onFirstFrame() override;
    void push_level_complete_data(int level_no);

  private:
    Ref<promotion::Get_Data_From_Server> server_script;
};

}  // namespace sb::services
