#pragma once
// Builds catalogue files in the layout Cinedex writes: a root with main,
// Medias (media holding one Movie element per film), Combos, Filter and
// Options; Windows-1250 text, two-space indentation, CR LF line ends.
// The same seed always gives the same bytes.

#include <cstddef>
#include <string>

std::string GenerateCatalogue(std::size_t filmCount, unsigned seed = 20061);
