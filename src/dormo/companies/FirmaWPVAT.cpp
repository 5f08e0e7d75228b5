#include "dormo/companies/FirmaWPVAT.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "dormo/bankaccounts/RachunekFr.h"
#include "dormo/companies/Firma.h"
#include "dormo/core/Application.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/whitelist/NIPDataProvider.h"
#include "dormo/whitelist/StatusIkony.h"
#include "dormo/whitelist/WPVAT.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOConnection.h"
#include "platform/tools/DayNumbers.h"
#include "platform/vcl/Exception.h"

TFirmaWPVAT::TFirmaWPVAT(TFFirma& form, QFormLayout* nipRow)
    : QObject(&form)
    , m_form(form)
{
    setObjectName(QStringLiteral("FirmaWPVAT"));
    CzynnyPodatnikIkona = new TCzynnyPodatnikIkona(form.ENip->parentWidget());
    PobierzZWPVATButton = new QPushButton(QStringLiteral("Pobierz dane z wykazu podatników VAT"), form.ENip->parentWidget());
    PobierzZWPVATButton->setObjectName(QStringLiteral("PobierzZWPVATButton"));
    // The NIP's row takes the status and the button beside the edit.
    int row = -1;
    QFormLayout::ItemRole role{};
    nipRow->getWidgetPosition(form.ENip, &row, &role);
    if (row >= 0) {
        nipRow->removeWidget(form.ENip);
        auto* line = new QHBoxLayout;
        line->addWidget(form.ENip);
        line->addWidget(CzynnyPodatnikIkona);
        line->addWidget(PobierzZWPVATButton);
        line->addStretch();
        nipRow->setLayout(row, QFormLayout::FieldRole, line);
    }
    // Tab goes from the NIP on to the controls beside it, as they stand.
    QWidget::setTabOrder(form.ENip, CzynnyPodatnikIkona->CheckButton);
    QWidget::setTabOrder(CzynnyPodatnikIkona->CheckButton, PobierzZWPVATButton);
    connect(PobierzZWPVATButton, &QPushButton::clicked, this, [this] {
        try {
            PobierzZWPVATButtonClick();
        } catch (...) {
            HandleApplicationException(&m_form, std::current_exception());
        }
    });
    connect(form.ENip, &QLineEdit::textChanged, this, [this](const QString& text) {
        try {
            ENipChange(text);
        } catch (...) {
            HandleApplicationException(&m_form, std::current_exception());
        }
    });
    CzynnyPodatnikIkona->SetNumber(form.ENip->text());
}

TFirmaWPVAT* TFirmaWPVAT::Of(const TFFirma& form)
{
    return form.findChild<TFirmaWPVAT*>(QStringLiteral("FirmaWPVAT"), Qt::FindDirectChildrenOnly);
}

void TFirmaWPVAT::PobierzZWPVATButtonClick()
{
    PobierzDaneZWPVAT(m_form.ENip->text(), true, true, true, QDateTime::currentDateTime());
}

void TFirmaWPVAT::PobierzDaneZWPVAT(const QString& nip, bool status, bool accounts, bool data, const QDateTime& when)
{
    TADOConnection* connection = m_form.Connection();
    TDaneWPVAT dane;
    TNIPDataProvider(connection).PobierzDaneWPVAT(nip, when.date(), status, data, accounts, dane);
    if (status) {
        CzynnyPodatnikIkona->SetDate(when.date());
        CzynnyPodatnikIkona->SetStatus(dane.Status);
        m_form.CPlatnikVAT->setChecked(dane.Status == wpvat::Czynny);
        m_form.CPlatnikVATClick();
    }
    if (data) {
        m_form.ENazwaKrotka->setText(dane.NazwaKrotka.left(50));
        m_form.ENazwaPelna->setText(dane.NazwaPelna.left(250));
        m_form.ENip->setText(dane.NIP);
        m_form.ERegon->setText(dane.REGON);
        Ulica = dane.Ulica;
        Miasto = dane.Miasto;
        KodPocztowy = dane.KodPocztowy;
        if (!Ulica.isEmpty()) {
            ZapiszAdresSiedziby(Ulica, Miasto, QStringLiteral("S"), Wojewodztwo, KodPocztowy);
            Ulica.clear();
            m_form.frAdresy->Refresh();
        }
    }
    if (accounts) {
        if (!connection)
            throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
        const int added = DodajRachunkiZWykazu(*connection, QStringLiteral("KP_DodajRachunekBankowyFirmy"),
                                               m_form.GetObjectID(), dane.Rachunki);
        m_form.frRachunki->Refresh();
        MsgBox(KomunikatDodanychRachunkow(added), QStringLiteral("Informacja"), MB_OK | MB_ICONINFORMATION);
    }
}

void TFirmaWPVAT::ZapiszAdresSiedziby(const QString& street, const QString& city, const QString& kind,
                                      const QString& voivodeship, const QString& postcode)
{
    TADOConnection* connection = m_form.Connection();
    if (!connection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych: adresu nie zapisano."));
    QString ulica, dom, lokal;
    RozdzielAdres(street, ulica, dom, lokal);
    const QDate today = QDate::currentDate();
    const QString todayText = today.toString(Qt::ISODate);
    const int id = m_form.GetObjectID();
    // The address is valid from today (a date, so a look-up of today's address finds it); one
    // written today already gives way to it.
    connection->Exec(QStringLiteral("delete from ADRESY_FIRMY where ID_FIRMY = :id and TYP_ADRESU = :typ and "
                                    "substr(KP_DATA_OD, 1, 10) = :dzis"),
                     {{QStringLiteral("id"), id}, {QStringLiteral("typ"), kind}, {QStringLiteral("dzis"), todayText}});
    connection->Exec(
        QStringLiteral("insert into ADRESY_FIRMY (ID_FIRMY, ULICA, NR_DOMU, NR_LOKALU, MIEJSCOWOSC, KOD_POCZTOWY, "
                       "WOJEWODZTWO, TYP_ADRESU, KP_DATA_OD, DATA_OD) values (:id, :ulica, :dom, :lokal, :miasto, :kod, "
                       ":woj, :typ, :dzis, :dzien)"),
        {{QStringLiteral("id"), id},
         {QStringLiteral("ulica"), ulica.left(40)},
         {QStringLiteral("dom"), dom.left(10)},
         {QStringLiteral("lokal"), lokal.left(10)},
         {QStringLiteral("miasto"), city.left(40)},
         {QStringLiteral("kod"), postcode.left(20)},
         {QStringLiteral("woj"), voivodeship.left(30)},
         {QStringLiteral("typ"), kind},
         {QStringLiteral("dzis"), todayText},
         {QStringLiteral("dzien"), DayNumber(TDateTime(today), DayCount::Clarion)}});
}

void TFirmaWPVAT::ENipChange(const QString& text)
{
    CzynnyPodatnikIkona->SetNumber(text);
    // A new company's row takes a valid NIP at once; an edited company's waits for OK.
    if (m_form.Mode == 1 && m_form.GetObjectID() > 0 && TWalidator::NIP::IsValid(text) && m_form.Connection())
        m_form.Connection()->Exec(QStringLiteral("update FIRMA set NIP = :nip where ID_FIRMY = :id"),
                                  {{QStringLiteral("nip"), text}, {QStringLiteral("id"), m_form.GetObjectID()}});
}

#include "moc_FirmaWPVAT.cpp"
