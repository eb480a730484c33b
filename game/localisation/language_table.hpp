// LanguageTable<T>: what the nine language components (English ... Japanese) share. Each is the one
// component of its class (Singleton: found, or created on a persistent object), holds its language's
// texts by word value in `Texts`, read from its word table (content/texts/words/<class name>.json)
// when it is filled, and answers a word's index with the named message "translated_text_is".
#pragma once

#include <string>
#include <vector>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/localisation/word_table.hpp"
#include "game/names/messages.hpp"
#include "game/progression/singleton.hpp"

namespace sb::localisation {

// The operations the word path calls on whichever table the language number picks.
class WordSource {
  public:
    virtual ~WordSource() = default;
    virtual void set__words(int count) = 0;
    virtual void save_words(int count) = 0;
    virtual void what_is_translataion(int index, SceneObject* receiver) = 0;
};

template <class T>
class LanguageTable : public progression::Singleton<T>, public WordSource {
  public:
    std::vector<std::string> Texts;

    static T* Instance() { return progression::Singleton<T>::mInstance(); }

    void set__words(int count) override {
        Texts = wordTexts(this->world().resources(), std::string(T::kTypeName), T::kLanguageNumber, count);
    }
    void save_words(int count) override { set__words(count); }
    void what_is_translataion(int index, SceneObject* receiver) override {
        if (!receiver || index < 0 || index >= static_cast<int>(Texts.size())) return;
        this->world().send(*receiver, messages::translated_text_is, Texts[static_cast<size_t>(index)]);
    }

  protected:
    static void describeTable(TypeBuilder<T>& t) {
        t.field("Texts", &LanguageTable::Texts)
            .op("set__words", &LanguageTable::set__words)
            .op("save_words", &LanguageTable::save_words);
    }
};

}  // namespace sb::localisation
