#include "dormo/integrations/FXSprawaB.h"

#include <QAction>
#include <QColor>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "dormo/filters/EntryFilters.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/integrations/VelmoFiscalo.h"
#include "dormo/integrations/VelmoPortal.h"
#include "platform/base/Context.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"

using dormo::db::ColumnKind;

// The two display columns put the texts in double quotation marks (a doubled mark inside), so a
// semicolon in a code or a name never splits it when the cell drawing takes the value apart.
const char* const TFFXSprawaB::ListSource =
    "select Id, Rok, Miesiac, SprawaSlownikId, SprawaKod, SprawaOpis, StatusSlownikId, StatusKod, StatusNazwa, "
    "'\"' || replace(coalesce(StatusKod, ''), '\"', '\"\"') || '\";' || "
    "coalesce(cast(StatusKolorCzcionki as varchar(11)), '') || ';' || "
    "coalesce(cast(StatusKolorTla as varchar(11)), '') as SprawaKodIKolor, "
    "TypSlownikId, TypKod, TypNazwa, Numer, Wersja, Nazwa, Opis, OkresOd, OkresDo, TerminZakonczenia, PozostaloDni, "
    "StatusPozostaloDniId, DataUtworzenia, ProduktyIlosciOpis, CzyWszystkiePoduktyWykonane, NotatkiIlosc, "
    "StatusSynchronizacji, StatusSynchronizacjiOpis, "
    "'\"' || replace(coalesce(StatusSynchronizacjiOpis, ''), '\"', '\"\"') || '\";' || "
    "cast(StatusSynchronizacji as varchar(11)) as StatusSynchronizacjiOpisIIkona, "
    "StatusKolorCzcionki, StatusKolorTla, CzekaNaWykonanie, ProduktyWykonaneIlosc, ProduktyZSzablonuIlosc, "
    "ProduktyWszystkieIlosc, DataWyslania, Id_Firma, Id_Udzialowiec, PrgKod, GuidKorelacji, GuidKorelacjiKorekty "
    "from FX_Sprawa_V with(nolock)";

