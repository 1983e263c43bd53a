// An opaque RGB picture held in memory, so the checker's images can be drawn and compared without
// any toolkit.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace lexivet::assets {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};

// The images keep to the 16-colour palette so that they look the same on every display depth.
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kLightGrey{192, 192, 192};
inline constexpr Rgb kDarkGrey{128, 128, 128};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kGreen{0, 128, 0};
inline constexpr Rgb kMagenta{255, 0, 255};
inline constexpr Rgb kRed{255, 0, 0};

class Image {
 public:
  Image(int width, int height, Rgb fill) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("image size must be positive");
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
  }

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  // Row by row from the top-left corner.
  [[nodiscard]] const std::vector<Rgb>& pixels() const { return pixels_; }

  [[nodiscard]] bool contains(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_;
  }

  // Out-of-range access throws: a drawing that spills over its image is a mistake to be told.
  [[nodiscard]] Rgb at(int x, int y) const { return pixels_[index(x, y)]; }
  void set(int x, int y, Rgb colour) { pixels_[index(x, y)] = colour; }

  void fillRect(int x, int y, int width, int height, Rgb colour) {
    for (int row = y; row < y + height; ++row)
      for (int column = x; column < x + width; ++column) set(column, row, colour);
  }

  // Copies all of `source` with its top-left corner at (x, y).
  void paste(const Image& source, int x, int y) {
    for (int row = 0; row < source.height(); ++row)
      for (int column = 0; column < source.width(); ++column)
        set(x + column, y + row, source.at(column, row));
  }

  friend bool operator==(const Image&, const Image&) = default;

 private:
  [[nodiscard]] std::size_t index(int x, int y) const {
    if (!contains(x, y)) throw std::out_of_range("pixel outside the image");
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};

}  // namespace lexivet::assets
