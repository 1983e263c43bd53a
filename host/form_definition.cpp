/*
 * Reads a form file's JSON into a FormDefinition and writes one back as text. Reading goes from
 * the top object down through the page and each entry of the objects array, and the helpers pass
 * the key's path along so that a refusal can name it. The first value that does not fit throws
 * BadForm, which parseFormDefinition turns into a refused Result. Writing leaves out optional
 * object members that hold their default, and reading puts the same defaults back. withTable edits
 * the text itself, to keep its layout where it can.
 */
#include "host/form_definition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "host/text.h"

namespace lexivet::host {

namespace {

using nlohmann::json;

// A value that the file may not hold; `message` names its key ("objects[2].geometry.width").
struct BadForm {
  std::string message;
};

// Does not return, so the code after a failed check may take the value as good;
// parseFormDefinition catches what is thrown here.
[[noreturn]] void refuse(const std::string& key, const std::string& what) {
  throw BadForm{key + ": " + what};
}

// The top level passes an empty parent, so its keys stand bare: "" and "window" give "window",
// while "page" and "width" give "page.width".
std::string keyPath(const std::string& parent, std::string_view name) {
  return parent.empty() ? std::string(name) : parent + "." + std::string(name);
}

// The library has separate types for signed, unsigned and floating numbers; all three fall to the
// default and read the same to a person.
std::string kindOf(const json& value) {
  switch (value.type()) {
    case json::value_t::string:
      return "a string";
    case json::value_t::boolean:
      return "true or false";
    case json::value_t::array:
      return "an array";
    case json::value_t::object:
      return "an object";
    case json::value_t::null:
      return "null";
    default:
      return "a number";
  }
}

// The member `name` of `object`, checked to be of the kind that `is` tests; nullptr when it is
// absent.
template <typename Test>
const json* optionalMember(const json& object, const std::string& parent, std::string_view name,
                           Test is, std::string_view expected) {
  const auto it = object.find(name);
  if (it == object.end()) return nullptr;
  // A member that is there but null counts as the wrong kind, not as absent, so it is refused
  // instead of taking a fallback.
  if (!(it.value().*is)()) {
    refuse(keyPath(parent, name), "expected " + std::string(expected) + ", got " + kindOf(*it));
  }
  // Points into `object`, so it is good only as long as the parsed document lives.
  return &*it;
}

template <typename Test>
const json& requiredMember(const json& object, const std::string& parent, std::string_view name,
                           Test is, std::string_view expected) {
  const json* value = optionalMember(object, parent, name, is, expected);
  // optionalMember has already refused a wrong kind, so nullptr can only mean an absent member.
  if (value == nullptr) refuse(keyPath(parent, name), "missing");
  return *value;
}

std::string stringOf(const json& object, const std::string& parent, std::string_view name,
                     std::string fallback) {
  const json* value = optionalMember(object, parent, name, &json::is_string, "a string");
  return value ? value->get<std::string>() : std::move(fallback);
}

std::string requiredString(const json& object, const std::string& parent, std::string_view name) {
  return requiredMember(object, parent, name, &json::is_string, "a string").get<std::string>();
}

bool flagOf(const json& object, const std::string& parent, std::string_view name, bool fallback) {
  const json* value = optionalMember(object, parent, name, &json::is_boolean, "true or false");
  return value ? value->get<bool>() : fallback;
}

// A whole number within [low, high], converted only once it is known to fit: a float such as
// 3.8e76 or an integer beyond int would otherwise be undefined or wrap. A float that is whole
// (330.0, as some writers give every number) is taken.
int wholeNumber(const json& value, const std::string& key, int low, int high) {
  if (!value.is_number()) refuse(key, "expected a whole number, got " + kindOf(value));
  const auto outOfRange = [&](const std::string& shown) {
    refuse(key, shown + " is out of range (" + std::to_string(low) + " to " + std::to_string(high) +
                    ")");
  };
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // A fraction is refused before the range is looked at: 330.5 stops here, while 3.8e76 is whole
    // and goes on to the range check.
    if (d != std::floor(d)) refuse(key, value.dump() + " is not a whole number");
    if (d < low || d > high) outOfRange(value.dump());
    return static_cast<int>(d);
  }
  // Beyond INT64_MAX an unsigned one would wrap on the way to a signed type.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high)) {
    outOfRange(value.dump());
  }
  // Negative numbers come this way too and fit a signed 64-bit value, so -5 is caught by the
  // comparison with `low`.
  const auto i = value.get<std::int64_t>();
  if (i < low || i > high) outOfRange(value.dump());
  return static_cast<int>(i);
}

