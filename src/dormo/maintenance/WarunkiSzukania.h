#pragma once
// The search language of the document search: each line of the conditions box is one
// alternative, each word of a line one condition that must hold. Kind symbols ("(XR)", "(DW)"...),
// amounts (N, V, Z and a number), dates (<yyyy, <yyyymmdd>, mmdd>), numbers (#FV, 12#), users
// (*name), words the metric lacks (!word) and words the metric holds. The words travel as bound
// values; the text of the condition is the language's own spelling of it, as users and the tests
// read it.

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class TADOConnection;

struct TWarunekSzukania
{
    // Our own SQL over KP_HISTORIA_2 with :sw<n> placeholders, and their values.
    QString Sql;
    QVariantMap Values;
    // The condition as the language spells it, the words written in.
    QString Text;
    // Whether the SQL matches a word through the metrics' substring index (a word the metric
    // holds); the other words read the table's columns themselves.
    bool ReadsSubstringIndex = false;

    void Append(const QString& text, const QString& sql, const QVariantMap& values = {});
};

// The words of one line: split at blanks and control characters; a phrase in double quotes is
// one word without its quotes, a doubled quote inside it one quote.
QStringList SlowaWarunku(const QString& line);

// The whole condition of the box's lines. locale: the system's, whose decimal separator a ","
// of an amount stands for. trigramMatch: the engine's spelling of "the metric holds the value of
// :param" over KP_HISTORIA_2 (see Dialect::TrigramMatchSql).
TWarunekSzukania BudujWarunki(const QStringList& lines, const QLocale& locale, const QString& trigramMatch);

// An amount word (letter N, V or Z, then a number): its condition appended to the line's.
void WarunekKwoty(TWarunekSzukania& condition, QChar letter, const QString& word, const QLocale& locale,
                  const QString& trigramMatch);

// The symbols of the kinds and the object types they stand for (kind 8 stands for 6 too).
const QStringList& SymboleRodzajow();
