#include "rules/second_half.h"

#include "rules/first_half.h"
