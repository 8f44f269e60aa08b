// The straightforward search reaching into its peer.
#include "fast_engine/search/searcher.h"
