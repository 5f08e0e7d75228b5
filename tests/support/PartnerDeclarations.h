#pragma once
// A partner signed in through the main window with one company of his made by the wizard for
// 2025, and the records the advance, the flat-rate tax and the form calls read: ledger and
// flat-rate entries, register items, share divisions and stored advance forms.
#include <functional>
#include <memory>

#include <QDate>
#include <QMap>
#include <QPushButton>

#include <gtest/gtest.h>

#include "dormo/access/RightsModel.h"
#include "dormo/addresses/Addresses.h"
#include "dormo/companies/CompanyData.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/declarations/Declarations.h"
#include "dormo/declarations/FormularzDeklaracji.h"
#include "dormo/declarations/WyborDeklaracji.h"
#include "dormo/flattax/DateRCQuestion.h"
#include "dormo/flattax/RyczaltOblicz.h"
#include "dormo/mainwindow/ContextPartners.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/partners/Udzialowiec.h"
#include "platform/db/ADOConnection.h"
#include "platform/forms/SilnikFormularzy.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/EntryBuilder.h"
#include "support/FreshDatabase.h"
#include "support/MenuCommands.h"
#include "support/PartnerRecords.h"
#include "support/PostedSignIn.h"

namespace advance {

using Pola = QMap<QString, QString>;

class PartnerDeclarations : public FreshDatabase
{
protected:
    void SetUp() override
    {
        FreshDatabase::SetUp();
        RegisterCompanies();
        RegisterContextCommands();
        RegisterFlatTax();
        RegisterPartners();
        RegisterAddresses();
        RegisterDeclarations();
        const QString password = QStringLiteral("Haslo-zaliczki-5");
        qputenv("DORMO_ADMIN_PASSWORD", password.toUtf8());
        Window = std::make_unique<TFMain>();
        ASSERT_TRUE(Window->BConnectClick());
        ASSERT_TRUE(AnswerPostedSignIn(*Ui, password));
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
    }
    void TearDown() override
    {
        Window.reset();
        qunsetenv("DORMO_ADMIN_PASSWORD");
        FreshDatabase::TearDown();
    }

