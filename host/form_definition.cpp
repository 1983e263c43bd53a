#include "host/form_definition.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace lexivet::host {

namespace {

using nlohmann::json;

std::optional<ObjectClass> classNamed(const std::string& name) {
  if (name == "Field") return ObjectClass::Field;
  if (name == "Bitmap") return ObjectClass::Bitmap;
  if (name == "Box") return ObjectClass::Box;
  return std::nullopt;
}

Geometry geometryOf(const json& j) {
  return Geometry{j.at(0).get<int>(), j.at(1).get<int>(), j.at(2).get<int>(), j.at(3).get<int>()};
}

json arrayOf(const Geometry& g) {
  return json::array({g.x, g.y, g.width, g.height});
}

}  // namespace

std::optional<FormDefinition> parseFormDefinition(std::string_view text, std::string& error) {
  try {
    const json j = json::parse(text);
    FormDefinition form;
    form.name = j.at("form").get<std::string>();
    form.title = host::text(j.value("title", form.name));
    form.methods = j.value("methods", "");
    form.table = j.value("table", "");
    if (j.contains("page")) {
      const json& page = j.at("page");
      form.pageName = page.value("name", form.pageName);
      form.pageWidth = page.value("width", form.pageWidth);
      form.pageHeight = page.value("height", form.pageHeight);
      if (page.contains("colour")) {
        form.pageRed = page.at("colour").at(0).get<int>();
        form.pageGreen = page.at("colour").at(1).get<int>();
        form.pageBlue = page.at("colour").at(2).get<int>();
      }
    }
    if (j.contains("window")) form.window = geometryOf(j.at("window"));
    for (const json& o : j.at("objects")) {
      ObjectDefinition object;
      object.name = o.at("name").get<std::string>();
      const auto cls = classNamed(o.at("class").get<std::string>());
      if (!cls) {
        error = "object " + object.name + ": unknown class " + o.at("class").get<std::string>();
        return std::nullopt;
      }
      object.cls = *cls;
      object.geometry = geometryOf(o.at("geometry"));
      object.image = o.value("image", "");
      object.readonly = o.value("readonly", false);
      object.visible = o.value("visible", true);
      object.multiline = o.value("multiline", false);
      object.column = o.value("column", "");
      object.text = host::text(o.value("text", ""));
      form.objects.push_back(std::move(object));
    }
    return form;
  } catch (const json::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

std::optional<FormDefinition> loadFormFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return parseFormDefinition(buffer.str(), error);
}

std::string formFileText(const FormDefinition& form) {
  json j;
  j["form"] = form.name;
  j["title"] = toUtf8(form.title);
  if (!form.methods.empty()) j["methods"] = form.methods;
  if (!form.table.empty()) j["table"] = form.table;
  j["page"] = {{"name", form.pageName},
               {"width", form.pageWidth},
               {"height", form.pageHeight},
               {"colour", json::array({form.pageRed, form.pageGreen, form.pageBlue})}};
  j["window"] = arrayOf(form.window);
  j["objects"] = json::array();
  for (const ObjectDefinition& o : form.objects) {
    json object = {{"name", o.name},
                   {"class", std::string(className(o.cls))},
                   {"geometry", arrayOf(o.geometry)}};
    if (!o.image.empty()) object["image"] = o.image;
    if (o.readonly) object["readonly"] = true;
    if (!o.visible) object["visible"] = false;
    if (o.multiline) object["multiline"] = true;
    if (!o.column.empty()) object["column"] = o.column;
    if (!o.text.empty()) object["text"] = toUtf8(o.text);
    j["objects"].push_back(std::move(object));
  }
  return j.dump(2) + "\n";
}

}  // namespace lexivet::host
