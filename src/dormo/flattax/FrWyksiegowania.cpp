#include "dormo/flattax/FrWyksiegowania.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>

#include <QAction>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStackedLayout>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "database/procedures/Art24d.h"
#include "dormo/assets/AssetFunctions.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Statuses.h"
#include "dormo/filters/WlasciwosciObiektuOkno.h"
#include "dormo/framework/Browser.h"
#include "dormo/framework/Formatka.h"
#include "dormo/framework/THT.h"
#include "dormo/framework/Xaml.h"
#include "dormo/ledger/Links.h"
#include "platform/base/Markup.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/grid/NumberFormat.h"
#include "platform/tools/AlgoTools.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Exception.h"

namespace {

const QDate kNever(2100, 1, 1);

// Captions and visibility at start of the frame's 18 columns and of the 14-column layout.
struct Kolumna
{
    const char* caption;
    bool shown;
    const char* shortCaption;
    bool shortShown;
};
const Kolumna kKolumny[18] = {
    {"Data operacji", true, "Data", true},
    {"Operacja", true, "Typ dokumentu", true},
    {"Nr dokumentu", true, "Nr dokumentu", true},
    {"Kwota operacji", true, "Kwota", false},
    {"Zapłacono", false, "Zapłacono", true},
    {"Zapł. narast.", false, "Zapł. narast.", false},
    {"Pozost. do zapł.", true, "Pozost. do zapł.", true},
    {"Do zaksięgow. w koszty", false, "Do zaksięgow. w koszty", true},
    {"Zaksięgow. w koszty", false, "Zaksięgow. w koszty", true},
    {"Zaksięgow. w przych.", false, "Zaksięgow. w przych.", true},
    {"W kosztach po zaks.", false, "Koszty po zaksięgow.", true},
    {"W przychodach po zaks.", false, "Przychody po zaksięgow.", true},
    {"Zaksięgow. narast.", false, "Zaksięgow. narast.", true},
    {"Pozostało do zaksięgow.", false, "Pozostało do zaksięgow.", true},
    {"Zaległe operacje", true, nullptr, false},
    {"Zmiana dochodu", true, nullptr, false},
    {"Zmiana dochodu narastająco", true, nullptr, false},
    {"Uwagi", true, nullptr, false},
};

QString kwota(double value)
{
    return FormatNumber(value, QStringLiteral("#,##0.00 "));
}

QDate isoDate(const QVariant& value)
{
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

// The moment "yyyy-MM-dd HH:mm:ss" the operations were computed at: its digits read as they
// stand when they make a valid day and time, anything else parsed by the format.
QDateTime updateMoment(const QString& text)
{
    const auto number = [&text](qsizetype from, qsizetype count) { return TDateTime::DigitsAt(text, from, count); };
    if (text.size() == 19 && text[4] == u'-' && text[7] == u'-' && text[10] == u' ' && text[13] == u':' &&
        text[16] == u':') {
        const int year = number(0, 4);
        const QDate day(year, number(5, 2), number(8, 2));
        const QTime time(number(11, 2), number(14, 2), number(17, 2));
        if (year > 0 && day.isValid() && time.isValid()) {
            const QDateTime moment(day, time);
            if (moment.isValid())
                return moment;
        }
    }
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The pane's message: a word-wrapped rich text, whose height for the pane's width the layouts
// ask for each time the label shows for a wait. QLabel lays its text out again for every such
// question; this one answers again from the last answer while its text, width and looks stay.
class MessageLabel : public QLabel
{
public:
    using QLabel::QLabel;

    int heightForWidth(int width) const override
    {
        Looks looks{text(),      width,     font(),           style(),    contentsMargins(),
                    margin(),    indent(),  int(alignment()), wordWrap(), int(textFormat())};
        if (!m_known || !(looks == m_looks)) {
            m_height = QLabel::heightForWidth(width);
            m_looks = std::move(looks);
            m_known = true;
        }
        return m_height;
    }

protected:
    bool event(QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::ScreenChangeInternal:
        case QEvent::FontChange:
        case QEvent::ApplicationFontChange:
        case QEvent::StyleChange:
        case QEvent::LayoutDirectionChange:
        case QEvent::Polish: m_known = false; break;
        default: break;
        }
        return QLabel::event(e);
    }

private:
    struct Looks
    {
        QString text;
        int width;
        QFont font;
        const QStyle* style;
        QMargins contents;
        int margin, indent, alignment;
        bool wrap;
        int format;
        bool operator==(const Looks& o) const
        {
            return width == o.width && style == o.style && contents == o.contents && margin == o.margin &&
                   indent == o.indent && alignment == o.alignment && wrap == o.wrap && format == o.format &&
                   text == o.text && font == o.font;
        }
    };
    mutable Looks m_looks{};
    mutable int m_height = 0;
    mutable bool m_known = false;
};

QString plain(const QString& markup)
{
    QTextDocument document;
    document.setHtml(MarkupToRichText(markup));
    return document.toPlainText();
}

} // namespace

void TFrWyksiegowania::RunHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const Exception& e) {
        if (!DataM)
            throw;
        DataM->ApplicationException(this, e);
    }
}

