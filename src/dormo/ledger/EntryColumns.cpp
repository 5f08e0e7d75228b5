#include "dormo/ledger/EntryColumns.h"

#include <QHash>
#include <QStringList>

#include "dormo/vatrates/StawkiVATPL.h"

namespace Dormos {

namespace {

using EntryKind = TRodzajKolumny;

std::vector<TKolumnaZapisu> buildEntryColumns()
{
    std::vector<TKolumnaZapisu> c;
    const auto add = [&c](const char* name, EntryKind kind, unsigned statements, int length = 0) -> TKolumnaZapisu& {
        TKolumnaZapisu column;
        column.Nazwa = QString::fromLatin1(name);
        column.Parametr = column.Nazwa;
        column.Rodzaj = kind;
        column.Polecenia = statements;
        column.Dlugosc = length;
        c.push_back(column);
        return c.back();
    };
    constexpr unsigned all = PoleceniaWszystkie;
    constexpr unsigned mainOnly = PoleceniaGlowne;
    constexpr unsigned child = PolecenieInsertVAT;
    constexpr unsigned inserts = PolecenieInsert | PolecenieInsertVAT;

    // Identity and ownership; ID is the key of the update.
    add("ID", EntryKind::Integer, inserts);
    add("ID_FIRMY", EntryKind::Integer, all);
    add("id_firmy_abs", EntryKind::Integer, all).Pochodna = true;
    add("RodzajDzial", EntryKind::Integer, all).Pochodna = true;
    add("DataDodaniaZapisu", EntryKind::DateTime, inserts).Pochodna = true;
    add("RENUMERUJ", EntryKind::Bit, inserts).Pochodna = true;
    add("IDDokumentuNadrzednego", EntryKind::Integer, child);
    add("KwotaDoNadrzednego", EntryKind::Amount, child);
    add("KwotaDoNadrzednego_Wal", EntryKind::Amount, child);
    add("RodzajKwotyDoNadrzednego", EntryKind::Integer, child);
    add("Typ_Obiektu_Powiazanego", EntryKind::Integer, mainOnly);
    add("ID_Obiektu_Powiazanego", EntryKind::Integer, mainOnly);
    add("STATUS", EntryKind::Integer, mainOnly);
    // The counterparty, as shown when the entry was saved.
    add("ID_KONTRAHENTA", EntryKind::Integer, all);
    add("Typ_Kontrahenta", EntryKind::Text, all, 1);
    add("KONTRAHENT_NIP", EntryKind::Text, all, 30);
    add("KONTRAHENT_KOD_KRAJU", EntryKind::Text, all, 3);
    add("KONTRAHENT_NAZWA", EntryKind::Text, all, 250);
    add("KONTRAHENT_ADRES", EntryKind::Text, all, 250);
    // The document and its description.
    add("NR_DOKUMENTU", EntryKind::Text, all, 60);
    add("KOREKTA", EntryKind::Integer, all);
    add("NR_DOKUMENTU_PIERWOTNEGO", EntryKind::Text, all, 40);
    add("ID_PIERWOTNEGO", EntryKind::Integer, all);
    add("OPIS_ZDARZENIA", EntryKind::Text, all, 60);
    add("PrzedmiotOpodatkowania", EntryKind::Text, all, 100);
    add("UWAGI", EntryKind::Text, mainOnly, 100).Przycinana = true;
    add("NieDrukujUwag", EntryKind::Bit, mainOnly);
    add("UWAGIVAT", EntryKind::Text, all, 100).Przycinana = true;
    add("NieDrukujUwagVAT", EntryKind::Bit, all);
    add("OpisUslugi", EntryKind::Text, all, 100).Przycinana = true;
    add("CzyNota", EntryKind::Integer, all);
    // Dates.
    add("DATA_ZAPISU", EntryKind::Date, all);
    add("Data_Uzyskania_Przychodu", EntryKind::Date, mainOnly);
    add("DATA_WYSTAWIENIA_FAKTURY", EntryKind::Date, all);
    add("DATA_ODBIORU_FAKTURY", EntryKind::Date, all);
    add("DATA_NALICZENIA_VAT", EntryKind::Date, all);
    add("MIESIAC_ODLICZENIA_VAT", EntryKind::Date, all);
    add("Data_Platnosci", EntryKind::Date, all);
    // Numbers.
    add("NR_ZAPISU_KSIEGI", EntryKind::Integer, all);
    add("NR_ZAPISU_REJESTRU", EntryKind::Integer, all);
    add("NR_ZAPISU_REJESTRU_TP", EntryKind::Integer, mainOnly);
    // The amount in the ledger or register; a child position contributes to its parent instead.
    add("KIERUNEK", EntryKind::Integer, all);
    add("KOLUMNA", EntryKind::Integer, all).StalaWPozycjiVAT = 0;
    add("wartosc_kolumny1", EntryKind::Amount, mainOnly).Parametr = QStringLiteral("wartosc1");
    for (int i = 2; i <= 9; ++i) {
        add(QStringLiteral("kolumna%1").arg(i).toLatin1().constData(), EntryKind::Integer, mainOnly);
        add(QStringLiteral("wartosc_kolumny%1").arg(i).toLatin1().constData(), EntryKind::Amount, mainOnly).Parametr =
            QStringLiteral("wartosc%1").arg(i);
    }
    add("KWOTA_ZAPISU", EntryKind::Amount, all).StalaWPozycjiVAT = 0;
    add("KWOTA_ZAPISU_WAL", EntryKind::Amount, mainOnly);
    add("NETTOBRUTTO", EntryKind::Integer, all).StalaWPozycjiVAT = 0;
    add("OpisBadRozw", EntryKind::Text, mainOnly, 100);
    add("RodzajBadRozw", EntryKind::Integer, mainOnly);
    // The VAT part.
    add("ID_REJESTRU_VAT", EntryKind::Integer, all);
    add("typ_vat", EntryKind::Integer, all);
    add("Bez_VAT", EntryKind::Bit, all);
    add("trojstronna", EntryKind::Bit, all);
    add("Art28Art100", EntryKind::Bit, all);
    add("Uslugi", EntryKind::Bit, all);
    add("WARIANT_WSTO", EntryKind::Integer, all);
    add("TYP_OSS", EntryKind::Integer, all);
    add("KOD_STAWKI", EntryKind::Text, all, 5);
    add("WARTOSC_NETTO", EntryKind::Amount, all);
    add("WARTOSC_VAT", EntryKind::Amount, all);
    add("WARTOSC_NETTO_WAL", EntryKind::Amount, all);
    add("WARTOSC_VAT_WAL", EntryKind::Amount, all);
    add("Przeliczaj", EntryKind::Integer, all);
    add("ID_STAWKI_VAT_UE", EntryKind::Integer, all);
    add("KRAJ_ROZP_WYS", EntryKind::Text, all, 3);
    add("Tax_Free", EntryKind::Integer, all);
    add("NDK_TowUsl", EntryKind::Bit, mainOnly);
    add("MP", EntryKind::Bit, all);
    add("KodOdliczeniaVAT", EntryKind::Integer, all);
    add("ODLICZENIE_VAT", EntryKind::Integer, all);
    add("bez_odliczenia_typ", EntryKind::Integer, all);
    add("RodzajWspolczynnika", EntryKind::Integer, all);
    add("MPP_Rodzaj", EntryKind::Integer, all);
    add("MPP_KwotaVAT", EntryKind::Amount, all);
    add("MPP_KwotaDobrowolna", EntryKind::Amount, all);
    add("RODZAJ_TRANSAKCJI_HANDLOWEJ", EntryKind::Text, all, 500);
    add("ZWERYF_RODZ_TRANS_HAND", EntryKind::Bit, all);
    add("IDVAT150", EntryKind::Integer, all);
    add("NieDotyczyVAT150", EntryKind::Bit, all);
    add("FISKALNY", EntryKind::Bit, all);
    add("NIEFISKALNY", EntryKind::Bit, all);
    add("CZY_FV_DO_PAR", EntryKind::Integer, mainOnly);
    add("Art17bVAT", EntryKind::Bit, all);
    // Per-rate amounts: a net column per rate and a VAT column per rate with tax, with their
    // twins in the entry's currency.
    for (int i = 0; i < StawkiVATPL.Count(); ++i) {
        const TStawkaVATPL* rate = StawkiVATPL.Stawka(i);
        if (!rate || rate->Kolumna.isEmpty())
            continue;
        const QString code = rate->Kolumna;
        add(QString(u'n' + code.toLower()).toLatin1().constData(), EntryKind::Amount, all);
        if (rate->Procent > 0)
            add(QString(u'v' + code.toLower()).toLatin1().constData(), EntryKind::Amount, all);
        add(QString(u'N' + code.toUpper() + QStringLiteral("_WAL")).toLatin1().constData(), EntryKind::Amount, all);
        if (rate->Procent > 0)
            add(QString(u'V' + code.toUpper() + QStringLiteral("_WAL")).toLatin1().constData(), EntryKind::Amount, all);
    }
    // Currency and exchange rates.
    add("SYM_WALUTY", EntryKind::Text, all, 3);
    add("KURS_ROZLICZENIA", EntryKind::Rate, all);
    add("PRZELICZNIK_KURSU_ROZLICZENIA", EntryKind::Integer, all);
    add("KURS_PD", EntryKind::Rate, all);
    add("PRZELICZNIK_KURSU_PD", EntryKind::Integer, all);
    add("DATA_KURSU_PD", EntryKind::Date, all);
    add("STATUS_KURSU_PD", EntryKind::Integer, all);
    add("KURS_VAT", EntryKind::Rate, all);
    add("PRZELICZNIK_KURSU_VAT", EntryKind::Integer, all);
    add("DATA_KURSU_VAT", EntryKind::Date, all);
    add("STATUS_KURSU_VAT", EntryKind::Integer, all);
    // Settlement; Pozostalo stays empty until KP_AktualizujPozostalo has run.
    add("Wartosc", EntryKind::Amount, all);
    add("WARTOSC_WAL", EntryKind::Amount, all);
    add("RodzajKwotyRozrach", EntryKind::Integer, all);
    add("nie_rozliczaj", EntryKind::Bit, all);
    add("Pozostalo", EntryKind::Amount, PolecenieInsert);
    add("IDDWRozliczajacego", EntryKind::Integer, mainOnly);
    // Advances.
    add("ZALICZKA", EntryKind::Amount, mainOnly);
    add("ZALICZKA_WAL", EntryKind::Amount, mainOnly);
    add("Status_zaliczki", EntryKind::Integer, mainOnly);
    add("IDFryKoncowej", EntryKind::Integer, mainOnly);
    // The margin scheme.
    add("Marza", EntryKind::Bit, all);
    add("MarzaSprzedaz", EntryKind::Amount, all);
    add("MarzaSprzedaz_WAL", EntryKind::Amount, all);
    add("MarzaZakup", EntryKind::Amount, all);
    add("MarzaZakup_WAL", EntryKind::Amount, all);
    add("SPOSOB_KSIEGOWANIA_MARZY", EntryKind::Integer, mainOnly);
    // Others.
    add("ID_Samochodu", EntryKind::Integer, all);
    add("Zakup_Paliwa", EntryKind::Integer, all);
    add("NiePodlega24d", EntryKind::Bit, mainOnly);
    add("NiePodlegaZUS", EntryKind::Bit, mainOnly);
    add("PITKasowy", EntryKind::Bit, mainOnly);
    add("KSeF_ID", EntryKind::Text, all, 100);
    add("KSeF_Data_Potwierdzenia", EntryKind::DateTime, all);
    add("KSeF_Data_Wyslania", EntryKind::DateTime, all);
    add("KSeF_UPO_URL", EntryKind::Text, all, 500);
    add("KSeF_UPO_Reference", EntryKind::Text, all, 100);
    add("KSeF_Zrodlo_Danych", EntryKind::Integer, all);
    add("KSeF_Modyfikowany", EntryKind::Bit, all);
    // Links and numbers where 0 stands for "none" (no car, no register, not numbered yet …): the
    // lists and the numbering compare them with 0.
    for (const char* name : {"Typ_Obiektu_Powiazanego", "ID_Obiektu_Powiazanego", "STATUS", "KOREKTA", "ID_PIERWOTNEGO",
                             "NieDrukujUwag", "NieDrukujUwagVAT", "CzyNota", "NR_ZAPISU_KSIEGI", "NR_ZAPISU_REJESTRU",
                             "NR_ZAPISU_REJESTRU_TP", "ID_REJESTRU_VAT", "IDVAT150", "nie_rozliczaj",
                             "IDDWRozliczajacego", "Status_zaliczki", "IDFryKoncowej", "ID_Samochodu"})
        for (TKolumnaZapisu& column : c)
            if (column.Nazwa == QLatin1String(name))
                column.ZeroGdyPusta = true;
    return c;
}

QString entryStatementValue(const TKolumnaZapisu& column, bool childInsert)
{
    if (childInsert && column.StalaWPozycjiVAT >= 0)
        return QString::number(column.StalaWPozycjiVAT);
    return u':' + column.Parametr;
}

QString entryInsert(const QString& table, unsigned statement)
{
    QStringList names;
    QStringList values;
    for (const TKolumnaZapisu& column : KolumnyZapisu())
        if (column.Polecenia & statement) {
            names << column.Nazwa;
            values << entryStatementValue(column, statement == PolecenieInsertVAT);
        }
    return QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names.join(QStringLiteral(", ")),
                                                                values.join(QStringLiteral(", ")));
}

} // namespace

