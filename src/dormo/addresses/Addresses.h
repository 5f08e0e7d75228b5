#pragma once
// Registers the address windows: the lists of offices, countries and office addresses, the
// address and PKD editors, and the change stamp of the countries the cache relies on.
void RegisterAddresses();
