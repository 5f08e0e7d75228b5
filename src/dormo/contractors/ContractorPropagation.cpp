#include "dormo/contractors/ContractorPropagation.h"

#include <algorithm>

#include <QHash>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QTreeWidget>

#include "database/procedures/BoundLists.h"
#include "database/procedures/Rights.h"
#include "dormo/contractors/ContractorData.h"
#include "dormo/contractors/Kontrahent.h"
#include "dormo/contractors/ZmianaDanychKontrahenta.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Scoped.h"
#include "dormo/framework/Wyniki.h"
#include "platform/base/HandleException.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Dialect.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/quenta/EQuenta.h"
#include "platform/vcl/Exception.h"

namespace {

// The columns each value of the window sets, in the window's order.
const char* const kPropagacjaKolumny[pzLiczbaPol][2] = {
    {"NAZWA_PELNA", nullptr},
    {"NAZWA", nullptr},
    {"NIP", "NIPL"},
    {"REGON", nullptr},
    {"PESEL", nullptr},
    {"UWAGI", nullptr},
    {"SYM_KRAJU", nullptr},
    {"KOD_POCZTOWY", nullptr},
    {"Wojewodztwo", nullptr},
    {"MIEJSCOWOSC", nullptr},
    {"ULICA_LOKAL", nullptr},
    {"SYM_KRAJU_KOR", nullptr},
    {"KOD_POCZTOWY_KOR", nullptr},
    {"Wojewodztwo_Kor", nullptr},
    {"MIEJSCOWOSC_KOR", nullptr},
    {"ULICA_LOKAL_KOR", nullptr},
    {"ODBIORCA", nullptr},
    {"DOSTAWCA", nullptr},
    {"incydentalny", nullptr},
    {"PLATNIK_VAT", nullptr},
    {"KontrahentUE", nullptr},
    {"ADRES_WWW", nullptr},
    {"Adres_Email", nullptr},
    {"wyroznik", nullptr},
};

// The columns of the list, as the window reads them; the grouping compares all but the keys.
const char* const kPropagacjaListaKolumny[] = {
    "NAZWA_PELNA", "NAZWA",        "REGON",     "PESEL",           "SYM_KRAJU",        "Wojewodztwo",
    "KOD_POCZTOWY", "MIEJSCOWOSC", "ULICA_LOKAL", "SYM_KRAJU_KOR", "Wojewodztwo_KOR", "KOD_POCZTOWY_KOR",
    "MIEJSCOWOSC_KOR", "ULICA_LOKAL_KOR", "KONTRAHENTUE", "ODBIORCA", "DOSTAWCA", "PLATNIK_VAT",
    "ADRES_WWW",   "ADRES_Email"};
constexpr int kPropagacjaListaDane = int(std::size(kPropagacjaListaKolumny));
constexpr int kPropagacjaPierwszaFlaga = 14;
constexpr int kPropagacjaOstatniaFlaga = 17;

// The companies a user keeps and may change contractors in; binds :uzytkownik and :kod. Asked
// per row through the access table's index: an "in" list of the user's companies would be
// gathered for every statement and, for the update, lead the engine through the company index.
QString propagacjaFirmyUzytkownika(const QString& companyColumn)
{
    return QStringLiteral("exists (select 1 from KP_TB_DOSTEPU T where T.IDUzytkownika = :uzytkownik and "
                          "T.TypObiektu = 3 and T.IDObiektu = ") +
           companyColumn + QStringLiteral(") and ") + dormo::database::AccessGrantedCondition(companyColumn);
}

// "column in (…)" for the keys, bound as one value: the list holds as many keys as the office has
// companies.
QString propagacjaWKluczach(TADOConnection& connection, const QString& column, const std::vector<int>& keys,
                            const QString& name, QVariantMap& params)
{
    return dormo::database::BoundIntArray(connection, column, keys, name, params);
}

void propagacjaListaKontrahentow(dormo::db::ProcedureCall& call)
{
    const QString nip = call.Arg(QStringLiteral("@NIP")).toString();
    const qint64 user = call.IntArg(QStringLiteral("@IdUzytkownika"));
    dormo::db::RowSet result;
    result.columns << QStringLiteral("TYP");
    for (const char* column : kPropagacjaListaKolumny)
        result.columns << QString::fromLatin1(column);
    result.columns << QStringLiteral("ID_KONTRAHENTA") << QStringLiteral("ID_FIRMY");
    if (nip.isEmpty()) {
        call.Results.push_back(std::move(result));
        return;
    }
    auto rows = call.Connection.Query(
        QStringLiteral("select K.NAZWA_PELNA, K.NAZWA, K.REGON, K.PESEL, K.SYM_KRAJU, K.Wojewodztwo, K.KOD_POCZTOWY, "
                       "K.MIEJSCOWOSC, K.ULICA_LOKAL, K.SYM_KRAJU_KOR, K.Wojewodztwo_Kor, K.KOD_POCZTOWY_KOR, "
                       "K.MIEJSCOWOSC_KOR, K.ULICA_LOKAL_KOR, K.KontrahentUE, K.ODBIORCA, K.DOSTAWCA, K.PLATNIK_VAT, "
                       "K.ADRES_WWW, K.Adres_Email, K.ID_KONTRAHENTA, K.ID_FIRMY, F.NAZWA from KONTRAHENT K join "
                       "FIRMA F on F.ID_FIRMY = K.ID_FIRMY where K.NIPL = :nip and ") +
            propagacjaFirmyUzytkownika(QStringLiteral("K.ID_FIRMY")) +
            QStringLiteral(" order by F.NAZWA, K.ID_KONTRAHENTA"),
        {{QStringLiteral("nip"), nip},
         {QStringLiteral("uzytkownik"), user},
         {QStringLiteral("kod"), QString::fromLatin1(kKontrahentPrawoEdycji)}});
    // Variants in the order of their data; the rows of each in the order of their companies.
    struct Variant
    {
        QString key; // the data joined, for grouping and order
        QVariantList group;
        std::vector<QVariantList> records;
    };
    std::vector<Variant> variants;
    QHash<QString, std::size_t> found;
    for (; rows && !rows->AtEnd(); rows->Next()) {
        QVariantList data{0};
        data.reserve(kPropagacjaListaDane + 3);
        QString key;
        for (int i = 0; i < kPropagacjaListaDane; ++i) {
            const QVariant value = rows->Value(i);
            const bool isFlag = i >= kPropagacjaPierwszaFlaga && i <= kPropagacjaOstatniaFlaga;
            const QVariant shown = isFlag ? QVariant(value.toInt() != 0 ? 1 : 0) : QVariant(value.toString());
            key += shown.toString() + QChar(0x1f);
            data << shown;
        }
        auto it = found.constFind(key);
        if (it == found.constEnd()) {
            it = found.insert(key, variants.size());
            QVariantList group = data;
            group << QVariant() << QVariant();
            variants.push_back({key, std::move(group), {}});
        }
        // A record row names its company where the variant names the contractor.
        data[0] = 1;
        data[1] = rows->Value(kPropagacjaListaDane + 2).toString();
        data << rows->Value(kPropagacjaListaDane).toLongLong() << rows->Value(kPropagacjaListaDane + 1).toLongLong();
        variants[it.value()].records.push_back(std::move(data));
    }
    std::sort(variants.begin(), variants.end(), [](const Variant& a, const Variant& b) { return a.key < b.key; });
    for (Variant& variant : variants) {
        result.AddRow(std::move(variant.group));
        for (QVariantList& record : variant.records)
            result.AddRow(std::move(record));
    }
    call.Results.push_back(std::move(result));
}

QString propagacjaFlaga(const QCheckBox* box)
{
    return box->isChecked() ? QStringLiteral("TAK") : QStringLiteral("NIE");
}

QString propagacjaJednaLinia(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\n', u' ');
    return text.replace(u'\r', u' ');
}

} // namespace

