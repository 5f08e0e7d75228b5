#include "dormo/declarations/ListaTypowDeklaracji.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ListReport.h"
#include "dormo/core/QueryRowSource.h"
#include "dormo/core/WindowRegistry.h"
#include "platform/base/Context.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

namespace {

const QString kTypesSql = QStringLiteral(
    " select distinct NAZWA_TYPU, TYP from KP_WZORZEC_DEKLARACJI where NAZWA_TYPU is not null order by NAZWA_TYPU, TYP");

// The office a declaration goes to: the one configured for its owner and type, else the one of
// the owner's address in force at the period's start (a partner's residence, a company's seat).
const QString kDocumentsSql = QStringLiteral(
    "select D.Podatnik, coalesce(D.Wzorzec, W.NAZWA_TYPU) as Deklaracja, D.MIESIAC_ROK, D.Data_Do, D.Nazwa, "
    "D.Status from KP_DEKLARACJA D join KP_WZORZEC_DEKLARACJI W on W.ID = D.ID_WZORCA "
    "left join kp_urzad_deklaracji UD on UD.id_naglowka = D.ID_UDZIALOWCA and UD.id_typu_deklaracji = W.TYP "
    "where D.MIESIAC_ROK >= :od and D.MIESIAC_ROK < :do and W.TYP");
const QString kDocumentsOffice = QStringLiteral(
    " and coalesce(UD.id_urzedu, case when D.UdzialowiecFirma = -1 then "
    "(select A.ID_Urzedu_Skarbowego from KP_ADRES_UDZIALOWCA A where A.ID_Udzialowca = D.ID_UDZIALOWCA "
    "and A.TYP_ADRESU = 'M' and substr(A.Data_OD, 1, 10) <= D.MIESIAC_ROK order by A.Data_OD desc limit 1) "
    "else (select F.ID_URZEDU_SKARBOWEGO from ADRESY_FIRMY F where F.ID_FIRMY = D.ID_UDZIALOWCA "
    "and F.TYP_ADRESU = 'S' and substr(F.KP_DATA_OD, 1, 10) <= D.MIESIAC_ROK order by F.KP_DATA_OD desc limit 1) "
    "end) = :urzad order by D.Podatnik, Deklaracja, D.MIESIAC_ROK, D.ID");

QDate firstOfMonth(const QDate& day)
{
    return QDate(day.year(), day.month(), 1);
}

// The types of a list "(0,3,22)": the text travels in the report's record, so it is read as
// numbers and bound, never pasted into the statement.
QList<int> typesOf(const QString& list)
{
    QString inner = list.trimmed();
    if (inner.startsWith(u'(') && inner.endsWith(u')'))
        inner = inner.mid(1, inner.size() - 2);
    QList<int> types;
    for (const QString& part : inner.split(u',', Qt::SkipEmptyParts)) {
        bool number = false;
        const int type = part.trimmed().toInt(&number);
        if (!number)
            throw Exception(QStringLiteral("Niepoprawna lista typów deklaracji: ") + list);
        types << type;
    }
    return types;
}

std::unique_ptr<ReportRowSource> documentRows(TADOConnection* connection, const ReportRecord& record)
{
    if (!connection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    const QDate month = firstOfMonth(record.value(1).toDate());
    if (!month.isValid())
        throw Exception(QStringLiteral("Nie wskazano miesiąca dokumentów."));
    QVariantMap params{{QStringLiteral("od"), month.toString(Qt::ISODate)},
                       {QStringLiteral("do"), month.addMonths(1).toString(Qt::ISODate)},
                       {QStringLiteral("urzad"), record.value(0).toInt()}};
    QStringList names;
    const QList<int> types = typesOf(record.value(3).toString());
    for (int i = 0; i < types.size(); ++i) {
        names << QStringLiteral(":t%1").arg(i);
        params.insert(QStringLiteral("t%1").arg(i), types[i]);
    }
    const QString in = names.isEmpty() ? QStringLiteral(" in (0)") : QStringLiteral(" in (") + names.join(u',') + u')';
    using dormo::db::ColumnKind;
    return std::make_unique<QueryRowSource>(connection, kDocumentsSql + in + kDocumentsOffice, params,
                                            QList<QueryColumn>{{QStringLiteral("Podatnik"), QStringLiteral("Podatnik")},
                                                               {QStringLiteral("Deklaracja"), QStringLiteral("Deklaracja")},
                                                               {QStringLiteral("MIESIAC_ROK"), QStringLiteral("Okres od"),
                                                                ColumnKind::Date},
                                                               {QStringLiteral("Data_Do"), QStringLiteral("Okres do"),
                                                                ColumnKind::Date},
                                                               {QStringLiteral("Nazwa"), QStringLiteral("Nazwa")},
                                                               {QStringLiteral("Status"), QStringLiteral("Status")}});
}

QVariantList documentTitle(const ReportRecord& record)
{
    return {QStringLiteral("Dokumenty dla urzędu skarbowego za ") + record.value(1).toDate().toString(QStringLiteral("MM.yyyy")) +
            QStringLiteral(": ") + record.value(2).toString()};
}

} // namespace

TFListaTypowDeklaracji::TFListaTypowDeklaracji(QWidget* owner)
    : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FListaTypowDeklaracji"));
    setWindowTitle(QStringLiteral("Wybór typów deklaracji"));
    auto* layout = new QVBoxLayout(Client);
    ftListaDeklaracji = new QTreeWidget(Client);
    ftListaDeklaracji->setObjectName(QStringLiteral("ftListaDeklaracji"));
    ftListaDeklaracji->setHeaderLabels({QStringLiteral("Typ deklaracji")});
    ftListaDeklaracji->setRootIsDecorated(false);
    ftListaDeklaracji->installEventFilter(this);
    layout->addWidget(ftListaDeklaracji);
    auto* month = new QHBoxLayout;
    dtMiesiacDokumentow = new QDateEdit(Client);
    dtMiesiacDokumentow->setObjectName(QStringLiteral("dtMiesiacDokumentow"));
    dtMiesiacDokumentow->setDisplayFormat(QStringLiteral("MM.yyyy"));
    auto* label = new QLabel(QStringLiteral("Dokumenty za miesiąc"), Client);
    label->setBuddy(dtMiesiacDokumentow);
    month->addWidget(label);
    month->addWidget(dtMiesiacDokumentow);
    month->addStretch(1);
    layout->addLayout(month);
    BOK->setText(QStringLiteral("OK"));
    WFLZapisz->setText(QStringLiteral("Enter"));
    resize(420, 480);
    // The office's list names its current office under the dialog's key.
    IdUrzedu = GetParameter(QStringLiteral("IDUrzedu")).toInt();
    OpisUrzedu = GetParameter(QStringLiteral("OpisUrzedu")).toString();
    // The title bar names the office whose documents are printed.
    LName->setText(OpisUrzedu);
    LName->adjustSize();