TFrWyksiegowania::TFrWyksiegowania(QWidget* parent, TFBrowser* owner) : TPanelWyksiegowan(parent), m_owner(owner)
{
    setObjectName(QStringLiteral("FrWyksiegowania"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    lbDataAktualizacji = new QLabel(this);
    lbDataAktualizacji->setObjectName(QStringLiteral("lbDataAktualizacji"));
    lbDataAktualizacji->setFixedHeight(24);
    lbDataAktualizacji->setTextFormat(Qt::RichText);
    layout->addWidget(lbDataAktualizacji);
    // The tree and the message share one place, both always given its geometry. A message
    // hides the tree; the wait for a load covers it instead (the label, filled with the pane's
    // colour, over the tree that it leaves as it is), so the tree of the load is not shown, laid
    // out and measured anew at every entry.
    m_place = new QStackedLayout;
    m_place->setStackingMode(QStackedLayout::StackAll);
    layout->addLayout(m_place, 1);
    FTV = new QTreeWidget(this);
    FTV->setObjectName(QStringLiteral("FTV"));
    FTV->setRootIsDecorated(false);
    FTV->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTV->setWordWrap(true);
    FTV->setUniformRowHeights(false);
    FTV->setItemDelegate(THT::DelegatZPamieciaRozmiarow(FTV));
    FTV->setContextMenuPolicy(Qt::CustomContextMenu);
    FTV->header()->setSectionsClickable(false);
    m_place->addWidget(FTV);
    mlInformacja = new MessageLabel(this);
    mlInformacja->setObjectName(QStringLiteral("mlInformacja"));
    mlInformacja->setTextFormat(Qt::RichText);
    mlInformacja->setWordWrap(true);
    mlInformacja->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    mlInformacja->setAutoFillBackground(true);
    m_place->addWidget(mlInformacja);
    mlInformacja->hide();
    mObjasnienia = new QTextEdit(this);
    mObjasnienia->setObjectName(QStringLiteral("mObjasnienia"));
    mObjasnienia->setReadOnly(true);
    mObjasnienia->setFixedHeight(150);
    mObjasnienia->setLineWrapMode(QTextEdit::NoWrap);
    mObjasnienia->setFont(QFont(QStringLiteral("Liberation Mono"), 8));
    QPalette light = mObjasnienia->palette();
    light.setColor(QPalette::Base, QColor(249, 249, 249));
    mObjasnienia->setPalette(light);
    mObjasnienia->hide();
    layout->addWidget(mObjasnienia);

    tmWyksiegowania = new QTimer(this);
    tmWyksiegowania->setObjectName(QStringLiteral("tmWyksiegowania"));
    tmWyksiegowania->setSingleShot(true);
    tmWyksiegowania->setInterval(250);
    connect(tmWyksiegowania, &QTimer::timeout, this, [this] { RunHandler([this] { tmWyksiegowaniaTimer(); }); });

    pmWyksiegowania = new QMenu(this);
    pmWyksiegowania->setObjectName(QStringLiteral("pmWyksiegowania"));
    const auto item = [this](QAction*& action, const char* name, const QString& caption, void (TFrWyksiegowania::*slot)()) {
        action = pmWyksiegowania->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, slot] { RunHandler([this, slot] { (this->*slot)(); }); });
    };
    item(mPokazPowiazania, "mPokazPowiazania", QStringLiteral("Pokaż informacje o dokumencie i  jego powiązaniach"),
         &TFrWyksiegowania::mPokazPowiazaniaClick);
    item(mPokazDokument, "mPokazDokument", QStringLiteral("Pokaż dokument w przeglądarce"),
         &TFrWyksiegowania::mPokazDokumentClick);
    pmWyksiegowania->addSeparator();
    item(mDrukujZestawienie, "mDrukujZestawienie", QStringLiteral("Drukuj zestawienie"),
         &TFrWyksiegowania::mDrukujZestawienieClick);
    item(mPokazObjasnienia, "mPokazObjasnienia", QStringLiteral("Pokaż objaśnienia"),
         &TFrWyksiegowania::mPokazObjasnieniaClick);
    mPokazObjasnienia->setCheckable(true);
    SetTag(mPokazObjasnienia, 0);
    connect(pmWyksiegowania, &QMenu::aboutToShow, this, [this] { RunHandler([this] { pmWyksiegowaniaPopup(); }); });
    connect(FTV, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmWyksiegowania->popup(FTV->viewport()->mapToGlobal(at)); });

    FTV->setColumnCount(18);
    setHeaderCaptions();
}