// Only a value from the file is checked; the fallback is returned as it is.
int wholeNumberOf(const json& object, const std::string& parent, std::string_view name, int low,
                  int high, int fallback) {
  const auto it = object.find(name);
  return it == object.end() ? fallback : wholeNumber(*it, keyPath(parent, name), low, high);
}

// An array of exactly as many whole numbers as `names`, each named in a refusal.
template <std::size_t N>
std::array<int, N> wholeNumbers(const json& value, const std::string& key,
                                const std::array<const char*, N>& names, int low, int high) {
  std::string expected = std::to_string(N) + " whole numbers (";
  for (std::size_t i = 0; i < N; ++i) expected += (i ? ", " : "") + std::string(names[i]);
  expected += ")";
  if (!value.is_array()) refuse(key, "expected " + expected + ", got " + kindOf(value));
  // A list of another length is refused before its items are read: [192, 192] as a colour gives
  // "expected 3 whole numbers (red, green, blue), got 2".
  if (value.size() != N) {
    refuse(key, "expected " + expected + ", got " + std::to_string(value.size()));
  }
  std::array<int, N> out{};
  for (std::size_t i = 0; i < N; ++i) {
    // The item's name joins the key, so a bad second number in page.colour is reported as
    // page.colour.green.
    out[i] = wholeNumber(value[i], keyPath(key, names[i]), low, high);
  }
  return out;
}

// The order x, y, width, height is the one arrayOf writes, and the two must change together. The
// lower bound of 0 holds for all four, so a negative position is refused as well as a negative
// size.
Geometry geometryOf(const json& value, const std::string& key) {
  const auto [x, y, width, height] =
      wholeNumbers<4>(value, key, {"x", "y", "width", "height"}, 0, kMaxTwips);
  return Geometry{x, y, width, height};
}

// Compared letter for letter, so "field" is unknown. formFileText writes the class with className,
// so a new class needs its word here too, or a written file cannot be read back.
std::optional<ObjectClass> classNamed(const std::string& name) {
  if (name == "Field") return ObjectClass::Field;
  if (name == "Bitmap") return ObjectClass::Bitmap;
  if (name == "Box") return ObjectClass::Box;
  return std::nullopt;
}

// Name, class and geometry must be there. The other members fall back to the defaults given here,
// which have to match what formFileText leaves out; if the two part, an object changes on its way
// through a file.
ObjectDefinition objectOf(const json& o, const std::string& key) {
  if (!o.is_object()) refuse(key, "expected an object, got " + kindOf(o));
  ObjectDefinition object;
  object.name = requiredString(o, key, "name");
  const std::string cls = requiredString(o, key, "class");
  const auto known = classNamed(cls);
  if (!known) refuse(keyPath(key, "class"), "unknown class " + cls + " (Field, Bitmap or Box)");
  object.cls = *known;
  object.geometry = geometryOf(requiredMember(o, key, "geometry", &json::is_array, "an array"),
                               keyPath(key, "geometry"));
  object.image = stringOf(o, key, "image", "");
  object.readonly = flagOf(o, key, "readonly", false);
  object.visible = flagOf(o, key, "visible", true);
  object.multiline = flagOf(o, key, "multiline", false);
  object.column = stringOf(o, key, "column", "");
  object.text = host::text(stringOf(o, key, "text", ""));
  object.label = host::text(stringOf(o, key, "label", ""));
  return object;
}

// `form` and `objects` are the only required members, and an empty objects array is accepted. The
// defaults of FormDefinition serve as fallbacks: a page without a width keeps 9600, and a file
// without a window keeps 0, 0, 8100, 880.
FormDefinition formOf(const json& j) {
  // The whole document has no key to name, so this one is thrown without going through refuse.
  if (!j.is_object()) throw BadForm{"expected an object at the top, got " + kindOf(j)};
  FormDefinition form;
  form.name = requiredString(j, "", "form");
  // form.name has to be read first, as it stands in for a missing title.
  form.title = host::text(stringOf(j, "", "title", form.name));
  form.methods = stringOf(j, "", "methods", "");
  form.table = stringOf(j, "", "table", "");
  if (const json* page = optionalMember(j, "", "page", &json::is_object, "an object")) {
    form.pageName = stringOf(*page, "page", "name", form.pageName);
    form.pageWidth = wholeNumberOf(*page, "page", "width", 0, kMaxTwips, form.pageWidth);
    form.pageHeight = wholeNumberOf(*page, "page", "height", 0, kMaxTwips, form.pageHeight);
    if (const auto it = page->find("colour"); it != page->end()) {
      const auto [red, green, blue] =
          wholeNumbers<3>(*it, "page.colour", {"red", "green", "blue"}, 0, 255);
      form.pageRed = red;
      form.pageGreen = green;
      form.pageBlue = blue;
    }
  }
  if (const auto it = j.find("window"); it != j.end()) form.window = geometryOf(*it, "window");
  const json& objects = requiredMember(j, "", "objects", &json::is_array, "an array");
  for (std::size_t i = 0; i < objects.size(); ++i) {
    form.objects.push_back(objectOf(objects[i], "objects[" + std::to_string(i) + "]"));
  }
  return form;
}

