/*
 * Hides the named object and shows it again, in that order so that it ends visible.
 */
#include "checker/press_effect.h"

#include "checker/checker.h"

namespace lexivet::checker {

void pressEffect(Checker& c, std::string_view raisedButton) {
  const host::UiHandle button = c.object(raisedButton);
  button.setVisible(false);
  button.setVisible(true);
}

}  // namespace lexivet::checker
