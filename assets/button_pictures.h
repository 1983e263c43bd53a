// The pictures on the checker's buttons, each the size of its face's inside, so the raised and the
// sunken face of a button can share one picture without shifting it.
#pragma once

#include "assets/image.h"
#include "assets/scale.h"

namespace lexivet::assets {

// The outline and the bevel take two pixels on every side of a button face.
inline constexpr int kFaceBorder = 2;

// Standard and compact sizes: a face's size at the scale, less its border.
[[nodiscard]] Image boltPicture(Scale scale);        // 20 x 21, 15 x 16
[[nodiscard]] Image skipChangePicture(Scale scale);  // 136 x 21, 108 x 16
[[nodiscard]] Image addPicture(Scale scale);         // 78 x 21, 62 x 16

}  // namespace lexivet::assets
