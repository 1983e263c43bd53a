// The forms of a workspace: a folder of form files and the tables they show. Each form that
// names a table is open over it through a record binding for as long as the form is open.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/record_binding.h"

namespace lexivet::host {

class WorkspaceForms final : public EngineListener {
 public:
  explicit WorkspaceForms(Host& host);
  ~WorkspaceForms() override;
  WorkspaceForms(const WorkspaceForms&) = delete;
  WorkspaceForms& operator=(const WorkspaceForms&) = delete;

  // Opens every form file (*.lxf) in `folder`, in name order; false, reported, when the folder
  // holds none or cannot be read. A form whose file is open already comes to the top instead,
  // so that no table is shown by two copies of one form.
  bool open(const std::filesystem::path& folder);
  // The name of the folder opened last; empty before any.
  [[nodiscard]] std::string name() const;

  // Shows an open form's table through a binding of its own; nullptr when it names none.
  RecordBinding* bind(Form& form);
  [[nodiscard]] RecordBinding* bindingOf(const Form& form) const;
  // The binding of the frontmost open form that shows a table, where the record commands act.
  [[nodiscard]] RecordBinding* frontmost() const;
  // Posts every form's changes; the first form whose change its table refused, else nullptr.
  [[nodiscard]] Form* postAll();
  // Posts again each change that its table left unanswered; true when one was posted now.
  bool retryWaitingPosts();

  // Edit mode on or off for the form, as the record commands set it; false, still in edit
  // mode, when leaving it posted a change that the table refused.
  bool setEditMode(RecordBinding& binding, bool on);

  // A form closes only once its changes are posted: one that its table refuses keeps it open,
  // however the close was asked for.
  bool formMayClose(Form& form) override;
  void formClosing(Form& form) override;
  // A bound field changes only once its record's lock is had.
  bool fieldMayChange(Form& form, UiObject& field) override;

 private:
  [[nodiscard]] std::shared_ptr<Form> formOpenFrom(const std::filesystem::path& file) const;

  Host& host_;
  std::filesystem::path folder_;
  std::vector<std::unique_ptr<RecordBinding>> bindings_;
};

}  // namespace lexivet::host
