// show_values: one of the coin balance or the three item counts, shown as a number in a text
// element anywhere in the interface. Purchases and the panels around them ask every display to show
// the stored value again (refreshCountDisplays).
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/codec.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace sb {
class Text;
}

namespace sb::store {

enum class value_type : int32_t { coins = 0, medic = 1, power = 2, buttkick = 3 };

class show_values : public Component {
    REFLECT_TYPE(show_values, Component)
  public:
    // Which value shows ("type" is taken by every component's own type).
    value_type value = value_type::coins;
    int coins_count = 0;
    int medic = 0;
    int power = 0;
    int buttkick = 0;
    Ref<Text> text;

    static void describe(TypeBuilder<show_values>& t);
    void onCreate() override;
    void onActivate() override;
    void onFirstFrame() override;

    // Reads the stored value of its type and writes it into the text.
    void show();

  private:
    void readAll();
};

}  // namespace sb::store

namespace sb {
template <>
struct EnumNames<store::value_type> {
    static constexpr std::pair<std::string_view, store::value_type> values[] = {
        {"coins", store::value_type::coins},
        {"medic", store::value_type::medic},
        {"power", store::value_type::power},
        {"buttkick", store::value_type::buttkick},
    };
};
}  // namespace sb
