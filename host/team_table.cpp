/*
 * Keeps a table's records in PostgreSQL and finds them by key through a local index from key to
 * row id. Opening a table reads its fields and listens on the channel of its oid, where the
 * table's trigger announces row changes; TeamServer hands these to `notified`, which updates the
 * index. The index is filled at the first key search and marked stale when a change cannot be
 * applied, after which the keys are read again or the server is asked directly. All statements
 * share one connection, so an error is copied before the next statement runs. Making and copying
 * tables are each one transaction.
 */
#include "host/team_table.h"

#include <algorithm>
#include <utility>

#include "host/text.h"

namespace lexivet::host {

namespace {

// Sends each row's change to the channel of its table: "D row key" for the row as it was
// (a delete, or the old side of an update), "I row key" for the row as it is. A key too long
// for a notification is left out; the listener then reads it (I) or reloads (D).
constexpr const char* kNotifyFunction = R"(
CREATE OR REPLACE FUNCTION lexivet_notify() RETURNS trigger LANGUAGE plpgsql AS $body$
DECLARE
  channel text := 'lexivet_' || TG_RELID::text;
  k text;
BEGIN
  IF TG_OP IN ('DELETE', 'UPDATE') THEN
    k := to_jsonb(OLD) ->> TG_ARGV[0];
    PERFORM pg_notify(channel, 'D ' || OLD.lexivet_row ||
      CASE WHEN k IS NOT NULL AND octet_length(k) < 7000 THEN ' ' || k ELSE '' END);
  END IF;
  IF TG_OP IN ('INSERT', 'UPDATE') THEN
    k := to_jsonb(NEW) ->> TG_ARGV[0];
    PERFORM pg_notify(channel, 'I ' || NEW.lexivet_row ||
      CASE WHEN k IS NOT NULL AND octet_length(k) < 7000 THEN ' ' || k ELSE '' END);
  END IF;
  RETURN NULL;
END
$body$)";

// Serializes the making of tables (and of the function their triggers share) among programs.
constexpr const char* kCreationLock = "SELECT pg_advisory_xact_lock(7243, 1)";

// Must give the same name as the trigger function builds from TG_RELID, or no change is ever
// heard: oid 16412 gives "lexivet_16412" on both sides.
std::string channelOf(long long oid) {
  return "lexivet_" + std::to_string(oid);
}

// Has three outcomes: nullopt when the statement failed, 0 when the current schema has no such
// table, and the oid otherwise. Callers must test for nullopt before they take 0 to mean a free
// name. Views do not count, since only ordinary and partitioned tables are matched.
std::optional<long long> oidOf(TeamServer& server, const std::string& name) {
  auto result = server.exec(
      "SELECT c.oid FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
      "WHERE n.nspname = current_schema() AND c.relname = $1 AND c.relkind IN ('r', 'p')",
      {name});
  if (!result) return std::nullopt;
  return result->rows() > 0 ? result->number(0, 0) : 0;
}

// Why this role may not read table `name` (`oid` as oidOf found it): a table it cannot read
// would look empty, and one in a schema it may not use would look missing. nullopt when it
// may, or when the server cannot tell.
std::optional<std::string> readRefused(TeamServer& server, const std::string& name, long long oid) {
  const std::string denied =
      "permission denied: this role may not read :TEAM:" + name + " on " + server.describe();
  if (oid != 0) {
    // The privilege comes back as "t" or "f", or as null when the table is gone meanwhile. Only a
    // plain "f" refuses, so a failed question lets the caller go on to its own statement.
    auto may = server.exec("SELECT has_table_privilege($1::oid, 'SELECT')", {std::to_string(oid)});
    if (may && may->text(0, 0) == "f") return denied;
    return std::nullopt;
  }
  // The search path leaves out the schemas the role may not use.
  auto hidden = server.exec(
      "SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
      "WHERE c.relname = $1 AND c.relkind IN ('r', 'p') "
      "AND NOT has_schema_privilege(n.oid, 'USAGE') AND (n.nspname = current_user OR "
      "n.nspname = ANY (string_to_array(regexp_replace(current_setting('search_path'), "
      "'[\\s\"]', '', 'g'), ',')))",
      {name});
  // The query strips blanks and quotes from the search path before splitting it, so `"$user",
  // public` becomes `$user` and `public`. The `$user` entry never equals a schema's name, which is
  // why a schema named like the current role is matched separately.
  if (hidden && hidden->rows() > 0) return denied;
  return std::nullopt;
}

// An empty `keyColumns` means the table has no primary key; several entries stand in the order of
// the key, not of the table.
struct Schema {
  std::vector<std::string> columns;  // declared, the hidden row id left out
  std::vector<std::string> keyColumns;
};

// The fields and key of the table with that oid; refused when it is not a team table.
Result<Schema> schemaOf(TeamServer& server, long long oid) {
  // The second value of each row is the field's place within the primary key, or null for a field
  // outside it. Dropped columns stay in pg_attribute and have to be left out by hand.
  auto fields = server.exec(
      "SELECT a.attname, (SELECT k.n FROM pg_index i, unnest(i.indkey) WITH ORDINALITY AS "
      "k(attnum, n) WHERE i.indrelid = a.attrelid AND i.indisprimary AND k.attnum = a.attnum) "
      "FROM pg_attribute a WHERE a.attrelid = $1::oid AND a.attnum > 0 AND NOT a.attisdropped "
      "ORDER BY a.attnum",
      {std::to_string(oid)});
  if (!fields) return refused(server.lastError().text);
  Schema schema;
  bool ours = false;
  std::vector<std::pair<long long, std::string>> key;
  for (int r = 0; r < fields->rows(); ++r) {
    std::string column = fields->text(r, 0).value_or("");
    // The hidden row id marks the table as a team table. Skipping it here also keeps it out of the
    // key and out of the fields that callers see.
    if (column == kTeamRowColumn) {
      ours = true;
      continue;
    }
    // The name is copied into `key` before the next line moves it away, so these two lines cannot
    // change places.
    if (const auto place = fields->number(r, 1)) key.emplace_back(*place, column);
    schema.columns.push_back(std::move(column));
  }
  if (!ours || schema.columns.empty()) return refused(std::string(kNotATeamTable));
  // Sorts by place in the key. For fields a, b with PRIMARY KEY (b, a), the pairs (2, a), (1, b)
  // become b, a.
  std::sort(key.begin(), key.end());
  for (auto& [place, column] : key) schema.keyColumns.push_back(std::move(column));
  return schema;
}

// Every row of a team table, by `columns`, in table order.
std::optional<std::vector<RowValues>> rowsOf(TeamServer& server, const std::string& name,
                                             const std::vector<std::string>& columns) {
  std::string select = "SELECT ";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    select += (i ? ", " : "") + server.quoteIdentifier(columns[i]);
  }
  auto result = server.exec(select + " FROM " + server.quoteIdentifier(name) + " ORDER BY " +
                            std::string(kTeamRowColumn));
  if (!result) return std::nullopt;
  // Sized up front so that each row is filled in place; values stand in the order of `columns`,
  // with nullopt for a null.
  std::vector<RowValues> rows(static_cast<std::size_t>(result->rows()));
  for (int r = 0; r < result->rows(); ++r) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      rows[static_cast<std::size_t>(r)].push_back(result->text(r, static_cast<int>(i)));
    }
  }
  return rows;
}

