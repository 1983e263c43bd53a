/*
 * Each failure is kept with the line number read through line_ when it is reported, and leaves
 * once a seen status equals its shown text.
 */
#include "app/scenario/reported_failures.h"

#include <algorithm>

#include "host/failure.h"

namespace lexivet::scenario {

void ReportedFailures::failureReported(const host::Failure& failure) {
  const std::string said = host::describe(failure);
  unseen_.push_back({line_, said, failure.plain.empty() ? said : failure.plain});
}

void ReportedFailures::seen(const std::string& status) {
  std::erase_if(unseen_, [&](const Reported& r) { return r.shown == status; });
}

}  // namespace lexivet::scenario