namespace {

TFiscaloBridgeGetter& bridgeGetter()
{
    static TFiscaloBridgeGetter getter;
    return getter;
}

// A Windows colour value (blue, green, red bytes from the highest).
QColor bgr(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int asInteger(const QString& text, int otherwise)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : otherwise;
}

QString unquoted(const QString& part)
{
    if (part.size() >= 2 && part.startsWith(u'"') && part.endsWith(u'"'))
        return part.mid(1, part.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return part;
}

// An icon of the grids' pictures with the text after it; the grid draws nothing more.
void drawIconAndText(TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas, int picture,
                     const QString& shown)
{
    const QString value = text.trimmed();
    TDataM::DrawGridIconList(grid, column, text, rect, canvas, column, picture, value, DataM->GridIcons.List(),
                             {value + u'=' + shown});
    text.clear();
}

} // namespace

void SetFiscaloBridgeGetter(TFiscaloBridgeGetter getter)
{
    bridgeGetter() = std::move(getter);
}

TFFXSprawaB::TFFXSprawaB(QWidget* owner) : TFBrowserTree(owner)
{
    if (Ctx && Ctx->GetState() == TContext::Company && TAktualnaFirma::ID != 0) {
        m_contextColumn = QStringLiteral("Id_Firma");
        m_contextId = TAktualnaFirma::ID;
    } else if (Ctx && Ctx->GetState() == TContext::Partner && TAktualnyUdzialowiec::ID != 0) {
        m_contextColumn = QStringLiteral("Id_Udzialowiec");
        m_contextId = TAktualnyUdzialowiec::ID;
    } else {
        throw Exception(QStringLiteral("Wymagany jest kontekst firmy lub udziałowca!"));
    }

    setObjectName(QStringLiteral("FFXSprawaB"));
    LBig->setText(QStringLiteral("Fiscalo - Sprawa"));
    SetKind(Kind);
    BrowseDataSet->SqlSource = QString::fromLatin1(ListSource);
    BrowseDataSet->SqlMainID = QStringLiteral("Id");
    BrowseDataSet->SqlOrder = QStringLiteral("TerminZakonczenia");
    BrowseDataSet->SqlMainFilter = QStringLiteral("PrgKod = :fxPrgKod and %1 = :fxKontekst").arg(m_contextColumn);
    BrowseDataSet->SetParam(QStringLiteral("fxPrgKod"), kVelmoProgramCode);
    BrowseDataSet->SetParam(QStringLiteral("fxKontekst"), m_contextId);

    struct Column
    {
        const char* field;
        const char* title;
        int width;
        ColumnKind kind;
        const char* hint;
    };
    static const Column columns[] = {
        {"Numer", "Numer", 80, ColumnKind::Unknown, ""},
        {"Wersja", "Wersja", 30, ColumnKind::Unknown, "Numer wersji sprawy"},
        {"SprawaKod", "Rodzaj", 130, ColumnKind::Unknown, ""},
        {"Nazwa", "Nazwa", 150, ColumnKind::Unknown, ""},
        {"Opis", "Opis", 200, ColumnKind::Unknown, ""},
        {"TypKod", "Typ", 80, ColumnKind::Unknown, ""},
        {"OkresOd", "Okres od", 65, ColumnKind::Date, "Początek okresu sprawy"},
        {"OkresDo", "Okres do", 65, ColumnKind::Date, "Koniec okresu sprawy"},
        {"TerminZakonczenia", "Termin realizacji do", 65, ColumnKind::Date, "Termin zakończenia sprawy"},
        {"PozostaloDni", "Pozostalo dni", 45, ColumnKind::Unknown,
         "Ilości dni pozostałych do końca terminu zakończenia sprawy"},
        {"ProduktyIlosciOpis", "Ilość prod.", 60, ColumnKind::Unknown, "Ilość produktów z załącznikami / wszystkich"},
        {"SprawaKodIKolor", "Status sprawy", 105, ColumnKind::Unknown, "Status sprawy"},
        {"StatusSynchronizacjiOpisIIkona", "Status wysyłki", 85, ColumnKind::Unknown, "Czy sprawę wysłano do portalu"},
        {"NotatkiIlosc", "Notatki", 60, ColumnKind::Unknown, "Ilość notatek"},
        {"DataUtworzenia", "Pobrano dnia", 100, ColumnKind::DateTime, "Czas pobrania sprawy z systemu zewnętrznego"},
        {"DataWyslania", "Wysłano dnia", 100, ColumnKind::DateTime, "Czas wysłania sprawy do systemu zewnętrznego"},
    };
    for (const Column& c : columns) {
        const QString field = QString::fromLatin1(c.field);
        DBGrid->AddCol(field, QString::fromUtf8(c.title), c.width, c.kind);
        if (*c.hint)
            DBGrid->SetColumnHint(field, QString::fromUtf8(c.hint));
        const int declared = int(DBGrid->Columns().size()) - 1;
        if (field == u"SprawaKodIKolor")
            ColStatusSprawy = declared;
        else if (field == u"PozostaloDni")
            ColPozostaloDni = declared;
        else if (field == u"NotatkiIlosc")
            ColNotatki = declared;
        else if (field == u"StatusSynchronizacjiOpisIIkona")
            ColStatusWysylki = declared;
    }
    DBGrid->SetCheckColumn(true);
    OpenToShowColumns();
    DBGrid->OnDrawCell = [this](TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas) {
        DBGridDrawCell(grid, column, text, rect, canvas);
    };

    const auto date = [this](const char* column, const char* caption, int id) {
        FilterComponents.append(new TFCData(this, QString::fromLatin1(column), QString::fromUtf8(caption), id));
    };
    const auto periods = [this](const char* column, const char* caption, int id) {
        auto* component = new TFCOkresy(this, QString::fromLatin1(column), QString::fromUtf8(caption), id);
        component->ListKind = Kind;
        FilterComponents.append(component);
    };
    const auto yesNo = [this](const QString& column, const char* caption, int id) {
        FilterComponents.append(new TFCBool(this, column, QString::fromUtf8(caption), id, 1));
    };
    FilterComponents.append(new TFCFXTyp(this, QStringLiteral("TypSlownikId")));
    FilterComponents.append(new TFCFXSprawa(this, QStringLiteral("SprawaSlownikId")));
    FilterComponents.append(new TFCFXStatus(this, QStringLiteral("StatusSlownikId")));
    date("OkresOd", "Okres od", 766);
    date("OkresDo", "Okres do", 767);
    date("TerminZakonczenia", "Termin realizacji do", 768);
    date("DataUtworzenia", "Pobrano dnia", 769);
    date("DataWyslania", "Wysłano dnia", 778);
    periods("OkresDo", "Okres", 770);
    periods("TerminZakonczenia", "Okres dla terminu realizacji do", 771);
    periods("DataUtworzenia", "Okres dla pobrania na dzień", 772);
    periods("DataWyslania", "Okres dla wysłania na dzień", 779);
    yesNo(QStringLiteral("CzyWszystkiePoduktyWykonane"), "Produkty wykonane", 773);
    yesNo(QStringLiteral("case when NotatkiIlosc > 0 then 1 else 0 end"), "Notatki", 774);
    FilterComponents.append(new TFCFXStatusPozostaloDni(this, QStringLiteral("StatusPozostaloDniId")));
    FilterComponents.append(new TFCFXStatusWyslano(this, QStringLiteral("StatusSynchronizacji")));
    yesNo(QStringLiteral("CzekaNaWykonanie"), "Czeka na wykonanie", 777);

    // Cases come only from the service, and only the service deletes them.
    for (QPushButton* button : {BInsert, BDel, BSelect})
        button->hide();
    for (QLabel* label : {WFShortcutIns, WFShortcutDel, WFShortcutSel})
        if (label)
            label->hide();
    BUpdate->setText(QStringLiteral("&Tworzenie produktów"));
    mPopraw->setText(QStringLiteral("Tworzenie produktów"));

    QMenu* menu = BrowserMenu();
    menu->addSeparator();
    mZmienStatusZaznaczonychSpraw = menu->addMenu(QStringLiteral("Zmień status zaznaczonych spraw"));
    mZmienStatusZaznaczonychSpraw->setObjectName(QStringLiteral("mZmienStatusZaznaczonychSpraw"));
    const dormo::db::Recordset statuses = DataM->BrowseConnection->Query(
        QStringLiteral("select Id, Kod, Nazwa from FX_SprawaStatusSlownik with(nolock) where CzyAktywny = 1 order by Id"));
    for (; !statuses->AtEnd(); statuses->Next()) {
        QAction* item = mZmienStatusZaznaczonychSpraw->addAction(QStringLiteral("na \"%1\"").arg(statuses->Value(1).toString()));
        item->setData(statuses->Value(0).toInt());
        connect(item, &QAction::triggered, this, [this, item] { RunHandler([this, item] { ZmienStatusClick(item); }); });
    }
    mWyslijZaznaczoneSprawy = menu->addAction(QStringLiteral("Wyślij zaznaczone sprawy"));
    mWyslijZaznaczoneSprawy->setObjectName(QStringLiteral("mWyslijZaznaczoneSprawy"));
    connect(mWyslijZaznaczoneSprawy, &QAction::triggered, this,
            [this] { RunHandler([this] { mWyslijZaznaczoneSprawyClick(); }); });
    mPokazLogTransakcji = menu->addAction(QStringLiteral("Pokaż log transakcji "));
    mPokazLogTransakcji->setObjectName(QStringLiteral("mPokazLogTransakcji"));
    connect(mPokazLogTransakcji, &QAction::triggered, this,
            [this] { RunHandler([this] { mPokazLogTransakcjiClick(); }); });
    // Last: the caption finishes the window's creation, which takes the filters as they stand.
    SetCaption(QStringLiteral("Fiscalo - Sprawa"));
}

QStringList TFFXSprawaB::PodzielTekst(const QString& text)
{
    QStringList parts;
    qsizetype i = 0;
    while (i <= text.size()) {
        while (i < text.size() && text.at(i) == u' ')
            ++i;
        QString part;
        bool quoted = false;
        for (; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == u'"') {
                if (quoted && i + 1 < text.size() && text.at(i + 1) == u'"') {
                    part += QStringLiteral("\"\"");
                    ++i;
                    continue;
                }
                quoted = !quoted;
            } else if (c == u';' && !quoted) {
                break;
            }
            part += c;
        }
        if (!part.isEmpty())
            parts << part;
        ++i; // past the semicolon
    }
    return parts;
}

