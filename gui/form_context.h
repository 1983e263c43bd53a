// What the widgets of one form share: the engine they forward input to, the form they show, where
// its images lie, and how large a bitmap's pixel is on this host.
#pragma once

#include <filesystem>

#include "host/form_engine.h"

namespace lexivet::gui {

struct FormContext {
  host::FormEngine* engine;
  host::Form* form;
  std::filesystem::path directory;
  int twipsPerImagePixel = host::kTwipsPerPixel;

  [[nodiscard]] bool isActive() const { return engine->activeForm().get() == form; }
};

}  // namespace lexivet::gui
