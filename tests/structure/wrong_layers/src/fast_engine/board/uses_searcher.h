// A board table that asks the search: two floors too high inside the fast engine.
#include "fast_engine/search/searcher.h"