    // The accounting month of the open company or partner, else the calendar month.
    const bool entity = Ctx && Ctx->GetState() != TContext::Empty && MiesiacAktualny.Rok > 0;
    dtMiesiacDokumentow->setDate(entity ? QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1)
                                        : firstOfMonth(QDate::currentDate()));
    auto rows = DataM->BrowseConnection->Query(kTypesSql);
    for (; rows && !rows->AtEnd(); rows->Next()) {
        const int type = rows->Value(1).toInt();
        auto* item = new QTreeWidgetItem(ftListaDeklaracji);
        item->setText(0, type == 3 ? QStringLiteral("VAT-7, VAT-7K") : rows->Value(0).toString());
        item->setData(0, Qt::UserRole, type);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Checked);
    }
    if (ftListaDeklaracji->topLevelItemCount() > 0)
        ftListaDeklaracji->setCurrentItem(ftListaDeklaracji->topLevelItem(0));
}

bool TFListaTypowDeklaracji::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ftListaDeklaracji && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        ftListaDeklaracjiKeyDown();
        return true;
    }
    return TFFormatka::eventFilter(watched, event);
}

void TFListaTypowDeklaracji::ftListaDeklaracjiKeyDown()
{
    if (QTreeWidgetItem* item = ftListaDeklaracji->currentItem())
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

bool TFListaTypowDeklaracji::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        BOK->click();
        return true;
    }
    return TFFormatka::FormKeyDown(event);
}

void TFListaTypowDeklaracji::BOKClick()
{
    ListaTypow = QStringLiteral("(0");
    for (int i = 0; i < ftListaDeklaracji->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ftListaDeklaracji->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            ListaTypow += u',' + QString::number(item->data(0, Qt::UserRole).toInt());
    }
    ListaTypow += u')';
    ReportRecord record = NewReportRecord();
    record[0] = IdUrzedu;
    record[1] = firstOfMonth(dtMiesiacDokumentow->date());
    record[2] = OpisUrzedu;
    record[3] = ListaTypow;
    DataM->RunReport(ReportName, 1, record, true);
}

ReportPlugin DokumentyDoUSReport()
{
    return ListReport(documentRows, documentTitle);
}

void RegisterDeclarationTypeList()
{
    RegisterReportPlugin(TFListaTypowDeklaracji::ReportName, DokumentyDoUSReport());
    RegisterWindow(QStringLiteral("TFListaTypowDeklaracji"), [](QWidget* owner) {
        TFListaTypowDeklaracji dialog(owner);
        return dialog.ShowModal();
    });
}

#include "moc_ListaTypowDeklaracji.cpp"
