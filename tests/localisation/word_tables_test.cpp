// The nine word tables: what every table holds (97 texts, only Blank empty, the coin message's 100,
// the texts a language shares between words, the English it keeps, the Turkish zero-width spaces,
// Arabic stored unjoined), the telling rows word for word, the answer to an index past the end, and
// a broken table refused with its file and word.
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/render/font_atlas.hpp"

#include "game/localisation/arabic.hpp"
#include "game/localisation/chinese.hpp"
#include "game/localisation/english.hpp"
#include "game/localisation/indonesia.hpp"
#include "game/localisation/japanese.hpp"
#include "game/localisation/language_changer.hpp"
#include "game/localisation/russia.hpp"
#include "game/localisation/spanish.hpp"
#include "game/localisation/turkey.hpp"
#include "game/localisation/vietniem.hpp"
#include "game/localisation/word_table.hpp"

#include "tests/localisation/language_fixture.hpp"

namespace sb::test {
namespace {

using localisation::Language_Changer;
using W = Language_Changer::Word_is;

// Asks the table for its one instance, has it read all kWordCount texts and hands back a copy, so
// the caller's vector stays as it is whatever happens to the table later. The tests open a
// LanguageSession before they call this.
template <class Table>
std::vector<std::string> filled() {
    Table* table = Table::Instance();
    table->save_words(Language_Changer::kWordCount);
    return table->Texts;
}

// Every table's texts by language number, read through the tables themselves.
std::map<int, std::vector<std::string>> allTables() {
    // These numbers tie the file together: the expectations further down use them as keys, so a
    // table moved to another number would be measured against the wrong language. For example, 4
    // is Russia, and both the kept English OFF and the fourth row of words belong to it.
    return {{1, filled<localisation::English>()},  {2, filled<localisation::Chinese>()},
            {3, filled<localisation::Turkey>()},   {4, filled<localisation::Russia>()},
            {5, filled<localisation::Arabic>()},   {6, filled<localisation::Spanish>()},
            {7, filled<localisation::Vietniem>()}, {8, filled<localisation::Indonesia>()},
            {9, filled<localisation::Japanese>()}};
}

// Turns a word into its place in Texts. This works because the enumerators run in the same order
// as the texts; the loops below cast the other way, from index to word.
size_t at(W word) {
    return static_cast<size_t>(word);
}

TEST(WordTables, EveryTableKeepsItsProperties) {
    LanguageSession s(std::nullopt);
    const auto tables = allTables();
    const std::vector<std::string>& english = tables.at(1);
    // The count stops the test when it is wrong, because the lines after it index into the vector.
    // One text is then read by plain number and one by word, which pins the enum to the order of
    // the table.
    ASSERT_EQ(english.size(), 97u);
    EXPECT_EQ(english[0], "RATE US");
    EXPECT_EQ(english[at(W::youLostTryAgain)], "you lost, try again");
    // The words each language shows with one text, and the English it keeps.
    const std::map<int, std::set<std::set<W>>> shared = {
        {2, {{W::Equip, W::Equiped}}},
        {3, {{W::Continue, W::Resume}, {W::Ok, W::Done}}},
        {4, {{W::Continue, W::Resume}}},
        {5, {{W::pack1, W::Bundle1}, {W::pack3, W::Bundle3}, {W::pack5, W::Bundle5}}},
        {6, {{W::Ok, W::Agree}}},
        {7, {{W::Continue, W::Resume}}},
        {9, {{W::Buy, W::Purchase}}},
    };
    // Indonesia (8) is in neither map, so it must share no text between words and keep no English
    // at all.
    const std::map<int, std::set<W>> keptEnglish = {{4, {W::OFF}}, {9, {W::Ok}}};
    for (const auto& [language, texts] : tables) {
        SCOPED_TRACE("language " + std::to_string(language));
        // The equal size also keeps english[i] within range in the comparison further down.
        ASSERT_EQ(texts.size(), 97u);
        // This checks both directions at once: a missing text fails at its own word, and a Blank
        // that has gained a text fails too. The word's name is printed with the failure.
        for (size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(texts[i].empty(), i == at(W::Blank)) << localisation::wordNames()[i];
        EXPECT_NE(texts[at(W::Coinsareaddedtoyourtotalcoins)].find("100"), std::string::npos);
        // English is left out of the rest, since compared with itself it would report all 96
        // non-empty words as kept English.
        if (language == 1) continue;
        // Groups the words by their text and keeps the groups of two or more. In Chinese, Equip
        // and Equiped have one text, so its entry holds both words and becomes the single group
        // {Equip, Equiped}. Blank is passed over because it has no text to share.
        std::map<std::string, std::set<W>> byText;
        for (size_t i = 0; i < texts.size(); ++i)
            if (!texts[i].empty()) byText[texts[i]].insert(static_cast<W>(i));
        std::set<std::set<W>> sharing;
        for (const auto& [text, words] : byText)
            if (words.size() > 1) sharing.insert(words);
        // The sets must match exactly, so a new duplicate fails just as a lost one does. A pair
        // that is meant to share a text has to be entered in the map above.
        EXPECT_EQ(sharing, shared.contains(language) ? shared.at(language) : std::set<std::set<W>>{});
        std::set<W> asInEnglish;
        for (size_t i = 0; i < texts.size(); ++i)
            if (!texts[i].empty() && texts[i] == english[i]) asInEnglish.insert(static_cast<W>(i));
        EXPECT_EQ(asInEnglish, keptEnglish.contains(language) ? keptEnglish.at(language) : std::set<W>{});
    }
    // Two zero-width spaces stand right before the last word of the Turkish invitation.
    const std::string& invitation = tables.at(3)[at(W::ShareThisGameWithYourFriends)];
    // U+200B takes three bytes in UTF-8, so the pair is six bytes long and the search for a third
    // one starts at spaces + 6. No ordinary space may follow the pair, which places it before the
    // last word.
    const size_t spaces = invitation.find("\u200B\u200B");
    // Without this stop, a missing pair would leave spaces at npos, and the search for a later
    // space would then pass without having looked at anything.
    ASSERT_NE(spaces, std::string::npos);
    EXPECT_EQ(invitation.find(' ', spaces), std::string::npos);
    EXPECT_EQ(invitation.find("\u200B", spaces + 6), std::string::npos);
    // Arabic is stored as written: letters of the Arabic block, none of their joined forms.
    for (const std::string& text : tables.at(5)) {
        // The loop has no step of its own: nextCodepoint moves i past the bytes it has read.
        for (size_t i = 0; i < text.size();) {
            const uint32_t c = nextCodepoint(text, i);
            // The range runs from the start of Arabic Presentation Forms-A to the end of Forms-B.
            // A lam stored in its initial form, U+FEDF, would fail here, while the plain letter
            // U+0644 passes.
            EXPECT_FALSE(c >= 0xFB50 && c <= 0xFEFF) << text;
        }
    }
    EXPECT_EQ(tables.at(5)[at(W::Play)], "\u0644\u0639\u0628");
}

TEST(WordTables, TheTellingRowsStandWordForWord) {
    LanguageSession s(std::nullopt);
    const auto tables = allTables();
    // Column i of every row below is the text of words[i], so a word added or moved here needs the
    // same change in all eight rows.
    const W words[] = {W::RateUs, W::Play, W::LevelCompleted, W::Coinsareaddedtoyourtotalcoins,
                       W::ON,     W::OFF,  W::youLostTryAgain};
    const std::map<int, std::vector<std::string>> rows = {
        {2,
         {"给我们打分", "玩", "等级完成", "100枚硬币将添加到您的总硬币中", "上", "关闭", "你输了，再试一次"}},
        {3,
         {"Bizi değerlendirin", "Oyun", "Seviye tamamlandı", "Toplam jetonunuza 100 jeton eklenir.", "AÇIK",
          "KAPALI", "kaybettin, tekrar dene"}},
        {4,
         {"оцените нас", "Играть", "Уровень пройден",
          "100 монет добавляются к вашему общему количеству монет", "НА", "OFF",
          "ты проиграл, попробуй еще раз"}},
        {5,
         {"قيمنا", "لعب", "اكتمال المستوى", "تتم إضافة 100 قطعة نقدية إلى مجموع العملات المعدنية", "على",
          "إيقاف", "لقد فقدت ، حاول مرة أخرى"}},
        {6,
         {"Nos califica", "Jugar", "Nivel completado", "Se añaden 100 monedas a tu total de monedas", "EN",
          "APAGADO", "perdiste, intenta de nuevo"}},
        {7,
         {"đánh giá chúng tôi", "Chơi", "Cấp độ hoàn thành", "100 xu được thêm vào tổng số tiền của bạn",
          "TRÊN", "TẮT", "bạn thua rồi, thử lại"}},
        {8,
         {"nilai kami", "Bermain", "Level selesai", "100 Koin ditambahkan ke total koin Anda", "DI", "MATI",
          "Anda kalah, coba lagi"}},
        {9,
         {"私たちを評価してください", "遊びます", "レベル達成", "100コインがあなたの総コインに追加されます",
          "に", "オフ", "失くしました、もう一度やり直してください"}},
    };
    for (const auto& [language, row] : rows) {
        SCOPED_TRACE("language " + std::to_string(language));
        for (size_t i = 0; i < row.size(); ++i) EXPECT_EQ(tables.at(language)[at(words[i])], row[i]);
    }
}

// An index the table does not hold answers nothing: the text stays as it was.
TEST(WordTables, AnIndexPastTheEndSendsNothing) {
    LanguageSession s(std::nullopt);
    s.load("receiver", R"({"objects": [{"name": "Receiver", "components": [
        {"type": "Text", "text": "BEFORE"}, {"type": "Language_Changer", "word_text_is": "Play"}]}]})");
    localisation::Japanese* table = localisation::Japanese::Instance();
    table->save_words(Language_Changer::kWordCount);
    // Valid indexes run from 0 to 96, so 97 is the first one past the end, 500 lies far beyond it
    // and -1 lies below the start. These calls come before the valid one, while the text is still
    // BEFORE.
    for (const int index : {97, 500, -1}) {
        table->what_is_translataion(index, &s.object("Receiver"));
        EXPECT_EQ(s.textOf("Receiver"), "BEFORE") << index;
    }
    // The last valid index does change the text, which shows that the calls above were refused for
    // their index and not because the receiver was out of reach.
    table->what_is_translataion(96, &s.object("Receiver"));
    EXPECT_EQ(s.textOf("Receiver"), "失くしました、もう一度やり直してください");
}

