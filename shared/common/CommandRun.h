#pragma once
// A program started as a command from a script: it needs no display, and
// standard error carries the command's own message only.

// Call before the application object exists: the offscreen platform, and
// Qt's notes about its surroundings (a missing runtime folder, features the
// platform lacks) kept off standard error; Qt's critical errors still show.
void PrepareCommandRun();
