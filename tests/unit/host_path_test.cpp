/*
 * Checks the translation between native paths and the backslashed paths the host uses, and from a
 * table's host path to its file on disk.
 */
#include "host/host_path.h"

#include <gtest/gtest.h>

namespace lexivet::host {
namespace {

TEST(HostPath, NativePathsBecomeBackslashedHostPaths) {
  EXPECT_EQ(hostPathOf("/tmp/ws/lexivet.lxf"), U"\\tmp\\ws\\lexivet.lxf");
  EXPECT_EQ(hostPathOf("relative/x"), U"relative\\x");
}

TEST(HostPath, TablesResolveToTheirFiles) {
  const std::filesystem::path priv = "/home/u/.local/share/lexivet/private";
  struct Case {
    std::u32string_view hostPath;
    std::filesystem::path file;
  };
  // The :PRIV: prefix matches in either case, and .db is added when no such extension is there:
  // words1 becomes words1.db, while Words2.DB keeps its spelling.
  const Case cases[] = {
      {U":PRIV:custom", priv / "custom.db"},
      {U":PRIV:custom.db", priv / "custom.db"},
      {U":priv:custom", priv / "custom.db"},
      {U"\\tmp\\ws\\words1", "/tmp/ws/words1.db"},
      {U"\\tmp\\ws\\findobs.db", "/tmp/ws/findobs.db"},
      {U"\\tmp\\ws\\Words2.DB", "/tmp/ws/Words2.DB"},
      {U"words1", "words1.db"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tableFileOf(c.hostPath, priv), c.file) << toUtf8(c.hostPath);
  }
}

}  // namespace
}  // namespace lexivet::host
