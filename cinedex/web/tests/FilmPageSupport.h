#pragma once
// The film page fixtures and the word lists the program ships.

#include <iosfwd>
#include <string>

#include "FilmPage.h"

// A fixture of tests/data as bytes.
std::string Fixture(const std::string& name);

// The setup of a site's reading with the shipped word lists.
TFilmPageSetup ShippedSetup(int source);

// The film every film page fixture describes, as a site's reading gives it.
TFilmWebInfo Ghostbusters(int source);

// Readable test failures.
void PrintTo(const TFilmWebInfo& info, std::ostream* out);
