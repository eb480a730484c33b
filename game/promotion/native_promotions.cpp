/*
 * Merges catalogue entries into three lists that the display owns and lends by reference. An
 * entry's image, link and name are written together, so one index means one promotion in all
 * three.
 */
#include "game/promotion/native_promotions.hpp"

#include "game/promotion/catalogue_text.hpp"
#include "game/promotion/get_data_from_server.hpp"
#include "game/promotion/promotion_links.hpp"

namespace sb::promotion {

void copyNativePromotions(World& world, const Get_Data_From_Server& catalogue, NativeLists into) {
    // The image list sets the count; where the link or name list is shorter, the value reads as
    // empty. A display list that is already longer keeps its length and its extra entries.
    const size_t count = catalogue.native_images.size();
    if (into.images.size() < count) into.images.resize(count);
    if (into.names.size() < count) into.names.resize(count);
    if (into.links.size() < count) into.links.resize(count);
    const std::string own = runningPackage(world);
    for (size_t k = 1; k < count; ++k) {
        const std::string link = k < catalogue.native_links.size() ? catalogue.native_links[k] : "";
        if (!catalogue.native_images[k] || !namesAnotherGame(link, own)) continue;
        into.images[k] = catalogue.native_images[k];
        into.links[k] = link;
        into.names[k] = k < catalogue.native_names.size() ? catalogue.native_names[k] : "";
    }
}

}  // namespace sb::promotion
