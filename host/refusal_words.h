// A table's refusal of a record in the words of the person at the desktop: the fields named by
// their labels, with the values the record gave them ("Customer number 1001 is already used").
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "host/table_refusal.h"
#include "host/text.h"

namespace lexivet::host {

// A record that another program changed or deleted after the form showed it.
inline constexpr std::string_view kChangedElsewhere =
    "This record was changed by someone else; your typing was not applied";
inline constexpr std::string_view kDeletedElsewhere = "This record was deleted by someone else";

struct RecordWords {
  std::function<Text(std::string_view field)> label;  // how the form names the table's field
  std::function<Text(std::string_view field)> value;  // what the record gave it
};

[[nodiscard]] std::string refusalWords(const TableRefusal& refusal, const RecordWords& record);

// "The table orders (/home/ada/ws/orders.db) is missing": a table that is not there, named as
// its users call it, with its file as this system writes paths.
[[nodiscard]] std::string missingTableWords(std::string_view hostPath,
                                            const std::filesystem::path& file);

}  // namespace lexivet::host
