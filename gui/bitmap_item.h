// A bitmap: its image file from beside the form file, drawn from the object's top-left corner at
// the host's size of an image pixel and cut off at the object's edges.
#pragma once

#include <QImage>

#include "gui/object_item.h"

namespace lexivet::gui {

class BitmapItem final : public ObjectItem {
 public:
  BitmapItem(FormContext context, host::UiObject& object, QWidget* page);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
};

}  // namespace lexivet::gui
