// Language_Changer: shows one translatable word (or its own list of translations) in the text of its
// scene object, in the language stored under "language_selected", each time the object becomes
// active. The tables are the nine language components (english.hpp ... japanese.hpp); a word's
// value is its index in each of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/codec.hpp"
#include "engine/core/component.hpp"
#include "engine/core/process_state.hpp"
#include "engine/core/ref.hpp"

namespace sb {
// Naming the type is enough for the reference below; the .cpp includes the full text header to
// call setText.
class Text;
}  // namespace sb

namespace sb::localisation {

// Two sources can feed the text: extra_text, picked by language number, or the language's word
// table, picked by word_text_is. is_own_text decides between them. The stored language is read
// again on each activation, so a change made while the object was inactive shows when it comes
// back.
class Language_Changer : public Component {
    REFLECT_TYPE(Language_Changer, Component)
  public:
    // Each value is a position. The values must run from 0 without gaps, and the EnumNames list
    // below must keep the same order. A word inserted in the middle would shift every later index
    // against the language tables; one added at the end leaves the existing indices alone.
    enum class Word_is : int32_t {
        // This is the default of word_text_is, so a component whose word was never chosen asks for
        // this one.
        RateUs = 0,
        MoreGames = 1,
        Play = 2,
        Start = 3,
        Settings = 4,
        Store = 5,
        Sound = 6,
        Music = 7,
        Airstrike = 8,
        Medic = 9,
        Coins = 10,
        Buy = 11,
        Upgrade = 12,
        Clip = 13,
        zoom = 14,
        damage = 15,
        weaponselection = 16,
        characterselection = 17,
        loading = 18,
        taptostart = 19,
        Gamepause = 20,
        next = 21,
        home = 22,
        restart = 23,
        exit = 24,
        quit = 25,
        LevelFailed = 26,
        LevelCompleted = 27,
        RateUsForFutureUpdates = 28,
        Share = 29,
        ShareUs = 30,
        Coinsareaddedtoyourtotalcoins = 31,
        YourCoinsAreDoubledNow = 32,
        Victory = 33,
        Succes = 34,
        OUtOfCoins = 35,
        NotEnoughCoins = 36,
        Retry = 37,
        Continue = 38,
        Pack = 39,
        back = 40,
        Download = 41,
        Privacy = 42,
        Options = 43,
        Blank = 44,
        Enable = 45,
        Disable = 46,
        LevelSelection = 47,
        Equip = 48,
        Equiped = 49,
        Grenade = 50,
        Sensitivity = 51,
        close = 52,
        Ok = 53,
        Resume = 54,
        EnemiesKilled = 55,
        Headshots = 56,
        CoinsEarned = 57,
        WeaponUpgrade = 58,
        Yes = 59,
        No = 60,
        Agree = 61,
        Get = 62,
        Rocket = 63,
        open = 64,
        // The digit in a name is not its index: pack3 is word 66, and Bundle3 further down is word
        // 90.
        pack1 = 65,
        pack3 = 66,
        pack5 = 67,
        cluster1 = 68,
        cluster3 = 69,
        cluster5 = 70,
        Objectives = 71,
        Health = 72,
        Power = 73,
        Deffence = 74,
        Unlocklevel = 75,
        lockedlevel = 76,
        Level = 77,
        languages = 78,
        DoYouEnjoytheGame = 79,
        ON = 80,
        OFF = 81,
        CoinsShop = 82,
        ClipSize = 83,
        Stability = 84,
        Done = 85,
        LikeUsOnFacebook = 86,
        ShareThisGameWithYourFriends = 87,
        Purchase = 88,
        Bundle1 = 89,
        Bundle3 = 90,
        Bundle5 = 91,
        ItemShop = 92,
        Properties = 93,
        IncreaseYourHealthPower = 94,
        useRocketToDeferEnemies = 95,
        // The last value is 96, which with 0 makes 97 words. A new word would take 97 and raise
        // kWordCount to 98.
        youLostTryAgain = 96,
    };
    // One more than the last value of Word_is. Nothing derives it from the enum, so both have to
    // be changed together; the language table receives it before a word is asked for.
    static constexpr int kWordCount = 97;

    // While true, the word tables are not consulted, even if extra_text has no entry for the
    // language. check_ur_lang can turn it on, and nothing in this class turns it off.
    bool is_own_text = false;
    // Entry 0 belongs to language 0, which has no word table. One empty entry keeps the list from
    // being chosen automatically, but not from being used when is_own_text is already set.
    std::vector<std::string> extra_text;    // own translations, by language number (0 to 9)
    // Refilled on each word table lookup; left alone when own translations are used.
    std::vector<std::string> typesStrings;  // the names of every word, in value order
    // Has no effect while is_own_text is true.
    Word_is word_text_is = Word_is::RateUs;
    // The language number read at the last activation of any Language_Changer.
    static inline ProcessWide<int> language_number;
    // Stays as assigned only when the object has no Text of its own, which lets the component
    // drive a text on another object.
    Ref<Text> my_text;
    // Worked out anew from the word's name at each table lookup, so a value set beforehand is
    // overwritten. Victory gives 33.
    int selected_text_count_is = 0;

