#pragma once
// What the company tests share: a company as the wizard makes it, and the company form opened
// on a company as a list's "Popraw" opens it.

#include <functional>

#include <QPushButton>
#include <QString>

#include "dormo/companies/CompanyData.h"
#include "dormo/companies/Firma.h"
#include "dormo/core/Data.h"
#include "platform/db/ADOConnection.h"
#include "support/ScriptedUi.h"

// A company of the year with a seat, a partner, the ledger as its record kind, numbering and
// (vat 1) a monthly VAT period from 1 January, kept by this program and given to the
// administrator.
inline int WizardCompany(int year, const QString& name, int vat = 1, int recordKind = 1)
{
    TDaneNowejFirmy d;
    d.Rok = year;
    d.FirmaNazwa = name;
    d.FirmaNazwaPelna = name + QStringLiteral(" sp. z o.o.");
    d.FirmaNIP = QStringLiteral("5260250274");
    d.FirmaVATRozliczanie = vat;
    d.FirmaRodzajEwidencji = recordKind;
    d.FirmaKodPocztowy = QStringLiteral("00-950");
    d.FirmaMiejscowosc = QStringLiteral("Warszawa");
    d.UdzialowiecImie = QStringLiteral("Jan");
    d.UdzialowiecNazwisko = name + QStringLiteral("ski");
    d.UdzialowiecPESEL = QStringLiteral("44051401458");
    d.UdzialowiecKodPocztowy = QStringLiteral("00-950");
    d.UdzialowiecMiejscowosc = QStringLiteral("Warszawa");
    TADOConnection& connection = *DataM->EditConnection;
    const int id = KP_KreatorFirmy(connection, d).Id;
    connection.Exec(
        QStringLiteral("insert into KP_TB_DOSTEPU (TypObiektu, IDObiektu, IDUzytkownika) values (3, :id, "
                       "1000001)"),
        {{QStringLiteral("id"), id}});
    return id;
}

// Opens the company in its form through the record operation of a list's "Popraw". After a
// refused OK (refused) the form is handed over again: it is closed without saving.
inline void EditCompany(ScriptedUi& ui, int id, std::function<void(TFFirma&)> step, bool refused = false)
{
    ui.QueueForm<TFFirma>(std::move(step));
    if (refused)
        ui.QueueForm<TFFirma>([](TFFirma& f) {
            f.ResetTouched();
            f.BAnuluj->click();
        });
    DataM->UpdateRecordById(3, QString::number(id));
}
