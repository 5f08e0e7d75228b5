#include "dormo/taxidentity/FirmaGUS.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "dormo/companies/Firma.h"
#include "dormo/companies/FirmaWPVAT.h"
#include "dormo/core/Data.h"
#include "dormo/core/Scoped.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/taxidentity/DaneGUS.h"
#include "dormo/taxidentity/TaxIdentity.h"
#include "dormo/whitelist/NIPDataProvider.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/vcl/Exception.h"

TFirmaGUS::TFirmaGUS(TFFirma* form) : QObject(form), m_form(form)
{
    setObjectName(QStringLiteral("FirmaGUS"));
    QWidget* page = form->ERegon->parentWidget();
    wfPobierzDaneZGUS = new QPushButton(QStringLiteral("Pobierz dane z GUS na podstawie NIP"), page);
    wfPobierzDaneZGUS->setObjectName(QStringLiteral("wfPobierzDaneZGUS"));
    if (auto* layout = qobject_cast<QFormLayout*>(page->layout())) {
        int row = -1;
        QFormLayout::ItemRole role{};
        layout->getWidgetPosition(form->ERegon, &row, &role);
        layout->insertRow(row + 1, QString(), wfPobierzDaneZGUS);
    }
    // Tab reaches the button where it stands, after the REGON.
    QWidget::setTabOrder(form->ERegon, wfPobierzDaneZGUS);
    connect(wfPobierzDaneZGUS, &QPushButton::clicked, this,
            [this] { UruchomObsluge(m_form, [this] { wfPobierzDaneZGUSClick(); }); });
}

TFirmaGUS* TFirmaGUS::Of(const TFFirma* form)
{
    return form ? form->findChild<TFirmaGUS*>(QStringLiteral("FirmaGUS"), Qt::FindDirectChildrenOnly) : nullptr;
}

void TFirmaGUS::wfPobierzDaneZGUSClick()
{
    TDaneGUS dane;
    QString message;
    bool found = false;
    {
        TWaitCursor wait;
        TNIPDataProvider provider(m_form->Connection());
        found = provider.PobierzDaneGUS(m_form->ENip->text(), dane, message);
    }
    if (!found) {
        if (!message.isEmpty()) MsgBox(message, QStringLiteral("Błąd"), MB_OK);
        return;
    }
    if (!dane.DataSkreslenia.isEmpty() &&
        !MsgBoxYesNo(QStringLiteral("W bazie GUS podmiot o podanym NIP widnieje jako wykreślony z datą ") +
                     dane.DataSkreslenia + QStringLiteral(".\nCzy pobrać dane mimo to?")))
        return;
    TFirmaWPVAT* whiteList = TFirmaWPVAT::Of(*m_form);
    if (!whiteList) throw Exception(QStringLiteral("Formularz firmy nie ma części wykazu podatników VAT."));
    m_form->ENip->setText(dane.NIP);
    m_form->ERegon->setText(dane.REGON);
    m_form->ENazwaKrotka->setText(dane.Nazwa.left(50));
    // The name as the register gives it (the statements bind it).
    m_form->ENazwaPelna->setText(dane.Nazwa.left(250));
    whiteList->Ulica = dane.Ulica;
    whiteList->Wojewodztwo = dane.Wojewodztwo;
    whiteList->Miasto = dane.Miasto;
    whiteList->KodPocztowy = dane.KodPocztowy;
    if (!whiteList->Ulica.isEmpty()) {
        whiteList->ZapiszAdresSiedziby(whiteList->Ulica, whiteList->Miasto, QStringLiteral("S"), whiteList->Wojewodztwo,
                                       whiteList->KodPocztowy);
        whiteList->Ulica.clear();
        m_form->frAdresy->Refresh();
    }
    if (!m_form->ENip->text().isEmpty() &&
        MsgBoxYesNo(QStringLiteral("Czy pobrać status czynnego podatnika i listę kont bankowych z wykazu podatników "
                                   "VAT?")))
        whiteList->PobierzDaneZWPVAT(m_form->ENip->text(), true, true, false, QDateTime::currentDateTime());
}

#include "moc_FirmaGUS.cpp"