    static void describe(TypeBuilder<Language_Changer>& t);
    void onActivate() override { check_ur_lang(); }

    // Also registered as an operation, so the text can be refreshed without switching the object
    // off and on.
    void check_ur_lang();
    // True when no own translation is empty.
    bool CheckForFills() const;
    // Does nothing without my_text, which check_ur_lang sets before it turns to a table.
    void translated_text_is(const std::string& text);
};

// The names of every word in value order.
const std::vector<std::string>& wordNames();

}  // namespace sb::localisation

namespace sb {

// Code that uses the names of this enum has to see this specialisation first, so it stays in the
// header beside the enum.
template <>
struct EnumNames<localisation::Language_Changer::Word_is> {
    using E = localisation::Language_Changer::Word_is;
    // Order matters as much as the pairs: entry n must be the word with value n, because wordNames
    // copies the names in this order and the index is the position found there. With the Play and
    // Start rows swapped, Play would be found at 3 and show the translation of Start.
    static constexpr std::pair<std::string_view, E> values[] = {
        {"RateUs", E::RateUs},
        {"MoreGames", E::MoreGames},
        {"Play", E::Play},
        {"Start", E::Start},
        {"Settings", E::Settings},
        {"Store", E::Store},
        {"Sound", E::Sound},
        {"Music", E::Music},
        {"Airstrike", E::Airstrike},
        {"Medic", E::Medic},
        {"Coins", E::Coins},
        {"Buy", E::Buy},
        {"Upgrade", E::Upgrade},
        {"Clip", E::Clip},
        {"zoom", E::zoom},
        {"damage", E::damage},
        {"weaponselection", E::weaponselection},
        {"characterselection", E::characterselection},
        {"loading", E::loading},
        {"taptostart", E::taptostart},
        {"Gamepause", E::Gamepause},
        {"next", E::next},
        {"home", E::home},
        {"restart", E::restart},
        {"exit", E::exit},
        {"quit", E::quit},
        {"LevelFailed", E::LevelFailed},
        {"LevelCompleted", E::LevelCompleted},
        {"RateUsForFutureUpdates", E::RateUsForFutureUpdates},
        {"Share", E::Share},
        {"ShareUs", E::ShareUs},
        {"Coinsareaddedtoyourtotalcoins", E::Coinsareaddedtoyourtotalcoins},
        {"YourCoinsAreDoubledNow", E::YourCoinsAreDoubledNow},
        {"Victory", E::Victory},
        {"Succes", E::Succes},
        {"OUtOfCoins", E::OUtOfCoins},
        {"NotEnoughCoins", E::NotEnoughCoins},
        {"Retry", E::Retry},
        {"Continue", E::Continue},
        {"Pack", E::Pack},
        {"back", E::back},
        {"Download", E::Download},
        {"Privacy", E::Privacy},
        {"Options", E::Options},
        {"Blank", E::Blank},
        {"Enable", E::Enable},
        {"Disable", E::Disable},
        {"LevelSelection", E::LevelSelection},
        {"Equip", E::Equip},
        {"Equiped", E::Equiped},
        {"Grenade", E::Grenade},
        {"Sensitivity", E::Sensitivity},
        {"close", E::close},
        {"Ok", E::Ok},
        {"Resume", E::Resume},
        {"EnemiesKilled", E::EnemiesKilled},
        {"Headshots", E::Headshots},
        {"CoinsEarned", E::CoinsEarned},
        {"WeaponUpgrade", E::WeaponUpgrade},
        {"Yes", E::Yes},
        {"No", E::No},
        {"Agree", E::Agree},
        {"Get", E::Get},
        {"Rocket", E::Rocket},
        {"open", E::open},
        {"pack1", E::pack1},
        {"pack3", E::pack3},
        {"pack5", E::pack5},
        {"cluster1", E::cluster1},
        {"cluster3", E::cluster3},
        {"cluster5", E::cluster5},
        {"Objectives", E::Objectives},
        {"Health", E::Health},
        {"Power", E::Power},
        {"Deffence", E::Deffence},
        {"Unlocklevel", E::Unlocklevel},
        {"lockedlevel", E::lockedlevel},
        {"Level", E::Level},
        {"languages", E::languages},
        {"DoYouEnjoytheGame", E::DoYouEnjoytheGame},
        {"ON", E::ON},
        {"OFF", E::OFF},
        {"CoinsShop", E::CoinsShop},
        {"ClipSize", E::ClipSize},
        {"Stability", E::Stability},
        {"Done", E::Done},
        {"LikeUsOnFacebook", E::LikeUsOnFacebook},
        {"ShareThisGameWithYourFriends", E::ShareThisGameWithYourFriends},
        {"Purchase", E::Purchase},
        {"Bundle1", E::Bundle1},
        {"Bundle3", E::Bundle3},
        {"Bundle5", E::Bundle5},
        {"ItemShop", E::ItemShop},
        {"Properties", E::Properties},
        {"IncreaseYourHealthPower", E::IncreaseYourHealthPower},
        {"useRocketToDeferEnemies", E::useRocketToDeferEnemies},
        {"youLostTryAgain", E::youLostTryAgain},
    };
};

}  // namespace sb
