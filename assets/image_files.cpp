/*
 * Turns the list of images into named files, four for each: the standard drawing, its double, the
 * compact drawing and its double.
 */
#include "assets/image_files.h"

#include "assets/checker_images.h"

namespace lexivet::assets {

std::string sizedFileName(std::string_view fileName, int width, int height) {
  // Only the last dot counts. Without one, the stem is the whole name and the size goes at the
  // end.
  const std::size_t dot = fileName.rfind('.');
  const std::string_view stem = fileName.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : fileName.substr(dot);
  return std::string(stem) + "@" + std::to_string(width) + "x" + std::to_string(height) +
         std::string(extension);
}

Image doubled(const Image& image) {
  Image out(2 * image.width(), 2 * image.height(), kBlack);
  // Columns 2n and 2n + 1 both read column n, and rows likewise.
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) out.set(x, y, image.at(x / 2, y / 2));
  return out;
}

std::vector<ImageFile> allImageFiles() {
  std::vector<ImageFile> files;
  const auto sized = [](std::string_view fileName, Image image) {
    // Braces evaluate from left to right, so the size is read before the image is moved away.
    return ImageFile{sizedFileName(fileName, image.width(), image.height()), std::move(image)};
  };
  for (const NamedImage& named : allImages()) {
    for (const Scale scale : kScales) {
      Image drawn = named.draw(scale);
      // Doubled first, because drawn may be moved from below.
      Image twice = doubled(drawn);
      files.push_back(scale == Scale::kStandard ? ImageFile{std::string(named.fileName), drawn}
                                                : sized(named.fileName, std::move(drawn)));
      files.push_back(sized(named.fileName, std::move(twice)));
    }
  }
  return files;
}

}  // namespace lexivet::assets
