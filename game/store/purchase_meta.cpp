/*
 * Writes the pack's price onto its label as plain digits, once on the first frame, so a later
 * change of price does not reach the label by itself.
 */
#include "game/store/purchase_meta.hpp"

#include <string>

#include "engine/ui/text.hpp"

namespace sb::store {

void purchase_meta::describe(TypeBuilder<purchase_meta>& t) {
    t.field("text_label", &purchase_meta::text_label)
        .field("number_of_items", &purchase_meta::number_of_items)
        .field("price", &purchase_meta::price);
}

void purchase_meta::onFirstFrame() {
    if (text_label) text_label->setText(std::to_string(price));
}

}  // namespace sb::store