// Inserts row by row and stops at the first failure, so it relies on the caller's transaction to
// take back the rows already sent. The order of `table.rows` becomes the table order, because each
// insert draws the next row id.
bool insertRows(TeamServer& server, const TableCopy& table) {
  if (table.rows.empty()) return true;
  std::string insert = "INSERT INTO " + server.quoteIdentifier(table.name) + " (";
  std::string placeholders;
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    insert += (i ? ", " : "") + server.quoteIdentifier(table.columns[i]);
    // Placeholders count from 1: fields a and b give `("a", "b") VALUES ($1, $2)`.
    placeholders += (i ? ", $" : "$") + std::to_string(i + 1);
  }
  insert += ") VALUES (" + placeholders + ")";
  for (const RowValues& row : table.rows) {
    TeamServer::Params params(table.columns.size());
    // A row shorter than the fields leaves the rest of `params` at nullopt, which is stored as
    // null; values beyond the last field are ignored.
    for (std::size_t i = 0; i < params.size() && i < row.size(); ++i) params[i] = row[i];
    if (!server.exec(insert, params)) return false;
  }
  return true;
}

// The statements that make the table, its trigger and the trigger's function.
std::vector<std::string> creation(TeamServer& server, const std::string& name,
                                  const std::vector<std::string>& columns, std::string_view key) {
  // The statements must run in the order returned: the trigger names both the function and the
  // table. They belong in one transaction, since a table left without its trigger would change
  // without telling its listeners.
  const std::string table = server.quoteIdentifier(name);
  // GENERATED ALWAYS makes the server refuse an insert that brings its own row id. Ids therefore
  // come from the sequence alone, and table order can be read off them.
  std::string sql = "CREATE TABLE " + table + " (" + std::string(kTeamRowColumn) +
                    " bigint GENERATED ALWAYS AS IDENTITY UNIQUE";
  for (const std::string& column : columns) {
    // "C": keys compare exactly, code point by code point, as in a table file.
    sql += ", " + server.quoteIdentifier(column) + " text COLLATE \"C\"";
    // A `key` that names none of the columns gives a table without a primary key, and no error.
    // The emptiness test keeps a column with an empty name from becoming the key by accident.
    if (!key.empty() && column == key) sql += " PRIMARY KEY";
  }
  sql += ")";
  return {kNotifyFunction, sql,
          "CREATE TRIGGER lexivet_notify AFTER INSERT OR UPDATE OR DELETE ON " + table +
              " FOR EACH ROW EXECUTE FUNCTION lexivet_notify(" +
              TeamServer::quoteLiteral(std::string(key)) + ")"};
}

// One transaction that rolls back unless committed.
class Transaction {
 public:
  // `began_` is set from the outcome of the BEGIN. A transaction that did not begin sends no
  // ROLLBACK later, so callers must check `began` before they run anything inside it.
  explicit Transaction(TeamServer& server, const char* begin = "BEGIN")
      : server_(server), began_(server.exec(begin).has_value()) {}
  // Every early return of a caller ends here. The caller's error has been copied into its return
  // value by then, so the ROLLBACK cannot replace the reason reported.
  ~Transaction() {
    if (began_ && !done_) server_.exec("ROLLBACK");
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  [[nodiscard]] bool began() const { return began_; }
  bool commit() {
    // Set before the COMMIT is sent, and so also when it fails: the destructor then sends no
    // ROLLBACK after it.
    done_ = true;
    return server_.exec("COMMIT").has_value();
  }

 private:
  TeamServer& server_;
  bool began_;
  bool done_ = false;
};

// The transaction that makes a table, holding the creation lock from its start.
class CreationTransaction {
 public:
  // The members are initialized in the order they are declared, so the transaction has begun
  // before the lock is asked for. The lock belongs to the transaction and goes with its commit or
  // rollback; another program making tables waits here until then.
  explicit CreationTransaction(TeamServer& server)
      : server_(server),
        transaction_(server),
        locked_(transaction_.began() && server.exec(kCreationLock).has_value()) {}
  // False when either the BEGIN or the lock failed; nothing may be made in that case.
  [[nodiscard]] bool locked() const { return locked_; }
  // Makes the table, its trigger and the trigger's function.
  bool make(const std::string& name, const std::vector<std::string>& columns,
            std::string_view key) {
    // Stops at the first statement that fails. What was made before it disappears with the
    // rollback, as long as the caller does not commit.
    for (const std::string& sql : creation(server_, name, columns, key)) {
      if (!server_.exec(sql)) return false;
    }
    return true;
  }
  bool commit() { return transaction_.commit(); }

