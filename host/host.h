// The host: the form engine and the table engine together, with the settings they share and
// the form methods that form files may name.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "host/form_engine.h"
#include "host/host_path.h"
#include "host/table_engine.h"

namespace lexivet::host {

struct HostSettings {
  std::filesystem::path privateDirectory = defaultPrivateDirectory();
  int fullHeight = 768;
};

class Host;
using MethodsFactory = std::function<std::unique_ptr<FormMethods>(Host&, Form&)>;

class Host {
 public:
  Host(FrontEnd& frontEnd, HostSettings settings);

  [[nodiscard]] FormEngine& forms() { return forms_; }
  [[nodiscard]] TableEngine& tables() { return tables_; }

  // Form files naming `name` as their methods get what `factory` makes.
  void registerMethods(const std::string& name, MethodsFactory factory);

  // Opens the form that a form file describes; its file name is the file's host path.
  std::shared_ptr<Form> openFormFile(const std::filesystem::path& file);
  std::shared_ptr<Form> openForm(const FormDefinition& definition, Text hostFileName);

 private:
  TableEngine tables_;
  FormEngine forms_;
  std::map<std::string, MethodsFactory> methods_;
};

}  // namespace lexivet::host
