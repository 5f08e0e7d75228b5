#include "dormo/framework/FrHistoriaDokumentu.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Scoped.h"
#include "platform/base/HandleException.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/SysTools.h"
#include "platform/vcl/Exception.h"

const QString TFrHistoriaDokumentu::AutoCalculationHint =
    QStringLiteral("R - deklaracja zapisana przy wyłączonym trybie autoobliczania\r\n"
                   "A - deklaracja zapisana przy włączonym trybie autoobliczania");

namespace {

// The pictures of the operations and of a buffer entry among the button glyphs.
constexpr int FrHistoriaGlyphAdded = 25;
constexpr int FrHistoriaGlyphChanged = 26;
constexpr int FrHistoriaGlyphDeleted = 27;
constexpr int FrHistoriaGlyphBuffer = 23;
constexpr int FrHistoriaIconAutoCalculation = 34;

// A picture of the operations' glyphs with its text; the text's label is returned.
QLabel* frHistoriaLegend(QHBoxLayout* legend, QWidget* parent, int glyph, const QString& text)
{
    if (DataM && glyph < DataM->GridGlyphs.size()) {
        auto* picture = new QLabel(parent);
        picture->setPixmap(DataM->GridGlyphs[glyph]);
        legend->addWidget(picture);
    }
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #404040"));
    legend->addWidget(label);
    return label;
}

} // namespace