 private:
  TeamServer& server_;
  Transaction transaction_;
  bool locked_;
};

}  // namespace

TeamTable::TeamTable(std::shared_ptr<TeamServer> server, std::string name)
    : server_(std::move(server)), name_(std::move(name)) {}

TeamTable::~TeamTable() {
  // The listener's functions hold a bare `this`, so they must be gone from the server before the
  // table is.
  if (listening_) server_->unlisten(*listening_);
  // Walks over a copy, because `unlockRecord` erases from `locked_` and would invalidate the
  // loop's iterator.
  for (const long long rowid : std::set<long long>(locked_)) unlockRecord(rowid);
}

Result<std::shared_ptr<TeamTable>> TeamTable::open(std::shared_ptr<TeamServer> server,
                                                   const std::string& name) {
  // The table is made on the heap before its schema is loaded, since the listener that
  // `loadSchema` registers keeps its address. When loading fails, the pointer destroys the table,
  // which stops any listening.
  std::shared_ptr<TeamTable> table(new TeamTable(std::move(server), name));
  if (auto loaded = table->loadSchema(); !loaded) return loaded.error();
  return table;
}

Result<bool> TeamTable::exists(TeamServer& server, const std::string& name) {
  const auto oid = oidOf(server, name);
  if (!oid) return refused(server.lastError().text);
  // Not found may also mean hidden from this role. That case is refused instead of answered with
  // false, so that a caller does not take the name for free.
  if (*oid == 0) {
    if (auto denied = readRefused(server, name, 0)) return refused(std::move(*denied));
  }
  return *oid != 0;
}

// Gives true when the table was made, false when the name was already taken, and an error
// otherwise. An existing table is left as it is, whatever its fields.
Result<bool> TeamTable::create(TeamServer& server, const std::string& name,
                               const std::vector<std::string>& columns, std::string_view key) {
  CreationTransaction transaction(server);
  const auto fail = [&]() -> Result<bool> { return refused(server.lastError().text); };
  if (!transaction.locked()) return fail();
  // Looked up only once the creation lock is held. Two programs creating the same name thus come
  // one after the other, and the second finds the first one's table and returns false.
  const auto oid = oidOf(server, name);
  if (!oid) return fail();
  if (*oid != 0) return false;
  if (!transaction.make(name, columns, key) || !transaction.commit()) return fail();
  return true;
}

// Replaces the whole table. The drop, the creation and the rows are one transaction, so others see
// either the old table or the complete new one, and a failure at any row keeps the old. The new
// table has a new oid, and with it a new channel for its notifications.
Result<void> TeamTable::write(TeamServer& server, const std::string& name,
                              const std::vector<std::string>& columns,
                              const std::vector<std::vector<std::string>>& rows,
                              std::string_view key) {
  CreationTransaction transaction(server);
  const auto fail = [&]() -> Result<void> { return refused(server.lastError().text); };
  if (!transaction.locked() ||
      !server.exec("DROP TABLE IF EXISTS " + server.quoteIdentifier(name)) ||
      !transaction.make(name, columns, key)) {
    return fail();
  }
  if (!rows.empty()) {
    std::string insert = "INSERT INTO " + server.quoteIdentifier(name) + " (";
    std::string placeholders;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      insert += (i ? ", " : "") + server.quoteIdentifier(columns[i]);
      placeholders += (i ? ", $" : "$") + std::to_string(i + 1);
    }
    insert += ") VALUES (" + placeholders + ")";
    for (const auto& row : rows) {
      TeamServer::Params params(columns.size());
      // A short row is filled up with nulls, and values past the last column are dropped. An empty
      // string stays an empty string and does not become a null.
      for (std::size_t i = 0; i < columns.size() && i < row.size(); ++i) params[i] = row[i];
      if (!server.exec(insert, params)) return fail();
    }
  }
  if (!transaction.commit()) return fail();
  return {};
}

