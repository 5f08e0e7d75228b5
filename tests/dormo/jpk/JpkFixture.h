#pragma once
// A company signed in with the JPK readiness switched on, its records and lists registered, and
// the rows the JPK tests build on: readiness records, entries of a VAT register, findings.

#include <QDate>
#include <QString>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/jpk/InformacjaJPKB.h"
#include "dormo/jpk/JpkChecks.h"
#include "dormo/vatregisters/VatRegisterWindows.h"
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
