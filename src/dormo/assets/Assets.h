#pragma once
// The fixed-asset register's windows and questions made known to the program: the lists and
// editors of the classification (kind 33), the storage places (kind 35) and the yearly
// thresholds (kind 70), and the document links over the asset tables.

void RegisterAssets();