// Copies all tables or none: a refusal at the third table also takes back the two made or filled
// before it. The result has one entry for each table, in the order of `tables`.
Result<std::vector<TeamTable::CopiedIn>> TeamTable::copyIn(TeamServer& server,
                                                           const std::vector<TableCopy>& tables) {
  CreationTransaction transaction(server);
  const auto fail = [&]() -> Result<std::vector<CopiedIn>> {
    return refused(server.lastError().text);
  };
  if (!transaction.locked()) return fail();
  std::vector<CopiedIn> done;
  for (const TableCopy& table : tables) {
    const auto oid = oidOf(server, table.name);
    if (!oid) return fail();
    if (*oid == 0) {
      if (!transaction.make(table.name, table.columns, table.key) || !insertRows(server, table)) {
        return fail();
      }
      done.push_back(CopiedIn::Made);
      continue;
    }
    auto schema = schemaOf(server, *oid);
    if (!schema) return refused("its table " + table.name + " is " + schema.why());
    // The key is left empty here, so `there` carries only the fields and rows of the existing
    // table.
    TableCopy there{table.name, schema->columns, {}, {}};
    auto rows = rowsOf(server, table.name, there.columns);
    if (!rows) return fail();
    there.rows = std::move(*rows);
    // Sorted copies are compared, so the order of fields does not matter: (name, city) fits a
    // table with (city, name). The inserts name their columns, which keeps each value with its
    // field.
    std::vector<std::string> ours = table.columns;
    std::vector<std::string> theirs = there.columns;
    std::sort(ours.begin(), ours.end());
    std::sort(theirs.begin(), theirs.end());
    if (ours != theirs) return refused("its table " + table.name + " has other fields");
    // An existing table is filled only when it is empty. One with the same contents counts as
    // done, which lets the same copy be run again; any other rows stop the whole copy.
    if (there.rows.empty()) {
      if (!insertRows(server, table)) return fail();
      done.push_back(CopiedIn::Filled);
    } else if (sameContents(table, there)) {
      done.push_back(CopiedIn::There);
    } else {
      return refused("its table " + table.name + " already holds other rows");
    }
  }
  if (!transaction.commit()) return fail();
  return done;
}

