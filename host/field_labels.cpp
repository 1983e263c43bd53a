/*
 * Finds the words that name a field to a person by trying one source after another until one gives
 * text that is not empty. columnLabel starts from a table's column instead, finds the first field
 * over it and hands that to fieldLabel. Names are compared in lower case, so their capitals do not
 * matter.
 */
#include "host/field_labels.h"

#include <algorithm>

namespace lexivet::host {

namespace {

bool isSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\r' || c == U'\n';
}

// "Name:  " and " Name" give "Name".
Text caption(TextView shown) {
  // The colon and blanks go in any mix from the end, but only blanks from the start. A caption
  // such as " : " comes out empty, which sends fieldLabel on to its next source.
  std::size_t end = shown.size();
  while (end > 0 && (isSpace(shown[end - 1]) || shown[end - 1] == U':')) --end;
  std::size_t start = 0;
  while (start < end && isSpace(shown[start])) ++start;
  return Text(shown.substr(start, end - start));
}

}  // namespace

Text fieldLabel(const Form& form, const UiObject& field) {
  const std::string name = lowerAscii(field.name());
  const auto& objects = form.definition().objects;
  const auto own = std::find_if(objects.begin(), objects.end(), [&](const ObjectDefinition& o) {
    return lowerAscii(o.name) == name;
  });
  if (own != objects.end()) {
    if (Text label = caption(own->label); !label.empty()) return label;
  }
  if (const UiObject* box = form.object(field.name() + "_label");
      box != nullptr && box->objectClass() == ObjectClass::Box) {
    if (Text label = caption(box->field.text); !label.empty()) return label;
  }
  return text(field.field.column.empty() ? field.name() : field.field.column);
}

Text columnLabel(const Form& form, std::string_view column) {
  const std::string wanted = lowerAscii(column);
  for (const auto& object : form.objects()) {
    if (object->isField() && lowerAscii(object->field.column) == wanted) {
      return fieldLabel(form, *object);
    }
  }
  return text(column);
}

}  // namespace lexivet::host
