#include "dormo/finance/DokumentFinansowyB.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QTreeWidget>
#include <QItemSelectionModel>
#include <QPainter>
#include <QSplitter>
#include <QToolButton>
#include <QPointer>
#include <QPushButton>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/bookkeeping/CompanyAddress.h"
#include "dormo/bookkeeping/RecordHistory.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/ObjectTypes.h"
#include "dormo/finance/DokumentFinansowy.h"
#include "dormo/finance/DrukPrzelewu.h"
#include "dormo/filters/FinancialDocumentFilters.h"
#include "dormo/filters/WlasciwosciObiektu.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/framework/WybierzWydruk.h"
#include "dormo/periods/PeriodLocks.h"
#include "dormo/whitelist/StatusIkony.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/base/Context.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

namespace {

const QString kElixirCaption = QStringLiteral("Przelewy w formacie Elixir-O");

const QStringList& statusNames()
{
    static const QStringList names{QStringLiteral("0=Nr rachunku nie ma w wykazie MF"),
                                   QStringLiteral("1=Nr rachunku jest w wykazie MF"), QStringLiteral("2=niedotyczy"),
                                   QStringLiteral("3=Oczekuje na weryfikację"),
                                   QStringLiteral("4=Podatnika nie ma w wykazie MF")};
    return names;
}

// The pictures of the document types: an arrow out (red) or in (green) with the operation's
// letter; the fifth picture serves the outgoing compensation and the incoming transfer alike.
const QList<QPixmap>& typePictures()
{
    static const QList<QPixmap> pictures = [] {
        QList<QPixmap> list;
        const QString letters = QStringLiteral("PZKŁCPZKŁ");
        for (int i = 0; i < 9; ++i) {
            QPixmap pixmap(16, 16);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            const bool outgoing = i < 4;
            painter.setPen(outgoing ? QColor(176, 32, 32) : QColor(32, 128, 32));
            QFont font = painter.font();
            font.setPixelSize(11);
            font.setBold(true);
            painter.setFont(font);
            painter.drawText(QRect(0, 0, 10, 16), Qt::AlignCenter, letters.mid(i, 1));
            painter.drawText(QRect(9, 0, 7, 16), Qt::AlignCenter, outgoing ? QStringLiteral("›") : QStringLiteral("‹"));
            list.append(pixmap);
        }
        return list;
    }();
    return pictures;
}

// The status codes of the list on the white-list pictures: not on the list, on it, not
// applicable, waiting, not in the register.
int statusPicture(int code)
{
    static const int pictures[] = {1, 2, 5, 0, 3};
    return code >= 0 && code < 5 ? pictures[code] : -1;
}

} // namespace

int TFDokumentFinansowyB::TypeImageIndex(int type)
{
    if (type <= 0) return -1;
    return type <= 100 ? type - 1 : type - 97;
}

QString TFDokumentFinansowyB::StatusText(const QString& code)
{
    for (const QString& line : statusNames())
        if (line.section(u'=', 0, 0) == code.trimmed()) return line.section(u'=', 1);
    return {};
}

