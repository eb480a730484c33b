// One word per script the game's languages use, for the font tests.
#pragma once

namespace sb::test {

struct LanguageWord {
    const char* language;
    const char* text;  // UTF-8; Arabic already shaped into presentation forms, in visual order
};

inline constexpr LanguageWord kLanguageWords[] = {
    {"English", "Fight"},
    {"Russian", "Бой"},
    {"Vietnamese", "Trận đấu"},
    {"Chinese", "战斗"},
    {"Japanese", "たたかい"},
    // "قتال" shaped: isolated lam, final alef, medial teh, initial qaf, left to right as shown.
    {"Arabic", "\xEF\xBB\x9D\xEF\xBA\x8E\xEF\xBA\x98\xEF\xBB\x97"},
};

}  // namespace sb::test