Result<std::vector<TableCopy>> TeamTable::copyOut(TeamServer& server,
                                                  const std::vector<std::string>& names) {
  // Under REPEATABLE READ every statement sees the snapshot of the first one, so the copied tables
  // fit together even while other sessions write.
  Transaction transaction(server, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
  const auto fail = [&]() -> Result<std::vector<TableCopy>> {
    return refused(server.lastError().text);
  };
  if (!transaction.began()) return fail();
  std::vector<TableCopy> tables;
  for (const std::string& name : names) {
    const auto oid = oidOf(server, name);
    if (!oid) return fail();
    if (*oid == 0) return refused("it has no table " + name);
    auto schema = schemaOf(server, *oid);
    if (!schema) return refused("its table " + name + " is " + schema.why());
    // The reference holds only until the next `emplace_back`, so the table must be completed
    // within this round of the loop.
    TableCopy& table = tables.emplace_back();
    table.name = name;
    table.columns = std::move(schema->columns);
    // A key over several fields has no place in a TableCopy and is left out; the copy then has an
    // empty key.
    if (schema->keyColumns.size() == 1) table.key = schema->keyColumns.front();
    auto rows = rowsOf(server, name, table.columns);
    if (!rows) return fail();
    table.rows = std::move(*rows);
  }
  if (!transaction.commit()) return fail();
  return tables;
}

std::string TeamTable::name() const {
  return ":TEAM:" + name_ + " on " + server_->describe();
}

std::string TeamTable::table() const {
  return server_->quoteIdentifier(name_);
}

// Turns the last statement's error into `error_` and `refusal_`. It has to be called right after
// the statement that failed, before another one can replace the server's error.
void TeamTable::failed() {
  const TeamError& error = server_->lastError();
  error_ = error.text;
  // Starts from a fresh refusal, so that no field or server of an earlier failure remains. A state
  // not listed below keeps the default kind, and only the text tells what happened.
  refusal_ = TableRefusal{};
  using Kind = TableRefusal::Kind;
  const std::string& state = error.state;
  // SQLSTATE for a unique violation. The field is named only when the key is a single one.
  if (state == "23505") {
    refusal_.kind = Kind::Duplicate;
    // A key over several fields leaves `keyColumn_` empty, and the refusal then names no field.
    if (!keyColumn_.empty()) refusal_.fields = {keyColumn_};
  } else if (state == "23502") {
    // SQLSTATE 23502 is a null in a column that takes none, such as the key of a row inserted
    // without one.
    refusal_.kind = Kind::Missing;
    if (!error.column.empty()) refusal_.fields = {error.column};
  } else if (state == "42501" || state == "25006") {
    // 42501 is a missing privilege and 25006 a write in a read-only transaction; to the user both
    // mean that the table cannot be written.
    refusal_.kind = Kind::ReadOnly;
  } else if (state == "53100") {
    refusal_.kind = Kind::DiskFull;
  } else if (state == "55P03" || state == "40P01" || state == "40001") {
    // A lock not available, a deadlock and a serialization failure all come from other sessions at
    // work at the same time.
    refusal_.kind = Kind::Busy;
  } else if (error.unreachable()) {
    refusal_.kind = error.silent ? Kind::Silent : Kind::Unreachable;
    refusal_.server = server_->describe();
  }
}

// Reads only whether the last error was a silent one, and takes anything else as unreachable. It
// is meant for the moment after a statement went unanswered, not for refusals by the server.
TableRefusal TeamTable::unansweredRefusal() const {
  TableRefusal refusal;
  refusal.kind =
      server_->lastError().silent ? TableRefusal::Kind::Silent : TableRefusal::Kind::Unreachable;
  refusal.server = server_->describe();
  return refusal;
}

// May be called again on an open table. The fields and the index are dropped first, so after a
// failure the table has no columns and no key until a later call succeeds.
Result<void> TeamTable::loadSchema() {
  columns_.clear();
  keyColumn_.clear();
  keyColumns_.clear();
  keyIndex_.clear();
  indexed_ = false;
  const auto oid = oidOf(*server_, name_);
  if (!oid) return refused(server_->lastError().text);
  if (auto denied = readRefused(*server_, name_, *oid)) return refused(std::move(*denied));
  if (*oid == 0) return refused("no such table");
  auto schema = schemaOf(*server_, *oid);
  if (!schema) return schema.error();
  columns_ = std::move(schema->columns);
  keyColumns_ = std::move(schema->keyColumns);
  // `keyColumn_` stays empty for a table without a key or with a key over several fields. That
  // turns off the index and `rowByKey`.
  if (keyColumns_.size() == 1) keyColumn_ = keyColumns_.front();
  // The channel follows the oid, and a table dropped and made again under the same name has a new
  // one. Listening is then moved to it; with the same oid the present listener is kept.
  if (*oid != oid_ || !listening_) {
    if (listening_) server_->unlisten(*listening_);
    listening_.reset();
    oid_ = *oid;
    TeamServer::Listener listener;
    listener.notified = [this](const std::string& payload) { notified(payload); };
    // This session's own writes too: another store of this process on the table (another
    // engine on the same server) learns of them so. Its own are applied again, to no effect:
    // by the time they are taken in, they run up to its latest write.
    listener.ownToo = true;
    // Changes made while the connection was down were never told: the keys are read again.
    listener.reconnected = [this] {
      // Advisory locks belong to the session and ended with it, so `locked_` is emptied too.
      // `lockRecord` relies on this to notice that a lock has to be taken anew.
      indexed_ = false;
      locked_.clear();
    };
    listening_ = server_->listen(channelOf(oid_), std::move(listener));
    if (!listening_) return refused(server_->lastError().text);
  }
  return {};
}

bool TeamTable::loadKeys() {
  keyIndex_.clear();
  // Listening since the table was opened, so a change after this read is told afterwards; one
  // told before it that the read shows already is applied twice, to the same effect.
  auto keys = server_->exec("SELECT " + std::string(kTeamRowColumn) + ", " +
                            server_->quoteIdentifier(keyColumn_) + " FROM " + table());
  if (!keys) {
    failed();
    return false;
  }
  // Keys that have another NFC form are held back and handed over after all others, under that
  // form. The index thus holds normalized keys only, as `rowByKey` searches for them.
  KeyIndex::LaterKeys notNfc;
  keyIndex_.reserve(static_cast<std::size_t>(keys->rows()), 0);
  for (int r = 0; r < keys->rows(); ++r) {
    const auto key = keys->text(r, 1);
    const auto rowid = keys->number(r, 0);
    if (!key || !rowid) continue;
    if (auto normal = otherNfcForm(*key)) {
      notNfc.emplace_back(std::move(*normal), *rowid);
    } else if (!keyIndex_.stage(*key, *rowid)) {
      // The index could not take the key. `indexed_` is still false here, so searches go to the
      // server instead of to a half-filled index.
      return false;
    }
  }
  if (!keyIndex_.placeStaged(notNfc)) return false;
  indexed_ = true;
  return true;
}

// Tells whether something changed, not how many rows did. One update made here can add three: one
// in `updateRow`, then one each for the "D" and "I" notifications that come back.
std::uint64_t TeamTable::rowChanges(std::uint64_t /*action*/) {
  return rowChanges_;
}

void TeamTable::notified(const std::string& payload) {
  ++rowChanges_;
  // The shortest payload that can be read is one like "D 7", three characters long. Without a
  // loaded index there is nothing to update, since a later load reads the current keys.
  if (!indexed_ || keyColumn_.empty() || payload.size() < 3) return;
  const char what = payload[0];
  const std::size_t space = payload.find(' ', 2);
  long long rowid = 0;
  try {
    // The row id runs from the third character to the next space, or to the end when no key
    // follows: in "I 42 abc" the space is at 4, so two characters, "42", are taken.
    rowid = std::stoll(payload.substr(2, space == std::string::npos ? space : space - 2));
  } catch (...) {
    indexed_ = false;
    return;
  }
  std::optional<std::string> key;
  // Everything after that space is the key, including spaces within it.
  if (space != std::string::npos) key = payload.substr(space + 1);
  if (what == 'D') {
    if (!key) {
      indexed_ = false;  // a key too long to be told: read them all again
      return;
    }
    // An update that changes the key arrives as two payloads, such as "D 42 old" and "I 42 new",
    // so the old key goes before the new one comes.
    keyIndex_.remove(nfcUtf8(*key), rowid);
  } else if (what == 'I') {
    if (!key) {
      auto read = server_->exec("SELECT " + server_->quoteIdentifier(keyColumn_) + " FROM " +
                                    table() + " WHERE " + std::string(kTeamRowColumn) + " = $1",
                                {std::to_string(rowid)});
      if (!read) {
        indexed_ = false;
        return;
      }
      if (read->rows() == 0) return;  // gone again since
      key = read->text(0, 0);
      if (!key) return;
    }
    if (!keyIndex_.add(nfcUtf8(*key), rowid)) indexed_ = false;
  }
}

// Finds the row with exactly this key, compared in NFC. While the index is loaded no statement is
// sent; otherwise the load is tried once for each action.
std::optional<long long> TeamTable::rowByKey(std::string_view key, std::uint64_t action) {
  if (keyColumn_.empty()) return std::nullopt;
  // Declared outside the test below because `key` may become a view of it and is used until the
  // end.
  std::string normal;
  if (!surelyNfc(key)) key = normal = nfcUtf8(key);
  // A load that failed (a server away, an index too large) is tried again once an action, not
  // at every search.
  if (!indexed_ && loadTriedIn_ != action) {
    // Noted before the load, so that a failed one counts as this action's attempt as well.
    loadTriedIn_ = action;
    loadKeys();
  }
  if (!indexed_) {
    // Without the index the server is asked each time.
    auto found = server_->exec("SELECT " + std::string(kTeamRowColumn) + " FROM " + table() +
                                   " WHERE " + server_->quoteIdentifier(keyColumn_) + " = $1",
                               {std::string(key)});
    if (!found || found->rows() == 0) return std::nullopt;
    return found->number(0, 0);
  }
  return keyIndex_.find(key);
}

// Runs a statement that gives a single number. nullopt stands for a failure (recorded by
// `failed`), for no row, and for a null, which is what min and max give for an empty table.
std::optional<long long> TeamTable::number(const std::string& sql,
                                           const TeamServer::Params& params) {
  auto result = server_->exec(sql, params);
  if (!result) {
    failed();
    return std::nullopt;
  }
  if (result->rows() == 0) return std::nullopt;
  return result->number(0, 0);
}

std::optional<long long> TeamTable::firstRow() {
  return number("SELECT min(" + std::string(kTeamRowColumn) + ") FROM " + table());
}

std::optional<long long> TeamTable::lastRow() {
  return number("SELECT max(" + std::string(kTeamRowColumn) + ") FROM " + table());
}

std::optional<long long> TeamTable::rowAfter(long long rowid) {
  const std::string row(kTeamRowColumn);
  return number("SELECT min(" + row + ") FROM " + table() + " WHERE " + row + " > $1",
                {std::to_string(rowid)});
}

std::optional<long long> TeamTable::rowBefore(long long rowid) {
  const std::string row(kTeamRowColumn);
  return number("SELECT max(" + row + ") FROM " + table() + " WHERE " + row + " < $1",
                {std::to_string(rowid)});
}

std::size_t TeamTable::rowCount() {
  return static_cast<std::size_t>(number("SELECT count(*) FROM " + table()).value_or(0));
}

// Positions count from 1, and ids may have gaps. With the ids 3, 7 and 9, position 2 is OFFSET 1
// and gives 7; `rowsUpTo(7)` leads back to 2.
std::optional<long long> TeamTable::rowAt(std::size_t n) {
  if (n == 0) return std::nullopt;
  const std::string row(kTeamRowColumn);
  return number("SELECT " + row + " FROM " + table() + " ORDER BY " + row + " OFFSET $1 LIMIT 1",
                {std::to_string(n - 1)});
}

std::size_t TeamTable::rowsUpTo(long long rowid) {
  const std::string row(kTeamRowColumn);
  return static_cast<std::size_t>(
      number("SELECT count(*) FROM " + table() + " WHERE " + row + " <= $1",
             {std::to_string(rowid)})
          .value_or(0));
}

// Looks strictly after `after`, so passing each result back in walks through all matches. A null
// field never matches, not even an empty `value`.
std::optional<long long> TeamTable::nextMatch(const std::string& column, long long after,
                                              std::string_view value) {
  const std::string row(kTeamRowColumn);
  return number("SELECT min(" + row + ") FROM " + table() + " WHERE " + row + " > $1 AND " +
                    server_->quoteIdentifier(column) + " = $2",
                {std::to_string(after), std::string(value)});
}

// The outer nullopt means no further row, or a failure; the inner one means that the row is there
// and its field is null.
std::optional<std::pair<long long, std::optional<std::string>>> TeamTable::nextRow(
    const std::string& column, long long after) {
  const std::string row(kTeamRowColumn);
  auto result = server_->exec("SELECT " + row + ", " + server_->quoteIdentifier(column) + " FROM " +
                                  table() + " WHERE " + row + " > $1 ORDER BY " + row + " LIMIT 1",
                              {std::to_string(after)});
  if (!result) {
    failed();
    return std::nullopt;
  }
  if (result->rows() == 0) return std::nullopt;
  const auto rowid = result->number(0, 0);
  if (!rowid) return std::nullopt;
  return std::pair{*rowid, result->text(0, 1)};
}

// Selects the fields in the order of `columns_`, so the result's column i is `columns_[i]`. A
// deleted row is a result without rows, whereas nullopt is a failure.
std::optional<TeamResult> TeamTable::selectRow(long long rowid) {
  std::string select = "SELECT ";
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    select += (i ? ", " : "") + server_->quoteIdentifier(columns_[i]);
  }
  auto result =
      server_->exec(select + " FROM " + table() + " WHERE " + std::string(kTeamRowColumn) + " = $1",
                    {std::to_string(rowid)});
  if (!result) failed();
  return result;
}

