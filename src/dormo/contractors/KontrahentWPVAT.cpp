#include "dormo/contractors/KontrahentWPVAT.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>

#include "dormo/contractors/FrKontrahent.h"
#include "dormo/contractors/Kontrahent.h"
#include "dormo/core/Application.h"
#include "dormo/whitelist/StatusIkony.h"
#include "dormo/whitelist/WPVAT.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/DayNumbers.h"

TKontrahentWPVAT::TKontrahentWPVAT(TFKontrahent& form, QGridLayout* rows)
    : QObject(&form)
    , m_form(form)
{
    setObjectName(QStringLiteral("KontrahentWPVAT"));
    CzynnyPodatnikIkona = new TCzynnyPodatnikIkona(form.ENip->parentWidget());
    const int index = rows->indexOf(form.ENip);
    if (index >= 0) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        rows->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        rows->removeWidget(form.ENip);
        auto* line = new QHBoxLayout;
        line->addWidget(form.ENip);
        line->addWidget(CzynnyPodatnikIkona);
        rows->addLayout(line, row, column, rowSpan, columnSpan);
    }
    CzynnyPodatnikIkona->OnBeforeCheck = [this](TWPVATIkona&) { PrzedWeryfikacja(); };
    CzynnyPodatnikIkona->OnAfterCheck = [this](TWPVATIkona&) { PoWeryfikacji(); };
    connect(form.ENip, &QLineEdit::textChanged, CzynnyPodatnikIkona,
            [this](const QString& text) { CzynnyPodatnikIkona->SetNumber(text); });
    CzynnyPodatnikIkona->SetNumber(form.ENip->text());
}

TKontrahentWPVAT* TKontrahentWPVAT::Of(const TFKontrahent& form)
{
    return form.findChild<TKontrahentWPVAT*>(QStringLiteral("KontrahentWPVAT"), Qt::FindDirectChildrenOnly);
}

void TKontrahentWPVAT::WczytajStatus()
{
    CzynnyPodatnikIkona->SetNumber(m_form.ENip->text());
    TADOConnection* connection = m_form.Connection();
    if (!connection || m_form.GetObjectID() <= 0) {
        CzynnyPodatnikIkona->SetStatusFromCode(3);
        return;
    }
    const auto rows = connection->Query(
        QStringLiteral("select CZYNNY_STATUS, CZYNNY_DATA from KONTRAHENT_WERYFIKACJA where ID_KONTRAHENTA = :id and "
                       "RODZAJ = 2 order by CZYNNY_DATA desc, ID desc limit 1"),
        {{QStringLiteral("id"), m_form.GetObjectID()}});
    if (!rows || rows->AtEnd()) {
        CzynnyPodatnikIkona->SetStatusFromCode(3);
        return;
    }
    CzynnyPodatnikIkona->SetDate(DateOfDay(rows->Value(1).toInt(), DayCount::Clarion).Date());
    CzynnyPodatnikIkona->SetStatusFromCode(rows->Value(0).toInt());
}

void TKontrahentWPVAT::PrzedWeryfikacja()
{
    if (!m_form.CPlatnikVAT->isChecked()) {
        if (!MsgBoxYesNo(QStringLiteral("Weryfikacja może być przeprowadzona tylko dla kontrahentów, którzy mają "
                                        "zaznaczone pole \"") +
                         m_form.CPlatnikVAT->text() + QStringLiteral("\".\nCzy zaznaczyć teraz to pole?")))
            throw EQuenta();
        m_form.CPlatnikVAT->setChecked(true);
    }
    // A check asked for now is of today.
    CzynnyPodatnikIkona->SetDate(QDate::currentDate());
}

void TKontrahentWPVAT::PoWeryfikacji()
{
    m_form.cbKP_PlatnikVAT->setChecked(CzynnyPodatnikIkona->Status() == wpvat::Czynny);
}

TCzynnyPodatnikIkona* DolaczStatusDoWyboru(TFrKontrahent& picker)
{
    auto* icon = new TCzynnyPodatnikIkona;
    picker.PutStatusButton(icon);
    QObject::connect(&picker, &TFrKontrahent::NumberShown, icon, [icon](const QString& nip) { icon->SetNumber(nip); });
    QObject::connect(&picker, &TFrKontrahent::StoredStatusShown, icon, [icon](int status) {
        icon->setVisible(status >= 0);
        if (status >= 0)
            icon->SetStatusFromCode(status);
    });
    icon->SetNumber(picker.GetNip());
    icon->SetStatusFromCode(picker.StoredVatStatus);
    return icon;
}

#include "moc_KontrahentWPVAT.cpp"