void TFFXSprawaB::DBGridDrawCell(TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas)
{
    if (column == ColStatusSprawy) {
        const QStringList parts = PodzielTekst(text);
        if (parts.size() != 3)
            return;
        const QColor font = bgr(asInteger(parts[1], 0));
        const QColor brush = bgr(asInteger(parts[2], 0));
        canvas.save();
        canvas.fillRect(rect, brush);
        canvas.setPen(font);
        canvas.drawText(rect.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, unquoted(parts[0]));
        canvas.restore();
        text.clear();
    } else if (column == ColPozostaloDni) {
        if (text.trimmed().isEmpty())
            return;
        drawIconAndText(grid, column, text, rect, canvas, asInteger(text, 0) < 0 ? 8 : 10, text.trimmed());
    } else if (column == ColNotatki) {
        DataM->DrawGridIcon(grid, column, text, rect, canvas, column, asInteger(text, 0) > 0 ? 9 : 10,
                            text.trimmed(), true);
    } else if (column == ColStatusWysylki) {
        const QStringList parts = PodzielTekst(text);
        const int state = parts.size() == 2 ? asInteger(parts[1], -1) : -1;
        const int picture = state == 0 ? 12 : state == 1 ? 11 : state == 2 ? 16 : state == 3 ? 15 : 5;
        drawIconAndText(grid, column, text, rect, canvas, picture, parts.size() == 2 ? unquoted(parts[0]) : text);
    }
}

