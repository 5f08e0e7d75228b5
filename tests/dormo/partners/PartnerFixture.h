#pragma once
// A program signed in with one company made as the wizard makes it and its partner, Jan
// Kowalski, entered as the current partner: what the windows of a partner's records start from.
#include <memory>

#include <QDate>
#include <QSpinBox>

#include <gtest/gtest.h>

#include "dormo/access/RightsModel.h"
#include "dormo/addresses/Addresses.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/companies/CompanyData.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/mainwindow/ContextPartners.h"
#include "dormo/mainwindow/Main.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/partners/ParametryOpodatkowania.h"
#include "dormo/partners/Udzialowiec.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/FreshDatabase.h"
#include "support/GridTexts.h"
#include "support/MenuCommands.h"
#include "support/PostedSignIn.h"

// The year's taxation row, added from the card's taxation page (in the card's transaction) and
// accepted as the form proposes it.
inline void AddTaxationYear(ScriptedUi& ui, TFUdzialowiec& card, int year)
{
    bool shown = false;
    ui.QueueForm<TFParametryOpodatkowania>([&](TFParametryOpodatkowania& form) {
        shown = true;
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Sposób opodatkowania"));
        EXPECT_EQ(form.ERok->value(), year);
        EXPECT_EQ(form.Forma(), 0);
        EXPECT_EQ(form.Wariant(), 0);
        if (year >= 2022)
            ui.QueueAnswer(QStringLiteral("W przypadku niekorzystania z ulg Polskiego Ładu"), IDYES);
        form.BOK->click();
        EXPECT_FALSE(form.isVisible());
    });
    card.frHistoria->BInsert->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(DataM->EditConnection
                  ->Scalar(QStringLiteral("select Sposob_rozliczania_podatku from KP_HISTORIA_UDZIALOWCA where "
                                          "IDUdzialowca = :id and Rok = :rok"),
                           {{QStringLiteral("id"), card.GetObjectID()}, {QStringLiteral("rok"), year}})
                  .toInt(),
              1);
}

// A residence address of the card's partner, written on the card's connection as the address
// window would, and shown in the card's list: a new partner is saved only with one.
inline void AddCardAddress(TFUdzialowiec& card)
{
    DataM->EditConnection->Exec(QStringLiteral("insert into KP_ADRES_UDZIALOWCA (ID_Udzialowca, TYP_ADRESU, Data_OD, "
                                               "MIASTO) values (:id, 'M', '2025-01-01', 'Demomiasto')"),
                                {{QStringLiteral("id"), card.GetObjectID()}});
    card.frAdresy->Refresh();
}

class PartnerWindows : public FreshDatabase
{
protected:
    // The list window of the type opened by the menu command the main window offers.
    template <class List>
    List* OpenOfferedList(const char* command)
    {
        RunOfferedCommand(*Window, QString::fromLatin1(command));
        for (QWidget* w : OpenChildWindows())
            if (auto* list = qobject_cast<List*>(w))
                return list;
        ADD_FAILURE() << "The command " << command << " opened no list";
        return nullptr;
    }
    void SetUp() override
    {
        FreshDatabase::SetUp();
        RegisterCompanies();
        RegisterAddresses();
        RegisterBankAccounts();
        RegisterContextCommands();
        RegisterPartners();
        const QString password = QStringLiteral("Haslo-udzialowca-2");
        qputenv("DORMO_ADMIN_PASSWORD", password.toUtf8());
        Window = std::make_unique<TFMain>();
        ASSERT_TRUE(Window->BConnectClick());
        ASSERT_TRUE(AnswerPostedSignIn(*Ui, password));
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
        TDaneNowejFirmy d;
        d.Rok = QDate::currentDate().year();
        d.UdzialowiecImie = QStringLiteral("Jan");
        d.UdzialowiecNazwisko = QStringLiteral("Kowalski");
        d.UdzialowiecNIP = QStringLiteral("5260250274");
        d.UdzialowiecPESEL = QStringLiteral("44051401359");
        d.FirmaNazwa = QStringLiteral("Udziałowiec");
        d.FirmaNazwaPelna = QStringLiteral("Udziałowiec Jan Kowalski");
        d.FirmaNIP = QStringLiteral("5260001246");
        d.FirmaRodzajEwidencji = 1;
        d.FirmaVATRozliczanie = 1;
        d.FirmaSymbolKraju = QStringLiteral("PL");
        d.FirmaMiejscowosc = QStringLiteral("Demomiasto");
        d.UdzialowiecMiejscowosc = QStringLiteral("Demomiasto");
        const int company = KP_KreatorFirmy(*DataM->EditConnection, d).Id;
        GrantObjectAccess(3, company, TAktualnyUzytkownik::ID, true);
        Partner = Db().Scalar(QStringLiteral("select max(ID) from KP_UDZIALOWIEC")).toInt();
        GrantObjectAccess(1, Partner, TAktualnyUzytkownik::ID, true);
        Window->SwitchContext(1, Partner, true);
        ASSERT_EQ(TAktualnyUdzialowiec::Nazwisko, QStringLiteral("Kowalski"));
    }
    void TearDown() override
    {
        for (QWidget* window : OpenChildWindows())
            delete window;
        Window.reset();
        qunsetenv("DORMO_ADMIN_PASSWORD");
        FreshDatabase::TearDown();
    }

    // Moves the partner's working month as the status bar's month panel does. The partner's taxation
    // of the wizard's year is taken back to the year asked when it has none that early, so the
    // move is one a partner kept since then could make.
    void Month(int year, int month)
    {
        Db().Exec(QStringLiteral("insert into KP_HISTORIA_UDZIALOWCA (IDUdzialowca, Rok, Sposob_rozliczania_podatku, "
                                 "liniowy_PD) select IDUdzialowca, :rok, Sposob_rozliczania_podatku, liniowy_PD from "
                                 "KP_HISTORIA_UDZIALOWCA where IDUdzialowca = :id and Rok = (select min(Rok) from "
                                 "KP_HISTORIA_UDZIALOWCA where IDUdzialowca = :idOd) and Rok > :rokOd"),
                  {{QStringLiteral("rok"), year},
                   {QStringLiteral("id"), Partner},
                   {QStringLiteral("idOd"), Partner},
                   {QStringLiteral("rokOd"), year}});
        Window->SetCurrentMonth(year, month);
    }

    std::unique_ptr<TFMain> Window;
    int Partner = 0;
};
