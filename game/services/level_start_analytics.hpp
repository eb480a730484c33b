// level_Start_analytics: reports the first start of each new level, once per level scene: when the
// level played (0 counts as 1) is the stored "level_start_count", it sends code + "_Level_Start"
// with that number and counts on. Replays and out-of-order starts send nothing; without the
// catalogue nothing is sent and the count stays.
#pragma once

#include "engine/core/component.hpp"

namespace sb::promotion {
class Get_Data_From_Server;
}

namespace sb::services {

class level_Start_analytics : public Component {
    REFLECT_TYPE(level_Start_analytics, Component)
  public:
    static void describe(TypeBuilder<level_Start_analytics>&) {}
    void onFirstFrame() override;

  private:
    Ref<promotion::Get_Data_From_Server> server_script;
};

}  // namespace sb::services
