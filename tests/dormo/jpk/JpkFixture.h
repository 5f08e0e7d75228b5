#pragma once
// A company signed in with the JPK readiness switched on, its records and lists registered, and
// the rows the JPK tests build on: readiness records, entries of a VAT register, findings.

#include <QDate>
#include <QString>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/jpk/InformacjaJPKB.h"
#include "dormo/jpk/JpkChecks.h"
#include "dormo/jpk/VelmoJPK.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
#include "dormo/vatverification/WeryfikacjaStatusowVAT.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/EntryBuilder.h"
#include "support/OpenedList.h"
#include "support/SignedInCompany.h"

class JpkFixture : public SignedInCompany
{
protected:
    void SetUp() override
    {
        RegisterVatRegisterWindows();
        SignedInCompany::SetUp();
        RegisterJpkReadiness();
        RegisterJpkChecks();
        TOpcjeSystemowe::ZapiszOpcje(QStringLiteral("GotowoscJPK"), QStringLiteral("1"), TOpcjeSystemowe::KindNumber,
                                     TOpcjeSystemowe::ScopeProgram, 0, 0);
        EnterCompany(Current.Company);
    }
    void TearDown() override
    {
        for (QWidget* w : OpenChildWindows())
            delete w;
        SignedInCompany::TearDown();
    }

    // The declarations and the JPK program's commands, the VAT-7 reaching the Internet.
    void RegisterJpkProgram()
    {
        RegisterDeclarations();
        RegisterJpkBridge();
        CzyJestPolaczenieZInternetem = [] { return true; };
    }
    // The administrator may use the JPK program; the company is a taxpayer the JPK file can name:
    // a valid NIP, the seat's e-mail and tax office ("1471").
    void JpkTaxpayer()
    {
        Db().Exec(QStringLiteral("update KP_UZYTKOWNIK set ALLOWJPK = 1 where ID = 1000001"));
        SignInAs(QStringLiteral("Administrator"), AdministratorPassword());
        EnterCompany(Current.Company);
        // A company (not a natural person): its file names it by its full name.
        Db().Exec(QStringLiteral("update FIRMA set NIP = '5261040828', NAZWA_PELNA = 'Test & Syn sp. z o.o.', "
                                 "KP_Osoba_Fizyczna = 0 where ID_FIRMY = :f"),
                  {{QStringLiteral("f"), Current.Company}});
        Db().Exec(QStringLiteral("insert into URZEDY (ID_URZEDU, NAZWA, KOD_US) values (9101, 'US Testowy', '1471')"));
        Db().Exec(QStringLiteral("delete from ADRESY_FIRMY where ID_FIRMY = :f and TYP_ADRESU = 'S'"),
                  {{QStringLiteral("f"), Current.Company}});
        Db().Exec(QStringLiteral("insert into ADRESY_FIRMY (ID_ADRESY_FIRMY, ID_FIRMY, TYP_ADRESU, KP_DATA_OD, "
                                 "E_MAIL, ID_URZEDU_SKARBOWEGO) values (9102, :f, 'S', '2020-01-01', 'biuro@test.pl', 9101)"),
                  {{QStringLiteral("f"), Current.Company}});
    }

    int FirstRegister(int company)
    {
        return Db().Scalar(QStringLiteral("select ID from KP_REJESTR_VAT where ID_FIRMY = :f order by ID limit 1"),
                           {{QStringLiteral("f"), company}})
            .toInt();
    }
    // An entry of the company's first VAT register dated by the day; named: its contractor's name.
    void VatEntry(int id, int company, const QDate& day, const QString& contractor = {})
    {
        EntryBuilder entry = EntryBuilder::Main(id, company, day);
        entry.InRegister(FirstRegister(company), 1, day, day);
        entry.Set(QStringLiteral("KONTRAHENT_NAZWA"), contractor);
        entry.Write(Db());
    }
    int Record(int company, int schema, const QString& from, const QString& to, int state = 0, int correction = 0,
               int jpkState = 0)
    {
        return Db()
            .Scalar(QStringLiteral("insert into INFORMACJE_SCHEMAT_JPK (PRG_KOD, ID_FIRMY, KOD_SCHEMATU, DATA_OD, "
                                   "DATA_DO, STAN, STAN_JPK, TYP_KOREKTY) values (2, :f, :s, :od, :do_dnia, :stan, :jpk, "
                                   ":k) returning ID_INFORMACJE_SCHEMAT_JPK"),
                    {{QStringLiteral("f"), company},
                     {QStringLiteral("s"), schema},
                     {QStringLiteral("od"), from},
                     {QStringLiteral("do_dnia"), to},
                     {QStringLiteral("stan"), state},
                     {QStringLiteral("jpk"), jpkState},
                     {QStringLiteral("k"), correction}})
            .toInt();
    }
    // The readiness list of the current company as "Informacje JPK" opens it.
    TFInformacjaJPKB* OpenReadinessList()
    {
        RunCommand(QStringLiteral("mInformacjaJPK"));
        return OpenedList<TFInformacjaJPKB>(TFInformacjaJPKB::Kind);
    }
    QString RecordText(int id, const QString& columns)
    {
        return Db()
            .Scalar(QStringLiteral("select ") + columns +
                        QStringLiteral(" from INFORMACJE_SCHEMAT_JPK where ID_INFORMACJE_SCHEMAT_JPK = :id"),
                    {{QStringLiteral("id"), id}})
            .toString();
    }
};
