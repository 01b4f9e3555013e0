// Handlers whose instructions are not built yet: each reports 993.
#include "run.h"
