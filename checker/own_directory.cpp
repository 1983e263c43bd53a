/*
 * Cuts the path at its backslashes and rejoins all but the last piece, so `x\y.lxf` gives `x\`.
 */
#include "checker/own_directory.h"

namespace lexivet::checker {

host::Text ownDirectoryOf(host::TextView fileName) {
  const std::vector<host::Text> fullpath = host::breakapart(fileName, U"\\");
  host::Text getname;
  // Starting at 1 avoids `size() - 1`, which would wrap on an empty list.
  for (std::size_t i9 = 1; i9 < fullpath.size(); ++i9) {
    getname += fullpath[i9 - 1];
    getname += U'\\';
  }
  return getname;
}

}  // namespace lexivet::checker
