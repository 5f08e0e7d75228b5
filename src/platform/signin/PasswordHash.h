#pragma once
// Password hashes of the user rows: Argon2id in libsodium's self-describing text form, so the
// parameters travel with each hash and can be raised later without breaking older rows.

#include <QString>

namespace dormo::signin {

// The hash of the password (throws Exception when the library cannot make one).
QString HashPassword(const QString& password);
// True when the password matches the stored hash; an empty or malformed hash matches nothing.
bool VerifyPassword(const QString& hash, const QString& password);
// A fixed hash of the same kind and cost as HashPassword makes, that no password entered at
// sign-in matches: checking a name that does not exist against it takes as long as checking a
// real one, so the time of a refusal does not tell which names exist.
const QString& DecoyHash();

// The cost of the hashes HashPassword makes from now on. The program never changes it and hashes
// at libsodium's interactive limits; a test program sets the least cost libsodium allows in its
// main, so that the many users its tests sign in and add cost next to nothing, and a test of the
// cost itself sets the program's cost for its own run. VerifyPassword reads the cost from each
// hash, so a hash of either cost verifies whatever the setting.
enum class THashCost { Interactive, Cheapest };
void SetHashCostForTests(THashCost cost);

} // namespace dormo::signin