TFDokumentFinansowyB::TFDokumentFinansowyB(QWidget* owner) : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FDokumentFinansowyB"));
    setWindowTitle(QStringLiteral("Dokumenty finansowe"));
    LBig->setText(QStringLiteral("Dokumenty finansowe"));
    SetKind(Kind);
    InTransaction = true;
    OnQuickCommand = true;
    PrintNeedsRows = 1;
    YearColumn = QStringLiteral("data");
    // Printing, settling and the group operations act on the marked documents.
    DBGrid->SetCheckColumn(true);

    BrowseDataSet->SqlSource = QString::fromLatin1(ListSql);
    BrowseDataSet->SqlMainFilter = QString::fromLatin1(CompanyCondition);
    BrowseDataSet->SqlMainID = QStringLiteral("id_dokumentu_finansowego");
    BrowseDataSet->SqlOrder = QStringLiteral("data");

    using dormo::db::ColumnKind;
    const auto amount = [this](const char* field, const QString& title, int width, const QString& format) {
        DBGrid->AddCol(QLatin1String(field), title, width, ColumnKind::Number);
        DBGrid->SetColumnFormat(QLatin1String(field), format);
    };
    DBGrid->AddCol(QStringLiteral("DATA"), QStringLiteral("Data"), 150, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("NAZWA_PLATNIKA"), QStringLiteral("Nazwa odbiorcy"), 150);
    DBGrid->AddCol(QStringLiteral("SYM_WALUTY"), QStringLiteral("Waluta"), 100);
    amount("KWOTA", QStringLiteral("Kwota"), 150, QStringLiteral("#,##0.00"));
    amount("VAT_PP", QStringLiteral("VAT PP"), 150, QStringLiteral("#,##0.00"));
    amount("Kwota_WAL", QStringLiteral("Kwota WAL"), 150, QStringLiteral("#,##0.00"));
    DBGrid->AddCol(QStringLiteral("TYP_PLATNIKA"), QStringLiteral("TO"), 30);
    DBGrid->SetColumnHint(QStringLiteral("TYP_PLATNIKA"), QStringLiteral("Typ Odbiorcy : Kontrahent,Pracownik,Właściciel,Urząd"));
    DBGrid->AddCol(QStringLiteral("NR_RACHUNKU_PLATNIKA"), QStringLiteral("Rachunek odbiorcy"), 150);
    DBGrid->AddCol(QStringLiteral("TYTULEM"), QStringLiteral("Tytułem"), 150);
    DBGrid->AddCol(QStringLiteral("NUMER"), QStringLiteral("Numer"), 100);
    m_typeColumn = int(DBGrid->Columns().size());
    DBGrid->AddCol(QStringLiteral("ID_TYPU"), QStringLiteral("TD"), 30, ColumnKind::Integer);
    DBGrid->SetColumnHint(QStringLiteral("ID_TYPU"), QStringLiteral("Typ Dokumentu"));
    amount("POZOSTALO", QStringLiteral("Pozostało"), 100, QStringLiteral("#,##0.00"));
    amount("POZOSTALOPR", QStringLiteral("Pozost. [%]"), 100, QStringLiteral("##0.00"));
    DBGrid->SetColumnHint(QStringLiteral("POZOSTALOPR"),
                          QStringLiteral("Pozostało : kwota pozostała do zapłaty w walucie dokumentu"));
    m_statusColumn = int(DBGrid->Columns().size());
    DBGrid->AddCol(QStringLiteral("WartoscStatusuRach"), QStringLiteral("Status weryfikacji"), 150, ColumnKind::Integer);
    // A transfer is read across its recipient, account, title and amounts.
    OpenToShowColumns();

    DBGrid->OnDrawCell = [this](TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas) {
        if (column == m_typeColumn) {
            const int picture = TypeImageIndex(text.trimmed().toInt());
            if (picture >= 0 && picture < typePictures().size())
                canvas.drawPixmap(rect.topLeft() + QPoint(2, 2), typePictures().at(picture));
            text.clear();
        } else if (column == m_statusColumn && rect.left() > 0) {
            bool number = false;
            const int code = text.trimmed().toInt(&number);
            const QString value = number ? QString::number(code) : QStringLiteral("-2");
            const QString shown = number ? text.trimmed() : value;
            QString cell = shown;
            TDataM::DrawGridIconList(grid, column, cell, rect, canvas, column, statusPicture(number ? code : -2), shown,
                                     WPVATStatusPictures().List(), statusNames());
            text = cell;
        }
    };
    DBGrid->Model()->DisplayHook = [this](int row, const QString& field) { return cellText(row, field); };

    BHistoria = addLowerButton("BHistoria", QStringLiteral("&Historia"), QStringLiteral("Ctrl+H"));
    connect(BHistoria, &QPushButton::clicked, this, [this] { RunHandler([this] { BHistoriaClick(); }); });

    // The transfers a bank imports: a command users must find, so its button is shown.
    BElektron = addLowerButton("BElektron", QStringLiteral("Elekt&roniczny"), QStringLiteral("Ctrl+R"));
    BElektron->setToolTip(kElixirCaption);
    EnableWithRows(DBGrid, {BElektron});
    connect(BElektron, &QPushButton::clicked, this, [this] { RunHandler([this] { BElektronClick(); }); });
    auto* electronic = new QAction(this);
    electronic->setObjectName(QStringLiteral("mElektron"));
    electronic->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    electronic->setShortcutContext(Qt::WindowShortcut);
    addAction(electronic);
    connect(electronic, &QAction::triggered, this, [this] { RunHandler([this] { BElektronClick(); }); });

    BDrukuj->show();
    LDrukujShortcut->show();
    disconnect(BDrukuj, &QPushButton::clicked, this, nullptr);
    disconnect(mDrukuj, &QAction::triggered, this, nullptr);
    connect(BDrukuj, &QPushButton::clicked, this, [this] { RunHandler([this] { BDrukujDokumentClick(); }); });
    connect(mDrukuj, &QAction::triggered, this, [this] { RunHandler([this] { BDrukujDokumentClick(); }); });

    disconnect(BInsert, &QPushButton::clicked, this, nullptr);
    disconnect(mDodaj, &QAction::triggered, this, nullptr);
    connect(BInsert, &QPushButton::clicked, this, [this] { RunHandler([this] { BInsertDokumentClick(); }); });
    connect(mDodaj, &QAction::triggered, this, [this] { RunHandler([this] { BInsertDokumentClick(); }); });
    disconnect(BDel, &QPushButton::clicked, this, nullptr);
    disconnect(mUsun, &QAction::triggered, this, nullptr);
    connect(BDel, &QPushButton::clicked, this, [this] { RunHandler([this] { BDelDokumentClick(); }); });
    connect(mUsun, &QAction::triggered, this, [this] { RunHandler([this] { BDelDokumentClick(); }); });

    // The properties of the current document beside the list, shown on request.
    FrWlasciwosciObiektu = TFrWlasciwosciObiektu::DolaczDoListy(this, Splitter1, BWlasciwosciObiektu);
    connect(BWlasciwosciObiektu, &QToolButton::clicked, this, [this] { RunHandler([this] { BWlasciwosciObiektuClick(); }); });
    connect(DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { RunHandler([this] { DBGridChangeSelection(); }); });

    auto* periods = new TFCOkresy(this, QStringLiteral("data"), QStringLiteral("Okresy"), 105);
    periods->ListKind = Kind;
    FilterComponents.append(periods);
    FilterComponents.append(new TFCDFData(this));
    FilterComponents.append(new TFCDFTypOdbiorcy(this));
    FilterComponents.append(new TFCZapisKontrahent(this, Kind));
    FilterComponents.append(new TFCDFTypDokumentu(this));
    FilterComponents.append(new TFCDFKierunek(this));
    FilterComponents.append(new TFCRozliczanie(this));
    FilterComponents.append(new TFCWaluta(this, QStringLiteral("SYM_WALUTY")));
}

