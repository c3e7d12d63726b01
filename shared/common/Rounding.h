#pragma once
// Rounding to the nearest integer with halves going to the even neighbour
// (2.5 -> 2, 3.5 -> 4), as the stored layouts and pictures were measured.

#include <cmath>

// std::nearbyint follows the floating-point rounding mode; the suite never
// leaves the default (to nearest, ties to even).
inline int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }
