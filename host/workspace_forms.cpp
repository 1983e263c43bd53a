#include "host/workspace_forms.h"

#include <algorithm>

namespace lexivet::host {

WorkspaceForms::WorkspaceForms(Host& host) : host_(host) {
  host_.forms().addListener(this);
}

WorkspaceForms::~WorkspaceForms() {
  host_.forms().removeListener(this);
}

bool WorkspaceForms::open(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec) && entry.path().extension() == ".lxf") {
      files.push_back(entry.path());
    }
  }
  if (ec) {
    host_.forms().report({"open workspace", folder.string(), ec.message()});
    return false;
  }
  if (files.empty()) {
    host_.forms().report({"open workspace", folder.string(), "no form files (*.lxf) there"});
    return false;
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    const std::shared_ptr<Form> form = host_.openFormFile(file);
    if (form && !form->definition().table.empty()) {
      bindings_.push_back(std::make_unique<RecordBinding>(host_.forms(), host_.tables(), *form));
    }
  }
  return true;
}

RecordBinding* WorkspaceForms::bindingOf(const Form& form) const {
  for (const auto& binding : bindings_) {
    if (&binding->form() == &form) return binding.get();
  }
  return nullptr;
}

RecordBinding* WorkspaceForms::frontmost() const {
  for (const auto& form : host_.forms().forms()) {
    if (RecordBinding* binding = bindingOf(*form)) return binding;
  }
  return nullptr;
}

Form* WorkspaceForms::postAll() {
  for (const auto& binding : bindings_) {
    if (!binding->post()) return &binding->form();
  }
  return nullptr;
}

void WorkspaceForms::formClosing(Form& form) {
  const auto it = std::find_if(bindings_.begin(), bindings_.end(),
                               [&](const auto& binding) { return &binding->form() == &form; });
  if (it == bindings_.end()) return;
  (*it)->post();
  bindings_.erase(it);
}

}  // namespace lexivet::host