QList<int> TFFXSprawaB::markedInListOrder()
{
    const QStringList marked = DBGrid->MarkedKeys();
    if (marked.isEmpty())
        return {};
    QVariantMap params = BrowseDataSet->Params();
    QStringList names;
    for (const QString& key : marked) {
        bool ok = false;
        const int id = key.toInt(&ok);
        if (!ok)
            throw Exception(QStringLiteral("Nieprawidłowy identyfikator sprawy: ") + key);
        const QString name = QStringLiteral("fxZaznaczona%1").arg(names.size());
        params.insert(name, id);
        names << u':' + name;
    }
    QStringList order;
    for (const TWFADODataSet::SortKey& key : BrowseDataSet->SortKeys())
        order << QStringLiteral("z.") + key.column +
                     (key.descending ? QStringLiteral(" desc nulls last") : QStringLiteral(" asc nulls first"));
    const QString sql = QStringLiteral("select z.Id from (") + BrowseDataSet->ViewSql(params) +
                        QStringLiteral(") z where z.Id in (") + names.join(u',') + QStringLiteral(") order by ") +
                        order.join(QStringLiteral(", "));
    QList<int> ids;
    const dormo::db::Recordset rows = BrowseDataSet->Connection()->Query(sql, params);
    for (; !rows->AtEnd(); rows->Next())
        ids << rows->Value(0).toInt();
    return ids;
}

TVelmoFiscalo* TFFXSprawaB::bridge() const
{
    TVelmoFiscalo* fiscalo = bridgeGetter() ? bridgeGetter()() : nullptr;
    if (!fiscalo)
        throw Exception(QStringLiteral("Brak połączenia z usługą Fiscalo."));
    return fiscalo;
}

void TFFXSprawaB::ZmienStatusClick(QAction* item)
{
    if (DBGrid->MarkedKeys().isEmpty()) {
        MsgBoxAlert(QStringLiteral("Nie zaznaczono żadnej sprawy!"));
        return;
    }
    TADOConnection& db = *DataM->BrowseConnection;
    try {
        // Only cases of this list: the program's and the context's, as marked in it.
        const QList<int> ids = markedInListOrder();
        QVariantMap params{{QStringLiteral("status"), item->data().toInt()},
                           {QStringLiteral("prgKod"), kVelmoProgramCode},
                           {QStringLiteral("kontekst"), m_contextId}};
        QStringList names;
        for (int id : ids) {
            const QString name = QStringLiteral("id%1").arg(names.size());
            params.insert(name, id);
            names << u':' + name;
        }
        db.BeginTrans();
        if (!names.isEmpty())
            db.Exec(QStringLiteral("update FX_Sprawa set Id_FX_SprawaStatusSlownik = :status where PrgKod = :prgKod "
                                   "and %1 = :kontekst and Id in (%2)")
                        .arg(m_contextColumn, names.join(u',')),
                    params);
        db.CommitTrans();
    } catch (const Exception& e) {
        if (db.InTransaction())
            db.RollbackTrans();
        MsgBoxStop(e.Message);
    }
    DBGrid->RefreshIt();
}

void TFFXSprawaB::mWyslijZaznaczoneSprawyClick()
{
    if (DBGrid->MarkedKeys().isEmpty()) {
        MsgBoxAlert(QStringLiteral("Nie zaznaczono żadnej sprawy!"));
        return;
    }
    QStringList ids;
    for (int id : markedInListOrder())
        ids << QString::number(id);
    if (ids.isEmpty()) {
        MsgBoxAlert(QStringLiteral("Nie zaznaczono żadnej sprawy!"));
        return;
    }
    const auto wait = UiService::Current().Progress(
        windowTitle(), QStringLiteral("Trwa wysyłanie spraw.\n\nProszę czekać ..."), nullptr);
    TWaitCursor hourglass;
    bridge()->WyslijSprawy(ids);
}

void TFFXSprawaB::mPokazLogTransakcjiClick()
{
    if (!DBGrid->HasRows())
        return;
    bridge()->PokazLogTransakcji(DBGrid->CurrentKey().toInt());
}

#include "moc_FXSprawaB.cpp"
