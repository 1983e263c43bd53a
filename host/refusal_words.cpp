/*
 * Turns a table's refusal of a record into one sentence for the person at the form. refusalWords
 * picks the sentence by the refusal's kind. A duplicate and a missing value go to helpers that ask
 * the record's two callbacks for labels and values, so those must be set for these kinds; the
 * other kinds need the table's name, the server's name or a fixed text.
 */
#include "host/refusal_words.h"

namespace lexivet::host {

namespace {

// A value is quoted as it is, but a long one (a note) only by its start.
constexpr std::size_t kShownValue = 40;

// The limit counts units of Text, not UTF-8 bytes: a value of 40 units is shown whole, one of 41
// as its first 40 and an ellipsis.
std::string shown(const Text& value) {
  if (value.size() <= kShownValue) return toUtf8(value);
  return toUtf8(value.substr(0, kShownValue)) + "…";
}

// "\home\ada\customers" is "customers" to its users.
std::string tableName(std::string_view hostPath) {
  // Either separator ends a directory, and a path without one is all name.
  const std::size_t slash = hostPath.find_last_of("\\/");
  std::string_view name = slash == std::string_view::npos ? hostPath : hostPath.substr(slash + 1);
  // Only the exact ending goes: "orders.db" becomes "orders", while "orders.DB" stays as it is.
  if (name.ends_with(".db")) name.remove_suffix(3);
  return std::string(name);
}

std::string duplicate(const TableRefusal& refusal, const RecordWords& record) {
  if (refusal.fields.empty()) return "This record is already in " + tableName(refusal.table);
  if (refusal.fields.size() == 1) {
    const std::string& field = refusal.fields.front();
    const Text value = record.value(field);
    // An empty value would leave a gap between the label and "is already used", so it gets a
    // sentence of its own.
    if (value.empty()) return "Another record already has an empty " + toUtf8(record.label(field));
    return toUtf8(record.label(field)) + " " + shown(value) + " is already used";
  }
  std::string out;
  for (const std::string& field : refusal.fields) {
    out += (out.empty() ? "" : " with ") + toUtf8(record.label(field)) + " " +
           shown(record.value(field));
  }
  return out + " is already used";
}

std::string missing(const TableRefusal& refusal, const RecordWords& record) {
  if (refusal.fields.empty()) return "A field that must be filled in is empty";
  std::string out;
  for (std::size_t i = 0; i < refusal.fields.size(); ++i) {
    // The first field gets no separator and the last one " and ", so three fields read "A, B and C
    // must be filled in".
    if (i > 0) out += i + 1 == refusal.fields.size() ? " and " : ", ";
    out += toUtf8(record.label(refusal.fields[i]));
  }
  return out + " must be filled in";
}

}  // namespace

std::string missingTableWords(std::string_view hostPath, const std::filesystem::path& file) {
  return "The table " + tableName(hostPath) + " (" + file.string() + ") is missing";
}

std::string refusalWords(const TableRefusal& refusal, const RecordWords& record) {
  const std::string table = tableName(refusal.table);
  switch (refusal.kind) {
    case TableRefusal::Kind::Duplicate:
      return duplicate(refusal, record);
    case TableRefusal::Kind::Missing:
      return missing(refusal, record);
    case TableRefusal::Kind::ReadOnly:
      return "The table " + table + " is read only: nothing in it can be changed";
    case TableRefusal::Kind::Gone:
      return "The table " + table + " is missing";
    case TableRefusal::Kind::DiskFull:
      return "The disk is full: the change to " + table + " was not saved";
    case TableRefusal::Kind::Busy:
      return "Another program is using the table " + table + ". Try again in a moment.";
    case TableRefusal::Kind::Unreachable:
      return "The team server " + refusal.server +
             " cannot be reached: the change is kept in the form";
    case TableRefusal::Kind::Silent:
      return "The team server " + refusal.server + " does not answer";
    case TableRefusal::Kind::Changed:
      return std::string(kChangedElsewhere);
    case TableRefusal::Kind::Deleted:
      return std::string(kDeletedElsewhere);
    case TableRefusal::Kind::Other:
      // Other falls through to the general sentence below, which names the table and gives no
      // cause.
      break;
  }
  return "The table " + table + " did not take the change";
}

}  // namespace lexivet::host
