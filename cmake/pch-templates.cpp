// The one definition of the shared container specializations that pch-templates.h declares.
#include "pch-templates.h"

#define DORMO_INSTANTIATE template
#include "pch-templates.inc"
#undef DORMO_INSTANTIATE
