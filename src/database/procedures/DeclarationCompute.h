#pragma once
// The computation of a declaration form beyond its own formulas: the forms engine calls one
// procedure, KP_D_DeklaracjaOblicz, which hands the work to the family computation registered
// for the template's procedure name. A family reads the records in one set-based pass and answers
// field values and messages.

#include <functional>

#include <QJsonObject>
#include <QString>

#include "platform/db/Cursor.h"

class TADOConnection;

namespace dormo::database {

struct DeclarationFamilyCall
{
    TADOConnection& connection;
    QString procedure; // the template's NazwaProcedury
    int ownerId = 0;
    QString from; // ISO dates of the period
    QString to;
    // Module name → { field → value } as the form holds them now.
    QJsonObject values;

    // A value for the form: module empty for the main form.
    void SetValue(const QString& name, const QString& value, const QString& module = QString());
    // A message of type I, W or E about a field.
    void AddMessage(const QString& type, const QString& name, const QString& text, const QString& field,
                    const QString& description = QString());

    // The main module's values as the form holds them now.
    QJsonObject MainValues() const;
    // The company's NIP in digits and full name for the header, and the code of the tax office
    // chosen for the declaration type (a warning when none is chosen and none is typed); type 0:
    // the office is not the company's (a person's information goes to the person's office).
    void CompanyHeader(int type);

    dormo::db::RowSet valueRows{{QStringLiteral("Modul"), QStringLiteral("Nazwa"), QStringLiteral("Wartosc")}, {}};
    dormo::db::RowSet messageRows{
        {QStringLiteral("Typ"), QStringLiteral("Nazwa"), QStringLiteral("Tekst"), QStringLiteral("Opis"), QStringLiteral("Pole")},
        {}};
};

using DeclarationFamily = std::function<void(DeclarationFamilyCall&)>;

// Domain code registers the computation of its templates' procedure name (without case).
void RegisterDeclarationFamily(const QString& procedure, DeclarationFamily family);
void UnregisterDeclarationFamily(const QString& procedure);

// KP_D_DeklaracjaOblicz (@NazwaProcedury, @IdWlasciciela, @DataOd, @DataDo, @Wartosci): the
// values (Modul, Nazwa, Wartosc) and the messages (Typ, Nazwa, Tekst, Opis, Pole) of the family.
// A template without a procedure name computes nothing here; a name no family serves raises.
void RegisterDeclarationComputeProcedures();

} // namespace dormo::database
