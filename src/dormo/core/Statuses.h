#pragma once
// Status markers of objects (a fixed asset without a depreciation plan, say). A failure is
// logged and otherwise ignored: the caller carries on as if the marker had been stored.

void SetObjectStatus(int type, int status, int id);
void RemoveObjectStatus(int type, int status, int id);
