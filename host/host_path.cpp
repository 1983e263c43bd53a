/*
 * Converts between host paths, written with backslashes and aliases, and native file paths. The
 * alias tests share startsWithAlias, which ignores letter case. A team path has to be recognised
 * with teamTableOf before nativePathOf or tableFileOf sees it, because those two treat ":TEAM:" as
 * plain text and resolve only ":PRIV:". Nothing here opens a table.
 */
#include "host/host_path.h"

#include <cstdlib>

namespace lexivet::host {

namespace {

constexpr std::u32string_view kPrivateAlias = U":PRIV:";
constexpr std::u32string_view kTeamAlias = U":TEAM:";

bool startsWithAlias(TextView hostPath, std::u32string_view alias) {
  return hostPath.size() >= alias.size() &&
         equalsIgnoringCase(hostPath.substr(0, alias.size()), alias);
}

}  // namespace

bool isFullHostPath(TextView hostPath) {
  return (!hostPath.empty() && hostPath.front() == kHostSeparator) ||
         (hostPath.size() > 1 && hostPath[1] == U':') || startsWithAlias(hostPath, kPrivateAlias) ||
         startsWithAlias(hostPath, kTeamAlias);
}

std::optional<std::string> teamTableOf(TextView hostPath) {
  if (!startsWithAlias(hostPath, kTeamAlias)) return std::nullopt;
  TextView name = hostPath.substr(kTeamAlias.size());
  // The strict size test keeps a bare ".db" as the name instead of leaving nothing;
  // ":TEAM:words.DB" gives "words".
  if (name.size() > 3 && equalsIgnoringCase(name.substr(name.size() - 3), U".db")) {
    name.remove_suffix(3);
  }
  return toUtf8(name);
}

Text tablePathOfArgument(const std::string& argument) {
  const Text written = text(argument);
  if (startsWithAlias(written, kTeamAlias) || startsWithAlias(written, kPrivateAlias)) {
    return written;
  }
  return hostPathOf(std::filesystem::absolute(argument));
}

Text hostPathOf(const std::filesystem::path& native) {
  Text out = text(native.generic_string());
  for (char32_t& c : out) {
    if (c == U'/') c = kHostSeparator;
  }
  return out;
}

std::filesystem::path nativePathOf(TextView hostPath, const std::filesystem::path& privateDir) {
  std::filesystem::path base;
  TextView rest = hostPath;
  if (startsWithAlias(rest, kPrivateAlias)) {
    base = privateDir;
    // The separators after the alias must go as well: joining `base` with a tail that starts with
    // a slash would discard `base`.
    rest.remove_prefix(kPrivateAlias.size());
    while (!rest.empty() && rest.front() == kHostSeparator) rest.remove_prefix(1);
  }
  Text generic(rest);
  for (char32_t& c : generic) {
    if (c == kHostSeparator) c = U'/';
  }
  const std::filesystem::path tail(toUtf8(generic));
  return base.empty() ? tail : base / tail;
}

std::filesystem::path tableFileOf(TextView hostPath, const std::filesystem::path& privateDir) {
  std::filesystem::path file = nativePathOf(hostPath, privateDir);
  Text extension = text(file.extension().string());
  // Appends rather than replaces: "words.v2" becomes "words.v2.db", while "words.DB" stays as it
  // is.
  if (!equalsIgnoringCase(extension, U".db")) file += ".db";
  return file;
}

std::filesystem::path defaultPrivateDirectory() {
  // An empty variable counts as unset; it would otherwise give a path relative to the working
  // directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::filesystem::path(xdg) / "lexivet" / "private";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "lexivet" / "private";
  }
  return std::filesystem::temp_directory_path() / "lexivet" / "private";
}

}  // namespace lexivet::host