QStringList KolumnyPolaZmiany(int pole)
{
    QStringList columns;
    if (pole < 0 || pole >= pzLiczbaPol) return columns;
    for (const char* column : kPropagacjaKolumny[pole])
        if (column) columns << QString::fromLatin1(column);
    return columns;
}

QString KontrahentCyfryNIP(const QString& nip)
{
    QString digits;
    for (const QChar c : nip)
        if (c.isDigit()) digits += c;
    return digits;
}

TPolecenieZmian ZbudujPolecenieZmian(const TFZmianaDanychKontrahenta& window, int currentCompany, int contractorId)
{
    TPolecenieZmian change;
    for (int i = 0; i < pzLiczbaPol; ++i)
        if (window.Pola[std::size_t(i)]->isChecked()) change.Pola.push_back(i);
    for (int g = 0; g < window.FT->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = window.FT->topLevelItem(g);
        const auto take = [&](const QTreeWidgetItem* node) {
            const int key = node->data(0, TFZmianaDanychKontrahenta::RolaKontrahenta).toInt();
            const int company = node->data(0, TFZmianaDanychKontrahenta::RolaFirmy).toInt();
            if (key != 0 && key != contractorId && company != currentCompany &&
                TFZmianaDanychKontrahenta::Stan(node) == TFZmianaDanychKontrahenta::StanZaznaczony)
                change.Kontrahenci.push_back(key);
        };
        take(group);
        for (int r = 0; r < group->childCount(); ++r)
            take(group->child(r));
    }
    return change;
}