TFrHistoriaDokumentu::TFrHistoriaDokumentu(QWidget* owner)
    : QFrame(owner)
{
    setObjectName(QStringLiteral("FrHistoriaDokumentu"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    pnMonitorowanieNieaktywne = new QFrame(this);
    pnMonitorowanieNieaktywne->setObjectName(QStringLiteral("pnMonitorowanieNieaktywne"));
    pnMonitorowanieNieaktywne->setStyleSheet(QStringLiteral("background: #fff3c4"));
    auto* strip = new QHBoxLayout(pnMonitorowanieNieaktywne);
    strip->addWidget(new QLabel(QStringLiteral("Monitorowanie zmian dla tego typu dokumentów jest wyłączone"),
                                pnMonitorowanieNieaktywne));
    pnMonitorowanieNieaktywne->hide();
    layout->addWidget(pnMonitorowanieNieaktywne);

    DataSet = new TWFADODataSet(this);
    DBGrid = new TWFDBGrid(this);
    DBGrid->setFont(QFont(QStringLiteral("Arial")));
    DBGrid->verticalHeader()->setDefaultSectionSize(18);
    DBGrid->IniSection = QStringLiteral("FrHistoriaDokumentu");
    DBGrid->AddCol(QStringLiteral("NAZWA"), QStringLiteral("Użytkownik"), 100);
    DBGrid->AddCol(QStringLiteral("Dotyczy"), QStringLiteral("Typ obiektu"), 100);
    DBGrid->AddCol(QStringLiteral("TypOperacji"), QStringLiteral("Operacja"), 60);
    DBGrid->AddCol(QStringLiteral("NrDokumentu"), QStringLiteral("Nr dokum"), 100);
    DBGrid->AddCol(QStringLiteral("DataModyfikacji"), QStringLiteral("Data"), 80);
    DBGrid->AddCol(QStringLiteral("CzasModyfikacji"), QStringLiteral("Godzina"), 70);
    DBGrid->AddCol(QStringLiteral("ZapisDoBufora"), QStringLiteral("Bufor"), 50);
    DBGrid->AddCol(QStringLiteral("StatusEDeklaracji"), QStringLiteral("Status e-dekl."), 90);
    DBGrid->AddCol(QStringLiteral("StatusDokumentu"), QStringLiteral("Status dokumentu"), 110);
    DBGrid->OnDrawCell = [this](TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas) {
        DBGridDrawCell(grid, column, text, rect, canvas);
    };
    DBGrid->horizontalHeader()->viewport()->installEventFilter(this);
    connect(DBGrid, &TWFDBGrid::HaveRows, this, &TFrHistoriaDokumentu::DBGridHaveRows);
    connect(DBGrid, &TWFDBGrid::DontHaveRows, this, &TFrHistoriaDokumentu::DBGridDontHaveRows);
    layout->addWidget(DBGrid, 1);

    auto* legend = new QHBoxLayout;
    frHistoriaLegend(legend, this, FrHistoriaGlyphAdded, QStringLiteral("Wprowadzenie dokumentu"));
    frHistoriaLegend(legend, this, FrHistoriaGlyphChanged, QStringLiteral("Modyfikacja dokumentu"));
    DeletedLegend = frHistoriaLegend(legend, this, FrHistoriaGlyphDeleted, QStringLiteral("Usuniecie dokumentu"));
    legend->addStretch();
    layout->addLayout(legend);

    stKomunikatOBraku = new QLabel(
        QStringLiteral("Uwaga: brak pozycji w historii dokumentów moze wynikac z usuniecia z niej wpisów starszych niz "
                       "ustawiony przez uzytkownika okres ich zapamietywania  (Konfiguracja/Interfejs/Program/"
                       "Monitoring) badz niewlaczenia opcji sledzenia zmian w tym typie dokumentu"),
        this);
    stKomunikatOBraku->setObjectName(QStringLiteral("stKomunikatOBraku"));
    stKomunikatOBraku->setWordWrap(true);
    stKomunikatOBraku->hide();
    layout->addWidget(stKomunikatOBraku);
}

bool TFrHistoriaDokumentu::IsHistoryMonitored(int objectType)
{
    TADOConnection* connection = DataM ? DataM->BrowseConnection : nullptr;
    if (!connection) return false;
    // A failing read counts as no row: the strip then says tracking is off.
    try {
        const QVariant value = connection->Scalar(
            QStringLiteral("select coalesce(Wartosc,'0') C from KP_USTAWIENIA_SYSTEMOWE where NazwaOpcji = :nazwa "
                           "limit 1"),
            {{QStringLiteral("nazwa"), TSysTools::Monit(objectType)}});
        if (!value.isValid() || value.isNull()) return false;
        const QString text = value.toString().trimmed();
        return !text.isEmpty() && text != u"0";
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("FrHistoriaDokumentu:IsHistoryMonitored"));
        return false;
    }
}

void TFrHistoriaDokumentu::ShowHistory(int recordId, int objectType, std::optional<int> companyId)
{
    if (Loaded) return;
    TWaitCursor wait;
    ObjectType = objectType;
    DataSet->SetConnection(DataM ? DataM->BrowseConnection : nullptr);
    DataSet->SqlSource = QString::fromLatin1(ListSource);
    DataSet->SqlMainID = QStringLiteral("ID");
    DataSet->SqlOrder = QStringLiteral("DataModyfikacji");
    QString filter = QStringLiteral("IDOryginalu = :hisRekord and IDTypu = :hisTyp");
    DataSet->RemoveParams(QStringLiteral("his"));
    DataSet->SetParam(QStringLiteral("hisRekord"), recordId);
    DataSet->SetParam(QStringLiteral("hisTyp"), objectType);
    if (objectType == 3 && companyId) {
        filter += QStringLiteral(" and IDPrivFirmy = :hisFirma");
        DataSet->SetParam(QStringLiteral("hisFirma"), *companyId);
    }
    DataSet->SetSqlMainFilter(filter);

    pnMonitorowanieNieaktywne->setVisible(!IsHistoryMonitored(objectType));

    DBGrid->SetDataSet(DataSet);
    DBGrid->Init();
    for (int column : {ColNrDokum, ColBufor, ColStatusEDeklaracji, ColStatusDokumentu})
        showColumn(column, false);
    QList<TWFColumn>& columns = DBGrid->Columns();
    columns[ColStatusDokumentu].Title = QStringLiteral("Status dokumentu");
    m_statusHint.clear();
    switch (objectType) {
    case 8:
    case 102:
        showColumn(ColBufor, true);
        showColumn(ColNrDokum, true);
        break;
    case 30:
        showColumn(ColStatusEDeklaracji, true);
        showColumn(ColStatusDokumentu, true);
        showColumn(ColNrDokum, true);
        columns[ColStatusDokumentu].Title = QStringLiteral("R/A");
        m_statusHint = AutoCalculationHint;
        break;
    case 121:
        showColumn(ColStatusDokumentu, true);
        showColumn(ColNrDokum, true);
        break;
    default:
        break;
    }
    DBGrid->ColumnsChanged();
    Loaded = true;
    DBGrid->setFont(QFont(QStringLiteral("Arial")));
}

void TFrHistoriaDokumentu::showColumn(int column, bool shown)
{
    TWFColumn& c = DBGrid->Columns()[column];
    if (shown) {
        if (c.Width < 0) c.Width = c.StoredWidth > 0 ? c.StoredWidth : 100;
    } else if (c.Width >= 0) {
        c.StoredWidth = c.Width;
        c.Width = -1;
    }
}

QString TFrHistoriaDokumentu::StatusCellText(int objectType, const QString& text, int& icon)
{
    icon = -1;
    bool ok = false;
    const qint64 status = text.trimmed().toLongLong(&ok);
    if (!ok) return text;
    const qint64 difference = status - qint64(objectType) * 1000;
    if (difference < 0) return text;
    if (objectType == 30) {
        if (status == 30000) icon = FrHistoriaIconAutoCalculation;
        return {};
    }
    if (objectType == 121) return difference == 0 ? QStringLiteral("Niezaksięgowany") : QStringLiteral("Zaksięgowany");
    return text;
}

void TFrHistoriaDokumentu::DBGridDrawCell(TWFDBGrid& grid, int column, QString& text, const QRect& rect,
                                          QPainter& canvas)
{
    if (!DataM) return;
    switch (column) {
    case ColOperacja: {
        const QString value = text.trimmed();
        const int glyph = value == u"1"    ? FrHistoriaGlyphAdded
                          : value == u"0"  ? FrHistoriaGlyphChanged
                          : value == u"-1" ? FrHistoriaGlyphDeleted
                                           : -1;
        if (glyph >= 0) DataM->DrawGridGlyph(grid, column, text, rect, canvas, ColOperacja, glyph, value, false);
        break;
    }
    case ColData:
        text = text.left(10);
        if (const auto date = QDate::fromString(text, Qt::ISODate); date.isValid())
            text = date.toString(QStringLiteral("dd.MM.yyyy"));
        break;
    case ColBufor:
        if (ObjectType == 8 || ObjectType == 102)
            DataM->DrawGridGlyph(grid, column, text, rect, canvas, ColBufor, FrHistoriaGlyphBuffer,
                                 QStringLiteral("-1"), true);
        break;
    case ColStatusDokumentu: {
        int icon = -1;
        const QString shown = StatusCellText(ObjectType, text, icon);
        if (icon >= 0)
            DataM->DrawGridIcon(grid, column, text, rect, canvas, ColStatusDokumentu, icon, text.trimmed(), true);
        else
            text = shown;
        break;
    }
    default:
        break;
    }
}

void TFrHistoriaDokumentu::DBGridHaveRows() { stKomunikatOBraku->hide(); }

void TFrHistoriaDokumentu::DBGridDontHaveRows() { stKomunikatOBraku->show(); }

bool TFrHistoriaDokumentu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip && watched == DBGrid->horizontalHeader()->viewport()) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int section = DBGrid->horizontalHeader()->logicalIndexAt(help->pos());
        const int declared = DBGrid->Model()->DeclaredColumn(section);
        if (declared == ColStatusDokumentu && !m_statusHint.isEmpty()) {
            QToolTip::showText(help->globalPos(), m_statusHint, DBGrid);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

#include "moc_FrHistoriaDokumentu.cpp"
