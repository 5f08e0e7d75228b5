#pragma once
// Registers the stock-taking windows (list, form, share and item forms), the units of measure
// and the stock list printout.
void RegisterStockTaking();
