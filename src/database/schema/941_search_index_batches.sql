-- The search base's substring index takes the changed rows in batches (see platform/db/TrigramIndex.h)
-- instead of writing itself at every save.
refresh trigram index IX_Metryka on KP_HISTORIA_2 (MetrykaNorm) key ID;
