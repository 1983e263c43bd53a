/*
 * Opens the form files of a folder and ties each form that names a table to a RecordBinding. It
 * listens to the host's forms: a form's closing and a field's change are put to its binding, and
 * formClosing drops the binding. The bindings are owned here, and the other methods look them up
 * by form or go through them all.
 */
#include "host/workspace_forms.h"

#include <algorithm>

#include "host/host_path.h"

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
  // Only the folder itself is read, not those below it.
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
  // Directory order is unspecified; sorting makes the order of opening the same each time.
  std::sort(files.begin(), files.end());
  folder_ = std::filesystem::absolute(folder).lexically_normal();
  for (const auto& file : files) {
    // A form already open is only raised, so it gets no second binding. A file that does not open
    // is passed over, and the rest go on.
    if (const std::shared_ptr<Form> open = formOpenFrom(file)) {
      host_.forms().bringToTop(*open);
    } else if (const std::shared_ptr<Form> form = host_.openFormFile(file)) {
      bind(*form);
    }
  }
  return true;
}

std::string WorkspaceForms::name() const {
  // "demo/" and "demo/." name the same folder as "demo".
  return (folder_.has_filename() ? folder_ : folder_.parent_path()).filename().string();
}

std::shared_ptr<Form> WorkspaceForms::formOpenFrom(const std::filesystem::path& file) const {
  for (const auto& form : host_.forms().forms()) {
    std::error_code ec;
    // Asks whether both paths lead to the same file, however they are spelled. An error counts as
    // no match.
    if (std::filesystem::equivalent(nativePathOf(form->fileName(), {}), file, ec)) return form;
  }
  return nullptr;
}

// The pointer stays good while bindings_ grows, since each binding is allocated on its own, but
// ends with the form's closing.
RecordBinding* WorkspaceForms::bind(Form& form) {
  if (form.definition().table.empty()) return nullptr;
  bindings_.push_back(std::make_unique<RecordBinding>(host_.forms(), host_.tables(), form));
  return bindings_.back().get();
}

// False only when endEdit() gives it; a refused start shows its reason and still returns true.
bool WorkspaceForms::setEditMode(RecordBinding& binding, bool on) {
  if (!on) return binding.endEdit();
  // Refused up front, before anything is typed that could not be kept.
  if (auto editable = binding.editable(); !editable) {
    host_.forms().message(text(editable.why()));
    return true;
  }
  host_.forms().beginEdit(binding.form());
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

bool WorkspaceForms::retryWaitingPosts() {
  bool posted = false;
  for (const auto& binding : bindings_) {
    // Goes on after a success, so that each waiting post gets its try.
    if (binding->postWaits() && binding->retryWaitingPost()) posted = true;
  }
  return posted;
}

Form* WorkspaceForms::postAll() {
  for (const auto& binding : bindings_) {
    // Stops at the first form whose post fails and returns it; those before it have posted.
    if (!binding->post()) return &binding->form();
  }
  return nullptr;
}

bool WorkspaceForms::formMayClose(Form& form) {
  RecordBinding* binding = bindingOf(form);
  // A form without a binding has nothing to post and may close.
  return binding == nullptr || binding->post();
}

bool WorkspaceForms::fieldMayChange(Form& form, UiObject& field) {
  RecordBinding* binding = bindingOf(form);
  return binding == nullptr || binding->mayChange(field);
}

void WorkspaceForms::formClosing(Form& form) {
  std::erase_if(bindings_, [&](const auto& binding) { return &binding->form() == &form; });
}

}  // namespace lexivet::host
