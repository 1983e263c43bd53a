// A box: with text, a caption on the page; without, an etched frame.
#pragma once

#include "gui/object_item.h"

namespace lexivet::gui {

class BoxItem final : public ObjectItem {
 public:
  using ObjectItem::ObjectItem;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace lexivet::gui
