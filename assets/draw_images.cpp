// Writes the checker window's images as PNG files into the directory named on the command line;
// run it after changing a drawing, then commit what it wrote to assets/images.
#include <QImage>

#include <filesystem>
#include <iostream>
#include <string>

#include "assets/image_files.h"

namespace {

QImage toQImage(const lexivet::assets::Image& image) {
  QImage out(image.width(), image.height(), QImage::Format_RGB888);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const lexivet::assets::Rgb c = image.at(x, y);
      out.setPixel(x, y, qRgb(c.r, c.g, c.b));
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: lexivet-draw-images DIRECTORY\n";
    return 2;
  }
  const std::filesystem::path directory = argv[1];
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) {
    std::cerr << "cannot create " << directory.string() << ": " << error.message() << '\n';
    return 1;
  }
  for (const auto& file : lexivet::assets::allImageFiles()) {
    const std::string path = (directory / file.fileName).string();
    if (!toQImage(file.image).save(QString::fromStdString(path), "PNG")) {
      std::cerr << "cannot write " << path << '\n';
      return 1;
    }
  }
  return 0;
}
