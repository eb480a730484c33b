// Makes the fighters' component and record types known by name, before content loads.
#pragma once

namespace sb::fighters {

void registerFighterTypes();

}  // namespace sb::fighters
