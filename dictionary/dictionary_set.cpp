/*
 * Opens and closes the six cursors in the checker's state, four on the main word tables and two on
 * the custom one, and adds words through tc2.
 */
#include "dictionary/dictionary_set.h"

#include "checker/checker.h"

namespace lexivet::dictionary {

void openDictionarySet(checker::Checker& c) {
  checker::CheckerState& s = c.state;
  host::TableEngine& tables = c.tables();
  s.tc1.open(tables, s.getname + U"words1");
  s.tc1a.open(tables, s.getname + U"words2");
  s.tc3.open(tables, s.getname + U"words1");
  s.tc3a.open(tables, s.getname + U"words2");
  // The new table takes its shape from tc1a, so this comes after tc1a is open and before tc2 and
  // tc4 need the table.
  if (!tables.isTable(U":PRIV:custom.db")) s.tc1a.createLike(U":PRIV:custom.db", "Word");
  s.tc2.open(tables, U":PRIV:custom");
  s.tc4.open(tables, U":PRIV:custom");
}

void closeDictionarySet(checker::Checker& c) {
  checker::CheckerState& s = c.state;
  s.tc1.close();
  s.tc1a.close();
  s.tc2.close();
  s.tc3.close();
  s.tc3a.close();
  s.tc4.close();
}

bool addWord(checker::Checker& c) {
  checker::CheckerState& s = c.state;
  return s.tc2.insertrecord() && s.tc2.setField("Word", s.w) && s.tc2.postrecord();
}

}  // namespace lexivet::dictionary
