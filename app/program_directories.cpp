/*
 * Decides once whether the running program lies inside the build tree, and from that shared answer
 * picks the languages folder and the default checker directory.
 */
#include "app/program_directories.h"

#include "dictionary/installed_languages.h"

namespace lexivet::app {

namespace {

namespace fs = std::filesystem;

struct ProgramPlace {
  bool inBuildTree = false;
  fs::path share;  // prefix/share/lexivet, for a program in prefix/bin
};

ProgramPlace findProgramPlace() {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  ProgramPlace place;
  // A program at /opt/x/bin/tool gives /opt/x/share/lexivet: lexically_normal folds bin/.. away
  // without asking the disk.
  place.share = (program.parent_path() / ".." / "share" / "lexivet").lexically_normal();
  const fs::path build = fs::canonical(LEXIVET_BUILD_TREE, ec);
  if (ec) return place;
  const fs::path inside = fs::canonical(program, ec).lexically_relative(build);
  // A relative path that begins with .. leads out of the build tree, and an empty one means there
  // is none; a failed canonical counts as outside too.
  place.inBuildTree = !ec && !inside.empty() && *inside.begin() != "..";
  return place;
}

// Where the program lies does not change while it runs.
const ProgramPlace& programPlace() {
  static const ProgramPlace place = findProgramPlace();
  return place;
}

}  // namespace

fs::path languagesFolder() {
  const ProgramPlace& place = programPlace();
  return dictionary::languagesFolder(place.inBuildTree ? fs::path(LEXIVET_LANGUAGES_DIR)
                                                       : place.share);
}

fs::path defaultCheckerDirectory() {
  const ProgramPlace& place = programPlace();
  return place.inBuildTree ? fs::path(LEXIVET_CHECKER_DIR) : place.share / "en-US";
}

}  // namespace lexivet::app
