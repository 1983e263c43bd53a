// A bitmap: its image file from beside the form file, drawn from the object's top-left corner at
// the host's size of an image pixel and cut off at the object's edges, crisp at any device pixel
// ratio (see bitmap_image.h).
#pragma once

#include <QImage>

#include <filesystem>

#include "gui/object_item.h"

namespace lexivet::gui {

class BitmapItem final : public ObjectItem {
 public:
  BitmapItem(FormContext context, host::UiObject& object, QWidget* page);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::filesystem::path file_;
  QImage named_;  // as the file holds it
  QImage shown_;  // for the device pixel ratio it was last painted at
};

}  // namespace lexivet::gui
