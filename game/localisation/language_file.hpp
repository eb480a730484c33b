// A language file as a resource: the XML text of content/texts/languages/NAME.xml and where it came
// from, for the messages about it. Language_Changer_Manager reads it through the platform's XML
// reader.
#pragma once

#include <string>

namespace sb::localisation {

struct LanguageFile {
    std::string text;
    std::string file;  // relative to the content root
};

// Makes the language files loadable by name ("Chinese": texts/languages/Chinese.xml).
void registerLanguageFileKind();

}  // namespace sb::localisation