void TFrWyksiegowania::setHeaderCaptions()
{
    QStringList captions;
    for (int c = 0; c < FTV->columnCount(); ++c) {
        captions << QString::fromUtf8(m_short ? kKolumny[c].shortCaption : kKolumny[c].caption);
        FTV->setColumnHidden(c, !(m_short ? kKolumny[c].shortShown : kKolumny[c].shown));
    }
    FTV->setHeaderLabels(captions);
    for (int c = 3; c < FTV->columnCount(); ++c)
        FTV->headerItem()->setTextAlignment(c, c == 17 ? Qt::AlignLeft : Qt::AlignRight);
}

void TFrWyksiegowania::UseShortLayout()
{
    m_short = true;
    FTV->setColumnCount(14);
    setHeaderCaptions();
    SetSortColumn(m_sort);
}

bool TFrWyksiegowania::ShowOperations(const QString& key, bool assetMode, bool afterUpdate, bool force)
{
    m_assetMode = assetMode;
    if (!force && m_pending && key == m_key)
        return false;
    if (key == m_key && isVisible() && !force) {
        tmWyksiegowania->stop();
        m_pending = false;
        return false;
    }
    m_message.clear();
    mlInformacja->setText(QStringLiteral("CZEKAJ...."));
    mlInformacja->raise();
    mlInformacja->show();
    show();
    m_afterUpdate = afterUpdate;
    m_key = key;
    repaint();
    m_pending = true;
    tmWyksiegowania->start();
    return true;
}

void TFrWyksiegowania::tmWyksiegowaniaTimer()
{
    tmWyksiegowania->stop();
    m_pending = false;
    // The rows go without resetting the model: a reset makes the header measure every caption
    // again when the tree shows (each in a font of its own), and the captions stay.
    FTV->selectionModel()->clear();
    qDeleteAll(FTV->invisibleRootItem()->takeChildren());
    FTV->repaint();
    LoadOperations();
}

QDate TFrWyksiegowania::controlStart() const
{
    const QDate start = TAktualnaFirma::Miesiac24dPDOF.Date();
    return start.isValid() ? QDate(start.year(), start.month(), 1) : QDate(2013, 1, 1);
}

void TFrWyksiegowania::showMarkup(const QString& markup)
{
    m_message = plain(markup);
    mlInformacja->setText(MarkupToRichText(markup));
    FTV->hide();
    mlInformacja->raise();
    mlInformacja->show();
    show();
    lbDataAktualizacji->hide();
}

void TFrWyksiegowania::showMessage(const QString& text, int style)
{
    showMarkup(BuildXamlMessage(text, style));
}

void TFrWyksiegowania::LoadOperations()
{
    bool ok = false;
    const int id = m_key.toInt(&ok);
    if (!ok || id == 0) {
        hide();
        return;
    }
    if (m_assetMode ? assetChecks(id) : entryChecks(id))
        fillTree(id);
}

