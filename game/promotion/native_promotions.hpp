// Copying the catalogue's native promotions into a display's lists: entry k (1 to 5) is copied when
// its image and link are there and the link names another game than the running one; entries not
// copied keep what they held. The display's lists grow to hold every catalogue entry.
#pragma once

#include <string>
#include <vector>

#include "engine/core/resources.hpp"
#include "engine/ui/sprite.hpp"

namespace sb {
class World;
}

namespace sb::promotion {

class Get_Data_From_Server;

struct NativeLists {
    std::vector<Asset<Sprite>>& images;
    std::vector<std::string>& names;
    std::vector<std::string>& links;
};

void copyNativePromotions(World& world, const Get_Data_From_Server& catalogue, NativeLists into);

}  // namespace sb::promotion