json arrayOf(const Geometry& g) {
  return json::array({g.x, g.y, g.width, g.height});
}

}  // namespace

// json::parse throws json::exception on malformed text and formOf throws BadForm, which does not
// derive from it; each needs its own catch for both to end as a refusal.
Result<FormDefinition> parseFormDefinition(std::string_view text) {
  try {
    return formOf(json::parse(text));
  } catch (const BadForm& bad) {
    return refused(bad.message);
  } catch (const json::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 1, ...": the part after the tag.
    const std::string_view what = e.what();
    const std::size_t tag = what.starts_with('[') ? what.find("] ") : what.npos;
    return refused(std::string(tag == what.npos ? what : what.substr(tag + 2)));
  }
}

// An empty file opens well and gives an empty string, which the JSON parser then refuses.
Result<FormDefinition> loadFormFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return refused("cannot read " + file.string());
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return parseFormDefinition(buffer.str());
}

// The library's default object type sorts its keys, so members come out in alphabetical order
// whatever the order of the assignments.
std::string formFileText(const FormDefinition& form) {
  json j;
  j["form"] = form.name;
  // Written even when empty, because a missing title would be read back as the form's name.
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
    // Unlike the other flags, visible is true by default, so it is the false that has to be
    // written.
    if (!o.visible) object["visible"] = false;
    if (o.multiline) object["multiline"] = true;
    if (!o.column.empty()) object["column"] = o.column;
    if (!o.text.empty()) object["text"] = toUtf8(o.text);
    if (!o.label.empty()) object["label"] = toUtf8(o.label);
    j["objects"].push_back(std::move(object));
  }
  return j.dump(2) + "\n";
}

// Keeps the first spelling of a column and the order of the objects: fields bound to Word, Source
// and word give Word, Source. A column named on a Bitmap or a Box does not count.
std::vector<std::string> boundColumns(const FormDefinition& form) {
  std::vector<std::string> columns;
  for (const ObjectDefinition& object : form.objects) {
    if (object.cls != ObjectClass::Field || object.column.empty()) continue;
    const std::string wanted = lowerAscii(object.column);
    if (std::none_of(columns.begin(), columns.end(),
                     [&](const std::string& c) { return lowerAscii(c) == wanted; })) {
      columns.push_back(object.column);
    }
  }
  return columns;
}

Result<std::string> withTable(std::string_view formFile, std::string_view table) {
  // With exceptions turned off, text that does not parse gives a discarded value, which is no
  // object and is refused below.
  json form = json::parse(formFile, nullptr, false);
  if (!form.is_object()) return refused("not a form file");
  // What the result must mean: the old document with just its table changed. The edited text is
  // held against it at the end.
  json wanted = form;
  wanted["table"] = std::string(table);
  // The one value replaced in the text; should the text not say it so (an escape written
  // otherwise), the file is written anew.
  std::string text(formFile);
  if (const auto it = form.find("table"); it != form.end() && it->is_string()) {
    // The present value goes in as JSON writes it, with the characters special to a regex escaped:
    // a.b becomes a\.b, so that the dot matches only a dot.
    const std::regex named(
        "\"table\"\\s*:\\s*" +
        std::regex_replace(it->dump(), std::regex(R"([\^$.|?*+()\[\]{}\\])"), "\\$&"));
    if (std::smatch found; std::regex_search(text, found, named)) {
      // Only the first match is replaced, which could be a `table` member nested deeper in the
      // file; the comparison below then differs and this text is not used.
      text.replace(static_cast<std::size_t>(found.position(0)),
                   static_cast<std::size_t>(found.length(0)),
                   "\"table\": " + wanted["table"].dump());
    }
  }
  // A file with no `table` member also takes the second return, since its untouched text differs
  // from `wanted`; the member is added and the whole file laid out afresh.
  if (json::parse(text, nullptr, false) == wanted) return text;
  return wanted.dump(2) + "\n";
}

}  // namespace lexivet::host
