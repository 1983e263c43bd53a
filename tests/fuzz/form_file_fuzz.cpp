// Any bytes as a form file. Refusing them is a normal outcome, with a reason; a form that is
// taken is written again and read back unchanged, and opens and closes on the host.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "host/form_definition.h"
#include "host/host.h"
#include "host/temporary_directory.h"

namespace {

namespace host = lexivet::host;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // The host reports each refused form on standard error too; thousands a second drown the
  // fuzzer's own output.
  static const bool quiet = (std::cerr.rdbuf(nullptr), true);
  static host::TemporaryDirectory privateDirectory("lexivet-fuzz");
  static host::SilentFrontEnd frontEnd;
  static host::Host workspace(frontEnd, host::HostSettings{privateDirectory.path(), 768});
  (void)quiet;

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto form = host::parseFormDefinition(text);
  if (!form) {
    if (form.why().empty()) fail("a form file refused without a reason");
    return 0;
  }
  const auto reread = host::parseFormDefinition(host::formFileText(*form));
  if (!reread) fail("a form written again is refused");
  if (*reread != *form) fail("a form written again reads back otherwise");

  const auto opened = workspace.openForm(*form, U"\\fuzz\\form.lxf");
  if (!opened) fail("a form that was read does not open");
  workspace.forms().closeForm(*opened);
  // What opening reported (methods that are not registered) would pile up over the inputs.
  workspace.forms().clearStatusHistory();
  return 0;
}
