// Makes the cross-promotion's types known before content loads: the catalogue and its gates, the
// link table, the promotion displays and the more-games components.
#pragma once

namespace sb::promotion {

void registerPromotionTypes();

}  // namespace sb::promotion
