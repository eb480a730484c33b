// Makes the advertising and analytics call points' types known before content loads.
#pragma once

namespace sb::services {

void registerServicesTypes();

}  // namespace sb::services