bool TFrWyksiegowania::entryChecks(int id)
{
    TADOConnection& db = *DataM->EditConnection;
    const auto row = db.Query(QStringLiteral("select ID, NR_DOKUMENTU, DATA_ZAPISU, Data_Platnosci, Nie_Rozliczaj, STATUS, "
                                             "IDDWRozliczajacego, NiePodlega24D, KIERUNEK from KP_ZAPIS where ID = :id"),
                              {{QStringLiteral("id"), id}});
    if (!row || row->AtEnd()) {
        showMessage(QStringLiteral("Informacja|Ten zapis został usunięty z bazy danych."), 7);
        return false;
    }
    m_documentNumber = row->Value(1).toString();
    m_entryDate = isoDate(row->Value(2));
    m_paymentDate = isoDate(row->Value(3));
    m_status = row->Value(5).toInt();
    const int settlingDocument = row->Value(6).toInt();
    if (m_entryDate.year() < 2013) {
        showMessage(QStringLiteral("Informacja|Ten zapis nie podlega przepisowi art. 24d ustawy PDOF z uwagi na to, że "
                                   "został zaliczony w koszty przed 1 stycznia 2013 roku."),
                    7);
        return false;
    }
    if (TAlgoTools::GetBit(m_status, 4)) {
        // A write-off entry: the entries whose unpaid costs it took out.
        TADODataSet list;
        list.SetConnection(DataM->EditConnection);
        list.SetCommandText(QStringLiteral("select PDW.TEKST as \"Nr dokumentu lub <LineBreak/>nazwa środka trwałego\", "
                                           "Z.DATA_ZAPISU as \"Data zapisu\", PDW.KWOTA as \"Kwota 24d pdof\" from KP_ZAPIS Z "
                                           "join KP_POZYCJA_DOWODU_WEWNETRZNEGO PDW on Z.ID = PDW.ID_ZAPISU where "
                                           "PDW.ID_DOWODU_WEWNETRZNEGO = :dw order by Z.NR_DOKUMENTU"));
        list.Parameters()->ParamByName(QStringLiteral("dw"))->Value = settlingDocument;
        list.Open();
        showMarkup(BuildXamlTable(list, QStringLiteral("Lista zapisów, których nieuregulowane należności <LineBreak/> "
                                                       "usunięto z kosztów powyższym zapisem")));
        return false;
    }
    if (row->Value(7).toInt() != 0) {
        showMessage(QStringLiteral("Informacja|Ten zapis został wyłączony przez użytkownika z procedur przewidzianych w art "
                                   "24d ustawy PDOF"),
                    7);
        return false;
    }
    if (row->Value(4).toInt() != 0) {
        showMessage(QStringLiteral("Informacja|Ten zapis nie podlega rozliczaniu"), 7);
        return false;
    }
    if (row->Value(8).toInt() == 1) {
        showMessage(QStringLiteral("Informacja|Dokumenty sprzedaży nie podlegają art 24d ustawy PDOF"), 7);
        return false;
    }
    if (Dormos::CzyDokumentMa(17, id, &db) != 0) {
        showMessage(QStringLiteral("Informacja|Dokumenty w buforze nie są objęte obliczeniami związanymi z art 24d ustawy "
                                   "PDOF"),
                    7);
        return false;
    }
    return true;
}

