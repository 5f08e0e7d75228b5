#pragma once
// Status markers of objects (a fixed asset without a depreciation plan, say): set and removed by
// object type, object id and status number.

namespace dormo::database {

void RegisterStatusProcedures();

} // namespace dormo::database
