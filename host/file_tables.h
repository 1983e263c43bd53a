// The tables of this machine: one SQLite file each, named by a host path (":PRIV:" the private
// directory; "name" and "name.db" one table). Every cursor on one file in this process shares
// one connection, so a row that one cursor posts is seen by the others at once. The files used
// last stay open once their cursors close: a check opens the same few tables at every press,
// and an opening reads the schema and prepares the statements anew.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/table_place.h"

namespace lexivet::host {

class TableFile;

class FileTables final : public TablePlace {
 public:
  // `notice`: where the tables tell what works but costs more than it should.
  FileTables(std::filesystem::path privateDirectory,
             std::function<void(const std::string&)> notice);
  ~FileTables() override;

  [[nodiscard]] const std::filesystem::path& privateDirectory() const { return privateDir_; }
  [[nodiscard]] std::filesystem::path fileOf(TextView hostPath) const;
  // The shared connection when a cursor has the file open or it is kept open, else nullptr.
  [[nodiscard]] std::shared_ptr<TableFile> opened(const std::filesystem::path& file) const;
  // The shared connection, opened on first use.
  [[nodiscard]] Result<std::shared_ptr<TableFile>> file(TextView hostPath);

  [[nodiscard]] std::string describe(TextView hostPath) const override;
  [[nodiscard]] Result<std::shared_ptr<TableStore>> store(TextView hostPath) override;
  [[nodiscard]] bool isTable(TextView hostPath) override;
  [[nodiscard]] bool holdsNoTable(TextView hostPath) const override;
  [[nodiscard]] bool mayOpenLater() const override { return false; }
  [[nodiscard]] Result<bool> create(TextView hostPath, const std::vector<std::string>& columns,
                                    std::string_view keyField) override;
  [[nodiscard]] Result<void> write(TextView hostPath, const std::vector<std::string>& columns,
                                   const std::vector<std::vector<Text>>& rows,
                                   std::string_view keyField, RowOrder order) override;
  [[nodiscard]] Result<void> writeKeyIndex(TextView hostPath) override;
  [[nodiscard]] IndexUse keyIndexUse(TextView hostPath, std::uint64_t action) override;
  [[nodiscard]] Result<void, TableProblem> changeRows(TextView hostPath, std::string_view field,
                                                      RowChange what,
                                                      const std::vector<Text>& values,
                                                      std::vector<bool>& changed,
                                                      std::chrono::milliseconds lockWait) override;
  [[nodiscard]] Result<void, TableProblem> readField(TextView hostPath, std::string_view field,
                                                     bool sorted, std::vector<Text>& values,
                                                     std::chrono::milliseconds lockWait) override;
  [[nodiscard]] Result<void, TableProblem> scanFields(
      TextView hostPath, const std::vector<std::string_view>& fields,
      const std::function<void(const std::vector<std::string_view>& utf8)>& row,
      std::chrono::milliseconds lockWait) override;

 private:
  std::filesystem::path privateDir_;
  std::function<void(const std::string&)> notice_;
  // Whether a cursor has `table` open, beyond the one reference the caller holds.
  [[nodiscard]] bool inUse(const std::shared_ptr<TableFile>& table) const;
  void keep(const std::shared_ptr<TableFile>& table) const;
  void forget(const std::filesystem::path& file) const;

  std::map<std::filesystem::path, std::weak_ptr<TableFile>> open_;
  // The files used last, most recent last; checked at every reuse, as another program may have
  // written over or rebuilt one meanwhile.
  mutable std::vector<std::shared_ptr<TableFile>> kept_;
};

}  // namespace lexivet::host