bool TFrWyksiegowania::assetChecks(int id)
{
    TADOConnection& db = *DataM->EditConnection;
    const auto row =
        db.Query(QStringLiteral("select NAZWA, NiePodlega24D from KP_SRODEK_TRWALY where ID = :id"), {{QStringLiteral("id"), id}});
    m_assetName = row && !row->AtEnd() ? row->Value(0).toString() : QString();
    const bool excluded = row && !row->AtEnd() && row->Value(1).toInt() != 0;
    const QString quoted = u'"' + m_assetName + u'"';
    const auto mark = [id](int status, bool set) {
        if (set)
            SetObjectStatus(31, status, id);
        else
            RemoveObjectStatus(31, status, id);
    };
    mark(-495, excluded);
    if (excluded) {
        showMessage(QStringLiteral("Informacja|Ten środek trwały został wyłączony przez użytkownika z procedur przewidzianych "
                                   "w art 24d ustawy PDOF"),
                    7);
        return false;
    }
    const int entry = IdZapisuPrzyjeciaST(id, &db);
    const bool linked = entry != 0 && Dormos::CzyDokumentMa(16, entry, &db) != 0;
    mark(-498, !linked);
    if (!linked) {
        showMessage(QStringLiteral("Ostrzeżenia|Operacja przyjęcia środka trwałego nie została powiązana z żadnym zapisem (w "
                                   "tym również zapisem w rejestrze VAT) <LineBreak/>bądź dokument powiązany z tą operacją ma "
                                   "wyłączoną opcję rozliczania wobec czego nie ma możliwości <LineBreak/>automatycznego "
                                   "stosowania przepisów art.24d PDOF jak też i rozliczania środka trwałego jako "
                                   "całości.|Możliwe jest rozliczanie poszczególnych innych dokumentów zakupu (modernizacji) "
                                   "składających się na ten środek trwały z tego poziomu, <LineBreak/>o ile posiadają komplet "
                                   "informacji niezbędnych do przeprowadzenia rozliczenia"),
                    5);
        return false;
    }
    const QString lastParagraph = QStringLiteral(
        "Ze względu na to, że dotychczas nie było obowiązku prowadzenia szczegółowych rozliczeń należności wynikających z "
        "zakupów, może się zdarzyć, że w bazie nie ma wystarczających informacji pozwalających na przypisanie operacji "
        "przyjęcia, modernizacji i wydatków na środek trwały. W tej sytuacji należy te informacje uzupełnić samodzielnie - w "
        "szczególności dotyczy to rozrachunków dokumentów związanych ze środkiem trwałym i samego dokumentu związanego z "
        "nabyciem środka trwałego, nawet jeśli nie jest to faktura VAT.     ");
    // Links to no document and links to a document that the user has not confirmed: each marks
    // the asset and explains itself.
    const QString heading = QStringLiteral("Informacje|Wśród operacji przyjęcia i modernizacji środka trwałego <Bold>") +
                            quoted + QStringLiteral("</Bold> znajdują się takie, ");
    const auto finding = [&](int count, int status, const QString& text) {
        const bool found = count > 0;
        mark(status, found);
        if (found)
            showMessage(heading + text + lastParagraph, 7);
        return found;
    };
    if (finding(dormo::database::NieprzypisaneDokumentyST(db, id), -497,
                QStringLiteral("które nie zostały przypisane do dokumentów z rejestrów VAT, ani do dokumentów spoza "
                               "rejestrów tak, aby można było przeprowadzić rozliczenie środka trwałego.|Przypisanie takie "
                               "jest niezbędne, aby móc dokonać rozliczenia zakupów związanych ze środkiem trwałym oraz "
                               "przeprowadzić operacje, których wymaga art 24d PDOF.|")))
        return false;
    if (finding(dormo::database::NiezweryfikowaneDokumentyST(db, id), -496,
                QStringLiteral("których automatyczne, przeprowadzone przez program po aktualizacji, przypisanie (bądź jego "
                               "brak), do dokumentów księgowych nie zostało przez użytkownika zweryfikowane, wobec czego ten "
                               "środek trwały nie może być rozliczany, jak też nie można dla niego przeprowadzać operacji "
                               "wynikających z art 24d ustawy PDOF|Aby zweryfikować przypisanie dokonane automatycznie przez "
                               "program należy przejść do edycji środka trwałego i sprawdzić, czy przypisanie dokonane przez "
                               "program (dla przyjęcia, modernizacji i wydatków) jest prawidłowe.|")))
        return false;
    if (Dormos::CzyDokumentMa(15, id, &db) == 0) {
        showMessage(QStringLiteral("Informacja|Środek trwały <Bold>") + quoted +
                        QStringLiteral("</Bold> nie ma zaksięgowanych rat amortyzacyjnych wobec czego nie można określić "
                                       "ewentualnych kwot do usunięcia z kosztów uzyskania przychodu."),
                    7);
        return false;
    }
    // The payment term of the entry behind the acceptance drives the remarks.
    const auto head = db.Query(QStringLiteral("select DATA_ZAPISU, Data_Platnosci from KP_ZAPIS where ID = :id"),
                               {{QStringLiteral("id"), entry}});
    m_entryDate = head && !head->AtEnd() ? isoDate(head->Value(0)) : QDate();
    m_paymentDate = head && !head->AtEnd() ? isoDate(head->Value(1)) : QDate();
    return true;
}

QString TFrWyksiegowania::warning() const
{
    return QStringLiteral("<span style=\"font-weight:bold; color:red; background-color:#ffffc6;\"> Uwaga: Automatyczna "
                          "aktualizacja operacji jest wyłączona.</span>");
}

