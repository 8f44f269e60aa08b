// The straightforward search reaching into its peer.
#include "fast_engine/searcher.h"
