// Why a whole-table operation of the batch tools failed, in kinds a caller may tell in words of
// its own (a dictionary that is no dictionary, say) and in the words a person is told.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace lexivet::host {

struct TableProblem {
  enum class Kind {
    Locked,
    ReadOnly,
    NotADatabase,
    NotOurTable,
    NoSuchField,
    NotTheKey,  // the field is not the table's key: `keyFields` tells what is
    Other
  };
  Kind kind = Kind::Other;
  std::string words;  // "FILE is locked by another program", as a person would be told
  std::vector<std::string> keyFields = {};  // NotTheKey: the table's key, none, one or several
};

enum class RowChange { Insert, Delete };

inline constexpr std::chrono::milliseconds kDefaultLockWait = std::chrono::seconds(2);

}  // namespace lexivet::host
