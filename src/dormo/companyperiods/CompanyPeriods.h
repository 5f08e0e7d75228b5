#pragma once
// Registers the editors of this folder: the VAT settlement rhythm (kind 64), the suspension
// periods (kind 193) and the accounting office's data (kind 85).

void RegisterCompanyPeriods();
