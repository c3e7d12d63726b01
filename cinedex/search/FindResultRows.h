#pragma once
// The find dialog's result columns: their titles and the row of a film.

#include "GridTable.h"

#include <QStringList>
#include <vector>

struct TDtNode;

inline constexpr int kResultColumns = 17;
inline constexpr int kMediumNameColumn = 1;
inline constexpr int kTitleColumn = 2;

// The title lines; the numeric columns carry their sort type.
QStringList ResultColumnTitles();

// A film's row; the film is the row's object.
GridRow ResultRow(const TDtNode* film);
std::vector<GridRow> ResultRows(const std::vector<const TDtNode*>& films);
