// Why a table refused a change, in kinds that can be told in a person's words: which fields a
// duplicate or a missing value concerns, or that the table cannot be written at all.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lexivet::host {

struct TableRefusal {
  enum class Kind {
    Duplicate,  // a unique field (the key) holds the value in another row
    Missing,    // a field that must hold a value holds none
    ReadOnly,   // the table cannot be written (its file, or the disk it is on)
    Gone,       // the table's file was deleted or moved away since it was opened
    DiskFull,
    Busy,         // another program holds the table locked
    Unreachable,  // the team server behind the table cannot be reached
    Silent,       // the team server behind the table took the statement and does not answer
    Changed,      // another program changed the row since it was shown
    Deleted,      // another program deleted the row since it was shown
    Other,
  };
  Kind kind = Kind::Other;
  std::vector<std::string> fields;  // the fields concerned, as the table declares them
  std::string table;                // the table's host path
  std::string server;               // the team server, as messages name it (Unreachable)
};

// The words a person reads for a refusal; empty keeps the technical description.
using RefusalWording = std::function<std::string(const TableRefusal&)>;

}  // namespace lexivet::host
