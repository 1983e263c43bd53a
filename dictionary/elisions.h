// The elided words of a language (French l', qu', Italian dell'): a word that begins with one
// of them is looked up by what follows it, as a word list holds élève but never l'élève.
#pragma once

#include <optional>
#include <vector>

#include "host/text.h"

namespace lexivet::dictionary {

class Elisions {
 public:
  Elisions() = default;
  // Each elision with the apostrophe that ends it, in any case and with any apostrophe.
  explicit Elisions(const std::vector<host::Text>& elisions);

  // What follows the elision that `word` (in lookup form: see lookupForm) begins with, its
  // letter case aside; nullopt when it begins with none, or when nothing follows it.
  [[nodiscard]] std::optional<host::TextView> rest(host::TextView word) const;

 private:
  std::vector<host::Text> elisions_;  // in lookup form and lower case
};

}  // namespace lexivet::dictionary
