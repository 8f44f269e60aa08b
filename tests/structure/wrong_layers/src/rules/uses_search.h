// A rule that asks the search: one floor too high.
#include "search/search.h"
