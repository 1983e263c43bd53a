// The pictures on the checker's buttons, each the size of its face's inside, so the raised and the
// sunken face of a button can share one picture without shifting it.
#pragma once

#include "assets/image.h"

namespace lexivet::assets {

[[nodiscard]] Image boltPicture();        // 20 x 21
[[nodiscard]] Image skipChangePicture();  // 136 x 21
[[nodiscard]] Image addPicture();         // 78 x 21

}  // namespace lexivet::assets