QString TFrWyksiegowania::UpdateText(const QString& objectPart, const QDateTime& lastUpdate, const QDate& today)
{
    const qint64 days = lastUpdate.date().daysTo(today);
    if (days >= 0 && days <= 2) {
        static const char* const words[3] = {" dzisiaj o ", " wczoraj o ", " przedwczoraj o "};
        return QStringLiteral("Operacje ") + objectPart + QStringLiteral(" aktualizowano <b>") +
               QString::fromUtf8(words[days]) + lastUpdate.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("</b>");
    }
    return lastUpdate.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void TFrWyksiegowania::refreshUpdateLabel()
{
    const QString text = UpdateText(m_objectPart, m_lastUpdate, QDate::currentDate());
    lbDataAktualizacji->setText(TAktualnaFirma::Auto24D != 0 ? text + u' ' : warning() + QStringLiteral("  ") + text + u' ');
}

void TFrWyksiegowania::fillTree(int id)
{
    TADOCommand command;
    command.SetConnection(DataM->EditConnection);
    command.CommandType = cmdStoredProc;
    command.SetCommandText(m_assetMode ? QStringLiteral("KP_ListaRozliczenST;1") : QStringLiteral("KP_ListaRozliczenZapisu;1"));
    command.Parameters()->CreateParameter(QStringLiteral("@pIDZapisu"), ftLargeint, pdInput, 0, id);
    TDataM::SetDateParameter(
        command.Parameters()->CreateParameter(QStringLiteral("@pDataKoncowa"), ftDate, pdInput, 0, QVariant()),
        QDate(2100, 1, 1));
    command.Parameters()->CreateParameter(QStringLiteral("@pListaZaleglych"), ftLargeint, pdInput, 0, m_afterUpdate ? 6 : 4);
    m_afterUpdate = false;
    m_lastUpdate = QDateTime();
    ++m_runs;
    TADODataSet data;
    data.SetRecordset(command.Execute());

    m_objectPart = m_assetMode ? QStringLiteral(" środka trwałego <b>") + m_assetName.toHtmlEscaped() + QStringLiteral("</b>")
                               : QStringLiteral(" dokumentu <b>") + m_documentNumber.toHtmlEscaped() + QStringLiteral("</b>");
    const QDate start = controlStart();
    const int term = m_entryDate.isValid() && m_paymentDate.isValid() ? int(m_entryDate.daysTo(m_paymentDate)) : 0;
    QDate date90, date30;
    QTreeWidgetItem* last1000 = nullptr;
    QTreeWidgetItem* last90 = nullptr;
    QTreeWidgetItem* row0 = nullptr;
    bool seen8or22 = false;
    // The rows' moments of update: the last one shown counts; rows share it, so it is read once.
    QString lastDone;
    // The rows are made outside the tree and given to it at once, so the view does not follow
    // each change of each cell; rows of the same colours share their look.
    QList<QTreeWidgetItem*> nodes;
    m_looks.clear();
    // The amounts repeat (most cells are nothing, and the loads of one entry or of entries
    // alike show the same): each is formatted once, by its bits, so a negative zero keeps its
    // own text; the texts are forgotten when too many gather.
    QHash<quint64, QString>& formatted = m_amountTexts;
    if (formatted.size() > 4096)
        formatted.clear();
    const auto text = [&formatted](double value) {
        const auto bits = std::bit_cast<quint64>(value);
        auto found = formatted.constFind(bits);
        if (found == formatted.constEnd())
            found = formatted.insert(bits, kwota(value));
        return *found;
    };
    // The columns of the rows, found by name once for the load (none when there is no row).
    static const char* const amountNames[] = {"Kwota",          "Zaplacono",       "ZaplaconoNarast", "PozostaloDoZapl",
                                              "DoZaksWKoszty",  "Kolumna10",       "Kolumna8",        "Kolumna10PoZaks",
                                              "Kolumna8PoZaks", "NarastajacoZaks", "PozostaloPoZaks", "KorektaBiezaca"};
    enum
    {
        kDoZaksWKoszty = 4,
        kKolumna10 = 5,
        kKolumna8 = 6,
        kNarastajacoZaks = 9,
    };
    TField* dateField = nullptr;
    TField* doneField = nullptr;
    TField* typeText = nullptr;
    TField* numberField = nullptr;
    TField* remarksField = nullptr;
    TField* kindField = nullptr;
    TField* operationField = nullptr;
    TField* amountFields[std::size(amountNames)] = {};
    data.First();
    if (!data.Eof()) {
        dateField = data.FieldByName(QStringLiteral("Data"));
        doneField = data.FieldByName(QStringLiteral("DataWykonania"));
        typeText = data.FieldByName(QStringLiteral("OpisTypu"));
        numberField = data.FieldByName(QStringLiteral("Nr_DOKUMENTU"));
        for (size_t c = 0; c < std::size(amountNames); ++c)
            amountFields[c] = data.FieldByName(QString::fromLatin1(amountNames[c]));
        remarksField = data.FieldByName(QStringLiteral("Uwagi"));
        kindField = data.FieldByName(QStringLiteral("Typ"));
        operationField = data.FieldByName(QStringLiteral("IDOperacji"));
    }
    for (; !data.Eof(); data.Next()) {
        const QDate date = isoDate(dateField->Value());
        if (!date.isValid() || date >= kNever)
            continue;
        auto* node = new THT::TWierszZWygladem;
        nodes.append(node);
        const QVariant done = doneField->Value();
        if (!done.isNull() && !done.toString().isEmpty())
            lastDone = done.toString();
        double amounts[std::size(amountNames)];
        for (size_t c = 0; c < std::size(amountNames); ++c)
            amounts[c] = amountFields[c]->AsFloat();
        node->setText(0, TDateTime::IsoDateText(date));
        node->setText(1, typeText->AsString());
        node->setText(2, numberField->AsString());
        for (size_t c = 0; c < std::size(amountNames); ++c)
            node->setText(3 + int(c), text(amounts[c]));
        node->setText(15, text(amounts[kKolumna8] - amounts[kKolumna10]));
        node->setText(16, text(0.0 - amounts[kNarastajacoZaks]));
        node->setText(17, remarksField->AsString());
        const int kind = kindField->AsInteger();
        switch (kind) {
        case 1001:
            if (start >= kNever)
                node->setText(17, QStringLiteral("Kontrola zapisów pod kątem art 24d PDOF wyłączona"));
            else if (date < start)
                node->setText(17, QStringLiteral("Operacja przed datą kontroli art 24d PDOF"));
            break;
        case 1000:
            date30 = date.addDays(30);
            node->setText(17, QStringLiteral("30 dni od terminu płatn.upływa ") + date30.toString(QStringLiteral("dd.MM.yyyy")));
            last1000 = node;
            if (row0)
                row0->setText(17, QStringLiteral("Termin płatności upływa po %1 dniach (%2)")
                                      .arg(term)
                                      .arg(date.toString(QStringLiteral("dd.MM.yyyy"))));
            break;
        case -100: node->setText(17, QStringLiteral("Początek automat. kontroli oper. art 24d PDOF")); break;
        case 8:
        case 22:
            if ((kind == 8 || !seen8or22) && term > 60) {
                date90 = date.addDays(90);
                node->setText(17, QStringLiteral("Okres 90 dni od zaliczenia w koszty upływa dn.") +
                                      date90.toString(QStringLiteral("dd.MM.yyyy")));
                last90 = node;
            }
            seen8or22 = true;
            break;
        case 0: row0 = node; break;
        default: break;
        }
        node->setData(0, RoleTyp, kind);
        node->setData(0, RoleIDOperacji, operationField->AsInteger());
        node->setData(0, RoleKwota, amounts[kDoZaksWKoszty]);
        node->setData(0, RoleData, date);
        FTVGetNodeAttributes(node);
    }
    // The label is given its final text once: a label whose text changes is laid out again (a
    // rich text, dearer than the rest of a load), and one whose text stays, as when the same
    // entry is loaded again, is not.
    if (!lastDone.isEmpty()) {
        m_lastUpdate = updateMoment(lastDone.left(19).replace(u'T', u' '));
        refreshUpdateLabel();
    } else {
        lbDataAktualizacji->setText(TAktualnaFirma::Auto24D != 0
                                        ? QStringLiteral(" Brak danych o dacie ostatniej aktualizacji")
                                        : warning() + QStringLiteral("  Brak danych o dacie ostatniej aktualizacji. "));
    }
    if (date90.isValid() && date30.isValid()) {
        if (date90 <= date30) {
            if (last1000)
                last1000->setText(17, QString());
        } else if (last90) {
            last90->setText(17, QString());
        }
    }
    THT::ZapamietajRozmiaryNaglowka(FTV);
    FTV->addTopLevelItems(nodes);
    THT::FitColumnsToTexts(FTV, {1});
    m_message.clear();
    mlInformacja->hide();
    FTV->show();
    lbDataAktualizacji->show();
    show();
}

std::pair<QColor, QColor> TFrWyksiegowania::nodeColours(const QTreeWidgetItem* node) const
{
    QColor font, back;
    const QDate date = node->data(0, RoleData).toDate();
    // Amounts below a grosz count as none.
    const bool amount = std::trunc(node->data(0, RoleKwota).toDouble() * 100.0) != 0.0;
    if (date < controlStart()) {
        font = palette().color(QPalette::Disabled, QPalette::WindowText);
        back = palette().color(QPalette::Base);
    } else {
        switch (node->data(0, RoleTyp).toInt()) {
        case 8: font = Qt::black; back = QColor(236, 255, 255); break;
        case 1000: font = Qt::red; back = QColor(223, 228, 253); break;
        case 1001: font = Qt::red; if (amount) back = QColor(255, 255, 198); break;
        case 1002: font = QColor(0, 0, 128); if (amount) back = QColor(221, 255, 255); break;
        case -100: font = QColor(0, 0, 128); back = QColor(9, 255, 70); break;
        default: break;
        }
    }
    return {font, back};
}

void TFrWyksiegowania::FTVGetNodeAttributes(QTreeWidgetItem* node)
{
    if (!node || !node->data(0, RoleTyp).isValid())
        return;
    const auto [font, back] = nodeColours(node);
    // A row of a load not yet in the tree takes the shared look of its colours.
    if (auto* row = dynamic_cast<THT::TWierszZWygladem*>(node); row && !row->treeWidget()) {
        auto found = std::find_if(m_looks.cbegin(), m_looks.cend(),
                                  [&font = font, &back = back](const Look& l) { return l.font == font && l.back == back; });
        if (found == m_looks.cend()) {
            auto look = std::make_shared<THT::TWygladWiersza>();
            look->columns = FTV->columnCount();
            // The amounts, to the right.
            look->alignment = QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
            look->alignmentFirst = 3;
            look->alignmentLast = 16;
            if (font.isValid())
                look->foreground = QBrush(font);
            if (back.isValid())
                look->background = QBrush(back);
            m_looks.append({font, back, look});
            found = std::prev(m_looks.cend());
        }
        row->SetLook(found->look);
        return;
    }
    for (int c = 0; c < FTV->columnCount(); ++c) {
        node->setForeground(c, font.isValid() ? QBrush(font) : QBrush());
        node->setBackground(c, back.isValid() ? QBrush(back) : QBrush());
    }
}

void TFrWyksiegowania::SetSortColumn(int value)
{
    m_sort = value;
    const int column = std::abs(value) - 1;
    const Qt::SortOrder order = value > 0 ? Qt::AscendingOrder : Qt::DescendingOrder;
    QTreeWidgetItem* header = FTV->headerItem();
    for (int c = 0; c < FTV->columnCount(); ++c)
        header->setData(c, Qt::UserRole, QVariant());
    FTV->header()->setSortIndicatorShown(false);
    FTV->header()->setSortIndicator(std::max(column, 0), order);
    if (std::abs(value) >= 1 && std::abs(value) <= FTV->columnCount()) {
        // The first image shows the order; later ones the other triangle, as the header always did.
        const int image = m_firstSort ? (order == Qt::AscendingOrder ? 1 : 2) : (order == Qt::AscendingOrder ? 2 : 1);
        header->setData(column, Qt::UserRole, image);
        FTV->header()->setSortIndicatorShown(true);
        m_firstSort = false;
    }
}

int TFrWyksiegowania::GetSortColumn() const
{
    const int column = std::abs(m_sort);
    return FTV->header()->sortIndicatorOrder() == Qt::AscendingOrder ? column : -column;
}

void TFrWyksiegowania::SetGridColors(const QColor& header, const QColor& lines)
{
    FTV->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; } QTreeView { gridline-color: %2; }")
                           .arg(header.name(), lines.name()));
}

