// GeoData: a second country lookup. It looks the country up on creation, and again after every scene
// load while the stored country is the gated one, so a player whose lookup failed is placed once an
// answer arrives.
#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace sb::promotion {

class GeoData : public Component {
    REFLECT_TYPE(GeoData, Component)
  public:
    static void describe(TypeBuilder<GeoData>& t);
    void onCreate() override;
    void onDestroy() override;

  private:
    void sceneLoaded(const std::string& scene);
};

}  // namespace sb::promotion
