-- The search base's substring index: its triggers note a changed row without an insert that reads
-- the table it writes (see platform/db/SqliteDialect.cpp); the rows noted so far stay noted.
refresh trigram index IX_Metryka on KP_HISTORIA_2 (MetrykaNorm) key ID;
