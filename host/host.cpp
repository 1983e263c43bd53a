/*
 * Ties the tables to the form engine and opens forms from a file or a ready definition, with the
 * methods registered under the name the definition gives.
 */
#include "host/host.h"

namespace lexivet::host {

// The two members refer to each other: the callback reaches forms_ through this, so it must not
// run before forms_ is built.
Host::Host(FrontEnd& frontEnd, HostSettings settings)
    : tables_(std::move(settings.privateDirectory),
              [this](const Failure& failure) { forms_.report(failure); }),
      forms_(frontEnd, tables_) {
  forms_.setFullHeight(settings.fullHeight);
}

void Host::registerMethods(const std::string& name, MethodsFactory factory) {
  methods_[name] = std::move(factory);
}

std::shared_ptr<Form> Host::openFormFile(const std::filesystem::path& file) {
  auto definition = loadFormFile(file);
  if (!definition) {
    forms_.report({"open", file.string(), definition.why()});
    return nullptr;
  }
  return openForm(*definition, hostPathOf(std::filesystem::absolute(file)));
}

std::shared_ptr<Form> Host::openForm(const FormDefinition& definition, Text hostFileName) {
  MethodsFactory factory;
  if (!definition.methods.empty()) {
    const auto it = methods_.find(definition.methods);
    if (it == methods_.end()) {
      // An unknown name is reported but doesn't stop the opening: factory stays empty and the form
      // opens without methods.
      forms_.report({"open", definition.name, "no form methods named " + definition.methods});
    } else {
      factory = it->second;
    }
  }
  return forms_.openForm(definition, std::move(hostFileName), [&](Form& form) {
    if (factory) form.setMethods(factory(*this, form));
  });
}

}  // namespace lexivet::host