int WprowadzZmianyDanych(TADOConnection& connection, const TPolecenieZmian& change, int contractorId, int userId)
{
    if (change.Pusty() || change.Kontrahenci.empty()) return 0;
    QStringList columns;
    for (const int pole : change.Pola)
        columns << KolumnyPolaZmiany(pole);
    // The values as the form's own save has just written them.
    auto own = connection.Query(QStringLiteral("select ") + columns.join(QStringLiteral(", ")) +
                                    QStringLiteral(" from KONTRAHENT where ID_KONTRAHENTA = :id"),
                                {{QStringLiteral("id"), contractorId}});
    if (!own || own->AtEnd())
        throw Exception(QStringLiteral("Nie odnaleziono kontrahenta ") + QString::number(contractorId) +
                        QStringLiteral(", którego dane miały zostać przeniesione do innych firm."));
    QVariantMap params{{QStringLiteral("uzytkownik"), userId},
                       {QStringLiteral("kod"), QString::fromLatin1(kKontrahentPrawoEdycji)},
                       {QStringLiteral("self"), contractorId}};
    QStringList assignments;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString name = QStringLiteral("v") + QString::number(i);
        assignments << columns[i] + QStringLiteral(" = :") + name;
        params.insert(name, own->Value(int(i)));
    }
    own.reset();
    const QString where = QStringLiteral(" where ") +
                          propagacjaWKluczach(connection, QStringLiteral("ID_KONTRAHENTA"), change.Kontrahenci,
                                              QStringLiteral("klucze"), params) +
                          QStringLiteral(" and ID_KONTRAHENTA <> :self and ") +
                          propagacjaFirmyUzytkownika(QStringLiteral("KONTRAHENT.ID_FIRMY"));
    const QString heldElsewhere =
        QStringLiteral("Nie można wprowadzić zmian danych kontrahenta w innych firmach: dane tego "
                       "kontrahenta w jednej z firm są właśnie edytowane na innym stanowisku.\n"
                       "Nic nie zostało zapisane. Spróbuj ponownie po zakończeniu tamtej edycji.");
    // A row another workstation has open in its form is not written under it: on every engine
    // its record lock is asked first (a server would refuse the write only after its wait).
    for (const int key : change.Kontrahenci) {
        if (key == contractorId) continue;
        const dormo::db::RowLockTarget row{QStringLiteral("KONTRAHENT"), QStringLiteral("ID_KONTRAHENTA"), key};
        if (connection.dialect().RowLockStateOf(*connection.session(), row) == dormo::db::RowLockState::HeldElsewhere)
            throw Exception(heldElsewhere);
    }
    int changed = 0;
    try {
        changed = connection.Exec(QStringLiteral("update KONTRAHENT set ") + assignments.join(QStringLiteral(", ")) +
                                      where,
                                  params);
    } catch (const Exception& e) {
        THandleException::SaveToEventLog(e, QStringLiteral("Kontrahent: zmiana danych w innych firmach"));
        if (e.Message.contains(QLatin1String("locked"), Qt::CaseInsensitive)) throw Exception(heldElsewhere);
        throw Exception(QStringLiteral("Nie można wprowadzić zmian danych kontrahenta w innych firmach. Nic nie "
                                       "zostało zapisane.\n") +
                        e.Message);
    }
    if (changed < int(change.Kontrahenci.size())) {
        // A row left out for want of rights refuses the whole change (a row deleted meanwhile
        // is simply gone).
        QVariantMap refused{{QStringLiteral("uzytkownik"), userId},
                            {QStringLiteral("kod"), QString::fromLatin1(kKontrahentPrawoEdycji)}};
        auto companies = connection.Query(
            QStringLiteral("select distinct F.NAZWA from KONTRAHENT K join FIRMA F on F.ID_FIRMY = K.ID_FIRMY where ") +
                propagacjaWKluczach(connection, QStringLiteral("K.ID_KONTRAHENTA"), change.Kontrahenci,
                                    QStringLiteral("klucze"), refused) +
                QStringLiteral(" and not (") +
                propagacjaFirmyUzytkownika(QStringLiteral("K.ID_FIRMY")) + QStringLiteral(") order by F.NAZWA"),
            refused);
        QStringList names;
        for (; companies && !companies->AtEnd(); companies->Next())
            names << companies->Value(0).toString();
        if (!names.isEmpty())
            throw EQuenta(QStringLiteral("Brak uprawnień do zmiany danych kontrahentów w firmach: ") +
                          names.join(QStringLiteral(", ")) + QStringLiteral(".\nNic nie zostało zapisane."));
    }
    return changed;
}

