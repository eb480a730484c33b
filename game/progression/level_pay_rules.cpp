/*
 * Supplies the figures a won level pays by, read from a settings record and checked before use.
 * describe ties the JSON field names to the members, checkRules is handed to the record kind as
 * its check, and LevelPayRules::of falls back to the defaults in the class when there is no usable
 * record. Callers get a copy, so they hold no reference into the store.
 */
#include "game/progression/level_pay_rules.hpp"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/core/codec.hpp"
#include "engine/core/record_kind.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/type_builder.hpp"

namespace sb::progression {

// checkRules repeats these names as strings to report faults, so a renamed field must be changed
// in both places.
void LevelPayRules::describe(TypeBuilder<LevelPayRules>& t) {
    t.field("replayCoinsLowest", &LevelPayRules::replayCoinsLowest)
        .field("replayCoinsHighest", &LevelPayRules::replayCoinsHighest)
        .field("secondsPerKill", &LevelPayRules::secondsPerKill)
        .field("slowPaceBonus", &LevelPayRules::slowPaceBonus)
        .field("fastPaceBonus", &LevelPayRules::fastPaceBonus)
        .field("firstClearCoinsPerLevel", &LevelPayRules::firstClearCoinsPerLevel)
        .field("firstClearCoinsBase", &LevelPayRules::firstClearCoinsBase)
        .field("rankPointsPerOpenLevel", &LevelPayRules::rankPointsPerOpenLevel)
        .field("rankPointsBase", &LevelPayRules::rankPointsBase)
        .field("powerKillBonusLevelsOpen", &LevelPayRules::powerKillBonusLevelsOpen)
        .field("powerKillBonus", &LevelPayRules::powerKillBonus)
        .field("shareBonusCoins", &LevelPayRules::shareBonusCoins);
}

LevelPayRules LevelPayRules::of(Resources& store) {
    // Asking first lets a missing record count as a normal case that gives the defaults, without
    // attempting a load.
    if (!store.exists(std::type_index(typeid(LevelPayRules)), kName)) return {};
    const std::shared_ptr<const LevelPayRules> rules = store.load<LevelPayRules>(kName);
    return rules ? *rules : LevelPayRules{};
}

namespace {

// Pay is counted in coins and kills the store keeps as whole numbers: none of it may be negative.
void checkRules(const nlohmann::json& doc, const LevelPayRules& rules, ReadContext& ctx) {
    // The scope stays open while the error is added, so that the message is placed at the field.
    // The value quoted is the one in the document, or null if the field is absent there.
    const auto refuse = [&](const char* field, const std::string& expected) {
        auto scope = ctx.enter(field);
        ctx.error("expected " + expected + ", got " + describeJson(doc.value(field, nlohmann::json())));
    };
    // replayCoinsHighest is left out because the comparison below covers it: once the lowest is 0
    // or more, a highest that is not below it cannot be negative.
    const std::pair<const char*, int32_t> counts[] = {
        {"replayCoinsLowest", rules.replayCoinsLowest},
        {"slowPaceBonus", rules.slowPaceBonus},
        {"fastPaceBonus", rules.fastPaceBonus},
        {"firstClearCoinsPerLevel", rules.firstClearCoinsPerLevel},
        {"firstClearCoinsBase", rules.firstClearCoinsBase},
        {"rankPointsPerOpenLevel", rules.rankPointsPerOpenLevel},
        {"rankPointsBase", rules.rankPointsBase},
        {"powerKillBonusLevelsOpen", rules.powerKillBonusLevelsOpen},
        {"powerKillBonus", rules.powerKillBonus},
        {"shareBonusCoins", rules.shareBonusCoins},
    };
    for (const auto& [field, value] : counts)
        if (value < 0) refuse(field, "a count of 0 or more");
    // Equal bounds pass, so 5 and 5 make a fixed replay pay, while a lowest of 5 with a highest of
    // 4 is refused.
    if (rules.replayCoinsHighest < rules.replayCoinsLowest)
        refuse("replayCoinsHighest",
               "at least replayCoinsLowest (" + std::to_string(rules.replayCoinsLowest) + ")");
    // Written as a negated comparison so that NaN is refused along with 0 and negative numbers; a
    // plain "<= 0" test would let NaN through.
    if (!(rules.secondsPerKill > 0.0f)) refuse("secondsPerKill", "a number of seconds above 0");
}

}  // namespace

void registerLevelPayRulesKind() {
    // The static's initialiser runs once per process, so repeated calls do not register the kind
    // again.
    static const bool done = [] {
        registerRecordKind<LevelPayRules>("settings", ".pay.json", "pay rules", checkRules);
        return true;
    }();
    (void)done;
}

}  // namespace sb::progression
