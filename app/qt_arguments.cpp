#include "app/qt_arguments.h"

#include <algorithm>
#include <string_view>

namespace lexivet::app {

namespace {

// QGuiApplication's and QApplication's, and those of X11.
constexpr std::string_view kTakingValues[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "style",         "stylesheet"};
constexpr std::string_view kFlags[] = {"reverse", "widgetcount"};
// Those that Qt also takes as NAME=VALUE, or only so.
constexpr std::string_view kWithEquals[] = {"style", "stylesheet", "qmljsdebugger"};

bool among(std::string_view name, const auto& names) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

}  // namespace

std::vector<const char*> withoutQtOptions(int argc, const char* const* argv) {
  std::vector<const char*> kept;
  for (int i = 0; i < argc; ++i) {
    std::string_view argument = argv[i];
    // Qt takes its options wherever they stand, after a "--" as well.
    if (i == 0 || argument.size() < 2 || argument.front() != '-') {
      kept.push_back(argv[i]);
      continue;
    }
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    const std::size_t equals = argument.find('=');
    if (equals != std::string_view::npos) {
      if (among(argument.substr(0, equals), kWithEquals)) continue;
    } else if (among(argument, kFlags)) {
      continue;
    } else if (among(argument, kTakingValues)) {
      ++i;  // its value
      continue;
    }
    kept.push_back(argv[i]);
  }
  return kept;
}

}  // namespace lexivet::app
