// The forms of a workspace: a folder of form files and the tables they show. Each form that
// names a table is open over it through a record binding for as long as the form is open.
#pragma once

#include <filesystem>
#include <memory>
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
  // holds none or cannot be read.
  bool open(const std::filesystem::path& folder);

  [[nodiscard]] RecordBinding* bindingOf(const Form& form) const;
  // The binding of the frontmost open form that shows a table, where the record commands act.
  [[nodiscard]] RecordBinding* frontmost() const;
  // Posts every form's changes; the first form whose change its table refused, else nullptr.
  [[nodiscard]] Form* postAll();

  // A form closed by its methods still gets its changes posted.
  void formClosing(Form& form) override;

 private:
  Host& host_;
  std::vector<std::unique_ptr<RecordBinding>> bindings_;
};

}  // namespace lexivet::host
