// The checker window's two layouts, chosen by the screen height that the host reports.
#pragma once

#include <array>
#include <string_view>

#include "host/geometry.h"

namespace lexivet::checker {

class Checker;

struct Placement {
  std::string_view object;  // "window" for the checker window itself
  host::Geometry geometry;
};

enum class Layout { Standard, Compact };

// The layout for a FullHeight: compact for 452, 572 and 740, standard for any other.
[[nodiscard]] Layout layoutFor(long long fullHeight);

// The window first, then the objects in the order they are placed.
[[nodiscard]] const std::array<Placement, 13>& placements(Layout layout);

// Applies the layout that suits the screen to the checker window and its objects.
void resoset(Checker& c);

}  // namespace lexivet::checker
