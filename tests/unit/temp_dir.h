// A folder of its own for one test, removed afterwards.
#pragma once

#include "host/temporary_directory.h"

namespace lexivet::testing {

class TempDir : public host::TemporaryDirectory {
 public:
  TempDir() : host::TemporaryDirectory("lexivet-test") {}
};

}  // namespace lexivet::testing
