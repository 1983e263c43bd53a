// The words that name a form's field to a person, as the record commands' messages use them
// ("Customer number 1001 is already used").
#pragma once

#include <string_view>

#include "host/form.h"

namespace lexivet::host {

// The field's "label" in the form file; else the text of the box named <field>_label (the
// caption beside it), a trailing colon left out; else the name of the table field it shows;
// else its own name.
[[nodiscard]] Text fieldLabel(const Form& form, const UiObject& field);

// The label of the table's field `column` as the form shows it: that of the first of the form's
// fields over it, else the column's own name (a field the form does not show).
[[nodiscard]] Text columnLabel(const Form& form, std::string_view column);

}  // namespace lexivet::host