int TFrWyksiegowania::ExplanationHeight() const
{
    return TagOf(mPokazObjasnienia) == 1 ? mObjasnienia->height() : 0;
}

void TFrWyksiegowania::pmWyksiegowaniaPopup()
{
    QTreeWidgetItem* node = FTV->currentItem();
    const int kind = node ? node->data(0, RoleTyp).toInt() : 0;
    const bool document = node && m_owner && (kind == 8 || kind == 23 || kind == 36);
    mPokazPowiazania->setEnabled(document);
    mPokazDokument->setEnabled(document && !(kind == 8 && !m_assetMode &&
                                             QString::number(node->data(0, RoleIDOperacji).toInt()) == m_key));
}

void TFrWyksiegowania::mPokazPowiazaniaClick()
{
    QTreeWidgetItem* node = FTV->currentItem();
    if (!node || !m_owner)
        return;
    TFWlasciwosciObiektuOkno::ShowModalFor(this, node->data(0, RoleTyp).toInt(), node->data(0, RoleIDOperacji).toInt());
}

void TFrWyksiegowania::mPokazDokumentClick()
{
    QTreeWidgetItem* node = FTV->currentItem();
    if (!node || !m_owner)
        return;
    // The one document, by its bound id.
    TFBrowser::OpenBrowserForIds(node->data(0, RoleTyp).toInt(), 0,
                                 {QString::number(node->data(0, RoleIDOperacji).toInt())});
}

void TFrWyksiegowania::mPokazObjasnieniaClick()
{
    QWidget* host = parentWidget();
    if (TagOf(mPokazObjasnienia) == 0) {
        mObjasnienia->clear();
        WriteExplanations(mObjasnienia);
        if (host && host->layout() == nullptr)
            host->resize(host->width(), host->height() + mObjasnienia->height());
        mObjasnienia->show();
        SetTag(mPokazObjasnienia, 1);
        mPokazObjasnienia->setChecked(true);
        mPokazObjasnienia->setText(QStringLiteral("Ukryj objaśnienia"));
    } else {
        if (host && host->layout() == nullptr)
            host->resize(host->width(), host->height() - mObjasnienia->height());
        mObjasnienia->hide();
        SetTag(mPokazObjasnienia, 0);
        mPokazObjasnienia->setChecked(false);
        mPokazObjasnienia->setText(QStringLiteral("Pokaż objaśnienia"));
    }
    Q_EMIT ExplanationsToggled();
}

void TFrWyksiegowania::mDrukujZestawienieClick()
{
    PrintStatement();
}

#include "moc_FrWyksiegowania.cpp"
