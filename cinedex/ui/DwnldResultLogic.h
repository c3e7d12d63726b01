#pragma once
// The result tree's incremental search, apart from the tree: which node a
// typed text finds.

#include "MediaLocate.h"

#include <string>
#include <string_view>
#include <vector>

// texts are the nodes' texts (Windows-1250) in tree order; selected is -1
// when none is selected. A node matches when its text, diacritics stripped
// and in capitals, holds the search text treated the same way. First
// searches from the top, next after the selected node, previous before it,
// current from it. -1 when nothing matches.
int LocateResultNode(const std::vector<std::string>& texts, int selected, std::string_view search, TGenLocateOp op);