std::optional<QString> TFDokumentFinansowyB::cellText(int row, const QString& field) const
{
    const QString f = field.toLower();
    if (f != QLatin1String("pozostalo") && f != QLatin1String("pozostalopr")) return std::nullopt;
    // Nothing of the document settled: the remaining amount says nothing new.
    const QVariant share = DBGrid->Model()->Value(row, QStringLiteral("POZOSTALOPR"));
    if (!share.isNull() && share.toDouble() == 100.0) return QString();
    return std::nullopt;
}

void TFDokumentFinansowyB::ApplyFilter(bool reset)
{
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    BrowseDataSet->SetParam(QStringLiteral("firmaUjemna"), -TAktualnaFirma::ID);
    TFBrowserTree::ApplyFilter(reset);
}

void TFDokumentFinansowyB::BInsertDokumentClick()
{
    if (!BInsert->isEnabled() || BInsert->isHidden()) return;
    CheckObjectOperationText(Kind, QStringLiteral(".Dod"), -1);
    // A document added from the list is no tax transfer.
    findocs::TransferRequest::BrowserText.clear();
    BInsertClick();
    // A new document came back (a cancelled add gives none): printed at once when its form asked.
    bool number = false;
    const int id = LastEditResult.toInt(&number);
    if (number && id > 0 && findocs::TransferRequest::DrukujPoZapisie) DrukujPrzelew(id, BrowseDataSet->Connection());
}