TEST(WordTables, ABrokenTableIsRefusedWithItsFileAndWord) {
    LanguageSession s(std::nullopt);
    // Every word but Play and Start gets a valid entry, and Blank gets its permitted empty text,
    // so these entries add no errors of their own. Each ends in a comma because Start always
    // follows.
    std::string words;
    for (const std::string& name : localisation::wordNames())
        if (name != "Play" && name != "Start")
            words += "\"" + name + "\": \"" + (name == "Blank" ? "" : "x " + name) + "\",";
    // Four faults in one file: Play is missing, Start is empty, Ploy is unknown and extra is not a
    // field of the table.
    const std::string broken =
        R"({"language": 2, "texts": {)" + words + R"("Start": "", "Ploy": "y"}, "extra": 1})";
    s.serve("texts/words/Broken.json", broken);
    std::vector<LoadError> errors;
    EXPECT_EQ(s.world().resources().load<localisation::WordTable>("Broken", errors), nullptr);
    std::vector<std::string> texts;
    for (const LoadError& e : errors) texts.push_back(e.path + ": " + e.message);
    // One load must report all four faults, in this order, instead of stopping at the first.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "/extra: unknown field (known: language, texts)",
                         "/texts/Ploy: no word is named \"Ploy\"",
                         "/texts/Start: only Blank may be empty",
                         "/texts: the word \"Play\" has no text",
                     }));
    for (const LoadError& e : errors) EXPECT_EQ(e.file, "texts/words/Broken.json");
}

}  // namespace
}  // namespace sb::test
