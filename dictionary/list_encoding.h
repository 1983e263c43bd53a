// Word lists written in another encoding than UTF-8 (Debian's Swedish and Norwegian lists are in
// ISO-8859-1), made UTF-8 with ICU's converters before their lines are read.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "host/result.h"

namespace lexivet::dictionary {

// Whether `encoding` names UTF-8 (or is empty, which means UTF-8): such a list is read as it is.
[[nodiscard]] bool isUtf8Encoding(std::string_view encoding);

// The bytes in `encoding` as UTF-8; refused for an encoding ICU does not know or bytes that are
// not in it ("byte N is not ISO-8859-1"; N counts from 1).
[[nodiscard]] host::Result<void> toUtf8From(std::string_view encoding, std::string_view bytes,
                                            std::string& utf8);

// The whole file in `encoding`, as UTF-8; refused, naming the file, when it cannot be read or
// converted.
[[nodiscard]] host::Result<void> readAsUtf8(const std::filesystem::path& file,
                                            std::string_view encoding, std::string& utf8);

}  // namespace lexivet::dictionary
