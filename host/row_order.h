// How a table file keeps its rows.
#pragma once

namespace lexivet::host {

// In rowid order (the order they were added in, each named by
// its rowid), which every table can, and which keeps a copy of its key apart from the rows; or
// in key order (SQLite's WITHOUT ROWID, one key field compared byte by byte), where each key is
// stored once, in the row: half the room for a dictionary, whose rows are their key. The rows
// of such a table are named by their number in key order from 1, so a write that adds, removes
// or renames a key numbers the rows after it anew.
enum class RowOrder { Rowid, Key };

}  // namespace lexivet::host