const std::vector<TKolumnaZapisu>& KolumnyZapisu()
{
    static const std::vector<TKolumnaZapisu> columns = buildEntryColumns();
    return columns;
}

const TKolumnaZapisu* KolumnaZapisuPoParametrze(const QString& parametr)
{
    // Parameters are found by name in any case; every save looks up each of its columns, so the
    // names are indexed once (the first column of a name wins).
    static const QHash<QString, const TKolumnaZapisu*> byName = [] {
        QHash<QString, const TKolumnaZapisu*> index;
        for (const TKolumnaZapisu& column : KolumnyZapisu()) {
            const QString key = column.Parametr.toCaseFolded();
            if (!index.contains(key))
                index.insert(key, &column);
        }
        return index;
    }();
    // Callers mostly spell a parameter as the catalogue does: that spelling is found as it is,
    // without folding the name (the same column as the folded name finds).
    static const QHash<QString, const TKolumnaZapisu*> bySpelling = [] {
        QHash<QString, const TKolumnaZapisu*> index;
        for (const TKolumnaZapisu& column : KolumnyZapisu())
            if (!index.contains(column.Parametr))
                index.insert(column.Parametr, byName.value(column.Parametr.toCaseFolded()));
        return index;
    }();
    if (const auto it = bySpelling.constFind(parametr); it != bySpelling.constEnd())
        return it.value();
    return byName.value(parametr.toCaseFolded(), nullptr);
}

QString UpdateCommand()
{
    static const QString command = [] {
        QStringList sets;
        for (const TKolumnaZapisu& column : KolumnyZapisu())
            if (column.Polecenia & PolecenieUpdate)
                sets << column.Nazwa + QStringLiteral(" = :") + column.Parametr;
        return QStringLiteral("update kp_zapis set ") + sets.join(QStringLiteral(", ")) +
               QStringLiteral(" where ID = :ID");
    }();
    return command;
}

QString InsertCommand()
{
    static const QString command = entryInsert(QStringLiteral("kp_zapis"), PolecenieInsert);
    return command;
}

QString InsertCommandVAT()
{
    static const QString command = entryInsert(QStringLiteral("KP_Zapis"), PolecenieInsertVAT);
    return command;
}

} // namespace Dormos