std::optional<RowValues> TeamTable::row(long long rowid) {
  const auto result = selectRow(rowid);
  if (!result || result->rows() == 0) return std::nullopt;
  RowValues values;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    values.push_back(result->text(0, static_cast<int>(i)));
  }
  return values;
}

// Compares the row with `read` field by field. A null equals only a null, not an empty string, and
// a `read` with fewer values than the table has fields counts as changed.
TableStore::RowNow TeamTable::rowNow(long long rowid, const RowValues& read) {
  const auto result = selectRow(rowid);
  if (!result) return RowNow::Unknown;
  if (result->rows() == 0) return RowNow::Deleted;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (i >= read.size() || result->text(0, static_cast<int>(i)) != read[i]) return RowNow::Changed;
  }
  return RowNow::Same;
}

// `set` holds positions in `columns_`, and `values` is indexed by those same positions. For
// columns a, b, c and a set of {2, 0} the statement is `("c", "a") VALUES ($1, $2)`, with
// values[2] and values[0] bound.
std::optional<long long> TeamTable::insertRow(const std::vector<std::size_t>& set,
                                              const RowValues& values) {
  std::string sql = "INSERT INTO " + table();
  TeamServer::Params params;
  if (set.empty()) {
    // SQL does not accept an empty column list, so a row with nothing set needs this form.
    sql += " DEFAULT VALUES";
  } else {
    std::string placeholders;
    sql += " (";
    for (std::size_t n = 0; n < set.size(); ++n) {
      sql += (n ? ", " : "") + server_->quoteIdentifier(columns_[set[n]]);
      placeholders += (n ? ", $" : "$") + std::to_string(n + 1);
      params.push_back(values[set[n]]);
    }
    sql += ") VALUES (" + placeholders + ")";
  }
  const auto rowid = number(sql + " RETURNING " + std::string(kTeamRowColumn), params);
  if (!rowid) return std::nullopt;
  ++rowChanges_;
  // The new key goes into the index at once, so that a search finds the row before its
  // notification has been taken in.
  if (indexed_ && !keyColumn_.empty()) {
    for (const std::size_t i : set) {
      if (columns_[i] == keyColumn_ && values[i] && !keyIndex_.add(nfcUtf8(*values[i]), *rowid)) {
        indexed_ = false;
      }
    }
  }
  return rowid;
}

