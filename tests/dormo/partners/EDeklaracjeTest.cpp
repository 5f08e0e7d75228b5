// The partner card's e-declaration section: the declarations prepared for the partner, their
// options and their signer, read and written with the card opened from the main window, for the
// card's own partner and never another's; gone with a cancelled new card; hidden while the
// program does not use e-declarations.
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "PartnerFixture.h"
#include "dormo/access/Uzytkownik.h"
#include "dormo/access/UzytkownikB.h"
#include "dormo/core/Configuration.h"
#include "dormo/partners/EDeklaracjeUdzialowca.h"
#include "dormo/partners/UdzialowiecB.h"
#include "platform/base/MsgBox.h"
#include "platform/grid/WFDBGrid.h"
#include "support/MenuCommands.h"

namespace {

class PartnerEDeclarations : public PartnerWindows
{
protected:
    void SetUp() override
    {
        PartnerWindows::SetUp();
        m_used = ProgramOptions::UzywajEDeklaracji;
        ProgramOptions::UzywajEDeklaracji = 1;
        RegisterUsers();
        Db().Exec(QStringLiteral("insert into KP_UZYTKOWNIK (ID, NAZWA, IMIE, NAZWISKO, HASLOS, AKTYWNY) values (7, "
                                 "'jkowal', 'Jan', 'Kowal', '', 1), (8, 'anowak', 'Anna', 'Nowak', '', 1)"));
    }
    void TearDown() override
    {
        ProgramOptions::UzywajEDeklaracji = m_used;
        PartnerWindows::TearDown();
    }

    // The declaration types ticked for the partner, as stored.
    QString Declarations(int partner)
    {
        return Joined(Db(), QStringLiteral("select Wartosc from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = "
                                           "'UzywajEDeklaracji' and UdzialowiecProgramFirma = -1 and IDUzytkownika = 0 "
                                           "and IDTypuWartosci = 1 and IDFirmyUdzialowca = %1 order by Wartosc")
                                .arg(partner));
    }
    // name=value of the partner's other options.
    QString Options(int partner)
    {
        return Joined(Db(), QStringLiteral("select NazwaOpcji || '=' || Wartosc from KP_USTAWIENIA_SYSTEMOWE where "
                                           "NazwaOpcji <> 'UzywajEDeklaracji' and UdzialowiecProgramFirma = -1 and "
                                           "IDUzytkownika = 0 and IDFirmyUdzialowca = %1 order by NazwaOpcji")
                                .arg(partner));
    }
    // scope:user of every responsibility row of the partner.
    QString Signers(int partner)
    {
        return Joined(Db(), QStringLiteral("select Zakres || ':' || IDPracownika from KP_ODPOWIEDZIALNOSC where IDFirmy "
                                           "= %1 order by Zakres")
                                .arg(-partner));
    }
    static QStringList Items(const QListWidget* list, bool checkedOnly)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            if (!checkedOnly || list->item(i)->checkState() == Qt::Checked)
                texts << list->item(i)->text();
        return texts;
    }
    void Choose(TEDeklaracjeUdzialowca& e, int user)
    {
        Ui->QueueForm<TFUzytkownikB>([user](TFUzytkownikB& users) {
            ASSERT_TRUE(users.DBGrid->LocateKey(user));
            users.BSelect->click();
        });
        e.wffWybierzUzytkownika->click();
    }
    // "Wybór udziałowca", then the body with the list.
    template <typename Body>
    void OnList(Body body)
    {
        bool opened = false;
        Ui->QueueForm<TFUdzialowiecB>([&](TFUdzialowiecB& list) {
            opened = true;
            body(list);
            list.reject();
        });
        RunOfferedCommand(*Window, QStringLiteral("mWyborUdzialowca"));
        EXPECT_TRUE(opened);
    }

private:
    int m_used = 0;
};

