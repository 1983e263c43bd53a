/*
 * Places the checker window and its objects from one of two fixed tables. resoset reads the screen
 * height from the host, layoutFor turns it into a layout, and the rows of that layout's table are
 * applied in order.
 */
#include "checker/layouts.h"

#include <charconv>

#include "checker/checker.h"

namespace lexivet::checker {

namespace {

// b1 and b2, b3 and b4, and b11 and b12 share their numbers so that one image covers the other;
// change such rows together. b1's 360 by 375 is 24 by 25 pixels at 15 twips, which at 12 twips
// gives the compact 288 by 300.
constexpr std::array<Placement, 13> kStandard = {{
    {"window", {0, 0, 8100, 880}},
    {"b1", {45, 60, 360, 375}},
    {"b2", {45, 60, 360, 375}},
    {"b3", {390, 60, 2100, 375}},
    {"b4", {390, 60, 2100, 375}},
    {"b5", {3075, 30, 915, 120}},
    {"b6", {4995, 30, 1305, 120}},
    {"b11", {6700, 60, 1230, 375}},
    {"b12", {6700, 60, 1230, 375}},
    {"b13", {15, 15, 5910, 450}},
    {"b14", {3675, 15, 5910, 450}},
    {"f1", {4410, 150, 2220, 270}},
    {"f2", {2595, 150, 1785, 270}},
}};

// Not a scaling of the standard one: bitmaps at 12 twips a pixel, positions of their own.
constexpr std::array<Placement, 13> kCompact = {{
    {"window", {0, 0, 7350, 780}},
    {"b1", {57, 48, 288, 300}},
    {"b2", {57, 48, 288, 300}},
    {"b3", {342, 48, 1680, 300}},
    {"b4", {342, 48, 1680, 300}},
    {"b5", {2631, 30, 732, 96}},
    {"b6", {4551, 30, 1044, 96}},
    {"b11", {6230, 48, 984, 300}},
    {"b12", {6230, 48, 984, 300}},
    {"b13", {15, 12, 5910, 360}},
    {"b14", {3675, 15, 4728, 360}},
    {"f1", {3942, 102, 2220, 252}},
    {"f2", {2079, 102, 1785, 252}},
}};

}  // namespace

Layout layoutFor(long long fullHeight) {
  // These are exact matches, not thresholds: 740 is compact, while 739 and 600 are standard.
  return fullHeight == 452 || fullHeight == 572 || fullHeight == 740 ? Layout::Compact
                                                                     : Layout::Standard;
}

const std::array<Placement, 13>& placements(Layout layout) {
  return layout == Layout::Compact ? kCompact : kStandard;
}

void resoset(Checker& c) {
  const auto dyn2 = c.forms().sysinfo();
  // Stays 0 when the host gives no FullHeight or one that does not start with a number, which
  // selects the standard layout.
  long long fullHeight = 0;
  if (const auto it = dyn2.find("FullHeight"); it != dyn2.end()) {
    const std::string value = host::toUtf8(it->second);
    std::from_chars(value.data(), value.data() + value.size(), fullHeight);
  }
  host::FormHandle self;
  self.attach(c.forms());
  for (const Placement& p : placements(layoutFor(fullHeight))) {
    if (p.object == "window") {
      self.setposition(p.geometry);
    } else {
      c.object(p.object).setposition(p.geometry);
    }
  }
}

}  // namespace lexivet::checker
