// What the widgets of one form share: the engine they forward input to, the form they show, where
// its images lie, how large a bitmap's pixel is on this host, and how the keys go back to the
// forms.
#pragma once

#include <filesystem>
#include <functional>

#include "host/form_engine.h"

namespace lexivet::gui {

struct FormContext {
  host::FormEngine* engine;
  host::Form* form;
  std::filesystem::path directory;
  int twipsPerImagePixel = host::kTwipsPerPixel;
  // Gives the keyboard back to the engine's active form, after a menu of the widget's own.
  std::function<void()> focusActiveForm;

  [[nodiscard]] bool isActive() const { return engine->activeForm().get() == form; }
};

}  // namespace lexivet::gui
