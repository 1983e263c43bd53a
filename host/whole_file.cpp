#include "host/whole_file.h"

#include <unistd.h>

#include <fstream>
#include <system_error>

namespace lexivet::host {

bool writeWholeFile(const std::filesystem::path& file, std::string_view contents,
                    std::string& error) {
  const std::filesystem::path writing =
      file.parent_path() / ("." + file.filename().string() + "." + std::to_string(::getpid()));
  std::error_code ec;
  {
    std::ofstream out(writing, std::ios::binary | std::ios::trunc);
    out << contents;
    out.flush();
    if (!out) {
      error = "cannot write " + writing.string();
      std::filesystem::remove(writing, ec);
      return false;
    }
  }
  std::filesystem::rename(writing, file, ec);
  if (ec) {
    error = "cannot write " + file.string() + ": " + ec.message();
    std::filesystem::remove(writing, ec);
    return false;
  }
  return true;
}

}  // namespace lexivet::host