    // A company of the kind of records (1 ledger, 3 flat rate) made by the wizard for 2025 and its
    // owner entered through the context switch in the month.
    void EnterPartnerOf(int recordKind, int year, int month)
    {
        TDaneNowejFirmy d;
        d.Rok = 2025;
        d.UdzialowiecImie = QStringLiteral("Jan");
        d.UdzialowiecNazwisko = QStringLiteral("Zaliczkowy");
        d.FirmaNazwa = QStringLiteral("Warsztat");
        d.FirmaNazwaPelna = QStringLiteral("Warsztat Jan Zaliczkowy");
        d.FirmaNIP = QStringLiteral("5260001246");
        d.FirmaREGON = QStringLiteral("012345678");
        d.FirmaRodzajEwidencji = recordKind;
        if (recordKind == 3)
            d.UdzialowiecOpodatkowanie = 3;
        d.FirmaVATRozliczanie = 0;
        d.FirmaSymbolKraju = QStringLiteral("PL");
        d.FirmaMiejscowosc = QStringLiteral("Demomiasto");
        d.UdzialowiecMiejscowosc = QStringLiteral("Demomiasto");
        Company = KP_KreatorFirmy(*DataM->EditConnection, d).Id;
        Partner = Db().Scalar(QStringLiteral("select max(ID) from KP_UDZIALOWIEC")).toInt();
        GrantObjectAccess(1, Partner, TAktualnyUzytkownik::ID, true);
        GrantObjectAccess(3, Company, TAktualnyUzytkownik::ID, true);
        Window->SwitchContext(1, Partner, true);
        ASSERT_EQ(TAktualnyUdzialowiec::ID, Partner);
        Window->SetCurrentMonth(year, month);
        ASSERT_EQ(MiesiacAktualny.Miesiac, month);
    }
    void Ledger(const QDate& day, int column, double amount)
    {
        EntryBuilder::Main(++m_id, Company, day)
            .Set(QStringLiteral("KOLUMNA"), column)
            .Set(QStringLiteral("wartosc1"), amount)
            .Set(QStringLiteral("KWOTA_ZAPISU"), amount)
            .Write(Db());
    }
    // The position of the flat rate among the loaded year's rates, 0 when the year has none such.
    static int RatePosition(double rate)
    {
        for (int i = 0; i < 9; ++i)
            if (TStawkiRyczaltu::Stawki[size_t(i)].Wartosc == rate)
                return i + 1;
        return 0;
    }
    void FlatRevenue(const QDate& day, int position, double amount)
    {
        AddFlatRevenue(Db(), ++m_id, Company, day, position, amount);
    }
    void Deduction(int registerId, const QDate& day, double amount)
    {
        AddRegisterItem(Db(), ++m_id, registerId, Partner, day, amount);
    }
    // A share division of the company from the day with the partner's percent.
    void Share(const QDate& from, double percent)
    {
        const int id = 7000 + ++m_id;
        Db().Exec(QStringLiteral("insert into KP_REMANENT (ID, ID_FIRMY, Numer, DATA) values (:id, :f, 'U', :d)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("f"), Company}, {QStringLiteral("d"), from.toString(Qt::ISODate)}});
        Db().Exec(QStringLiteral("insert into KP_UDZIALY (ID_REMANENTU, ID_UDZIALOWCA, PROCENT) values (:r, :p, :u)"),
                  {{QStringLiteral("r"), id}, {QStringLiteral("p"), Partner}, {QStringLiteral("u"), percent}});
    }
    // A stored proper advance form of the month with its tax.
    void StoredAdvance(int id, int templateId, const QString& month, const QString& tax)
    {
        const QVariantMap p{{QStringLiteral("id"), id},
                            {QStringLiteral("w"), templateId},
                            {QStringLiteral("u"), Partner},
                            {QStringLiteral("m"), month},
                            {QStringLiteral("t"), tax}};
        Db().Exec(QStringLiteral("insert into KP_DEKLARACJA (ID, ID_WZORCA, ID_UDZIALOWCA, UdzialowiecFirma, MIESIAC_ROK, "
                                 "WLASCIWA, Data, Wzorzec) values (:id, :w, :u, -1, :m, 1, :m, 'ZPIT-5')"),
                  p);
        Db().Exec(QStringLiteral("insert into KP_ZAPIS_DEKLARACJI (ID_DEKLARACJI, ID_POLA, WARTOSC, POLE_ODNOSNIKA) "
                                 "values (:id, 'P_Podatek', :t, '010')"),
                  p);
    }
    // The form as the engine holds it when the user saves it.
    Pola SaveForm()
    {
        Pola values;
        Ui->QueueForm<TFFormularzDeklaracji>([&values](TFFormularzDeklaracji& form) {
            for (const auto& [name, value] : dormo::forms::SilnikFormularzy().Modules().front().values)
                if (!value.isEmpty())
                    values.insert(name, value);
            form.BOK->click();
        });
        return values;
    }
    Pola Advance(bool stored = false)
    {
        if (stored)
            Ui->QueueForm<TFWyborDeklaracji>([](TFWyborDeklaracji& choice) { choice.BOK->click(); });
        const Pola values = SaveForm();
        RunOfferedCommand(*Window, QStringLiteral("mZaliczkaNaPodatekDochodowy"));
        return values;
    }
    // The flat-rate tax of the current month from the main window's command, its period question
    // looked at by the check and answered as it offers.
    Pola FlatRateTax(const std::function<void(TFDateRCQuestion&)>& check = {})
    {
        Ui->QueueForm<TFDateRCQuestion>([check](TFDateRCQuestion& q) {
            if (check)
                check(q);
            q.BOK->click();
        });
        const Pola values = SaveForm();
        RunOfferedCommand(*Window, QStringLiteral("mObliczenieRyczaltu"));
        return values;
    }
    Pola Stored(int id)
    {
        Pola p;
        for (auto r = Db().Query(QStringLiteral("select ID_POLA, WARTOSC from KP_ZAPIS_DEKLARACJI where ID_DEKLARACJI = :id"),
                                 {{QStringLiteral("id"), id}});
             r && !r->AtEnd(); r->Next())
            p.insert(r->Value(0).toString(), r->Value(1).toString());
        return p;
    }
    int Last() { return Db().Scalar(QStringLiteral("select max(ID) from KP_DEKLARACJA")).toInt(); }
    static double Amount(const Pola& values, const char* name) { return values.value(QString::fromLatin1(name)).toDouble(); }

    std::unique_ptr<TFMain> Window;
    int Company = 0;
    int Partner = 0;
    int m_id = 100;
};

} // namespace advance