QVariantMap TFDokumentFinansowyB::currentRow() const
{
    QVariantMap row;
    const int current = DBGrid->CurrentRow();
    if (current < 0) return row;
    const QString columns = QString::fromLatin1(ListSql).section(QStringLiteral(" from "), 0, 0).mid(7);
    for (const QString& column : columns.split(u','))
        row.insert(column.trimmed(), DBGrid->Model()->Value(current, column.trimmed()));
    return row;
}

void TFDokumentFinansowyB::BDrukujDokumentClick()
{
    if (!BDrukuj->isEnabled() || !DBGrid->HasRows()) return;
    TADOConnection* connection = BrowseDataSet->Connection();
    if (!connection) throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    const int id = DBGrid->CurrentKey().toInt();
    const int settlements =
        connection
            ->Scalar(QStringLiteral("select count(*) from KP_ROZRACHUNEK where ID_DOKUMENTU_FINANSOWEGO = :id"),
                     {{QStringLiteral("id"), id}})
            .toInt();
    int chosen = -1;
    {
        // Owned by the main window: a modal form disables the list windows, its owner among them.
        TFWybierzWydruk chooser(window());
        chooser.LabelName->setText(QString());
        chooser.LName->setText(QStringLiteral("Wydruki dokumentów finansowych"));
        chooser.AddReport(QStringLiteral("Dokument"), 0);
        chooser.AddReport(QStringLiteral("Rejestr płatności"), 1);
        if (settlements > 0) chooser.AddReport(QStringLiteral("Zestawienie rozliczanych dokumentów"), 2);
        if (chooser.ShowModal() != mrOk) return;
        chosen = chooser.Tag();
    }
    switch (chosen) {
    case 0:
        CheckAccess(QStringLiteral("KP.Rap.DokFin.Przel"), true, 0);
        DrukujDokumentFinansowy(currentRow(), connection);
        break;
    case 1:
        CheckAccess(QStringLiteral("KP.Rap.DokFin.RejPlatn"), true, 0);
        printPaymentsRegister();
        break;
    case 2: {
        CheckAccess(QStringLiteral("KP.Rap.DokFin.ZestRozlDok"), true, 0);
        ReportRecord record = NewReportRecord();
        record[0] = QString::number(id);
        record[36] = Ctx ? Ctx->Folders().GetKonfiguracjiInstancjiUzytkownika() : QString();
        DataM->RunReport(QStringLiteral("DokumentyRozliczane"), 0, record, true, connection);
        break;
    }
    default:
        break;
    }
}

void TFDokumentFinansowyB::printPaymentsRegister()
{
    TADOConnection* connection = BrowseDataSet->Connection();
    const int year = MiesiacAktualny.Rok;
    const int month = MiesiacAktualny.Miesiac;
    const QDate first(year, month, 1);
    ReportRecord record = NewReportRecord();
    record[0] = TAktualnaFirma::ID;
    record[1] = year;
    record[2] = month;
    record[3] = TAktualnaFirma::NazwaPelna;
    record[4] = Dormos::WczytajAdresFirmy(*connection, 0, QDate(year, month, first.daysInMonth()));
    // The list's statement as filtered, with its bound values (never pasted into the text).
    record[5] = QVariantMap{{QStringLiteral("sql"), BrowseDataSet->SqlSource + BrowseDataSet->WhereSql()},
                            {QStringLiteral("params"), BrowseDataSet->Params()}};
    record[6] = SelectedNodesText();
    record[7] = TAktualnaFirma::NIP;
    record[36] = Ctx ? Ctx->Folders().GetKonfiguracjiInstancjiUzytkownika() : QString();
    DataM->RunReport(QStringLiteral("RejestrPlatnosci"), 0, record, true, connection);
}

