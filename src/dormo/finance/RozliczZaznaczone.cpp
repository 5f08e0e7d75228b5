#include "dormo/finance/RozliczZaznaczone.h"

#include <cmath>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QShowEvent>
#include <QVBoxLayout>

#include "database/procedures/Settlements.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/SqlErrors.h"
#include "dormo/finance/DokumentFinansowy.h"
#include "dormo/finance/DrukPrzelewu.h"
#include "dormo/finance/Rozliczenia.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/AlgoTools.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/Exception.h"

namespace Dormos {

namespace {

const QString kTable = QStringLiteral("KP_TMP_ZAPISY_ROZLICZANE");
constexpr int kIdsPerInsert = 500;
// A title longer than this is replaced by the summary title.
constexpr int kLongList = 75;

const QString kFromRegister = QStringLiteral("RozliczanieZPoziomuRejestru");
const QString kBusy = QStringLiteral("Przynajmniej jeden z zapisów jest w trakcie edycji");

QString remaining(const QString& alias)
{
    return dormo::database::EntryRemainingSql(alias);
}

// Amounts summed in whole grosze, so a sum of many entries is exact.
double sumOf(const QVariant& grosze)
{
    return TAlgoTools::Round(grosze.toDouble() / 100.0, 0.01);
}

QString isBase(const QString& alias)
{
    return dormo::database::BaseCurrencySql(alias + QStringLiteral(".SYM_WALUTY"));
}

} // namespace

void TRozliczanieZaznaczonych::Reset()
{
    TrybKompensaty = false;
    KwotaRozliczana = 0;
    WalutaRozliczenia.clear();
    RozliczonoJednorazowo = false;
}

QString TabelaZaznaczonych(TADOConnection& connection)
{
    // A table of this session only: another user's selection never mixes with this one.
    connection.Exec(QStringLiteral("create temporary table if not exists ") + kTable +
                    QStringLiteral(" (ID integer not null primary key)"));
    return kTable;
}

void WypelnijZaznaczone(TADOConnection& connection, const QList<int>& ids)
{
    TabelaZaznaczonych(connection);
    connection.Exec(QStringLiteral("delete from ") + kTable);
    QList<int> unique;
    {
        QSet<int> seen;
        for (const int id : ids)
            if (!seen.contains(id)) {
                seen.insert(id);
                unique << id;
            }
    }
    for (qsizetype start = 0; start < unique.size(); start += kIdsPerInsert) {
        QStringList rows;
        QVariantMap values;
        const qsizetype end = std::min<qsizetype>(unique.size(), start + kIdsPerInsert);
        for (qsizetype i = start; i < end; ++i) {
            const QString name = QStringLiteral("i%1").arg(i - start);
            rows << QStringLiteral("(:") + name + u')';
            values.insert(name, unique[i]);
        }
        connection.Exec(QStringLiteral("insert into ") + kTable + QStringLiteral(" (ID) values ") +
                            rows.join(QStringLiteral(", ")),
                        values);
    }
}

QString WarunekZaznaczonych(const QString& alias)
{
    return alias + QStringLiteral(".ID in (select ID from ") + kTable + QStringLiteral(") and coalesce(") + alias +
           QStringLiteral(".Pozostalo, 0) <> 0");
}

TPodsumowanieZaznaczonych PodsumujZaznaczone(TADOConnection& connection)
{
    TPodsumowanieZaznaczonych s;
    // An entry kept out of settlement has nothing left by the engine's rule; the checks count it
    // at its value, so it is offered for settlement instead of reading as paid.
    const QString left = QStringLiteral("case when coalesce(z.nie_rozliczaj, 0) = 1 then case when %1 then z.Wartosc "
                                        "else z.WARTOSC_WAL end else %2 end")
                             .arg(isBase(QStringLiteral("z")), remaining(QStringLiteral("z")));
    auto rows = connection.Query(
        QStringLiteral("select count(distinct z.id_kontrahenta), count(z.id_kontrahenta), count(distinct z.kierunek), "
                       "min(abs(%1)), min(%1), max(%1), max(coalesce(z.nie_rozliczaj, 0)), "
                       "count(distinct z.typ_kontrahenta), sum(coalesce(z.korekta, 0)) from KP_ZAPIS z where ")
                .arg(left) +
        QStringLiteral("z.ID in (select ID from ") + kTable +
        QStringLiteral(") and (coalesce(z.Pozostalo, 0) <> 0 or coalesce(z.nie_rozliczaj, 0) = 1)"));
    if (!rows || rows->AtEnd()) return s;
    s.Kontrahenci = rows->Value(0).toInt();
    s.ZKontrahentem = rows->Value(1).toInt();
    s.Kierunki = rows->Value(2).toInt();
    s.MinAbs = rows->Value(3).toDouble();
    s.Min = rows->Value(4).toDouble();
    s.Max = rows->Value(5).toDouble();
    s.NieRozliczaj = rows->Value(6).toInt();
    s.TypyKontrahenta = rows->Value(7).toInt();
    s.Korekty = rows->Value(8).toInt();
    return s;
}

QString TytulRozliczenia(const QStringList& numery, bool kompensata)
{
    const QString list = numery.join(QStringLiteral(", "));
    if (kompensata) return QStringLiteral("Kompensata dokumentów : ") + list;
    if (numery.size() == 1) return QStringLiteral("Rozliczenie dokumentu : ") + list;
    if (list.size() >= kLongList) return QStringLiteral("Zbiorcze rozliczenie dokumentów");
    return QStringLiteral("Rozliczenie dokumentów : ") + list;
}

int TypDokumentuRozliczenia(bool kompensata, int kierunek, double kwota)
{
    if (kompensata) return 5;
    if ((kierunek == 2 && kwota > 0) || (kierunek == 1 && kwota < 0)) return 1;
    return 101;
}

namespace {

struct TCallState
{
    bool entrySaved = false; // the single-entry settlement form saved the entry
    bool fromRegister = false; // called from a VAT register's list
};

} // namespace

QList<int> PrzygotujZaznaczone(TADOConnection& connection, const QList<int>& marked)
{
    // An invoice issued for one of the marked receipts settles them: the receipts may not be paid
    // again.
    WypelnijZaznaczone(connection, marked);
    // Every statement reads the session table through "in (select …)": the engine then walks the
    // marked ids and looks each one up, never the whole ledger.
    if (!connection.Scalar(QStringLiteral("select z.ID from KP_ZAPIS z where z.ID_FV_DO_PAR <> 0 and z.ID_FV_DO_PAR in "
                                          "(select ID from ") +
                           kTable + QStringLiteral(") limit 1"))
             .isNull())
        throw EQuenta(QStringLiteral("Wśród wybranych dokumentów znajdują się takie, których nie można rozliczać."));

    // Child VAT positions stand for their main entry; each entry once.
    const QList<int> ids = dormo::database::MainEntriesOf(connection, marked);
    WypelnijZaznaczone(connection, ids);

    QStringList currencies;
    for (auto rows = connection.Query(QStringLiteral("select distinct case when ") + isBase(QStringLiteral("z")) +
                                      QStringLiteral(" then 'PLN' else upper(trim(z.SYM_WALUTY)) end from KP_ZAPIS z "
                                                     "where z.ID in (select ID from ") +
                                      kTable + QStringLiteral(")"));
         rows && !rows->AtEnd(); rows->Next())
        currencies << rows->Value(0).toString();
    if (currencies.isEmpty()) throw EQuenta(QStringLiteral("Lista dokumentów do rozliczenia jest pusta"));
    if (currencies.size() > 1) throw EQuenta(QStringLiteral("Wybrano dokumenty dotyczące więcej niż jednej waluty"));
    TRozliczanieZaznaczonych::WalutaRozliczenia = currencies.first();
    return ids;
}

std::pair<int, double> LiczbaISumaZaznaczonych(TADOConnection& connection, const QString& condition)
{
    auto rows = connection.Query(QStringLiteral("select count(z.id), round(coalesce(sum(%1 * 100), 0)) from KP_ZAPIS z "
                                                "where ")
                                     .arg(remaining(QStringLiteral("z"))) +
                                 WarunekZaznaczonych(QStringLiteral("z")) + condition);
    if (!rows || rows->AtEnd()) {
        if (condition.contains(QLatin1String("kierunek = 2"))) throw Exception(QStringLiteral("Brak zapisów kosztowych!"));
        if (condition.contains(QLatin1String("kierunek = 1")))
            throw Exception(QStringLiteral("Brak zapisów przychodowych!"));
        throw Exception(QStringLiteral("Brak zapisów!"));
    }
    return {rows->Value(0).toInt(), sumOf(rows->Value(1))};
}

namespace {

bool settle(TADOCommand* command, const QList<int>& marked, TCallState& state)
{
    TADOConnection& connection = OpenCommandConnection(command);
    TRozliczanieZaznaczonych::TrybKompensaty = false;
    TRozliczanieZaznaczonych::KwotaRozliczana = 0;
    TRozliczanieZaznaczonych::WalutaRozliczenia.clear();
    state.fromRegister = ListaParametrow.GetParametr(kFromRegister, 0).toInt() == 1;
    const QList<int> ids = PrzygotujZaznaczone(connection, marked);
    const int selected = int(ids.size());

    TPodsumowanieZaznaczonych s = PodsumujZaznaczone(connection);
    if (s.MinAbs == 0 && s.Min == 0 && s.Max == 0) throw EQuenta(QStringLiteral("Zaznaczone zapisy są już rozliczone"));
    if (s.NieRozliczaj == 1) {
        if (selected >= 2)
            throw EQuenta(QStringLiteral("Przynajmniej jeden z wybranych dokumentów nie podlega rozliczaniu"));
        if (!MsgBoxYesNo(QStringLiteral("Ten dokument nie podlega rozliczaniu. Czy na pewno chcesz go rozliczyć?")))
            return false;
        TRozliczanieZaznaczonych::RozliczonoJednorazowo = false;
        // The entry's own editor, on the data module's edit command whatever the caller's.
        if (DataM->UpdateRecord(140, nullptr, DataM->EditCommand, true, QString::number(ids.first()), true, 0) != 1)
            return false;
        state.entrySaved = true;
        if (TRozliczanieZaznaczonych::RozliczonoJednorazowo) {
            MsgBox(QStringLiteral("Dokument został rozliczony jednorazową płatnością"), QStringLiteral("Informacja"),
                   MB_ICONINFORMATION);
            return false;
        }
        // The entry is subject to settlement now: judged by what it really has left.
        s = PodsumujZaznaczone(connection);
    }
    if (s.MinAbs == 0 && selected < 2) throw EQuenta(QStringLiteral("Ten dokument jest już rozliczony"));
    if (s.Kontrahenci > 1 || s.TypyKontrahenta > 1)
        throw EQuenta(QStringLiteral("Wybrano dokumenty dotyczące więcej niż jednego kontrahenta"));
    TRozliczanieZaznaczonych::TrybKompensaty =
        s.Kontrahenci == 1 && s.ZKontrahentem > 1 && (s.Kierunki > 1 || (s.Korekty > 0 && s.Korekty < selected));

    {
        TFRozlicz dialog(DataM ? qobject_cast<QWidget*>(DataM->parent()) : nullptr, connection);
        if (dialog.ShowModal() != mrOk) return false;
    }

    TWaitCursor wait;
    int direction = 0;
    int party = 0;
    QString letter;
    bool salesStatement = false;
    double rate = 0;
    int multiplier = 1;
    QStringList numbers;
    auto rows = connection.Query(
        QStringLiteral("select z.id, z.nr_dokumentu, z.kierunek, z.id_kontrahenta, z.typ_kontrahenta, z.ZEST_SPRZED, "
                       "coalesce(z.Kurs_Rozliczenia, 0), coalesce(z.Przelicznik_Kursu_Rozliczenia, 1) from KP_ZAPIS z "
                       "where ") +
        WarunekZaznaczonych(QStringLiteral("z")) + QStringLiteral(" order by z.id"));
    for (bool first = true; rows && !rows->AtEnd(); rows->Next(), first = false) {
        if (first) {
            direction = rows->Value(2).toInt();
            party = rows->Value(3).toInt();
            letter = rows->Value(4).toString().trimmed().toUpper();
            if (letter == QLatin1String("U")) letter = QStringLiteral("W");
            salesStatement = rows->Value(5).toInt() != 0;
            if (salesStatement) party = -1;
            rate = rows->Value(6).toDouble();
            multiplier = rows->Value(7).toInt();
        }
        numbers << rows->Value(1).toString().trimmed();
    }
    rows.reset();

    const bool compensation = TRozliczanieZaznaczonych::TrybKompensaty;
    const double amount = TRozliczanieZaznaczonych::KwotaRozliczana;
    using findocs::TransferRequest;
    TransferRequest::RozliczenieZestawieniaSprzedazy = salesStatement;
    TransferRequest::PrzelewTyp = TypDokumentuRozliczenia(compensation, direction, amount);
    TransferRequest::PrzelewTytulem = TytulRozliczenia(numbers, compensation);
    TransferRequest::PrzelewWaluta = TRozliczanieZaznaczonych::WalutaRozliczenia;
    if (TRozliczanieZaznaczonych::WalutaRozliczenia == QLatin1String("PLN")) {
        TransferRequest::PrzelewKwota = std::abs(amount);
        TransferRequest::PrzelewKwotaWal = 0;
    } else {
        TransferRequest::PrzelewKwota = 0;
        TransferRequest::PrzelewKwotaWal = std::abs(amount);
    }
    TransferRequest::PrzelewKurs = rate;
    TransferRequest::PrzelewPrzelicznik = multiplier;
    TransferRequest::TypOdbiorcy = letter;
    TransferRequest::PrzelewIDOdbiorcy = party;
    TransferRequest::PrzelewStalyOdbiorca = u' ';
    TransferRequest::PrzelewZapisyDoRozliczenia = ids;

    // Settling started from a VAT register: the document form, created next, is told so as well
    // (the amount dialog took the caller's parameter with it).
    if (state.fromRegister) ListaParametrow.AddParametr(kFromRegister, 1);
    const QString text = DataM->InsertRecordInTransaction(TFDokumentFinansowy::Kind, nullptr, command, true, 0, true);
    bool number = false;
    const int document = text.toInt(&number);
    if (!number || document <= 0) return false;
    if (TransferRequest::DrukujPoZapisie) DrukujPrzelew(document, &connection);
    return true;
}

} // namespace

bool RozliczZaznaczone(TADOCommand* command, const QList<int>& ids, const std::function<void()>& refreshGrid)
{
    TCallState state;
    TRozliczanieZaznaczonych::Reset();
    TADOConnection* connection = command ? &OpenCommandConnection(command) : nullptr;
    // Whatever way the call ends, nothing of it stays for the next one.
    const auto cleanup = qScopeGuard([&] {
        TRozliczanieZaznaczonych::Reset();
        findocs::TransferRequest::PrzelewZapisyDoRozliczenia.clear();
        findocs::TransferRequest::PrzelewTyp = 0;
        findocs::TransferRequest::RozliczenieZestawieniaSprzedazy = false;
        findocs::TransferRequest::PrzelewPodzielonaPlatnosc = false;
        findocs::TransferRequest::PrzelewKwotaVAT = 0;
        findocs::TransferRequest::PrzelewIDZapisuVAT = 0;
        if (connection) {
            try {
                connection->Exec(QStringLiteral("delete from ") + kTable);
            } catch (const Exception& e) {
                THandleException::SaveToEventLog(e, QStringLiteral("RozliczZaznaczone: czyszczenie listy zapisów"));
            }
        }
    });
    bool added = false;
    try {
        added = settle(command, ids, state);
    } catch (const EQuenta&) {
        if (state.entrySaved && refreshGrid) refreshGrid();
        throw;
    } catch (const Exception& e) {
        if (IsTimeoutMessage(e.Message)) throw EQuenta(kBusy);
        throw;
    }
    if (state.entrySaved && !added && refreshGrid) refreshGrid();
    return added;
}

bool RozliczZaznaczone(TADOCommand* command, TWFDBGrid* grid)
{
    QList<int> ids;
    for (const QString& key : grid->MarkedKeys())
        ids << key.trimmed().toInt();
    return RozliczZaznaczone(command, ids, [grid] { grid->RefreshIt(); });
}

void RozliczZListy(TADOCommand* command, TWFDBGrid* grid, TADOConnection& browse, bool withVatShare,
                   const std::function<void()>& refreshGrid)
{
    using findocs::TransferRequest;
    const auto noOffer = [] {
        TransferRequest::PrzelewPodzielonaPlatnosc = false;
        TransferRequest::PrzelewKwotaVAT = 0;
        TransferRequest::PrzelewIDZapisuVAT = 0;
    };
    noOffer();
    const auto clearOffer = qScopeGuard(noOffer);
    // One złoty invoice with VAT marked: its transfer may pay the VAT by split payment.
    const QStringList marked = grid->MarkedKeys();
    if (marked.size() == 1) {
        auto row = browse.Query(QStringLiteral("select ID, WARTOSC_VAT from KP_ZAPIS where ID = :id and "
                                               "coalesce(Bez_VAT, 0) = 0 and ") +
                                    dormo::database::BaseCurrencySql(QStringLiteral("SYM_WALUTY")),
                                {{QStringLiteral("id"), marked.first().trimmed().toInt()}});
        if (row && !row->AtEnd()) {
            TransferRequest::PrzelewPodzielonaPlatnosc = true;
            if (withVatShare) {
                TransferRequest::PrzelewKwotaVAT = row->Value(1).toDouble();
                TransferRequest::PrzelewIDZapisuVAT = row->Value(0).toInt();
            }
        }
    }
    // Only what the user marked is paid: with nothing marked the list to settle is empty.
    if (!RozliczZaznaczone(command, grid)) return;
    if (grid->MarkedCount() > 0 && MsgBoxYesNo(QStringLiteral("Rozliczono zaznaczone dokumenty, czy zlikwidować zaznaczenie?")))
        grid->SetMarkedKeys({});
    refreshGrid();
}

} // namespace Dormos

