// A field's context menu as the engine keeps it: what a right click on a position of a field's
// text offers, and what choosing an item does, come from whoever knows (the host knows nothing
// of what the items mean). A front end shows the items; with none, the field's usual menu.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "host/text.h"

namespace lexivet::host {

class Form;
class UiObject;

struct ContextMenu {
  std::weak_ptr<Form> form;
  UiObject* field = nullptr;
  std::size_t position = 0;  // characters before the click
  std::vector<Text> items;
};

class ContextMenuSource {
 public:
  virtual ~ContextMenuSource() = default;
  // The items for a right click at `position`; none for the field's usual menu.
  [[nodiscard]] virtual std::vector<Text> contextItems(Form& form, UiObject& field,
                                                       std::size_t position) = 0;
  // Item `index` of `menu`, the items that contextItems gave for its click, was chosen.
  virtual void contextItemChosen(Form& form, const ContextMenu& menu, std::size_t index) = 0;
};

}  // namespace lexivet::host
