#pragma once
// The program signed in with its main window, the address windows registered as the program
// registers them, and a company made as the wizard makes it (seat in Demomiasto from 2024),
// whose addresses are kept in its company form.

#include <memory>

#include <QAction>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "dormo/access/RightsModel.h"
#include "dormo/addresses/AddressBrowsers.h"
#include "dormo/addresses/Addresses.h"
#include "dormo/companies/CompanyData.h"
#include "dormo/companies/Firma.h"
#include "dormo/companies/FirmaB.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/mainwindow/ContextPartners.h"
#include "dormo/mainwindow/Main.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/tools/OpcjeSystemowe.h"
#include "support/FreshDatabase.h"
#include "support/PostedSignIn.h"

class AddressFixture : public FreshDatabase
{
protected:
    static inline const QString kPassword = QStringLiteral("Haslo-adresow-1");

    void SetUp() override
    {
        FreshDatabase::SetUp();
        RegisterCompanies();
        RegisterContextCommands();
        RegisterAddresses();
        qputenv("DORMO_ADMIN_PASSWORD", kPassword.toUtf8());
        Window = std::make_unique<TFMain>();
        ASSERT_TRUE(Window->BConnectClick());
        ASSERT_TRUE(AnswerPostedSignIn(*Ui, kPassword));
        ASSERT_TRUE(Window->SignedIn());
        TOpcjeSystemowe::SetConnection(DataM->EditConnection);
        ProgramOptions::UzywajEDeklaracji = 0;
        Firma = Company(QStringLiteral("Solidna"));
    }
    void TearDown() override
    {
        Window.reset();
        qunsetenv("DORMO_ADMIN_PASSWORD");
        FreshDatabase::TearDown();
    }

    int Company(const QString& name)
    {
        TDaneNowejFirmy d;
        d.Rok = 2024;
        d.UdzialowiecImie = QStringLiteral("Jan");
        d.UdzialowiecNazwisko = name + QStringLiteral("owski");
        d.FirmaNazwa = name;
        d.FirmaNazwaPelna = name + QStringLiteral(" sp. j.");
        d.FirmaNIP = QStringLiteral("5260001246");
        d.FirmaRodzajEwidencji = 1;
        d.FirmaVATRozliczanie = 1;
        d.FirmaSymbolKraju = QStringLiteral("PL");
        d.FirmaKodPocztowy = QStringLiteral("00-950");
        d.FirmaMiejscowosc = QStringLiteral("Demomiasto");
        d.FirmaUlica = QStringLiteral("Krótka");
        d.FirmaNumerDomu = QStringLiteral("5");
        d.UdzialowiecMiejscowosc = QStringLiteral("Demomiasto");
        const TNowaFirma made = KP_KreatorFirmy(*DataM->EditConnection, d);
        GrantObjectAccess(3, made.Id, TAktualnyUzytkownik::ID, true);
        return made.Id;
    }

    // Opens the company in its form as the companies list's "Popraw" does and runs the step,
    // which ends the form.
    void InForm(int company, std::function<void(TFFirma&)> step)
    {
        Ui->QueueForm<TFFirma>(std::move(step));
        DataM->UpdateRecordById(3, QString::number(company));
    }
    // Closes the company form without keeping what it changed.
    static void Cancel(TFFirma& form)
    {
        form.ResetTouched();
        form.BAnuluj->click();
    }

    // The id of the company's only row of the kind.
    int RowOf(int company, const char* kind)
    {
        return Db().Scalar(QStringLiteral("select max(ID_ADRESY_FIRMY) from ADRESY_FIRMY where ID_FIRMY = :f and "
                                          "TYP_ADRESU = :t"),
                           {{QStringLiteral("f"), company}, {QStringLiteral("t"), QString::fromLatin1(kind)}})
            .toInt();
    }

    // Chooses the row of the key in the list the form opens as a chooser.
    template <class List> void QueueChoice(const QVariant& key, const QString& caption = {})
    {
        Ui->QueueForm<List>([key, caption](List& list) {
            if (!caption.isEmpty()) {
                EXPECT_EQ(list.windowTitle(), caption);
            }
            ASSERT_TRUE(list.DBGrid->LocateKey(key)) << key.toString().toStdString();
            list.BSelect->click();
        });
    }

    static QTreeWidgetItem* FindCode(QTreeWidget* tree, const QString& code)
    {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->text(1) == code)
                return *it;
        return nullptr;
    }

    std::unique_ptr<TFMain> Window;
    int Firma = 0;
};
