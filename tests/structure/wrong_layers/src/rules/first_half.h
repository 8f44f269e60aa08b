// Two halves of one thing that include each other.
#include "rules/second_half.h"
