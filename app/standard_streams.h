// Descriptors 0 to 2 as the tools find them at start-up. A closed one is noted and held by
// /dev/null, so that no file the tool opens later takes its number and is read or written as
// standard input or output.
#pragma once

namespace lexivet::cli {

struct StandardStreams {
  bool inputClosed = false;
  bool outputClosed = false;
};

// To be called before anything opens a file.
[[nodiscard]] StandardStreams claimStandardStreams();

}  // namespace lexivet::cli
