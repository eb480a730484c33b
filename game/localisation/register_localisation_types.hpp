#pragma once

namespace sb::localisation {

// The word tables, language files and translating components, for scene data.
void registerLocalisationTypes();

}  // namespace sb::localisation
