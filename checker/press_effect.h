#pragma once

#include <string_view>

namespace lexivet::checker {

class Checker;

// The raised image hides, showing its sunken copy beneath, then covers it again.
void pressEffect(Checker& c, std::string_view raisedButton);

}  // namespace lexivet::checker