// Writes only if the fields in `set` still hold what `read` says; otherwise the refusal is Changed
// or Deleted. Fields outside `set` are not compared, so two sessions that change different fields
// of one row both succeed.
bool TeamTable::updateRow(long long rowid, const std::vector<std::size_t>& set,
                          const RowValues& values, const RowValues& read) {
  if (set.empty()) return true;
  const std::string row(kTeamRowColumn);
  std::string sql = "UPDATE " + table() + " SET ";
  TeamServer::Params params;
  bool keyChanges = false;
  for (std::size_t n = 0; n < set.size(); ++n) {
    sql += (n ? ", " : "") + server_->quoteIdentifier(columns_[set[n]]) + " = $" +
           std::to_string(n + 1);
    params.push_back(values[set[n]]);
    keyChanges = keyChanges || columns_[set[n]] == keyColumn_;
  }
  // The numbers go on after the new values. Setting one field of row 42 binds the new value as $1,
  // 42 as $2 and the value read as $3.
  params.push_back(std::to_string(rowid));
  std::string where = table() + "." + row + " = $" + std::to_string(params.size());
  // Only fields as they were read are written: the statement sees the row's latest version.
  for (const std::size_t i : set) {
    // The comparison built from this treats two nulls as equal, where a plain `=` would never
    // match a field that was null when read.
    params.push_back(i < read.size() ? read[i] : std::nullopt);
    where += " AND " + table() + "." + server_->quoteIdentifier(columns_[i]) +
             "::text IS NOT DISTINCT FROM $" + std::to_string(params.size()) + "::text";
  }
  // An unqualified RETURNING gives the new key, so the table is joined to itself by row id to get
  // the old one. The index needs it to drop the old entry. The join is also why every column in
  // the condition carries the table's name.
  if (keyChanges && indexed_) {
    // The old key comes back from the row as the statement found it.
    sql += " FROM " + table() + " AS lexivet_old WHERE " + where + " AND lexivet_old." + row +
           " = " + table() + "." + row + " RETURNING lexivet_old." +
           server_->quoteIdentifier(keyColumn_);
  } else {
    sql += " WHERE " + where + " RETURNING " + table() + "." + row;
  }
  auto result = server_->exec(sql, params);
  if (!result) {
    failed();
    return false;
  }
  // No row matched: it is gone, or one of the compared fields differs. The count tells the two
  // apart, and when that fails too, `number` has already recorded the reason.
  if (result->rows() == 0) {
    const auto there = number("SELECT count(*) FROM " + table() + " WHERE " + row + " = $1",
                              {std::to_string(rowid)});
    if (!there) return false;
    refusal_ = TableRefusal{};
    refusal_.kind = *there > 0 ? TableRefusal::Kind::Changed : TableRefusal::Kind::Deleted;
    error_ = *there > 0 ? "another session changed the row since it was read"
                        : "another session deleted the row since it was read";
    return false;
  }
  ++rowChanges_;
  if (keyChanges && indexed_ && result->rows() > 0) {
    // The old key is removed under the row id before the new one is added for the same row.
    if (const auto old = result->text(0, 0)) keyIndex_.remove(nfcUtf8(*old), rowid);
    for (const std::size_t i : set) {
      if (columns_[i] == keyColumn_ && values[i] && !keyIndex_.add(nfcUtf8(*values[i]), rowid)) {
        indexed_ = false;
      }
    }
  }
  return true;
}

// A row that is already gone counts as deleted: the statement then returns no row, the index is
// left to the other session's notification, and the result is still true.
bool TeamTable::deleteRow(long long rowid) {
  // Without a single key field the statement returns a NULL instead, which keeps its form the
  // same; no index entry is removed for it.
  const std::string key = keyColumn_.empty() ? "NULL" : server_->quoteIdentifier(keyColumn_);
  auto result = server_->exec(
      "DELETE FROM " + table() + " WHERE " + std::string(kTeamRowColumn) + " = $1 RETURNING " + key,
      {std::to_string(rowid)});
  if (!result) {
    failed();
    return false;
  }
  ++rowChanges_;
  if (indexed_ && result->rows() > 0) {
    if (const auto old = result->text(0, 0)) keyIndex_.remove(nfcUtf8(*old), rowid);
  }
  // Only after the delete went through; when it failed, the record stays locked.
  unlockRecord(rowid);
  return true;
}

// True when the role lacks either privilege, INSERT or UPDATE.
bool TeamTable::readOnly() {
  auto result = server_->exec(
      "SELECT has_table_privilege($1::oid, 'INSERT') AND has_table_privilege($1::oid, 'UPDATE')",
      {std::to_string(oid_)});
  // A server out of reach is no read-only table: the write says why it failed.
  return result && result->text(0, 0) == "f";
}