using Dormos::TRozliczanieZaznaczonych;

TFRozlicz::TFRozlicz(QWidget* owner, TADOConnection& connection)
    : TFFormatka(owner)
    , m_connection(connection)
{
    setObjectName(QStringLiteral("FRozlicz"));
    const bool compensation = TRozliczanieZaznaczonych::TrybKompensaty;
    const QString currency = TRozliczanieZaznaczonych::WalutaRozliczenia;
    const QString label = currency == QLatin1String("PLN") ? QString() : currency;
    setWindowTitle(compensation ? QStringLiteral("Kompensacja dokumentów") : QStringLiteral("Rozliczanie dokumentów"));
    BOK->setText(QStringLiteral("Rozlicz"));

    auto* layout = new QVBoxLayout(Client);
    lbNaglowek = new QLabel(QStringLiteral("   Rozliczane dokumenty"), Client);
    lbNaglowek->setObjectName(QStringLiteral("lbNaglowek"));
    layout->addWidget(lbNaglowek);
    Dane = new TWFADODataSet(this);
    Dane->setObjectName(QStringLiteral("Dane"));
    DBGrid = new TWFDBGrid(Client);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(DBGrid, 1);

    auto* figures = new QFormLayout;
    const auto amountRow = [&](const QString& name, QLabel*& caption, const QString& text, QLabel** currencyLabel) {
        auto* edit = new TPBNumEdit(Client);
        edit->setObjectName(name);
        edit->SetDecimals(2);
        caption = new QLabel(text, Client);
        auto* row = new QHBoxLayout;
        row->addWidget(edit);
        if (currencyLabel) {
            *currencyLabel = new QLabel(label, Client);
            row->addWidget(*currencyLabel);
        }
        row->addStretch(1);
        figures->addRow(caption, row);
        caption->setBuddy(edit);
        return edit;
    };
    QLabel* countCaption = nullptr;
    EIlosc = amountRow(QStringLiteral("EIlosc"), countCaption, QStringLiteral("Ilość dokumentów"), nullptr);
    EIlosc->SetDecimals(0);
    EIlosc->setReadOnly(true);
    EPozostalo = amountRow(QStringLiteral("EPozostalo"), lbPozostaloDoRozliczenia,
                           compensation ? QStringLiteral("Pozostało do skompensowania")
                                        : QStringLiteral("Pozostało do rozliczenia"),
                           &lbWalutaPozostalo);
    lbPozostaloDoRozliczenia->setObjectName(QStringLiteral("lbPozostaloDoRozliczenia"));
    EPozostalo->setReadOnly(true);
    ERozlicz = amountRow(QStringLiteral("ERozlicz"), lbKwotaRozliczenia,
                         compensation ? QStringLiteral("Kwota kompensaty") : QStringLiteral("Kwota rozliczana"),
                         &lbWalutaRozlicz);
    lbKwotaRozliczenia->setObjectName(QStringLiteral("lbKwotaRozliczenia"));
    // The amount is what the user works on: it comes first.
    ERozlicz->setFocus();
    setTabOrder(ERozlicz, BOK);
    setMinimumWidth(560);
    layout->addLayout(figures);

    if (!compensation) {
        const auto [count, sum] = liczbaISuma({});
        EIlosc->SetValue(count);
        EPozostalo->SetValue(sum);
        ERozlicz->SetValue(sum);
    } else {
        const auto [costs, costSum] = liczbaISuma(QStringLiteral(" and z.kierunek = 2"));
        const auto [revenues, revenueSum] = liczbaISuma(QStringLiteral(" and z.kierunek = 1"));
        if (costs > 0 && revenues > 0) {
            EIlosc->SetValue(costs + revenues);
            const double smaller = std::min(costSum, revenueSum);
            EPozostalo->SetValue(smaller);
            ERozlicz->SetValue(smaller);
        } else {
            // One direction: invoices against their corrections; the amount that can be offset
            // is the smaller of what is owed and what the corrections give back.
            const QString direction = costs > 0 ? QStringLiteral("2") : QStringLiteral("1");
            EIlosc->SetValue(costs > 0 ? costs : revenues);
            EPozostalo->SetValue(costs > 0 ? costSum : revenueSum);
            const double owed = liczbaISuma(QStringLiteral(" and z.kierunek = ") + direction +
                                            QStringLiteral(" and z.pozostalo > 0"))
                                    .second;
            const double returned = liczbaISuma(QStringLiteral(" and z.kierunek = ") + direction +
                                                QStringLiteral(" and coalesce(z.korekta, 0) = 1"))
                                        .second;
            ERozlicz->SetValue(std::min(owed, std::abs(returned)));
        }
    }

    const QString base = Dormos::isBase(QStringLiteral("z"));
    Dane->SetConnection(&m_connection);
    Dane->SqlSource = QStringLiteral("select z.id as id, z.nr_dokumentu as nr_dokumentu, "
                                     "replace(z.data_wystawienia_faktury, '-', '.') as data_wystawienia_faktury, "
                                     "case when %1 then z.wartosc else z.wartosc_WAL end as wartosc, "
                                     "case when %1 then z.pozostalo else z.pozostalo_WAL end as pozostalo, "
                                     "z.kontrahent_nazwa as kontrahent_nazwa from KP_ZAPIS z")
                          .arg(base);
    Dane->SqlMainFilter = Dormos::WarunekZaznaczonych(QStringLiteral("z"));
    Dane->SqlMainID = QStringLiteral("id");
    Dane->SqlOrder = QStringLiteral("id");
    const QString suffix = label.isEmpty() ? QString() : label;
    DBGrid->AddCol(QStringLiteral("nr_dokumentu"), QStringLiteral("Nr dokumentu"), 160);
    DBGrid->AddCol(QStringLiteral("data_wystawienia_faktury"), QStringLiteral("Data wyst."), 90);
    DBGrid->AddCol(QStringLiteral("wartosc"), QStringLiteral(" Wartość ") + suffix, 110);
    DBGrid->AddCol(QStringLiteral("pozostalo"), QStringLiteral(" Do rozliczenia ") + suffix, 110);
    for (const char* amount : {"wartosc", "pozostalo"})
        DBGrid->SetColumnFormat(QLatin1String(amount), QStringLiteral("#,##0.00"));
    DBGrid->SetDataSet(Dane);
    DBGrid->Init();
    m_rows = int(EIlosc->Value());
    const QVariant name = m_connection.Scalar(QStringLiteral("select z.kontrahent_nazwa from KP_ZAPIS z where ") +
                                              Dormos::WarunekZaznaczonych(QStringLiteral("z")) +
                                              QStringLiteral(" order by z.id limit 1"));
    LName->setText(name.toString());
    m_designedHeight = sizeHint().height();
}

std::pair<int, double> TFRozlicz::liczbaISuma(const QString& condition)
{
    return Dormos::LiczbaISumaZaznaczonych(m_connection, condition);
}

void TFRozlicz::showEvent(QShowEvent* event)
{
    TFFormatka::showEvent(event);
    // Room for each listed entry, so a short list needs no scrolling.
    resize(width(), m_designedHeight + 20 * m_rows);
}

void TFRozlicz::BOKClick()
{
    const double r = ERozlicz->Value();
    const double p = EPozostalo->Value();
    if (r == 0 || (p > 0 && r < 0) || (p < 0 && r > 0))
        throw EQuenta(ERozlicz, nullptr, QStringLiteral("Nieprawidłowa wartość rozliczenia"));
    TRozliczanieZaznaczonych::KwotaRozliczana = r;
    if (!TRozliczanieZaznaczonych::TrybKompensaty && TAlgoTools::Round(std::abs(r) - std::abs(p), 0.01) > 0)
        throw EQuenta(ERozlicz, nullptr, QStringLiteral("Kwota rozliczana jest większa od sumy wartości dokumentów."));
}

#include "moc_RozliczZaznaczone.cpp"
