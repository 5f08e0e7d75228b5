#pragma once
// SQL functions on text that statements of several areas use.

namespace dormo::database {

// KP_RemoveNonNumericsFromString(text): the text with every character that is not a digit 0-9
// removed; NULL stays NULL.
void RegisterTextFunctions();

} // namespace dormo::database
