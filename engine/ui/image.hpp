// Images: a sprite tinted by a colour, drawn whole, sliced, tiled or filled; the fill amount (0..1)
// and method make bars and cooldown sweeps. Raw images show a texture without a sprite.
#pragma once

#include <string>

#include "engine/core/codec.hpp"
#include "engine/core/resources.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/sprite.hpp"

namespace sb {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

template <>
struct EnumNames<ImageType> {
    static constexpr std::pair<std::string_view, ImageType> values[] = {{"Simple", ImageType::Simple},
                                                                        {"Sliced", ImageType::Sliced},
                                                                        {"Tiled", ImageType::Tiled},
                                                                        {"Filled", ImageType::Filled}};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::pair<std::string_view, FillMethod> values[] = {
        {"Horizontal", FillMethod::Horizontal},
        {"Vertical", FillMethod::Vertical},
        {"Radial90", FillMethod::Radial90},
        {"Radial180", FillMethod::Radial180},
        {"Radial360", FillMethod::Radial360}};
};

class Image : public Graphic {
    REFLECT_TYPE(Image, Graphic)
  public:
    static void describe(TypeBuilder<Image>& t);

    Asset<Sprite> sprite;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;  // which edge or corner the fill starts from
    bool fillClockwise = true;
    bool preserveAspect = false;

    void onCreate() override;

    // Always within 0..1: setting it clamps, so a bar counting down reaches exactly 0.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    // Resizes the element to the sprite's native size (nothing without a sprite).
    void setNativeSize();

  private:
    float fillAmount_ = 1.0f;
};

class RawImage : public Graphic {
    REFLECT_TYPE(RawImage, Graphic)
  public:
    static void describe(TypeBuilder<RawImage>& t);

    std::string texture;                       // a picture file under content/ or a run-time texture's name
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height in texture space
};

}  // namespace sb
