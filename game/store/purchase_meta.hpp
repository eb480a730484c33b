// purchase_meta: the pack a shop's buy button sells, its size and its price in coins; the price is
// shown on the button's label.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace sb {
class Text;
}

namespace sb::store {

class purchase_meta : public Component {
    REFLECT_TYPE(purchase_meta, Component)
  public:
    Ref<Text> text_label;
    int number_of_items = 1;
    int price = 0;

    static void describe(TypeBuilder<purchase_meta>& t);
    void onFirstFrame() override;
};

}  // namespace sb::store