std::vector<TKonfliktNazwy> KonfliktyNazw(TADOConnection& connection, const TPolecenieZmian& change,
                                          const QString& nip, int contractorId)
{
    std::vector<TKonfliktNazwy> conflicts;
    if (change.Kontrahenci.empty()) return conflicts;
    QVariantMap params{{QStringLiteral("nip"), KontrahentNipL(nip)}, {QStringLiteral("self"), contractorId}};
    auto rows = connection.Query(
        QStringLiteral("select F.NAZWA, K.NAZWA from KONTRAHENT K join FIRMA F on F.ID_FIRMY = K.ID_FIRMY where ") +
            propagacjaWKluczach(connection, QStringLiteral("K.ID_KONTRAHENTA"), change.Kontrahenci,
                                QStringLiteral("klucze"), params) +
            QStringLiteral(" and exists (select 1 from KONTRAHENT KW where KW.ID_FIRMY = K.ID_FIRMY and KW.NIPL = "
                           "K.NIPL and ") +
            propagacjaWKluczach(connection, QStringLiteral("KW.ID_KONTRAHENTA"), change.Kontrahenci,
                                QStringLiteral("kluczeW"), params) +
            QStringLiteral(" group by KW.ID_FIRMY, KW.NIPL having count(*) > 1) and K.NIPL = :nip and "
                           "K.ID_KONTRAHENTA <> :self order by F.NAZWA, K.NAZWA"),
        params);
    for (; rows && !rows->AtEnd(); rows->Next())
        conflicts.push_back({rows->Value(0).toString(), rows->Value(1).toString()});
    return conflicts;
}

// ---- the contractor form's side --------------------------------------------------------------

TKontrahentPropagacja::TKontrahentPropagacja(TFKontrahent* form, QCheckBox* box, QPushButton* button)
    : QObject(form), m_form(form), m_box(box), m_button(button)
{
    const auto enable = [this](const QString& nip) {
        m_box->setEnabled(!nip.isEmpty());
        m_button->setEnabled(!nip.isEmpty());
    };
    enable(form->ENip->text());
    connect(form->ENip, &QLineEdit::textChanged, this, enable);
}

TKontrahentPropagacja::~TKontrahentPropagacja() = default;

void TKontrahentPropagacja::cbWprowadzZmianyClick()
{
    if (m_box->isChecked()) {
        BWprowadzZmianyClick();
        return;
    }
    m_change = {};
}

void TKontrahentPropagacja::BWprowadzZmianyClick()
{
    // The box follows the answer without running its own click again; until the window is
    // confirmed nothing is pending, also when preparing it fails.
    const QSignalBlocker blocker(m_box);
    m_box->setChecked(false);
    m_change = {};
    przygotujOkno();
    const bool confirmed = UiService::Current().RunModal(*m_window) == QDialog::Accepted;
    m_box->setChecked(confirmed);
    m_change = confirmed ? ZbudujPolecenieZmian(*m_window, TAktualnaFirma::ID, m_form->GetObjectID())
                         : TPolecenieZmian{};
}