TEST_F(PartnerEDeclarations, ANewPartnerGetsEveryDeclarationHisOptionsAndSignerOnlyWhenSaved)
{
    // The context partner's own settings, which nothing below may touch.
    Db().Exec(QStringLiteral("insert into KP_USTAWIENIA_SYSTEMOWE (NazwaOpcji, IDUzytkownika, IDTypuWartosci, Wartosc, "
                             "IDFirmyUdzialowca, UdzialowiecProgramFirma) values ('UzywajEDeklaracji', 0, 1, '24', :p, "
                             "-1), ('DrukujUPO', 0, 1, '1', :p, -1)"),
              {{QStringLiteral("p"), Partner}});
    Db().Exec(QStringLiteral("insert into KP_ODPOWIEDZIALNOSC (IDFirmy, IDPracownika, Zakres) values (:f, 8, 5)"),
              {{QStringLiteral("f"), -Partner}});
    const QString contextBefore = Declarations(Partner) + u'|' + Options(Partner) + u'|' + Signers(Partner);

    // Cancelled: nothing of his stays.
    int cancelled = 0;
    OnList([&](TFUdzialowiecB& list) {
        Ui->QueueForm<TFUdzialowiec>([&](TFUdzialowiec& card) {
            cancelled = card.GetObjectID();
            card.ENazwisko->setText(QStringLiteral("Zieliński"));
            card.EImie1->setText(QStringLiteral("Adam"));
            card.OtworzSekcje(u'l');
            Choose(*card.EDeklaracje, 7);
            card.EDeklaracje->cbDrukujUPO->setChecked(true);
            card.ResetTouched();
            card.BAnuluj->click();
        });
        list.BInsert->click();
    });
    ASSERT_GT(cancelled, 0);
    EXPECT_EQ(Declarations(cancelled) + Options(cancelled) + Signers(cancelled), QString());

    int added = 0;
    OnList([&](TFUdzialowiecB& list) {
        Ui->QueueForm<TFUdzialowiec>([&](TFUdzialowiec& card) {
            added = card.GetObjectID();
            EXPECT_TRUE(card.SekcjaWidoczna(u'l'));
            card.ENazwisko->setText(QStringLiteral("Nowak"));
            card.EImie1->setText(QStringLiteral("Piotr"));
            card.ENip->setText(QStringLiteral("5260250274"));
            card.OtworzSekcje(u'l');
            TEDeklaracjeUdzialowca& e = *card.EDeklaracje;
            EXPECT_EQ(Items(e.clKonfiguracjaEDeklaracji, false),
                      (QStringList{QStringLiteral("NIP-3"), QStringLiteral("PIT-28"), QStringLiteral("PIT-36L"),
                                   QStringLiteral("PIT-36"), QStringLiteral("DSF-1")}));
            EXPECT_EQ(Items(e.clKonfiguracjaEDeklaracji, true).size(), e.clKonfiguracjaEDeklaracji->count());
            // The starred declarations show in green, without their star.
            EXPECT_NE(e.clKonfiguracjaEDeklaracji->item(0)->foreground().color(), QColor(Qt::darkGreen));
            EXPECT_EQ(e.clKonfiguracjaEDeklaracji->item(1)->foreground().color(), QColor(Qt::darkGreen));
            EXPECT_TRUE(e.eOdpowUPL->text().isEmpty());
            EXPECT_EQ(e.rgDokadEDeklaracje->checkedId(), 0);
            // A cancelled choice keeps none; a chosen user is shown by name and login.
            Ui->QueueForm<TFUzytkownikB>([](TFUzytkownikB& users) { users.reject(); });
            e.wffWybierzUzytkownika->click();
            EXPECT_TRUE(e.eOdpowUPL->text().isEmpty());
            Choose(e, 7);
            EXPECT_EQ(e.eOdpowUPL->text(), QStringLiteral("Kowal Jan [jkowal]"));
            e.cbDrukujUPO->setChecked(true);
            e.cbPodpisujacySporzadzajacym->setChecked(true);
            e.cbAutoryzacjaPrzychodem->setChecked(true);
            e.rgDokadEDeklaracje->button(1)->click();
            AddTaxationYear(*Ui, card, card.ERokAktualny->value());
            AddCardAddress(card);
            card.BOK->click();
            EXPECT_FALSE(card.isVisible());
        });
        list.BInsert->click();
    });
    ASSERT_GT(added, 0);
    EXPECT_EQ(Declarations(added), QStringLiteral("19,22,23,24,59"));
    EXPECT_EQ(Options(added), QStringLiteral("DokadEDeklaracje=1,DrukujNaglowekUPO=0,DrukujUID=0,DrukujUPO=1,"
                                             "PodpisujacySporzadzajacym=1,ZapisaneJakoGotowe=0"));
    EXPECT_EQ(Signers(added), QStringLiteral("5:7"));
    EXPECT_EQ(Db().Scalar(QStringLiteral("select AutoryzacjaPrzychodem from KP_UDZIALOWIEC where ID = :id"),
                          {{QStringLiteral("id"), added}})
                  .toInt(),
              1);

    // Edited from the list: another partner than the context one. Clearing "PIT-36L" removes only
    // its row; clearing the signer leaves him none.
    OnList([&](TFUdzialowiecB& list) {
        Ui->QueueForm<TFUdzialowiec>([&](TFUdzialowiec& card) {
            ASSERT_EQ(card.GetObjectID(), added);
            card.OtworzSekcje(u'l');
            TEDeklaracjeUdzialowca& e = *card.EDeklaracje;
            EXPECT_EQ(Items(e.clKonfiguracjaEDeklaracji, true).size(), 5);
            EXPECT_EQ(e.eOdpowUPL->text(), QStringLiteral("Kowal Jan [jkowal]"));
            EXPECT_TRUE(e.cbDrukujUPO->isChecked());
            EXPECT_FALSE(e.cbDrukujUID->isChecked());
            EXPECT_TRUE(e.cbAutoryzacjaPrzychodem->isChecked());
            EXPECT_EQ(e.rgDokadEDeklaracje->checkedId(), 1);
            e.clKonfiguracjaEDeklaracji->item(2)->setCheckState(Qt::Unchecked);
            e.wffUsunUzytkownika->click();
            EXPECT_TRUE(e.eOdpowUPL->text().isEmpty());
            e.cbDrukujUPO->setChecked(false);
            card.BOK->click();
        });
        ASSERT_TRUE(list.DBGrid->LocateKey(added));
        list.BUpdate->click();
    });
    EXPECT_EQ(Declarations(added), QStringLiteral("19,22,23,59"));
    EXPECT_EQ(Signers(added), QString());
    EXPECT_TRUE(Options(added).contains(QStringLiteral("DrukujUPO=0")));
    EXPECT_EQ(Declarations(Partner) + u'|' + Options(Partner) + u'|' + Signers(Partner), contextBefore);

    // The context partner's card reads his own rows.
    Ui->QueueForm<TFUdzialowiec>([&](TFUdzialowiec& card) {
        TEDeklaracjeUdzialowca& e = *card.EDeklaracje;
        EXPECT_EQ(Items(e.clKonfiguracjaEDeklaracji, true), QStringList{QStringLiteral("PIT-36L")});
        EXPECT_TRUE(e.cbDrukujUPO->isChecked());
        EXPECT_EQ(e.eOdpowUPL->text(), QStringLiteral("Nowak Anna [anowak]"));
        card.BOK->click();
    });
    RunOfferedCommand(*Window, QStringLiteral("mDaneOsobowe"));
    // Saved, his card writes each of his options (those he had no row for as they were shown).
    EXPECT_EQ(Declarations(Partner) + u'|' + Options(Partner) + u'|' + Signers(Partner),
              QStringLiteral("24|DokadEDeklaracje=0,DrukujNaglowekUPO=0,DrukujUID=0,DrukujUPO=1,"
                             "PodpisujacySporzadzajacym=0,ZapisaneJakoGotowe=0|5:8"));
}

TEST_F(PartnerEDeclarations, WithoutEDeclarationsTheSectionIsHiddenOnEveryCard)
{
    ProgramOptions::UzywajEDeklaracji = 0;
    Ui->QueueForm<TFUdzialowiec>([&](TFUdzialowiec& card) {
        EXPECT_FALSE(card.SekcjaWidoczna(u'l'));
        card.BOK->click();
    });
    RunOfferedCommand(*Window, QStringLiteral("mDaneOsobowe"));
    OnList([&](TFUdzialowiecB& list) {
        Ui->QueueForm<TFUdzialowiec>([&](TFUdzialowiec& card) {
            EXPECT_FALSE(card.SekcjaWidoczna(u'l'));
            card.ResetTouched();
            card.BAnuluj->click();
        });
        list.BInsert->click();
    });
    ProgramOptions::UzywajEDeklaracji = 1;
    Ui->QueueForm<TFUdzialowiec>([&](TFUdzialowiec& card) {
        EXPECT_TRUE(card.SekcjaWidoczna(u'l'));
        card.BOK->click();
    });
    RunOfferedCommand(*Window, QStringLiteral("mDaneOsobowe"));
}

} // namespace