namespace {

// The lock's two 32-bit halves, as pg_try_advisory_lock(int, int) takes them.
TeamServer::Params lockKey(long long oid, long long rowid) {
  // Keeps the low 32 bits and reads them as signed, because an oid can exceed the range of an int:
  // 3000000000 becomes -1294967296. Locking and unlocking must both use this, or the unlock would
  // miss the lock.
  return {std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(oid))),
          std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(rowid)))};
}

}  // namespace

// Never waits for another session: the lock is either free now or reported as held by another. A
// default result means that the lock is ours.
LockResult TeamTable::lockRecord(long long rowid) {
  if (locked_.contains(rowid)) {
    // Asked again before a post, never during it: a lost connection took the lock with it, and
    // a new one (which empties locked_) is to ask for it anew. Advisory locks count: asked twice
    // on one connection, one would need two unlocks.
    server_->poll();
    if (!server_->exec("SELECT 1")) {
      return {LockResult::Kind::Unreachable, server_->lastError().text, server_->describe(),
              server_->lastError().silent};
    }
    // The poll and the statement above may have found a new connection, which empties `locked_`.
    // If the row is still in it, the lock survived and must not be taken twice.
    if (locked_.contains(rowid)) return {};
  }
  auto result =
      server_->exec("SELECT pg_try_advisory_lock($1::int, $2::int)", lockKey(oid_, rowid));
  if (!result) return {LockResult::Kind::Unavailable, server_->lastError().text};
  if (result->text(0, 0) != "t") return {LockResult::Kind::HeldByOther, {}};
  locked_.insert(rowid);
  return {};
}

void TeamTable::unlockRecord(long long rowid) {
  // Erasing first makes this harmless for a row that is not locked, and keeps each unlock paired
  // with one successful lock.
  if (locked_.erase(rowid) == 0) return;
  // On a lost connection the lock is gone with it.
  server_->exec("SELECT pg_advisory_unlock($1::int, $2::int)", lockKey(oid_, rowid));
}

// Inserts or deletes many keys in one transaction. `changed[i]` tells whether key i made a
// difference: inserting a, b, a where b exists already gives true, false, false. A key that is
// already there is passed over by ON CONFLICT and does not abort the rest.
bool TeamTable::changeKeys(bool insert, const std::vector<std::string>& keys,
                           std::vector<bool>& changed) {
  changed.assign(keys.size(), false);
  const std::string row(kTeamRowColumn);
  const std::string key = server_->quoteIdentifier(keyColumn_);
  const std::string sql =
      insert ? "INSERT INTO " + table() + " (" + key +
                   ") VALUES ($1) ON CONFLICT DO NOTHING "
                   "RETURNING " +
                   row
             : "DELETE FROM " + table() + " WHERE " + key + " = $1 RETURNING " + row;
  // Remembers the position and row id of each key changed; the index is touched only once the
  // commit has succeeded, so a rollback leaves it correct.
  std::vector<std::pair<std::size_t, long long>> done;
  {
    Transaction transaction(*server_);
    if (!transaction.began()) {
      failed();
      return false;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
      auto result = server_->exec(sql, {keys[i]});
      if (!result) {
        failed();
        return false;
      }
      if (result->rows() > 0) {
        changed[i] = true;
        if (const auto rowid = result->number(0, 0)) done.emplace_back(i, *rowid);
      }
    }
    if (!transaction.commit()) {
      failed();
      changed.assign(keys.size(), false);
      return false;
    }
  }
  if (indexed_) {
    for (const auto& [i, rowid] : done) {
      const std::string normal = nfcUtf8(keys[i]);
      if (!insert) {
        keyIndex_.remove(normal, rowid);
      } else if (!keyIndex_.add(normal, rowid)) {
        indexed_ = false;
      }
    }
  }
  return true;
}

// Hands each row's fields to `row`, in table order. The callback runs inside the read-only
// transaction on the shared connection, so it must not write through this server. It may have
// received some rows before a failure returns false.
bool TeamTable::scan(
    const std::vector<std::string>& fields,
    const std::function<void(const std::vector<std::optional<std::string>>&)>& row) {
  const std::string id(kTeamRowColumn);
  std::string select = "SELECT " + id;
  for (const std::string& field : fields) select += ", " + server_->quoteIdentifier(field);
  // Each piece starts after the last id read, which needs no OFFSET over rows already passed. The
  // limit here and the test that ends the loop must stay the same number.
  select += " FROM " + table() + " WHERE " + id + " > $1 ORDER BY " + id + " LIMIT 10000";
  // Read in pieces, all from one snapshot.
  Transaction transaction(*server_, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
  if (!transaction.began()) {
    failed();
    return false;
  }
  // Identity ids start at 1, so 0 lies before the first row.
  long long after = 0;
  // One vector serves all rows; a callback that keeps the values has to copy them.
  std::vector<std::optional<std::string>> values(fields.size());
  for (;;) {
    auto result = server_->exec(select, {std::to_string(after)});
    if (!result) {
      failed();
      return false;
    }
    for (int r = 0; r < result->rows(); ++r) {
      after = result->number(r, 0).value_or(after);
      for (std::size_t f = 0; f < fields.size(); ++f) {
        // Column 0 is the row id, so field f is in column f + 1.
        values[f] = result->text(r, static_cast<int>(f + 1));
      }
      row(values);
    }
    // A piece that is not full is the last: 25000 rows come as 10000, 10000 and 5000. With exactly
    // 10000 rows a second, empty piece ends the loop.
    if (result->rows() < 10000) break;
  }
  return transaction.commit();
}

}  // namespace lexivet::host
