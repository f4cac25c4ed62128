#pragma once

#include <memory>
#include <span>

#include "engine/render/Picture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// How a partly filled image is cut; None shows it whole.
enum class FillMethod { None, Horizontal, Vertical, Radial };
std::span<const Enumerator> EnumeratorsOf(FillMethod);

// A picture (or a plain colour when there is none) filling its element.
class Image : public ComponentOf<Image, Graphic> {
 public:
  static void Describe(ComponentTypeBuilder<Image>& type) {
    DescribeGraphicFields(type.Name("Image"), "color")
        .Field("picture", &Image::picture)
        .Traced("picture")
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Range(0, 1)
        .Traced("fillAmount");
  }

  std::shared_ptr<const Picture> picture;
  FillMethod fillMethod = FillMethod::None;
  // Kept as written; what shows is ShownFill.
  float fillAmount = 1;

  // The fill amount within [0, 1]; nothing for a value that is not a number.
  float ShownFill() const;
};

}  // namespace engine
