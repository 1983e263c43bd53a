#include "enchant/module_place.h"

#include <dlfcn.h>

#include "dictionary/installed_languages.h"

namespace lexivet::enchant {

namespace {

namespace fs = std::filesystem;

// The module's own file, as the dynamic loader opened it, with its links followed.
fs::path moduleFile() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&moduleFile), &info) == 0 || info.dli_fname == nullptr) {
    return {};
  }
  std::error_code ec;
  fs::path file = fs::canonical(info.dli_fname, ec);
  return ec ? fs::path(info.dli_fname) : file;
}

fs::path findLanguagesFolder() {
  const fs::path module = moduleFile();
  std::error_code ec;
  const fs::path build = fs::canonical(LEXIVET_BUILD_TREE, ec);
  if (!ec && !module.empty()) {
    const fs::path inside = module.lexically_relative(build);
    if (!inside.empty() && *inside.begin() != "..") return LEXIVET_LANGUAGES_DIR;
  }
  return (module.parent_path() / LEXIVET_MODULE_TO_SHARE).lexically_normal();
}

}  // namespace

fs::path moduleLanguagesFolder() {
  // Where the module lies does not change while it is loaded.
  static const fs::path folder = findLanguagesFolder();
  return dictionary::languagesFolder(folder);
}

}  // namespace lexivet::enchant
