/*
 * Opens libpq at run time with dlopen, fills a table of function pointers from it and keeps the
 * outcome for the whole process. libPq() and libPqError() both go through loadedOnce(), so
 * whichever is called first does the loading and the other reads the same result. A failure is
 * kept as well: neither call tries again, and a later change to the environment variable has no
 * effect.
 */
#include "host/libpq_library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string_view>

namespace lexivet::host {

namespace {

struct Loaded {
  LibPq functions;
  bool complete = false;
  std::string error;
};

std::string needsLibPq(std::string_view why) {
  return "the team server needs libpq (package libpq5), " + std::string(why);
}

// Whether the loader's reason is that the file itself is missing, rather than a library it
// needs or a function it lacks.
bool fileIsMissing(const std::string& file, const char* reason) {
  // The loader starts its message with the file it could not open. For libpq.so.5 itself the
  // prefix matches; a message starting with libssl.so.3 fails the test, and load() then passes the
  // loader's own words on.
  return reason != nullptr &&
         std::string_view(reason).starts_with(file + ": cannot open shared object file");
}

template <typename Function>
bool resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

Loaded load() {
  Loaded loaded;
  const char* named = std::getenv(kLibPqVariable);
  // A variable that is set but empty counts as unset.
  const std::string file = named != nullptr && *named != '\0' ? named : kLibPqFile;
  // Never closed: libpq and the TLS libraries it pulls in do not expect to be unloaded.
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = dlerror();
    loaded.error = fileIsMissing(file, reason)
                       ? needsLibPq("which is not installed")
                       : needsLibPq("which cannot be loaded: " +
                                    std::string(reason != nullptr ? reason : file));
    return loaded;
  }
  LibPq& f = loaded.functions;
  // Each member is looked up by its own name, so that no name can be paired with another's type.
#define LEXIVET_RESOLVE(name) resolve(library, #name, f.name)
  // The chain stops at the first function that is not found, so the dlerror() below speaks of that
  // one. The pointers after it stay null, which is why `complete` is checked before the table is
  // handed out.
  const bool complete =
      LEXIVET_RESOLVE(PQconnectdbParams) && LEXIVET_RESOLVE(PQstatus) &&
      LEXIVET_RESOLVE(PQerrorMessage) && LEXIVET_RESOLVE(PQhost) && LEXIVET_RESOLVE(PQport) &&
      LEXIVET_RESOLVE(PQdb) && LEXIVET_RESOLVE(PQbackendPID) &&
      LEXIVET_RESOLVE(PQsetNoticeProcessor) && LEXIVET_RESOLVE(PQreset) &&
      LEXIVET_RESOLVE(PQfinish) && LEXIVET_RESOLVE(PQexec) && LEXIVET_RESOLVE(PQexecParams) &&
      LEXIVET_RESOLVE(PQresultStatus) && LEXIVET_RESOLVE(PQresultErrorField) &&
      LEXIVET_RESOLVE(PQntuples) && LEXIVET_RESOLVE(PQnfields) && LEXIVET_RESOLVE(PQgetisnull) &&
      LEXIVET_RESOLVE(PQgetvalue) && LEXIVET_RESOLVE(PQgetlength) && LEXIVET_RESOLVE(PQclear) &&
      LEXIVET_RESOLVE(PQconsumeInput) && LEXIVET_RESOLVE(PQnotifies) &&
      LEXIVET_RESOLVE(PQfreemem) && LEXIVET_RESOLVE(PQsendQueryParams) &&
      LEXIVET_RESOLVE(PQgetResult) && LEXIVET_RESOLVE(PQisBusy) && LEXIVET_RESOLVE(PQsocket) &&
      LEXIVET_RESOLVE(PQflush) && LEXIVET_RESOLVE(PQresetStart) && LEXIVET_RESOLVE(PQresetPoll) &&
      LEXIVET_RESOLVE(PQconninfoParse) && LEXIVET_RESOLVE(PQconninfoFree) &&
      LEXIVET_RESOLVE(PQsetnonblocking) && LEXIVET_RESOLVE(PQtransactionStatus);
#undef LEXIVET_RESOLVE
  if (!complete) {
    const char* reason = dlerror();
    loaded.error = needsLibPq("which cannot be loaded: " +
                              std::string(reason != nullptr ? reason : "a function is missing"));
    return loaded;
  }
  loaded.complete = true;
  return loaded;
}

const Loaded& loadedOnce() {
  // A function-local static is initialised once even when several threads arrive together; the
  // others wait for load() to finish.
  static const Loaded loaded = load();
  return loaded;
}

}  // namespace

const LibPq* libPq() {
  const Loaded& loaded = loadedOnce();
  return loaded.complete ? &loaded.functions : nullptr;
}

const std::string& libPqError() {
  return loadedOnce().error;
}

}  // namespace lexivet::host