void TKontrahentPropagacja::przygotujOkno()
{
    if (!m_window) {
        m_window = new TFZmianaDanychKontrahenta(m_form);
        m_window->setObjectName(QStringLiteral("FZmianaDanychKontrahenta"));
    }
    TFZmianaDanychKontrahenta& w = *m_window;
    const TFKontrahent& f = *m_form;
    w.NIPCyfry = KontrahentCyfryNIP(f.ENip->text());
    w.ENIP->setText(f.ENip->text());
    w.EREGON->setText(f.ERegon->text());
    w.EPESEL->setText(f.EPESEL->text());
    // The names as the form's own save writes them.
    w.ENazwaPelna->setText(propagacjaJednaLinia(f.ENazwaPelna->toPlainText()).left(200));
    w.ENazwaSkrocona->setText(f.ENazwaKrotka->text().left(50));
    w.EUwagi->setPlainText(f.EUwagi->toPlainText());
    const bool noCountry = f.EKraj->text() == u"[Wybierz]";
    const bool noCountryKor = f.EKraj_Kor->text() == u"[Wybierz]";
    w.ESymbolKraju->setText(noCountry ? QString() : f.SymKraju);
    w.EKodPocztowy->setText(f.EKodPocztowy->text());
    w.EWojewodztwo->setText(f.EWojewodztwo->currentText());
    w.EMiejscowosc->setText(f.EMiasto->text());
    w.EUlicaLokal->setText(f.EUlicaLokal->text());
    w.ESymbolKrajuKor->setText(noCountryKor ? QString() : f.SymKrajuKor);
    w.EKodPocztowyKor->setText(f.EKodPocztowy_Kor->text());
    w.EWojewodztwoKor->setText(f.EWojewodztwo_Kor->currentText());
    w.EMiejscowoscKor->setText(f.EMiasto_Kor->text());
    w.EUlicaLokalKor->setText(f.EUlicaLokal_Kor->text());
    w.EOdbiorca->setText(propagacjaFlaga(f.COdbiorca));
    w.EDostawca->setText(propagacjaFlaga(f.CDostawca));
    w.EKontrahentUE->setText(propagacjaFlaga(f.CKontrahent_UE));
    w.EPlatnikVAT->setText(propagacjaFlaga(f.CPlatnikVAT));
    w.EIncydentalny->setText(propagacjaFlaga(f.CIncydentalny));
    w.EWWW->setText(f.EAdresWWW->text());
    w.EMail->setText(f.EEMail->text());
    w.EWyroznik->setText(f.EWyroznik->currentText());
    w.EnableOKButton();
    w.WczytajListe(f.ENip->text());
}

void TKontrahentPropagacja::SprawdzNazwyWFirmach()
{
    if (!m_window || !m_box->isChecked() || !m_window->cbNazwa->isChecked()) return;
    // The rows as the window's ticks stand now.
    m_change = ZbudujPolecenieZmian(*m_window, TAktualnaFirma::ID, m_form->GetObjectID());
    const std::vector<TKonfliktNazwy> conflicts =
        KonfliktyNazw(*DataM->BrowseConnection, m_change, m_form->ENip->text(), m_form->GetObjectID());
    if (conflicts.empty()) return;
    TFWyniki& results = ResultsWindow();
    results.setWindowTitle(QStringLiteral("Ostrzeżenie"));
    results.FFonts->hide();
    results.Memo->setReadOnly(true);
    results.Memo->clear();
    QFont font = results.Memo->font();
    font.setPointSize(10);
    results.Memo->setFont(font);
    results.Memo->append(QStringLiteral("Lista firm, w których zmiana nazwy nie jest możliwa do przeprowadzenia "));
    results.Memo->append(QStringLiteral("ze względu na możliwość zdublowania nazwy kontrahenta w obrębie firmy: "));
    results.Memo->append(QString(72, u'='));
    QString company;
    int counter = 1;
    for (std::size_t i = 0; i < conflicts.size(); ++i) {
        if (i == 0 || conflicts[i].Firma != company) {
            company = conflicts[i].Firma;
            results.Memo->append(QString());
            results.Memo->append(QStringLiteral("Firma ") + company);
            counter = 1;
        }
        results.Memo->append(QString::number(counter++) + QStringLiteral(". ") + conflicts[i].Nazwa);
    }
    if (MsgBoxYesNo(QStringLiteral("Operacja nie może być wykonana ze względu na możliwość zdublowania nazwy "
                                   "kontrahenta w obrębie niektórych firm.\nCzy chcesz zobaczyć listę tych firm i "
                                   "kontrahentów?")))
        results.ShowResults();
    throw EQuenta(QString());
}

void TKontrahentPropagacja::WprowadzZmiany()
{
    if (!m_box->isChecked() || m_change.Pusty()) return;
    TWaitCursor wait;
    WprowadzZmianyDanych(*m_form->Connection(), m_change, m_form->GetObjectID(), TAktualnyUzytkownik::ID);
}

void RegisterContractorPropagation()
{
    dormo::db::RegisterProcedure(
        {QStringLiteral("KP_ListaKontrahentow"), {QStringLiteral("@NIP"), QStringLiteral("@IdUzytkownika")},
         propagacjaListaKontrahentow});
}

#include "moc_ContractorPropagation.cpp"