void TFDokumentFinansowyB::BElektronClick()
{
    if (!DBGrid->HasRows()) return;
    QStringList keys = DBGrid->MarkedKeys();
    if (keys.isEmpty()) keys << DBGrid->CurrentKey().toString();
    QList<int> ids;
    for (const QString& key : keys)
        ids << key.toInt();
    const QString text = findocs::ElixirRecords(*BrowseDataSet->Connection(), ids);
    MsgBox(text, kElixirCaption, MB_OK);
    if (text.isEmpty()) return;
    // The records as the file a bank imports.
    const QByteArray bytes = findocs::ElixirFileBytes(text);
    const QString folder = Ctx ? Ctx->Folders().GetDokumentowUzytkownika() : QString();
    const QString fileName = UiService::Current().SaveFileName(
        QStringLiteral("Zapisz przelewy w formacie Elixir-O"), folder + QStringLiteral("/przelewy.pli"),
        QStringLiteral("Pliki Elixir-O (*.pli);;Pliki tekstowe (*.txt)"));
    if (fileName.isEmpty()) return;
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw Exception(QStringLiteral("Nie można zapisać pliku ") + fileName + QStringLiteral(": ") + file.errorString());
}

void TFDokumentFinansowyB::BDelDokumentClick()
{
    if (!BDel->isEnabled() || BDel->isHidden() || !DBGrid->HasRows()) return;
    CheckGridRowsNotLocked(DBGrid, QStringLiteral("DATA"), QStringLiteral("KP_DOKUMENT_FINANSOWY"), TAktualnaFirma::ID,
                           QStringLiteral("id_dokumentu_finansowego"));
    BDelClick();
    if (LastDeleteResult && DataM) DataM->RefreshBrowsers(false, {8});
}

void TFDokumentFinansowyB::BHistoriaClick()
{
    Dormos::ShowRecordHistory(DBGrid, Kind, -1);
}

void TFDokumentFinansowyB::BWlasciwosciObiektuClick()
{
    const bool shown = BWlasciwosciObiektu->isChecked();
    FrWlasciwosciObiektu->setVisible(shown);
    if (shown) FrWlasciwosciObiektu->ShowObject(Kind, DBGrid->CurrentKey().toInt(), false);
}

void TFDokumentFinansowyB::DBGridChangeSelection()
{
    if (BWlasciwosciObiektu->isChecked()) FrWlasciwosciObiektu->ShowObject(Kind, DBGrid->CurrentKey().toInt(), false);
}

void TFDokumentFinansowyB::FormShow()
{
    TFBrowserTree::FormShow();
    if (!DataM) return;
    const QString section = PositionSection();
    FrWlasciwosciObiektu->SetCategoryState(DataM->ReadIni(section, QStringLiteral("ExpandedState"), QStringLiteral("0")));
    if (DataM->ReadIni(section, QStringLiteral("BWlasciwosciObiektu"), QStringLiteral("0")) == QLatin1String("1")) {
        BWlasciwosciObiektu->setChecked(true);
        BWlasciwosciObiektuClick();
    }
    LBig->setText(QStringLiteral("Dokumenty finansowe"));
}

void TFDokumentFinansowyB::closeEvent(QCloseEvent* event)
{
    TFBrowserTree::closeEvent(event);
    if (!event->isAccepted() || !DataM) return;
    const QString section = PositionSection();
    DataM->WriteIni(section, QStringLiteral("BWlasciwosciObiektu"),
                    BWlasciwosciObiektu->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    DataM->WriteIni(section, QStringLiteral("ExpandedState"), FrWlasciwosciObiektu->GetCategoryState());
}

namespace {
QPointer<TFDokumentFinansowy> FDokumentFinansowy;
} // namespace

void RegisterFinancialDocuments()
{
    RegisterBrowser({TFDokumentFinansowyB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFDokumentFinansowyB(owner); });
    RegisterEditorClass<TFDokumentFinansowy>(QStringLiteral("TFDokumentFinansowy"), FDokumentFinansowy);
    RegisterStateReset(&findocs::TransferRequest::Reset);
}

#include "moc_DokumentFinansowyB.cpp"
