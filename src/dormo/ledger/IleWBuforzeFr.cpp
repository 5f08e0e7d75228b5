#include "dormo/ledger/IleWBuforzeFr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/Browser.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

TFIleWBuforzeFr::TFIleWBuforzeFr(TFBrowser* owner)
    : QFrame(owner)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("IleWBuforze"));
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    QPalette palette = Panel1->palette();
    palette.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(palette);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->hide();
    lbIleZapisow = new QLabel(Panel1);
    lbIleZapisow->setObjectName(QStringLiteral("lbIleZapisow"));
    lbIleZapisow->hide();
    lbPrzedzialDat = new QLabel(Panel1);
    lbPrzedzialDat->setObjectName(QStringLiteral("lbPrzedzialDat"));
    lbPrzedzialDat->hide();
    sbBufor = new QToolButton(Panel1);
    sbBufor->setObjectName(QStringLiteral("sbBufor"));
    sbBufor->setCheckable(true);
    sbBufor->setAutoRaise(true);
    sbBufor->setToolButtonStyle(Qt::ToolButtonTextOnly);
    sbBufor->setToolTip(QStringLiteral("Pokaż tylko zapisy w buforze"));
    auto* inner = new QHBoxLayout(Panel1);
    inner->setContentsMargins(2, 1, 2, 1);
    inner->addWidget(sbBufor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
    connect(sbBufor, &QToolButton::clicked, this, [this] { sbBuforClick(); });
    hide();
}

QString TFIleWBuforzeFr::NazwaKolumny(TKolumnaDaty column)
{
    switch (column) {
    case TKolumnaDaty::DataZapisu:
        return QStringLiteral("DATA_ZAPISU");
    case TKolumnaDaty::DataUzyskaniaPrzychodu:
        return QStringLiteral("Data_Uzyskania_Przychodu");
    case TKolumnaDaty::DataNaliczeniaVAT:
        return QStringLiteral("DATA_NALICZENIA_VAT");
    case TKolumnaDaty::MiesiacOdliczeniaVAT:
        return QStringLiteral("MIESIAC_ODLICZENIA_VAT");
    }
    return QStringLiteral("DATA_ZAPISU");
}

bool TFIleWBuforzeFr::TylkoBufor() const
{
    return m_owner && m_owner->BrowseDataSet->HasCondition(QString::fromLatin1(NazwaWarunku));
}

void TFIleWBuforzeFr::Odswiez(TKolumnaDaty column, int registerId, const QDate& from, const QDate& to)
{
    m_column = column;
    m_registerId = registerId;
    m_from = from;
    m_to = to;
    const QString date = NazwaKolumny(column);
    QString sql = QStringLiteral("select count(*) from KP_ZAPIS where ");
    QVariantMap params{{QStringLiteral("firma"), -TAktualnaFirma::ID},
                       {QStringLiteral("od"), from.toString(Qt::ISODate)},
                       {QStringLiteral("do"), to.toString(Qt::ISODate)}};
    if (registerId != 0) {
        sql += QStringLiteral("ID_FIRMY = :firma and ID_REJESTRU_VAT = :rejestr");
        params.insert(QStringLiteral("rejestr"), registerId);
    } else {
        sql += QStringLiteral("ID_FIRMY = :firma and coalesce(KOLUMNA, 0) <> 0");
    }
    sql += QStringLiteral(" and ") + date + QStringLiteral(" between :od and :do");
    TADOConnection* connection = m_owner ? m_owner->BrowseDataSet->Connection() : nullptr;
    if (!connection && DataM)
        connection = DataM->BrowseConnection;
    // A failing count raises to the list's handler, which shows and logs it: a counter that
    // quietly read 0 would hide entries the user still has to post.
    m_count = connection ? connection->Scalar(sql, params).toInt() : 0;
    sbBufor->setText(QString::number(m_count) + QStringLiteral(" od ") + from.toString(QStringLiteral("dd.MM.yyyy")) +
                     QStringLiteral(" do ") + to.toString(QStringLiteral("dd.MM.yyyy")));
    if (m_count == 0) {
        // Nothing left to post in the period: the button goes up and the list shows every entry
        // again, since a list limited to the buffer behind a hidden button could not be undone.
        sbBufor->setChecked(false);
        hide();
        if (TylkoBufor())
            ustawWarunek(false);
        return;
    }
    show();
}

void TFIleWBuforzeFr::sbBuforClick()
{
    ustawWarunek(sbBufor->isChecked());
}

void TFIleWBuforzeFr::ustawWarunek(bool on)
{
    if (!m_owner)
        return;
    TWFADODataSet* list = m_owner->BrowseDataSet;
    if (on)
        list->SetCondition(QString::fromLatin1(NazwaWarunku), QString::fromLatin1(WarunekBufora));
    else
        list->RemoveCondition(QString::fromLatin1(NazwaWarunku));
    m_owner->DBGrid->RefreshIt();
}

TFIleWBuforzeFr* TFIleWBuforzeFr::WstawDoPaska(TFBrowser* owner, const QString& sumHint, QToolButton*& sumSwitch)
{
    auto* counter = new TFIleWBuforzeFr(owner);
    sumSwitch = new QToolButton(owner->PanelUp);
    sumSwitch->setObjectName(QStringLiteral("BShowSum"));
    sumSwitch->setText(QStringLiteral("Suma"));
    sumSwitch->setToolTip(sumHint);
    sumSwitch->setCheckable(true);
    sumSwitch->setAutoRaise(true);
    if (auto* up = qobject_cast<QHBoxLayout*>(owner->PanelUp->layout())) {
        const int at = up->indexOf(owner->BWyksiegowania);
        up->insertWidget(at, sumSwitch);
        up->insertWidget(at, counter);
    }
    disconnect(counter->sbBufor, &QToolButton::clicked, counter, nullptr);
    return counter;
}

#include "moc_IleWBuforzeFr.cpp"
