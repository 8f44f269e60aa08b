// The other half, whose source reaches back.
#pragma once
