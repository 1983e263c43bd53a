#include "checker/own_directory.h"

#include <gtest/gtest.h>

namespace lexivet::checker {
namespace {

TEST(OwnDirectory, IsEveryPieceButTheFileName) {
  struct Case {
    std::u32string_view fileName;
    std::u32string_view directory;
  };
  const Case cases[] = {
      {U"C:\\TOOLS\\CHECK\\lexivet.lxf", U"C:\\TOOLS\\CHECK\\"},
      {U"C:\\lexivet.lxf", U"C:\\"},
      {U"lexivet.lxf", U""},
      // A POSIX path keeps its leading separator through the empty first piece.
      {U"\\tmp\\ws\\lexivet.lxf", U"\\tmp\\ws\\"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ownDirectoryOf(c.fileName), c.directory) << host::toUtf8(c.fileName);
  }
}

}  // namespace
}  // namespace lexivet::checker
