// read_date: the release gate, evaluated once per run when the start-up scene creates it. Once
// "dev_rel" is 1 the gate is open for good; otherwise it opens on or after the expected date (today
// is the platform's UTC date, or the setting "today") for a player outside the country gate, and
// then stores "dev_rel" = 1. Before the date, or inside the country gate, it stays closed.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/process_state.hpp"

namespace sb::promotion {

class read_date : public Component {
    REFLECT_TYPE(read_date, Component)
  public:
    int date = 0;
    int month = 0;
    int year = 0;
    int expected_date = 28;
    int expected_month = 5;
    int expected_year = 2016;
    // Shared by the whole run: true once the gate is open.
    static inline ProcessWide<bool> dev_release;

    static void describe(TypeBuilder<read_date>& t);
    void onCreate() override { Check_For_Release(); }
    void Check_For_Release();
    void compare_to_release();
};

// Whether gated advertising and promotion may show: the release gate open and the country gate not
// applying.
bool gatesAreOpen(World& world);

}  // namespace sb::promotion
