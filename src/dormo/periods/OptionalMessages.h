#pragma once
// Optional notices: warnings whose texts live in KP_DSA_OPCJE and which each user may silence
// for good with the box "Nie pokazuj więcej tego komunikatu" (a KP_DSA_STATUS row).

// Answers: 1 "&OK" and 8 "&Anuluj" for a notice, 2 "&Tak" and 4 "&Nie" for a question. A notice
// the user silenced, or one without text, answers as confirmed (1 or 2) without being shown.
inline constexpr int OptionalAnswerOk = 1;
inline constexpr int OptionalAnswerYes = 2;
inline constexpr int OptionalAnswerNo = 4;
inline constexpr int OptionalAnswerCancel = 8;

int ShowOptionalMessageEx(int option, bool question);
// The notice form (OK and Cancel).
int ShowOptionalMessage(int option);
