// SQLite's set-up for a program of our own, apart from sqlite_handle.h so that a program's main
// asks for it without SQLite's header, which host/ alone includes.
#pragma once

namespace lexivet::host::sqlite {

// Sets SQLite up for a program of our own, whose runs are mostly short: each connection's page
// cache grows a page at a time as pages are read, rather than with a bulk of twenty set up at
// once, whose every page a one-word check touches in vain (a fifth of its page faults). First
// thing in main, before any thread or SQLite call; never from a library loaded into another's
// process (the Enchant provider), whose SQLite may be in use already.
void configureForThisProgram();

// How long a statement of a table the forms use waits for another program's lock before it is
// refused as busy: two seconds unless set (the tools, which wait rather than fail), a few
// milliseconds in the desktop host, whose every wait is a frozen window. Once a wait has run
// out, the statements of the next moment are refused at once, so that one action with many
// statements never waits more than once. Before the tables are opened.
void setLockWait(int milliseconds);

}  // namespace lexivet::host::sqlite
