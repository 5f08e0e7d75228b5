#pragma once
// The host's side of the declaration forms' calls into the program: ProceduraZewnetrzna answers
// an operation by its name (exactly, with case) with two text arguments; the answer is a text of
// any length, empty for a name it does not know or a dialog the user cancelled. Amounts are whole
// grosze in decimal; two values of one answer are joined by "|".

#include <QDate>
#include <QString>

class TADOConnection;

QString ProceduraZewnetrzna(const QString& nazwa, const QString& argument1, const QString& argument2);

// The sums of the partner's deduction register of the code over the days (KWOTA of the items
// dated by DATA_ODLICZENIA), in grosze: all items; those whose InneWyrozniki is the extra
// argument; those of the PIT/O position. The code and the extra arguments are bound; a code or a
// position that is no number raises, as does a failing read.
qint64 KP_D_SumaEwidencji(TADOConnection& connection, int idUdzialowca, const QString& kod, const QDate& od,
                          const QDate& doDnia);
qint64 KP_D_SumaEwidencjiExt(TADOConnection& connection, int idUdzialowca, const QString& kod, const QDate& od,
                             const QDate& doDnia, const QString& dodatkowy);
qint64 KP_D_SumaEwidencjiPIT_O(TADOConnection& connection, int idUdzialowca, const QString& kod, const QDate& od,
                               const QDate& doDnia, const QString& pozycja);

// "OpracujBledy": one line of the engine's validation text rewritten for the user.
QString OpracujBlad(const QString& linia);

// The settings of the calls: the page "OOP" opens (https only) and the sub-folder of the forms'
// templates; their values as the program ships them.
inline constexpr const char* kOpcjaAdresOOP = "AdresBazyOPP";
inline constexpr const char* kDomyslnyAdresOOP = "https://bazy.ngo.pl/";
