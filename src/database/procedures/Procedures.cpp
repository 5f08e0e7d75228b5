#include "database/procedures/Procedures.h"

namespace dormo::database {

void RegisterDatabaseCode()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // One line per family of procedures and functions, e.g. RegisterIdentifierProcedures();
}

} // namespace dormo::database
