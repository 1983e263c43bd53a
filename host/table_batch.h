// Whole tables at once, for the batch tools: many rows changed, or one field of every row read,
// each call one transaction that waits a while for another program's write and leaves the
// table as it was when it fails.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/result.h"
#include "host/table_engine.h"
#include "host/table_problem.h"
#include "host/text.h"

namespace lexivet::host {

// Both calls work on tables keyed by `field` alone (its values name the rows), and refuse any
// other (NotTheKey) before they read or change a row.

// Inserts a row holding each value in `field`, or deletes the rows whose `field` holds it;
// `changed[i]` tells whether value i changed the table (a value already there, or not there,
// does not). Inserting into a table that is missing makes the file whole, with `field` as its
// one and key field and the rows in it, before it takes its name (see first_creation.h), so
// that two programs that make it at once both keep their rows and a failure (a full disk, a
// kill) leaves no file; a file that is there but holds no table yet (an empty file) gets the
// table in the same transaction as the rows. Deleting from either changes nothing. The file's
// read-only mark counts even for a user whom the system would let write.
[[nodiscard]] Result<void, TableProblem> changeRows(
    TableEngine& engine, TextView hostPath, std::string_view field, RowChange what,
    const std::vector<Text>& values, std::vector<bool>& changed,
    std::chrono::milliseconds lockWait = kDefaultLockWait);

// Every value of `field` that is not null, in code point order when `sorted`, else in table order.
[[nodiscard]] Result<void, TableProblem> readField(
    TableEngine& engine, TextView hostPath, std::string_view field, bool sorted,
    std::vector<Text>& values, std::chrono::milliseconds lockWait = kDefaultLockWait);

// Hands `row` the values of `fields` of each row in turn, in table order, each as the UTF-8
// the table holds (a null as ""), valid during that call only: for whole tables too large to
// be worth making texts of.
[[nodiscard]] Result<void, TableProblem> scanFields(
    TableEngine& engine, TextView hostPath, const std::vector<std::string_view>& fields,
    const std::function<void(const std::vector<std::string_view>& utf8)>& row,
    std::chrono::milliseconds lockWait = kDefaultLockWait);

}  // namespace lexivet::host
