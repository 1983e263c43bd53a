/*
 * Ties a checker form to its code: the registered factory makes a Checker, whose constructor binds
 * the form's events to free handler functions and its buttons to the check run. Code that holds
 * only a host form gets back to that Checker by casting the form's methods, and gets nothing when
 * they are of another type.
 */
#include "checker/checker.h"

#include "checker/change_to_field.h"
#include "checker/form_events.h"

namespace lexivet::checker {

using host::EventKind;

Checker::Checker(host::Host& host, host::Form& form) : check::CheckerForm(host) {
  bindHandlers(form);
}

void Checker::bindHandlers(host::Form& form) {
  auto bind = [&](std::string_view object, EventKind kind, auto* handler) {
    // The stored handler outlives this call, so it copies `this` and the function pointer; the
    // Checker must stay at its address while the form can raise events.
    form.on(object, kind, [this, handler](host::Event& event) { handler(*this, event); });
  };
  bind("", EventKind::open, &open);
  bind("", EventKind::arrive, &arrive);
  bind("", EventKind::setFocus, &setFocus);
  bind("", EventKind::removeFocus, &removeFocus);
  bind("", EventKind::close, &close);
  // The buttons drive the check through the run, as every other command does.
  form.on("b1", EventKind::mouseDown, [this](host::Event&) { run().lightningPressed(); });
  // The command's result is dropped, since a mouse handler has no caller to return it to.
  form.on("b3", EventKind::mouseDown,
          [this](host::Event&) { static_cast<void>(run().changeOrSkipPressed()); });
  form.on("B11", EventKind::mouseDown,
          [this](host::Event&) { static_cast<void>(run().addPressed()); });
  bind("f2", EventKind::keyPhysical, &changeToFieldKey);
  bind("f2", EventKind::mouseRightDown, &dropRightButton);
  bind("f2", EventKind::mouseRightUp, &dropRightButton);
}

void Checker::pressEffect(std::string_view raisedButton) {
  // The raised image hides, showing its sunken copy beneath, then covers it again.
  const host::UiHandle button = object(raisedButton);
  button.setVisible(false);
  button.setVisible(true);
}

check::CheckRun* checkRunOf(const host::Form& form) {
  auto* c = dynamic_cast<Checker*>(form.methods());
  return c != nullptr ? &c->run() : nullptr;
}

std::optional<std::string> stateValueOf(const host::Form& form, std::string_view name) {
  auto* c = dynamic_cast<Checker*>(form.methods());
  if (c == nullptr) return std::nullopt;
  return c->stateValue(name);
}

void registerChecker(host::Host& host) {
  // Makes a new Checker for the given form and hands its ownership to the host.
  host.registerMethods(kCheckerMethods, [](host::Host& h, host::Form& form) {
    return std::make_unique<Checker>(h, form);
  });
}

}  // namespace lexivet::checker
